// The widgets a player works: toggles flip, sliders follow a press and a drag, fields take typed
// text up to their limit, scroll areas move their content within range, layout groups line
// children up, and animators play named states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiText.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/CanvasFixture.h"

namespace {

using Engine::Rect;
using Engine::ScriptedInput;
using Engine::TextKey;
using Engine::Vector2;

// Works the widgets as a player would: a test builds a small tree under the canvas, scripts taps,
// drags, wheel turns or text for given frames, and hands the script to Play. Tick then runs the
// frames, after which the widget's values, listeners and screen rectangles are checked. Script
// frames count from the start of the test, so the number of ticks decides which events have
// happened at each check. Rectangles are in canvas units with y going up. Text editing, layout and
// animation are driven by direct calls or by ticks alone.
class WidgetTest : public EngineTest::CanvasFixture {};

using EngineTest::ExpectRect;

TEST_F(WidgetTest, ATapFlipsAToggleAndItsCheckShowsItsState) {
    auto* toggle = MakeWidget<Engine::Toggle>("Subtitles", canvas, 10, 10, 40, 40);
    Engine::RectTransform* check = MakeRect("Check", toggle, 5, 5, 30, 30);
    toggle->graphic = check->Owner().AddComponent<Engine::UiImage>();
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    ScriptedInput script;
    script.AddTap(2, 0, 20, 20);
    script.AddTap(5, 0, 20, 20);
    Play(script);
    Tick();
    // The frame before the tap is enough for the toggle, still off, to hide its check.
    EXPECT_FALSE(toggle->graphic->Enabled());
    Tick(2);
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(toggle->graphic->Enabled());
    Tick(4);
    // The second tap lands on the same spot and turns it off again, so the listener hears both
    // changes in order.
    EXPECT_EQ((std::vector<bool>{true, false}), heard);
    // Passing false as the second argument changes the state without telling the listeners, so the
    // count stays at 2.
    toggle->SetIsOn(true, false);
    EXPECT_EQ(2u, heard.size());
}

TEST_F(WidgetTest, ADragMovesASliderAndItsFillAndHandleFollow) {
    auto* slider = MakeWidget<Engine::Slider>("Volume", canvas, 100, 100, 200, 20);
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    Engine::RectTransform* fill = MakeRect("Fill", slider, 0, 0, 0, 0);
    // With no size of its own, the fill covers exactly the span between its anchors, which the
    // slider moves.
    fill->sizeDelta = {0, 0};
    slider->fillRect = fill;
    Engine::RectTransform* handle = MakeRect("Handle", slider, 0, 0, 10, 20);
    // A centred pivot puts the middle of the handle, not its corner, on the value's position.
    handle->pivot = {0.5f, 0.5f};
    slider->handleRect = handle;
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    ScriptedInput script;
    // The track runs from x 100 to 300 for values 0 to 10, so x 140 is (140 - 100) / 200 * 10 = 2
    // and each step of 40 adds 2.
    script.AddDrag(2, 0, {140, 110}, {260, 110}, 3);   // 2 -> 8, through 4 and 6
    script.AddDrag(10, 1, {260, 110}, {500, 110}, 2);  // past the end: held at the maximum
    Play(script);
    Tick(2);
    EXPECT_FLOAT_EQ(2.0f, slider->value);  // the press alone sets it
    Tick(6);
    EXPECT_FLOAT_EQ(8.0f, slider->value);
    // 8 of 10 along a track 200 wide is 160, which also puts the handle's centre at 100 + 160 =
    // 260.
    ExpectRect({100, 100, 160, 20}, fill->ScreenRect(), "fill at 8 of 10");
    EXPECT_NEAR(260.0f, handle->ScreenRect().Center().x, 0.01f);
    Tick(6);
    EXPECT_FLOAT_EQ(10.0f, slider->value);
    // Listeners hear changes only: pressing at 260 while the value is already 8 adds nothing, and
    // the two steps past the end give a single 10.
    EXPECT_EQ((std::vector<float>{2, 4, 6, 8, 10}), heard);

    // Out-of-range and non-finite values are kept in range; a disabled slider ignores drags.
    slider->SetValue(-3);
    EXPECT_FLOAT_EQ(0.0f, slider->value);
    // The value is 0 by now, and a NaN must leave it there: a plain comparison with the limits
    // would let NaN through.
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(0.0f, slider->value);
    slider->interactable = false;
    ScriptedInput later;
    // Fourteen frames have run, so a drag from frame 20 falls within the ten below; an enabled
    // slider would end at 8.
    later.AddDrag(20, 0, {140, 110}, {260, 110}, 3);
    Play(later);
    Tick(10);
    EXPECT_FLOAT_EQ(0.0f, slider->value);
}

TEST_F(WidgetTest, ASliderFillsAndPlacesItsHandleInItsDirection) {
    // At 100 by 100 from the canvas corner, a press position reads directly as a percentage of the
    // track.
    auto* slider = MakeWidget<Engine::Slider>("Slider", canvas, 0, 0, 100, 100);
    Engine::RectTransform* fill = MakeRect("Fill", slider, 0, 0, 0, 0);
    Engine::RectTransform* handle = MakeRect("Handle", slider, 0, 0, 0, 0);
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->SetValue(0.25f);
    using D = Engine::SliderDirection;
    struct Case {
        D direction;
        Vector2 fillMin, fillMax, handleMin, handleMax;
        Vector2 press;  // a press there sets 0.75
    };
    // The handle's anchors meet at the moving end of the fill. From right to left, 0.25 fills from
    // 0.75 to 1 and puts the handle at 0.75, and a press at x 25 gives 1 - 0.25 = 0.75.
    const Case cases[] = {
        {D::LeftToRight, {0, 0}, {0.25f, 1}, {0.25f, 0}, {0.25f, 1}, {75, 50}},
        {D::RightToLeft, {0.75f, 0}, {1, 1}, {0.75f, 0}, {0.75f, 1}, {25, 50}},
        {D::BottomToTop, {0, 0}, {1, 0.25f}, {0, 0.25f}, {1, 0.25f}, {50, 75}},
        {D::TopToBottom, {0, 0.75f}, {1, 1}, {0, 0.75f}, {1, 0.75f}, {50, 25}},
    };
    for (const Case& c : cases) {
        slider->direction = c.direction;
        // The previous case's press left 0.75 behind, so each case starts again from 0.25.
        slider->SetValue(0.25f);
        Tick();
        const std::string what = std::to_string(static_cast<int>(c.direction));
        EXPECT_EQ(c.fillMin, fill->anchorMin) << what;
        EXPECT_EQ(c.fillMax, fill->anchorMax) << what;
        EXPECT_EQ(c.handleMin, handle->anchorMin) << what;
        EXPECT_EQ(c.handleMax, handle->anchorMax) << what;
        ScriptedInput script;
        // The frame is taken from the running count because earlier cases have already used up
        // frames; three ticks cover the press and the release.
        script.AddTap(Engine::Time::FrameCount() + 1, 0, c.press.x, c.press.y);
        Play(script);
        Tick(3);
        EXPECT_NEAR(0.75f, slider->value, 1e-5f) << what;
    }
}

TEST_F(WidgetTest, TypedTextFillsAFieldUpToItsLimit) {
    auto* field = MakeWidget<Engine::InputField>("Name", canvas, 10, 10, 200, 30);
    field->characterLimit = 5;
    Engine::RectTransform* label = MakeRect("Label", field, 0, 0, 200, 30);
    field->textComponent = label->Owner().AddComponent<Engine::UiText>();
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    ScriptedInput script;
    script.AddText(2, "early");  // no focus yet: goes nowhere
    script.AddTap(3, 0, 50, 20);
    // The first five code points, "héllo", take six bytes, so a limit counted in bytes would lose
    // the "o".
    script.AddText(5, "h\xC3\xA9llo w");  // é counts once; past five, dropped
    script.AddText(6, "!");
    script.AddTap(8, 1, 350, 250);  // elsewhere: the field lets go
    script.AddText(10, "late");
    Play(script);
    Tick(4);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field, Ui().Focused());
    // Focus also switches the platform's text input on, and losing it must switch it off again.
    EXPECT_TRUE(runtime->Input()->TextInputActive());
    EXPECT_EQ("", field->text);
    Tick(2);
    // Frame 6 has passed too: the "!" came to a full field and was dropped.
    EXPECT_EQ("h\xC3\xA9llo", field->text);
    EXPECT_EQ(field->text, field->textComponent->text);
    Tick(6);
    EXPECT_EQ("h\xC3\xA9llo", field->text);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(runtime->Input()->TextInputActive());
    // Ending the edit is reported once, when focus goes, with the text as it stood; the "late" of
    // frame 10 comes after that.
    EXPECT_EQ(std::vector<std::string>{"h\xC3\xA9llo"}, ended);
}

