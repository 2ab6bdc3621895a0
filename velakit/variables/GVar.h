#pragma once
// A typed story variable: global (authored in the variables manager, live in RuntimeVariables),
// local to a scene (LocalVariables) or held by one object (a Variables component).
//
// The value setters raise OnVariableChange only when the value really changes; floats and
// vectors compare with the engine's approximate-equality rule. Copies are deep for values and
// shallow for object references.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "velakit/actions/ActionParameter.h"

namespace Engine {
class FieldVisitor;
}

namespace Vela {

class PopUpLabelData;
class Variables;

enum class VariableType : int32_t {
    Boolean = 0,
    Integer = 1,
    String = 2,
    Float = 3,
    PopUp = 4,
    Vector3 = 5,
    GameObject = 6,
};

enum class VariableLocation : int32_t { Global = 0, Local = 1, Component = 2 };

/// Where a value is mirrored outside the variable.
enum class VarLink : int32_t {
    None = 0,
    /// A variable of an external visual-scripting add-on; the add-on is absent, so this does
    /// nothing.
    PlaymakerVariable = 1,
    /// Stored in the active profile's options instead of in saves.
    OptionsData = 2,
    /// Game code reads and writes the value through OnDownloadVariable / OnUploadVariable.
    CustomScript = 3,
};

/// The type's name as authors see it ("Boolean", "PopUp", ...).
const char* VariableTypeName(VariableType type);
/// "Global", "Local" or "Component".
const char* VariableLocationName(VariableLocation location);

class GVar {
public:
    // Authored fields, in their documented order.
    std::string label;
    int32_t id = 0;
    VariableType type = VariableType::Boolean;
    /// Boolean (0 or 1), Integer and PopUp value.
    int32_t val = 0;
    float floatVal = 0;
    /// String value; for GameObject the object's name.
    std::string textVal;
    /// A scene object or an object template.
    Engine::Ref<Engine::Object> gameObjectVal;
    GameObjectParameterReferences gameObjectSaveReferences =
        GameObjectParameterReferences::ReferenceSceneInstance;
    /// The variable's own pop-up labels (unused when `popUpID` is above 0).
    std::vector<std::string> popUps;
    Engine::Vector3 vector3Val;
    VarLink link = VarLink::None;
    /// The external variable's name for `PlaymakerVariable`.
    std::string pmVar;
    /// When linked: read the outside value at start instead of writing this one out.
    bool updateLinkOnStart = false;
    bool canTranslate = true;
    /// Above 0: the ID of a shared PopUpLabelData whose labels replace `popUps`.
    int32_t popUpID = 0;
    int32_t textValLineID = -1;
    int32_t popUpsLineID = -1;
    float backupFloatVal = 0;
    int32_t backupVal = 0;

    /// Run time only: for translation N (index N - 1) the translated String value, or the
    /// translated pop-up labels joined by "]".
    std::vector<std::string> runtimeTranslations;

    GVar() = default;
    /// A new variable with the first free ID and the label "Variable " + (id + 1).
    explicit GVar(const std::vector<int32_t>& existingIDs);
    GVar(const GVar&) = default;
    GVar(GVar&&) = default;
    GVar& operator=(const GVar&) = default;
    GVar& operator=(GVar&&) = default;
    virtual ~GVar() = default;

    virtual void VisitFields(Engine::FieldVisitor& visitor);

    // Values. The setters store, then raise OnVariableChange when the value changed while the
    // game runs.
    int32_t IntegerValue() const { return val; }
    /// On a PopUp, clamps to the label range first (0 with a warning when it has no labels).
    void SetIntegerValue(int32_t value);
    bool BooleanValue() const { return val == 1; }
    void SetBooleanValue(bool value);
    float FloatValue() const { return floatVal; }
    void SetFloatValue(float value);
    const std::string& TextValue() const { return textVal; }
    void SetTextValue(const std::string& value);
    Engine::Vector3 Vector3Value() const { return vector3Val; }
    void SetVector3Value(Engine::Vector3 value);
    Engine::Object* GameObjectValue() const { return gameObjectVal.Get(); }
    /// Also sets `textVal` to the object's name (empty without one).
    void SetGameObjectValue(Engine::Object* value);
    /// Sets the text; with a line ID of 0 or above on a String, also takes that translation
    /// line and rebuilds the run-time translations.
    void SetStringValue(const std::string& value, int32_t lineID = -1);

    /// True for a GameObject variable that refers to a template by name.
    bool SavePrefabReference() const;

    // Display text.
    /// The value as text in the given language (0 is the authored language).
    std::string GetValue(int32_t languageNumber = 0) const;
    /// The label at `index` in the given language; empty when out of range.
    std::string GetPopUpForIndex(int32_t index, int32_t languageNumber = 0) const;
    int32_t GetNumPopUpValues() const;
    /// The labels joined by "]".
    std::string GetPopUpsString() const;
    /// The shared label set named by `popUpID`, or none.
    PopUpLabelData* GetPopUpLabelData() const;

    // Translations.
    /// Rebuilds `runtimeTranslations` (only while running with a language component).
    void CreateRuntimeTranslations();
    bool HasTranslations() const;
    /// The text translators see: `textVal` for String, the joined labels for PopUp.
    std::string GetTranslatableString() const;
    int32_t GetTranslationID() const;

    // Backups (only `val` and `floatVal`; no event).
    void BackupValue();
    void RestoreBackupValue();

    /// Takes over the other's value, converting between types.
    void CopyFromVariable(GVar& other, VariableLocation otherLocation);

    // Links.
    /// Reads the value from its link (never for local variables).
    void Download(VariableLocation location = VariableLocation::Global,
                  Variables* variables = nullptr);
    /// Writes the value to its link (never for local variables).
    void Upload(VariableLocation location = VariableLocation::Global,
                Variables* variables = nullptr);

    /// True when this very record is in the live global list.
    bool IsGlobalVariable() const;
    /// Takes the lowest ID that `existingIDs` does not hold, in whatever order; returns it.
    int32_t AssignUniqueID(const std::vector<int32_t>& existingIDs);

private:
    void RaiseChange();
};

}  // namespace Vela
