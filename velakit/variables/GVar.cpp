/*
 * Implements a story variable that keeps its value in a few fields and picks among them by type.
 * The setters store first and then call RaiseChange, so listeners read the new value. Display text
 * comes from GetValue, which prefers runtimeTranslations over the authored text once
 * CreateRuntimeTranslations or a copy has filled that list. CopyFromVariable converts between
 * types, while Download and Upload connect linked variables to event listeners or the options.
 */
#include "velakit/variables/GVar.h"

#include <cfloat>
#include <cmath>
#include <string_view>

#include "engine/Runtime.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/NumberText.h"
#include "engine/math/Mathf.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/LowestFreeID.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/variables/LanguageQueries.h"
#include "velakit/variables/OptionsVariableLink.h"
#include "velakit/variables/PopUpLabelData.h"
#include "velakit/variables/RuntimeVariables.h"
#include "velakit/variables/VariablesManager.h"

namespace Vela {

namespace {

bool GameRunning() {
    return Engine::Runtime::Exists();
}

// The piece at `index` of a "]"-joined label list, or empty text.
std::string PieceAt(std::string_view joined, int32_t index) {
    // For "Red]Green]Blue" and index 1, the loop skips past the first "]" to position 4 and the
    // piece runs up to the one at 9, giving "Green". Index 3 finds no third separator and gives
    // empty text.
    size_t start = 0;
    for (int32_t i = 0; i < index; ++i) {
        size_t next = joined.find(']', start);
        if (next == std::string_view::npos) {
            return {};
        }
        start = next + 1;
    }
    size_t end = joined.find(']', start);
    return std::string(joined.substr(start, end == std::string_view::npos ? end : end - start));
}

// Empty labels keep their place: "A", "" and "C" give "A]]C". A label must not contain "]" itself,
// or PieceAt would count it as two.
std::string JoinLabels(const std::vector<std::string>& labels) {
    std::string joined;
    for (size_t i = 0; i < labels.size(); ++i) {
        if (i > 0) {
            joined += ']';
        }
        joined += labels[i];
    }
    return joined;
}

// Text parsed as a float the way variable copies read it: 0 when it is no number.
double ParseNumber(const std::string& text) {
    double value = 0;
    return Engine::NumberText::TryParseFloat(text, value) ? value : 0.0;
}

// A double narrowed to float without undefined behaviour: finite values beyond the float range
// become the largest float of their sign.
float NarrowToFloat(double value) {
    // For example, 1e300 becomes FLT_MAX. Infinity fails the finite test and NaN fails the
    // comparison, so both reach the plain cast, which float can represent.
    if (value > FLT_MAX && std::isfinite(value)) {
        return FLT_MAX;
    }
    if (value < -FLT_MAX && std::isfinite(value)) {
        return -FLT_MAX;
    }
    return static_cast<float>(value);
}

}  // namespace

const char* VariableTypeName(VariableType type) {
    switch (type) {
        case VariableType::Boolean:
            return "Boolean";
        case VariableType::Integer:
            return "Integer";
        case VariableType::String:
            return "String";
        case VariableType::Float:
            return "Float";
        case VariableType::PopUp:
            return "PopUp";
        case VariableType::Vector3:
            return "Vector3";
        case VariableType::GameObject:
            return "GameObject";
    }
    // Reached only by a number outside the enum, for example one cast from an unexpected integer.
    return "Unknown";
}

const char* VariableLocationName(VariableLocation location) {
    switch (location) {
        case VariableLocation::Global:
            return "Global";
        case VariableLocation::Local:
            return "Local";
        case VariableLocation::Component:
            return "Component";
    }
    return "Unknown";
}

GVar::GVar(const std::vector<int32_t>& existingIDs) {
    // The label is built from the ID, so this has to come first: with 0, 1 and 3 taken, the ID is
    // 2 and the label "Variable 3". Widening to 64 bits keeps the + 1 from overflowing at the
    // largest ID.
    AssignUniqueID(existingIDs);
    label = "Variable " + Engine::NumberText::FormatInt(static_cast<int64_t>(id) + 1);
}

// The list runtimeTranslations is left out, because CreateRuntimeTranslations rebuilds it while
// the game runs.
void GVar::VisitFields(Engine::FieldVisitor& v) {
    v.Field("label", label);
    v.Field("id", id);
    v.Field("type", type);
    v.Field("val", val);
    v.Field("floatVal", floatVal);
    v.Field("textVal", textVal);
    v.Field("gameObjectVal", gameObjectVal);
    v.Field("gameObjectSaveReferences", gameObjectSaveReferences);
    v.Field("popUps", popUps);
    v.Field("vector3Val", vector3Val);
    v.Field("link", link);
    v.Field("pmVar", pmVar);
    v.Field("updateLinkOnStart", updateLinkOnStart);
    v.Field("canTranslate", canTranslate);
    v.Field("popUpID", popUpID);
    v.Field("textValLineID", textValLineID);
    v.Field("popUpsLineID", popUpsLineID);
    v.Field("backupFloatVal", backupFloatVal);
    v.Field("backupVal", backupVal);
}

// Callers must store the new value first, as the event passes this variable itself and listeners
// read it from there.
void GVar::RaiseChange() {
    if (!GameRunning()) {
        return;
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnVariableChange(this);
    }
}

void GVar::SetIntegerValue(int32_t value) {
    // With three labels, 5 is stored as 2 and -1 as 0. The empty case is handled apart because the
    // upper bound would be -1. The old value is compared after clamping, so asking for 5 when 2 is
    // already stored raises nothing.
    if (type == VariableType::PopUp) {
        int32_t count = GetNumPopUpValues();
        if (count <= 0) {
            VelaDebug::LogWarning("The PopUp variable '" + label +
                                  "' has no labels, so its value stays 0.");
            value = 0;
        } else {
            value = Engine::Mathf::Clamp(value, 0, count - 1);
        }
    }
    int32_t old = val;
    val = value;
    if (old != val) {
        RaiseChange();
    }
}

void GVar::SetBooleanValue(bool value) {
    int32_t old = val;
    val = value ? 1 : 0;
    if (old != val) {
        RaiseChange();
    }
}

void GVar::SetFloatValue(float value) {
    float old = floatVal;
    // Stored even when the change is too small to raise the event, so the field holds exactly what
    // was passed.
    floatVal = value;
    if (!Engine::Mathf::Approximately(old, value)) {
        RaiseChange();
    }
}

void GVar::SetTextValue(const std::string& value) {
    if (textVal == value) {
        return;
    }
    textVal = value;
    RaiseChange();
}

void GVar::SetVector3Value(Engine::Vector3 value) {
    Engine::Vector3 old = vector3Val;
    vector3Val = value;
    if (!Engine::Approximately(old, value)) {
        RaiseChange();
    }
}

void GVar::SetGameObjectValue(Engine::Object* value) {
    Engine::Object* old = gameObjectVal.Get();
    gameObjectVal = value;
    // The name is refreshed even when the object stays the same, as it may have been renamed; only
    // a different object raises the event.
    textVal = value != nullptr ? value->name : std::string();
    if (old != value) {
        RaiseChange();
    }
}

void GVar::SetStringValue(const std::string& value, int32_t lineID) {
    // SetTextValue may return early on equal text, but a new line ID is still taken below. A
    // negative line ID keeps the old one and its translations.
    SetTextValue(value);
    if (lineID >= 0 && type == VariableType::String) {
        textValLineID = lineID;
        CreateRuntimeTranslations();
    }
}

bool GVar::SavePrefabReference() const {
    return type == VariableType::GameObject &&
           gameObjectSaveReferences == GameObjectParameterReferences::ReferencePrefab;
}

std::string GVar::GetValue(int32_t languageNumber) const {
    switch (type) {
        case VariableType::Boolean:
            return BooleanValue() ? "True" : "False";
        case VariableType::Integer:
            return Engine::NumberText::FormatInt(val);
        case VariableType::String:
            // Translations count from language 1, so language 2 needs at least two entries and
            // reads index 1. With fewer, the authored text is shown.
            if (canTranslate && languageNumber > 0 &&
                runtimeTranslations.size() >= static_cast<size_t>(languageNumber)) {
                return runtimeTranslations[static_cast<size_t>(languageNumber) - 1];
            }
            return textVal;
        case VariableType::Float:
            return Engine::NumberText::FormatFloat(floatVal);
        case VariableType::PopUp:
            return GetPopUpForIndex(val, languageNumber);
        case VariableType::Vector3:
            return "(" + Engine::NumberText::FormatFloat(vector3Val.x) + ", " +
                   Engine::NumberText::FormatFloat(vector3Val.y) + ", " +
                   Engine::NumberText::FormatFloat(vector3Val.z) + ")";
        case VariableType::GameObject: {
            Engine::Object* object = gameObjectVal.Get();
            return object != nullptr ? object->name : std::string();
        }
    }
    return {};
}

std::string GVar::GetPopUpForIndex(int32_t index, int32_t languageNumber) const {
    // Refused here, because the casts to size_t below would turn a negative index into a huge one.
    if (index < 0) {
        return {};
    }
    // A translation that exists is final: if it holds fewer labels than the authored list, a high
    // index gives empty text, not the authored label.
    if (languageNumber > 0 && runtimeTranslations.size() >= static_cast<size_t>(languageNumber)) {
        return PieceAt(runtimeTranslations[static_cast<size_t>(languageNumber) - 1], index);
    }
    if (popUpID > 0) {
        PopUpLabelData* data = GetPopUpLabelData();
        return data != nullptr ? data->GetValue(index) : std::string();
    }
    if (static_cast<size_t>(index) < popUps.size()) {
        return popUps[static_cast<size_t>(index)];
    }
    return {};
}

int32_t GVar::GetNumPopUpValues() const {
    // A shared set that cannot be found counts as 0 labels. The variable's own popUps are not used
    // instead, so SetIntegerValue then stores 0.
    if (popUpID > 0) {
        PopUpLabelData* data = GetPopUpLabelData();
        return data != nullptr ? static_cast<int32_t>(data->labels.size()) : 0;
    }
    return static_cast<int32_t>(popUps.size());
}

std::string GVar::GetPopUpsString() const {
    if (popUpID > 0) {
        PopUpLabelData* data = GetPopUpLabelData();
        return data != nullptr ? data->GetPopUpsString() : std::string();
    }
    return JoinLabels(popUps);
}

PopUpLabelData* GVar::GetPopUpLabelData() const {
    if (popUpID <= 0) {
        return nullptr;
    }
    VariablesManager* manager = KickStarter::variablesManager();
    return manager != nullptr ? manager->GetPopUpLabelData(popUpID) : nullptr;
}

void GVar::CreateRuntimeTranslations() {
    if (!GameRunning() || KickStarter::runtimeLanguages() == nullptr) {
        return;
    }
    // Cleared only after the checks above, so a call outside a running game keeps the old list.
    // From here on, ending without a line to look up leaves it empty, and GetValue shows the
    // authored text.
    runtimeTranslations.clear();
    if (!HasTranslations()) {
        return;
    }
    int32_t lineID = textValLineID;
    if (type == VariableType::PopUp) {
        if (popUpID > 0) {
            PopUpLabelData* data = GetPopUpLabelData();
            // A shared label set brings its own line ID and its own say on translation; -1 means
            // no lookup.
            lineID = data != nullptr && data->CanTranslate() ? data->lineID : -1;
        } else {
            lineID = popUpsLineID;
        }
    }
    if (lineID >= 0 && LanguageQueries::Current().lineTranslations) {
        runtimeTranslations = LanguageQueries::Current().lineTranslations(lineID);
    }
}

bool GVar::HasTranslations() const {
    // Tells whether the variable may be translated, not whether runtimeTranslations holds
    // anything.
    return (type == VariableType::String || type == VariableType::PopUp) && canTranslate;
}

std::string GVar::GetTranslatableString() const {
    switch (type) {
        case VariableType::String:
            return textVal;
        case VariableType::PopUp:
            return GetPopUpsString();
        default:
            return {};
    }
}

int32_t GVar::GetTranslationID() const {
    return type == VariableType::String ? textValLineID : popUpsLineID;
}

void GVar::BackupValue() {
    backupVal = val;
    backupFloatVal = floatVal;
}

void GVar::RestoreBackupValue() {
    // Written straight to the field, past the clamping in SetIntegerValue. The backup fields start
    // at 0, so restoring with no earlier backup or loaded values gives 0.
    val = backupVal;
    floatVal = backupFloatVal;
}

void GVar::CopyFromVariable(GVar& other, VariableLocation otherLocation) {
    // A global linked to a custom script is refreshed first, so the copy below reads its current
    // value.
    if (otherLocation == VariableLocation::Global) {
        other.Download(VariableLocation::Global);
    }
    switch (type) {
        case VariableType::String:
            // Language 0 gives the authored text whatever the other's type: a Boolean arrives as
            // "True" or "False", a PopUp as its chosen label.
            textVal = other.GetValue(0);
            runtimeTranslations.clear();
            if (other.HasTranslations()) {
                if (other.type == VariableType::String) {
                    runtimeTranslations = other.runtimeTranslations;
                } else {
                    // A label list would be the wrong text: take the chosen label in each
                    // translation instead.
                    for (size_t n = 1; n <= other.runtimeTranslations.size(); ++n) {
                        // With the other's val at 1, the translation "Rouge]Vert" adds "Vert".
                        runtimeTranslations.push_back(
                            other.GetPopUpForIndex(other.val, static_cast<int32_t>(n)));
                    }
                }
            }
            break;
        case VariableType::Float: {
            float value = 0;
            switch (other.type) {
                case VariableType::Float:
                case VariableType::Vector3:
                case VariableType::GameObject:
                    value = other.floatVal;
                    break;
                case VariableType::String:
                    value = NarrowToFloat(ParseNumber(other.textVal));
                    break;
                default:
                    // Covers Boolean, Integer and PopUp: true becomes 1, a PopUp its label index.
                    value = static_cast<float>(other.val);
                    break;
            }
            SetFloatValue(value);
            break;
        }
        case VariableType::Boolean:
        case VariableType::Integer:
        case VariableType::PopUp: {
            int32_t value = other.val;
            if (other.type == VariableType::String) {
                // Text such as "12" becomes 12, and text that is no number becomes 0.
                value = Engine::Mathf::SaturatingCast<int32_t>(ParseNumber(other.textVal));
            } else if (other.type == VariableType::Float) {
                value = Engine::Mathf::SaturatingCast<int32_t>(other.floatVal);
            }
            // A PopUp's translations are its own label list; only another PopUp's fit in.
            if (type == VariableType::PopUp && other.type == VariableType::PopUp &&
                other.HasTranslations()) {
                runtimeTranslations = other.runtimeTranslations;
            }
            // On a PopUp this clamps to its own label count: copying index 4 into one with three
            // labels stores 2. The translations are set beforehand, so listeners to the change
            // find them in place.
            SetIntegerValue(value);
            break;
        }
        case VariableType::Vector3:
            SetVector3Value(other.vector3Val);
            break;
        case VariableType::GameObject:
            SetGameObjectValue(other.gameObjectVal.Get());
            break;
    }
}

void GVar::Download(VariableLocation location, Variables* variables) {
    if (location == VariableLocation::Local) {
        return;
    }
    if (link == VarLink::CustomScript) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnDownloadVariable(this, variables);
        }
    }
    // The add-on link has nothing to read from, and options-linked values are pushed in when a
    // profile loads.
}

void GVar::Upload(VariableLocation location, Variables* variables) {
    if (location == VariableLocation::Local) {
        return;
    }
    if (link == VarLink::OptionsData) {
        if (OptionsVariableLink* options = OptionsVariableLink::Active()) {
            options->SavePrefs();
        }
    } else if (link == VarLink::CustomScript) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnUploadVariable(this, variables);
        }
    }
}

bool GVar::IsGlobalVariable() const {
    RuntimeVariables* runtime = KickStarter::runtimeVariables();
    if (runtime == nullptr) {
        return false;
    }
    // Compares addresses, not IDs, so a copy of a global gives false although its ID is the same.
    for (const GVar& global : runtime->globalVars) {
        if (&global == this) {
            return true;
        }
    }
    return false;
}

int32_t GVar::AssignUniqueID(const std::vector<int32_t>& existingIDs) {
    id = LowestFreeID(existingIDs);
    return id;
}

}  // namespace Vela
