// Inventory save text: an item collection as saves keep it, read as the player's inventory
// reads it (saved again, it loads back to the same text) and as a container with a slot limit
// and a category filter reads it, with empty slots kept in place.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "FuzzSupport.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/inventory/InvCollection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VelaFuzz::FuzzGame::Get().Reset();
    const std::string text = VelaFuzz::Text(data, size);

    const std::string saved = Vela::InvCollection::LoadData(text).GetSaveData();
    VelaFuzz::Require(Vela::InvCollection::LoadData(saved).GetSaveData() == saved,
                      "a saved collection loads back to its text");

    // Reordering keeps empty slots in place; the switch is put back for the next input.
    Vela::SettingsManager* settings = Vela::KickStarter::settingsManager();
    VelaFuzz::Require(settings != nullptr, "the fuzz game has its settings");
    settings->canReorderItems = true;
    Vela::InvCollection limited = Vela::InvCollection::LoadData(text, 3, std::vector<int32_t>{1});
    limited.GetSaveData();
    limited.GetCount();
    settings->canReorderItems = false;
    return 0;
}
