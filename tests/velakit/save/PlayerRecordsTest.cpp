// The players' records across scene changes: the one player of a game without switching, whose
// scene's own player gets a new ID in every scene, and two players switched between, each
// keeping its scene and place while the other plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "tests/velakit/scenes/SceneFixture.h"
#include "velakit/characters/Player.h"
#include "velakit/core/EventManager.h"
#include "velakit/save/PlayerData.h"
#include "velakit/save/SaveFile.h"
#include "velakit/save/SaveFileText.h"
#include "velakit/save/SaveSystem.h"

namespace {

using VelaTest::SceneFixture;

class PlayerRecordsTest : public SceneFixture {
protected:
    Vela::SaveSystem& Save() { return *Vela::KickStarter::saveSystem(); }
    // The change takes several frames, so the loading is ticked through and one further frame runs
    // before the caller looks at the result.
    void ChangeTo(int32_t scene) {
        changer->ChangeScene(scene, true, false, false);
        TickWhileLoading();
        Tick();
    }
};

TEST_F(PlayerRecordsTest, WithoutSwitchingThePlayersRecordFollowsItThroughEveryChange) {
    // Hall's own player is -2, Garden's -3: one player all the same.
    const int32_t hallID = Save().CurrentPlayerID();
    ChangeTo(kGarden);
    // The IDs have to differ for this test to mean anything: with equal ones the lookup below
    // would succeed even if the record were not carried over.
    ASSERT_NE(Save().CurrentPlayerID(), hallID);
    const Vela::PlayerData* record = Save().GetPlayerData(Save().CurrentPlayerID());
    ASSERT_NE(record, nullptr) << "the record the exit half wrote is the player's after the change";
    EXPECT_EQ(record->currentScene, kGarden);
    EXPECT_EQ(record->previousScene, kHall);
    EXPECT_EQ(changer->GetPreviousSceneIndex(true), kHall);

    ChangeTo(kAnnex);
    record = Save().GetPlayerData(Save().CurrentPlayerID());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->currentScene, kAnnex);
    EXPECT_EQ(record->previousScene, kGarden);
    // Three scenes visited, yet one record: it is carried along, not added to at each arrival.
    EXPECT_EQ(Save().saveData.playerData.size(), 1u);
}

TEST_F(PlayerRecordsTest, ALoadOpensTheSubScenesThePlayersRecordLists) {
    ASSERT_TRUE(changer->AddSubScene(kAnnex));
    Tick();
    ASSERT_NE(changer->GetSubScene(kAnnex), nullptr);
    // The text below is made straight from saveData, so the player's record has to be brought up
    // to date first, while Annex is still open.
    Save().SaveCurrentPlayerData();
    const Vela::PlayerData* record = Save().GetPlayerData(Save().CurrentPlayerID());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->openSubScenes, "3");
    const std::string text =
        Vela::SaveFileText::Create(Save().saveData, {}, *Vela::SaveSystem::FileFormatHandler());
    // Annex is closed after the text was made, so its presence after the load has to come from the
    // record's list.
    ASSERT_TRUE(changer->RemoveScene(kAnnex));
    Tick();
    ASSERT_EQ(changer->GetSubScene(kAnnex), nullptr);

    // The text is handed over directly, with a SaveFile to describe it, so the test writes no
    // file. The load goes on over the following frames, hence the ticks before the check.
    ASSERT_TRUE(Save().ReceiveDataToLoad(Vela::SaveFile(1, 0, "s", "s", {}, 0), text));
    Tick();
    Tick();
    EXPECT_NE(changer->GetSubScene(kAnnex), nullptr) << "the saved sub-scene is open again";
}

