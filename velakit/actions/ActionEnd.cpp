#include "velakit/actions/ActionEnd.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/Action.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/Cutscene.h"

namespace Vela {

ActionEnd::ActionEnd(bool stopAfter)
    : resultAction(stopAfter ? ResultAction::Stop : ResultAction::Continue) {}

ActionEnd::ActionEnd(Action* target) : resultAction(ResultAction::Skip), skipActionActual(target) {}

ActionEnd::ActionEnd(Cutscene* cutscene)
    : resultAction(ResultAction::RunCutscene), linkedCutscene(cutscene) {}

ActionEnd::ActionEnd(ActionListAsset* asset)
    : resultAction(ResultAction::RunCutscene), linkedAsset(asset) {}

void ActionEnd::VisitFields(Engine::FieldVisitor& v) {
    v.Field("resultAction", resultAction);
    v.Field("skipAction", skipAction);
    v.Field("skipActionActual", skipActionActual);
    v.Field("linkedCutscene", linkedCutscene);
    v.Field("linkedAsset", linkedAsset);
}

}  // namespace Vela
