#pragma once
// Text drawn in its element's rectangle (content calls it "Text"): shaped, wrapped and aligned
// by TextLayout, coloured by its colour and rich-text tags, tinted by a button's state.
//
// On a screen canvas the text is laid out in screen pixels (its size times the canvas's scale),
// so it stays sharp at any screen size. Laying out the same text again costs nothing.

#include <cstddef>
#include <string>

#include "engine/ui/TextLayout.h"
#include "engine/ui/UiGraphic.h"

namespace Engine {

class UiText : public UiGraphic {
public:
    UiText() { pointerTarget = false; }

    std::string text;
    /// A font file under the content folder's fonts/ (empty: the default font).
    std::string font;
    /// Canvas units per em.
    float fontSize = 16.0f;
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f;

    void VisitFields(FieldVisitor& v) override;
    void Fill(UiFill& fill) override;

    /// Shows a caret before byte `at` of the text (an input field's), or none.
    void ShowCaret(bool show, size_t at = 0);
    /// The last layout (in output units: screen pixels on a screen canvas).
    const TextLayout& Layout() const { return layout_; }

private:
    void FillCaret(UiFill& fill, const Rect& r, float scale);

    TextStyle style_;
    TextStyle caretStyle_;
    TextLayout layout_;
    TextLayout beforeCaret_;
    bool caretShown_ = false;
    size_t caretAt_ = 0;
};

}  // namespace Engine