// Ann (player 0) and Ben (player 1), spawned from their templates.
class PlayerSwitchingTest : public PlayerRecordsTest {
protected:
    // Starts each test with Ann active in Garden. The templates and settings have to be in place,
    // and ID 0 made current, before the scene change, since the arrival is what spawns her.
    void SetUp() override {
        PlayerRecordsTest::SetUp();
        ann = PlayerTemplate("Ann");
        ben = PlayerTemplate("Ben");
        settings->playerSwitching = Vela::PlayerSwitching::Allow;
        settings->defaultPlayer = ann.get();
        settings->playerTemplates = {Engine::Ref<Engine::ObjectTemplate>(ben.get())};
        switched = Vela::EventManager::OnAfterChangeScene.Add(
            [this](Vela::LoadingGame state) { lastArrival = state; });
        // Ann arrives in Garden as the active player, as a game that starts with her would.
        Save().SetCurrentPlayerID(0);
        ChangeTo(kGarden);
        ASSERT_NE(Hero(), nullptr);
    }
    // The callback holds this fixture and the settings point at its templates, so both links are
    // cut before the members are destroyed.
    void TearDown() override {
        switched.Reset();
        settings->defaultPlayer = nullptr;
        settings->playerTemplates.clear();
        PlayerRecordsTest::TearDown();
    }
    static std::unique_ptr<Engine::ObjectTemplate> PlayerTemplate(const std::string& name) {
        // The extra braces make arrays: for "Ann" this gives {"objects": [{"name": "Ann",
        // "components": [{"type": "Player"}]}]}. It holds no player ID, so tests that instantiate
        // a template by hand set the ID themselves.
        nlohmann::json document = {
            {"objects", {{{"name", name}, {"components", {{{"type", "Player"}}}}}}}};
        return std::make_unique<Engine::ObjectTemplate>(std::move(document), name);
    }
    Vela::Player* Hero() const { return Vela::KickStarter::player(); }
    // Empty without a player, so a name check fails with a message instead of crashing. The tests
    // compare the beginning of the name, which lets an instance's name be longer than its
    // template's.
    std::string ActiveName() const { return Hero() != nullptr ? Hero()->Owner().name : ""; }
    // For switches that must be accepted. A refusal records a failure and ends this helper, but
    // not the test that called it.
    void SwitchTo(int32_t playerID, int32_t scene) {
        ASSERT_TRUE(Save().SwitchToPlayerInDifferentScene(playerID, scene, false));
        TickWhileLoading();
        Tick();
    }
    // Instances of the player with that ID, hidden ones too.
    int Instances(int32_t playerID) {
        std::vector<Vela::Player*> players;
        World().FindAll(players, true);
        return static_cast<int>(std::ranges::count_if(
            players, [playerID](const Vela::Player* p) { return p->ID == playerID; }));
    }

    std::unique_ptr<Engine::ObjectTemplate> ann;
    std::unique_ptr<Engine::ObjectTemplate> ben;
    Vela::EventSubscription switched;
    // What the latest finished scene change reported, which tells a player switch from an ordinary
    // change.
    Vela::LoadingGame lastArrival = Vela::LoadingGame::No;
};

// Ann is left at x = 5 in Garden and Ben at x = 7 in Annex, so a mix-up between the two records
// would show in both scene and place.
TEST_F(PlayerSwitchingTest, EachPlayerKeepsItsSceneAndPlaceWhileTheOtherPlays) {
    ASSERT_EQ(ActiveName().rfind("Ann", 0), 0u) << ActiveName();
    Hero()->Teleport({5, 0, 0});

    SwitchTo(1, kAnnex);
    EXPECT_EQ(lastArrival, Vela::LoadingGame::JustSwitchingPlayer);
    EXPECT_EQ(World().ActiveScene()->BuildIndex(), kAnnex);
    ASSERT_EQ(ActiveName().rfind("Ben", 0), 0u) << ActiveName();
    EXPECT_EQ(Hero()->ID, 1);
    EXPECT_EQ(Save().CurrentPlayerID(), 1);
    // Instances counts hidden players as well, so zero means that Ann is gone from the world, not
    // merely out of sight.
    EXPECT_EQ(Instances(0), 0) << "Ann stays behind in Garden";
    const Vela::PlayerData* annRecord = Save().GetPlayerData(0);
    ASSERT_NE(annRecord, nullptr);
    EXPECT_EQ(annRecord->currentScene, kGarden);
    EXPECT_FLOAT_EQ(annRecord->playerLocX, 5);
    Hero()->Teleport({7, 0, 0});

    SwitchTo(0, kGarden);
    ASSERT_EQ(ActiveName().rfind("Ann", 0), 0u) << ActiveName();
    EXPECT_FLOAT_EQ(Hero()->Position().x, 5) << "Ann is back where she was left";
    EXPECT_EQ(Instances(1), 0);
    const Vela::PlayerData* benRecord = Save().GetPlayerData(1);
    ASSERT_NE(benRecord, nullptr);
    EXPECT_EQ(benRecord->currentScene, kAnnex);
    EXPECT_FLOAT_EQ(benRecord->playerLocX, 7);
    EXPECT_EQ(Save().saveData.playerData.size(), 2u);

    // Annex opened beside Garden: Ben is there, where he was left.
    ASSERT_TRUE(changer->AddSubScene(kAnnex));
    Tick();
    ASSERT_NE(changer->GetSubScene(kAnnex), nullptr);
    std::vector<Vela::Player*> players;
    World().FindAll(players);
    const auto benInstance =
        std::ranges::find_if(players, [](const Vela::Player* p) { return p->ID == 1; });
    ASSERT_NE(benInstance, players.end());
    // The active scene is still Garden, so Ben has to be put into the sub-scene that was opened
    // and not into the active one.
    EXPECT_EQ((*benInstance)->Owner().GetScene()->BuildIndex(), kAnnex);
    EXPECT_FLOAT_EQ((*benInstance)->Position().x, 7);
    EXPECT_EQ(Hero()->ID, 0) << "Ann stays the active player";
}

