/*
 * Checks how input bindings are read from JSON: the game's own content file first, then text that
 * fails as a whole, then single entries that fail, then key names. Each test builds an
 * InputSettings and reads it back by name. What went wrong is read from a LogCapture, which is
 * created before the parse so that it sees the messages, or from a ContentReport when one is
 * handed to Parse.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentReport.h"
#include "engine/core/Log.h"
#include "engine/input/InputSettings.h"
#include "engine/input/KeyNames.h"

namespace Engine {
namespace {

TEST(InputSettings, GameFileDefinesTheNamesTheGameReads) {
    LogCapture log;
    InputSettings settings =
        InputSettings::LoadFile(std::string(VELA_TEST_CONTENT_DIR) + "/input.json");
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
    EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);

    const char* buttons[] = {"InteractionA",
                             "InteractionB",
                             "EndCutscene",
                             "ToggleCursor",
                             "DefaultInteraction",
                             "CycleInteractionsRight",
                             "CycleInteractionsLeft",
                             "Run",
                             "ToggleRun",
                             "FlashHotspots",
                             "Menu",
                             "Jump"};
    for (const char* name : buttons) {
        EXPECT_TRUE(settings.HasButton(name)) << name;
    }
    // The names run from DialogueOption1 to DialogueOption9; there is no check for a 0.
    for (int i = 1; i <= 9; ++i) {
        EXPECT_TRUE(settings.HasButton("DialogueOption" + std::to_string(i))) << i;
    }
    const char* axes[] = {"Horizontal",       "Vertical",       "CycleInteractions",
                          "CursorHorizontal", "CursorVertical", "Mouse ScrollWheel"};
    for (const char* name : axes) {
        EXPECT_TRUE(settings.HasAxis(name)) << name;
    }
    const InputSettings::AxisBinding* horizontal = settings.FindAxis("Horizontal");
    // The pointer is dereferenced just below, so a missing axis has to end the test here.
    ASSERT_NE(horizontal, nullptr);
    EXPECT_FALSE(horizontal->negative.empty());
    EXPECT_FALSE(horizontal->positive.empty());
    // Buttons and axes are looked up separately, so an axis name is not found as a button.
    EXPECT_FALSE(settings.HasButton("Horizontal"));
}

TEST(InputSettings, BrokenFilesGiveEmptySettingsAndNameTheFile) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The brackets balance, so this is well-formed JSON and only the depth limit can refuse it.
    // The string must outlive the table below, which keeps a bare pointer into it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const Case cases[] = {
        {"{\"buttons\": [", "broken JSON at byte"},
        {"[1, 2]", "expected a JSON object"},
        // Numbers too large for a double, and nesting deep enough to overflow a recursive walk.
        {R"({"buttons": [{"name": "Jump", "keys": ["space"], "weight": 9e339}]})",
         "number overflow"},
        {deep.c_str(), "nested more than 256 levels deep"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier case's message from satisfying a later one.
        LogCapture log;
        InputSettings settings = InputSettings::Parse(c.text, "bad.json");
        EXPECT_TRUE(settings.Empty()) << c.text;
        EXPECT_TRUE(log.Contains(LogSeverity::Error, "bad.json")) << c.text;
        EXPECT_TRUE(log.Contains(LogSeverity::Error, c.fragment)) << c.text;
    }

    LogCapture log;
    // A file that can't be opened ends like a broken one: empty settings, and an error that
    // carries the path.
    EXPECT_TRUE(InputSettings::LoadFile("/nonexistent/input.json").Empty());
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "/nonexistent/input.json"));
}

TEST(InputSettings, BadEntriesAreSkippedAndTheRestKept) {
    LogCapture log;
    // The damage stays as small as it can. The first button has no name and is dropped, Jump loses
    // only the 7 and keeps "space", and Run is dropped whole because its keys are a string and not
    // an array. The 3 among the axes is dropped alone.
    InputSettings settings = InputSettings::Parse(R"({
        "buttons": [{"keys": ["a"]}, {"name": "Jump", "keys": ["space", 7]},
                    {"name": "Run", "keys": "shift"}],
        "axes": [{"name": "Horizontal", "negative": ["a"], "positive": ["d"]}, 3]
    })",
                                                  "input.json");
    EXPECT_TRUE(settings.HasButton("Jump"));
    EXPECT_EQ(settings.FindButton("Jump")->keys, std::vector<std::string>{"space"});
    EXPECT_FALSE(settings.HasButton("Run"));
    EXPECT_TRUE(settings.HasAxis("Horizontal"));
    EXPECT_EQ(settings.Buttons().size(), 1u);
    EXPECT_EQ(settings.Axes().size(), 1u);
    // Indexes in the messages are positions in the file, counted from 0, not places in the kept
    // list: Run is buttons[2] although just one button survives.
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "input.json: buttons[0], field 'name': missing"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error,
                             "buttons[1] 'Jump', field 'keys[1]': expected a string, got 7"));
    EXPECT_TRUE(
        log.Contains(LogSeverity::Error, "buttons[2] 'Run', field 'keys': expected an array"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "input.json: axes[1]: expected an object"));
}

// Key names are the ones the window backend knows: any letter case, the wheel included; others
// are left out with a problem, which the content check receives instead of the log.
TEST(InputSettings, KeyNamesComeFromTheOneTable) {
    const char* text = R"({
        "buttons": [{"name": "Run", "keys": ["Caps Lock", "LEFT SHIFT", "hyperspace"]}],
        "axes": [{"name": "Scroll", "negative": ["wheel down"], "positive": ["wheel up"]}]
    })";
    ContentReport report;
    LogCapture log;
    InputSettings settings = InputSettings::Parse(text, "input.json", &report);
    // With a report passed in, nothing of any severity reaches the log.
    EXPECT_EQ(log.records.size(), 0u) << "problems go to the report";
    // Matching ignores letter case, but the settings keep each name as the file spells it.
    EXPECT_EQ(settings.FindButton("Run")->keys,
              (std::vector<std::string>{"Caps Lock", "LEFT SHIFT"}));
    EXPECT_EQ(settings.FindAxis("Scroll")->positive, std::vector<std::string>{"wheel up"});
    // Exactly one problem means the other four names, both wheel directions among them, were
    // accepted.
    ASSERT_EQ(report.Count(), 1u) << report.ToString();
    EXPECT_TRUE(
        report.Contains("input.json: buttons[0] 'Run', field 'keys[2]': unknown key "
                        "name 'hyperspace'; left out"))
        << report.ToString();

    for (const char* name : {"a", "9", "f12", "space", "keypad 7", "mouse2", "wheel down"}) {
        EXPECT_NE(KeyNames::Find(name), nullptr) << name;
    }
    // The mouse buttons in the table stop at mouse2.
    EXPECT_EQ(KeyNames::Find("mouse3"), nullptr);
    EXPECT_EQ(KeyNames::Find("Left Shift")->kind, KeyNames::Kind::Key);
    EXPECT_EQ(KeyNames::Find("wheel up")->kind, KeyNames::Kind::Wheel);
}

}  // namespace
}  // namespace Engine
