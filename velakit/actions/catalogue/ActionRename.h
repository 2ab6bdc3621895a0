/*
 * AssignValues must come before Run or Skip, because both act on the hotspot it resolved and not
 * on the serialized reference.
 */
#pragma once
// Gives a hotspot a new name, with the translation line of that name.

#include <cstdint>
#include <string>

#include "velakit/actions/Action.h"
#include "velakit/interaction/Hotspot.h"

namespace Vela {

class ActionRename : public Action {
public:
    Engine::Ref<Hotspot> hotspot;
    int32_t constantID = 0;
    int32_t parameterID = -1;
    std::string newName;
    int32_t lineID = -1;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Hotspot; }
    std::string_view Title() const override { return "Rename"; }
    std::string_view Description() const override {
        return "Renames a Hotspot, or an NPC with a Hotspot component.";
    }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    // The new name has to be in place after skipping too, so skipping does the full work.
    void Skip() override { Run(); }

private:
    // Null until AssignValues finds a hotspot.
    Hotspot* runtimeHotspot_ = nullptr;
};

}  // namespace Vela
