#pragma once
// A save as a long game leaves it, shared by the save benchmarks: 1,000 global variables, a
// player with 200 inventory items and 50 visited scenes of 200 remembered objects each (a
// transform record and a hotspot record per object).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "velakit/save/RememberData.h"
#include "velakit/save/SaveData.h"
#include "velakit/save/SingleLevelData.h"
#include "velakit/save/iFileFormatHandler.h"

namespace VelaBench {

constexpr int kGlobalVariables = 1000;
constexpr int kInventoryItems = 200;
constexpr int kScenes = 50;
constexpr int kObjectsPerScene = 200;

// The variable-list text of `count` variables of every type, as the game saves them.
inline std::string VariablesText(int count) {
    std::string text;
    for (int id = 0; id < count; ++id) {
        if (id > 0) {
            text += '|';
        }
        text += std::to_string(id) + ':';
        switch (id % 5) {
            case 0:
                text += std::to_string(id * 37);
                break;
            case 1:
                text += id % 2 == 0 ? "1" : "0";
                break;
            case 2:
                text += "Note number " + std::to_string(id) + " *COLON* kept:" + std::to_string(id);
                break;
            case 3:
                text += std::to_string(id) + ".25";
                break;
            default:
                text += "1.5,0,-" + std::to_string(id);
                break;
        }
    }
    return text;
}

// A save as a long game leaves it; the remembered components' records are in `format`, as the
// scenes stored them when the player left.
struct LargeState {
    Vela::SaveData save;
    std::vector<Vela::SingleLevelData> levels;
};

inline LargeState MakeState(const Vela::iFileFormatHandler& format) {
    LargeState state;
    Vela::MainData& main = state.save.mainData;
    main.runtimeVariablesData = VariablesText(kGlobalVariables);
    main.customTokenData = "1:Ada|2:the key*PIPE*s";
    main.spokenLinesData = "12:15:17:90:91";
    main.selectedInventoryID = 4;

    Vela::PlayerData player;
    player.playerID = 0;
    player.currentScene = 3;
    player.currentSceneName = "Corridor";
    std::string inventory;
    for (int item = 0; item < kInventoryItems; ++item) {
        inventory +=
            (item > 0 ? "|" : "") + std::to_string(item) + ':' + std::to_string(item % 3 + 1);
    }
    player.inventoryData = inventory;
    state.save.playerData.push_back(player);

    for (int scene = 0; scene < kScenes; ++scene) {
        Vela::SingleLevelData level;
        level.sceneNumber = scene;
        level.playerStart = 100000 + scene;
        level.localVariablesData = VariablesText(20);
        for (int object = 0; object < kObjectsPerScene; ++object) {
            const int32_t id = 1000 * (scene + 1) + object;
            Vela::TransformData transform;
            transform.objectID = id;
            transform.LocX = 0.1f * static_cast<float>(object);
            transform.LocY = -2.5f;
            transform.LocZ = static_cast<float>(scene) / 3.0f;
            transform.RotY = 90;
            transform.parentID = object % 10 == 0 ? id + 1 : 0;
            level.allTransformData.push_back(transform);

            Vela::HotspotData hotspot;
            hotspot.objectID = id;
            hotspot.isOn = object % 3 != 0;
            hotspot.buttonStates = "True|False|True";
            hotspot.hotspotName = "Hotspot " + std::to_string(object);
            level.allScriptData.push_back({id, format.SerializeObject(hotspot)});
        }
        state.levels.push_back(std::move(level));
    }
    return state;
}

// A game that has run a while has a grown heap, and the allocator keeps several-megabyte
// buffers there instead of mapping fresh pages for each. Without this, a figure depends on
// which benchmarks ran before it: the allocator raises its thresholds only after freeing a
// large mapped block, so this frees one once (24 MiB: the allocator takes no cue from one above
// 32).
inline void WarmHeap() {
    static const bool warmed = [] {
        auto block = std::make_unique<char[]>(size_t{24} << 20);
        benchmark::DoNotOptimize(block.get());
        return true;
    }();
    benchmark::DoNotOptimize(warmed);
}

}  // namespace VelaBench
