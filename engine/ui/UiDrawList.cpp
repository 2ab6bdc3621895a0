#include "engine/ui/UiDrawList.h"

namespace Engine {

void UiDrawList::Clear() {
    quads_.clear();
    runs_.clear();
}

void UiDrawList::BeginCanvas(const Matrix4* world) {
    // A canvas that drew nothing leaves no run behind for the renderer to walk.
    if (!runs_.empty() && runs_.back().quadCount == 0) {
        runs_.back().world = world;
        return;
    }
    runs_.push_back({world, static_cast<uint32_t>(quads_.size()), 0});
}

void UiDrawList::Add(const UiQuad& quad) {
    if (runs_.empty()) {
        BeginCanvas(nullptr);
    }
    quads_.push_back(quad);
    ++runs_.back().quadCount;
}

namespace {

bool HasWhiteTexel(UiTextureId texture) {
    Vector2 ignored;
    return UiTextures::WhiteTexel(texture, ignored);
}

// Whether a quad of `texture` can go in `batch`'s draw call; a batch of white quads so far
// takes on a texture with a white spot.
bool Joins(UiBatch& batch, UiTextureId texture) {
    if (texture == batch.texture) {
        return true;
    }
    if (texture == kUiWhiteTexture) {
        return HasWhiteTexel(batch.texture);
    }
    if (batch.texture == kUiWhiteTexture && HasWhiteTexel(texture)) {
        batch.texture = texture;
        return true;
    }
    return false;
}

}  // namespace

void UiDrawList::Batches(std::vector<UiBatch>& out) const {
    out.clear();
    for (uint32_t r = 0; r < runs_.size(); ++r) {
        const UiCanvasRun& run = runs_[r];
        const uint32_t end = run.firstQuad + run.quadCount;
        for (uint32_t q = run.firstQuad; q < end; ++q) {
            const UiTextureId texture = quads_[q].texture;
            if (out.empty() || out.back().run != r || !Joins(out.back(), texture)) {
                out.push_back({r, q, 0, texture});
            }
            ++out.back().quadCount;
        }
    }
}

UiDrawList& UiDrawList::Frame() {
    static UiDrawList list;
    return list;
}

}  // namespace Engine
