#pragma once
// The player's options and save-game profiles (persistent engine object).
//
// A profile is one OptionsData record kept in the options storage (by default the engine's
// preference store), numbered 0 to 49; one is active. The active record is the game's one live
// copy: every change is written through at once and announced on the event hub. That state is
// the running game's, reachable without the component; the component holds the settings and
// the language list, and the operations that need them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "velakit/core/Event.h"
#include "velakit/core/Subjects.h"
#include "velakit/options/OptionsData.h"
#include "velakit/options/OptionsSettings.h"

namespace Vela {

class GVar;
class iOptionsFileHandler;

class Options final : public Engine::Component {
public:
    /// Profile IDs run from 0 to kMaxProfiles - 1.
    static constexpr int32_t kMaxProfiles = 50;
    /// The profile index that always stands for the active profile.
    static constexpr int32_t kActiveProfileIndex = -2;

    OptionsSettings settings;
    /// The names of the running game's languages, entry 0 the authored one. The languages
    /// subsystem (or the game) fills it.
    std::vector<std::string> languages;
    /// Hands a language to the language runtime (its voice assets); unset, nothing is loaded.
    std::function<void(int32_t language)> loadAssetBundle;
    /// Sets a mixer group's exposed parameter to a volume (0 .. 1) the record has taken. The audio
    /// side assigns it when it starts; unset, no mixer is touched.
    static inline std::function<void(const std::string& group, const std::string& parameter,
                                     float volume)>
        mixerVolume;

    // Storage ----------------------------------------------------------------------------------
    /// The active profile's record; none until the first load.
    static OptionsData* optionsData();
    /// The override when one is set, else the preference store.
    static std::shared_ptr<iOptionsFileHandler> OptionsFileHandler();
    static void SetOptionsFileHandler(std::shared_ptr<iOptionsFileHandler> handler);

    /// Loads the active profile (making it from the defaults when none is stored) and checks
    /// its languages.
    static void LoadPrefs();
    /// That profile's record; a stored one that cannot be read is kept aside and replaced by
    /// the defaults. None without settings and nothing stored.
    static std::optional<OptionsData> LoadPrefsFromID(int32_t profileID, bool showLog, bool doSave);
    /// Writes the active record; with updateVariables, the options-linked variables first.
    static void SavePrefs(bool updateVariables = true);
    static void SavePrefsToID(int32_t ID, const OptionsData& optionsData, bool showLog);
    static void SaveDefaultPrefs(const OptionsData& optionsData) {
        SavePrefsToID(0, optionsData, false);
    }
    static std::optional<OptionsData> LoadDefaultPrefs() {
        return LoadPrefsFromID(0, false, false);
    }
    static void DeleteDefaultProfile() { DeleteProfilePrefs(0); }

    // Profiles ---------------------------------------------------------------------------------
    static int32_t GetActiveProfileID();
    static void SetActiveProfileID(int32_t profileID);
    static bool DoesProfileIDExist(int32_t profileID);
    /// False (with a warning) when the profile does not exist.
    static bool SwitchProfileID(int32_t profileID);
    /// Deletes the record; deleting the active one switches to the lowest profile left, or
    /// starts profile 0 afresh when none is left.
    static void DeleteProfilePrefs(int32_t profileID);
    /// Stores the active profile's save labels ("ID:label|...").
    static void UpdateSaveLabels(const std::string& saveFileNames);
    /// The active profile's save labels, empty with no record loaded.
    static std::string SaveLabels();
    /// A copy of a global variable with the value another profile holds for it.
    static std::optional<GVar> GetProfileVariable(int32_t profileID, int32_t variableID);

    /// The ID of the index-th existing profile, optionally skipping the active one; -1 when
    /// there is none, and the active ID for kActiveProfileIndex.
    int32_t ProfileIndexToID(int32_t index, bool includeActive) const;
    bool SwitchProfile(int32_t index, bool includeActive);
    /// A new profile copying the active one's options, made active; its ID, or -1 when all
    /// IDs are taken.
    int32_t CreateProfile(const std::string& label = {});
    void RenameProfile(const std::string& newProfileLabel, int32_t profileIndex,
                       bool includeActive);
    void RenameProfileID(const std::string& newProfileLabel, int32_t profileID);
    std::string GetProfileName(int32_t index = -1, bool includeActive = true) const;
    std::string GetProfileIDName(int32_t profileID) const;
    int32_t GetNumProfiles() const;
    bool DoesProfileExist(int32_t index, bool includeActive) const;
    bool DoesProfileExist(const std::string& label) const;

    // Options ----------------------------------------------------------------------------------
    static void SetLanguage(int32_t i);
    static void SetVoiceLanguage(int32_t i);
    static void SetSubtitles(bool showSubtitles);
    static void SetSFXVolume(float newVolume);
    static void SetMusicVolume(float newVolume);
    static void SetSpeechVolume(float newVolume);
    /// A negative volume is ignored (false); Other stores nothing but is still written and
    /// announced.
    bool SetVolume(SoundType soundType, float newVolume);

    static int32_t GetLanguage();
    static int32_t GetVoiceLanguage();
    /// The language's name, empty when the index names no language.
    static std::string GetLanguageName();
    static std::string GetVoiceLanguageName();
    static bool AreSubtitlesOn();
    static float GetSFXVolume();
    static float GetMusicVolume();
    static float GetSpeechVolume();
    /// The volume of a sound type (Other plays at full volume).
    static float GetVolume(SoundType soundType);

    /// A mixer attenuation for a volume: 20 log10(volume), and -80 dB for none.
    static float VolumeToDecibels(float volume);
    /// Only with mixer-group volume control and a group given.
    static void SetMixerVolume(const std::string& group, const std::string& parameter,
                               float volume);

    // Life cycle -------------------------------------------------------------------------------
    /// The settings, as authored on the component.
    void VisitFields(Engine::FieldVisitor& visitor) override;
    void OnInitPersistentEngine();
    /// "Current profile ID: N" with profiles on, else empty.
    std::string DrawStatus() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int32_t FindFirstEmptyProfileID() const;
    Engine::Routine UpdateMixerVolumes();

    EventSubscription initialiseScene_;
};

}  // namespace Vela
