#pragma once
// Children in a column, top to bottom.

#include "engine/ui/LinearLayoutGroup.h"

namespace Engine {

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace Engine
