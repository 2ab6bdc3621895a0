/*
 * Keeps a scene's variables and presets, and gives static access to them by ID or label. The
 * static calls settle on a component through Target, then scan its list from the front, so the
 * first of two equal IDs or labels wins. Getters add a warning on a miss through Found, while
 * setters call GetVariable directly and stay silent. Values are changed in place with no upload or
 * download. Returned pointers lead into the component's vectors and must not outlive a change in
 * their size.
 */
#include "velakit/variables/LocalVariables.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/NumberText.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/VelaDebug.h"

namespace Vela {

namespace {

// An explicit component takes precedence over the active scene's, which lets callers reach
// variables of another scene. The result can still be null when neither exists, so callers check
// it.
LocalVariables* Target(LocalVariables* given) {
    return given != nullptr ? given : KickStarter::localVariables();
}

// The warning also appears when there is no component to search, since GetVariable returns null
// for that too.
GVar* Found(int32_t id, LocalVariables* localVariables) {
    GVar* variable = LocalVariables::GetVariable(id, localVariables);
    if (variable == nullptr) {
        VelaDebug::LogWarning("Variable with ID=" + Engine::NumberText::FormatInt(id) +
                              " not found!");
    }
    return variable;
}

}  // namespace

// The base component's fields are visited before the two lists declared here.
void LocalVariables::VisitFields(Engine::FieldVisitor& v) {
    Engine::Component::VisitFields(v);
    v.Field("localVars", localVars);
    v.Field("varPresets", varPresets);
}

void LocalVariables::OnInitGameEngine() {
    for (GVar& variable : localVars) {
        variable.CreateRuntimeTranslations();
        // Records the value the variable holds at scene start as its backup; the backup is taken
        // per variable, right after its translations are built.
        variable.BackupValue();
    }
}

// Walks the component's variables and not the preset's entries. A variable the preset lacks keeps
// its value, and a preset entry whose ID matches no variable is ignored.
void LocalVariables::AssignFromPreset(const VarPreset& preset) {
    for (GVar& variable : localVars) {
        if (const PresetValue* value = preset.GetPresetValue(variable.id)) {
            // All five values are set whatever the variable's type, so no type check is needed and
            // the unused ones match the preset as well.
            variable.SetIntegerValue(value->val);
            variable.SetFloatValue(value->floatVal);
            variable.SetTextValue(value->textVal);
            variable.SetVector3Value(value->vector3Val);
            variable.SetGameObjectValue(value->gameObjectVal.Get());
        }
    }
}

// Resolves the ID among this component's own presets, then leaves the work to the overload above.
void LocalVariables::AssignFromPreset(int32_t presetID) {
    if (VarPreset* preset = GetPreset(presetID)) {
        AssignFromPreset(*preset);
    }
}

// The pointer leads into varPresets, so adding or removing presets can invalidate it.
VarPreset* LocalVariables::GetPreset(int32_t presetID) {
    for (VarPreset& preset : varPresets) {
        if (preset.ID == presetID) {
            return &preset;
        }
    }
    return nullptr;
}

GVar* LocalVariables::GetVariable(int32_t id, LocalVariables* localVariables) {
    LocalVariables* target = Target(localVariables);
    if (target == nullptr) {
        return nullptr;
    }
    for (GVar& variable : target->localVars) {
        if (variable.id == id) {
            return &variable;
        }
    }
    return nullptr;
}

// Matches the full label, case included, and logs nothing on a miss.
GVar* LocalVariables::GetVariable(const std::string& name, LocalVariables* localVariables) {
    LocalVariables* target = Target(localVariables);
    if (target == nullptr) {
        return nullptr;
    }
    for (GVar& variable : target->localVars) {
        if (variable.label == name) {
            return &variable;
        }
    }
    return nullptr;
}

// Takes no component argument: it always means the active scene, so BackupAllValues does not reach
// variables of other scenes.
std::vector<GVar>* LocalVariables::GetAllVars() {
    LocalVariables* target = KickStarter::localVariables();
    return target != nullptr ? &target->localVars : nullptr;
}

void LocalVariables::BackupAllValues() {
    if (std::vector<GVar>* vars = GetAllVars()) {
        for (GVar& variable : *vars) {
            variable.BackupValue();
        }
    }
}

// A result of 0 can mean either a stored zero or a missing variable; the logged warning tells them
// apart. The other typed getters share this trait with their own defaults.
int32_t LocalVariables::GetIntegerValue(int32_t id, LocalVariables* localVariables) {
    GVar* variable = Found(id, localVariables);
    return variable != nullptr ? variable->IntegerValue() : 0;
}

bool LocalVariables::GetBooleanValue(int32_t id, LocalVariables* localVariables) {
    GVar* variable = Found(id, localVariables);
    // The null test comes first, so a missing variable gives false without being dereferenced.
    return variable != nullptr && variable->BooleanValue();
}

std::string LocalVariables::GetStringValue(int32_t id, int32_t languageNumber,
                                           LocalVariables* localVariables) {
    GVar* variable = Found(id, localVariables);
    return variable != nullptr ? variable->GetValue(languageNumber) : std::string();
}

float LocalVariables::GetFloatValue(int32_t id, LocalVariables* localVariables) {
    GVar* variable = Found(id, localVariables);
    return variable != nullptr ? variable->FloatValue() : 0.0f;
}

Engine::Vector3 LocalVariables::GetVector3Value(int32_t id, LocalVariables* localVariables) {
    GVar* variable = Found(id, localVariables);
    return variable != nullptr ? variable->Vector3Value() : Engine::Vector3();
}

// The variable's integer value picks the label. With val at 2, the text for index 2 is requested
// in the given language.
std::string LocalVariables::GetPopupValue(int32_t id, int32_t languageNumber,
                                          LocalVariables* localVariables) {
    GVar* variable = Found(id, localVariables);
    return variable != nullptr ? variable->GetPopUpForIndex(variable->val, languageNumber)
                               : std::string();
}

// Goes to GetVariable and not Found, so writing to an unknown ID leaves no trace in the log. The
// other setters follow the same pattern.
void LocalVariables::SetIntegerValue(int32_t id, int32_t value, LocalVariables* localVariables) {
    if (GVar* variable = GetVariable(id, localVariables)) {
        variable->SetIntegerValue(value);
    }
}

void LocalVariables::SetBooleanValue(int32_t id, bool value, LocalVariables* localVariables) {
    if (GVar* variable = GetVariable(id, localVariables)) {
        variable->SetBooleanValue(value);
    }
}

void LocalVariables::SetStringValue(int32_t id, const std::string& value,
                                    LocalVariables* localVariables) {
    if (GVar* variable = GetVariable(id, localVariables)) {
        variable->SetTextValue(value);
    }
}

void LocalVariables::SetFloatValue(int32_t id, float value, LocalVariables* localVariables) {
    if (GVar* variable = GetVariable(id, localVariables)) {
        variable->SetFloatValue(value);
    }
}

void LocalVariables::SetVector3Value(int32_t id, Engine::Vector3 value,
                                     LocalVariables* localVariables) {
    if (GVar* variable = GetVariable(id, localVariables)) {
        variable->SetVector3Value(value);
    }
}

// A PopUp choice is stored as the integer value, so the integer setter covers it.
void LocalVariables::SetPopupValue(int32_t id, int32_t value, LocalVariables* localVariables) {
    SetIntegerValue(id, value, localVariables);
}

}  // namespace Vela
