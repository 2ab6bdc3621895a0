// The game executable run as a player or a tester would: headless runs on the bundled content.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/e2e/GameRun.h"

namespace {

namespace fs = std::filesystem;
using E2ETest::RunGame;
using E2ETest::RunResult;
using E2ETest::TempDir;

// RunGame joins standard error to standard output, so one search of run.output covers the log and
// the printed summary alike. Its exitCode stays -1 when the game cannot be started or is ended by
// a signal, so a crash fails the check for 0 too.
TEST(GameRun, HeadlessRunOfAFixedNumberOfFramesExitsCleanly) {
    const fs::path data = TempDir("frames");
    // Thirty steps of 0.0166667 seconds come to about half a second of game time.
    RunResult run =
        RunGame("--headless --frames 30 --dt 0.0166667 --seed 7 --data-dir " + data.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Ran 30 frames headless."), std::string::npos) << run.output;
    // Checked apart from the exit status, because a run could log an error and still exit with 0.
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

// With no --frames the game has to end by itself. RunGame waits without a time limit, so a run
// that never ended would hang here rather than fail.
TEST(GameRun, HeadlessWithoutFramesPlaysTheDemonstrationToItsEnd) {
    const fs::path data = TempDir("demo");
    RunResult run = RunGame("--headless --data-dir " + data.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The number before "frames" is left out, so a demonstration of another length still passes.
    EXPECT_NE(run.output.find("frames headless."), std::string::npos) << run.output;
}

TEST(GameRun, BundledContentPassesTheContentCheck) {
    RunResult run = RunGame("--check-content");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no problems"), std::string::npos) << run.output;
}

// The files beside the scenes go through the same check: each problem names the file, the
// object (an entry, the layers, an event) and the field.
TEST(GameRun, TheContentCheckNamesTheFileObjectAndFieldOfBrokenSettings) {
    const fs::path content = fs::path(VELA_TEST_DATA_DIR) / "content" / "broken-settings";
    const RunResult run = RunGame("--check-content --content " + content.string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // Each entry is searched for anywhere in the output, so their order is not checked. The last
    // one guards against extra problems: the eight lines above it match the count, and a ninth
    // would make it read 9.
    const char* lines[] = {
        "input.json: buttons[0] 'Jump', field 'keys[1]': unknown key name 'hyperspace'; left out",
        "input.json: buttons[1], field 'name': missing (a non-empty string); entry skipped",
        "input.json: axes[0] 'Horizontal', field 'negative': expected an array, got \"a\"",
        "input.json: field 'mice': unknown field",
        "layers.json: layers, field '9': expected a string, got 9",
        "layers.json: layers, field '40': unknown field",
        "demo-input.json: event 0, field 'tap.y': missing (a number)",
        "demo-input.json: event 1, field 'down': missing (true or false)",
        "8 problem(s) in ",
    };
    for (const char* line : lines) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
}

// Replaces a file that is already there, and makes its folders first, which "scenes/A.json" needs.
// ASSERT_NE leaves only this function, so the calling test goes on after a failed open, with the
// failure recorded.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    FILE* f = std::fopen(path.string().c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fputs(text.c_str(), f);
    std::fclose(f);
}

// Every command-line error exits with 2 and says in a line or two what is wrong with which option,
// before anything runs (a count or frame beyond the limit would otherwise run for days).
TEST(GameRun, BadArgumentsExitWithTwoAndAShortMessage) {
    struct Case {
        const char* arguments;
        const char* says;
    };
    // The values sit at the edges of what is accepted: 10000001 is one past the limit, and the
    // 23-digit count does not fit in 64 bits. "nan" compares false with both ends of a range, so a
    // test for "below or above" alone would let it through.
    const Case cases[] = {
        {"--frames -3", "--frames"},
        {"--frames 1e20", "expected a whole number from 0 to 10000000, got '1e20'"},
        {"--frames 10000001", "--frames"},
        {"--frames 99999999999999999999999", "--frames"},
        {"--dt 5", "--dt: expected seconds in 0.0001..1, got '5'"},
        {"--dt nan", "--dt"},
        {"--seed -1", "--seed"},
        {"--log-level loud", "--log-level"},
        {"--bogus", "--bogus"},
        {"--screenshot nonsense", "expected FRAME:PATH"},
        {"--screenshot 1000000000000:/tmp/shot.png", "FRAME expected a whole number from 1 to"},
        {"--screenshot 5:/tmp/shot.bmp", "PATH must end in .png, .jpg or .jpeg"},
        {"--screenshot 5:/tmp/shot", "PATH must end in .png, .jpg or .jpeg"},
    };
    for (const Case& c : cases) {
        const RunResult run = RunGame(std::string("--headless ") + c.arguments);
        // Status 2 is for a bad command line or input file; content that fails to load or to pass
        // its check gives 1.
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
        // The bound keeps the message short: a long help text printed along with the error would
        // break it.
        EXPECT_LT(run.output.size(), 300u) << c.arguments << "\n" << run.output;
        EXPECT_EQ(run.output.find("Ran "), std::string::npos) << c.arguments;
    }
    const RunResult help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("go up to 10000000"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("Exit status"), std::string::npos) << help.output;
}

// Zero is a count of its own, not the same as leaving --frames out, which plays the demonstration.
TEST(GameRun, ZeroFramesRunsNoFrame) {
    const RunResult run = RunGame("--headless --frames 0 --data-dir " + TempDir("zero").string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Ran 0 frames headless."), std::string::npos) << run.output;
}

TEST(GameRun, BrokenInputFilesAreRefused) {
    const fs::path dir = TempDir("badinput");
    // Each text is paired with the part of the message that places the fault. The drag's
    // 2147483647 is the largest signed 32-bit value, so adding it to frame 3 would no longer fit
    // in that type; 9e339 is beyond the largest double, about 1.8e308.
    const std::pair<const char*, const char*> files[] = {
        {R"({"events": [{"frame": 3, "touch": {"phase": "sideways"}}]})", "event 0"},
        // Far beyond the last frame: a headless run would spin towards it.
        {R"({"events": [{"frame": 1000000000000, "tap": {"id": 0, "x": 1, "y": 1}}]})",
         "field 'frame': must be at most 10000000"},
        {R"({"events": [{"frame": 3, "drag": {"id": 0, "from": [0, 0], "to": [1, 1],
             "frames": 2147483647}}]})",
         "field 'drag.frames': must be at most 100000"},
        {R"({"events": [{"frame": 3, "tap": {"id": 0, "x": 9e339, "y": 1}}]})", "number overflow"},
    };
    for (const auto& [text, says] : files) {
        const fs::path input = dir / "input.json";
        WriteFile(input, text);
        const RunResult run = RunGame("--headless --frames 5 --input " + input.string() +
                                      " --data-dir " + (dir / "data").string());
        EXPECT_EQ(run.exitCode, 2) << text << "\n" << run.output;
        EXPECT_NE(run.output.find("input.json"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(says), std::string::npos) << run.output;
    }
}

// A game whose first scene cannot start stops with its error instead of playing empty frames;
// the content check names the same problems, an empty build list included.
TEST(GameRun, AFirstSceneThatCannotLoadStopsTheRun) {
    const std::string list = R"({"scenes": [{"index": 0, "name": "A", "file": "scenes/A.json"}]})";
    struct Case {
        const char* name;
        std::string buildList;
        const char* scene;  // nullptr: no scene file
        const char* says;
        const char* checkSays;
    };
    // In "utf8" the byte 0xff can never occur in UTF-8, so that text is refused although its
    // brackets and quotes all match. "truncated" stops inside the objects array.
    const Case cases[] = {
        {"missing", list, nullptr, "scenes/A.json: file not found",
         "scene file 'scenes/A.json' not found"},
        {"truncated", list, R"({"objects": [)", "broken JSON at byte",
         "scenes/A.json: broken JSON at byte"},
        {"utf8", list, "{\"objects\": [{\"name\": \"\xff\"}]}", "broken JSON at byte",
         "scenes/A.json: broken JSON at byte"},
        {"empty", R"({"scenes": []})", nullptr, "lists no scenes",
         "scenes.json: field 'scenes': no usable scene"},
    };
    for (const Case& c : cases) {
        // TempDir empties a folder named after the case, so a scene file from another case or an
        // earlier run cannot turn up in "missing".
        const fs::path root = TempDir(std::string("start-") + c.name);
        WriteFile(root / "scenes.json", c.buildList);
        if (c.scene != nullptr) {
            WriteFile(root / "scenes" / "A.json", c.scene);
        }
        // The leading space lets this be appended to either command below.
        const std::string content = " --content " + root.string();
        const RunResult run =
            RunGame("--headless --frames 3 --data-dir " + (root / "data").string() + content);
        EXPECT_EQ(run.exitCode, 1) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.name << "\n" << run.output;
        EXPECT_EQ(run.output.find("Ran "), std::string::npos) << c.name << "\n" << run.output;

        const RunResult check = RunGame("--check-content" + content);
        EXPECT_EQ(check.exitCode, 1) << c.name << "\n" << check.output;
        EXPECT_NE(check.output.find(c.checkSays), std::string::npos) << c.name << "\n"
                                                                     << check.output;
    }
}

// Frame 2 lies inside the three-frame run, so the picture is due before the game exits.
TEST(GameRun, ScreenshotOfAHeadlessFrame) {
    const fs::path dir = TempDir("shot");
    const fs::path shot = dir / "frame.png";
    RunResult run = RunGame("--headless --frames 3 --screenshot 2:" + shot.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Stops the test here when there is no file, since file_size would throw on a missing path.
    ASSERT_TRUE(fs::exists(shot)) << run.output;
    // A PNG with only its signature, header and end chunk takes 45 bytes, so more than 100 means
    // there is something beyond that frame.
    EXPECT_GT(fs::file_size(shot), 100u);
}

}  // namespace
