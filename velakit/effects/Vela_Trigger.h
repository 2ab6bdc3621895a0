#pragma once
// A volume that runs its list when something enters it. It registers itself with the state handler
// while enabled. The volume's detection arrives with triggers; the list is a full ActionList.

#include "velakit/actions/ActionList.h"

namespace Vela {

class Vela_Trigger final : public ActionList {
public:
    void _Update() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vela
