#pragma once
// Children in a row (left to right) or a column (top to bottom), `spacing` apart. Each child
// keeps its own size (its sizeDelta) unless the group controls that size: then children share
// the length equally and take the group's whole breadth.

#include "engine/ui/LayoutGroup.h"

namespace Engine {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    /// Children fill the group's width / height.
    bool controlChildWidth = false;
    bool controlChildHeight = false;

    void VisitFields(FieldVisitor& v) override;

protected:
    explicit LinearLayoutGroup(bool horizontal) : horizontal_(horizontal) {}
    void ArrangeIn(const Rect& content, std::span<RectTransform* const> children) override;

private:
    bool horizontal_;
};

}  // namespace Engine
