/*
 * Reads and writes the live global variables by ID or label, through static calls that fetch the
 * list from the runtime component each time and keep no copy of it. Typed getters go through
 * Found, which can download the variable before its value is read and logs a miss. Typed setters
 * go through SetGlobal, which changes the variable first and then uploads it on request. The
 * pointers handed out lead into the component's vector, so none should be kept across a rebuild or
 * growth of that list.
 */
#include "velakit/variables/GlobalVariables.h"

#include "engine/core/NumberText.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/variables/RuntimeVariables.h"

namespace Vela {

namespace {

// A missing runtime component and an unknown ID both come back as null, so both log the same
// warning; ID 7 gives "Variable with ID=7 not found!".
GVar* Found(int32_t id, bool synchronise) {
    GVar* variable = GlobalVariables::GetVariable(id, synchronise);
    if (variable == nullptr) {
        VelaDebug::LogWarning("Variable with ID=" + Engine::NumberText::FormatInt(id) +
                              " not found!");
    }
    return variable;
}

// Hands each element over by reference, so the callback changes the live variable and not a copy.
// The callback must not add or remove variables, as that would invalidate the running loop.
template <class Fn>
void ForEachGlobal(Fn&& fn) {
    if (std::vector<GVar>* vars = GlobalVariables::GetAllVars()) {
        for (GVar& variable : *vars) {
            fn(variable);
        }
    }
}

}  // namespace

// The address is that of the component's own vector: the component keeps ownership, and edits
// through the pointer take effect at once.
std::vector<GVar>* GlobalVariables::GetAllVars() {
    RuntimeVariables* runtime = KickStarter::runtimeVariables();
    return runtime != nullptr ? &runtime->globalVars : nullptr;
}

void GlobalVariables::BackupAll() {
    ForEachGlobal([](GVar& v) { v.BackupValue(); });
}

void GlobalVariables::UploadAll() {
    ForEachGlobal([](GVar& v) { v.Upload(VariableLocation::Global); });
}

void GlobalVariables::DownloadAll() {
    ForEachGlobal([](GVar& v) { v.Download(VariableLocation::Global); });
}

GVar* GlobalVariables::GetVariable(int32_t id, bool synchronise) {
    std::vector<GVar>* vars = GetAllVars();
    if (vars == nullptr) {
        return nullptr;
    }
    for (GVar& variable : *vars) {
        if (variable.id == id) {
            // Only the matched variable is downloaded, and before it is returned, so the caller
            // sees the fetched value while the rest of the list stays as it was.
            if (synchronise) {
                variable.Download(VariableLocation::Global);
            }
            return &variable;
        }
    }
    return nullptr;
}

// The comparison is case-sensitive and covers the whole label: "score" does not find "Score". A
// miss is silent here, as in the lookup by ID.
GVar* GlobalVariables::GetVariable(const std::string& name, bool synchronise) {
    std::vector<GVar>* vars = GetAllVars();
    if (vars == nullptr) {
        return nullptr;
    }
    for (GVar& variable : *vars) {
        if (variable.label == name) {
            if (synchronise) {
                variable.Download(VariableLocation::Global);
            }
            return &variable;
        }
    }
    return nullptr;
}

int32_t GlobalVariables::GetIntegerValue(int32_t id, bool synchronise) {
    GVar* variable = Found(id, synchronise);
    return variable != nullptr ? variable->IntegerValue() : 0;
}

bool GlobalVariables::GetBooleanValue(int32_t id, bool synchronise) {
    GVar* variable = Found(id, synchronise);
    return variable != nullptr && variable->BooleanValue();
}

std::string GlobalVariables::GetStringValue(int32_t id, bool synchronise, int32_t languageNumber) {
    GVar* variable = Found(id, synchronise);
    return variable != nullptr ? variable->GetValue(languageNumber) : std::string();
}

float GlobalVariables::GetFloatValue(int32_t id, bool synchronise) {
    GVar* variable = Found(id, synchronise);
    return variable != nullptr ? variable->FloatValue() : 0.0f;
}

Engine::Vector3 GlobalVariables::GetVector3Value(int32_t id, bool synchronise) {
    GVar* variable = Found(id, synchronise);
    return variable != nullptr ? variable->Vector3Value() : Engine::Vector3();
}

std::string GlobalVariables::GetPopupValue(int32_t id, bool synchronise, int32_t languageNumber) {
    GVar* variable = Found(id, synchronise);
    // The variable's integer value serves as the label index, read after Found has done its
    // optional download.
    return variable != nullptr ? variable->GetPopUpForIndex(variable->val, languageNumber)
                               : std::string();
}

namespace {

// Looks the variable up without a download, since the value is about to be overwritten. Unlike the
// getters, an unknown ID passes without a warning.
template <class Set>
void SetGlobal(int32_t id, bool synchronise, Set&& set) {
    if (GVar* variable = GlobalVariables::GetVariable(id)) {
        set(*variable);
        // The upload has to follow the change, or the previous value would be sent out.
        if (synchronise) {
            variable->Upload(VariableLocation::Global);
        }
    }
}

}  // namespace

void GlobalVariables::SetIntegerValue(int32_t id, int32_t value, bool synchronise) {
    SetGlobal(id, synchronise, [value](GVar& v) { v.SetIntegerValue(value); });
}

void GlobalVariables::SetBooleanValue(int32_t id, bool value, bool synchronise) {
    SetGlobal(id, synchronise, [value](GVar& v) { v.SetBooleanValue(value); });
}

void GlobalVariables::SetStringValue(int32_t id, const std::string& value, bool synchronise) {
    // Capturing the text by reference saves a copy and works because SetGlobal runs the callback
    // before it returns.
    SetGlobal(id, synchronise, [&value](GVar& v) { v.SetTextValue(value); });
}

void GlobalVariables::SetFloatValue(int32_t id, float value, bool synchronise) {
    SetGlobal(id, synchronise, [value](GVar& v) { v.SetFloatValue(value); });
}

void GlobalVariables::SetVector3Value(int32_t id, Engine::Vector3 value, bool synchronise) {
    SetGlobal(id, synchronise, [value](GVar& v) { v.SetVector3Value(value); });
}

// A PopUp choice is stored as an integer, so it takes the same path, upload included.
void GlobalVariables::SetPopupValue(int32_t id, int32_t value, bool synchronise) {
    SetIntegerValue(id, value, synchronise);
}

}  // namespace Vela
