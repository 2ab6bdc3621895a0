#pragma once
// Children in a row, left to right.

#include "engine/ui/LinearLayoutGroup.h"

namespace Engine {

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace Engine
