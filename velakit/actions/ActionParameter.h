#pragma once
// A typed parameter of a list: actions bind fields to it by ID, and its value comes in from
// whoever starts the list. Values are saved as text with paused lists and remembered objects.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace Engine {
class FieldVisitor;
class SceneObject;
}  // namespace Engine

namespace Vela {

class GVar;
class Variables;

enum class ParameterType : int32_t {
    GameObject = 0,
    InventoryItem = 1,
    GlobalVariable = 2,
    LocalVariable = 3,
    String = 4,
    Float = 5,
    Integer = 6,
    Boolean = 7,
    EngineObject = 8,
    Vector3 = 9,
    Document = 10,
    ComponentVariable = 11,
};

/// Whether a `GameObject` value names a template or an object in the scene.
enum class GameObjectParameterReferences : int32_t {
    ReferencePrefab = 0,
    ReferenceSceneInstance = 1,
};

/// The type's name as authors see it ("GameObject", "Integer", ...).
const char* ParameterTypeName(ParameterType type);

struct ActionParameter {
    std::string label = "Parameter 1";
    std::string description;
    int32_t ID = 0;
    ParameterType parameterType = ParameterType::GameObject;
    // The value fields: everything from here on.
    int32_t intValue = -1;
    /// The constant ID of the object holding `variables` (`ComponentVariable`).
    int32_t constantID = 0;
    float floatValue = 0;
    std::string stringValue;
    Engine::Ref<Engine::SceneObject> gameObject;
    Engine::Ref<Engine::Object> objectValue;
    Engine::Vector3 vector3Value;
    GameObjectParameterReferences gameObjectParameterReferences =
        GameObjectParameterReferences::ReferencePrefab;
    Engine::Ref<Variables> variables;

    ActionParameter() = default;
    /// The lowest ID of 0 or more that `existingIDs` does not hold, in whatever order they are.
    explicit ActionParameter(const std::vector<int32_t>& existingIDs);
    explicit ActionParameter(int32_t id);
    /// Label, description, ID and type always; the value fields only when `copyValues`.
    ActionParameter(const ActionParameter& other, bool copyValues);
    ActionParameter(const ActionParameter&) = default;
    ActionParameter& operator=(const ActionParameter&) = default;

    void VisitFields(Engine::FieldVisitor& visitor);

    /// Copies every value field (type, label and ID stay).
    void CopyValues(const ActionParameter& other);
    /// Value fields back to their defaults.
    void Reset();
    bool IsIntegerBased() const;

    // Each form sets one value and clears the others (never `constantID`).
    void SetValue(int32_t value);
    void SetValue(float value);
    /// Text tokens are replaced first.
    void SetValue(const std::string& value);
    void SetValue(Engine::Vector3 value);
    void SetValue(Engine::SceneObject* object);
    void SetValue(Engine::Object* object);
    void SetValue(Engine::SceneObject* object, int32_t id);
    void SetValue(Variables* component, int32_t id);

    /// The variable a variable-typed value names, or none.
    GVar* GetVariable() const;
    /// The text shown for the value.
    std::string GetLabel() const;
    /// The value as plain text.
    std::string GetValueAsString() const;
    /// The value as save text; never contains the parameter separator, "|" or ":".
    std::string GetSaveData() const;
    /// Restores a value from save text; bad numbers read as 0, or as no object.
    void LoadData(const std::string& text);

private:
    void ClearValues();
};

}  // namespace Vela
