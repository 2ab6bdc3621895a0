#pragma once
// The textures UI quads name: image files, glyph atlas pages and images made at run time.
//
// Each entry holds its pixels and a version; the renderer uploads an entry when its version is
// newer than what it has on the device, so a glyph atlas that gains glyphs is uploaded again
// and one that does not is not.

#include <cstdint>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/render/Image.h"

namespace Engine {

using UiTextureId = uint32_t;
/// A 1x1 white texture: quads with it draw their plain colour.
inline constexpr UiTextureId kUiWhiteTexture = 0;

class UiTextures {
public:
    /// The image file under the content folder (cached by path); the white texture, with one
    /// warning per path, when it cannot be read.
    static UiTextureId FromFile(const std::string& contentPath);
    /// A new entry holding a copy of `image`.
    static UiTextureId Create(const Image& image);
    /// Replaces an entry's pixels and bumps its version.
    static void Update(UiTextureId id, const Image& image);
    /// The entry's pixels, to change in place (a glyph atlas page gaining glyphs); bumps its
    /// version. Null for the white texture and for unknown or released ids. Valid until the
    /// next Create or FromFile.
    static Image* Edit(UiTextureId id);
    /// Gives an entry's memory back; its id may be reused. The white texture stays.
    static void Release(UiTextureId id);

    /// Says that the entry is plain opaque white at `uv`, so quads of the white texture can be
    /// drawn with it, in the same draw call as its own quads (glyph atlas pages keep such a
    /// spot). Update forgets it; Edit does not.
    static void MarkWhiteTexel(UiTextureId id, Vector2 uv);
    /// Where the entry is plain white, when it has said so.
    static bool WhiteTexel(UiTextureId id, Vector2& uv);

    /// Null for an unknown or released id. Valid until the next Create or FromFile.
    static const Image* Pixels(UiTextureId id);
    static uint64_t Version(UiTextureId id);
    /// Width and height in pixels (1x1 for the white texture, 0x0 for an unknown id).
    static int32_t Width(UiTextureId id);
    static int32_t Height(UiTextureId id);
};

}  // namespace Engine
