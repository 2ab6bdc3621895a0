#pragma once
// One output socket of an action: what the list does once the action is done.

#include <cstdint>

#include "engine/core/Object.h"
#include "velakit/actions/ActionEnums.h"

namespace Engine {
class FieldVisitor;
}

namespace Vela {

class Action;
class ActionListAsset;
class Cutscene;

struct ActionEnd {
    ResultAction resultAction = ResultAction::Continue;
    /// The index of the action to jump to with `Skip`.
    int32_t skipAction = -1;
    /// The same target by reference; wins over the index where both are known.
    Engine::Ref<Action> skipActionActual;
    Engine::Ref<Cutscene> linkedCutscene;
    Engine::Ref<ActionListAsset> linkedAsset;

    ActionEnd() = default;
    /// `Stop` when `stopAfter`, else `Continue`.
    explicit ActionEnd(bool stopAfter);
    /// `Skip` to that action.
    explicit ActionEnd(Action* target);
    /// `RunCutscene` of that list.
    explicit ActionEnd(Cutscene* cutscene);
    /// `RunCutscene` of that asset.
    explicit ActionEnd(ActionListAsset* asset);

    void VisitFields(Engine::FieldVisitor& visitor);
};

}  // namespace Vela
