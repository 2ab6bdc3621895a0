/*
 * Fills a JsonDocument through JsonFile; a failed parse still returns the document, so callers
 * must look at `parsed` before they use `root`.
 */
#include "engine/content/JsonDocument.h"

#include <utility>

#include "engine/content/JsonFile.h"

namespace Engine {

JsonDocument JsonDocument::FromFile(const std::filesystem::path& path, std::string_view label) {
    JsonDocument document;
    document.file = label.empty() ? path.string() : std::string(label);
    document.parsed = ReadJsonFile(path, document.root, document.problems, document.file);
    return document;
}

JsonDocument JsonDocument::FromText(std::string_view text, std::string_view label) {
    JsonDocument document;
    document.file = std::string(label);
    std::string error;
    document.parsed = JsonFile::Parse(text, document.root, error);
    // Parse hands back only a message, so the problem is filed here under the label; ReadJsonFile
    // takes `problems` itself.
    if (!document.parsed) {
        document.problems.Add(document.file, "", "", std::move(error));
    }
    return document;
}

}  // namespace Engine
