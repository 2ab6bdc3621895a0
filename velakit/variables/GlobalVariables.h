#pragma once
// Access to the live global variables. Every call does nothing or gives the default when the
// RuntimeVariables component is missing.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "velakit/variables/GVar.h"

namespace Vela {

class GlobalVariables {
public:
    /// The live list, or none.
    static std::vector<GVar>* GetAllVars();
    static void BackupAll();
    static void UploadAll();
    static void DownloadAll();

    /// The first variable with that ID, downloaded first when `synchronise`; none when missing.
    static GVar* GetVariable(int32_t id, bool synchronise = false);
    /// The first variable with exactly that label.
    static GVar* GetVariable(const std::string& name, bool synchronise = false);

    // Getters log "Variable with ID=<id> not found!" and give the default when missing.
    static int32_t GetIntegerValue(int32_t id, bool synchronise = true);
    static bool GetBooleanValue(int32_t id, bool synchronise = true);
    static std::string GetStringValue(int32_t id, bool synchronise = true,
                                      int32_t languageNumber = 0);
    static float GetFloatValue(int32_t id, bool synchronise = true);
    static Engine::Vector3 GetVector3Value(int32_t id, bool synchronise = true);
    /// The label text of the PopUp's value.
    static std::string GetPopupValue(int32_t id, bool synchronise = true,
                                     int32_t languageNumber = 0);

    // Setters go through the variable's setters and upload when `synchronise`.
    static void SetIntegerValue(int32_t id, int32_t value, bool synchronise = true);
    static void SetBooleanValue(int32_t id, bool value, bool synchronise = true);
    static void SetStringValue(int32_t id, const std::string& value, bool synchronise = true);
    static void SetFloatValue(int32_t id, float value, bool synchronise = true);
    static void SetVector3Value(int32_t id, Engine::Vector3 value, bool synchronise = true);
    static void SetPopupValue(int32_t id, int32_t value, bool synchronise = true);
};

}  // namespace Vela
