#pragma once
// A runtime over a small framework content root (tests/data/velakit/<root>), with the engine's
// and the framework's types registered and a manual clock of `kFrame` seconds per frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/Velakit.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"

namespace VelaTest {

using Vela::RegisterTypesOnce;

inline std::filesystem::path DataRoot(const std::string& root) {
    return std::filesystem::path(VELA_TEST_DATA_DIR) / "velakit" / root;
}

class VelaFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.1;

    void SetUp() override {
        RegisterTypesOnce();
        Vela::StateHandler::SetAudioListenerPaused(false);
        Engine::RuntimeConfig config;
        config.fixedFrameSeconds = kFrame;
        config.contentRoot = DataRoot(RootName());
        runtime = std::make_unique<Engine::Runtime>(config);
    }
    void TearDown() override { runtime.reset(); }

    /// The content root under tests/data/velakit/.
    virtual std::string RootName() const { return "core"; }

    bool Load(const std::string& sceneName) { return runtime->Scenes().Load(sceneName); }
    void Tick(int frames = 1) { runtime->Tick(frames); }
    Engine::SceneWorld& World() { return runtime->World(); }
    static Vela::StateHandler* Handler() { return Vela::KickStarter::stateHandler(); }

    std::unique_ptr<Engine::Runtime> runtime;
};

}  // namespace VelaTest
