#pragma once
// The runtime's UI: the live canvases, their layout and drawing each frame, the pointers over
// them, and the text field that has the focus.
//
// Each frame, right after the input poll, the pointers are worked against the layout the player
// saw (the last frame's): hit tests run top-down through the canvases (the last drawn first),
// and the handlers above the graphic hit hear of it. After the late update the canvases are
// laid out and fill the frame's draw list, which the renderer draws over the 3D view.
// Only canvases enabled in the scenes are touched, and a UI that does not grow allocates
// nothing from frame to frame.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiPointers.h"

namespace Engine {

class Canvas;
class Component;
class InputField;
class LayoutGroup;
class RectTransform;
class Transform;
class UiDrawList;
class UiGraphic;

class UiSystem {
public:
    /// Hierarchies deeper than this inside a canvas are not laid out (one warning).
    static constexpr int32_t kMaxDepth = 64;

    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// Pixels a pointer must move after going down before it drags.
    float dragThreshold = 10.0f;

    // Called by canvases as they are enabled and disabled.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    /// Works the frame's pointers and typed text (the runtime calls it after the input poll).
    void ProcessInput();
    /// Lays the canvases out (the runtime calls it after the late update).
    void Layout();
    /// Fills `list` with the last layout's quads, canvas by canvas.
    void Fill(UiDrawList& list);

    /// The topmost graphic that takes the pointer at a screen point (pixels, origin
    /// bottom-left), by the last layout; nullptr when none.
    UiGraphic* Raycast(Vector2 screen) const;
    /// Whether the pointer (a touch's finger id, or kMousePointerId) is over a UI graphic this
    /// frame, so the game leaves it to the UI. A window's held mouse button is touch 0, so a
    /// press or drag with the mouse is asked about as pointer 0.
    bool IsPointerOverUi(int32_t pointerId) const { return pointers_.IsOver(pointerId); }

    /// The text field typed text goes to (none: typing goes nowhere).
    InputField* Focused() const;
    void SetFocus(InputField* field);

    /// Canvases laid out by the last layout (nested canvases are part of their parent's).
    size_t LaidOutCanvasCount() const { return frameCanvases_.size(); }

private:
    friend class UiPointers;
    struct CanvasEntry {
        Ref<Canvas> canvas;
        uint64_t order = 0;
    };
    /// A canvas of the last layout and its graphics' range in `draws_`.
    struct FrameCanvas {
        Ref<Canvas> canvas;
        size_t firstDraw = 0;
        size_t drawCount = 0;
    };
    struct HitEntry {
        Ref<UiGraphic> graphic;
        uint32_t canvas = 0;  ///< index in frameCanvases_
        Rect rect;
        Rect clip;
    };
    /// What a branch inherits from above.
    struct Branch {
        Vector2 scale{1.0f, 1.0f};
        Vector2 offset{};
        Rect clip{0.0f, 0.0f, -1.0f, -1.0f};
        float alpha = 1.0f;
        bool interactable = true;
        bool blocks = true;
    };

    void SortCanvases();
    void LayoutCanvas(Canvas& canvas, uint32_t index);
    void LayoutObject(Transform& transform, const Rect& parentRect, Branch branch, int32_t depth,
                      uint32_t canvas);
    /// The safe area in a branch's layout units.
    Rect SafeAreaIn(const Branch& branch, float canvasScale) const;
    void ArrangeChildren(LayoutGroup& group, Transform& transform, const Rect& rect);
    /// The handler of `kind` nearest above `hit` (on its object first), or nullptr.
    static Component* FindHandler(const UiGraphic* hit, PointerKind kind);
    void TypeIntoFocused();

    std::vector<CanvasEntry> canvases_;
    uint64_t nextOrder_ = 1;
    std::vector<FrameCanvas> frameCanvases_;
    std::vector<UiGraphic*> draws_;  // this frame's, in drawing order; only used in the frame
    std::vector<HitEntry> hits_;
    std::vector<RectTransform*> arranging_;
    std::vector<CanvasEntry> sorting_;
    UiPointers pointers_;
    Ref<InputField> focused_;
    uint64_t layoutFrame_ = 0;
    float layoutScale_ = 1.0f;
    bool warnedDepth_ = false;
};

}  // namespace Engine
