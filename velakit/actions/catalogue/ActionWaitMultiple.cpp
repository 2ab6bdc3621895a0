/*
 * Holds a list back until every enabled action that leads here has arrived. Reset counts those
 * predecessors from their endings, each Run takes one off the count, and GetNextOutputIndex gives
 * no output until the count is used up. Reset must come before the runs, and Run before
 * GetNextOutputIndex, for the count to be right.
 */
#include "velakit/actions/catalogue/ActionWaitMultiple.h"

#include <string>

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionList.h"

namespace Vela {

void ActionWaitMultiple::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("triggersToWait", triggersToWait);
}

void ActionWaitMultiple::Reset(ActionList* list) {
    if (list == nullptr) {
        Action::Reset(list);
        return;
    }
    const int32_t ownIndex = list->IndexOf(this);
    // Checked before the count is cleared below. A wait that no action reached, or one that has
    // already passed, is not reported.
    if (arrived_ && triggersToWait > 0 && triggersToWait != passedThrough) {
        LogWarning("'Wait for preceding' (action " + std::to_string(ownIndex) + ") in '" +
                       list->ListName() + "' was still waiting for " +
                       std::to_string(triggersToWait) +
                       " more preceding Action(s) when its list ended.",
                   list);
    }
    arrived_ = false;
    placedFirst_ = false;
    triggersToWait = 0;
    const std::vector<std::shared_ptr<Action>>& actions = list->GetActions();
    if (ownIndex == 0) {
        LogWarning(
            "This Action should not be first in an ActionList, as it will prevent others from "
            "running!",
            list);
        placedFirst_ = true;
        return;
    }
    // The list passes over disabled actions: they never run, so they are no predecessors, and
    // an ending that lands on one reaches the first enabled action after it.
    auto landsHere = [&](int32_t target) {
        // If this action has index 4 and action 3 is disabled, a target of 3 moves on to 4 and
        // matches; were 3 enabled, it would stop there. Negative and later targets skip the loop
        // and do not match.
        while (target >= 0 && target < ownIndex && actions[static_cast<size_t>(target)] &&
               !actions[static_cast<size_t>(target)]->isEnabled) {
            ++target;
        }
        return ownIndex >= 0 && target == ownIndex;
    };
    // The whole list is scanned, as a later action can also skip back to this one.
    for (size_t i = 0; i < actions.size(); ++i) {
        const Action* other = actions[i].get();
        if (other == nullptr || other == this || !other->isEnabled) {
            continue;
        }
        auto leadsHere = [&](ResultAction result, int32_t skipTo) {
            return (result == ResultAction::Continue && landsHere(static_cast<int32_t>(i) + 1)) ||
                   (result == ResultAction::Skip && landsHere(skipTo));
        };
        // An action not yet run may still hold its single output in the older fields.
        bool leads = other->endings.empty() && other->skipAction != -99 &&
                     leadsHere(other->endAction, other->skipAction);
        for (const ActionEnd& end : other->endings) {
            // An action counts once even if several of its endings lead here, because one run of
            // it follows a single ending.
            leads = leads || leadsHere(end.resultAction, end.skipAction);
        }
        if (leads) {
            ++triggersToWait;
        }
    }
    Action::Reset(list);
}

float ActionWaitMultiple::Run() {
    arrived_ = true;
    // With three predecessors the count goes 3, 2, 1, 0, and only the third arrival lets the list
    // go on.
    --triggersToWait;
    return 0;
}

int32_t ActionWaitMultiple::GetNextOutputIndex() {
    if (triggersToWait > 0 || placedFirst_) {
        return -1;
    }
    // Marks the wait as done, which keeps Reset from reporting it as unfinished.
    triggersToWait = passedThrough;
    return endings.empty() ? -1 : 0;
}

}  // namespace Vela