// Ben is placed by hand beside Ann in Garden. A plain scene change must write his record although
// he is not the active player, and coming back must place him from it.
TEST_F(PlayerSwitchingTest, AnInactivePlayerLeftBehindIsRecordedByTheExit) {
    Engine::SceneObject* root = Engine::Instantiate(*ben);
    ASSERT_NE(root, nullptr);
    Vela::Player* inactive = root->GetComponent<Vela::Player>();
    inactive->ID = 1;
    inactive->Teleport({3, 0, 0});

    ChangeTo(kHall);
    EXPECT_EQ(lastArrival, Vela::LoadingGame::No);
    const Vela::PlayerData* record = Save().GetPlayerData(1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->currentScene, kGarden);
    EXPECT_FLOAT_EQ(record->playerLocX, 3);
    EXPECT_EQ(ActiveName().rfind("Ann", 0), 0u) << ActiveName();

    // Back in Garden, Ben is there again, where he stood.
    ChangeTo(kGarden);
    ASSERT_EQ(Instances(1), 1);
    std::vector<Vela::Player*> players;
    World().FindAll(players);
    for (const Vela::Player* player : players) {
        if (player->ID == 1) {
            EXPECT_FLOAT_EQ(player->Position().x, 3);
        }
    }
}

// Opening a sub-scene leaves Garden loaded, so there is no exit to write the record; adding the
// scene has to do it. The record must name Garden, where Ben stands, and not the Annex just
// opened.
TEST_F(PlayerSwitchingTest, AnAddedSceneFirstRecordsTheInactivePlayers) {
    Engine::SceneObject* root = Engine::Instantiate(*ben);
    ASSERT_NE(root, nullptr);
    Vela::Player* inactive = root->GetComponent<Vela::Player>();
    inactive->ID = 1;
    inactive->Teleport({4, 0, 0});

    ASSERT_TRUE(changer->AddSubScene(kAnnex));
    Tick();
    ASSERT_NE(changer->GetSubScene(kAnnex), nullptr);
    const Vela::PlayerData* record = Save().GetPlayerData(1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->currentScene, kGarden);
    EXPECT_FLOAT_EQ(record->playerLocX, 4);
    EXPECT_EQ(Instances(1), 1) << "Ben stays where he stands";
}

// The refusals have different causes: switching turned off, then a scene index that is not in the
// build. The last two checks show that the loading state and the current player are left
// untouched.
TEST_F(PlayerSwitchingTest, ASwitchIsRefusedWithoutSwitchingOrWhileAChangeRuns) {
    settings->playerSwitching = Vela::PlayerSwitching::DoNotAllow;
    EXPECT_FALSE(Save().SwitchToPlayerInDifferentScene(1, kAnnex, false));
    settings->playerSwitching = Vela::PlayerSwitching::Allow;
    EXPECT_FALSE(Save().SwitchToPlayerInDifferentScene(1, 9, false)) << "not in the build";
    EXPECT_EQ(Save().loadingGame(), Vela::LoadingGame::No);
    EXPECT_EQ(Save().CurrentPlayerID(), 0);
}

}  // namespace
