#pragma once
// A menu element the player types into (a save label, a name). What the player types is shown
// and given exactly as typed: it is the player's text, so token syntax in it ("[var:1]") is
// never expanded.

#include <cstdint>
#include <string>
#include <string_view>

#include "velakit/menus/MenuElement.h"
#include "velakit/menus/elements/ElementEnums.h"

namespace Engine {
class InputField;
class UiText;
}  // namespace Engine

namespace Vela {

class MenuInput : public MenuElement {
public:
    /// The most characters any input holds, whatever its `characterLimit` says.
    static constexpr int32_t kMaxCharacters = 1000;

    InputType inputType = InputType::AlphaNumeric;
    /// The most characters typed (counted in code points); 0 or less: `kMaxCharacters`.
    int32_t characterLimit = 10;
    /// The button a return key clicks (in this menu), if any.
    std::string linkedButton;
    bool allowSpaces = false;

    /// The text as typed.
    const std::string& GetContents() const { return label_; }
    /// Replaces the text: characters the input type does not take are dropped, and the text
    /// is cut to the limit.
    void SetLabel(std::string_view text);
    /// Types text at the end, under the same rules.
    void Type(std::string_view text);
    void Backspace();

    // MenuElement
    void VisitFields(Engine::FieldVisitor& visitor) override;
    void LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) override;
    void PreDisplay(int32_t slot, int32_t languageNumber, bool isActive) override;
    std::string GetLabel(int32_t slot, int32_t languageNumber) const override;
    bool ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) override;

private:
    bool Accepts(char32_t c) const;
    size_t Limit() const;

    std::string label_;
    Engine::Ref<Engine::InputField> uiInput_;
    Engine::Ref<Engine::UiText> uiText_;
};

}  // namespace Vela
