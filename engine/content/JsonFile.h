#pragma once
// JSON text and files as every reader of the engine takes them: content, the build list,
// scripted input, input settings and layers all parse here, so one set of limits holds for all.
//
// Nesting is capped while parsing (the value is never built), because everything that walks a
// JSON value afterwards (copies, dumps, the field readers) recurses. Files are capped in size
// before they are read. Nothing here throws: every error of the JSON library ends as a message.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class ContentReport;

class JsonFile {
public:
    /// Arrays and objects nest at most this deep (the top-level value counts as 1).
    static constexpr int kMaxDepth = 256;
    /// Files larger than this are refused unread.
    static constexpr std::uintmax_t kMaxBytes = 256u * 1024u * 1024u;

    /// Parses `text` into `out`; false with `error` set ("broken JSON at byte 12: ...",
    /// "nested more than 256 levels deep") when it is not one whole JSON value.
    static bool Parse(std::string_view text, nlohmann::json& out, std::string& error);
    /// Reads and parses `file`; false with `error` set when the file is missing, unreadable,
    /// too large or broken.
    static bool Read(const std::filesystem::path& file, nlohmann::json& out, std::string& error);
    /// A number of any of JSON's kinds (float, signed, unsigned) as a double; false for other
    /// values and for a result that is not finite.
    static bool ReadNumber(const nlohmann::json& value, double& out);
};

/// Reads and parses a JSON file through JsonFile; false when it is missing, unreadable or
/// broken, with the problem added to `report` under `fileLabel` (default: the path).
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, ContentReport& report,
                  std::string_view fileLabel = {});

}  // namespace Engine
