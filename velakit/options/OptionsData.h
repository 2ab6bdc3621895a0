#pragma once
// One player profile's options record, kept in the preference store rather than in saves: the
// options, the values of the options-linked global variables, the profile's save labels and
// its last save.

#include <cstdint>
#include <string>

#include "velakit/save/SaveRecordKind.h"

namespace Vela {

class Archive;

struct OptionsData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::OptionsData;

    /// Index of the text language; 0 is the original language.
    int32_t language = 0;
    int32_t voiceLanguage = 0;
    bool showSubtitles = false;
    float sfxVolume = 0.9f;
    float musicVolume = 0.6f;
    float speechVolume = 1;
    /// Variable-list text of the global variables linked to options.
    std::string linkedVariables;
    /// The profile's save labels, "ID:label" joined by "|".
    std::string saveFileNames;
    /// The last save written in this profile; -1 for none.
    int32_t lastSaveID = -1;
    /// The profile's display name.
    std::string label = "Profile 1";
    /// The profile's ID, 0 to 49.
    int32_t ID = 0;

    /// Profile 0 with the default options.
    OptionsData() = default;
    /// That profile with the default options.
    explicit OptionsData(int32_t profileID);
    OptionsData(int32_t language, int32_t voiceLanguage, bool showSubtitles, float sfxVolume,
                float musicVolume, float speechVolume, int32_t profileID);
    /// A new profile with another's options, linked variables and save labels.
    OptionsData(const OptionsData& optionsData, int32_t profileID);
    OptionsData(const OptionsData&) = default;
    OptionsData& operator=(const OptionsData&) = default;

    void Sync(Archive& archive);
};

}  // namespace Vela
