#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/content/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {
namespace {

// The fraction of the text's extent from its left (or top) edge to the object's origin.
float Anchor(TextAlignH align) {
    return align == TextAlignH::Centre ? 0.5f : align == TextAlignH::Right ? 1.0f : 0.0f;
}

float Anchor(TextAlignV align) {
    return align == TextAlignV::Middle ? 0.5f : align == TextAlignV::Bottom ? 1.0f : 0.0f;
}

}  // namespace

void TextRenderer::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("text", text);
    v.Field("font", font);
    v.Field("characterSize", characterSize);
    v.Field("color", color);
    v.Field("alignH", alignH);
    v.Field("alignV", alignV);
    v.Field("richText", richText);
    v.Field("lineSpacing", lineSpacing);
}

void TextRenderer::AppendTo(UiDrawList& list) {
    if (text.empty() || !(characterSize > 0.0f) || !std::isfinite(characterSize)) {
        return;
    }
    // Only what differs is assigned, so an unchanged style copies no string.
    if (style_.font != font) {
        style_.font = font;
    }
    style_.size = kPixelsPerEm;
    style_.color = Color::White();
    style_.alignH = alignH;
    style_.alignV = TextAlignV::Top;  // the block is placed on the origin below
    style_.wrap = false;
    style_.richText = richText;
    style_.lineSpacing = std::isfinite(lineSpacing) ? std::clamp(lineSpacing, 0.1f, 10.0f) : 1;
    const std::string_view shown = std::string_view(text).substr(0, kMaxBytes);
    // A box of no width lines the lines up inside the widest of them.
    if (!layout_.Layout(shown, style_, {0.0f, 0.0f}) || layout_.Quads().empty()) {
        return;
    }
    const Transform& t = GetTransform();
    world_ = Matrix4::TRS(t.Position(), t.Rotation(), t.LossyScale());
    const float scale = characterSize / kPixelsPerEm;
    const Vector2 extent = layout_.Extent();
    const float left = extent.x * Anchor(alignH);
    const float top = extent.y * Anchor(alignV);
    list.BeginCanvas(&world_);
    for (const GlyphQuad& q : layout_.Quads()) {
        // Layout rows run down from the top; the plane's y runs up.
        UiQuad quad;
        quad.rect = {(q.rect.x - left) * scale, (top - q.rect.y - q.rect.height) * scale,
                     q.rect.width * scale, q.rect.height * scale};
        quad.uv = q.uv;
        quad.color = q.color * color;
        quad.texture = q.page;
        list.Add(quad);
    }
}

}  // namespace Engine
