#include "velakit/actions/catalogue/ActionStopActionList.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/core/KickStarter.h"

namespace Vela {

void ActionStopActionList::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("listSource", listSource);
    v.Field("actionList", actionList);
    v.Field("invActionList", invActionList);
    v.Field("constantID", constantID);
    v.Field("parameterID", parameterID);
    v.Field("killAllInstances", killAllInstances);
}

void ActionStopActionList::AssignValues(ParameterList* parameters) {
    runtimeActionList_.Reset();
    if (listSource == ListSource::InScene) {
        runtimeActionList_ =
            ListTarget::FindSceneList(*this, parameters, parameterID, constantID, actionList.Get());
    }
}

float ActionStopActionList::Run() {
    if (listSource == ListSource::InScene) {
        ActionListManager* manager = KickStarter::actionListManager();
        if (runtimeActionList_ && manager != nullptr) {
            manager->EndList(runtimeActionList_.Get());
        }
    } else if (invActionList) {
        if (ActionListAssetManager* assets = KickStarter::actionListAssetManager()) {
            assets->EndAssetList(invActionList.Get(), this, killAllInstances);
        }
    }
    return 0;
}

}  // namespace Vela
