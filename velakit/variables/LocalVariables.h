#pragma once
// The scene's local variables and their presets (on the scene's game engine object).
//
// The static accessors work on the given component or, without one, on the active scene's.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "velakit/variables/GVar.h"
#include "velakit/variables/VarPreset.h"

namespace Vela {

class LocalVariables final : public Engine::Component {
public:
    std::vector<GVar> localVars;
    std::vector<VarPreset> varPresets;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// Scene start-up: every variable builds its translations and backs its value up.
    void OnInitGameEngine();

    /// Sets all five values of each variable the preset holds a value for.
    void AssignFromPreset(const VarPreset& preset);
    /// Does nothing when no preset has that ID.
    void AssignFromPreset(int32_t presetID);
    VarPreset* GetPreset(int32_t presetID);

    /// The first variable with that ID, or none.
    static GVar* GetVariable(int32_t id, LocalVariables* localVariables = nullptr);
    /// The first variable with exactly that label, or none.
    static GVar* GetVariable(const std::string& name, LocalVariables* localVariables = nullptr);
    /// The active scene's list, or none.
    static std::vector<GVar>* GetAllVars();
    /// Backs up every variable of the active scene.
    static void BackupAllValues();

    // Getters log "Variable with ID=<id> not found!" and give the default when missing; setters
    // do nothing then.
    static int32_t GetIntegerValue(int32_t id, LocalVariables* localVariables = nullptr);
    static bool GetBooleanValue(int32_t id, LocalVariables* localVariables = nullptr);
    static std::string GetStringValue(int32_t id, int32_t languageNumber = 0,
                                      LocalVariables* localVariables = nullptr);
    static float GetFloatValue(int32_t id, LocalVariables* localVariables = nullptr);
    static Engine::Vector3 GetVector3Value(int32_t id, LocalVariables* localVariables = nullptr);
    /// The label text of the PopUp's value.
    static std::string GetPopupValue(int32_t id, int32_t languageNumber = 0,
                                     LocalVariables* localVariables = nullptr);
    static void SetIntegerValue(int32_t id, int32_t value,
                                LocalVariables* localVariables = nullptr);
    static void SetBooleanValue(int32_t id, bool value, LocalVariables* localVariables = nullptr);
    static void SetStringValue(int32_t id, const std::string& value,
                               LocalVariables* localVariables = nullptr);
    static void SetFloatValue(int32_t id, float value, LocalVariables* localVariables = nullptr);
    static void SetVector3Value(int32_t id, Engine::Vector3 value,
                                LocalVariables* localVariables = nullptr);
    static void SetPopupValue(int32_t id, int32_t value, LocalVariables* localVariables = nullptr);
};

}  // namespace Vela
