#pragma once
// Two views at once: the main camera draws its attached camera into one part of the screen and a
// second game camera draws itself, through its own engine camera, into the other.

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "velakit/camera/CameraEnums.h"

namespace Engine {
class Camera;
}  // namespace Engine

namespace Vela {

class _Camera;

class SplitScreen {
public:
    /// Viewport rectangles (0..1 of the screen, origin bottom-left) of the two views.
    struct Layout {
        Engine::Rect main{0, 0, 1, 1};
        Engine::Rect other{0, 0, 1, 1};
    };

    /// Where the views go: with `isTopLeft` the main view takes the top (horizontal split) or the
    /// left (vertical), `amountMain` of the screen's height or width, and the other view the
    /// opposite edge's `amountOther`. False, with a warning, for amounts outside 0..1 (or not
    /// numbers) and for the overlay orientation, which this build does not lay out.
    static bool MakeLayout(CameraSplitOrientation orientation, bool isTopLeft, float amountMain,
                           float amountOther, Layout& out);

    /// Splits `within` (the playable part of the screen, 0..1) between `mainLens` and `other`'s
    /// engine camera; false, with a warning, when the layout is refused or `other` has no engine
    /// camera (nothing changes then).
    bool Start(Engine::Camera& mainLens, _Camera& other, CameraSplitOrientation orientation,
               bool isTopLeft, float amountMain, float amountOther, const Engine::Rect& within);
    /// Lays the two views out again in a changed playable part of the screen.
    void Place(Engine::Camera& mainLens, const Engine::Rect& within);
    /// Gives the main camera all of `within` back and turns the other view off.
    void End(Engine::Camera* mainLens, const Engine::Rect& within);
    /// Ends the split when its other camera is gone; the main view then fills `within`.
    void Check(Engine::Camera* mainLens, const Engine::Rect& within);

    bool IsOn() const { return isOn_; }
    _Camera* Other() const;
    CameraSplitOrientation Orientation() const { return orientation_; }
    bool IsTopLeft() const { return isTopLeft_; }
    float AmountMain() const { return amountMain_; }
    float AmountOther() const { return amountOther_; }

private:
    bool isOn_ = false;
    Layout layout_;
    Engine::Ref<_Camera> other_;
    Engine::Ref<Engine::Camera> otherLens_;
    Engine::Rect otherRectBackup_{0, 0, 1, 1};
    CameraSplitOrientation orientation_ = CameraSplitOrientation::Horizontal;
    bool isTopLeft_ = false;
    float amountMain_ = 0;
    float amountOther_ = 0;
};

}  // namespace Vela
