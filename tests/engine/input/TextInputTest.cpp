// Typed text and the editing keys of text: listed by the input state frame by frame, replayed
// from scripts, and taken from the window's text input only while a text field asks for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/sdl/SdlInput.h"
#include "engine/input/HeadlessInput.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"

namespace Engine {
namespace {

// What a frame listed, written out: text as itself, keys as <name> with a + when selecting.
std::string Typed(const InputState& state) {
    // Indexed by the integer value of TextKey, so the order here must follow the enum. A key added
    // there needs its name here in the same place, or the lookup gives a wrong name or runs past
    // the end.
    static const char* kNames[] = {"bs", "del", "left", "right", "home", "end"};
    std::string out;
    for (const TextEvent& e : state.TextEvents()) {
        if (e.isKey) {
            out += std::string("<") + kNames[static_cast<int>(e.key)] + (e.select ? "+>" : ">");
        } else {
            // The event is resolved through the state that listed it, so ask that same state for
            // its text.
            out += state.TextOf(e);
        }
    }
    return out;
}

TEST(TextInputState, TextAndKeysAreListedInOrderForOneFrame) {
    InputState state;
    state.OnText("ab");
    state.OnTextKey(TextKey::Backspace, false);
    state.OnText("\xC3\xA9");  // é
    state.OnTextKey(TextKey::Left, true);
    // Events wait until StartFrame, which makes them the frame's list. The next StartFrame has
    // nothing waiting and leaves the list empty.
    EXPECT_EQ("", Typed(state));  // not before the frame starts
    state.StartFrame(0.016f);
    EXPECT_EQ("ab<bs>\xC3\xA9<left+>", Typed(state));
    state.StartFrame(0.016f);
    EXPECT_EQ("", Typed(state));
}

TEST(TextInputState, MalformedBytesBecomeReplacementsAndFloodsAreCut) {
    InputState state;
    // The literal is split because a hex escape takes in every hex digit after it, and "b" is one.
    // Replacement goes byte by byte: FF gives one U+FFFD, and the unfinished E2 82 gives two.
    state.OnText(
        "a\xFF"
        "b\xE2\x82");  // a stray byte, and a character cut short
    state.StartFrame(0.016f);
    EXPECT_EQ(
        "a\xEF\xBF\xBD"
        "b\xEF\xBF\xBD\xEF\xBF\xBD",
        Typed(state));

    // Ten keys more than a frame may list. The list is already full when the long text comes, so
    // the count stays exactly at the limit.
    for (size_t i = 0; i < InputState::kMaxFrameTextEvents + 10; ++i) {
        state.OnTextKey(TextKey::Delete, false);
    }
    state.OnText(std::string(3 * InputState::kMaxFrameTextBytes, 'x'));
    state.StartFrame(0.016f);
    EXPECT_EQ(InputState::kMaxFrameTextEvents, state.TextEvents().size());

    // A fresh state has room for events, so here it is the byte limit that cuts. The sizes are
    // summed because the text may be spread over several events.
    InputState big;
    big.OnText(std::string(3 * InputState::kMaxFrameTextBytes, 'x'));
    big.OnText("more");
    big.StartFrame(0.016f);
    size_t bytes = 0;
    for (const TextEvent& e : big.TextEvents()) {
        bytes += big.TextOf(e).size();
    }
    EXPECT_GT(bytes, 0u);
    EXPECT_LE(bytes, InputState::kMaxFrameTextBytes);

    state.Clear();
    state.OnText("gone");
    // This drops text that is still waiting for its frame, so the StartFrame after it has nothing
    // to list.
    state.Clear();
    state.StartFrame(0.016f);
    EXPECT_EQ("", Typed(state));
}

TEST(TextInputScript, TextEventsReplayAndBadOnesAreNamed) {
    // One byte over the limit: 1025 against the 1024 named in the messages below.
    const std::string longText(ScriptedInput::kMaxTextBytes + 1, 'x');
    const std::string file = R"({"events": [
        {"frame": 1, "text": "Hi \u00e9"},
        {"frame": 1, "textKey": "left", "select": true},
        {"frame": 2, "textKey": "backspace"},
        {"frame": 3, "text": ""},
        {"frame": 3, "text": ")" +
                             longText + R"("},
        {"frame": 3, "textKey": "escape"},
        {"frame": 3, "button": "Jump", "down": true, "select": true},
        {"frame": 3, "text": 5}
    ]})";
    ScriptedInput script = ScriptedInput::Parse(file, "typing.json");
    // Events are numbered from 0 in file order. The first three are good, so the errors begin at
    // event 3.
    const char* expected[] = {
        "typing.json: event 3, field 'text': must type 1 to 1024 bytes of text, not 0",
        "typing.json: event 4, field 'text': must type 1 to 1024 bytes of text, not 1025",
        ("typing.json: event 5, field 'textKey': \"escape\" is not one of backspace, delete, "
         "left, right, home, end"),
        "typing.json: event 6, field 'select': only a textKey event has it",
        "typing.json: event 7, field 'text': expected a string",
    };
    // The loop indexes Errors() by this count, so a mismatch must stop the test first.
    ASSERT_EQ(std::size(expected), script.Errors().size());
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NE(std::string::npos, script.Errors()[i].find(expected[i])) << script.Errors()[i];
    }

    // The bad events don't spoil the script: the good ones still play, each on its own frame, and
    // both events of frame 1 arrive in one Poll.
    HeadlessInput input(script);
    input.Poll(1);
    std::string typed;
    for (const TextEvent& e : input.TextEvents()) {
        // TextOf's result is made a std::string so that both arms of the conditional have a common
        // type.
        typed += e.isKey ? (e.select ? "<left+>" : "<key>") : std::string(input.TextOf(e));
    }
    EXPECT_EQ("Hi \xC3\xA9<left+>", typed);
    input.Poll(2);
    ASSERT_EQ(1u, input.TextEvents().size());
    EXPECT_EQ(TextKey::Backspace, input.TextEvents()[0].key);
}

TEST(TextInputWindow, TextAndEditingKeysCountOnlyWhileAFieldAsks) {
    SdlInput input{nullptr};
    const int32_t backspace = SdlInput::KeyCodeFor("backspace");
    ASSERT_NE(0, backspace);
    // Input that comes before a field asks is dropped, not saved up: the count of four further
    // down has no place for it.
    input.OnText("ignored");
    input.OnKey(backspace, true);
    input.Poll(1);
    EXPECT_TRUE(input.TextEvents().empty());

    input.SetTextInputActive(true);
    input.OnText("ok");
    input.OnKey(backspace, true);
    input.OnKey(backspace, true, true);  // held: SDL repeats it
    input.OnKey(SdlInput::KeyCodeFor("left"), true, false, true);
    input.Poll(2);
    // The text, the backspace, its repeat and the left key make four. A repeat edits again just as
    // a first press does, and the last argument of OnKey comes out as the select flag.
    ASSERT_EQ(4u, input.TextEvents().size());
    EXPECT_EQ("ok", input.TextOf(input.TextEvents()[0]));
    EXPECT_EQ(TextKey::Backspace, input.TextEvents()[2].key);
    EXPECT_TRUE(input.TextEvents()[3].select);
}

}  // namespace
}  // namespace Engine
