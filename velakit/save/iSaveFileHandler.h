#pragma once
// Where saves are stored. Save may run on the save system's worker thread when the handler
// supports it: it then touches only its arguments and reports through its result, never through
// the logger or the event hub.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velakit/save/SaveFile.h"

namespace Engine {
struct Image;
}

namespace Vela {

class iSaveFileHandler {
public:
    /// What a write did: ok, and the text to log (the info line, or the warning on failure).
    struct SaveResult {
        bool success = false;
        std::string message;
    };

    virtual ~iSaveFileHandler() = default;

    /// The label a new save gets: the autosave label for 0, else the save label and the ID,
    /// with the current time's text.
    virtual std::string GetDefaultSaveLabel(int32_t saveID) const = 0;
    virtual void DeleteAll(int32_t profileID) = 0;
    /// Deletes the save's file (and its screenshot); false when there was nothing to delete.
    virtual bool Delete(const SaveFile& saveFile) = 0;
    virtual bool SupportsSaveThreading() const = 0;
    /// Replaces the stored save with `text` as a whole.
    virtual SaveResult Save(const SaveFile& saveFile, std::string_view text) = 0;
    /// The stored text, or none (with the reason logged) when it cannot be read; empty text when
    /// the save does not exist.
    virtual std::optional<std::string> Load(const SaveFile& saveFile, bool doLog) = 0;
    /// The saves of IDs 0 to 49 that exist, in ID order.
    virtual std::vector<SaveFile> GatherSaveFiles(int32_t profileID) const = 0;
    /// Stores the save's screenshot (main thread); false, with the reason logged, when it cannot.
    virtual bool SaveScreenshot(const SaveFile& saveFile, const Engine::Image& screenshot) = 0;
    /// The save of that ID, or none when it does not exist.
    virtual std::optional<SaveFile> GetSaveFile(int32_t saveID, int32_t profileID) const = 0;
};

}  // namespace Vela
