#pragma once
// The base of the components that live in a canvas's layout: every layout tells each of them
// where its element was placed and how its canvas groups left it.

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace Engine {

class Canvas;
class RectTransform;

/// What one layout found for an element.
struct UiPlacement {
    /// The element's drawn rectangle in canvas units, origin bottom-left, y up.
    Rect rect;
    /// What is outside it is clipped away (canvas units); a negative width means no clip.
    Rect clip{0.0f, 0.0f, -1.0f, -1.0f};
    /// The canvas groups' alpha product.
    float alpha = 1.0f;
    /// Every canvas group above lets it be interactable.
    bool groupsInteractable = true;
};

class UiElement : public Component {
public:
    /// The last layout's result (defaults before the first).
    const UiPlacement& Placement() const { return placement_; }
    /// Whether what lies under its object is clipped to its rectangle (a scroll area's view).
    virtual bool ClipsChildren() const { return false; }
    /// The element's RectTransform, or none.
    RectTransform* GetRectTransform() const;

protected:
    friend class UiSystem;
    /// Called by every layout; elements keep what they need from it.
    virtual void OnLaidOut(const UiPlacement& placement) { placement_ = placement; }

    UiPlacement placement_;
};

}  // namespace Engine
