// Layer names: a layers.json as the runtime reads it from the content folder, and the name and
// number lookups over what it named.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/physics/Layers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Engine::Layers;
    VelaFuzz::QuietLog();
    static const std::filesystem::path file = VelaFuzz::ScratchFolder() / "layers.json";
    VelaFuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    Layers::Reset();
    Layers::Load(file);
    for (int32_t layer = 0; layer < Layers::kCount; ++layer) {
        const std::string& name = Layers::LayerToName(layer);
        if (!name.empty()) {
            const int32_t found = Layers::NameToLayer(name);
            VelaFuzz::Require(
                found >= 0 && found <= layer &&
                    (Layers::GetMask({name}) & (1u << static_cast<uint32_t>(found))) != 0,
                "a named layer is found by its name");
        }
    }
    return 0;
}
