// The build list: a scenes.json as the scene loader reads it, over a scratch copy of
// fuzz/content so that entries can name files that exist. What it keeps is sorted by index,
// with each index and name found again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using VelaFuzz::Require;
    VelaFuzz::QuietLog();
    const std::filesystem::path& root = VelaFuzz::ScratchContent();
    VelaFuzz::WriteFile(root / "scenes.json",
                        std::string_view(reinterpret_cast<const char*>(data), size));

    Engine::SceneLoader loader;
    loader.ReadBuildList(root);
    const auto& list = loader.BuildList();
    Require(loader.SceneCountInBuild() == static_cast<int32_t>(list.size()),
            "the scene count is the list's size");
    for (size_t i = 0; i < list.size(); ++i) {
        const Engine::BuildListEntry& entry = list[i];
        Require(i == 0 || list[i - 1].index < entry.index, "entries are sorted by unique index");
        Require(loader.EntryByIndex(entry.index) == &entry, "an entry is found by its index");
        const Engine::BuildListEntry* named = loader.EntryByName(entry.name);
        Require(named != nullptr && named->name == entry.name, "an entry is found by its name");
        const std::filesystem::path file(entry.file);
        Require(!file.empty() && file.is_relative(), "a scene file lies inside the content folder");
        for (const auto& part : file) {
            Require(part != "..", "a scene file lies inside the content folder");
        }
    }
    return 0;
}
