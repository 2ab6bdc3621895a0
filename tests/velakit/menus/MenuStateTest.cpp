// A menu's states on the "menus" root: turning on and off with and without fades, locking
// (also in the middle of a fade-in), reversing fades, the custom fade curve, and crossfades.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/velakit/menus/MenuFixture.h"
#include "velakit/core/StateHandler.h"
#include "velakit/interaction/Hotspot.h"
#include "velakit/scenes/SceneChanger.h"

namespace {

using Vela::Menu;
using VelaTest::MenuFixture;

// Turns the root's menus on and off, locks them or changes their settings, then advances frames
// and reads the state, the transition progress and the canvas. Fades move only with the frames:
// each frame is 0.1 s, so a menu with fadeSpeed 1 gains or loses 0.1 of progress a frame and needs
// ten frames for a whole fade. The frame counts in the tests follow from this and must change with
// the fade speeds in the root. Menus also act on shared state, such as the game's pause, the
// manager's pending crossfade and its background alpha, so several tests check those too.
class MenuStateTest : public MenuFixture {};

TEST_F(MenuStateTest, ALockedMenuNeverTurnsOnAndMakesNoCanvas) {
    Menu* pause = MenuNamed("Pause");
    ASSERT_NE(pause, nullptr);
    ASSERT_EQ(pause->RuntimeCanvas(), nullptr) << "a template canvas is made when first needed";
    pause->SetLocked(true);

    EXPECT_FALSE(pause->TurnOn(true));
    EXPECT_FALSE(pause->TurnOn(false));
    // 1.5 s is longer than the menu's one-second fade, so a fade that had started in spite of the
    // lock would be complete by now.
    Tick(15);
    EXPECT_TRUE(pause->IsOff());
    EXPECT_FALSE(pause->IsVisible());
    EXPECT_EQ(pause->RuntimeCanvas(), nullptr);
    EXPECT_FALSE(menus->ArePauseMenusOn()) << "a locked menu does not pause the game";
    // The menu is already off, so there is nothing to turn off and the call reports false.
    EXPECT_FALSE(pause->TurnOff(false));

    pause->SetLocked(false);
    EXPECT_TRUE(pause->TurnOn(false));
    EXPECT_TRUE(pause->IsVisible());
    ASSERT_NE(pause->RuntimeCanvas(), nullptr);
    EXPECT_TRUE(pause->RuntimeCanvas()->Owner().ActiveInHierarchy());
}

TEST_F(MenuStateTest, AMenuLockedDuringItsFadeInEndsHidden) {
    Menu* pause = MenuNamed("Pause");
    ASSERT_TRUE(pause->TurnOn(true));
    // Four frames bring the progress to about 0.4, well inside the fade, so the lock arrives while
    // the menu is partly shown.
    Tick(4);
    ASSERT_TRUE(pause->IsFadingIn());
    ASSERT_GT(pause->TransitionProgress(), 0.2f);

    pause->SetLocked(true);
    EXPECT_TRUE(pause->IsFadingOut()) << "it fades out from where it stood";
    Tick(20);
    EXPECT_FALSE(pause->IsFading());
    EXPECT_FALSE(pause->IsVisible());
    EXPECT_FALSE(pause->IsEnabled());
    EXPECT_FLOAT_EQ(pause->TransitionProgress(), 0.0f);
    EXPECT_FALSE(pause->RuntimeCanvas()->Owner().ActiveInHierarchy());
    EXPECT_FALSE(menus->ArePauseMenusOn());
}

TEST_F(MenuStateTest, TurningOnWhileFadingOutReversesFromTheSameProgress) {
    Menu* pause = MenuNamed("Pause");  // fadeSpeed 1
    pause->TurnOn(false);
    ASSERT_TRUE(pause->TurnOff(true));
    Tick(7);
    // Seven frames down from 1 leave 1 - 0.7 = 0.3. The tolerance is about half a frame's step.
    ASSERT_NEAR(pause->TransitionProgress(), 0.3f, 0.051f);
    const float from = pause->TransitionProgress();

    ASSERT_TRUE(pause->TurnOn(true));
    EXPECT_TRUE(pause->IsFadingIn());
    const Engine::CanvasGroup* group =
        pause->RuntimeCanvas()->Owner().GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    Tick(1);
    EXPECT_NEAR(pause->TransitionProgress(), from + 0.1f, 0.001f);
    EXPECT_NEAR(group->alpha, pause->TransitionProgress(), 0.001f);
    // Counts the frames still needed after the one just played. From 0.3 this is 0.7 / 0.1 - 1 =
    // 6: five frames that still fade and a sixth that ends it. Taking off 1e-3 keeps a tiny float
    // excess over 6 from being rounded up to 7.
    const int framesLeft = static_cast<int>(std::ceil((1.0f - from) / 0.1f - 1.0f - 1e-3f));
    Tick(framesLeft - 1);
    EXPECT_TRUE(pause->IsFadingIn());
    Tick(1);
    EXPECT_TRUE(pause->IsOn());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(MenuStateTest, AnInstantTurnOffDuringAFadeOutTurnsTheMenuOffAtOnce) {
    Menu* pause = MenuNamed("Pause");
    pause->TurnOn(false);
    pause->TurnOff(true);
    Tick(3);
    ASSERT_TRUE(pause->IsFadingOut());

    // The menu is already on its way out, yet the instant call counts as a change and returns
    // true, because it cuts the fade short.
    EXPECT_TRUE(pause->TurnOff(false));
    EXPECT_FALSE(pause->IsEnabled());
    EXPECT_FALSE(pause->IsFading());
    EXPECT_FLOAT_EQ(pause->TransitionProgress(), 0.0f);
    EXPECT_FALSE(pause->RuntimeCanvas()->Owner().ActiveInHierarchy());
    EXPECT_FALSE(menus->ArePauseMenusOn());

    // The same once the menu was locked while fading out.
    pause->TurnOn(false);
    // Locking a menu that is fully on starts its fade-out, and the lock does not stop the instant
    // turn-off that follows.
    pause->SetLocked(true);
    ASSERT_TRUE(pause->IsFadingOut());
    EXPECT_TRUE(pause->TurnOff(false));
    EXPECT_FALSE(pause->IsEnabled());
}

// GetFadeProgress gives the hidden share, which is 1 minus the curve's value. The transition
// progress is first stretched over the time between the first and last key. With keys at 2 and 4,
// progress 0.5 is read at time 3, where the value is 0.5, so 0.5 is hidden. With a first key of
// value 0.2, progress 0 leaves 0.8 hidden.
TEST_F(MenuStateTest, ACustomFadeCurveRunsFromItsFirstKeyToItsLast) {
    struct Case {
        const char* what;
        std::vector<Engine::Keyframe> keys;
        float progress;
        float hidden;
    };
    const Case cases[] = {
        {"keys 0..1, half way", {{0, 0}, {1, 1}}, 0.5f, 0.5f},
        {"keys 2..4: progress 0 is the first key", {{2, 0}, {4, 1}}, 0.0f, 1.0f},
        {"keys 2..4: half way is time 3", {{2, 0}, {4, 1}}, 0.5f, 0.5f},
        {"keys 2..4: progress 1 is the last key", {{2, 0}, {4, 1}}, 1.0f, 0.0f},
        {"keys 1..1.5", {{1, 0.2f}, {1.5f, 1}}, 0.0f, 0.8f},
    };
    Menu* pause = MenuNamed("Pause");
    pause->panMovement = Vela::PanMovement::CustomCurve;
    for (const Case& c : cases) {
        // Linear takes a start time and value and then an end time and value, so only the first
        // and last key of a case shape its curve.
        pause->timeCurve = Engine::AnimationCurve::Linear(c.keys.front().time, c.keys.front().value,
                                                          c.keys.back().time, c.keys.back().value);
        pause->ForceOff(true);
        // Progress 0 is simply the menu left off, and progress 1 is the menu turned on at once.
        // Only values in between need a fade.
        if (c.progress > 0.0f) {
            pause->TurnOn(false);
        }
        if (c.progress > 0.0f && c.progress < 1.0f) {
            pause->TurnOff(true);
            // Fades out from 1, so progress 0.5 takes lround(0.5 / 0.1) = 5 frames. Rounding
            // matters because the float quotient may fall just short of a whole number, and a
            // plain cast would then lose a frame.
            Tick(static_cast<int>(std::lround((1.0f - c.progress) / 0.1f)));
        }
        ASSERT_NEAR(pause->TransitionProgress(), c.progress, 0.001f) << c.what;
        EXPECT_NEAR(pause->GetFadeProgress(), c.hidden, 0.01f) << c.what;
    }
}

TEST_F(MenuStateTest, ACrossfadeTurnsTheTargetOnWhenTheSourceHasFadedOut) {
    Menu* pause = MenuNamed("Pause");      // fadeSpeed 1
    Menu* options = MenuNamed("Options");  // fadeSpeed 0.5
    Menu* inventory = MenuNamed("Inventory");
    options->TurnOn(false);
    ASSERT_TRUE(inventory->IsOn()) << "enabled on start";

    menus->CrossFade(pause);
    EXPECT_TRUE(options->IsFadingOut());
    EXPECT_FALSE(inventory->IsEnabled()) << "a menu without a transition is forced off";
    EXPECT_FALSE(pause->IsEnabled()) << "the target waits";
    // At fadeSpeed 0.5 the source needs five frames. Four leave it just short of the end, and the
    // next two cover the fifth frame and one more.
    Tick(4);
    EXPECT_FALSE(pause->IsEnabled());
    Tick(2);
    EXPECT_TRUE(options->IsOff());
    EXPECT_TRUE(pause->IsFadingIn()) << "on once the source is gone, 0.5 s later";
    // The target is cleared once it has been turned on, so it cannot be turned on a second time by
    // the same crossfade.
    EXPECT_EQ(menus->CrossFadeTarget(), nullptr);

    // With nothing visible the target turns on at once.
    pause->ForceOff(true);
    menus->CrossFade(options);
    EXPECT_TRUE(options->IsFadingIn());
}

// Each case starts a crossfade from Options to Pause and breaks into it before Options has gone.
// Toggle takes the part of the other menu, used only by the case that starts a second crossfade.
TEST_F(MenuStateTest, APendingCrossfadeIsDroppedWhenReplacedForcedOffOrReopened) {
    Menu* pause = MenuNamed("Pause");
    Menu* options = MenuNamed("Options");
    Menu* toggle = MenuNamed("Toggle");
    struct Case {
        const char* what;
        void (*interrupt)(Vela::PlayerMenus&, Menu& source, Menu& other);
        bool otherOn;
    };
    const Case cases[] = {
        {"a second crossfade replaces it",
         [](Vela::PlayerMenus& m, Menu&, Menu& other) { m.CrossFade(&other); }, true},
        {"its source is forced off",
         [](Vela::PlayerMenus&, Menu& source, Menu&) { source.ForceOff(); }, false},
        {"its source is turned on again",
         [](Vela::PlayerMenus&, Menu& source, Menu&) { source.TurnOn(true); }, false},
    };
    for (const Case& c : cases) {
        for (Menu* m : {pause, options, toggle}) {
            m->ForceOff(true);
        }
        // Inventory starts enabled in this root, so it is turned off as well, which leaves Options
        // as the source of the fade.
        MenuNamed("Inventory")->ForceOff(true);
        options->TurnOn(false);
        menus->CrossFade(pause);
        // Two of the source's five fade frames, so the interruption comes while the target is
        // still waiting.
        Tick(2);
        ASSERT_TRUE(options->IsFadingOut()) << c.what;
        c.interrupt(*menus, *options, *toggle);
        // Far longer than the 0.5 s source fade, so a target that was kept by mistake would have
        // turned on by now.
        Tick(20);
        EXPECT_FALSE(pause->IsEnabled()) << c.what << ": the first target never turns on late";
        EXPECT_EQ(toggle->IsEnabled(), c.otherOn) << c.what;
    }
}

TEST_F(MenuStateTest, ABlockingMenuPausesTheGameAndFadesInItsBackground) {
    Menu* pause = MenuNamed("Pause");
    ASSERT_EQ(Handler()->gameState(), Vela::GameState::Normal);
    pause->TurnOn(false);
    EXPECT_EQ(Handler()->gameState(), Vela::GameState::Paused);
    // The background gains 0.1 a frame, so nine frames leave it below 1 and the tenth completes
    // it.
    Tick(9);
    EXPECT_LT(menus->pauseAlpha, 1.0f);
    Tick(1);
    EXPECT_FLOAT_EQ(menus->pauseAlpha, 1.0f);
    pause->TurnOff(true);
    // Ten frames for the menu's own fade and one more before the game state is read.
    Tick(11);
    EXPECT_EQ(Handler()->gameState(), Vela::GameState::Normal);
}

}  // namespace

namespace {

TEST_F(MenuStateTest, AppearRulesTurnMenusOnAndOffWithTheGame) {
    Menu* menu = MenuNamed("Toggle");
    Menu* pause = MenuNamed("Pause");
    Vela::SceneChanger* changer = Vela::KickStarter::sceneChanger();
    ASSERT_NE(changer, nullptr);
    Engine::SceneObject* hotspotObject = World().CreateObject("Door");
    Vela::Hotspot* door = hotspotObject->AddComponent<Vela::Hotspot>();

    // `before` sets up the situation a rule looks at, and `on` is whether Toggle is expected to be
    // enabled one frame later. The lambdas capture nothing, as they must convert to a plain
    // function pointer, so all they work on is passed in.
    struct Case {
        const char* what;
        Vela::AppearType type;
        void (*before)(Vela::PlayerMenus&, Menu& pause, Vela::SceneChanger&, Vela::Hotspot*);
        bool on;
    };
    const Case cases[] = {
        {"during gameplay, in gameplay", Vela::AppearType::DuringGameplay,
         [](Vela::PlayerMenus&, Menu&, Vela::SceneChanger&, Vela::Hotspot*) {}, true},
        {"during gameplay, paused", Vela::AppearType::DuringGameplay,
         [](Vela::PlayerMenus&, Menu& p, Vela::SceneChanger&, Vela::Hotspot*) { p.TurnOn(false); },
         false},
        {"except when paused, paused", Vela::AppearType::ExceptWhenPaused,
         [](Vela::PlayerMenus&, Menu& p, Vela::SceneChanger&, Vela::Hotspot*) { p.TurnOn(false); },
         false},
        {"except when paused, in gameplay", Vela::AppearType::ExceptWhenPaused,
         [](Vela::PlayerMenus&, Menu&, Vela::SceneChanger&, Vela::Hotspot*) {}, true},
        {"while loading, loading", Vela::AppearType::WhileLoading,
         [](Vela::PlayerMenus&, Menu&, Vela::SceneChanger& c, Vela::Hotspot*) {
             // Only the flag is set and no scene is loaded, so the rule can be tested without
             // replacing the room under the menus.
             c.isLoading = true;
         },
         true},
        {"while loading, not loading", Vela::AppearType::WhileLoading,
         [](Vela::PlayerMenus&, Menu&, Vela::SceneChanger&, Vela::Hotspot*) {}, false},
        {"on interaction, opened for a hotspot", Vela::AppearType::OnInteraction,
         [](Vela::PlayerMenus& m, Menu&, Vela::SceneChanger&, Vela::Hotspot* h) {
             m.SetInteractionMenus(true, h, nullptr);
         },
         true},
        {"on interaction, closed", Vela::AppearType::OnInteraction,
         [](Vela::PlayerMenus& m, Menu&, Vela::SceneChanger&, Vela::Hotspot* h) {
             m.SetInteractionMenus(true, h, nullptr);
             m.CloseInteractionMenus();
         },
         false},
    };
    for (const Case& c : cases) {
        // Both menus start each case off, so the result comes from the rule and not from what the
        // previous case left on.
        pause->ForceOff(true);
        menu->ForceOff(true);
        changer->isLoading = false;
        menu->appearType = c.type;
        c.before(*menus, *pause, *changer, door);
        Tick(1);
        EXPECT_EQ(menu->IsEnabled(), c.on) << c.what;
        // Undoes what `before` may have set and runs a frame on it, or an open interaction or the
        // loading flag would carry over into the next case.
        changer->isLoading = false;
        menus->CloseInteractionMenus();
        Tick(1);
    }
    // The last case closed the interaction menus, so this also shows that closing leaves the
    // menu's hotspot in place.
    EXPECT_EQ(menu->TargetHotspot(), door) << "the interaction menu knows what it serves";
}

}  // namespace

namespace {

TEST_F(MenuStateTest, UiMenusFollowTheFingerAndSitOnTheirHotspot) {
    Menu* menu = MenuNamed("Toggle");
    // The menu is turned on by hand here, so its place is tested apart from the rules that turn
    // menus on and off.
    menu->appearType = Vela::AppearType::Manual;
    menu->uiPositionType = Vela::UIPositionType::FollowCursor;
    ASSERT_TRUE(menu->TurnOn(false));
    const auto centre = [menu] {
        const Engine::Rect r = menu->RectTransform()->ScreenRect();
        return Engine::Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    };
    Engine::ScriptedInput script;
    script.AddDrag(NextFrame(), 0, {600, 300}, {200, 100}, 4);
    Play(std::move(script));
    // Runs past the end of the drag, so the menu is measured at the drag's last point and not on
    // the way.
    Tick(7);
    EXPECT_NEAR(centre().x, 200.0f, 1.0f);
    EXPECT_NEAR(centre().y, 100.0f, 1.0f);

    // Kept on the screen: the 200 x 120 panel's centre stops 100 and 60 from the edges.
    Engine::ScriptedInput corner;
    corner.AddDrag(NextFrame(), 0, {200, 100}, {5, 440}, 4);
    Play(std::move(corner));
    Tick(7);
    // The finger ends at (5, 440), where the panel would stick out on the left and at the top. On
    // the 800 x 450 screen the centre is held at 200 / 2 = 100 and 450 - 120 / 2 = 390.
    EXPECT_NEAR(centre().x, 100.0f, 1.0f);
    EXPECT_NEAR(centre().y, 390.0f, 1.0f);

    Engine::SceneObject* object = World().CreateObject("Door");
    object->transform.SetPosition({1.0f, 0.5f, 5.0f});
    Vela::Hotspot* door = object->AddComponent<Vela::Hotspot>();
    const Engine::Camera* camera = Vela::KickStarter::CameraMain();
    ASSERT_NE(camera, nullptr);
    // The menu sits on the hotspot's icon position, which need not be the object's own position,
    // so the expected point is taken from the former.
    const Engine::Vector3 expected = camera->WorldToScreenPoint(door->GetIconPosition());
    // A point behind the camera has no meaningful place on the screen, and the comparison below
    // would then prove nothing.
    ASSERT_GT(expected.z, 0.0f) << "the door is in front of the camera";
    menu->uiPositionType = Vela::UIPositionType::OnHotspot;
    menu->SetHotspot(door, nullptr);
    Tick(3);
    EXPECT_NEAR(centre().x, expected.x, 1.0f);
    EXPECT_NEAR(centre().y, expected.y, 1.0f);
}

}  // namespace

namespace {

// The element unregisters its menu from its own PreDisplay, while the manager is still walking the
// menus. Removing the menu at that moment would pull the element away under its running method, so
// the removal has to wait for the end of the pass.
TEST_F(MenuStateTest, ACustomMenuUnregisteredDuringTheMenuPassGoesWhenThePassEnds) {
    auto custom = std::make_unique<Menu>();
    custom->title = "Popup";
    auto element = std::make_unique<VelaTest::TestMenuButton>();
    element->title = "Closer";
    element->unregistersItsMenu = true;
    custom->elements.push_back(std::move(element));
    // The manager takes ownership, and the returned pointer is the one the test uses from here on.
    Menu* popup = menus->RegisterCustomMenu(std::move(custom));
    ASSERT_TRUE(popup->TurnOn(false));
    ASSERT_EQ(MenuNamed("Popup"), popup);

    Tick(2);
    EXPECT_EQ(MenuNamed("Popup"), nullptr);
    Engine::LogCapture log;
    // Unregistering a second time is harmless, and no warning comes with false as the second
    // argument. The test itself must not read through popup any more, as the menu has gone.
    menus->UnregisterCustomMenu(popup, false);
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 0u);
}

}  // namespace

namespace {

TEST_F(MenuStateTest, ASceneCanvasMenuRelinksToTheCanvasOfEachNewScene) {
    Menu* menu = MenuNamed("SceneMenu");
    ASSERT_NE(menu, nullptr);
    // Unlike a template menu, which has no canvas before it is first needed, this one has its
    // canvas before any TurnOn.
    Engine::Canvas* first = menu->RuntimeCanvas();
    ASSERT_NE(first, nullptr) << "found in the scene by its constant ID";
    EXPECT_FALSE(first->Owner().ActiveInHierarchy()) << "hidden until the menu turns on";
    ASSERT_TRUE(menu->TurnOn(false));
    EXPECT_TRUE(first->Owner().ActiveInHierarchy());

    // The menu is left on across the load, so finding it off afterwards is the work of the load.
    // The same room is enough, since loading it again makes new objects.
    ASSERT_TRUE(Load("Room"));
    Tick(2);
    Engine::Canvas* second = menu->RuntimeCanvas();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(menu->IsEnabled()) << "a new scene starts its scene menus off";
    ASSERT_TRUE(menu->TurnOn(false));
    EXPECT_TRUE(second->Owner().ActiveInHierarchy());
}

}  // namespace
