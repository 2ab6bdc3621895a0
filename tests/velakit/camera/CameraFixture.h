#pragma once
// The camera root (tests/data/velakit/camera): Room (0) with a tagged main camera at (0, 0, -30),
// game cameras Left (constant ID 701, facing a red wall) and Right (702, turned 90 degrees,
// looking away from the walls), Front (facing the blue wall), a 2D drag camera "Drag" limited to
// -3..4 across and locked up and down, and the player "Hero" with its first-person "Eyes" (703);
// Porch (1) holds only a main camera. Frames are 1/8 s unless a test asks otherwise, so times add
// up exactly.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/UiTextures.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/camera/_Camera.h"
#include "velakit/core/KickStarter.h"

namespace VelaTest {

class CameraFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.125;

    void SetUp() override {
        RegisterTypesOnce();
        Engine::RuntimeConfig config = ContentConfig("camera");
        config.fixedFrameSeconds = FrameSeconds();
        runtime = std::make_unique<Engine::Runtime>(config);
        ASSERT_TRUE(runtime->Scenes().Load("Room"));
        // Past the frames that a scene taking over holds the screen black for.
        Tick(6);
        main = Vela::KickStarter::mainCamera();
        ASSERT_NE(main, nullptr);
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        runtime.reset();
    }

    /// Seconds per frame.
    virtual double FrameSeconds() const { return kFrame; }
    void Tick(int frames = 1) { runtime->Tick(frames); }
    Engine::SceneWorld& World() { return runtime->World(); }

    /// The component T on the active scene's object `name`.
    template <class T>
    T* Find(const std::string& name) {
        Engine::SceneObject* object = World().FindObject(name);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    Vela::_Camera* Camera(const std::string& name) { return Find<Vela::_Camera>(name); }
    Engine::Vector3 MainPosition() const { return main->Owner().transform.Position(); }

    /// Entries of the UI's texture table that are alive now, the white texture included.
    static int LiveUiTextures() {
        int live = 0;
        for (Engine::UiTextureId id = 0; id < 4096; ++id) {
            live += Engine::UiTextures::Pixels(id) != nullptr ? 1 : 0;
        }
        return live;
    }

    std::unique_ptr<Engine::Runtime> runtime;
    Vela::MainCamera* main = nullptr;
};

}  // namespace VelaTest
