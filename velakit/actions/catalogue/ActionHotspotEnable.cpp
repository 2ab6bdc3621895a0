/*
 * AssignValues resolves the hotspot and Run then switches it, so the order matters: until a
 * hotspot has been resolved, Run returns without doing anything. Apply holds the on/off choice, so
 * the target and its children get the same change.
 */
#include "velakit/actions/catalogue/ActionHotspotEnable.h"

#include <vector>

#include "engine/content/FieldVisitor.h"

namespace Vela {

void ActionHotspotEnable::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("hotspot", hotspot);
    v.Field("constantID", constantID);
    v.Field("parameterID", parameterID);
    v.Field("changeType", changeType);
    v.Field("affectChildren", affectChildren);
}

void ActionHotspotEnable::AssignValues(ParameterList* parameters) {
    runtimeHotspot_ = AssignFile<Hotspot>(parameters, parameterID, constantID, hotspot.Get());
}

void ActionHotspotEnable::Apply(Hotspot& target) const {
    if (changeType == ChangeType::TurnOn) {
        target.TurnOn(true);
    } else {
        target.TurnOff(true);
    }
}

float ActionHotspotEnable::Run() {
    Hotspot* target = runtimeHotspot_;
    if (target == nullptr) {
        return 0;
    }
    Apply(*target);
    if (affectChildren) {
        std::vector<Hotspot*> children;
        target->Owner().GetComponentsInChildren(children, true);
        for (Hotspot* child : children) {
            // The target has already been switched above; this keeps it from being switched twice
            // should the search return it too.
            if (child != target) {
                Apply(*child);
            }
        }
    }
    return 0;
}

}  // namespace Vela
