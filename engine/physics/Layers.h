#pragma once
// The names of the 32 object layers. The game names them in content ("layers.json"); code and
// settings refer to layers by name and turn names into numbers and masks here.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class ContentReport;

class Layers {
public:
    static constexpr int32_t kCount = 32;
    /// Every layer.
    static constexpr uint32_t kAll = 0xFFFFFFFFu;

    /// The layer's number, or -1 when no layer has that name.
    static int32_t NameToLayer(std::string_view name);
    /// The layer's name ("" for an unnamed layer or a number out of range).
    static const std::string& LayerToName(int32_t layer);
    /// The mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetName(int32_t layer, std::string name);
    /// Back to the built-in names (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
    /// 4 "Water", 5 "UI").
    static void Reset();
    /// The names a layers file gives, by layer number; empty where it gives none.
    using FileNames = std::array<std::optional<std::string>, kCount>;
    /// Reads `{"layers": {"8": "Hotspot", ...}}` into `out`, leaving the current names alone.
    /// Problems name `label` (default: the path) and go to `report`; false when the file is
    /// missing, broken or gives no "layers" object (a bad name alone is left out).
    static bool Read(const std::filesystem::path& file, FileNames& out, ContentReport& report,
                     std::string_view label = {});
    /// Reads the file and names the layers it gives; a missing file keeps the built-in names, a
    /// broken one is logged and keeps them too.
    static bool Load(const std::filesystem::path& file);

private:
    static std::array<std::string, kCount>& Names();
};

}  // namespace Engine
