#pragma once
// Keeps the options records in the engine's preference store: one key per profile,
// "Vela_" + save prefix + "_" + ID, and the active profile's ID under "Vela_ActiveProfile".

#include <cstdint>
#include <string>

#include "velakit/options/iOptionsFileHandler.h"

namespace Engine {
class PreferenceStore;
}

namespace Vela {

class OptionsFileHandler_PreferenceStore final : public iOptionsFileHandler {
public:
    static constexpr const char* kActiveProfileKey = "Vela_ActiveProfile";

    /// The running game's store and save prefix.
    OptionsFileHandler_PreferenceStore();
    /// That store and save prefix (tests, tools).
    OptionsFileHandler_PreferenceStore(Engine::PreferenceStore& store, std::string savePrefix);

    void SaveOptions(int32_t profileID, const std::string& dataString, bool showLog) override;
    std::string LoadOptions(int32_t profileID, bool showLog) override;
    void DeleteOptions(int32_t profileID) override;
    int32_t GetActiveProfile() override;
    void SetActiveProfile(int32_t profileID) override;
    bool DoesProfileExist(int32_t profileID) override;
    /// Under the profile's key + "_Unreadable".
    std::string KeepUnreadable(int32_t profileID, const std::string& dataString) override;

    /// The key of a profile's record: spaces in the prefix become "_", and an empty prefix is
    /// "Profile".
    std::string GetPrefKeyName(int32_t profileID) const;

private:
    Engine::PreferenceStore& store_;
    std::string prefix_;
};

}  // namespace Vela
