#pragma once
// One listed save: its ID, label, file names and the sort key of its last write.

#include <cstdint>
#include <string>

namespace Vela {

class SaveFile {
public:
    /// Times are seconds since 1 January 2015; a more recent write gets a smaller key.
    static constexpr int32_t kTimeKeyBase = 200000000;

    SaveFile() = default;
    /// Stores the arguments as given, except the time: positive t becomes kTimeKeyBase - t, any
    /// other 0.
    SaveFile(int32_t saveID, int32_t profileID, std::string label, std::string fileName,
             std::string screenshotFilename, int32_t updatedTime);

    bool IsAutoSave() const { return saveID == 0; }
    /// Stores the label unescaped.
    void SetLabel(std::string_view text);
    /// The label escaped for a save text.
    std::string GetSafeLabel() const;

    int32_t saveID = 0;
    int32_t profileID = 0;
    std::string label;
    /// The full path of the file.
    std::string fileName;
    std::string screenshotFilename;
    int32_t updatedTime = 0;
};

}  // namespace Vela
