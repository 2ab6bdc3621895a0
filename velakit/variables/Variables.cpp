/*
 * Prepares a component's variables at start and looks them up by ID or name. OnStart first handles
 * translations and backups, then exchanges values with the links unless saved data was loaded, so
 * that flag has to be set before it runs. Lookups download the matching variable before handing
 * out a pointer into vars, which lasts only until the vector reallocates.
 */
#include "velakit/variables/Variables.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/core/KickStarter.h"

namespace Vela {

void Variables::VisitFields(Engine::FieldVisitor& v) {
    Engine::Component::VisitFields(v);
    v.Field("vars", vars);
}

void Variables::OnStart() {
    // This comes before the saved-data check, so variables with loaded values get translations and
    // a backup too.
    if (KickStarter::runtimeLanguages() != nullptr) {
        for (GVar& variable : vars) {
            variable.CreateRuntimeTranslations();
            variable.BackupValue();
        }
    }
    if (loadedSaveData_) {
        return;
    }
    for (GVar& variable : vars) {
        if (variable.updateLinkOnStart) {
            variable.Download(VariableLocation::Component, this);
        } else {
            variable.Upload(VariableLocation::Component, this);
        }
    }
}

GVar* Variables::GetVariable(int32_t id) {
    for (GVar& variable : vars) {
        if (variable.id == id) {
            variable.Download(VariableLocation::Component, this);
            return &variable;
        }
    }
    return nullptr;
}

GVar* Variables::GetVariable(int32_t id, VariableType type) {
    GVar* variable = GetVariable(id);
    return variable != nullptr && variable->type == type ? variable : nullptr;
}

GVar* Variables::GetVariable(const std::string& name) {
    for (GVar& variable : vars) {
        if (variable.label == name) {
            variable.Download(VariableLocation::Component, this);
            return &variable;
        }
    }
    return nullptr;
}

GVar* Variables::GetVariable(const std::string& name, VariableType type) {
    // The type is tested after the first name match has been downloaded, so a mismatch still
    // refreshes that variable, and a later one with the same name and the right type is not found.
    GVar* variable = GetVariable(name);
    return variable != nullptr && variable->type == type ? variable : nullptr;
}

}  // namespace Vela
