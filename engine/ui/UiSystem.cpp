/*
 * Lays out the enabled canvases, hands their graphics to the draw list and answers hit tests from
 * that same layout. Layout sorts the root canvases and walks their hierarchies with LayoutObject,
 * which appends to draws_ and hits_ in drawing order; Fill reads the first forwards, Raycast the
 * second backwards. Rectangles are placed in unscaled layout units, while a Branch passed down by
 * value carries the scale, offset, clip and group state that turn them into canvas units. Fill
 * must follow Layout within the same frame, because draws_ holds plain pointers; hits_ holds Refs
 * and serves the next frame's input.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFill.h"
#include "engine/ui/UiGraphic.h"

namespace Engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    if (a.width < 0.0f) {
        return b;
    }
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    return Rect::MinMax(x0, y0, std::max(x0, std::min(a.xMax(), b.xMax())),
                        std::max(y0, std::min(a.yMax(), b.yMax())));
}

// A rectangle through a branch's scale and offset; a mirrored scale still gives a positive size.
Rect Apply(const Rect& r, Vector2 scale, Vector2 offset) {
    const float x0 = r.xMin() * scale.x + offset.x;
    const float x1 = r.xMax() * scale.x + offset.x;
    const float y0 = r.yMin() * scale.y + offset.y;
    const float y1 = r.yMax() * scale.y + offset.y;
    return Rect::MinMax(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
}

}  // namespace

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

// Registering twice keeps the first entry. A canvas that is unregistered and registered again gets
// a higher order, so it is drawn after others of equal sortOrder.
void UiSystem::Register(Canvas& canvas) {
    for (const CanvasEntry& entry : canvases_) {
        if (entry.canvas.Get() == &canvas) {
            return;
        }
    }
    canvases_.push_back({Ref<Canvas>(&canvas), nextOrder_++});
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases_, [&](const CanvasEntry& e) { return e.canvas.Get() == &canvas; });
}

InputField* UiSystem::Focused() const {
    return focused_.Get();
}

void UiSystem::SetFocus(InputField* field) {
    InputField* old = focused_.Get();
    if (old == field) {
        return;
    }
    // Stored before the callbacks, so a field that asks for Focused() inside OnFocusChanged sees
    // the new state.
    focused_ = Ref<InputField>(field);
    if (old != nullptr) {
        old->OnFocusChanged(false);
    }
    if (field != nullptr) {
        field->OnFocusChanged(true);
    }
    Input::SetTextInputActive(field != nullptr);
}

void UiSystem::ProcessInput() {
    // Pointers go first: a press that changes the focus decides where text typed in the same frame
    // lands.
    pointers_.Process(*this);
    TypeIntoFocused();
}

void UiSystem::TypeIntoFocused() {
    InputField* field = focused_.Get();
    if (field == nullptr) {
        // A non-zero handle whose object no longer resolves means the field was destroyed, as
        // opposed to no focus at all. Text input is switched off here because SetFocus would find
        // both old and new null and return early.
        if (focused_.Handle().index != 0) {
            focused_.Reset();  // destroyed while it had the focus
            Input::SetTextInputActive(false);
        }
        return;
    }
    // A field that stopped being interactable gives up the focus, and this frame's text is
    // dropped.
    if (!field->IsInteractable()) {
        SetFocus(nullptr);
        return;
    }
    // Keys and text share one list and are applied in its order, so a deletion between two letters
    // acts on the right one.
    for (const TextEvent& e : Input::TextEvents()) {
        if (e.isKey) {
            field->ApplyKey(e.key, e.select);
        } else {
            field->Type(Input::TextOf(e));
        }
    }
}

// Collects into sorting_ the canvases that are drawn as roots, ordered by sortOrder and then by
// registration. A canvas inside a disabled one counts as a root.
void UiSystem::SortCanvases() {
    sorting_.clear();
    for (const CanvasEntry& entry : canvases_) {
        const Canvas* canvas = entry.canvas.Get();
        if (canvas == nullptr || !canvas->IsActiveAndEnabled()) {
            continue;
        }
        // A canvas inside another is drawn as part of it.
        const Transform* parent = canvas->GetTransform().Parent();
        const Canvas* outer =
            parent != nullptr ? parent->Owner().GetComponentInParent<Canvas>() : nullptr;
        if (outer != nullptr && outer->IsActiveAndEnabled()) {
            continue;
        }
        sorting_.push_back(entry);
    }
    // An insertion sort: the canvases are few and mostly in order already, and unlike
    // std::stable_sort it needs no buffer, so a frame allocates nothing.
    const auto before = [](const CanvasEntry& a, const CanvasEntry& b) {
        const int32_t sa = a.canvas->sortOrder;
        const int32_t sb = b.canvas->sortOrder;
        // Orders are unique, so no two entries tie and the result does not depend on the sort
        // being stable.
        return sa != sb ? sa < sb : a.order < b.order;
    };
    for (size_t i = 1; i < sorting_.size(); ++i) {
        for (size_t j = i; j > 0 && before(sorting_[j], sorting_[j - 1]); --j) {
            std::swap(sorting_[j], sorting_[j - 1]);
        }
    }
}

// Rebuilds the frame's lists from scratch. Clearing keeps the vectors' capacity for the next
// frame.
void UiSystem::Layout() {
    layoutFrame_ = Time::FrameCount();
    SortCanvases();
    frameCanvases_.clear();
    draws_.clear();
    hits_.clear();
    for (const CanvasEntry& entry : sorting_) {
        const auto index = static_cast<uint32_t>(frameCanvases_.size());
        frameCanvases_.push_back({entry.canvas, draws_.size(), 0});
        LayoutCanvas(*entry.canvas, index);
        // The range is closed after the walk, when draws_ has grown by this canvas's graphics.
        // Nested canvases add no entry of their own, so back() is still this canvas.
        frameCanvases_.back().drawCount = draws_.size() - frameCanvases_.back().firstDraw;
    }
}

void UiSystem::LayoutCanvas(Canvas& canvas, uint32_t index) {
    if (canvas.renderMode == CanvasRenderMode::World) {
        canvas.UpdateWorldMatrix();
    }
    // Kept in a member for the whole walk, where the safe area needs it to turn pixels into canvas
    // units.
    layoutScale_ = canvas.Scale();
    // Starts at depth 0 with the canvas's own rectangle; LayoutObject skips placement and local
    // scale at that depth.
    LayoutObject(canvas.GetTransform(), canvas.CanvasRectangle(), Branch{}, 0, index);
}

// Undoes the canvas scale, then the branch. With branch scale 2 and offset 10, a canvas x of 50
// becomes 50 * 0.5 - 10 * 0.5 = 20, and 20 * 2 + 10 leads back to 50.
Rect UiSystem::SafeAreaIn(const Branch& branch, float canvasScale) const {
    const Rect safe = Screen::SafeArea();
    const Rect canvasUnits{safe.x / canvasScale, safe.y / canvasScale, safe.width / canvasScale,
                           safe.height / canvasScale};
    // An axis scaled to zero has no inverse; zero avoids the division and collapses the area on
    // that axis.
    const Vector2 inverse{branch.scale.x != 0.0f ? 1.0f / branch.scale.x : 0.0f,
                          branch.scale.y != 0.0f ? 1.0f / branch.scale.y : 0.0f};
    return Apply(canvasUnits, inverse,
                 {-branch.offset.x * inverse.x, -branch.offset.y * inverse.y});
}

// Places one object, lets its elements know, then recurses into its children. `branch` is a copy,
// so what this object changes reaches its descendants but not its siblings. An inactive or dying
// object drops its whole subtree.
void UiSystem::LayoutObject(Transform& transform, const Rect& parentRect, Branch branch,
                            int32_t depth, uint32_t canvasIndex) {
    SceneObject& object = transform.Owner();
    if (!object.ActiveSelf() || object.IsDestroying()) {
        return;
    }
    // Depth 64 is still laid out, 65 is not. The warning is given once per UiSystem, not once per
    // object.
    if (depth > kMaxDepth) {
        if (!warnedDepth_) {
            warnedDepth_ = true;
            Log::Warning("UI: '" + object.name + "' lies more than " + std::to_string(kMaxDepth) +
                             " levels deep in its canvas; it and what lies under it are not "
                             "drawn",
                         &object);
        }
        return;
    }
    Canvas* canvas = frameCanvases_[canvasIndex].canvas.Get();
    Rect rect = parentRect;
    RectTransform* own = object.GetComponent<RectTransform>();
    if (own != nullptr && depth > 0) {
        Rect parent = parentRect;
        if (own->fitSafeArea && canvas->renderMode == CanvasRenderMode::ScreenOverlay) {
            parent = Intersect(parent, SafeAreaIn(branch, layoutScale_));
        }
        // A rectangle set for this layout, as marked by drivenFrame_, wins over the element's own
        // placement. ArrangeChildren runs on the parent before the children are visited, so such a
        // mark is in place by now.
        rect = own->drivenFrame_ == layoutFrame_ ? own->drivenRect_ : own->Place(parent);
    }
    const Vector3 scale = transform.LocalScale();
    if (depth > 0 && (scale.x != 1.0f || scale.y != 1.0f)) {
        // Grows the branch from the element's pivot.
        const Vector2 pivot = own != nullptr ? own->pivot : Vector2{0.5f, 0.5f};
        // The offset keeps the pivot fixed. For x from 100 to 200, pivot 0.5 and scale 2 in an
        // unscaled branch, `at` is 150 and the offset 150 * (1 - 2) = -150, so the edges land on
        // 50 and 250, still centred on 150.
        const Vector2 at = rect.Position() + Vector2::Scale(rect.Size(), pivot);
        branch.offset =
            Vector2::Scale(Vector2::Scale(at, Vector2::One() - Vector2{scale.x, scale.y}),
                           branch.scale) +
            branch.offset;
        // Must come after the offset, which needs the scale inherited from above.
        branch.scale = Vector2::Scale(branch.scale, {scale.x, scale.y});
    }
    const Rect drawn = Apply(rect, branch.scale, branch.offset);
    if (own != nullptr) {
        own->canvasRect_ = drawn;
        own->canvas_ = Ref<Canvas>(canvas);
        own->layoutFrame_ = layoutFrame_;
    }
    // Applied before the placement is built, so a group also affects the elements on its own
    // object.
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>();
        group != nullptr && group->Enabled()) {
        const float alpha = std::clamp(group->alpha, 0.0f, 1.0f);
        if (group->ignoreParentGroups) {
            branch.alpha = alpha;
            branch.interactable = group->interactable;
            branch.blocks = group->blocksPointer;
        } else {
            branch.alpha *= alpha;
            branch.interactable = branch.interactable && group->interactable;
            branch.blocks = branch.blocks && group->blocksPointer;
        }
    }
    // Takes the clip as inherited: an element that clips its children is not cut by its own
    // rectangle.
    const UiPlacement placement{drawn, branch.clip, branch.alpha, branch.interactable};
    LayoutGroup* layout = nullptr;
    bool clips = false;
    for (const auto& component : object.Components()) {
        auto* element = dynamic_cast<UiElement*>(component.get());
        if (element == nullptr || !element->Enabled()) {
            continue;
        }
        element->OnLaidOut(placement);
        clips = clips || element->ClipsChildren();
        // The first enabled layout group on the object arranges the children; further ones are
        // ignored.
        if (auto* group = dynamic_cast<LayoutGroup*>(element); group != nullptr && !layout) {
            layout = group;
        }
        if (auto* graphic = dynamic_cast<UiGraphic*>(element)) {
            // Parents are added before children and siblings in order, so later entries lie on
            // top. A graphic that takes no pointer is still drawn, it just gets no hit entry.
            draws_.push_back(graphic);
            if (graphic->pointerTarget && branch.blocks) {
                hits_.push_back({Ref<UiGraphic>(graphic), canvasIndex, drawn, branch.clip});
            }
        }
    }
    if (clips) {
        branch.clip = Intersect(branch.clip, drawn);
    }
    if (layout != nullptr) {
        // Gets the unscaled `rect`, not `drawn`, since the children are placed in layout units and
        // the branch scales them afterwards.
        ArrangeChildren(*layout, transform, rect);
    }
    for (Transform* child : transform.Children()) {
        LayoutObject(*child, rect, branch, depth + 1, canvasIndex);
    }
}

// Hands the group those direct children that are active, not being destroyed and have a
// RectTransform; the others take no place in the arrangement.
void UiSystem::ArrangeChildren(LayoutGroup& group, Transform& transform, const Rect& rect) {
    // arranging_ is a shared scratch buffer used like a stack: entries below `start` stay
    // untouched, and the resize at the end drops what was added here.
    const size_t start = arranging_.size();
    for (Transform* child : transform.Children()) {
        SceneObject& object = child->Owner();
        if (object.ActiveSelf() && !object.IsDestroying()) {
            if (RectTransform* childRect = object.GetComponent<RectTransform>()) {
                arranging_.push_back(childRect);
            }
        }
    }
    group.Arrange(rect, std::span<RectTransform* const>(arranging_.data() + start,
                                                        arranging_.size() - start));
    arranging_.resize(start);
}

void UiSystem::Fill(UiDrawList& list) {
    list.Clear();
    for (const FrameCanvas& frame : frameCanvases_) {
        Canvas* canvas = frame.canvas.Get();
        if (canvas == nullptr) {
            continue;
        }
        // World canvases are filled at scale 1 with their matrix; the others pass no matrix and
        // use the canvas scale.
        const bool world = canvas->renderMode == CanvasRenderMode::World;
        list.BeginCanvas(world ? &canvas->WorldMatrix() : nullptr);
        const Rect area = canvas->CanvasRectangle();
        UiFill fill(list, world ? 1.0f : canvas->Scale(), area.height);
        for (size_t i = frame.firstDraw; i < frame.firstDraw + frame.drawCount; ++i) {
            UiGraphic* graphic = draws_[i];
            fill.Begin(graphic->Placement());
            graphic->Fill(fill);
        }
    }
    // The graphics are only known to be alive within the frame that laid them out.
    draws_.clear();
    // Emptied ranges keep a second Fill before the next Layout from indexing the cleared draws_.
    // The entries themselves stay, because Raycast looks up canvases by their index.
    for (FrameCanvas& frame : frameCanvases_) {
        frame.firstDraw = frame.drawCount = 0;
    }
}

// Walks the hits from the last drawn to the first and returns the first that contains the point
// and is not clipped there. Graphics destroyed or disabled since the layout are passed over.
UiGraphic* UiSystem::Raycast(Vector2 screen) const {
    uint32_t pointCanvas = UINT32_MAX;
    Vector2 point{};
    bool onCanvas = false;
    for (size_t i = hits_.size(); i-- > 0;) {
        const HitEntry& hit = hits_[i];
        UiGraphic* graphic = hit.graphic.Get();
        if (graphic == nullptr || !graphic->IsActiveAndEnabled()) {
            continue;
        }
        // A canvas's hits lie next to each other, so the screen point is converted once per run of
        // them rather than for each graphic.
        if (hit.canvas != pointCanvas) {
            pointCanvas = hit.canvas;
            const Canvas* canvas = frameCanvases_[hit.canvas].canvas.Get();
            onCanvas = canvas != nullptr && canvas->IsActiveAndEnabled() &&
                       canvas->ScreenToCanvasPoint(screen, point);
        }
        if (onCanvas && hit.rect.Contains(point) &&
            (hit.clip.width < 0.0f || hit.clip.Contains(point))) {
            return graphic;
        }
    }
    return nullptr;
}

// Climbs from the hit graphic's object towards the root and returns the first enabled handler that
// accepts `kind`, so a label inside a button leads to the button.
Component* UiSystem::FindHandler(const UiGraphic* hit, PointerKind kind) {
    if (hit == nullptr) {
        return nullptr;
    }
    for (const Transform* t = &hit->GetTransform(); t != nullptr; t = t->Parent()) {
        for (const auto& component : t->Owner().Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler != nullptr && component->IsActiveAndEnabled() &&
                handler->HandlesPointer(kind)) {
                return component.get();
            }
        }
        // Checked after the object's components, so a handler on the canvas object itself is still
        // found.
        if (t->Owner().GetComponent<Canvas>() != nullptr) {
            break;  // events stay inside the canvas hit
        }
    }
    return nullptr;
}

}  // namespace Engine
