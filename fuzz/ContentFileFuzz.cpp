// Content files: one document read both as a scene through the scene loader (built, adopted and
// run for two frames) and as a resource through the asset store (a data asset, or a template
// that is then instantiated). Each input gets a runtime of its own over a scratch copy of
// fuzz/content, so what one scene leaves behind never meets the next.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "FuzzGame.h"
#include "FuzzSupport.h"
#include "engine/Runtime.h"
#include "engine/content/Assets.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& root = VelaFuzz::ScratchContent();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    VelaFuzz::WriteFile(
        root / "scenes.json",
        R"({"scenes": [{"index": 0, "name": "Input", "file": "scenes/Input.json"}]})");
    VelaFuzz::WriteFile(root / "scenes" / "Input.json", text);
    VelaFuzz::WriteFile(root / "Resources" / "Input.json", text);

    VelaFuzz::GameRuntime game(root);
    Engine::Runtime& runtime = game.Get();
    runtime.Scenes().Load("Input");
    runtime.Tick(2);
    if (const auto* asset =
            dynamic_cast<const Engine::ObjectTemplate*>(Engine::Assets().LoadObject("Input"))) {
        Engine::Instantiate(*asset);
        runtime.Tick();
    }
    return 0;
}
