/*
 * Edits a UTF-8 string through a caret and an anchor, both byte offsets, with the selection lying
 * between them. Type and ApplyKey first call Settle, because `text` is public and may have changed
 * since the offsets were set; they then edit, collapse or extend the selection, and raise
 * onValueChanged if they changed the text. OnFocusChanged starts and ends an editing session, and
 * OnLaidOut copies the text and the blinking caret to the text component.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/content/FieldVisitor.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "engine/ui/Utf8.h"

namespace Engine {
namespace {
// A byte offset moved back onto the start of the code point it falls in.
size_t OnBoundary(std::string_view text, size_t at) {
    at = std::min(at, text.size());
    if (at == text.size()) {
        return at;
    }
    // Steps back one code point and forward again: landing past `at` means `at` was inside it. For
    // a two-byte letter at 0, offset 1 steps back to 0 and forward to 2, so 0 is returned.
    const size_t before = Utf8::Previous(text, at);
    return Utf8::Next(text, before) > at ? before : at;
}
}  // namespace

void InputField::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("text", text);
    v.Field("characterLimit", characterLimit);
    v.Field("textComponent", textComponent);
}

// Does not raise onValueChanged, so a handler may call it without setting itself off again.
void InputField::SetText(std::string_view utf8) {
    std::string kept;
    Utf8::AppendValid(kept, utf8,
                      characterLimit > 0 ? static_cast<size_t>(characterLimit) : SIZE_MAX);
    text = std::move(kept);
    caret_ = anchor_ = text.size();
}

std::string_view InputField::SelectedText() const {
    const size_t from = std::min(caret_, anchor_);
    const size_t to = std::max(caret_, anchor_);
    // A const method cannot call Settle, so offsets left beyond a shortened text give an empty
    // selection instead of making substr throw.
    return to <= text.size() ? std::string_view(text).substr(from, to - from) : std::string_view();
}

void InputField::Settle() {
    caret_ = OnBoundary(text, caret_);
    anchor_ = OnBoundary(text, anchor_);
}

bool InputField::DeleteSelection() {
    if (caret_ == anchor_) {
        return false;
    }
    const size_t from = std::min(caret_, anchor_);
    text.erase(from, std::max(caret_, anchor_) - from);
    caret_ = anchor_ = from;
    return true;
}

void InputField::Changed() {
    onValueChanged.Raise(text);
}

void InputField::Type(std::string_view utf8) {
    Settle();
    std::string typed;
    for (size_t at = 0; at < utf8.size();) {
        char32_t cp = 0;
        const size_t length = Utf8::Decode(utf8, at, cp);
        // Control characters are dropped before the limit is applied, so they use up none of the
        // room.
        if (cp >= 0x20 && cp != 0x7F) {
            Utf8::Append(typed, cp);
        }
        at += length;
    }
    // The selection goes before the room is counted, so typing can replace it in a full field:
    // with a limit of 5 and 2 of 5 letters selected, room is 5 - 3 = 2.
    const bool deleted = DeleteSelection();
    size_t room = SIZE_MAX;
    if (characterLimit > 0) {
        const size_t used = Utf8::CountCodePoints(text);
        room = used < static_cast<size_t>(characterLimit)
                   ? static_cast<size_t>(characterLimit) - used
                   : 0;
    }
    std::string kept;
    Utf8::AppendValid(kept, typed, room);
    text.insert(caret_, kept);
    caret_ = anchor_ = caret_ + kept.size();
    // Replacing a selection raises one event, and so does a deletion after which nothing could be
    // inserted.
    if (deleted || !kept.empty()) {
        Changed();
    }
}

void InputField::ApplyKey(TextKey key, bool select) {
    Settle();
    switch (key) {
        case TextKey::Backspace:
        case TextKey::Delete: {
            // With a selection, both keys delete just that; the neighbouring code point goes only
            // when nothing is selected.
            if (!DeleteSelection()) {
                const bool back = key == TextKey::Backspace;
                const size_t from = back ? Utf8::Previous(text, caret_) : caret_;
                const size_t to = back ? caret_ : Utf8::Next(text, caret_);
                // Nothing lies before the start or after the end, so the text is unchanged and no
                // event is raised.
                if (from == to) {
                    return;
                }
                text.erase(from, to - from);
                caret_ = anchor_ = from;
            }
            Changed();
            return;
        }
        case TextKey::Left:
        case TextKey::Right: {
            const bool left = key == TextKey::Left;
            if (!select && caret_ != anchor_) {
                // Without shift, an arrow leaves the selection at its own side.
                caret_ = left ? std::min(caret_, anchor_) : std::max(caret_, anchor_);
            } else {
                caret_ = left ? Utf8::Previous(text, caret_) : Utf8::Next(text, caret_);
            }
            break;
        }
        case TextKey::Home:
            caret_ = 0;
            break;
        case TextKey::End:
            caret_ = text.size();
            break;
    }
    // With `select` the anchor stays where it was, so the selection grows or shrinks with the
    // caret.
    if (!select) {
        anchor_ = caret_;
    }
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) {
        Runtime::Get().Ui().SetFocus(this);
    }
}

void InputField::OnFocusChanged(bool focused) {
    focused_ = focused;
    // Unscaled time keeps the caret blinking while game time is slowed or stopped.
    focusedAt_ = Time::UnscaledTime();
    if (focused) {
        Settle();
        caret_ = anchor_ = text.size();
    } else {
        onEndEdit.Raise(text);
    }
}

void InputField::OnLaidOut(const UiPlacement& placement) {
    Selectable::OnLaidOut(placement);
    UiText* shown = textComponent.Get();
    if (shown == nullptr) {
        return;
    }
    if (shown->text != text) {
        shown->text = text;
    }
    // The offsets must be valid for the text just shown, which may have been assigned directly
    // since the last edit.
    Settle();
    // The caret blinks: half a second on, half off, starting on when the focus comes.
    const double since = Time::UnscaledTime() - focusedAt_;
    // 1.3 seconds after the focus came, fmod gives 0.3 and the caret shows; at 1.7 it is hidden.
    shown->ShowCaret(focused_ && std::fmod(since, 1.0) < 0.5, caret_);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (focused_ && Runtime::Exists()) {
        Runtime::Get().Ui().SetFocus(nullptr);
    }
}

}  // namespace Engine
