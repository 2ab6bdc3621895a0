// A game saved in the middle of the classroom's lesson, the process quit, and the save loaded by
// a new process on the same data folder: the lesson picks up where it was and finishes, the key
// is held, the door's count of locked tries and the emptied drawer come back, and the autosave
// made after taking the key is listed beside it, whatever broken files lie in the folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kHeadless = "--headless --dt 0.0166667 --log-level info ";

// The door (locked), the board (its lesson runs for three seconds in two steps), then the drawer
// (the key, and the autosave after it); the save comes in the lesson's second step.
constexpr const char* kUpToTheLesson = R"({"events": [
  {"frame": 30, "tap": {"id": 0, "x": 391, "y": 453}},
  {"frame": 48, "tap": {"id": 0, "x": 391, "y": 453}},
  {"frame": 90, "tap": {"id": 0, "x": 640, "y": 500}},
  {"frame": 108, "tap": {"id": 0, "x": 640, "y": 500}},
  {"frame": 150, "tap": {"id": 0, "x": 587, "y": 344}},
  {"frame": 168, "tap": {"id": 0, "x": 587, "y": 344}}
]})";

// After the load: the door, then the drawer.
constexpr const char* kDoorThenDrawer = R"({"events": [
  {"frame": 30, "tap": {"id": 0, "x": 391, "y": 453}},
  {"frame": 48, "tap": {"id": 0, "x": 391, "y": 453}},
  {"frame": 90, "tap": {"id": 0, "x": 587, "y": 344}},
  {"frame": 108, "tap": {"id": 0, "x": 587, "y": 344}}
]})";

// The lines the classroom's lists logged, in order.
std::vector<std::string> StoryLines(const std::string& output) {
    return E2ETest::LinesStartingWith(output,
                                      {"[info] Door: ", "[info] Drawer: ", "[info] Board: ",
                                       "[info] Lesson: ", "[info] Brass key: "},
                                      7);
}

class SaveMidCutsceneRun : public ::testing::Test {
protected:
    void SetUp() override {
        data = E2ETest::TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        first = Write("first", kUpToTheLesson);
        second = Write("second", kDoorThenDrawer);
    }
    void TearDown() override {
        fs::remove_all(data);
        fs::remove(first);
        fs::remove(second);
    }
    fs::path Write(const std::string& name, const char* events) const {
        const fs::path path =
            data.parent_path() / (data.filename().string() + "-" + name + ".json");
        std::ofstream(path) << events;
        return path;
    }
    E2ETest::RunResult Run(const fs::path& input, const std::string& extra) const {
        return E2ETest::RunGame(std::string(kHeadless) + "--input " + input.string() +
                                " --data-dir " + data.string() + " " + extra);
    }

    fs::path data;
    fs::path first;
    fs::path second;
};

TEST_F(SaveMidCutsceneRun, TheLoadedGameResumesTheLessonWithTheRoomAsItWas) {
    const E2ETest::RunResult saved = Run(first, "--frames 250 --save 230:1");
    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    EXPECT_EQ(StoryLines(saved.output),
              (std::vector<std::string>{"Door: the door is locked.", "Door: tried 1 time(s).",
                                        "Board: chalk letters say the last lesson is over.",
                                        "Lesson: the chalk writes a first line.",
                                        "Drawer: a brass key lies inside. You take it.",
                                        "Lesson: the chalk writes a second line."}))
        << "the process quits before the lesson is over\n"
        << saved.output;
    ASSERT_NE(saved.output.find("Saved slot 0."), std::string::npos) << saved.output;
    ASSERT_NE(saved.output.find("Saved slot 1."), std::string::npos) << saved.output;

    const E2ETest::RunResult loaded = Run(second, "--frames 400 --load 5:1");
    ASSERT_EQ(loaded.exitCode, 0) << loaded.output;
    EXPECT_NE(loaded.output.find("Loaded a save."), std::string::npos) << loaded.output;
    EXPECT_EQ(StoryLines(loaded.output),
              (std::vector<std::string>{
                  // The lesson's step is a local variable of the classroom: its on-load list
                  // resumes the lesson in its second step, which ends it.
                  "Lesson: resumed at step 2.",
                  // The key is held, and the door counted its locked try (a global variable).
                  "Door: the brass key turns in the lock. The door swings open.",
                  "Door: opened after 1 locked tries.",
                  "Lesson: the lesson is over.",
                  // The drawer remembers that it was emptied.
                  "Drawer: the drawer is empty now.",
              }))
        << loaded.output;
    EXPECT_EQ(loaded.output.find("[warning]"), std::string::npos) << loaded.output;
    EXPECT_EQ(loaded.output.find("[error]"), std::string::npos) << loaded.output;
}

TEST_F(SaveMidCutsceneRun, TheAutosaveIsListedAndLoadsBesideBrokenFiles) {
    const E2ETest::RunResult saved = Run(first, "--frames 250 --save 230:1");
    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    const std::string text = E2ETest::ReadFile(data / "school-escape_1_0.save");
    ASSERT_GT(text.size(), 20u);
    std::ofstream(data / "school-escape_2_0.save", std::ios::binary)
        << text.substr(0, text.size() / 3);
    std::string scrambled = text;
    for (size_t i = scrambled.size() / 4; i < scrambled.size(); i += 7) {
        scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5a);
    }
    std::ofstream(data / "school-escape_3_0.save", std::ios::binary) << scrambled;

    const E2ETest::RunResult listed =
        E2ETest::RunGame(std::string(kHeadless) + "--list-saves --data-dir " + data.string());
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    EXPECT_NE(listed.output.find("Save 0 'Autosave"), std::string::npos) << listed.output;
    for (int slot : {0, 1}) {
        const size_t at = listed.output.find("Save " + std::to_string(slot) + " '");
        ASSERT_NE(at, std::string::npos) << listed.output;
        const std::string rest = listed.output.substr(at, listed.output.find('\n', at) - at);
        EXPECT_NE(rest.find("': ok"), std::string::npos) << rest;
    }
    for (int slot : {2, 3}) {
        const size_t at = listed.output.find("Save " + std::to_string(slot) + " '");
        ASSERT_NE(at, std::string::npos) << listed.output;
        const std::string rest = listed.output.substr(at, listed.output.find('\n', at) - at);
        EXPECT_NE(rest.find("unreadable - "), std::string::npos) << rest;
        EXPECT_NE(rest.find("school-escape_" + std::to_string(slot) + "_0.save"), std::string::npos)
            << rest;
    }

    // The autosave was made once the key was taken, before the lesson's second line.
    const E2ETest::RunResult loaded = Run(second, "--frames 400 --load 3:3 --load 5:0");
    ASSERT_EQ(loaded.exitCode, 0) << loaded.output;
    EXPECT_NE(loaded.output.find("Could not load slot 3."), std::string::npos) << loaded.output;
    EXPECT_NE(loaded.output.find("Loaded a save."), std::string::npos) << loaded.output;
    const std::vector<std::string> lines = StoryLines(loaded.output);
    ASSERT_FALSE(lines.empty()) << loaded.output;
    EXPECT_EQ(lines.front(), "Lesson: resumed at step 1.") << loaded.output;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Lesson: the chalk writes a second line."),
              lines.end())
        << loaded.output;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Drawer: the drawer is empty now."),
              lines.end())
        << loaded.output;
}

}  // namespace
