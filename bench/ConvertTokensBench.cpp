// Token replacement on a display text of about 1 KB holding 20 tokens (global, local and custom
// ones), as a menu or a speech line would pass it.
#include <benchmark/benchmark.h>

#include "BenchScene.h"

#include <algorithm>
#include <string>

#include "engine/Runtime.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "velakit/Velakit.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/scenes/MultiSceneChecker.h"
#include "velakit/scenes/SceneSettings.h"
#include "velakit/variables/LocalVariables.h"
#include "velakit/variables/RuntimeVariables.h"

namespace {

// Every value field is filled whatever the type, so a caller can ask for any of the three: id 3
// gives 21, 3.25 and "text of 3".
Vela::GVar Variable(int32_t id, Vela::VariableType type) {
    Vela::GVar v;
    v.id = id;
    v.label = "Variable " + std::to_string(id);
    v.type = type;
    v.val = id * 7;
    v.floatVal = static_cast<float>(id) + 0.25f;
    v.textVal = "text of " + std::to_string(id);
    return v;
}

void BM_ConvertTokens(benchmark::State& state) {
    Engine::Runtime runtime(VelaBench::QuietConfig());
    // LocalVariables is passed as an extra component, so it is added while the game engine object
    // is still inactive.
    Engine::SceneObject* engine = VelaBench::BuildGameEngine<Vela::LocalVariables>(runtime.World());
    auto* locals = engine->GetComponent<Vela::LocalVariables>();
    runtime.Tick(2);

    // Fetched after the two frames above; a null ends the run with an error before the fill below
    // dereferences it.
    Vela::RuntimeVariables* globals = Vela::KickStarter::runtimeVariables();
    if (globals == nullptr) {
        state.SkipWithError("no run-time variables");
        return;
    }
    const Vela::VariableType types[] = {Vela::VariableType::Integer, Vela::VariableType::Float,
                                        Vela::VariableType::String};
    // The local list is shifted by one type, so an id differs between the lists: 0 is an Integer
    // global but a Float local.
    for (int32_t id = 0; id < 30; ++id) {
        globals->globalVars.push_back(Variable(id, types[id % 3]));
        locals->localVars.push_back(Variable(id, types[(id + 1) % 3]));
    }
    for (int32_t id = 0; id < 5; ++id) {
        globals->SetCustomToken(id, "custom " + std::to_string(id));
    }

    // 10 global, 6 local and 4 custom tokens spread through filler text.
    const std::string filler = "The quick brown fox jumps over the lazy dog again. ";
    std::string text;
    for (int i = 0; i < 20; ++i) {
        text += filler.substr(0, 40);
        // The global ids 0 to 27 are multiples of three, so these tokens all read Integers; local
        // ids 10 to 15 cover each type twice.
        if (i < 10) {
            text += "[var:" + std::to_string(i * 3) + "]";
        } else if (i < 16) {
            text += "[localvar:" + std::to_string(i) + "]";
        } else {
            text += "[token:" + std::to_string(i - 16) + "]";
        }
        text += " ";
    }
    // Filler, tokens and spaces come to 1010 bytes, so one pass adds 14 and the min stops the text
    // at exactly 1024.
    while (text.size() < 1024) {
        text += filler.substr(0, std::min(filler.size(), 1024 - text.size()));
    }

    // Checked once, outside the timing: neither the filler nor the stored values contain '[', so
    // one in the result means a token was not replaced.
    if (Vela::AdvGame::ConvertTokens(text, 0).find('[') != std::string::npos) {
        state.SkipWithError("a token was left in the text");
        return;
    }
    for (auto _ : state) {
        std::string converted = Vela::AdvGame::ConvertTokens(text, 0);
        benchmark::DoNotOptimize(converted);
    }
    state.counters["textBytes"] = static_cast<double>(text.size());
}

}  // namespace

BENCHMARK(BM_ConvertTokens)->Unit(benchmark::kMicrosecond);
