/*
 * Carries out one option change per action: `method` picks the option, and the value travels in
 * `index` for language and subtitles or in `volume` for the three volumes. An action is either
 * filled in through `VisitFields` or built in code by a `CreateNew_` factory, which hands back
 * shared ownership. `AssignParentList` stores the list and `AssignValues` receives its parameters.
 */
#pragma once
// Sets one of the player's options: the language, subtitles, or a volume. The value may come
// from a list parameter; volumes are then kept to 0..1.

#include <cstdint>
#include <memory>

#include "velakit/actions/Action.h"
#include "velakit/actions/ActionList.h"

namespace Vela {

class ActionOptionSet final : public Action {
public:
    // The numbers are written out, so reordering the names leaves the values unchanged.
    enum class OptionSetMethod : int32_t {
        Language = 0,
        Subtitles = 1,
        SFXVolume = 2,
        SpeechVolume = 3,
        MusicVolume = 4,
    };
    enum class SplitLanguageType : int32_t { TextAndVoice = 0, TextOnly = 1, VoiceOnly = 2 };

    OptionSetMethod method = OptionSetMethod::Language;
    /// A language index, or 1 for subtitles on.
    int32_t index = 0;
    // ID of a parameter, not a value; `volumeParameterID` is its counterpart for `volume`.
    int32_t indexParameterID = -1;
    float volume = 0;
    int32_t volumeParameterID = -1;
    SplitLanguageType splitLanguageType = SplitLanguageType::TextAndVoice;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Save; }
    std::string_view Title() const override { return "Set Option"; }
    std::string_view Description() const override {
        return "Set an Options variable to a specific value";
    }
    void AssignParentList(ActionList* list) override { parentList_ = list; }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    // Skipping does the full work, so a skipped action changes the option just as a played one
    // does.
    void Skip() override { Run(); }

    static std::shared_ptr<ActionOptionSet> CreateNew_Language(int32_t languageIndex,
                                                               SplitLanguageType splitLanguageType);
    static std::shared_ptr<ActionOptionSet> CreateNew_Subtitles(bool newState);
    static std::shared_ptr<ActionOptionSet> CreateNew_SFXVolume(float newVolume);
    static std::shared_ptr<ActionOptionSet> CreateNew_MusicVolume(float newVolume);
    static std::shared_ptr<ActionOptionSet> CreateNew_SpeechVolume(float newVolume);

private:
    Engine::Ref<ActionList> parentList_;
};

}  // namespace Vela
