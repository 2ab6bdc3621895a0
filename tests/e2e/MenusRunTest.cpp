// The game's menus played by taps on a phone-sized screen: the key is taken, the pause menu saves
// the game into a slot of the save menu (with its screenshot), the door is opened, the load menu
// brings the save back (the key held and the door shut again), and the options menu's music
// slider reaches the preference file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"

namespace {

namespace fs = std::filesystem;

// The taps of menus-input.json, by frame: 30/48 the drawer; 90 pause, 130 Save game, 170 the
// second slot (save 1; the first is the autosave), 230 Back, 270 Resume; 320/338 the door;
// 400 pause, 440 Load game, 480 the second save (save 1); 560/578 the door; 620 pause,
// 660 Options, 700 a quarter along the music slider, 740 Back.
const fs::path kTaps = fs::path(VELA_TEST_DATA_DIR) / "e2e" / "menus-input.json";

class MenusRun : public ::testing::Test {
protected:
    void SetUp() override {
        data = E2ETest::TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(data); }

    E2ETest::RunResult Game(const std::string& arguments) const {
        return E2ETest::RunGame("--headless --dt 0.0166667 --log-level info --data-dir " +
                                data.string() + " " + arguments);
    }

    fs::path data;
};

TEST_F(MenusRun, TapsSaveLoadAndSetTheMusicThroughTheMenus) {
    // A screenshot request renders offscreen, so the save gets its picture.
    const E2ETest::RunResult run = Game("--frames 800 --input " + kTaps.string() +
                                        " --screenshot 799:" + (data / "end.png").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(E2ETest::LinesStartingWith(run.output,
                                         {"[info] Door: the", "[info] Drawer: ", "[info] Saved",
                                          "[info] Loaded", "[info] File read: "},
                                         7),
              (std::vector<std::string>{
                  "Drawer: a brass key lies inside. You take it.", "Saved slot 0.",
                  "Saved screenshot: " + (data / "school-escape_1_0.jpg").string(), "Saved slot 1.",
                  "Door: the brass key turns in the lock. The door swings open.",
                  "File read: " + (data / "school-escape_1_0.save").string(), "Loaded a save.",
                  "Door: the brass key turns in the lock. The door swings open."}))
        << run.output;
    EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;

    ASSERT_TRUE(fs::exists(data / "school-escape_1_0.save"));
    ASSERT_TRUE(fs::exists(data / "school-escape_1_0.jpg"));
    EXPECT_GT(fs::file_size(data / "school-escape_1_0.jpg"), 1000u);
    const E2ETest::RunResult saves = Game("--list-saves");
    EXPECT_NE(saves.output.find("Save 1 'Save 1"), std::string::npos) << saves.output;

    const E2ETest::RunResult profiles = Game("--list-profiles");
    EXPECT_NE(profiles.output.find("(active): language 0, subtitles off, sfx 0.9, music 0.25,"),
              std::string::npos)
        << profiles.output;
}

TEST_F(MenusRun, WithoutTheSliderTapTheMusicKeepsItsDefault) {
    // The same taps up to the options menu's, so the music value above is the slider's doing.
    const E2ETest::RunResult run = Game("--frames 690 --input " + kTaps.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const E2ETest::RunResult profiles = Game("--list-profiles");
    EXPECT_EQ(profiles.output.find("music 0.25"), std::string::npos) << profiles.output;
    EXPECT_NE(profiles.output.find("(active): language 0"), std::string::npos) << profiles.output;
}

}  // namespace
