// The camera's part of the player record: written on save, restored on the arrival after a load.
#include <gtest/gtest.h>

#include "tests/velakit/camera/CameraFixture.h"
#include "velakit/save/PlayerData.h"

namespace {

// Round trips the main camera through a PlayerData record: save a state, change the live camera,
// load the record and check that the saved state is back. The record goes straight from SaveData
// to LoadData, with game cameras held in it by constant ID.
class CameraSaveTest : public VelaTest::CameraFixture {};

TEST_F(CameraSaveTest, TheAttachedCameraTheLastOneAndARunningShakeComeBack) {
    // The order fills the history: Left, attached last, is saved as 701 in lastNavCamera and Right
    // as 702 in lastNavCamera2.
    main->SetGameCamera(Camera("Right"));
    main->SetGameCamera(Camera("Left"));
    main->Shake(0.5f, 3.0f, Vela::CameraShakeEffect::Rotate);
    Tick();
    const Vela::PlayerData saved = main->SaveData({});
    EXPECT_EQ(saved.gameCamera, 701);
    EXPECT_EQ(saved.lastNavCamera, 701);
    EXPECT_EQ(saved.lastNavCamera2, 702);
    EXPECT_EQ(saved.shakeEffect, static_cast<int32_t>(Vela::CameraShakeEffect::Rotate));
    EXPECT_GT(saved.shakeIntensity, 0.0f);
    EXPECT_NEAR(saved.mainCameraLocX, -20.0f, 1e-4);

    // Moving to Front and ending the shake first means the checks below can pass only through what
    // LoadData restores.
    main->SetGameCamera(Camera("Front"));
    main->StopShaking();
    main->LoadData(saved);
    EXPECT_EQ(main->attachedCamera(), Camera("Left"));
    EXPECT_NEAR(MainPosition().x, -20.0f, 1e-4) << "snapped to it";
    EXPECT_EQ(main->GetLastGameplayCamera(), Camera("Right"));
    EXPECT_TRUE(main->IsShaking());
}

TEST_F(CameraSaveTest, WithoutAGameCameraTheMainCamerasOwnPlaceIsKept) {
    main->Owner().transform.SetPosition({1, 2, 3});
    main->Owner().transform.SetEulerAngles({10, 20, 0});
    const Vela::PlayerData saved = main->SaveData({});
    EXPECT_EQ(saved.gameCamera, 0);
    EXPECT_EQ(saved.shakeIntensity, 0.0f);
    main->Owner().transform.SetPosition({9, 9, 9});
    main->LoadData(saved);
    EXPECT_NEAR(MainPosition().y, 2.0f, 1e-5);
    EXPECT_NEAR(main->Owner().transform.EulerAngles().y, 20.0f, 1e-3);
}

}  // namespace
