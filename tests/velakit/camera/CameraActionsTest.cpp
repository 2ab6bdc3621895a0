// The camera actions run in a list (waiting where asked) and skipped (leaving the end state at
// once), and the player's skip of a cutscene blacking the screen out.
#include <gtest/gtest.h>

#include <memory>

#include "tests/velakit/actions/ListFixture.h"
#include "tests/velakit/camera/CameraFixture.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/actions/Cutscene.h"
#include "velakit/actions/catalogue/ActionCamera.h"
#include "velakit/actions/catalogue/ActionCameraCrossfade.h"
#include "velakit/actions/catalogue/ActionCameraShake.h"
#include "velakit/actions/catalogue/ActionFade.h"
#include "velakit/core/SettingsManager.h"

namespace {

// Runs lists of camera actions against the fixture's cameras, once at normal speed and once
// skipped, and checks the state of the main camera. The helpers build the actions and put them
// into a cutscene on a new scene object, which Interact then starts or Skip finishes at once. A
// tick is an eighth of a second, so the tick counts follow from the action times. The last test
// uses another fixture, as it is about the manager ending a running cutscene and not about the
// actions.
class CameraActionsTest : public VelaTest::CameraFixture {
protected:
    Vela::Cutscene* List(std::vector<std::shared_ptr<Vela::Action>> actions) {
        auto* list = World().CreateObject("Camera work")->AddComponent<Vela::Cutscene>();
        list->actions = std::move(actions);
        return list;
    }
    // Despite its name, fadeSpeed takes the length of the fade in seconds. The wait flag is left
    // at its default, which makes the list wait for the fade.
    static std::shared_ptr<Vela::ActionFade> Fade(Vela::FadeType type, float seconds) {
        auto fade = std::make_shared<Vela::ActionFade>();
        fade->fadeType = type;
        fade->fadeSpeed = seconds;
        return fade;
    }
    // Linear and waiting, so the next action begins only when the transition is over.
    std::shared_ptr<Vela::ActionCamera> Switch(const std::string& camera, float seconds) {
        auto action = std::make_shared<Vela::ActionCamera>();
        action->linkedCamera = Camera(camera);
        action->transitionTime = seconds;
        action->moveMethod = Vela::MoveMethod::Linear;
        action->willWait = true;
        return action;
    }
    bool Running(const Vela::ActionList* list) const {
        return Vela::KickStarter::actionListManager()->IsListRunning(list);
    }
};

TEST_F(CameraActionsTest, AListFadesOutSwitchesCameraShakesAndFadesBackIn) {
    auto shake = std::make_shared<Vela::ActionCameraShake>();
    shake->intensity = 1;
    shake->duration = 0.5f;
    Vela::Cutscene* list = List({Fade(Vela::FadeType::fadeOut, 0.5f), Switch("Right", 1.0f), shake,
                                 Fade(Vela::FadeType::fadeIn, 0.5f)});
    list->Interact();
    Tick(2);
    EXPECT_GT(main->GetFadeAlpha(), 0.0f);
    EXPECT_LT(main->GetFadeAlpha(), 1.0f);
    EXPECT_EQ(main->attachedCamera(), nullptr) << "the fade is waited for";
    // 0.625 s in all: the 0.5 s fade out is done and the one-second switch has begun. The screen
    // stays black because the fade in comes later in the list.
    Tick(3);
    EXPECT_EQ(main->GetFadeAlpha(), 1.0f);
    EXPECT_EQ(main->attachedCamera(), Camera("Right"));
    EXPECT_TRUE(main->IsInTransition());
    // At 1.625 s the switch is over, and the shake and the fade in, each half a second long, run
    // side by side.
    Tick(8);
    EXPECT_FALSE(main->IsInTransition());
    EXPECT_TRUE(main->IsShaking()) << "the shake does not wait";
    EXPECT_TRUE(main->isFading());
    Tick(6);
    EXPECT_EQ(main->GetFadeAlpha(), 0.0f);
    EXPECT_FALSE(Running(list));
}

TEST_F(CameraActionsTest, SkippingLeavesEveryCameraActionAtItsEnd) {
    auto crossfade = std::make_shared<Vela::ActionCameraCrossfade>();
    crossfade->linkedCamera = Camera("Front");
    auto shake = std::make_shared<Vela::ActionCameraShake>();
    Vela::Cutscene* list =
        List({Switch("Right", 2.0f), crossfade, shake, Fade(Vela::FadeType::fadeOut, 3.0f)});
    // Gives the skip a running shake to end. Its ten seconds could not run out by themselves, as
    // no frame passes in this test.
    main->Shake(1.0f, 10.0f, Vela::CameraShakeEffect::Translate);
    // No tick follows, so every state checked below has to be reached within this call.
    list->Skip();
    // The actions are skipped in list order, so the crossfade's camera replaces the one that the
    // switch set before it.
    EXPECT_EQ(main->attachedCamera(), Camera("Front"));
    EXPECT_FALSE(main->IsInTransition());
    EXPECT_FALSE(main->IsCrossfading());
    EXPECT_FALSE(main->IsShaking());
    EXPECT_EQ(main->GetFadeAlpha(), 1.0f);
}

TEST_F(CameraActionsTest, ReturningToTheLastCameraTakesTheOneBeforeThePresentOne) {
    main->SetGameCamera(Camera("Left"));
    main->SetGameCamera(Camera("Right"));
    // Front is linked only as a decoy: if returnToLast were ignored, the list would end there and
    // not at Left. The zero time makes the change immediate, without a tick.
    auto back = Switch("Front", 0.0f);
    back->returnToLast = true;
    List({back})->Interact();
    EXPECT_EQ(main->attachedCamera(), Camera("Left"));
}

class SkipBlackOutTest : public VelaTest::ListFixture {};

TEST_F(SkipBlackOutTest, ThePlayersSkipBlacksTheScreenOutWhenTheSettingsAskForIt) {
    Vela::SettingsManager* settings = Vela::KickStarter::settingsManager();
    Vela::MainCamera* camera = Vela::KickStarter::mainCamera();
    ASSERT_NE(camera, nullptr);
    for (const bool blackOut : {false, true}) {
        settings->blackOutWhenSkipping = blackOut;
        // Cleared in each round, so the count read afterwards comes from this skip alone.
        camera->overlayFrames = 0;
        // The holding step keeps the list running, so there is still a cutscene to end after the
        // tick.
        auto* scene = List(blackOut ? "Black" : "Plain", {Step<VelaTest::TestHold>("hold")});
        scene->Interact();
        Tick();
        ASSERT_TRUE(lists->IsInSkippableCutscene());
        lists->EndCutscene();
        EXPECT_EQ(camera->overlayFrames, blackOut ? 4 : 0);
        // Six ticks outlast the four overlay frames, so the next round does not begin under the
        // overlay.
        Tick(6);
    }
    settings->blackOutWhenSkipping = false;
}

}  // namespace
