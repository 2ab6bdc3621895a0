#pragma once
// Splits the screen between two game cameras (the first drawn by the main camera, the second by
// its own lens), or gives the main camera the whole screen back.

#include <cstdint>

#include "velakit/actions/Action.h"
#include "velakit/camera/CameraEnums.h"

namespace Vela {

class _Camera;

class ActionCameraSplit : public Action {
public:
    /// Ends a split screen instead of starting one.
    bool turnOff = false;
    CameraSplitOrientation orientation = CameraSplitOrientation::Horizontal;
    /// The first camera's view takes the top (horizontal) or the left (vertical) of the screen.
    bool mainIsTopLeft = true;
    /// Each view's share of the screen's height (horizontal) or width (vertical), 0..1.
    float splitAmountMain = 0.49f;
    float splitAmountOther = 0.49f;
    Engine::Ref<_Camera> cam1;
    int32_t constantID1 = 0;
    /// An `EngineObject` parameter that replaces `cam1`.
    int32_t parameterID1 = -1;
    Engine::Ref<_Camera> cam2;
    int32_t constantID2 = 0;
    /// An `EngineObject` parameter that replaces `cam2`.
    int32_t parameterID2 = -1;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Camera; }
    std::string_view Title() const override { return "Split-screen"; }
    std::string_view Description() const override {
        return "Shows the views of two game cameras side by side or one above the other; the "
               "first is the one clicks and taps go through.";
    }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

private:
    Engine::Ref<_Camera> runtimeCam1_;
    Engine::Ref<_Camera> runtimeCam2_;
};

}  // namespace Vela
