/*
 * Filters and limits the text a player enters, and keeps it in step with a UI control. Typed and
 * replaced text both pass through Type, which applies Accepts to each character and stops at
 * Limit. With a linked input field, PreDisplay reads the field and writes back what the rules
 * left; a plain text control is only written to.
 */
#include "velakit/menus/elements/MenuInput.h"

#include "engine/content/FieldVisitor.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiText.h"
#include "engine/ui/Utf8.h"
#include "velakit/core/KickStarter.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/PlayerMenus.h"

namespace Vela {

void MenuInput::VisitFields(Engine::FieldVisitor& v) {
    MenuElement::VisitFields(v);
    v.Field("inputType", inputType);
    v.Field("label", label_);
    v.Field("characterLimit", characterLimit);
    v.Field("linkedButton", linkedButton);
    v.Field("allowSpaces", allowSpaces);
}

// A limit of 10 stays 10, while 0 and 5000 both give 1000.
size_t MenuInput::Limit() const {
    return static_cast<size_t>(
        characterLimit > 0 && characterLimit < kMaxCharacters ? characterLimit : kMaxCharacters);
}

bool MenuInput::Accepts(char32_t c) const {
    if (c < 0x20 || c == 0x7F) {
        return false;
    }
    if (c == U' ') {
        return allowSpaces;
    }
    switch (inputType) {
        case InputType::NumbericOnly:
            return c >= U'0' && c <= U'9';
        case InputType::AlphaNumeric:
            // Beyond ASCII there is no test for letters: any code point above 0x7F passes, so
            // accented names can be typed.
            return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') ||
                   (c >= U'A' && c <= U'Z') || c > 0x7F;
        case InputType::AllowSpecialCharacters:
            return true;
    }
    return false;
}

void MenuInput::Type(std::string_view text) {
    size_t count = Engine::Utf8::CountCodePoints(label_);
    for (size_t at = 0; at < text.size() && count < Limit();) {
        char32_t c = 0;
        const size_t length = Engine::Utf8::Decode(text, at, c);
        // Moves on by at least one byte, or a decode of length 0 would loop forever.
        at += length > 0 ? length : 1;
        // Dropped characters do not use up the limit: with digits only and a limit of 3, "1a2b34"
        // gives "123".
        if (c != Engine::Utf8::kReplacement && Accepts(c)) {
            Engine::Utf8::Append(label_, c);
            ++count;
        }
    }
}

void MenuInput::SetLabel(std::string_view text) {
    // The text is cleared before the new one is read, so the argument must not be a view of label_
    // itself.
    label_.clear();
    Type(text);
}

void MenuInput::Backspace() {
    // Cuts at the start of the last code point, so a character of several bytes goes as a whole.
    label_.resize(Engine::Utf8::Previous(label_, label_.size()));
}

std::string MenuInput::GetLabel(int32_t /*slot*/, int32_t /*languageNumber*/) const {
    return label_;
}

void MenuInput::LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) {
    MenuElement::LinkUi(menu, canvas, addEventListeners);
    uiInput_ = FindUiControl<Engine::InputField>(canvas, linkedUiID);
    uiText_ = uiInput_ ? nullptr : FindUiControl<Engine::UiText>(canvas, linkedUiID);
    if (Engine::InputField* field = uiInput_.Get()) {
        field->SetText(label_);
    }
}

void MenuInput::PreDisplay(int32_t /*slot*/, int32_t /*languageNumber*/, bool /*isActive*/) {
    if (Engine::InputField* field = uiInput_.Get()) {
        // The field is where the player types: take its text under this input's rules.
        if (field->text != label_) {
            SetLabel(field->text);
            // Only a text the rules changed is written back: with digits only, "12a" becomes "12"
            // in the field too.
            if (field->text != label_) {
                field->SetText(label_);
            }
        }
        return;
    }
    if (Engine::UiText* text = uiText_.Get()) {
        text->text = label_;
        // Markup the player types must show as plain characters.
        text->richText = false;
    }
}

bool MenuInput::ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) {
    if (!menu.IsClickable()) {
        return false;
    }
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->SelectInputBox(this);
    }
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

}  // namespace Vela
