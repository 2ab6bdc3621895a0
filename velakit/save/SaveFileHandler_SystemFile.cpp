/*
 * Keeps each save slot as a file whose name is worked out from the save ID, the profile ID and the
 * settings, so a slot is found by asking for its name and not by reading the folder. Listing
 * probes the slots in turn, and each file that exists becomes a SaveFile with a default label, a
 * time key and full paths. Load and Delete work from the path in that SaveFile, while Save can
 * also work the path out from the IDs. File system calls report through error codes or results
 * here, and failures reach the caller as a return value or a logged warning.
 */
#include "velakit/save/SaveFileHandler_SystemFile.h"

#include <sys/stat.h>

#include <climits>
#include <ctime>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/NumberText.h"
#include "engine/render/Image.h"
#include "engine/storage/AtomicFile.h"
#include "velakit/core/VelaDebug.h"

namespace Vela {
namespace {

// 1 January 2015, 00:00 UTC: the epoch of SaveFile's sort keys.
constexpr int64_t kTimeKeyEpoch = 1420070400;

// Formats in the machine's local time zone. The result is empty when the time cannot be converted,
// or when the text with its terminator does not fit in 128 characters, because strftime then
// returns 0.
std::string FormatTime(int64_t unixSeconds, const char* format) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) {
        return {};
    }
    char text[128];
    const size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

// The last write of a file in seconds since 1970, or none when it does not exist.
std::optional<int64_t> LastWrite(const std::filesystem::path& path) {
    struct stat info {};
    // A directory of that name does not count as a save, and any failure of stat is treated like a
    // missing file.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<int64_t>(info.st_mtime);
}

}  // namespace

SaveFileHandler_SystemFile::SaveFileHandler_SystemFile(std::filesystem::path directory,
                                                       SaveSettings settings, std::string extension,
                                                       bool useProfiles)
    : directory_(std::move(directory)),
      settings_(std::move(settings)),
      extension_(std::move(extension)),
      useProfiles_(useProfiles) {}

// Save 3 of profile 1 gets "_3_1" with profiles on and "_3" with them off.
std::string SaveFileHandler_SystemFile::GenerateSaveSuffix(int32_t saveID,
                                                           int32_t profileID) const {
    std::string suffix = "_" + Engine::NumberText::FormatInt(saveID);
    if (useProfiles_) {
        suffix += "_" + Engine::NumberText::FormatInt(profileID);
    }
    return suffix;
}

// The extension is a parameter, so that the save and its screenshot share one naming rule and
// differ in nothing else.
std::filesystem::path SaveFileHandler_SystemFile::GetSaveFilename(
    int32_t saveID, int32_t profileID, const std::string& extension) const {
    return directory_ /
           (settings_.saveFileName + GenerateSaveSuffix(saveID, profileID) + extension);
}

std::filesystem::path SaveFileHandler_SystemFile::GetScreenshotFilename(int32_t saveID,
                                                                        int32_t profileID) const {
    return GetSaveFilename(saveID, profileID, ".jpg");
}

std::string SaveFileHandler_SystemFile::GetTimeString(int64_t unixSeconds) const {
    switch (settings_.saveTimeDisplay) {
        case SaveTimeDisplay::None:
            return {};
        case SaveTimeDisplay::CustomFormat:
            return " (" + FormatTime(unixSeconds, settings_.customSaveFormat.c_str()) + ")";
        case SaveTimeDisplay::TimeAndDate:
            return " (" + FormatTime(unixSeconds, "%d/%m/%Y %H:%M") + ")";
        // DateOnly leaves the switch for the shared return below, which also serves a value
        // outside the enum.
        case SaveTimeDisplay::DateOnly:
            break;
    }
    return " (" + FormatTime(unixSeconds, "%d/%m/%Y") + ")";
}

