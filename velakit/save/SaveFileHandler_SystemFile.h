#pragma once
// Saves as files in the persistent data folder: prefix + suffix + the format's extension, and the
// screenshot as prefix + suffix + ".jpg". The suffix is "_" + save ID, followed by "_" + profile
// ID when profiles are on (without them the names stay those of older saves). Files are replaced
// as a whole, so a crash mid-write leaves the previous save.

#include <cstdint>
#include <filesystem>
#include <string>

#include "velakit/save/SaveSettings.h"
#include "velakit/save/iSaveFileHandler.h"

namespace Vela {

class SaveFileHandler_SystemFile final : public iSaveFileHandler {
public:
    /// Save files larger than this are not read (a save of the whole game is far smaller).
    static constexpr uintmax_t kMaxSaveBytes = 64u * 1024u * 1024u;
    /// IDs 0 to kMaxSlots - 1 are listed.
    static constexpr int32_t kMaxSlots = 50;

    /// `extension` is the active format's, with its dot. With `useProfiles` each profile's saves
    /// have names of their own.
    SaveFileHandler_SystemFile(std::filesystem::path directory, SaveSettings settings,
                               std::string extension, bool useProfiles = false);

    std::string GetDefaultSaveLabel(int32_t saveID) const override;
    void DeleteAll(int32_t profileID) override;
    bool Delete(const SaveFile& saveFile) override;
    bool SupportsSaveThreading() const override { return true; }
    SaveResult Save(const SaveFile& saveFile, std::string_view text) override;
    std::optional<std::string> Load(const SaveFile& saveFile, bool doLog) override;
    std::vector<SaveFile> GatherSaveFiles(int32_t profileID) const override;
    std::optional<SaveFile> GetSaveFile(int32_t saveID, int32_t profileID) const override;
    /// A JPEG beside the save.
    bool SaveScreenshot(const SaveFile& saveFile, const Engine::Image& screenshot) override;

    /// "_" + save ID, and "_" + profile ID with profiles on.
    std::string GenerateSaveSuffix(int32_t saveID, int32_t profileID) const;
    /// Directory + prefix + suffix + `extension`.
    std::filesystem::path GetSaveFilename(int32_t saveID, int32_t profileID,
                                          const std::string& extension) const;
    std::filesystem::path GetScreenshotFilename(int32_t saveID, int32_t profileID) const;
    /// " (date)" in the settings' time display, empty for None.
    std::string GetTimeString(int64_t unixSeconds) const;

private:
    /// Moves a save of `saveID` named without a profile under profile 0's names, unless profile 0
    /// already has that save.
    void AdoptUnprofiledSave(int32_t saveID) const;

    std::filesystem::path directory_;
    SaveSettings settings_;
    std::string extension_;
    bool useProfiles_ = false;
};

}  // namespace Vela
