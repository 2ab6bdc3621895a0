#pragma once
// The content check: reads every file of a content folder the way the game would and reports
// every problem it finds, without stopping at the first.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentReport.h"

namespace Engine {

/// One scene of the build list (`scenes.json`).
struct BuildListEntry {
    int32_t index = 0;
    std::string name;
    std::string file;  ///< relative to the content root, e.g. "scenes/Title.json"
};

/// Reads `<contentRoot>/scenes.json`. Entries come back sorted by index. False when the list is
/// missing or broken; problems go to `report`.
bool ReadBuildList(const std::filesystem::path& contentRoot, std::vector<BuildListEntry>& out,
                   ContentReport& report);

/// Checks the build list (which must name at least one scene), every scene it names, every
/// `.json` under `Resources/`, and the input settings (`input.json`), the layer names
/// (`layers.json`) and the demonstration input (`demo-input.json`) when there are such files.
ContentReport CheckContent(const std::filesystem::path& contentRoot);

}  // namespace Engine
