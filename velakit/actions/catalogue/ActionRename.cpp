/*
 * AssignValues resolves the hotspot, and Run hands it the new name together with the line ID.
 * Without a hotspot, or with an empty name, Run changes nothing and still finishes at once.
 */
#include "velakit/actions/catalogue/ActionRename.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void ActionRename::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("hotspot", hotspot);
    v.Field("constantID", constantID);
    v.Field("parameterID", parameterID);
    v.Field("newName", newName);
    v.Field("lineID", lineID);
}

void ActionRename::AssignValues(ParameterList* parameters) {
    runtimeHotspot_ = AssignFile<Hotspot>(parameters, parameterID, constantID, hotspot.Get());
}

float ActionRename::Run() {
    if (runtimeHotspot_ != nullptr && !newName.empty()) {
        runtimeHotspot_->SetName(newName, lineID);
    }
    return 0;
}

}  // namespace Vela
