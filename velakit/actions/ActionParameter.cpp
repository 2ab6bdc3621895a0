#include "velakit/actions/ActionParameter.h"

#include <string_view>

#include "engine/content/Assets.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/NumberText.h"
#include "engine/scene/SceneObject.h"
#include "velakit/actions/Action.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/LowestFreeID.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/inventory/InventoryManager.h"
#include "velakit/save/ConstantID.h"
#include "velakit/variables/GlobalVariables.h"
#include "velakit/variables/LanguageQueries.h"
#include "velakit/variables/LocalVariables.h"
#include "velakit/variables/Variables.h"

namespace Vela {
namespace {

constexpr std::string_view kSeparator = "{PARAM_SEP}";
// How a text value holding the list separator is written, so that the list's joined text still
// splits into one piece per parameter; the save-text escapes keep it from splitting a record.
// One table, undone in one pass, so no escape can be found across the end of another.
constexpr TextEscape kValueEscapes[] = {
    {kSeparator, "*PARAMSEP*"},
    AdvGame::kSaveTextEscapes[0],
    AdvGame::kSaveTextEscapes[1],
};

std::string SavedText(const std::string& value) {
    return TextEscape::Escape(value, kValueEscapes);
}

std::string LoadedText(const std::string& text) {
    return TextEscape::Unescape(text, kValueEscapes);
}

std::string IntText(int32_t value) {
    return Engine::NumberText::FormatInt(value);
}

// A GameObject value's `intValue` holds a constant ID, or 0 or the cleared -1 for none.
bool NamesConstantID(int32_t intValue) {
    return intValue != 0 && intValue != -1;
}

}  // namespace

const char* ParameterTypeName(ParameterType type) {
    switch (type) {
        case ParameterType::GameObject:
            return "GameObject";
        case ParameterType::InventoryItem:
            return "InventoryItem";
        case ParameterType::GlobalVariable:
            return "GlobalVariable";
        case ParameterType::LocalVariable:
            return "LocalVariable";
        case ParameterType::String:
            return "String";
        case ParameterType::Float:
            return "Float";
        case ParameterType::Integer:
            return "Integer";
        case ParameterType::Boolean:
            return "Boolean";
        case ParameterType::EngineObject:
            return "EngineObject";
        case ParameterType::Vector3:
            return "Vector3";
        case ParameterType::Document:
            return "Document";
        case ParameterType::ComponentVariable:
            return "ComponentVariable";
    }
    return "GameObject";
}

ActionParameter::ActionParameter(const std::vector<int32_t>& existingIDs)
    : ActionParameter(LowestFreeID(existingIDs)) {}

ActionParameter::ActionParameter(int32_t id)
    : label("Parameter " + std::to_string(id + 1)), ID(id) {}

ActionParameter::ActionParameter(const ActionParameter& other, bool copyValues)
    : label(other.label),
      description(other.description),
      ID(other.ID),
      parameterType(other.parameterType) {
    if (copyValues) {
        CopyValues(other);
    }
}

void ActionParameter::VisitFields(Engine::FieldVisitor& v) {
    v.Field("label", label);
    v.Field("description", description);
    v.Field("ID", ID);
    v.Field("parameterType", parameterType);
    v.Field("intValue", intValue);
    v.Field("constantID", constantID);
    v.Field("floatValue", floatValue);
    v.Field("stringValue", stringValue);
    v.Field("gameObject", gameObject);
    v.Field("objectValue", objectValue);
    v.Field("vector3Value", vector3Value);
    v.Field("gameObjectParameterReferences", gameObjectParameterReferences);
    v.Field("variables", variables);
}

void ActionParameter::CopyValues(const ActionParameter& other) {
    intValue = other.intValue;
    constantID = other.constantID;
    floatValue = other.floatValue;
    stringValue = other.stringValue;
    gameObject = other.gameObject;
    objectValue = other.objectValue;
    vector3Value = other.vector3Value;
    gameObjectParameterReferences = other.gameObjectParameterReferences;
    variables = other.variables;
}

void ActionParameter::Reset() {
    ClearValues();
    gameObjectParameterReferences = GameObjectParameterReferences::ReferencePrefab;
    constantID = 0;
}

void ActionParameter::ClearValues() {
    intValue = -1;
    floatValue = 0;
    stringValue.clear();
    gameObject.Reset();
    objectValue.Reset();
    vector3Value = Engine::Vector3();
    variables.Reset();
}

bool ActionParameter::IsIntegerBased() const {
    switch (parameterType) {
        case ParameterType::GameObject:
        case ParameterType::InventoryItem:
        case ParameterType::GlobalVariable:
        case ParameterType::LocalVariable:
        case ParameterType::Integer:
        case ParameterType::Boolean:
        case ParameterType::Document:
        case ParameterType::ComponentVariable:
            return true;
        default:
            return false;
    }
}

void ActionParameter::SetValue(int32_t value) {
    ClearValues();
    intValue = value;
    if (parameterType == ParameterType::GameObject &&
        gameObjectParameterReferences == GameObjectParameterReferences::ReferenceSceneInstance) {
        if (Engine::SceneObject* found = Action::AssignFile(value, nullptr)) {
            gameObject = found;
        }
    }
}

void ActionParameter::SetValue(float value) {
    ClearValues();
    floatValue = value;
}

void ActionParameter::SetValue(const std::string& value) {
    ClearValues();
    stringValue = AdvGame::ConvertTokens(value);
}

void ActionParameter::SetValue(Engine::Vector3 value) {
    ClearValues();
    vector3Value = value;
}

void ActionParameter::SetValue(Engine::SceneObject* object) {
    ClearValues();
    gameObject = object;
}

void ActionParameter::SetValue(Engine::Object* object) {
    ClearValues();
    objectValue = object;
}

void ActionParameter::SetValue(Engine::SceneObject* object, int32_t id) {
    ClearValues();
    gameObject = object;
    intValue = id;
}

void ActionParameter::SetValue(Variables* component, int32_t id) {
    ClearValues();
    variables = component;
    intValue = id;
}

GVar* ActionParameter::GetVariable() const {
    switch (parameterType) {
        case ParameterType::GlobalVariable:
            return GlobalVariables::GetVariable(intValue);
        case ParameterType::LocalVariable:
            return LocalVariables::GetVariable(intValue);
        case ParameterType::ComponentVariable:
            if (Variables* component = variables.Get()) {
                return component->GetVariable(intValue);
            }
            return nullptr;
        default:
            return nullptr;
    }
}

std::string ActionParameter::GetLabel() const {
    switch (parameterType) {
        case ParameterType::GameObject:
            // Hotspot and character names arrive with their components; the object's own name
            // stands for both meanwhile.
            return gameObject ? gameObject->name : std::string();
        case ParameterType::InventoryItem: {
            InventoryManager* inventory = KickStarter::inventoryManager();
            if (const InvItem* item =
                    inventory != nullptr ? inventory->GetItem(intValue) : nullptr) {
                return item->GetLabel(LanguageQueries::Current().CurrentLanguage());
            }
            return GetValueAsString();
        }
        case ParameterType::GlobalVariable:
        case ParameterType::LocalVariable:
        case ParameterType::ComponentVariable:
            if (const GVar* variable = GetVariable()) {
                return variable->label;
            }
            return GetValueAsString();
        default:
            return GetValueAsString();
    }
}

std::string ActionParameter::GetValueAsString() const {
    switch (parameterType) {
        case ParameterType::GameObject: {
            Engine::SceneObject* object = gameObject.Get();
            if (object == nullptr) {
                // A value set by constant ID alone (a template-mode parameter does not look
                // the object up) still names its object.
                return NamesConstantID(intValue) ? IntText(intValue) : std::string();
            }
            const ConstantID* id = object->GetComponent<ConstantID>();
            if (id == nullptr || id->constantID == 0) {
                VelaDebug::LogWarning("Could not save parameter data for '" + object->name +
                                          "' as it has no Constant ID number.",
                                      object);
                return {};
            }
            return IntText(id->constantID);
        }
        case ParameterType::String:
            return stringValue;
        case ParameterType::Float:
            return Engine::NumberText::FormatFloat(floatValue);
        case ParameterType::EngineObject:
            return objectValue ? objectValue->name : std::string();
        case ParameterType::Vector3:
            return Engine::NumberText::FormatFloat(vector3Value.x) + "," +
                   Engine::NumberText::FormatFloat(vector3Value.y) + "," +
                   Engine::NumberText::FormatFloat(vector3Value.z);
        default:
            return IntText(intValue);
    }
}

std::string ActionParameter::GetSaveData() const {
    switch (parameterType) {
        case ParameterType::String:
        case ParameterType::EngineObject:  // an asset's name is a text like any other
            return SavedText(GetValueAsString());
        case ParameterType::Vector3:
            return AdvGame::PrepareStringForSaving(GetValueAsString());
        default:
            return GetValueAsString();
    }
}

void ActionParameter::LoadData(const std::string& text) {
    switch (parameterType) {
        case ParameterType::GameObject: {
            // The constant ID is what lists resolve the object by, so it is restored with the
            // object: keeping the old one would bring the old object back.
            gameObject.Reset();
            intValue = Engine::NumberText::ParseInt(text, -1);
            if (NamesConstantID(intValue)) {
                gameObject = Action::AssignFile(intValue, nullptr);
            }
            break;
        }
        case ParameterType::String:
            stringValue = LoadedText(text);
            break;
        case ParameterType::Float:
            floatValue = Engine::NumberText::ParseFloat32(text, 0);
            break;
        case ParameterType::EngineObject: {
            const std::string name = LoadedText(text);
            if (name.empty()) {
                objectValue.Reset();
            } else {
                for (Engine::Object* object : Engine::Assets().LoadAllObjects("")) {
                    if (object->name == name) {
                        objectValue = object;
                        break;
                    }
                }
            }
            break;
        }
        case ParameterType::Vector3: {
            if (text.empty()) {
                break;
            }
            const std::string plain = AdvGame::PrepareStringForLoading(text);
            std::vector<std::string_view> pieces;
            size_t start = 0;
            while (true) {
                const size_t comma = plain.find(',', start);
                pieces.emplace_back(std::string_view(plain).substr(
                    start, comma == std::string::npos ? std::string::npos : comma - start));
                if (comma == std::string::npos) {
                    break;
                }
                start = comma + 1;
            }
            if (pieces.size() == 3) {
                vector3Value = Engine::Vector3{Engine::NumberText::ParseFloat32(pieces[0], 0),
                                               Engine::NumberText::ParseFloat32(pieces[1], 0),
                                               Engine::NumberText::ParseFloat32(pieces[2], 0)};
            } else {
                vector3Value = Engine::Vector3();
            }
            break;
        }
        default:
            intValue = Engine::NumberText::ParseInt(text, 0);
            break;
    }
}

}  // namespace Vela
