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
        ActionList* list = runtimeActionList_.Get();
        if (list == nullptr || manager == nullptr) {
            return 0;
        }
        // A running list ends as a kill ends it, so that the registry hears of its end: it
        // leaves the skip queue and its autosave happens. A list that does not run (a paused
        // one) only has its record ended.
        if (manager->IsListRunning(list)) {
            list->Kill();
        } else {
            manager->EndList(list);
        }
    } else if (invActionList) {
        if (ActionListAssetManager* assets = KickStarter::actionListAssetManager()) {
            assets->EndAssetList(invActionList.Get(), this, killAllInstances);
        }
    }
    return 0;
}

}  // namespace Vela