// The label carries the present time, since it is made before the file is written; GetSaveFile
// uses the file's own write time instead. Save 3 becomes "Save 3" followed by the date in
// parentheses.
std::string SaveFileHandler_SystemFile::GetDefaultSaveLabel(int32_t saveID) const {
    const std::string label = saveID == 0
                                  ? settings_.defaultAutosaveLabel
                                  : settings_.defaultSaveLabel + " " + std::to_string(saveID);
    return label + GetTimeString(static_cast<int64_t>(std::time(nullptr)));
}

void SaveFileHandler_SystemFile::AdoptUnprofiledSave(int32_t saveID) const {
    // Saves written while profiles were off carry no profile in their names; they were the one
    // profile's, profile 0's, and move under its names the first time it is asked for them.
    const std::filesystem::path path = GetSaveFilename(saveID, 0, extension_);
    // With the prefix "school-escape", save 2 moves from "school-escape_2" to "school-escape_2_0",
    // the extension staying the same.
    const std::filesystem::path old =
        directory_ /
        (settings_.saveFileName + "_" + Engine::NumberText::FormatInt(saveID) + extension_);
    std::error_code error;
    // A rename replaces an existing target on POSIX, so a save that already has the profile name
    // must stop the move here or it would be lost.
    if (std::filesystem::exists(path, error) || !std::filesystem::is_regular_file(old, error)) {
        return;
    }
    std::filesystem::rename(old, path, error);
    if (error) {
        VelaDebug::LogWarning("Could not move the save file '" + old.string() + "' to '" +
                              path.string() + "': " + error.message());
        return;
    }
    VelaDebug::Log("Save file moved to profile 0: " + path.string());
    // The screenshot follows once the save itself has moved. Its rename error is not reported,
    // because the save is complete without its picture.
    std::filesystem::path oldShot = old;
    oldShot.replace_extension(".jpg");
    if (std::filesystem::is_regular_file(oldShot, error)) {
        std::filesystem::rename(oldShot, GetScreenshotFilename(saveID, 0), error);
    }
}

std::optional<SaveFile> SaveFileHandler_SystemFile::GetSaveFile(int32_t saveID,
                                                                int32_t profileID) const {
    // This has to come before the lookup below, which knows just the name with the profile in it.
    if (useProfiles_ && profileID == 0) {
        AdoptUnprofiledSave(saveID);
    }
    const std::filesystem::path path = GetSaveFilename(saveID, profileID, extension_);
    const std::optional<int64_t> written = LastWrite(path);
    if (!written) {
        return std::nullopt;
    }
    // This is the default label; SaveSystem lays the player's own labels over it after listing.
    std::string label = saveID == 0 ? settings_.defaultAutosaveLabel
                                    : settings_.defaultSaveLabel + " " + std::to_string(saveID);
    int32_t updatedTime = 0;
    if (settings_.saveTimeDisplay != SaveTimeDisplay::None) {
        // The autosave keeps the key 0, as do all saves when no time is displayed. A save written
        // 100 seconds after the epoch passes 100 on, and the SaveFile constructor turns it into
        // 199999900.
        if (saveID != 0) {
            const int64_t sinceEpoch = *written - kTimeKeyEpoch;
            // Past 2021 the key goes below zero; it still sorts the most recent first.
            updatedTime =
                sinceEpoch > 0 && sinceEpoch <= INT32_MAX ? static_cast<int32_t>(sinceEpoch) : 0;
        }
        label += GetTimeString(*written);
    }
    // The name follows from the settings alone, so it can name a picture that is not on disk.
    const std::string screenshot = settings_.SavesScreenshot(saveID)
                                       ? GetScreenshotFilename(saveID, profileID).string()
                                       : std::string();
    return SaveFile(saveID, profileID, std::move(label), path.string(), screenshot, updatedTime);
}

