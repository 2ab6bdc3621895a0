#pragma once
// Draws text in the world (a sign on a wall, a label on a door): laid out as the UI lays out
// its text (shaped, with the fallback font, rich-text colours), from the same glyph atlas, flat
// in the object's XY plane and read from the side its forward points away from, so a camera
// looking along the object's forward reads it. It is hidden by what stands in front of it and
// drawn in its own colours, whatever lights the scene.

#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Matrix4.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

class UiDrawList;

class TextRenderer : public Component {
public:
    /// Glyphs are drawn into the atlas at this many pixels per em, whatever their size in the
    /// world.
    static constexpr float kPixelsPerEm = 64.0f;
    /// Texts longer than this many bytes are cut there.
    static constexpr size_t kMaxBytes = 4096;

    /// "\n" starts another line.
    std::string text;
    /// A font file under the content folder's fonts/ (empty: the default font).
    std::string font;
    /// World units per em, before the object's scale.
    float characterSize = 0.25f;
    Color color = Color::White();
    /// Where the object's origin lies on the text: the lines are aligned to each other and the
    /// block placed by these.
    TextAlignH alignH = TextAlignH::Centre;
    TextAlignV alignV = TextAlignV::Middle;
    bool richText = true;
    float lineSpacing = 1.0f;

    void VisitFields(FieldVisitor& v) override;

    /// Adds the text as one world run of `list`, at the object's transform as it is now. Laid
    /// out again only when the text or its style changed; nothing is added for empty text, a
    /// size that is not positive or a font that cannot be loaded.
    void AppendTo(UiDrawList& list);

private:
    TextStyle style_;
    TextLayout layout_;
    /// The run's plane; the list points to it until it is drawn.
    Matrix4 world_;
};

}  // namespace Engine
