// Saving in one run of the game and loading in the next: the key taken from the drawer is held
// again, and broken save files in the data folder are reported while the good ones still load.
#include <gtest/gtest.h>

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

// Double taps on the door, then on the drawer.
constexpr const char* kDoorThenDrawer = R"({"events": [
  {"frame": 30, "tap": {"id": 0, "x": 391, "y": 453}},
  {"frame": 48, "tap": {"id": 0, "x": 391, "y": 453}},
  {"frame": 90, "tap": {"id": 0, "x": 587, "y": 344}},
  {"frame": 108, "tap": {"id": 0, "x": 587, "y": 344}}
]})";

// The lines the door's and the drawer's lists logged, in order.
std::vector<std::string> RoomLines(const std::string& output) {
    return E2ETest::LinesStartingWith(output, {"[info] Door: ", "[info] Drawer: "}, 7);
}

class SaveLoadRun : public ::testing::Test {
protected:
    void SetUp() override {
        data = E2ETest::TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        input = data.parent_path() / (data.filename().string() + "-input.json");
        std::ofstream(input) << kDoorThenDrawer;
    }
    void TearDown() override {
        fs::remove_all(data);
        fs::remove(input);
    }

    // The demonstration up to the key taken from the drawer, saved in `slot`.
    void SaveAfterTheKey(int slot) {
        const E2ETest::RunResult run = E2ETest::RunGame(
            std::string(kHeadless) + "--frames 250 --save 240:" + std::to_string(slot) +
            " --data-dir " + data.string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_NE(run.output.find("Drawer: a brass key lies inside. You take it."),
                  std::string::npos)
            << run.output;
        ASSERT_NE(run.output.find("Saved slot " + std::to_string(slot) + "."), std::string::npos)
            << run.output;
    }
    E2ETest::RunResult DoorThenDrawer(const std::string& extra) {
        return E2ETest::RunGame(std::string(kHeadless) + "--input " + input.string() +
                                " --data-dir " + data.string() + " " + extra);
    }

    fs::path data;
    fs::path input;
};

TEST_F(SaveLoadRun, AGameSavedInOneRunLoadsInTheNextWithTheKeyHeld) {
    SaveAfterTheKey(1);

    const E2ETest::RunResult fresh = DoorThenDrawer("");
    ASSERT_EQ(fresh.exitCode, 0) << fresh.output;
    EXPECT_EQ(RoomLines(fresh.output),
              (std::vector<std::string>{"Door: the door is locked.", "Door: tried 1 time(s).",
                                        "Drawer: a brass key lies inside. You take it."}));

    const E2ETest::RunResult loaded = DoorThenDrawer("--load 5:1");
    ASSERT_EQ(loaded.exitCode, 0) << loaded.output;
    EXPECT_NE(loaded.output.find("Loaded a save."), std::string::npos) << loaded.output;
    // The item held comes back with the game-wide state.
    const std::vector<std::string> lines = RoomLines(loaded.output);
    ASSERT_FALSE(lines.empty()) << loaded.output;
    EXPECT_EQ(lines.front(), "Door: the brass key turns in the lock. The door swings open.")
        << loaded.output;
    EXPECT_EQ(loaded.output.find("[warning]"), std::string::npos) << loaded.output;
}

TEST_F(SaveLoadRun, BrokenSaveFilesAreListedAsUnreadableAndTheOthersStillLoad) {
    SaveAfterTheKey(1);
    const fs::path good = data / "school-escape_1_0.save";
    const std::string text = E2ETest::ReadFile(good);
    ASSERT_GT(text.size(), 20u);
    std::ofstream(data / "school-escape_2_0.save", std::ios::binary)
        << text.substr(0, text.size() / 2);
    std::ofstream(data / "school-escape_3_0.save", std::ios::binary) << "scribbles";
    std::ofstream(data / "school-escape_4_0.save", std::ios::binary) << "";

    const E2ETest::RunResult listed =
        E2ETest::RunGame(std::string(kHeadless) + "--list-saves --data-dir " + data.string());
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    // Slot 1 and the autosave made after the key was taken, and the three broken files.
    EXPECT_NE(listed.output.find("5 save(s) in " + data.string()), std::string::npos)
        << listed.output;
    EXPECT_NE(listed.output.find("Save 1 'Save 1"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("': ok"), std::string::npos) << listed.output;
    for (int slot : {2, 3, 4}) {
        const std::string line = "Save " + std::to_string(slot) + " 'Save " + std::to_string(slot);
        const size_t at = listed.output.find(line);
        ASSERT_NE(at, std::string::npos) << listed.output;
        const std::string rest = listed.output.substr(at, listed.output.find('\n', at) - at);
        EXPECT_NE(rest.find("unreadable - "), std::string::npos) << rest;
        EXPECT_NE(rest.find("school-escape_" + std::to_string(slot) + "_0.save"), std::string::npos)
            << rest;
    }

    // A broken save fails its load and changes nothing; the good one loads after it.
    const E2ETest::RunResult broken = DoorThenDrawer("--load 5:2");
    ASSERT_EQ(broken.exitCode, 0) << broken.output;
    EXPECT_NE(broken.output.find("Could not load slot 2."), std::string::npos) << broken.output;
    EXPECT_EQ(RoomLines(broken.output).front(), "Door: the door is locked.");

    const E2ETest::RunResult loaded = DoorThenDrawer("--load 3:3 --load 5:1");
    ASSERT_EQ(loaded.exitCode, 0) << loaded.output;
    EXPECT_NE(loaded.output.find("Could not load slot 3."), std::string::npos) << loaded.output;
    EXPECT_EQ(RoomLines(loaded.output).front(),
              "Door: the brass key turns in the lock. The door swings open.");
    EXPECT_EQ(E2ETest::ReadFile(good), text) << "loading never writes the save";
}

}  // namespace
