#pragma once
// A runtime over the inventory content root with its bare scene loaded. Items: 0 Coin (stacks,
// carried 3 on start, property 0 = 5), 1 Key (carried), 2 Gem (stacks, Stack selection),
// 3 Rope (own unhandled combine list), 4 Hook (combines with the Key), 5 Grapple, 6 Stick
// (older data), 7 Lamp (interactions 0 and 1, combine 0 with the Key; interaction 0 and the
// combine off on start). Recipes: 0 Grapple from Rope in slot 1 and Hook in slot 3; 1 Gem from two
// Coins and a Stick. Records the player-inventory events and the lists that begin.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/inventory/InvCollection.h"
#include "velakit/inventory/InventoryManager.h"
#include "velakit/inventory/RuntimeInventory.h"

namespace VelaTest {

class InventoryFixture : public VelaFixture {
protected:
    std::string RootName() const override { return "inventory"; }

    void SetUp() override {
        VelaFixture::SetUp();
        ASSERT_TRUE(Load("Bare"));
        Tick();
        ASSERT_NE(Inventory(), nullptr);
        ASSERT_NE(Vela::KickStarter::settingsManager(), nullptr);
        using Vela::EventManager;
        subscriptions.push_back(EventManager::OnInventoryAdd.Add(
            [this](Vela::InvItem* item, int32_t amount) { Record("add", item, amount); }));
        subscriptions.push_back(EventManager::OnInventoryRemove.Add(
            [this](Vela::InvItem* item, int32_t amount) { Record("remove", item, amount); }));
        subscriptions.push_back(EventManager::OnInventorySelect.Add(
            [this](Vela::InvItem* item) { Record("select", item, 0); }));
        subscriptions.push_back(EventManager::OnInventoryDeselect.Add(
            [this](Vela::InvItem* item) { Record("deselect", item, 0); }));
        subscriptions.push_back(EventManager::OnInventoryCombine.Add(
            [this](Vela::InvItem* a, Vela::InvItem* b) { Record("combine", a, b ? b->id : -1); }));
        subscriptions.push_back(EventManager::OnBeginActionList.Add(
            [this](Vela::ActionList*, Vela::ActionListAsset* asset, int32_t, bool) {
                if (asset != nullptr) {
                    lists.push_back(asset->name);
                }
            }));
    }
    void TearDown() override {
        subscriptions.clear();
        VelaFixture::TearDown();
    }

    void Record(const char* what, Vela::InvItem* item, int32_t amount) {
        events.push_back(std::string(what) + " " + (item ? item->label : "?") + " " +
                         std::to_string(amount));
    }

    static Vela::RuntimeInventory* Inventory() { return Vela::KickStarter::runtimeInventory(); }
    static Vela::InventoryManager& Manager() { return *Vela::KickStarter::inventoryManager(); }
    /// The settings manager the content root loaded (fresh for every test).
    static Vela::SettingsManager& Settings() { return *Vela::KickStarter::settingsManager(); }
    static Vela::InvCollection& Player() { return Inventory()->PlayerInvCollection(); }
    static Vela::InvInstancePtr Make(int32_t id, int32_t count = 1) {
        return std::make_shared<Vela::InvInstance>(id, count);
    }
    /// "id:count" per slot ("-" for an empty slot), joined by spaces.
    static std::string Slots(const Vela::InvCollection& collection) {
        std::string text;
        for (const Vela::InvInstancePtr& slot : collection.InvInstances()) {
            if (!text.empty()) {
                text += ' ';
            }
            text += Vela::InvInstance::IsValid(slot)
                        ? std::to_string(slot->ItemID()) + ":" + std::to_string(slot->Count())
                        : "-";
        }
        return text;
    }

    std::vector<Vela::EventSubscription> subscriptions;
    std::vector<std::string> events;
    std::vector<std::string> lists;
};

}  // namespace VelaTest
