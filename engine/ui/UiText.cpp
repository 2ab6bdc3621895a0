/*
 * Lays text out in pixels and emits one quad per glyph in canvas units, plus an optional caret.
 * Fill copies the public fields into style_, runs layout_ at the canvas scale and divides the
 * result back; FillCaret then reuses that style and layout, so it has to run after them in the
 * same call.
 */
#include "engine/ui/UiText.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/content/FieldVisitor.h"
#include "engine/ui/UiFill.h"

namespace Engine {
namespace {
// Below this a font size draws nothing worth laying out.
constexpr float kMinSize = 0.5f;
// Canvas units per em of the caret's width.
constexpr float kCaretWidth = 0.08f;
}  // namespace

void UiText::VisitFields(FieldVisitor& v) {
    UiGraphic::VisitFields(v);
    v.Field("text", text);
    v.Field("font", font);
    v.Field("fontSize", fontSize);
    v.Field("alignH", alignH);
    v.Field("alignV", alignV);
    v.Field("wrap", wrap);
    v.Field("richText", richText);
    v.Field("lineSpacing", lineSpacing);
}

// The position is a byte offset into the text. It is stored unchecked and limited when drawn, as
// the text may get shorter in between.
void UiText::ShowCaret(bool show, size_t at) {
    caretShown_ = show;
    caretAt_ = at;
}

void UiText::Fill(UiFill& fill) {
    const Rect r = Placement().rect;
    const float scale = fill.Scale();
    // A non-finite font size becomes 0 and falls under kMinSize, so nothing is drawn.
    const float size = std::isfinite(fontSize) ? fontSize * scale : 0.0f;
    if (size < kMinSize || r.width <= 0.0f || r.height <= 0.0f) {
        return;
    }
    // Only what differs is assigned, so an unchanged style copies no string.
    if (style_.font != font) {
        style_.font = font;
    }
    style_.size = size;
    style_.color = color;
    style_.alignH = alignH;
    style_.alignV = alignV;
    style_.wrap = wrap;
    style_.richText = richText;
    style_.lineSpacing = std::isfinite(lineSpacing) ? std::clamp(lineSpacing, 0.1f, 10.0f) : 1;
    if (!layout_.Layout(text, style_, r.Size() * scale)) {
        return;
    }
    const Color tint = Tint();
    for (const GlyphQuad& q : layout_.Quads()) {
        const Rect box{q.rect.x / scale, q.rect.y / scale, q.rect.width / scale,
                       q.rect.height / scale};
        // Layout y runs down from the top while canvas y runs up. At scale 2, a glyph at y 10 with
        // height 30 becomes 5 and 15; with the top edge at 100 its bottom lies at 80.
        fill.Add({r.x + box.x, r.yMax() - box.y - box.height, box.width, box.height}, q.uv,
                 q.color * tint, q.page);
    }
    if (caretShown_) {
        FillCaret(fill, r, scale);
    }
}

// Finds the caret's x by measuring the text before it as a single unwrapped line in the same font
// and size as the drawn text.
void UiText::FillCaret(UiFill& fill, const Rect& r, float scale) {
    const std::string_view all = text;
    const size_t at = std::min(caretAt_, all.size());
    if (caretStyle_.font != style_.font) {
        caretStyle_.font = style_.font;
    }
    caretStyle_.size = style_.size;
    caretStyle_.richText = style_.richText;
    caretStyle_.lineSpacing = style_.lineSpacing;
    caretStyle_.wrap = false;
    float before = 0.0f;
    if (at > 0 && beforeCaret_.Layout(all.substr(0, at), caretStyle_, {1e6f, r.height * scale})) {
        before = beforeCaret_.Extent().x;
    }
    const float line = layout_.LineHeight() > 0.0f ? layout_.LineHeight() : style_.size;
    const Vector2 extent = layout_.Extent();
    // The alignments' enumerations step 0, 1, 2 from the left (top) to the right (bottom).
    const float alongX = static_cast<float>(std::clamp(static_cast<int32_t>(alignH), 0, 2)) * 0.5f;
    const float alongY = static_cast<float>(std::clamp(static_cast<int32_t>(alignV), 0, 2)) * 0.5f;
    // The free space is shared out by the alignment: width 200, text 80 and centred gives 60, and
    // 30 of text before the caret puts it at 90.
    const float x = (r.width * scale - extent.x) * alongX + before;
    // At least one line high, so text without height still gets a properly aligned caret.
    const float height = std::max(extent.y, line);
    const float y = (r.height * scale - height) * alongY;
    // Never thinner than one pixel: size 10 at scale 1 would give 0.8.
    const float width = std::max(fontSize * kCaretWidth * scale, 1.0f);
    fill.Add({r.x + x / scale, r.yMax() - (y + line) / scale, width / scale, line / scale},
             {0.0f, 0.0f, 1.0f, 1.0f}, DrawColor(), kUiWhiteTexture);
}

}  // namespace Engine
