/*
 * Keeps a small canvas hierarchy under the camera that Show fills in and Hide merely deactivates,
 * so later fades reuse the same objects. The queries read the live image instead of separate
 * state, and they count as hidden whenever the root is absent or inactive.
 */
#include "velakit/camera/CameraFadeOverlay.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Vela {
namespace {

// Anchors on the parent's opposite corners with zero size delta and offset make the rectangle
// follow the parent's size.
void Stretch(Engine::RectTransform& rect) {
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    rect.anchoredPosition = {0.0f, 0.0f};
}

}  // namespace

void CameraFadeOverlay::Build(Engine::SceneObject& camera) {
    Engine::SceneWorld& world = Engine::SceneWorld::Get();
    Engine::SceneObject* root = world.CreateObject(camera.name + " - fade", camera.GetScene());
    root->transform.SetParent(&camera.transform, false);
    Stretch(*root->AddComponent<Engine::RectTransform>());
    canvas_ = root->AddComponent<Engine::Canvas>();

    Engine::SceneObject* picture = world.CreateObject("Fade", camera.GetScene());
    picture->transform.SetParent(&root->transform, false);
    Stretch(*picture->AddComponent<Engine::RectTransform>());
    auto* image = picture->AddComponent<Engine::RawImage>();
    // A fade hides the view; it must not swallow the taps meant for what shows through it.
    image->pointerTarget = false;
    image_ = image;
    root_ = root;
}

void CameraFadeOverlay::Show(Engine::SceneObject& camera, Engine::UiTextureId texture,
                             Engine::Color tint, float alpha, int32_t drawDepth) {
    // Builds on the first call, and again if either reference has become empty.
    if (!image_ || !canvas_) {
        Build(camera);
    }
    Engine::RawImage* image = image_.Get();
    image->textureId = texture;
    // The tint's own alpha scales the fade: 0.5 with an alpha of 0.5 draws at 0.25, and ShownAlpha
    // reports that product.
    image->color = {tint.r, tint.g, tint.b, tint.a * std::clamp(alpha, 0.0f, 1.0f)};
    // Subtracting puts lower depths on top: depth 5 gives 29995 and depth -5 gives 30005. The
    // clamp keeps the order within 29000 to 31000.
    canvas_.Get()->sortOrder = kBaseSortOrder - std::clamp(drawDepth, -1000, 1000);
    if (Engine::SceneObject* root = root_.Get(); !root->ActiveSelf()) {
        root->SetActive(true);
    }
}

void CameraFadeOverlay::Hide() {
    // The root is null until the first Show, so hiding before that does nothing.
    if (Engine::SceneObject* root = root_.Get(); root != nullptr && root->ActiveSelf()) {
        root->SetActive(false);
    }
}

bool CameraFadeOverlay::IsShown() const {
    const Engine::SceneObject* root = root_.Get();
    return root != nullptr && root->ActiveSelf();
}

Engine::UiTextureId CameraFadeOverlay::ShownTexture() const {
    const Engine::RawImage* image = image_.Get();
    return IsShown() && image != nullptr ? image->textureId : Engine::kUiWhiteTexture;
}

float CameraFadeOverlay::ShownAlpha() const {
    const Engine::RawImage* image = image_.Get();
    return IsShown() && image != nullptr ? image->color.a : 0.0f;
}

}  // namespace Vela
