#pragma once
// A one-line field the player types into. A tap gives it the focus (the device's typing starts
// and the caret goes to the end); a press anywhere else takes the focus away. While it has the
// focus, typed text goes in at the caret, replacing the selection, and the editing keys move the
// caret, extend the selection and delete.
//
// The character limit counts code points, so a letter typed as several UTF-8 bytes counts once;
// text beyond it is dropped. Control characters (line breaks, tabs) are not taken. The caret and
// the selection are byte offsets into `text` that always lie between whole code points.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/InputState.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSignal.h"

namespace Engine {

class UiText;

class InputField : public Selectable {
public:
    /// The field's text (UTF-8). Set it through SetText to keep the limit.
    std::string text;
    /// The most code points the field takes; 0: no limit.
    int32_t characterLimit = 0;
    /// Shows the field's text, and its caret while it has the focus.
    Ref<UiText> textComponent;

    /// Raised with the new text whenever typing changes it.
    UiSignal<const std::string&> onValueChanged;
    /// Raised with the text when the field loses the focus.
    UiSignal<const std::string&> onEndEdit;

    void VisitFields(FieldVisitor& v) override;

    /// Replaces the text, cut to the limit; the caret goes to its end.
    void SetText(std::string_view utf8);
    bool IsFocused() const { return focused_; }
    /// Where the caret is, and the other end of the selection (equal: nothing selected).
    size_t CaretPosition() const { return caret_; }
    size_t SelectionAnchor() const { return anchor_; }
    std::string_view SelectedText() const;

    /// Typing, as the UI hands it over while the field has the focus.
    void Type(std::string_view utf8);
    void ApplyKey(TextKey key, bool select);

    void OnPointerClick(const PointerEvent& e) override;

protected:
    void OnDisable() override;
    void OnLaidOut(const UiPlacement& placement) override;

private:
    friend class UiSystem;
    void OnFocusChanged(bool focused);
    /// Keeps the caret and anchor on code point boundaries inside the text.
    void Settle();
    /// Deletes the selection; false when there was none.
    bool DeleteSelection();
    void Changed();

    size_t caret_ = 0;
    size_t anchor_ = 0;
    bool focused_ = false;
    double focusedAt_ = 0;
};

}  // namespace Engine