TEST_F(WidgetTest, TheCaretSelectionAndEditingKeysWorkInCodePoints) {
    auto* field = MakeWidget<Engine::InputField>("Name", canvas, 10, 10, 200, 30);
    struct Step {
        const char* typed;  // or nullptr for a key
        TextKey key;
        bool select;
        const char* text;
        const char* selected;
    };
    // The steps share one field, so each starts from the text, caret and selection the step before
    // left; a new row in the middle changes what the later ones expect. A key with select set
    // stretches the selection from where the caret stood: Home after "ab" selects both letters,
    // and Delete then removes them together.
    const Step steps[] = {
        {"a\xC3\xA9z", TextKey::End, false, "a\xC3\xA9z", ""},
        {nullptr, TextKey::Left, false, "a\xC3\xA9z", ""},
        {nullptr, TextKey::Left, true, "a\xC3\xA9z", "\xC3\xA9"},  // é selected whole
        {"bc", TextKey::End, false, "abcz", ""},                   // typing replaces it
        {nullptr, TextKey::Backspace, false, "abz", ""},
        {nullptr, TextKey::Home, true, "abz", "ab"},
        {nullptr, TextKey::Delete, false, "z", ""},
        {nullptr, TextKey::Delete, false, "", ""},
        {nullptr, TextKey::Backspace, false, "", ""},               // nothing left: nothing happens
        {"tab\there\nnew", TextKey::End, false, "tabherenew", ""},  // control characters dropped
    };
    for (const Step& s : steps) {
        if (s.typed != nullptr) {
            field->Type(s.typed);
        } else {
            field->ApplyKey(s.key, s.select);
        }
        EXPECT_EQ(s.text, field->text) << (s.typed ? s.typed : "key");
        EXPECT_EQ(s.selected, field->SelectedText()) << (s.typed ? s.typed : "key");
    }
    // Text changed behind the field's back leaves the caret on a boundary inside it.
    field->text = "\xE2\x82\xAC";
    // The caret stood after the ten letters of "tabherenew", but the new text is a single
    // three-byte character. Backspace must pull the caret back inside and remove the whole
    // character, not one byte.
    field->ApplyKey(TextKey::Backspace, false);
    EXPECT_EQ("", field->text);
    field->SetText("abcdefgh");
    field->characterLimit = 3;
    // Lowering the limit is followed by setting the same string again, so SetText has to apply the
    // limit even when it is given the text it had before.
    field->SetText("abcdefgh");
    EXPECT_EQ("abc", field->text);
}

