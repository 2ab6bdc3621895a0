/*
 * Splits the playable part of the screen between the main camera's lens and a second game camera's
 * lens. Start validates the request, ends any running split, saves the second lens's viewport and
 * then lets Place write both viewports. The layout is kept as fractions, so Place can be called
 * again whenever the playable part changes. End undoes the split, and Check calls it once the
 * second camera or its lens is gone.
 */
#include "velakit/camera/SplitScreen.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "velakit/camera/PlayableScreen.h"
#include "velakit/camera/_Camera.h"
#include "velakit/core/VelaDebug.h"

namespace Vela {
namespace {

bool IsAmount(float amount) {
    return std::isfinite(amount) && amount > 0.0f && amount <= 1.0f;
}

}  // namespace

bool SplitScreen::MakeLayout(CameraSplitOrientation orientation, bool isTopLeft, float amountMain,
                             float amountOther, Layout& out) {
    if (orientation == CameraSplitOrientation::Overlay) {
        VelaDebug::LogWarning(
            "Cannot split the screen as an overlay: box overlays are not "
            "available, so the screen is left as it is.");
        return false;
    }
    if (!IsAmount(amountMain) || !IsAmount(amountOther)) {
        VelaDebug::LogWarning(
            "Cannot split the screen: each view's share of it must be above 0 "
            "and no more than 1.");
        return false;
    }
    // The main view sits at the top or left edge with `isTopLeft`, the other at the far edge.
    const float mainStart = isTopLeft ? 1.0f - amountMain : 0.0f;
    // Each view is anchored to its own edge and the shares are not made to add up to 1. With
    // `isTopLeft`, a horizontal split of 0.6 and 0.3 puts the main view at y 0.4 to 1 and the
    // other at 0 to 0.3, leaving a gap between them.
    const float otherStart = isTopLeft ? 0.0f : 1.0f - amountOther;
    if (orientation == CameraSplitOrientation::Horizontal) {
        out.main = {0.0f, mainStart, 1.0f, amountMain};
        out.other = {0.0f, otherStart, 1.0f, amountOther};
    } else {
        // Left is the start of x, but the top is the end of y: mirror the starts.
        out.main = {isTopLeft ? 0.0f : 1.0f - amountMain, 0.0f, amountMain, 1.0f};
        out.other = {isTopLeft ? 1.0f - amountOther : 0.0f, 0.0f, amountOther, 1.0f};
    }
    return true;
}

bool SplitScreen::Start(Engine::Camera& mainLens, _Camera& other,
                        CameraSplitOrientation orientation, bool isTopLeft, float amountMain,
                        float amountOther, const Engine::Rect& within) {
    // Filled locally, so a refused request leaves a running split and its `layout_` untouched.
    Layout layout;
    if (!MakeLayout(orientation, isTopLeft, amountMain, amountOther, layout)) {
        return false;
    }
    Engine::Camera* otherLens = other.GetEngineCamera();
    if (otherLens == nullptr) {
        VelaDebug::LogWarning("Cannot split the screen with '" + other.Owner().name +
                                  "': it has no Camera component.",
                              &other.Owner());
        return false;
    }
    // A second split first gives the old other view back, which may be this one.
    End(&mainLens, within);
    // Must be read after End: when the same camera is split again, this saves its restored
    // rectangle and not its share of the old split.
    otherRectBackup_ = otherLens->viewportRect;
    otherLens->SetEnabled(true);
    // Place tests `isOn_` and reads `layout_` and `otherLens_`, so these are set before it is
    // called.
    isOn_ = true;
    layout_ = layout;
    other_ = &other;
    otherLens_ = otherLens;
    Place(mainLens, within);
    orientation_ = orientation;
    isTopLeft_ = isTopLeft;
    amountMain_ = amountMain;
    amountOther_ = amountOther;
    return true;
}

void SplitScreen::Place(Engine::Camera& mainLens, const Engine::Rect& within) {
    if (!isOn_) {
        mainLens.viewportRect = within;
        return;
    }
    // The layout's fractions are scaled into `within`: a main view of x 0 and width 0.5, within x
    // 0.125 and width 0.75, gets x 0.125 and width 0.375.
    mainLens.viewportRect = PlayableScreen::Inside(layout_.main, within);
    if (Engine::Camera* otherLens = otherLens_.Get()) {
        otherLens->viewportRect = PlayableScreen::Inside(layout_.other, within);
    }
}

void SplitScreen::End(Engine::Camera* mainLens, const Engine::Rect& within) {
    if (!isOn_) {
        return;
    }
    if (Engine::Camera* otherLens = otherLens_.Get()) {
        otherLens->viewportRect = otherRectBackup_;
        // Game cameras' own lenses stay off while the main camera draws for them.
        otherLens->SetEnabled(false);
    }
    // The orientation and amounts keep their last values, so they describe a current split only
    // while IsOn is true.
    isOn_ = false;
    other_ = nullptr;
    otherLens_ = nullptr;
    if (mainLens != nullptr) {
        mainLens->viewportRect = within;
    }
}

_Camera* SplitScreen::Other() const {
    return other_.Get();
}

void SplitScreen::Check(Engine::Camera* mainLens, const Engine::Rect& within) {
    // The two references are tested separately; if only the game camera is gone, End can still
    // restore the lens and switch it off.
    if (isOn_ && (!other_ || !otherLens_)) {
        End(mainLens, within);
    }
}

}  // namespace Vela
