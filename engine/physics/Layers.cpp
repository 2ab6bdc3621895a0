#include "engine/physics/Layers.h"

#include <nlohmann/json.hpp>

#include "engine/content/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace Engine {

std::array<std::string, Layers::kCount>& Layers::Names() {
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

int32_t Layers::NameToLayer(std::string_view name) {
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int32_t i = 0; i < kCount; ++i) {
        if (names[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& Layers::LayerToName(int32_t layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? Names()[static_cast<size_t>(layer)] : none;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int32_t layer = NameToLayer(name);
        if (layer >= 0) {
            mask |= 1u << static_cast<uint32_t>(layer);
        }
    }
    return mask;
}

void Layers::SetName(int32_t layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        Log::Warning("A layer number must be between 0 and 31.");
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

void Layers::Reset() {
    auto& names = Names();
    names.fill({});
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

bool Layers::Load(const std::filesystem::path& file) {
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) {
        return false;
    }
    nlohmann::json doc;
    std::string error;
    if (!JsonFile::Read(file, doc, error)) {
        Log::Error(file.string() + ": " + error + "; the built-in layer names stay.");
        return false;
    }
    if (!doc.is_object() || !doc.contains("layers") || !doc["layers"].is_object()) {
        Log::Error(file.string() + ": expected {\"layers\": {\"8\": \"Name\", ...}}.");
        return false;
    }
    for (const auto& [key, value] : doc["layers"].items()) {
        int64_t layer = -1;
        if (!NumberText::TryParseInt(key, layer) || layer < 0 || layer >= kCount ||
            !value.is_string()) {
            Log::Error(file.string() + ": layer '" + key +
                       "' must be a number from 0 to 31 with a name.");
            continue;
        }
        SetName(static_cast<int32_t>(layer), value.get<std::string>());
    }
    return true;
}

}  // namespace Engine
