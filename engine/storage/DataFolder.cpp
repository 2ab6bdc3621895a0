/*
 * Picks a folder path from the environment or the runtime's configuration; nothing here creates
 * the folder.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/Runtime.h"

namespace Engine {

std::filesystem::path DataFolder::Default(std::string_view appName) {
    const std::string app(appName);
    // A variable set to an empty text counts as unset; joined with the name, it would give a path
    // relative to the working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / app;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / app;
    }
    // The error_code overload reports a failure without throwing, and "." then stands in for the
    // working folder.
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    return (error ? std::filesystem::path(".") : here) / (app + "-data");
}

std::filesystem::path DataFolder::Current() {
    return Runtime::Exists() ? Runtime::Get().Config().dataDir : std::filesystem::path();
}

}  // namespace Engine
