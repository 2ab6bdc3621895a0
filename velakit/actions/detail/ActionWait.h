#pragma once
// One action of a list waiting to be polled again: the state of the list's run loop for that
// action between its waits. Waits are kept for reuse by every list, so an action that waits
// costs no routine frame and, once as many actions have waited at once as ever will, no
// allocation. A wait is not owned by its list: destroying the list while one of its waits is
// being resumed leaves the wait to be released safely afterwards.

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/RoutineStep.h"

namespace Vela {

class Action;
class ActionList;

namespace detail {

class ActionWait final : public Engine::RoutineStep {
public:
    /// Where the run loop stands.
    enum class Phase : uint8_t {
        /// Started while the scene changes: waits frame by frame, then runs the action.
        BeforeRun,
        /// Waits as the action asked, then polls it.
        Polling,
        /// A scene change began during a wait: waits frame by frame, then polls.
        SceneChange,
    };

    /// A free wait for the list's action at `index`.
    static ActionWait& Take(ActionList& list, const std::shared_ptr<Action>& action, int32_t index);

    void Resume(Engine::RoutineHandle handle) override;
    void Released() override;

    Engine::Ref<ActionList> list;
    std::shared_ptr<Action> action;
    int32_t index = 0;
    Phase phase = Phase::Polling;
    /// What the action's last poll returned: seconds to wait, or below 0 the end of the frame.
    float seconds = 0;
    /// Timed in real time (see ActionList::InRealTimeMode), until this moment.
    bool realTime = false;
    double realUntil = 0;
    bool loggedSceneChange = false;
    Engine::RoutineHandle handle;
};

}  // namespace detail
}  // namespace Vela
