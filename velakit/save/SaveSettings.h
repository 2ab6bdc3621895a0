#pragma once
// How saves are named, listed and written. The save system holds one; the settings data asset
// has no save fields yet, so the game (or a test) fills it.

#include <cstdint>
#include <string>

namespace Vela {

enum class SaveTimeDisplay : int32_t { DateOnly = 0, TimeAndDate = 1, None = 2, CustomFormat = 3 };
enum class SaveScreenshots : int32_t { Never = 0, Always = 1, ExceptWhenAutosaving = 2 };

struct SaveSettings {
    /// The save prefix: file names are prefix + "_" + save ID + extension.
    std::string saveFileName = "school-escape";
    SaveTimeDisplay saveTimeDisplay = SaveTimeDisplay::DateOnly;
    /// A strftime format, for CustomFormat.
    std::string customSaveFormat = "%d/%m/%Y %H:%M";
    SaveScreenshots saveScreenshots = SaveScreenshots::Never;
    float screenshotResolutionFactor = 1.0f;
    /// The most saves listed at once, the autosave counted.
    int32_t maxSaves = 50;
    bool orderSavesByUpdateTime = false;
    bool saveWithThreading = true;
    std::string defaultSaveLabel = "Save";
    std::string defaultAutosaveLabel = "Autosave";

    /// Whether saves of that ID have a screenshot.
    bool SavesScreenshot(int32_t saveID) const {
        return saveScreenshots == SaveScreenshots::Always ||
               (saveScreenshots == SaveScreenshots::ExceptWhenAutosaving && saveID != 0);
    }
};

}  // namespace Vela