TEST_F(WidgetTest, AScrollAreaMovesItsContentWithinRangeAndClipsIt) {
    Engine::RectTransform* view = MakeRect("View", canvas, 50, 50, 100, 100);
    auto* area = view->Owner().AddComponent<Engine::ScrollArea>();
    // The view's image gives the pointer something to hit below the row, where the drags begin.
    view->Owner().AddComponent<Engine::UiImage>();
    Engine::RectTransform* content = MakeRect("Content", view, 0, 0, 100, 300);
    // Hung from the view's top-left corner, the content is at its start when y is 0, and a growing
    // y moves it up to show what is further down.
    content->anchorMin = content->anchorMax = content->pivot = {0, 1};  // top-left
    area->content = content;
    Engine::RectTransform* row = MakeRect("Row", content, 0, 0, 100, 30);
    row->anchorMin = row->anchorMax = row->pivot = {0, 1};
    auto* rowImage = row->Owner().AddComponent<Engine::UiImage>();

    ScriptedInput script;
    script.AddDrag(2, 0, {100, 60}, {100, 140}, 4);     // up by 80: content moves up 80
    // 80 + 190 would be 270, but content 300 high in a view of 100 can move by 200 at most.
    script.AddDrag(10, 0, {100, 60}, {100, 250}, 4);    // far more: held where it ends
    script.AddDrag(20, 0, {100, 140}, {100, -400}, 4);  // back down past the top
    Play(script);
    Tick(8);
    EXPECT_NEAR(80.0f, content->anchoredPosition.y, 0.01f);
    Tick(10);
    EXPECT_NEAR(200.0f, content->anchoredPosition.y, 0.01f);  // its bottom on the view's
    Tick(10);
    EXPECT_NEAR(0.0f, content->anchoredPosition.y, 0.01f);
    EXPECT_NEAR(0.0f, content->anchoredPosition.x, 0.01f);  // not horizontal

    // The first row sits at the view's top; moved out of view, the pointer no longer hits it.
    EXPECT_EQ(rowImage, Ui().Raycast({60, 140}));
    // The row filled y 120 to 150; moved up by 100 it lies at 220 to 250, above the view's top
    // edge at 150.
    area->ScrollBy({0, 100});
    Tick();
    // Not the row, but not necessarily nothing: the view's own image is still behind this point.
    EXPECT_NE(rowImage, Ui().Raycast({60, 140}));
    EXPECT_EQ(nullptr, Ui().Raycast({60, 200}));  // content above the view is clipped
}

