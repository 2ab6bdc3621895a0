#pragma once
// Settings for a whole branch of a canvas: its elements' opacity and whether they take part in
// pointer input. Groups nest: alphas multiply, and a branch is interactable or takes the pointer
// only while every group above it (up to one that ignores its parents) says so.

#include "engine/scene/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    /// 0..1, multiplying the branch's colours.
    float alpha = 1.0f;
    /// False: the branch's buttons, sliders and fields do not react (they still stop the
    /// pointer, so nothing under them reacts either).
    bool interactable = true;
    /// False: the pointer passes through the branch to what lies under it.
    bool blocksPointer = true;
    /// True: the groups above do not apply to this branch.
    bool ignoreParentGroups = false;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace Engine
