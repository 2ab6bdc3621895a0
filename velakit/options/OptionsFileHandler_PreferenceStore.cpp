/*
 * Keeps each profile's record as one string in the preference store, and the active profile's ID
 * as an integer beside them. Record operations go through the key that GetPrefKeyName builds from
 * the prefix and the ID. The prefix is set once at construction, so a handler with another prefix
 * sees other profiles, while the active ID in the same store is shared.
 */
#include "velakit/options/OptionsFileHandler_PreferenceStore.h"

#include <algorithm>
#include <utility>

#include "engine/core/NumberText.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/save/SaveSystem.h"

namespace Vela {
namespace {

// Without a running save system the prefix is empty, and the constructor then puts "Profile" in
// its place.
std::string RunningSavePrefix() {
    const SaveSystem* save = KickStarter::saveSystem();
    return save != nullptr ? save->settings.saveFileName : std::string();
}

}  // namespace

OptionsFileHandler_PreferenceStore::OptionsFileHandler_PreferenceStore()
    : OptionsFileHandler_PreferenceStore(Engine::Preferences::Store(), RunningSavePrefix()) {}

OptionsFileHandler_PreferenceStore::OptionsFileHandler_PreferenceStore(
    Engine::PreferenceStore& store, std::string savePrefix)
    : store_(store), prefix_(std::move(savePrefix)) {
    // A save name "My Game" becomes "My_Game", so profile 3 is stored under "Vela_My_Game_3".
    std::replace(prefix_.begin(), prefix_.end(), ' ', '_');
    if (prefix_.empty()) {
        prefix_ = "Profile";
    }
}

std::string OptionsFileHandler_PreferenceStore::GetPrefKeyName(int32_t profileID) const {
    return "Vela_" + prefix_ + "_" + Engine::NumberText::FormatInt(profileID);
}

void OptionsFileHandler_PreferenceStore::SaveOptions(int32_t profileID,
                                                     const std::string& dataString, bool showLog) {
    const std::string key = GetPrefKeyName(profileID);
    if (store_.SetString(key, dataString) && showLog) {
        VelaDebug::Log("Preference store key '" + key + "' saved.");
    }
}

std::string OptionsFileHandler_PreferenceStore::LoadOptions(int32_t profileID, bool showLog) {
    const std::string key = GetPrefKeyName(profileID);
    // A missing key and a stored empty string both come back as empty text; DoesProfileExist,
    // which asks for the key itself, tells them apart.
    std::string text = store_.GetString(key).value_or(std::string());
    if (showLog && !text.empty()) {
        VelaDebug::Log("Preference store key '" + key + "' loaded.");
    }
    return text;
}

void OptionsFileHandler_PreferenceStore::DeleteOptions(int32_t profileID) {
    const std::string key = GetPrefKeyName(profileID);
    if (store_.HasKey(key)) {
        store_.DeleteKey(key);
        VelaDebug::Log("Preference store key '" + key + "' deleted.");
    }
}

int32_t OptionsFileHandler_PreferenceStore::GetActiveProfile() {
    return store_.GetInt(kActiveProfileKey).value_or(0);
}

void OptionsFileHandler_PreferenceStore::SetActiveProfile(int32_t profileID) {
    store_.SetInt(kActiveProfileKey, profileID);
}

bool OptionsFileHandler_PreferenceStore::DoesProfileExist(int32_t profileID) {
    return store_.HasKey(GetPrefKeyName(profileID));
}

std::string OptionsFileHandler_PreferenceStore::KeepUnreadable(int32_t profileID,
                                                               const std::string& dataString) {
    // Record keys end in the ID, so this key matches none of them and later saves leave the text
    // alone. A second unreadable text for the same profile replaces the first.
    const std::string key = GetPrefKeyName(profileID) + "_Unreadable";
    return store_.SetString(key, dataString) ? "preference store key '" + key + "'"
                                             : std::string("nowhere (it could not be stored)");
}

}  // namespace Vela
