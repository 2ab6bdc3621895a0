#pragma once
// A runtime over a small framework content root (tests/data/velakit/<root>), with the engine's
// and the framework's types registered and a manual clock of `kFrame` seconds per frame.
// A root holds only what is its own; the assets it leaves out come from the shared roots beside
// it: persistent-engine (the persistent engine template), then shared (References and the
// managers as most roots have them).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/Velakit.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"

namespace VelaTest {

using Vela::RegisterTypesOnce;

/// tests/data/velakit/<root>
inline std::filesystem::path DataRoot(const std::string& root) {
    return std::filesystem::path(VELA_TEST_DATA_DIR) / "velakit" / root;
}

/// The roots searched after a framework root, in order.
inline std::vector<std::string> SharedRoots() {
    return {"persistent-engine", "shared"};
}

/// A runtime set-up over tests/data/velakit/<root> that falls back on the `shared` roots.
inline Engine::RuntimeConfig ContentConfig(const std::string& root,
                                           const std::vector<std::string>& shared = SharedRoots()) {
    Engine::RuntimeConfig config;
    config.contentRoot = DataRoot(root);
    for (const std::string& name : shared) {
        config.extraContentRoots.push_back(DataRoot(name));
    }
    return config;
}

class VelaFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.1;

    void SetUp() override {
        RegisterTypesOnce();
        Vela::StateHandler::SetAudioListenerPaused(false);
        Engine::RuntimeConfig config = ContentConfig(RootName(), FallbackRoots());
        config.fixedFrameSeconds = kFrame;
        runtime = std::make_unique<Engine::Runtime>(config);
    }
    void TearDown() override { runtime.reset(); }

    /// The content root under tests/data/velakit/.
    virtual std::string RootName() const { return "core"; }
    /// The roots it falls back on.
    virtual std::vector<std::string> FallbackRoots() const { return SharedRoots(); }

    bool Load(const std::string& sceneName) { return runtime->Scenes().Load(sceneName); }
    void Tick(int frames = 1) { runtime->Tick(frames); }
    Engine::SceneWorld& World() { return runtime->World(); }
    static Vela::StateHandler* Handler() { return Vela::KickStarter::stateHandler(); }

    std::unique_ptr<Engine::Runtime> runtime;
};

}  // namespace VelaTest
