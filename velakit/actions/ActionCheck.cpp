#include "velakit/actions/ActionCheck.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/Cutscene.h"

namespace Vela {

void ActionCheck::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("resultActionTrue", resultActionTrue);
    v.Field("skipActionTrue", skipActionTrue);
    v.Field("skipActionTrueActual", skipActionTrueActual);
    v.Field("linkedCutsceneTrue", linkedCutsceneTrue);
    v.Field("linkedAssetTrue", linkedAssetTrue);
    v.Field("resultActionFail", resultActionFail);
    v.Field("skipActionFail", skipActionFail);
    v.Field("skipActionFailActual", skipActionFailActual);
    v.Field("linkedCutsceneFail", linkedCutsceneFail);
    v.Field("linkedAssetFail", linkedAssetFail);
}

void ActionCheck::Upgrade() {
    if (skipActionTrue == -99 || !endings.empty()) {
        return;
    }
    ActionEnd pass;
    pass.resultAction = resultActionTrue;
    pass.skipAction = skipActionTrue;
    pass.skipActionActual = skipActionTrueActual;
    pass.linkedCutscene = linkedCutsceneTrue;
    pass.linkedAsset = linkedAssetTrue;
    ActionEnd fail;
    fail.resultAction = resultActionFail;
    fail.skipAction = skipActionFail;
    fail.skipActionActual = skipActionFailActual;
    fail.linkedCutscene = linkedCutsceneFail;
    fail.linkedAsset = linkedAssetFail;
    endings = {pass, fail};
    skipActionTrue = -99;
}

void ActionCheck::SetOutputs(const ActionEnd& endOnPass, const ActionEnd& endOnFail) {
    endings = {endOnPass, endOnFail};
}

}  // namespace Vela
