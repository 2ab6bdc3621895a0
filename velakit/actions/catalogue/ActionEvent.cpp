/*
 * Run and Skip both go through Invoke, which turns an authored binding into an object and a
 * registered operation and then calls one on the other. Both are looked up afresh on each call, so
 * nothing is cached between runs.
 */
#include "velakit/actions/catalogue/ActionEvent.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/catalogue/EventOperations.h"

namespace Vela {

void EventBinding::VisitFields(Engine::FieldVisitor& v) {
    v.Field("target", target);
    v.Field("constantID", constantID);
    v.Field("operation", operation);
}

void ActionEvent::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("runEvent", runEvent);
    v.Field("skipEvent", skipEvent);
    v.Field("ignoreWhenSkipping", ignoreWhenSkipping);
}

// A binding without an operation name is a valid "do nothing" and returns silently. A named one
// that cannot be resolved warns; if both object and operation are missing, the message blames the
// object.
void ActionEvent::Invoke(const EventBinding& binding) {
    if (!binding.IsSet()) {
        return;
    }
    Engine::SceneObject* target = AssignFile(binding.constantID, binding.target.Get());
    const EventOperations::Operation* operation = EventOperations::Find(binding.operation);
    if (target == nullptr || operation == nullptr) {
        LogWarning("Cannot call event '" + binding.operation + "'" +
                       (target == nullptr ? " - no object is set or found."
                                          : " - no such operation is registered."),
                   parentList_.Get());
        return;
    }
    (*operation)(*target);
}

float ActionEvent::Run() {
    Invoke(runEvent);
    return 0;
}

// With ignoreWhenSkipping set and skipEvent left empty, skipping calls nothing.
void ActionEvent::Skip() {
    Invoke(ignoreWhenSkipping ? skipEvent : runEvent);
}

}  // namespace Vela
