#include "velakit/actions/detail/ActionWait.h"

#include <vector>

#include "velakit/actions/ActionList.h"

namespace Vela::detail {
namespace {

// Every wait ever made; the free ones are also in Free(). Never destroyed, like the routine
// frames these stand in for: a wait may be released by a static destructor's teardown.
std::vector<std::unique_ptr<ActionWait>>& All() {
    static auto* all = new std::vector<std::unique_ptr<ActionWait>>;
    return *all;
}
std::vector<ActionWait*>& Free() {
    static auto* free = new std::vector<ActionWait*>;
    return *free;
}

}  // namespace

ActionWait& ActionWait::Take(ActionList& list, const std::shared_ptr<Action>& action,
                             int32_t index) {
    std::vector<ActionWait*>& free = Free();
    if (free.empty()) {
        All().push_back(std::make_unique<ActionWait>());
        free.push_back(All().back().get());
    }
    ActionWait& wait = *free.back();
    free.pop_back();
    wait.list = &list;
    wait.action = action;
    wait.index = index;
    wait.loggedSceneChange = false;
    wait.handle = {};
    return wait;
}

void ActionWait::Resume(Engine::RoutineHandle resumed) {
    // A list's waits are stopped with its routines, so a resumed wait has its list.
    if (ActionList* owner = list.Get()) {
        owner->ResumeWait(*this, resumed);
    }
}

void ActionWait::Released() {
    if (ActionList* owner = list.Get()) {
        owner->ForgetWait(*this);
    }
    list.Reset();
    action.reset();
    handle = {};
    Free().push_back(this);
}

}  // namespace Vela::detail
