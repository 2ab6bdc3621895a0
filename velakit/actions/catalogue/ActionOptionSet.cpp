/*
 * Changes one player option: the language, subtitles or one of three volumes. The method decides
 * which field counts, volume for the volumes and index for the rest. AssignValues resolves that
 * field and brings volumes into range, then Run passes it to the matching Options setter. The
 * CreateNew functions fill in the method and its value for actions built in code.
 */
#include "velakit/actions/catalogue/ActionOptionSet.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/NumberText.h"
#include "velakit/actions/ActionList.h"
#include "velakit/core/KickStarter.h"
#include "velakit/options/Options.h"

namespace Vela {
namespace {

// Decides which field AssignValues resolves. A volume method left out of this list would have its
// index resolved instead, and its volume would be neither taken from a parameter nor limited.
bool IsVolume(ActionOptionSet::OptionSetMethod method) {
    return method == ActionOptionSet::OptionSetMethod::SFXVolume ||
           method == ActionOptionSet::OptionSetMethod::SpeechVolume ||
           method == ActionOptionSet::OptionSetMethod::MusicVolume;
}

std::shared_ptr<ActionOptionSet> Made(ActionOptionSet::OptionSetMethod method) {
    auto action = std::make_shared<ActionOptionSet>();
    action->method = method;
    return action;
}

}  // namespace

void ActionOptionSet::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("method", method);
    v.Field("index", index);
    v.Field("indexParameterID", indexParameterID);
    v.Field("volume", volume);
    v.Field("volumeParameterID", volumeParameterID);
    v.Field("splitLanguageType", splitLanguageType);
}

// The result is written back to the public field, as there is no separate runtime copy. A value
// taken from a parameter therefore replaces the authored one and is what the next call starts
// from.
void ActionOptionSet::AssignValues(ParameterList* parameters) {
    if (IsVolume(method)) {
        volume = AssignFloat(parameters, volumeParameterID, volume);
        // The finite test is needed because std::clamp returns NaN unchanged. So 1.5 becomes 1 and
        // -0.2 becomes 0, while NaN and both infinities become 0.
        volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    } else if (method == OptionSetMethod::Subtitles) {
        // Only 1 counts as on, the same test Run makes, so an index of 2 ends up as 0.
        index = AssignBoolean(parameters, indexParameterID, index == 1) ? 1 : 0;
    } else {
        index = AssignInteger(parameters, indexParameterID, index);
    }
}

float ActionOptionSet::Run() {
    switch (method) {
        case OptionSetMethod::Language: {
            const Options* options = KickStarter::options();
            // The null test stands before the read of the list. With 3 languages, indices 0 to 2
            // are accepted and 3 is refused with a warning.
            if (index < 0 || options == nullptr ||
                index >= static_cast<int32_t>(options->languages.size())) {
                LogWarning(
                    "Could not set language to index: " + Engine::NumberText::FormatInt(index) +
                        " - does this language exist?",
                    parentList_.Get());
                return 0;
            }
            // While voice and text share one language, splitLanguageType has no effect.
            if (!options->settings.separateVoiceAndTextLanguages) {
                Options::SetLanguage(index);
                return 0;
            }
            // The two tests exclude instead of select: TextOnly passes just this one, VoiceOnly
            // just the next, and a value that is neither sets both languages.
            if (splitLanguageType != SplitLanguageType::VoiceOnly) {
                Options::SetLanguage(index);
            }
            if (splitLanguageType != SplitLanguageType::TextOnly) {
                Options::SetVoiceLanguage(index);
            }
            return 0;
        }
        case OptionSetMethod::Subtitles:
            Options::SetSubtitles(index == 1);
            return 0;
        case OptionSetMethod::SFXVolume:
            Options::SetSFXVolume(volume);
            return 0;
        case OptionSetMethod::SpeechVolume:
            Options::SetSpeechVolume(volume);
            return 0;
        case OptionSetMethod::MusicVolume:
            Options::SetMusicVolume(volume);
            return 0;
    }
    return 0;
}

std::shared_ptr<ActionOptionSet> ActionOptionSet::CreateNew_Language(
    int32_t languageIndex, SplitLanguageType splitLanguageType) {
    auto action = Made(OptionSetMethod::Language);
    action->index = languageIndex;
    action->splitLanguageType = splitLanguageType;
    return action;
}

// The state travels in index as 1 or 0, the form that AssignValues and Run test.
std::shared_ptr<ActionOptionSet> ActionOptionSet::CreateNew_Subtitles(bool newState) {
    auto action = Made(OptionSetMethod::Subtitles);
    action->index = newState ? 1 : 0;
    return action;
}

// The volume is kept as given until AssignValues limits it to 0 to 1; the other two volume
// functions work the same way.
std::shared_ptr<ActionOptionSet> ActionOptionSet::CreateNew_SFXVolume(float newVolume) {
    auto action = Made(OptionSetMethod::SFXVolume);
    action->volume = newVolume;
    return action;
}

std::shared_ptr<ActionOptionSet> ActionOptionSet::CreateNew_MusicVolume(float newVolume) {
    auto action = Made(OptionSetMethod::MusicVolume);
    action->volume = newVolume;
    return action;
}

std::shared_ptr<ActionOptionSet> ActionOptionSet::CreateNew_SpeechVolume(float newVolume) {
    auto action = Made(OptionSetMethod::SpeechVolume);
    action->volume = newVolume;
    return action;
}

}  // namespace Vela
