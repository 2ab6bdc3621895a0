// The lists a scene's settings name: on start, on load and after a variable change, as scene
// lists or assets; and list starters in a scene opened beside the main one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "tests/velakit/actions/TestActions.h"
#include "tests/velakit/scenes/SceneFixture.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/actions/Cutscene.h"
#include "velakit/scenes/SceneSettings.h"

namespace {

using VelaTest::SceneFixture;
using VelaTest::Strings;
using VelaTest::Trace;

// Checks which action list a scene's settings run, and at which moment. Each test starts with the
// fixture's Hall scene live, builds lists of one tagged step, hands them to the settings or plays
// them, and then ticks frames. The steps leave their tags in the trace, so the order of the
// strings there is the order in which the lists ran. Set-up empties the trace once the scene has
// loaded, so only what a test triggers is compared.
class SceneListsTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        VelaTest::RegisterTestActions();
        Trace().clear();
        scene = Vela::KickStarter::sceneSettings();
        ASSERT_NE(scene, nullptr);
    }
    static std::shared_ptr<VelaTest::TestInstant> Step(const std::string& tag) {
        auto step = std::make_shared<VelaTest::TestInstant>();
        step->tag = tag;
        return step;
    }
    Vela::Cutscene* SceneList(const std::string& tag) {
        auto* list = World().CreateObject(tag)->AddComponent<Vela::Cutscene>();
        list->actions = {Step(tag)};
        return list;
    }
    Vela::ActionListAsset* AssetList(const std::string& tag) {
        auto asset = std::make_unique<Vela::ActionListAsset>();
        asset->actions = {Step(tag)};
        assets.push_back(std::move(asset));
        return assets.back().get();
    }

    Vela::SceneSettings* scene = nullptr;
    // Owns the assets, since the settings are given the raw pointers that AssetList returns. Each
    // asset is allocated on its own, so those pointers stay valid when the vector grows.
    std::vector<std::unique_ptr<Vela::ActionListAsset>> assets;
};

TEST_F(SceneListsTest, EachListRunsFromItsSource) {
    for (const Vela::ActionListSource source :
         {Vela::ActionListSource::InScene, Vela::ActionListSource::AssetFile}) {
        const std::string kind = source == Vela::ActionListSource::InScene ? "scene " : "asset ";
        // Lists of both kinds are assigned in each round, so the prefix of a tag shows which
        // source was used. With InScene the trace must hold "scene start", "scene load" and "scene
        // var", and no "asset" entry.
        scene->actionListSource = source;
        scene->cutsceneOnStart = SceneList("scene start");
        scene->cutsceneOnLoad = SceneList("scene load");
        scene->cutsceneOnVarChange = SceneList("scene var");
        scene->actionListAssetOnStart = AssetList("asset start");
        scene->actionListAssetOnLoad = AssetList("asset load");
        scene->actionListAssetOnVarChange = AssetList("asset var");
        Trace().clear();
        scene->RunStartLogic();
        scene->RunLoadLogic();
        scene->PlayVarChangeCutscene();
        Tick();
        EXPECT_EQ(Trace(), (Strings{kind + "start", kind + "load", kind + "var"}));
    }
}

TEST_F(SceneListsTest, AVariableChangeRunsItsListOnTheNextReturnToGameplay) {
    scene->cutsceneOnVarChange = SceneList("changed");
    auto* blocking = World().CreateObject("Blocking")->AddComponent<Vela::Cutscene>();
    auto hold = std::make_shared<VelaTest::TestHold>();
    hold->tag = "hold";
    blocking->actions = {hold};
    blocking->Interact();
    Tick();
    Vela::KickStarter::actionListManager()->VariableChanged();
    Tick(2);
    EXPECT_EQ(Trace(), Strings{"hold"}) << "not while gameplay is blocked";
    hold->release = true;
    Tick(3);
    EXPECT_EQ(Trace(), (Strings{"hold", "changed"}));

    // Gives a second return to gameplay with no new variable change before it, so "changed" must
    // not be added again.
    blocking->Interact();
    Tick();
    hold->release = true;
    Tick(3);
    EXPECT_EQ(Trace(), (Strings{"hold", "changed", "hold"})) << "once per change";
}

TEST_F(SceneListsTest, AStarterInASceneOpenedBesideTheMainOneRunsOnStart) {
    // The set-up has already cleared the trace, so its one entry can only come from the scene
    // added here.
    ASSERT_TRUE(changer->AddSubScene(5));
    Tick(2);
    EXPECT_EQ(Trace(), Strings{"wing opened"});
}

}  // namespace
