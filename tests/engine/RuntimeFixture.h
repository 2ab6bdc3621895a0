#pragma once
// A runtime with a manual clock for tests: every Tick advances time by `kFrame` seconds.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Runtime.h"

namespace EngineTest {

class RuntimeFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.1;

    void SetUp() override {
        Engine::RuntimeConfig config;
        config.fixedFrameSeconds = kFrame;
        config.contentRoot = ContentRoot();
        runtime = std::make_unique<Engine::Runtime>(config);
    }
    void TearDown() override { runtime.reset(); }

    /// Content for this fixture; tests with their own content override it.
    virtual std::filesystem::path ContentRoot() const {
        return std::filesystem::path(VELA_TEST_DATA_DIR) / "runtime";
    }

    void Tick(int frames = 1) { runtime->Tick(frames); }
    Engine::SceneWorld& World() { return runtime->World(); }

    std::unique_ptr<Engine::Runtime> runtime;
};

}  // namespace EngineTest
