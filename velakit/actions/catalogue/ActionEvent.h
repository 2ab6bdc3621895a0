#pragma once
// Calls a registered operation (see EventOperations) on a scene object; skipping may call
// another one instead.

#include <string>

#include "engine/scene/SceneObject.h"
#include "velakit/actions/Action.h"

namespace Vela {

/// An authored binding: the object (directly or by constant ID) and the operation's name.
struct EventBinding {
    Engine::Ref<Engine::SceneObject> target;
    int32_t constantID = 0;
    std::string operation;

    void VisitFields(Engine::FieldVisitor& visitor);
    bool IsSet() const { return !operation.empty(); }
};

class ActionEvent : public Action {
public:
    EventBinding runEvent;
    EventBinding skipEvent;
    bool ignoreWhenSkipping = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::Object; }
    std::string_view Title() const override { return "Call event"; }
    std::string_view Description() const override {
        return "Calls a given function on a GameObject.";
    }
    void AssignParentList(ActionList* list) override { parentList_ = list; }
    float Run() override;
    void Skip() override;

private:
    void Invoke(const EventBinding& binding);

    Engine::Ref<ActionList> parentList_;
};

}  // namespace Vela