TEST_F(WidgetTest, TheWheelOverAScrollAreaScrollsItAndElsewhereDoesNothing) {
    Engine::RectTransform* view = MakeRect("View", canvas, 50, 50, 100, 100);
    auto* area = view->Owner().AddComponent<Engine::ScrollArea>();
    view->Owner().AddComponent<Engine::UiImage>();
    Engine::RectTransform* content = MakeRect("Content", view, 0, 0, 100, 300);
    content->anchorMin = content->anchorMax = content->pivot = {0, 1};
    area->content = content;
    // A button inside takes presses, not the wheel: the area behind it scrolls.
    Engine::RectTransform* row = MakeRect("Row", content, 0, 0, 100, 30);
    row->anchorMin = row->anchorMax = row->pivot = {0, 1};
    row->Owner().AddComponent<Engine::UiImage>();
    row->Owner().AddComponent<Engine::Button>();

    ScriptedInput script;
    // One notch moves the content by 40, and a negative turn moves it up.
    script.AddScroll(2, 60, 140, -1);    // towards the user, over the row: see further down
    script.AddScroll(4, 300, 250, -1);   // outside the view
    // Ten notches ask for 40 + 400 = 440, and the range ends at 200.
    script.AddScroll(6, 100, 100, -10);  // far past the end: held there
    // Two notches back from the held 200 give 200 - 80 = 120; the turn past the end is not
    // remembered.
    script.AddScroll(8, 100, 100, 2);    // back up by two notches
    Play(script);
    // Each pair of ticks takes in exactly one of the scripted wheel turns.
    Tick(2);
    EXPECT_NEAR(40.0f, content->anchoredPosition.y, 0.01f);
    Tick(2);
    EXPECT_NEAR(40.0f, content->anchoredPosition.y, 0.01f);
    Tick(2);
    EXPECT_NEAR(200.0f, content->anchoredPosition.y, 0.01f);
    Tick(2);
    EXPECT_NEAR(120.0f, content->anchoredPosition.y, 0.01f);
}

TEST_F(WidgetTest, LayoutGroupsLineChildrenUp) {
    Engine::RectTransform* row = MakeRect("Row", canvas, 0, 0, 300, 100);
    auto* horizontal = row->Owner().AddComponent<Engine::HorizontalLayoutGroup>();
    horizontal->padding = {10, 0, 10, 0};
    horizontal->spacing = 5;
    horizontal->childAlignment = Engine::ChildAlignment::MiddleCenter;
    // This far-off position shows that the group, not the child's own position, decides where it
    // goes; it is also what the last check expects back.
    Engine::RectTransform* a = MakeRect("A", row, 999, 999, 50, 20);
    Engine::RectTransform* b = MakeRect("B", row, 0, 0, 30, 40);
    Engine::RectTransform* hidden = MakeRect("Hidden", row, 0, 0, 30, 40);
    // An inactive child takes neither width nor spacing; counted in, it would make the row 120
    // wide instead of 85.
    hidden->Owner().SetActive(false);

    Engine::RectTransform* column = MakeRect("Column", canvas, 0, 100, 100, 200);
    auto* vertical = column->Owner().AddComponent<Engine::VerticalLayoutGroup>();
    // With both sizes controlled, the children's own 5 by 5 is ignored: each gets the full width
    // of 100 and a height of (200 - 10) / 2 = 95.
    vertical->controlChildWidth = true;
    vertical->controlChildHeight = true;
    vertical->spacing = 10;
    Engine::RectTransform* top = MakeRect("Top", column, 0, 0, 5, 5);
    Engine::RectTransform* under = MakeRect("Under", column, 0, 0, 5, 5);

    // Two cells and one gap, 50 + 10 + 50, fit the width of 110 exactly, so the third cell starts
    // a new row.
    Engine::RectTransform* grid = MakeRect("Grid", canvas, 200, 100, 110, 200);
    auto* cells = grid->Owner().AddComponent<Engine::GridLayoutGroup>();
    cells->cellSize = {50, 40};
    cells->spacing = {10, 10};
    std::vector<Engine::RectTransform*> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(MakeRect("Cell", grid, 0, 0, 1, 1));
    }
    Tick();
    // Row: 50 + 5 + 30 = 85 wide, centred in 280 from x 10.
    ExpectRect({10 + 97.5f, 40, 50, 20}, a->ScreenRect(), "A");
    // B starts after A and the spacing: 10 + 97.5 + 50 + 5. Both are centred in height, so B, 40
    // high in a row of 100, sits at y 30.
    ExpectRect({10 + 97.5f + 55, 30, 30, 40}, b->ScreenRect(), "B");
    // Column: two children share 200 - 10, from the top.
    ExpectRect({0, 205, 100, 95}, top->ScreenRect(), "top");
    ExpectRect({0, 100, 100, 95}, under->ScreenRect(), "under");
    // Grid: two columns fit 110; rows from the top-left.
    ExpectRect({200, 260, 50, 40}, items[0]->ScreenRect(), "cell 0");
    ExpectRect({260, 260, 50, 40}, items[1]->ScreenRect(), "cell 1");
    // The grid's top is at 300: the first row starts at 300 - 40 = 260, the second at 260 - 10 -
    // 40 = 210.
    ExpectRect({200, 210, 50, 40}, items[2]->ScreenRect(), "cell 2");

    // Taken out of the group, a child goes back to its anchors.
    a->GetTransform().SetParent(&canvas->GetTransform(), false);
    Tick();
    // The 999, 999 given at the start returns, so the group's placement must not cost a child its
    // own position.
    ExpectRect({999, 999, 50, 20}, a->ScreenRect(), "A on its own");
}

