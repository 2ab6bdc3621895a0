#pragma once
// The scenes root: Hall (0), Garden (1), Loading (2), Annex (3) with a framework object, a
// camera and a player each (Loading has no player), Broken (4), whose file is cut short, and
// Wing (5), whose list starter (ahead of its framework object) runs "wing opened" on start and
// whose settings name the start list "wing start".
// Hall also holds a remembered Crate (constant ID 501). Starts in Hall with the framework
// running.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneWorld.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/scenes/SceneChanger.h"

namespace VelaTest {

class SceneFixture : public VelaFixture {
protected:
    static constexpr int32_t kHall = 0;
    static constexpr int32_t kGarden = 1;
    static constexpr int32_t kLoading = 2;
    static constexpr int32_t kAnnex = 3;
    static constexpr int32_t kBroken = 4;

    std::string RootName() const override { return "scenes"; }

    void SetUp() override {
        VelaFixture::SetUp();
        ASSERT_TRUE(Load("Hall"));
        Tick();
        changer = Vela::KickStarter::sceneChanger();
        settings = Vela::KickStarter::settingsManager();
        ASSERT_NE(changer, nullptr);
        ASSERT_NE(settings, nullptr);
        before = Vela::EventManager::OnBeforeChangeScene.Add([this] { ++exits; });
    }
    void TearDown() override {
        before.Reset();
        VelaFixture::TearDown();
    }

    static std::string Logged(const std::string& message) {
        return message + std::string(Vela::VelaDebug::kSuffix);
    }
    /// The active scene's name ("" when none).
    std::string Active() {
        const Engine::Scene* scene = World().ActiveScene();
        return scene != nullptr ? scene->name : std::string();
    }
    /// The names of the loaded scenes, in load order.
    std::vector<std::string> Open() {
        std::vector<std::string> names;
        for (const Engine::Scene* scene : World().LoadedScenes()) {
            names.push_back(scene->name);
        }
        return names;
    }
    /// Ticks until the change has arrived, at most `limit` frames; the frames it took.
    int TickWhileLoading(int limit = 100) {
        int frames = 0;
        while (changer->isLoading && frames < limit) {
            Tick();
            ++frames;
        }
        return frames;
    }

    Vela::SceneChanger* changer = nullptr;
    Vela::SettingsManager* settings = nullptr;
    int exits = 0;
    Vela::EventSubscription before;
};

using Strings = std::vector<std::string>;

}  // namespace VelaTest
