/*
 * Builds one profile's options record and passes its fields to an archive. The constructors here
 * start from an ID alone, from given values or from another record, and each derives the label
 * from the ID. Sync serves both saving and loading, since the archive decides whether a field is
 * written or filled.
 */
#include "velakit/options/OptionsData.h"

#include "engine/core/NumberText.h"
#include "velakit/save/Archive.h"

namespace Vela {
namespace {

// Labels count from one while IDs count from zero, so ID 0 becomes "Profile 1" and ID 49 "Profile
// 50". Widening before the addition keeps the largest int32 from overflowing.
std::string ProfileLabel(int32_t profileID) {
    return "Profile " + Engine::NumberText::FormatInt(static_cast<int64_t>(profileID) + 1);
}

}  // namespace

OptionsData::OptionsData(int32_t profileID) : label(ProfileLabel(profileID)), ID(profileID) {}

OptionsData::OptionsData(int32_t language, int32_t voiceLanguage, bool showSubtitles,
                         float sfxVolume, float musicVolume, float speechVolume, int32_t profileID)
    : language(language),
      voiceLanguage(voiceLanguage),
      showSubtitles(showSubtitles),
      sfxVolume(sfxVolume),
      musicVolume(musicVolume),
      speechVolume(speechVolume),
      label(ProfileLabel(profileID)),
      ID(profileID) {}

// lastSaveID is not copied and stays at -1, so the new profile has no last save even though it
// takes over the save labels.
OptionsData::OptionsData(const OptionsData& optionsData, int32_t profileID)
    : language(optionsData.language),
      voiceLanguage(optionsData.voiceLanguage),
      showSubtitles(optionsData.showSubtitles),
      sfxVolume(optionsData.sfxVolume),
      musicVolume(optionsData.musicVolume),
      speechVolume(optionsData.speechVolume),
      linkedVariables(optionsData.linkedVariables),
      saveFileNames(optionsData.saveFileNames),
      label(ProfileLabel(profileID)),
      ID(profileID) {}

void OptionsData::Sync(Archive& archive) {
    archive.Field("language", language);
    archive.Field("voiceLanguage", voiceLanguage);
    archive.Field("showSubtitles", showSubtitles);
    archive.Field("sfxVolume", sfxVolume);
    archive.Field("musicVolume", musicVolume);
    archive.Field("speechVolume", speechVolume);
    archive.Field("linkedVariables", linkedVariables);
    archive.Field("saveFileNames", saveFileNames);
    archive.Field("lastSaveID", lastSaveID);
    archive.Field("label", label);
    archive.Field("ID", ID);
}

}  // namespace Vela
