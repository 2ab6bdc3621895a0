#pragma once
// Where profiles' options records are stored, as text, and which profile is active.

#include <cstdint>
#include <string>

namespace Vela {

class iOptionsFileHandler {
public:
    virtual ~iOptionsFileHandler() = default;

    /// Stores the record's text for the profile; with showLog, says so.
    virtual void SaveOptions(int32_t profileID, const std::string& dataString, bool showLog) = 0;
    /// The profile's stored text; empty when nothing is stored.
    virtual std::string LoadOptions(int32_t profileID, bool showLog) = 0;
    virtual void DeleteOptions(int32_t profileID) = 0;
    /// The stored active profile's ID; 0 when none is stored.
    virtual int32_t GetActiveProfile() = 0;
    virtual void SetActiveProfile(int32_t profileID) = 0;
    virtual bool DoesProfileExist(int32_t profileID) = 0;
    /// Keeps a profile's stored text that cannot be read where no write of that profile
    /// replaces it; where it was kept, for the message.
    virtual std::string KeepUnreadable(int32_t profileID, const std::string& dataString) = 0;
};

}  // namespace Vela
