#pragma once
// Switches back to the scene that was active before the latest change, or only preloads it.

#include <cstdint>

#include "velakit/actions/Action.h"

namespace Vela {

class ActionSceneSwitchPrevious : public Action {
public:
    /// Use the active player's own previous scene when players can be switched.
    bool useActivePlayer = false;
    bool assignScreenOverlay = false;
    bool onlyPreload = false;
    bool relativePosition = false;
    Engine::Ref<Engine::SceneObject> relativeMarker;
    int32_t relativeMarkerID = 0;
    int32_t relativeMarkerParameterID = -1;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Scene; }
    std::string_view Title() const override { return "Switch previous"; }
    std::string_view Description() const override {
        return "Moves the Player to the previously-loaded scene.";
    }
    int32_t NumSockets() const override { return onlyPreload ? 1 : 0; }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    int32_t GetNextOutputIndex() override { return NumSockets() > 0 ? 0 : -1; }

private:
    Engine::Ref<Engine::SceneObject> runtimeMarker_;
};

}  // namespace Vela
