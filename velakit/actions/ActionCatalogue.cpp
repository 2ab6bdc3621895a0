#include "velakit/actions/ActionCatalogue.h"

#include "engine/content/TypeRegistry.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListStarter.h"
#include "velakit/actions/Cutscene.h"
#include "velakit/actions/DialogueOption.h"
#include "velakit/actions/Interaction.h"
#include "velakit/actions/RuntimeActionList.h"
#include "velakit/actions/catalogue/ActionParamCheck.h"
#include "velakit/actions/catalogue/ActionParamSet.h"

namespace Vela {

void RegisterActionTypes(Engine::TypeRegistry& registry) {
    // Lists
    registry.Register<ActionList>("ActionList");
    registry.Register<Cutscene>("Cutscene");
    registry.Register<Interaction>("Interaction");
    registry.Register<DialogueOption>("DialogueOption");
    registry.Register<RuntimeActionList>("RuntimeActionList");
    registry.Register<ActionListAsset>("ActionListAsset");
    registry.Register<ActionListStarter>("ActionListStarter");

    // Actions: ActionList
    registry.Register<ActionParamCheck>("ActionParamCheck");
    registry.Register<ActionParamSet>("ActionParamSet");
}

}  // namespace Vela