TEST_F(WidgetTest, AnAnimatorPlaysNamedStatesOnAlphaPositionAndScale) {
    Engine::RectTransform* menu = MakeRect("Menu", canvas, 0, 0, 100, 100);
    auto* animator = menu->Owner().AddComponent<Engine::UiAnimator>();
    Engine::UiAnimationState on;
    on.name = "On";
    on.alpha = Engine::AnimationCurve::Linear(0, 0, 0.4f, 1);
    on.positionX = Engine::AnimationCurve::Linear(0, -100, 0.4f, 0);
    on.scale = Engine::AnimationCurve::Linear(0, 0.5f, 0.4f, 1);
    Engine::UiAnimationState off;
    off.name = "Off";
    off.alpha = Engine::AnimationCurve::Linear(0, 1, 0.2f, 0);
    // The states are copied into the animator, so they have to be complete before this line.
    animator->states = {on, off};

    Engine::LogCapture log;
    EXPECT_TRUE(animator->Play("On"));
    // The test adds no CanvasGroup itself; the group has to be there once Play has returned.
    auto* group = menu->Owner().GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(nullptr, group);
    // Play applies the state's start at once, before a tick; otherwise the menu would show one
    // frame at its old alpha.
    EXPECT_FLOAT_EQ(0.0f, group->alpha);
    Tick(2);  // 0.2 s
    EXPECT_NEAR(0.5f, group->alpha, 1e-4f);
    // Halfway through the 0.4 s, x is between -100 and 0 and the scale between 0.5 and 1, hence
    // -50 and 0.75.
    EXPECT_NEAR(-50.0f, menu->animatedOffset.x, 1e-3f);
    EXPECT_NEAR(0.75f, menu->GetTransform().LocalScale().x, 1e-4f);
    // Offset, then grown from its pivot (its bottom-left corner).
    ExpectRect({-50, 0, 75, 75}, menu->ScreenRect(), "menu");
    EXPECT_TRUE(animator->IsPlaying());
    // Three more ticks of 0.1 s reach 0.5 s, past the last key, where the end values stay.
    Tick(3);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_FLOAT_EQ(1.0f, group->alpha);

    EXPECT_TRUE(animator->Play("OffInstant"));  // not defined: the end of "Off" at once
    EXPECT_FLOAT_EQ(0.0f, group->alpha);
    // The name asked for is kept, not that of the "Off" state whose end was used.
    EXPECT_EQ("OffInstant", animator->CurrentState());
    EXPECT_FALSE(animator->Play("Spin"));
    EXPECT_FALSE(animator->Play("Spin"));
    // The second request for the same unknown state adds no warning, and neither did "OffInstant",
    // which the capture also covered.
    EXPECT_EQ(1u, log.Count(Engine::LogSeverity::Warning));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "has no state 'Spin'"));
}

}  // namespace
