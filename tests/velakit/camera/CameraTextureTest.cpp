// The pictures of the screen that overlays and crossfades make: handed across scene changes,
// given back when replaced, and dropped when their fade ends however it ends.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Image.h"
#include "tests/velakit/camera/CameraFixture.h"
#include "velakit/core/StateHandler.h"
#include "velakit/save/SaveSystem.h"
#include "velakit/scenes/SceneChanger.h"

namespace {

class CameraTextureTest : public VelaTest::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        Vela::SaveSystem* save = Vela::KickStarter::saveSystem();
        ASSERT_NE(save, nullptr);
        // A small stand-in for the renderer's last frame, so pictures are taken headless.
        save->screenCapture = [](Engine::Image& out) {
            out.Resize(8, 4, 10, 200, 30, 255);
            return true;
        };
    }
    void TearDown() override {
        if (Vela::SaveSystem* save = Vela::KickStarter::saveSystem()) {
            save->screenCapture = nullptr;
        }
        CameraFixture::TearDown();
    }
    Vela::MainCamera* Main() { return Vela::KickStarter::mainCamera(); }
};

// The picture is taken at the end of the frame the change was asked in; the next scene's main
// camera shows it, fully, over the frames it holds the screen covered for.
TEST_F(CameraTextureTest, TheOverlayPictureCoversTheChangeAndIsShownByTheNextScene) {
    Vela::SceneChanger* changer = Vela::KickStarter::sceneChanger();
    changer->ChangeScene(1, false, false, true);
    Tick();
    Vela::MainCamera* porch = Main();
    ASSERT_EQ(World().ActiveScene()->name, "Porch");
    ASSERT_NE(porch->ActualFadeTexture().Picture(), nullptr);
    EXPECT_EQ(porch->ActualFadeTexture().Picture()->width, 8);
    Tick();
    EXPECT_TRUE(porch->IsShowingForcedOverlay());
    EXPECT_EQ(porch->Overlay().ShownTexture(), porch->ActualFadeTexture().Id());
    EXPECT_EQ(porch->Overlay().ShownAlpha(), 1.0f);
    EXPECT_EQ(changer->GetAndResetTransitionTexture(), nullptr) << "taken over by the camera";
}

TEST_F(CameraTextureTest, AThousandOverlaidSceneChangesHoldNoMorePicturesThanOne) {
    Vela::SceneChanger* changer = Vela::KickStarter::sceneChanger();
    const auto change = [&](int32_t scene) {
        changer->ChangeScene(scene, false, true, true);
        for (int i = 0; i < 10 && (changer->isLoading || i == 0); ++i) {
            Tick();
        }
    };
    change(1);
    change(0);
    const int settled = LiveUiTextures();
    for (int i = 0; i < 1000; ++i) {
        change(i % 2);
    }
    EXPECT_EQ(LiveUiTextures(), settled);
}

TEST_F(CameraTextureTest, ReplacingTheFadeTextureGivesTheOldPictureBack) {
    const int before = LiveUiTextures();
    for (int i = 0; i < 50; ++i) {
        main->TakeOverlayScreenshot();
    }
    EXPECT_EQ(LiveUiTextures(), before + 1);
    main->FadeIn(0.0f);
    EXPECT_EQ(LiveUiTextures(), before) << "the end of the fade releases its texture";
}

TEST_F(CameraTextureTest, ACrossfadeFadesThePictureOfTheOldViewAway) {
    main->SetGameCamera(Camera("Left"));
    main->Crossfade(1.0f, Camera("Front"));
    Tick();
    EXPECT_TRUE(main->IsCrossfading());
    EXPECT_EQ(main->attachedCamera(), Camera("Front")) << "attached at once";
    Tick(4);
    EXPECT_NEAR(main->Overlay().ShownAlpha(), 0.5f, 1e-4);
    EXPECT_NE(main->Overlay().ShownTexture(), Engine::kUiWhiteTexture);
    Tick(4);
    EXPECT_FALSE(main->IsCrossfading());
    EXPECT_FALSE(main->Overlay().IsShown());
}

// However a crossfade's fade ends, the next fade must draw the fade texture, not the picture of
// a view that is long gone.
TEST_F(CameraTextureTest, ACrossfadeWhoseFadeEndsEarlyIsStopped) {
    const int before = LiveUiTextures();
    main->SetGameCamera(Camera("Left"));
    main->Crossfade(0.0f, Camera("Front"));
    Tick();
    EXPECT_FALSE(main->IsCrossfading()) << "a crossfade of no duration";
    EXPECT_EQ(LiveUiTextures(), before);

    main->Crossfade(1.0f, Camera("Left"));
    Tick(2);
    ASSERT_TRUE(main->IsCrossfading());
    Vela::KickStarter::stateHandler()->SetEnforcePauseMode(true);
    Tick();
    Vela::KickStarter::stateHandler()->SetEnforcePauseMode(false);
    EXPECT_FALSE(main->IsCrossfading()) << "cancelled by the pause";
    EXPECT_EQ(LiveUiTextures(), before);

    main->FadeOut(1.0f, true);
    Tick(4);
    EXPECT_EQ(main->Overlay().ShownTexture(), Engine::kUiWhiteTexture) << "the plain fade";
}

}  // namespace
