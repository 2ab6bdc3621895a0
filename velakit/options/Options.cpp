/*
 * Holds the active options record, moves it between memory and storage, and manages the profiles
 * that each own one record. Reads go through LoadPrefsFromID, which turns stored text into a
 * checked record or falls back to defaults; writes go through SavePrefsToID. The setters change
 * the record in memory, save it, then raise an event, so listeners find the new value already
 * stored. Most profile calls take either a profile ID, which is a storage slot, or an index, which
 * counts existing profiles; ProfileIndexToID links the two. LoadPrefs has to run before the
 * setters, which refuse to work without a record.
 */
#include "velakit/options/Options.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Runtime.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/NumberText.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/options/OptionsFileHandler_PreferenceStore.h"
#include "velakit/save/SaveSystem.h"
#include "velakit/save/Serializer.h"
#include "velakit/save/VariablesText.h"
#include "velakit/variables/GVar.h"
#include "velakit/variables/GlobalVariables.h"
#include "velakit/variables/OptionsVariableLink.h"
#include "velakit/variables/RuntimeVariables.h"

namespace Vela {
namespace {

// The running game's options: the active record and the storage override. Held by the runtime
// so one run never sees the last one's; outside play (tools) one set serves the process.
struct OptionsState {
    // Empty until a load or a new profile fills it. Callers get a pointer into this value through
    // optionsData(), so replacing or clearing it changes or ends what they point at.
    std::optional<OptionsData> optionsData;
    // Null means the preference store is used.
    std::shared_ptr<iOptionsFileHandler> handlerOverride;
};

OptionsState& State() {
    if (Engine::Runtime::Exists()) {
        return Engine::Runtime::Get().Service<OptionsState>();
    }
    // Built on first use and kept until the process ends, so tools share one record across calls.
    static OptionsState outsidePlay;
    return outsidePlay;
}

bool IsRunning() {
    return Engine::Runtime::Exists();
}

// Null when there is no Options component; callers then have to choose their own fallback, as the
// settings live on that component.
const OptionsSettings* Settings() {
    const Options* options = KickStarter::options();
    return options != nullptr ? &options->settings : nullptr;
}

bool UseProfiles() {
    const OptionsSettings* settings = Settings();
    return settings != nullptr && settings->useProfiles;
}

bool IsProfileID(int32_t profileID) {
    return profileID >= 0 && profileID < Options::kMaxProfiles;
}

// Builds a throwaway record just to read the label its constructor gives, so the default wording
// stays in one place.
std::string DefaultLabel(int32_t profileID) {
    return OptionsData(profileID).label;
}

// Options-linked variables reach the options through this; it holds nothing of its own.
class LinkToOptions final : public OptionsVariableLink {
public:
    // No value means that no record is loaded, which differs from a loaded record whose linked
    // text is empty.
    std::optional<std::string> LinkedVariables() const override {
        const OptionsData* data = Options::optionsData();
        return data != nullptr ? std::optional<std::string>(data->linkedVariables) : std::nullopt;
    }
    void SavePrefs() override { Options::SavePrefs(); }
};

LinkToOptions& Link() {
    static LinkToOptions link;
    return link;
}

// A volume read from storage: a number from 0 to 1, else the record's default.
float CheckedVolume(float volume, float fallback) {
    // The finite test has to come first: clamp compares, and comparisons with NaN are false, so
    // NaN would pass through it unchanged. A stored 1.7 becomes 1, -0.2 becomes 0, and NaN or
    // infinity becomes the fallback.
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : fallback;
}

// A record read from storage is outside input: its values are brought into range, and it
// belongs to the profile it was read for (whatever ID and default label it carries).
OptionsData CheckedRecord(OptionsData record, int32_t profileID) {
    const OptionsData defaults(profileID);
    record.sfxVolume = CheckedVolume(record.sfxVolume, defaults.sfxVolume);
    record.musicVolume = CheckedVolume(record.musicVolume, defaults.musicVolume);
    record.speechVolume = CheckedVolume(record.speechVolume, defaults.speechVolume);
    // Slots run from 0 to kMaxSaveSlots - 1, and -1 is let through as well; anything else becomes
    // -1.
    if (record.lastSaveID < -1 || record.lastSaveID >= SaveSystem::kMaxSaveSlots) {
        record.lastSaveID = -1;
    }
    // A record carrying another profile's ID keeps a custom label but not a default one. If the
    // record read for profile 0 says ID 2 and has profile 2's default label, it gets profile 0's
    // default label. The comparison needs the old ID, so the ID is replaced last.
    if (record.ID != profileID) {
        if (record.label.empty() || record.label == DefaultLabel(record.ID)) {
            record.label = defaults.label;
        }
        record.ID = profileID;
    }
    return record;
}

// Does nothing outside play, so tools can load options without touching the save system.
void GatherSaveFiles() {
    if (SaveSystem* save = KickStarter::saveSystem(); save != nullptr && IsRunning()) {
        save->GatherSaveFiles();
    }
}

void RecalculateMenus() {
    if (PlayerMenus* menus = KickStarter::playerMenus(); menus != nullptr && IsRunning()) {
        menus->RecalculateAll();
    }
}

EventManager* Events() {
    return KickStarter::eventManager();
}

void LoadAssetBundle(int32_t language) {
    const Options* options = KickStarter::options();
    if (options != nullptr && options->loadAssetBundle) {
        options->loadAssetBundle(language);
    }
}

// Without a component there are no configured defaults, and the record's own built-in ones are
// used.
OptionsData GenerateDefaultOptionsData(int32_t profileID) {
    const OptionsSettings* s = Settings();
    if (s == nullptr) {
        return OptionsData(profileID);
    }
    return OptionsData(s->defaultLanguage, s->defaultVoiceLanguage, s->defaultShowSubtitles,
                       s->defaultSfxVolume, s->defaultMusicVolume, s->defaultSpeechVolume,
                       profileID);
}

constexpr const char* kNoOptionsData = "Could not find Options data!";

// A language index the setters accept: never negative, and inside the language list when the
// game has one. Anything else is reported and changes nothing.
bool CanSetLanguage(int32_t i) {
    const Options* options = KickStarter::options();
    // An absent or empty language list gives nothing to check against, so every index from 0 up
    // passes. With three languages, 0 to 2 pass and 3 is refused.
    const bool listed = options == nullptr || options->languages.empty() ||
                        i < static_cast<int32_t>(options->languages.size());
    if (i >= 0 && listed) {
        return true;
    }
    VelaDebug::LogWarning("Could not set language to index: " + Engine::NumberText::FormatInt(i) +
                          " - does this language exist?");
    return false;
}

// The record a language setter writes `i` into, or none (reported) when there is no record or
// the index is refused.
OptionsData* RecordForLanguage(int32_t i) {
    OptionsData* data = Options::optionsData();
    if (data == nullptr) {
        VelaDebug::LogWarning(kNoOptionsData);
        return nullptr;
    }
    return CanSetLanguage(i) ? data : nullptr;
}

}  // namespace

// Storage ------------------------------------------------------------------------------------

OptionsData* Options::optionsData() {
    // The pointer is good until the record is next replaced, so fetch it again after LoadPrefs,
    // SwitchProfileID or CreateProfile.
    std::optional<OptionsData>& data = State().optionsData;
    return data ? &*data : nullptr;
}

// The default store is made afresh on each call, so it can't carry anything in its own members
// from one call to the next; an override is shared and can.
std::shared_ptr<iOptionsFileHandler> Options::OptionsFileHandler() {
    if (const auto& chosen = State().handlerOverride) {
        return chosen;
    }
    return std::make_shared<OptionsFileHandler_PreferenceStore>();
}

// Passing null brings the default preference store back. The record already in memory is left as
// it is until the next load.
void Options::SetOptionsFileHandler(std::shared_ptr<iOptionsFileHandler> handler) {
    State().handlerOverride = std::move(handler);
}

// Three outcomes: readable text gives a checked record, missing or empty text gives defaults, and
// unreadable text is set aside and replaced by defaults. No value comes back only when there is no
// text and no Options component to supply defaults.
std::optional<OptionsData> Options::LoadPrefsFromID(int32_t profileID, bool showLog, bool doSave) {
    const std::shared_ptr<iOptionsFileHandler> handler = OptionsFileHandler();
    const std::string text =
        DoesProfileIDExist(profileID) ? handler->LoadOptions(profileID, showLog) : std::string();
    if (text.empty()) {
        if (Settings() == nullptr) {
            return std::nullopt;
        }
        OptionsData fresh = GenerateDefaultOptionsData(profileID);
        // SavePrefs writes the record in memory under the active profile's ID, so the fresh record
        // must be put there first. For the same reason doSave suits only the active profile; reads
        // of other profiles pass false.
        if (doSave) {
            State().optionsData = fresh;
            SavePrefs(true);
        }
        return fresh;
    }
    ReadResult<OptionsData> read = Serializer::DeserializeOptionsData(text);
    if (read) {
        return CheckedRecord(std::move(*read), profileID);
    }
    // The unreadable text is kept apart before the defaults take its place, so whatever it
    // held can still be recovered.
    const std::string keptAt = handler->KeepUnreadable(profileID, text);
    VelaDebug::LogWarning("Error retrieving OptionsData for profile #" +
                          Engine::NumberText::FormatInt(profileID) +
                          " - rebuilding..\nException: " + read.Error() +
                          "\nThe unreadable record was kept as " + keptAt + ".");
    OptionsData rebuilt =
        Settings() != nullptr ? GenerateDefaultOptionsData(profileID) : OptionsData(profileID);
    // Writes straight to profileID instead of using SavePrefs, so repairing an inactive profile's
    // record leaves the active record in memory alone.
    SavePrefsToID(profileID, rebuilt, false);
    return rebuilt;
}

// With updateVariables set during play, the global variables are brought up to date first and then
// written into the record as text. Pass false when the record's own linked text must survive, as
// LoadPrefs does.
void Options::SavePrefs(bool updateVariables) {
    OptionsData* data = optionsData();
    if (data == nullptr) {
        return;
    }
    if (IsRunning() && updateVariables) {
        // This has to come before CreateVariablesData, which would otherwise turn older values
        // into text.
        GlobalVariables::DownloadAll();
        if (const RuntimeVariables* variables = KickStarter::runtimeVariables()) {
            data->linkedVariables = VariablesText::CreateVariablesData(variables->globalVars, true,
                                                                       VariableLocation::Global);
        }
    }
    SavePrefsToID(GetActiveProfileID(), *data, true);
}

void Options::SavePrefsToID(int32_t ID, const OptionsData& optionsData, bool showLog) {
    const std::string text = Serializer::SerializeOptionsData(optionsData);
    // Empty text is not written, so a record that fails to serialize leaves the stored one in
    // place.
    if (!text.empty()) {
        OptionsFileHandler()->SaveOptions(ID, text, showLog);
    }
}

// Loads the active profile and then repairs its language indices against the current language
// list. With three languages, a stored 5 is reset to 0 and saved; if ignoreOriginalText is on,
// that 0 then becomes 1 and is saved again.
void Options::LoadPrefs() {
    State().optionsData = LoadPrefsFromID(GetActiveProfileID(), IsRunning(), true);
    OptionsData* data = optionsData();
    if (data == nullptr) {
        VelaDebug::LogWarning("No Options Data found!");
    } else if (const Options* options = KickStarter::options();
               options != nullptr && KickStarter::runtimeLanguages() != nullptr) {
        const int32_t n = static_cast<int32_t>(options->languages.size());
        const OptionsSettings& s = options->settings;
        // Negative indices are as unusable as those past the end.
        if (data->language < 0 || data->language >= n) {
            // An empty list makes every index invalid, so the reset to 0 then happens without a
            // warning.
            if (n != 0) {
                VelaDebug::LogWarning(
                    "Language set to an invalid index - reverting to original language.");
            }
            data->language = 0;
            // Saving with true would overwrite the linked variables just read with the running
            // game's values, before SwitchProfileID has had the chance to assign them. The other
            // repairs below pass false for the same reason.
            SavePrefs(false);
        }
        // Left unchecked when voice and text share a language, since GetVoiceLanguage then returns
        // the text language and ignores this field.
        if ((data->voiceLanguage < 0 || data->voiceLanguage >= n) &&
            s.separateVoiceAndTextLanguages) {
            if (n != 0) {
                VelaDebug::LogWarning(
                    "Voice language set to an invalid index - reverting to original language.");
            }
            data->voiceLanguage = 0;
            SavePrefs(false);
        }
        // Index 0 stands for the original text. Moving off it needs a second entry, so a list of
        // one keeps 0 even when the original is to be ignored.
        if (s.ignoreOriginalText && n >= 2) {
            if (data->language == 0) {
                data->language = 1;
                SavePrefs(false);
            }
            if (s.separateVoiceAndTextLanguages && data->voiceLanguage == 0) {
                data->voiceLanguage = 1;
                SavePrefs(false);
            }
        }
    }
    // Runs last, so labels asked for through SaveSystem::labelStore come from the record just
    // loaded and not from the previous profile's.
    GatherSaveFiles();
}

// Profiles -----------------------------------------------------------------------------------

int32_t Options::GetActiveProfileID() {
    if (!UseProfiles()) {
        return 0;
    }
    const int32_t stored = OptionsFileHandler()->GetActiveProfile();
    // The stored ID is outside input; one that names no profile slot means the first.
    return IsProfileID(stored) ? stored : 0;
}

// Changes only the stored ID. The record in memory still belongs to the old profile until
// LoadPrefs or CreateProfile replaces it, and a SavePrefs in between would write the old record
// into the new profile.
void Options::SetActiveProfileID(int32_t profileID) {
    if (!IsProfileID(profileID)) {
        VelaDebug::LogWarning("Cannot make profile ID " + Engine::NumberText::FormatInt(profileID) +
                              " active - profile IDs run from 0 to " +
                              Engine::NumberText::FormatInt(kMaxProfiles - 1) + ".");
        return;
    }
    OptionsFileHandler()->SetActiveProfile(profileID);
}

bool Options::DoesProfileIDExist(int32_t profileID) {
    // With profiles switched off, every ID is treated as profile 0. Without an Options component
    // that choice is unknown, and the ID is looked up as given.
    if (Settings() != nullptr && !UseProfiles()) {
        profileID = 0;
    }
    return IsProfileID(profileID) && OptionsFileHandler()->DoesProfileExist(profileID);
}

// The order matters: the new ID is stored first because LoadPrefs reads whichever profile is
// active, and the menus, linked variables and event follow once the new record is in memory. The
// outgoing record is not saved here.
bool Options::SwitchProfileID(int32_t profileID) {
    if (!DoesProfileIDExist(profileID)) {
        VelaDebug::LogWarning("Cannot switch to profile ID " +
                              Engine::NumberText::FormatInt(profileID) +
                              ", as it has not been created.");
        return false;
    }
    SetActiveProfileID(profileID);
    LoadPrefs();
    const OptionsData* data = optionsData();
    VelaDebug::Log("Switched to profile " + Engine::NumberText::FormatInt(profileID) + ": '" +
                   (data != nullptr ? data->label : std::string()) + "'");
    if (IsRunning()) {
        RecalculateMenus();
        if (RuntimeVariables* variables = KickStarter::runtimeVariables()) {
            // Brings the new profile's linked text into the running variables; without it the next
            // SavePrefs(true) would store the old profile's values in the new profile.
            variables->AssignOptionsLinkedVariables();
        }
    }
    if (EventManager* events = Events()) {
        events->Call_OnSwitchProfile(profileID);
    }
    return true;
}

void Options::DeleteProfilePrefs(int32_t profileID) {
    // Read before the deletion, so the comparison below uses the profile that was active when the
    // call began.
    const int32_t activeID = GetActiveProfileID();
    OptionsFileHandler()->DeleteOptions(profileID);
    if (profileID != activeID) {
        return;
    }
    // Deleting the active profile moves to the lowest remaining ID. If 0 was active and 1 and 3
    // remain, 1 becomes active; the switch also replaces the deleted profile's record in memory.
    for (int32_t ID = 0; ID < kMaxProfiles; ++ID) {
        if (DoesProfileIDExist(ID)) {
            SwitchProfileID(ID);
            return;
        }
    }
    // With no profile left the active one would name a record that is gone, and the next
    // write would bring it back under its old name: profile 0 starts afresh instead.
    VelaDebug::Log("No profile is left - starting profile 0 with the default options.");
    // The record must exist before the switch, because SwitchProfileID refuses a profile that is
    // not stored.
    SavePrefsToID(0, GenerateDefaultOptionsData(0), false);
    SwitchProfileID(0);
}

void Options::UpdateSaveLabels(const std::string& saveFileNames) {
    OptionsData* data = optionsData();
    // Unchanged labels end the call here, which spares a write of the whole record each time the
    // save system reports the same list.
    if (data == nullptr || data->saveFileNames == saveFileNames) {
        return;
    }
    data->saveFileNames = saveFileNames;
    SavePrefs(true);
}

std::string Options::SaveLabels() {
    const OptionsData* data = optionsData();
    return data != nullptr ? data->saveFileNames : std::string();
}

// Reads one global variable out of a profile's stored record without switching to it. The active
// record and the running variables stay unchanged, and unreadable text gives no value instead of
// being rebuilt.
std::optional<GVar> Options::GetProfileVariable(int32_t profileID, int32_t variableID) {
    if (!IsProfileID(profileID)) {
        return std::nullopt;
    }
    const std::string text = OptionsFileHandler()->LoadOptions(profileID, false);
    if (text.empty()) {
        return std::nullopt;
    }
    ReadResult<OptionsData> read = Serializer::DeserializeOptionsData(text);
    const RuntimeVariables* variables = KickStarter::runtimeVariables();
    if (!read || variables == nullptr) {
        return std::nullopt;
    }
    // The running variables are passed in for the stored text to be read against, and the values
    // land in copies.
    std::optional<std::vector<GVar>> copies = VariablesText::UnloadVariablesDataCopies(
        read->linkedVariables, &variables->globalVars, true, VariableLocation::Global);
    if (!copies) {
        return std::nullopt;
    }
    for (GVar& copy : *copies) {
        if (copy.id == variableID) {
            return std::move(copy);
        }
    }
    return std::nullopt;
}

// Gaps left by deleted profiles are reused: with 0, 1 and 3 stored, the answer is 2. When every
// slot is taken it is -1.
int32_t Options::FindFirstEmptyProfileID() const {
    for (int32_t ID = 0; ID < kMaxProfiles; ++ID) {
        if (!DoesProfileIDExist(ID)) {
            return ID;
        }
    }
    return -1;
}

// Turns a position among the existing profiles into an ID. With 0, 2 and 3 stored and 2 active,
// index 1 gives 2 when the active one counts and 3 when it doesn't. Past the end it gives -1.
// Callers that need a stored profile must still check, since the active and negative cases return
// without looking.
int32_t Options::ProfileIndexToID(int32_t index, bool includeActive) const {
    if (index == kActiveProfileIndex) {
        return GetActiveProfileID();
    }
    if (index < 0) {
        return 0;
    }
    const int32_t activeID = GetActiveProfileID();
    for (int32_t ID = 0; ID < kMaxProfiles; ++ID) {
        if (DoesProfileIDExist(ID) && (includeActive || ID != activeID)) {
            // The index counts down once per matching profile and drops below zero on the one
            // wanted.
            if (--index < 0) {
                return ID;
            }
        }
    }
    return -1;
}

bool Options::SwitchProfile(int32_t index, bool includeActive) {
    if (!settings.useProfiles) {
        return false;
    }
    const int32_t ID = ProfileIndexToID(index, includeActive);
    // The second check catches an ID that ProfileIndexToID returned without testing that it is
    // stored.
    if (ID >= 0 && DoesProfileIDExist(ID)) {
        return SwitchProfileID(ID);
    }
    VelaDebug::Log("Profile switch failed - " + Engine::NumberText::FormatInt(index) +
                   " doesn't exist");
    return false;
}

// Makes a profile in the lowest free slot, as a copy of the active record under a new ID, and
// makes it active. An empty label keeps the one the record was built with. Returns the new ID, or
// -1 when no slot is free.
int32_t Options::CreateProfile(const std::string& label) {
    const int32_t ID = FindFirstEmptyProfileID();
    if (ID < 0) {
        VelaDebug::LogWarning("Cannot create a profile - all " +
                              Engine::NumberText::FormatInt(kMaxProfiles) +
                              " profile IDs are in use.");
        return -1;
    }
    // With no record loaded there is nothing to copy: the new profile starts from the defaults.
    const OptionsData* active = optionsData();
    OptionsData created =
        active != nullptr ? OptionsData(*active, ID) : GenerateDefaultOptionsData(ID);
    if (!label.empty()) {
        created.label = label;
    }
    // The copy is complete by now, which matters because `active` points into the very value being
    // replaced; don't use it after this line.
    State().optionsData = std::move(created);
    // Must come before SavePrefs, which writes to the active ID and would otherwise put the new
    // record over the old profile.
    SetActiveProfileID(ID);
    SavePrefs(true);
    if (IsRunning()) {
        GatherSaveFiles();
        RecalculateMenus();
    }
    return ID;
}

void Options::RenameProfile(const std::string& newProfileLabel, int32_t profileIndex,
                            bool includeActive) {
    if (!settings.useProfiles || newProfileLabel.empty()) {
        return;
    }
    const int32_t ID = ProfileIndexToID(profileIndex, includeActive);
    if (ID < 0) {
        VelaDebug::LogWarning("Cannot rename profile index " +
                              Engine::NumberText::FormatInt(profileIndex) +
                              " as it does not exist!");
        return;
    }
    RenameProfileID(newProfileLabel, ID);
}

void Options::RenameProfileID(const std::string& newProfileLabel, int32_t profileID) {
    if (!settings.useProfiles || newProfileLabel.empty()) {
        return;
    }
    OptionsData* data = optionsData();
    // The active profile is renamed in memory and then saved. Changing just its stored copy would
    // not last, as the next SavePrefs would write the old label back.
    if (profileID == GetActiveProfileID() && data != nullptr) {
        data->label = newProfileLabel;
        SavePrefs(true);
    } else if (DoesProfileIDExist(profileID)) {
        // Both flags are false: no log, and no saving of defaults over the active record. The
        // record is changed and written back under its own ID.
        std::optional<OptionsData> other = LoadPrefsFromID(profileID, false, false);
        if (!other) {
            return;
        }
        other->label = newProfileLabel;
        SavePrefsToID(profileID, *other, true);
    } else {
        VelaDebug::LogWarning("Cannot rename profile " + Engine::NumberText::FormatInt(profileID) +
                              " as it does not exist!");
        return;
    }
    RecalculateMenus();
}

std::string Options::GetProfileName(int32_t index, bool includeActive) const {
    // Index -1 is caught here because ProfileIndexToID may turn a negative index into profile 0.
    // With profiles off, every index names the one record, which is loaded now if it wasn't yet.
    if (index == -1 || index == kActiveProfileIndex || !settings.useProfiles) {
        if (optionsData() == nullptr) {
            LoadPrefs();
        }
        const OptionsData* data = optionsData();
        return data != nullptr ? data->label : std::string();
    }
    return GetProfileIDName(ProfileIndexToID(index, includeActive));
}

std::string Options::GetProfileIDName(int32_t profileID) const {
    if (!settings.useProfiles) {
        // This doesn't loop: with profiles off, GetProfileName answers from the active record and
        // doesn't call back.
        return GetProfileName(-1, true);
    }
    if (!DoesProfileIDExist(profileID)) {
        return {};
    }
    // The record in memory is preferred for the active profile, which saves reading and parsing
    // its stored text.
    if (profileID == GetActiveProfileID() && optionsData() != nullptr) {
        return optionsData()->label;
    }
    std::optional<OptionsData> record = LoadPrefsFromID(profileID, false, false);
    return record ? record->label : std::string();
}

int32_t Options::GetNumProfiles() const {
    if (!settings.useProfiles) {
        return 1;
    }
    int32_t count = 0;
    for (int32_t ID = 0; ID < kMaxProfiles; ++ID) {
        count += DoesProfileIDExist(ID) ? 1 : 0;
    }
    // At least one profile is reported even before anything has been stored.
    return std::max(count, 1);
}

bool Options::DoesProfileExist(int32_t index, bool includeActive) const {
    // Negative indices stop here, since ProfileIndexToID would answer 0 for an ordinary one and
    // make profile 0 look like a match.
    if (index < 0) {
        return false;
    }
    const int32_t ID = ProfileIndexToID(index, includeActive);
    return ID >= 0 && DoesProfileIDExist(ID);
}

bool Options::DoesProfileExist(const std::string& label) const {
    if (label.empty() || !settings.useProfiles) {
        return false;
    }
    // `i` is an index and not an ID, so gaps between IDs don't matter; indices past the last
    // profile simply fail the first test. Labels must match exactly, including case.
    for (int32_t i = 0; i < kMaxProfiles; ++i) {
        if (DoesProfileExist(i, true) && GetProfileName(i, true) == label) {
            return true;
        }
    }
    return false;
}

// Options ------------------------------------------------------------------------------------

void Options::SetLanguage(int32_t i) {
    OptionsData* data = RecordForLanguage(i);
    if (data == nullptr) {
        return;
    }
    data->language = i;
    SavePrefs(true);
    if (EventManager* events = Events()) {
        events->Call_OnChangeLanguage(i);
    }
    // Uses the voice language and not `i`: when the two are separate, changing the text must not
    // swap the speech bundle. When they are shared, GetVoiceLanguage returns the new text language
    // during play.
    LoadAssetBundle(GetVoiceLanguage());
}

void Options::SetVoiceLanguage(int32_t i) {
    const OptionsSettings* s = Settings();
    // With a shared language this becomes a text language change, so listeners get
    // OnChangeLanguage and not OnChangeVoiceLanguage.
    if (s == nullptr || !s->separateVoiceAndTextLanguages) {
        SetLanguage(i);
        return;
    }
    OptionsData* data = RecordForLanguage(i);
    if (data == nullptr) {
        return;
    }
    data->voiceLanguage = i;
    SavePrefs(true);
    if (EventManager* events = Events()) {
        events->Call_OnChangeVoiceLanguage(i);
    }
    LoadAssetBundle(i);
}

void Options::SetSubtitles(bool showSubtitles) {
    OptionsData* data = optionsData();
    if (data == nullptr) {
        VelaDebug::LogWarning(kNoOptionsData);
        return;
    }
    data->showSubtitles = showSubtitles;
    SavePrefs(true);
    if (EventManager* events = Events()) {
        events->Call_OnChangeSubtitles(showSubtitles);
    }
}

bool Options::SetVolume(SoundType soundType, float newVolume) {
    // Written as a negated comparison so that NaN is refused along with negative numbers;
    // `newVolume < 0` would let NaN through.
    if (!(newVolume >= 0)) {
        return false;
    }
    OptionsData* data = optionsData();
    if (data == nullptr) {
        VelaDebug::LogWarning(kNoOptionsData);
        return false;
    }
    switch (soundType) {
        case SoundType::SFX:
            data->sfxVolume = newVolume;
            break;
        case SoundType::Music:
            data->musicVolume = newVolume;
            break;
        case SoundType::Speech:
            data->speechVolume = newVolume;
            break;
        // Has no field in the record, yet the call still saves, raises the event and returns true.
        case SoundType::Other:
            break;
    }
    SavePrefs(true);
    if (EventManager* events = Events()) {
        events->Call_OnChangeVolume(soundType, newVolume);
    }
    return true;
}

namespace {

// The static volume setters: the record through the component, then the type's mixer group.
void SetTypeVolume(SoundType soundType, float newVolume) {
    Options* options = KickStarter::options();
    if (options == nullptr) {
        VelaDebug::LogWarning(kNoOptionsData);
        return;
    }
    // A refused volume stops here, so the mixer doesn't move away from what the record holds.
    if (!options->SetVolume(soundType, newVolume)) {
        return;
    }
    const OptionsSettings& s = options->settings;
    switch (soundType) {
        case SoundType::SFX:
            Options::SetMixerVolume(s.sfxMixerGroup, s.sfxAttentuationParameter, newVolume);
            break;
        case SoundType::Music:
            Options::SetMixerVolume(s.musicMixerGroup, s.musicAttentuationParameter, newVolume);
            break;
        case SoundType::Speech:
            Options::SetMixerVolume(s.speechMixerGroup, s.speechAttentuationParameter, newVolume);
            break;
        case SoundType::Other:
            break;
    }
}

}  // namespace

void Options::SetSFXVolume(float newVolume) {
    SetTypeVolume(SoundType::SFX, newVolume);
}

void Options::SetMusicVolume(float newVolume) {
    SetTypeVolume(SoundType::Music, newVolume);
}

void Options::SetSpeechVolume(float newVolume) {
    SetTypeVolume(SoundType::Speech, newVolume);
}

// Outside play the answer is 0 even when a record is loaded; the other getters also fall back to
// fixed values there.
int32_t Options::GetLanguage() {
    const OptionsData* data = optionsData();
    return IsRunning() && data != nullptr ? data->language : 0;
}

int32_t Options::GetVoiceLanguage() {
    const OptionsData* data = optionsData();
    if (!IsRunning() || data == nullptr) {
        return 0;
    }
    const OptionsSettings* s = Settings();
    return s != nullptr && s->separateVoiceAndTextLanguages ? data->voiceLanguage : data->language;
}

namespace {

std::string LanguageName(int32_t language) {
    const Options* options = KickStarter::options();
    if (options == nullptr || language < 0 ||
        language >= static_cast<int32_t>(options->languages.size())) {
        return {};
    }
    return options->languages[static_cast<size_t>(language)];
}

// Takes a pointer to the wanted member, so the three volume getters share one rule: full volume
// outside play or without a record.
float RecordVolume(float OptionsData::*volume) {
    const OptionsData* data = Options::optionsData();
    return IsRunning() && data != nullptr ? data->*volume : 1.0f;
}

}  // namespace

std::string Options::GetLanguageName() {
    return LanguageName(GetLanguage());
}

std::string Options::GetVoiceLanguageName() {
    return LanguageName(GetVoiceLanguage());
}

bool Options::AreSubtitlesOn() {
    const OptionsData* data = optionsData();
    return IsRunning() && data != nullptr && data->showSubtitles;
}

float Options::GetSFXVolume() {
    return RecordVolume(&OptionsData::sfxVolume);
}

float Options::GetMusicVolume() {
    return RecordVolume(&OptionsData::musicVolume);
}

float Options::GetSpeechVolume() {
    return RecordVolume(&OptionsData::speechVolume);
}

float Options::GetVolume(SoundType soundType) {
    switch (soundType) {
        case SoundType::SFX:
            return GetSFXVolume();
        case SoundType::Music:
            return GetMusicVolume();
        case SoundType::Speech:
            return GetSpeechVolume();
        case SoundType::Other:
            break;
    }
    return 1.0f;
}

// Converts a linear volume to decibels with a floor of -80. Volume 1 gives 0, 0.1 gives -20 and
// 0.0001 gives -80; smaller ones are held at the floor. Zero is handled apart because its
// logarithm is minus infinity.
float Options::VolumeToDecibels(float volume) {
    constexpr float kSilent = -80.0f;
    return volume > 0 ? std::max(kSilent, 20.0f * std::log10(volume)) : kSilent;
}

void Options::SetMixerVolume(const std::string& group, const std::string& parameter, float volume) {
    const OptionsSettings* s = Settings();
    // Leaves quietly when there is no group name, no component, no mixer-based volume control or
    // no callback to hand the value to.
    if (group.empty() || s == nullptr || s->volumeControl != VolumeControl::AudioMixerGroups ||
        !mixerVolume) {
        return;
    }
    // The volume goes on as the linear number; it is not passed through VolumeToDecibels here.
    mixerVolume(group, parameter, volume);
}

// Life cycle ---------------------------------------------------------------------------------

void Options::VisitFields(Engine::FieldVisitor& v) {
    Engine::Component::VisitFields(v);
    v.Field("useProfiles", settings.useProfiles);
    v.Field("defaultLanguage", settings.defaultLanguage);
    v.Field("defaultVoiceLanguage", settings.defaultVoiceLanguage);
    v.Field("defaultShowSubtitles", settings.defaultShowSubtitles);
    v.Field("defaultSfxVolume", settings.defaultSfxVolume);
    v.Field("defaultMusicVolume", settings.defaultMusicVolume);
    v.Field("defaultSpeechVolume", settings.defaultSpeechVolume);
    v.Field("volumeControl", settings.volumeControl);
    v.Field("musicMixerGroup", settings.musicMixerGroup);
    v.Field("sfxMixerGroup", settings.sfxMixerGroup);
    v.Field("speechMixerGroup", settings.speechMixerGroup);
    v.Field("musicAttentuationParameter", settings.musicAttentuationParameter);
    v.Field("sfxAttentuationParameter", settings.sfxAttentuationParameter);
    v.Field("speechAttentuationParameter", settings.speechAttentuationParameter);
    v.Field("separateVoiceAndTextLanguages", settings.separateVoiceAndTextLanguages);
    v.Field("ignoreOriginalText", settings.ignoreOriginalText);
}

void Options::OnInitPersistentEngine() {
    LoadPrefs();
    // Comes after LoadPrefs because the voice language is read from the record.
    LoadAssetBundle(GetVoiceLanguage());
}

std::string Options::DrawStatus() const {
    if (!settings.useProfiles) {
        return {};
    }
    return "Current profile ID: " + Engine::NumberText::FormatInt(GetActiveProfileID());
}

void Options::OnEnable() {
    // The callback captures `this`, so its subscription is held in a member and cleared in
    // OnDisable.
    initialiseScene_ = EventManager::OnInitialiseScene.Add([this] {
        // Stopping the named routine first keeps two from running side by side when a second scene
        // initialises before the first routine has finished its wait.
        StopRoutine("UpdateMixerVolumes");
        StartRoutine(UpdateMixerVolumes(), "UpdateMixerVolumes");
    });
    OptionsVariableLink::SetActive(&Link());
    // Lets the save system read and write its labels in the options record through these two
    // functions, which touch no component members.
    SaveSystem::labelStore.read = [] { return SaveLabels(); };
    SaveSystem::labelStore.write = [](const std::string& labels) { UpdateSaveLabels(labels); };
}

void Options::OnDisable() {
    initialiseScene_ = {};
    // Clears the link only if it is still this one, so a link that something else has set since
    // stays in force.
    if (OptionsVariableLink::Active() == &Link()) {
        OptionsVariableLink::SetActive(nullptr);
    }
    SaveSystem::labelStore = {};
}

// Waits one frame after a scene initialises, then sends the record's three volumes to the mixer.
// Settings and record are read after the wait, so changes made during that frame count.
Engine::Routine Options::UpdateMixerVolumes() {
    co_await Engine::NextFrame();
    if (settings.volumeControl != VolumeControl::AudioMixerGroups) {
        co_return;
    }
    if (optionsData() == nullptr) {
        LoadPrefs();
    }
    // Fetched after the possible load, which may have filled the record; it can still be missing
    // if no defaults were available.
    const OptionsData* data = optionsData();
    if (data == nullptr) {
        co_return;
    }
    SetMixerVolume(settings.musicMixerGroup, settings.musicAttentuationParameter,
                   data->musicVolume);
    SetMixerVolume(settings.sfxMixerGroup, settings.sfxAttentuationParameter, data->sfxVolume);
    SetMixerVolume(settings.speechMixerGroup, settings.speechAttentuationParameter,
                   data->speechVolume);
}

}  // namespace Vela
