/*
 * Applies a preset to one of two sets of variables, chosen by location, and finishes at once.
 * Other locations change nothing, and neither does a manager that is not there.
 */
#include "velakit/actions/catalogue/ActionVarPreset.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/core/KickStarter.h"
#include "velakit/variables/LocalVariables.h"
#include "velakit/variables/RuntimeVariables.h"

namespace Vela {

void ActionVarPreset::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("location", location);
    v.Field("presetID", presetID);
    v.Field("ignoreOptionLinked", ignoreOptionLinked);
}

float ActionVarPreset::Run() {
    if (location == VariableLocation::Global) {
        if (RuntimeVariables* runtime = KickStarter::runtimeVariables()) {
            runtime->AssignFromPreset(presetID, ignoreOptionLinked);
        }
    } else if (location == VariableLocation::Local) {
        if (LocalVariables* local = KickStarter::localVariables()) {
            // No option flag is passed here, so ignoreOptionLinked matters only for global
            // variables.
            local->AssignFromPreset(presetID);
        }
    }
    return 0;
}

}  // namespace Vela
