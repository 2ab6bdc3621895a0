// Pointers on widgets through scripted touches and mouse: taps click, two fingers work two
// buttons at once, disabled and non-interactable buttons ignore taps, blocking groups hide what
// lies under them, and the pointer reports whether it is over the UI.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/CanvasFixture.h"

namespace {

using Engine::Button;
using Engine::ScriptedInput;
using Engine::TouchPhase;

// A handler that writes down every event it hears.
class Recorder : public Engine::Component, public Engine::PointerHandler {
public:
    // Entries read like `down 3`: the event's name, then the pointer's id, in the order heard.
    std::vector<std::string> heard;
    bool handlesDrag = true;
    // Declining drags while taking the other kinds lets a drag that starts on this widget go to a
    // handler further up the tree.
    bool HandlesPointer(Engine::PointerKind kind) const override {
        return kind != Engine::PointerKind::Drag || handlesDrag;
    }
    void OnPointerDown(const Engine::PointerEvent& e) override { Add("down", e); }
    void OnPointerUp(const Engine::PointerEvent& e) override { Add("up", e); }
    void OnPointerClick(const Engine::PointerEvent& e) override { Add("click", e); }
    void OnPointerEnter(const Engine::PointerEvent& e) override { Add("enter", e); }
    void OnPointerExit(const Engine::PointerEvent& e) override { Add("exit", e); }
    void OnBeginDrag(const Engine::PointerEvent& e) override { Add("begin-drag", e); }
    void OnDrag(const Engine::PointerEvent& e) override { Add("drag", e); }
    void OnEndDrag(const Engine::PointerEvent& e) override { Add("end-drag", e); }

private:
    void Add(const char* what, const Engine::PointerEvent& e) {
        heard.push_back(std::string(what) + " " + std::to_string(e.pointerId));
    }
};

class UiEventTest : public EngineTest::CanvasFixture {
protected:
    Button* MakeButton(const char* name, Engine::Component* parent, float x, float y) {
        Button* button = MakeWidget<Button>(name, parent, x, y, 100, 50);
        // The listener keeps the `name` pointer itself, so callers must pass a string that
        // outlives the button, as a literal does. The shared `clicks` records the order of clicks
        // across buttons.
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    std::vector<std::string> clicks;
};

TEST_F(UiEventTest, ATapClicksTheButtonUnderIt) {
    Button* button = MakeButton("Play", canvas, 10, 10);
    ScriptedInput script;
    // The button covers x 10 to 110 and y 10 to 60. A tap given for frame 2 presses in that frame
    // and lifts in the next, hence Pressed after two ticks and the click after the third.
    script.AddTap(2, 0, 50, 30);   // on it
    script.AddTap(5, 0, 300, 30);  // beside it
    // Down on it, dragged off and let go elsewhere: no click.
    script.AddDrag(8, 0, {50, 30}, {300, 200}, 3);
    // Began and ended before one frame: still a click.
    script.AddTouch(15, 1, TouchPhase::Began, 20, 20);
    script.AddTouch(15, 1, TouchPhase::Ended, 20, 20);
    Play(script);
    Tick(2);
    EXPECT_EQ(Engine::SelectableState::Pressed, button->State());
    EXPECT_TRUE(Ui().IsPointerOverUi(0));
    Tick();
    EXPECT_EQ(std::vector<std::string>{"Play"}, clicks);
    EXPECT_EQ(Engine::SelectableState::Normal, button->State());
    // This runs through the miss, the drag and the touch in frame 15, up to frame 23. One more
    // click than before means that the last touch alone clicked.
    Tick(20);
    EXPECT_EQ((std::vector<std::string>{"Play", "Play"}), clicks);
    EXPECT_FALSE(Ui().IsPointerOverUi(0));
}

TEST_F(UiEventTest, AMouseClickWithinOneFrameClicksAndTheMouseHovers) {
    Button* button = MakeButton("Play", canvas, 10, 10);
    ScriptedInput script;
    script.AddPointer(2, 50, 30);
    // Frame 3 has both the press and the release, so comparing the button between two frames would
    // show no press. Frame 2 moves onto the button without pressing, which highlights it.
    script.AddPointer(3, 50, 30, 0, true);
    script.AddPointer(3, 50, 30, 0, false);
    script.AddPointer(4, 300, 200);
    Play(script);
    Tick(2);
    EXPECT_EQ(Engine::SelectableState::Highlighted, button->State());
    EXPECT_TRUE(Ui().IsPointerOverUi(Engine::kMousePointerId));
    Tick();
    EXPECT_EQ(std::vector<std::string>{"Play"}, clicks);
    Tick();
    EXPECT_EQ(Engine::SelectableState::Normal, button->State());
    EXPECT_FALSE(Ui().IsPointerOverUi(Engine::kMousePointerId));
}

TEST_F(UiEventTest, TwoFingersPressTwoButtonsAtOnce) {
    Button* left = MakeButton("Left", canvas, 10, 10);
    Button* right = MakeButton("Right", canvas, 250, 10);
    ScriptedInput script;
    script.AddTouch(2, 0, TouchPhase::Began, 50, 30);
    script.AddTouch(3, 1, TouchPhase::Began, 300, 30);
    script.AddTouch(5, 1, TouchPhase::Ended, 300, 30);
    script.AddTouch(6, 0, TouchPhase::Ended, 50, 30);
    Play(script);
    Tick(3);
    EXPECT_EQ(Engine::SelectableState::Pressed, left->State());
    EXPECT_EQ(Engine::SelectableState::Pressed, right->State());
    EXPECT_TRUE(Ui().IsPointerOverUi(0));
    EXPECT_TRUE(Ui().IsPointerOverUi(1));
    Tick(2);
    // Clicks come at release, so the finger that pressed second and lifted first is first in the
    // list.
    EXPECT_EQ(std::vector<std::string>{"Right"}, clicks);
    EXPECT_EQ(Engine::SelectableState::Pressed, left->State());
    Tick();
    EXPECT_EQ((std::vector<std::string>{"Right", "Left"}), clicks);
}

TEST_F(UiEventTest, DisabledAndNonInteractableButtonsIgnoreTaps) {
    MakeButton("UnderOff", canvas, 0, 0);  // drawn first: under "Off"
    Button* off = MakeButton("Off", canvas, 10, 10);
    off->interactable = false;
    Engine::RectTransform* panel = MakeRect("Panel", canvas, 0, 100, 400, 100);
    auto* group = panel->Owner().AddComponent<Engine::CanvasGroup>();
    group->interactable = false;
    // Its place is relative to the panel, which starts at y 100, so it covers y 110 to 160 and the
    // tap at (50, 130) meets it.
    Button* grouped = MakeButton("Grouped", panel, 10, 10);
    ScriptedInput script;
    script.AddTap(2, 0, 50, 30);
    script.AddTap(4, 0, 50, 130);
    Play(script);
    Tick(6);
    // `Off` and `UnderOff` both cover (50, 30). A disabled button still takes the pointer, so the
    // one under it must not click in its place. `Grouped` is disabled through its group; its own
    // flag was not touched.
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(Engine::SelectableState::Disabled, off->State());
    EXPECT_EQ(Engine::SelectableState::Disabled, grouped->State());

    // Enabled again, they work.
    off->interactable = true;
    group->interactable = true;
    ScriptedInput again;
    // Frame numbers go on counting across scripts: six frames have passed, so these taps lie ahead
    // in frames 10 and 12, and eight more ticks reach frame 14.
    again.AddTap(10, 0, 50, 30);
    again.AddTap(12, 0, 50, 130);
    Play(again);
    Tick(8);
    EXPECT_EQ((std::vector<std::string>{"Off", "Grouped"}), clicks);
}

TEST_F(UiEventTest, ABlockingGroupHidesWhatLiesUnderItFromThePointer) {
    MakeButton("Under", canvas, 10, 10);
    Engine::Canvas* popup = MakeCanvas("Popup", 1);
    auto* cover = MakeWidget<Engine::CanvasGroup>("Cover", popup, 0, 0, 400, 300);
    ScriptedInput script;
    script.AddTap(2, 0, 50, 30);
    Play(script);
    Tick(4);
    EXPECT_TRUE(clicks.empty());
    // The ray stops at the cover's image, the widget that swallowed the tap.
    EXPECT_EQ(cover->GetComponent<Engine::UiImage>(), Ui().Raycast({50, 30}));

    cover->blocksPointer = false;  // passes the pointer through
    Tick();
    ScriptedInput again;
    again.AddTap(7, 0, 50, 30);
    Play(again);
    Tick(4);
    EXPECT_EQ(std::vector<std::string>{"Under"}, clicks);
}

TEST_F(UiEventTest, DragsBeginPastTheThresholdAndGoToTheNearestDragHandler) {
    Engine::RectTransform* list = MakeRect("List", canvas, 0, 0, 400, 300);
    auto* scroller = list->Owner().AddComponent<Recorder>();
    scroller->handlesDrag = true;
    Engine::RectTransform* item = MakeRect("Item", list, 10, 10, 100, 50);
    item->Owner().AddComponent<Engine::UiImage>();
    auto* button = item->Owner().AddComponent<Recorder>();
    button->handlesDrag = false;

    ScriptedInput script;
    script.AddDrag(2, 3, {50, 30}, {54, 30}, 2);    // within the threshold: a click
    // The finger moves 100 pixels down in 4 steps, from y 30 to 130, and leaves the item at its
    // lower edge, y 60. The item refuses drags, so its parent list hears them: one begin, a drag
    // for each of the 4 steps, one end. The item still hears `up`, as the widget that was pressed.
    script.AddDrag(10, 3, {50, 30}, {50, 130}, 4);  // a drag: the list takes it, no click
    Play(script);
    Tick(20);
    // The second press leaves the item as the finger moves off it, before it lifts.
    EXPECT_EQ((std::vector<std::string>{"enter 3", "down 3", "up 3", "click 3", "exit 3", "enter 3",
                                        "down 3", "exit 3", "up 3"}),
              button->heard);
    EXPECT_EQ((std::vector<std::string>{"begin-drag 3", "drag 3", "drag 3", "drag 3", "drag 3",
                                        "end-drag 3"}),
              scroller->heard);
}

TEST_F(UiEventTest, AButtonShowsItsStateByColourAndTexture) {
    Button* button = MakeButton("Play", canvas, 10, 10);
    auto* image = button->GetComponent<Engine::UiImage>();
    image->texture = "textures/up.png";
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->disabledColor = {1, 1, 1, 0.25f};
    button->pressedTexture = "textures/down.png";
    ScriptedInput script;
    script.AddTouch(2, 0, TouchPhase::Began, 50, 30);
    script.AddTouch(4, 0, TouchPhase::Ended, 50, 30);
    Play(script);
    Tick(2);
    EXPECT_EQ("textures/down.png", image->texture);
    EXPECT_EQ((Engine::Color{0.5f, 0.5f, 0.5f, 1}), image->DrawColor());
    Tick(2);
    // The pressed look was written into the image's own `texture` field, so the button has to
    // bring back the earlier path on release.
    EXPECT_EQ("textures/up.png", image->texture);
    EXPECT_EQ(Engine::Color::White(), image->DrawColor());
    button->interactable = false;
    Tick();
    EXPECT_EQ((Engine::Color{1, 1, 1, 0.25f}), image->DrawColor());
    EXPECT_EQ("textures/up.png", image->texture);  // no disabled texture: its own
}

TEST_F(UiEventTest, AHandlerDestroyedMidPressHearsNothingMore) {
    Button* button = MakeButton("Gone", canvas, 10, 10);
    ScriptedInput script;
    script.AddTouch(2, 0, TouchPhase::Began, 50, 30);
    script.AddTouch(4, 0, TouchPhase::Ended, 50, 30);
    Play(script);
    Tick(2);
    // The touch is still down. Its end in frame 4 finds no button to go to, and `button` must not
    // be used past this line.
    Engine::Destroy(&button->Owner());
    Tick(4);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(Ui().IsPointerOverUi(0));
}

}  // namespace