// Probes IDs 0 to 49 in turn, so the result is in ascending ID order with the autosave first, and
// gaps between slots are skipped.
std::vector<SaveFile> SaveFileHandler_SystemFile::GatherSaveFiles(int32_t profileID) const {
    std::vector<SaveFile> found;
    for (int32_t saveID = 0; saveID < kMaxSlots; ++saveID) {
        if (std::optional<SaveFile> saveFile = GetSaveFile(saveID, profileID)) {
            found.push_back(std::move(*saveFile));
        }
    }
    return found;
}

// May run on SaveOperation's worker thread. It reports through its result and leaves the logging
// to the main thread.
iSaveFileHandler::SaveResult SaveFileHandler_SystemFile::Save(const SaveFile& saveFile,
                                                              std::string_view text) {
    // A save that is just being made has no file name yet, so its IDs decide the path; a listed
    // one is written back to where it was found.
    const std::filesystem::path path =
        saveFile.fileName.empty() ? GetSaveFilename(saveFile.saveID, saveFile.profileID, extension_)
                                  : std::filesystem::path(saveFile.fileName);
    // A failure to make the folder is not handled here, since the write that follows then fails
    // and reports it.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::string error;
    if (!Engine::AtomicFile::Write(path, text, &error)) {
        return {false, "Could not save data to file '" + path.string() + "'. Exception: " + error};
    }
    return {true, "File written: " + path.string()};
}

std::optional<std::string> SaveFileHandler_SystemFile::Load(const SaveFile& saveFile, bool doLog) {
    const std::string& path = saveFile.fileName;
    std::error_code error;
    // A missing file gives an empty text, while a file that exists but cannot be read gives none.
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        return std::string();
    }
    const uintmax_t size = std::filesystem::file_size(path, error);
    // The size is checked before the buffer is allocated, so an oversized file costs no memory,
    // and the casts below cannot overflow.
    if (error || size > kMaxSaveBytes) {
        VelaDebug::LogWarning(
            "Could not read the save file '" + path + "': " +
            (error ? error.message()
                   : "it is larger than " + std::to_string(kMaxSaveBytes) + " bytes"));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // The read fails when the file could not be opened or holds fewer bytes than its size
    // promised, so a partial text is not returned.
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
        VelaDebug::LogWarning("Could not read the save file '" + path + "'.");
        return std::nullopt;
    }
    if (doLog && !text.empty()) {
        VelaDebug::Log("File read: " + path);
    }
    return text;
}

// Works the path out from the IDs and not from screenshotFilename, which is still empty in the
// SaveFile of a save being made.
bool SaveFileHandler_SystemFile::SaveScreenshot(const SaveFile& saveFile,
                                                const Engine::Image& screenshot) {
    const std::filesystem::path path = GetScreenshotFilename(saveFile.saveID, saveFile.profileID);
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    if (!Engine::WriteJpeg(path.string(), screenshot)) {
        VelaDebug::LogWarning("Could not save the screenshot '" + path.string() + "'.");
        return false;
    }
    VelaDebug::Log("Saved screenshot: " + path.string());
    return true;
}

// False means that there was no file name to delete. A file that is already gone still gives true,
// without the log line.
bool SaveFileHandler_SystemFile::Delete(const SaveFile& saveFile) {
    if (saveFile.fileName.empty()) {
        return false;
    }
    std::error_code error;
    if (std::filesystem::remove(saveFile.fileName, error)) {
        VelaDebug::Log("File deleted: " + saveFile.fileName);
    }
    // The picture goes along just when the current settings keep pictures for this ID.
    if (settings_.SavesScreenshot(saveFile.saveID) && !saveFile.screenshotFilename.empty()) {
        std::filesystem::remove(saveFile.screenshotFilename, error);
    }
    return true;
}

// Walks a list gathered beforehand, so deleting files does not disturb the loop. With profiles on,
// gathering for profile 0 also adopts saves named without a profile, and they are deleted too.
void SaveFileHandler_SystemFile::DeleteAll(int32_t profileID) {
    for (const SaveFile& saveFile : GatherSaveFiles(profileID)) {
        Delete(saveFile);
    }
}

}  // namespace Vela
