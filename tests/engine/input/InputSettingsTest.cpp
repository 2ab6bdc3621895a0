#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSettings.h"

namespace Engine {
namespace {

TEST(InputSettings, GameFileDefinesTheNamesTheGameReads) {
    LogCapture log;
    InputSettings settings = InputSettings::LoadFile(std::string(VELA_CONTENT_DIR) + "/input.json");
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
    for (int i = 1; i <= 9; ++i) {
        EXPECT_TRUE(settings.HasButton("DialogueOption" + std::to_string(i))) << i;
    }
    const char* axes[] = {"Horizontal",       "Vertical",       "CycleInteractions",
                          "CursorHorizontal", "CursorVertical", "Mouse ScrollWheel"};
    for (const char* name : axes) {
        EXPECT_TRUE(settings.HasAxis(name)) << name;
    }
    const InputSettings::AxisBinding* horizontal = settings.FindAxis("Horizontal");
    ASSERT_NE(horizontal, nullptr);
    EXPECT_FALSE(horizontal->negative.empty());
    EXPECT_FALSE(horizontal->positive.empty());
    EXPECT_FALSE(settings.HasButton("Horizontal"));
}

TEST(InputSettings, BrokenFilesGiveEmptySettingsAndNameTheFile) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"{\"buttons\": [", "not valid JSON"},
        {"[1, 2]", "top level must be an object"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        InputSettings settings = InputSettings::Parse(c.text, "bad.json");
        EXPECT_TRUE(settings.Empty()) << c.text;
        EXPECT_TRUE(log.Contains(LogSeverity::Error, "bad.json")) << c.text;
        EXPECT_TRUE(log.Contains(LogSeverity::Error, c.fragment)) << c.text;
    }

    LogCapture log;
    EXPECT_TRUE(InputSettings::LoadFile("/nonexistent/input.json").Empty());
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "/nonexistent/input.json"));
}

TEST(InputSettings, BadEntriesAreSkippedAndTheRestKept) {
    LogCapture log;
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
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "input.json: buttons[0]: missing \"name\""));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "buttons[1] 'Jump': \"keys\" element 1"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "buttons[2] 'Run': \"keys\" must be a list"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "axes[1]: must be an object"));
}

}  // namespace
}  // namespace Engine
