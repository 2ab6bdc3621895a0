// The running-list registries' save text: the scene lists' records and the asset runs' records
// (input pieces 1 and 2, split at a NUL byte), as a save restores them. They leave gameplay free,
// and saved again they load back to the same text; then the paused lists resume from them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "FuzzSupport.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/core/KickStarter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using VelaFuzz::Require;
    VelaFuzz::FuzzGame& game = VelaFuzz::FuzzGame::Get();
    game.Reset();
    game.Runtime().Tick();
    Vela::ActionListManager& lists = *Vela::KickStarter::actionListManager();
    Vela::ActionListAssetManager& assets = *Vela::KickStarter::actionListAssetManager();
    const std::vector<std::string> texts = VelaFuzz::Pieces(data, size, 2);

    lists.LoadData(texts[0], nullptr);
    assets.LoadData(texts[1]);
    // Saves never hold a running record, and no list runs before a loaded one is resumed, so
    // what a save restores must not block gameplay by itself.
    Require(!lists.IsGameplayBlocked() || game.Authored().AreActionsRunning(),
            "restored records block gameplay only while their lists run");
    lists.GetSaveData(game.Runtime().World().ActiveScene());
    const std::string sceneSaved = lists.GetSaveData(nullptr);
    const std::string assetSaved = assets.GetSaveData();
    lists.LoadData(sceneSaved, nullptr);
    assets.LoadData(assetSaved);
    Require(lists.GetSaveData(nullptr) == sceneSaved, "the scene records load back to their text");
    Require(assets.GetSaveData() == assetSaved, "the asset records load back to their text");

    lists.DrawStatus();
    assets.DrawStatus();
    lists.IsGameplayBlocked();
    lists.IsInSkippableCutscene();
    lists.Resume(&game.Authored(), false);
    assets.Resume(&game.PausedAsset(), false);
    game.Runtime().Tick(8);
    return 0;
}
