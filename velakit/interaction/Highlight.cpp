/*
 * Visits the one authored flag and keeps the component registered with the state handler from
 * enabling to disabling, skipping either step when there is no handler.
 */
#include "velakit/interaction/Highlight.h"

#include "engine/content/FieldVisitor.h"

#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"

namespace Vela {

void Highlight::VisitFields(Engine::FieldVisitor& v) {
    Engine::Component::VisitFields(v);
    v.Field("highlightWhenSelected", highlightWhenSelected);
}

void Highlight::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void Highlight::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

}  // namespace Vela
