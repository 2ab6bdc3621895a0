/*
 * Applies startState on creation through ApplyStartState, which subclasses override; nothing is
 * applied after a load or without a state handler.
 */
#include "velakit/save/RememberOnOff.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/core/KickStarter.h"

namespace Vela {

void RememberOnOff::VisitFields(Engine::FieldVisitor& v) {
    Remember::VisitFields(v);
    v.Field("startState", startState);
}

void RememberOnOff::OnCreate() {
    if (!loadedData && KickStarter::stateHandler() != nullptr) {
        ApplyStartState(startState == Vela_OnOff::On);
    }
}

}  // namespace Vela
