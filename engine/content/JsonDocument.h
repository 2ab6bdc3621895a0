#pragma once
// A JSON document as the engine's readers of authored files take it: read from a file or given as
// text, parsed once through JsonFile, with the name its problems carry. The settings, layers and
// input-script readers start from one; each then reads its declared fields from `root`.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/ContentReport.h"

namespace Engine {

struct JsonDocument {
    std::string file;  ///< the name in messages: the path, or the label given
    nlohmann::json root;
    bool parsed = false;
    /// A file that is missing, unreadable or broken has its problem here.
    ContentReport problems;

    /// Reads and parses `path`; `label` (default: the path) names it.
    static JsonDocument FromFile(const std::filesystem::path& path, std::string_view label = {});
    /// Parses `text`, named `label`.
    static JsonDocument FromText(std::string_view text, std::string_view label);
};

}  // namespace Engine
