// A headless run of the game with scripted touches: at the debug log level the input reports
// every frame whose mouse state is not Normal, and the frames match the click rules at 40 frames
// a second (taps 0.05, 0.1 and 0.3 s apart; a held finger; a second finger).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"

namespace {

// "Input frame 10: SingleClick (drag None) at (640, 300)" -> "10 SingleClick".
std::vector<std::string> ReportedStates(const std::string& output) {
    std::vector<std::string> states;
    std::istringstream lines(output);
    std::string line;
    const std::string marker = "Input frame ";
    while (std::getline(lines, line)) {
        const size_t at = line.find(marker);
        if (at == std::string::npos) {
            continue;
        }
        std::istringstream fields(line.substr(at + marker.size()));
        std::string frame;
        std::string state;
        fields >> frame >> state;
        if (!frame.empty() && frame.back() == ':') {
            frame.pop_back();
        }
        states.push_back(frame + " " + state);
    }
    return states;
}

const std::filesystem::path kTimeline =
    std::filesystem::path(VELA_TEST_DATA_DIR) / "velakit" / "input" / "touch-timeline.json";

// The click states the timeline gives at 40 frames a second.
std::vector<std::string> ExpectedAtFortyFramesASecond() {
    return {// Taps 0.05 s apart: the second is ignored.
            "10 SingleClick",
            // Taps 0.1 s apart: a double click.
            "30 SingleClick", "34 DoubleClick",
            // Taps 0.3 s apart: two single clicks.
            "60 SingleClick", "72 SingleClick",
            // A finger held for 0.25 s: held down, then let go as it lifts.
            "100 SingleClick", "101 HeldDown", "102 HeldDown", "103 HeldDown", "104 HeldDown",
            "105 HeldDown", "106 HeldDown", "107 HeldDown", "108 HeldDown", "109 HeldDown",
            "110 LetGo",
            // A second finger taps while the first is held.
            "140 SingleClick", "141 HeldDown", "142 HeldDown", "143 RightClick", "145 HeldDown",
            "146 HeldDown", "147 HeldDown", "148 LetGo"};
}

TEST(TouchInputRun, DebugLogShowsTheMouseStateOfEveryScriptedFrame) {
    const std::filesystem::path data = E2ETest::TempDir("touch");
    const E2ETest::RunResult run =
        E2ETest::RunGame("--headless --frames 160 --dt 0.025 --log-level debug --input " +
                         kTimeline.string() + " --data-dir " + data.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReportedStates(run.output), ExpectedAtFortyFramesASecond()) << run.output;
}

// A script that names its step plays at it without --dt (and so does a window run, which would
// otherwise follow the wall clock): the same timeline gives the same clicks.
TEST(TouchInputRun, AScriptPlaysAtItsOwnStep) {
    const std::filesystem::path dir = E2ETest::TempDir("touch-step");
    std::ifstream in(kTimeline);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t open = text.find('{');
    ASSERT_NE(open, std::string::npos);
    text.insert(open + 1, R"("step": 0.025, )");
    const std::filesystem::path input = dir / "timeline.json";
    std::ofstream(input) << text;
    const E2ETest::RunResult run =
        E2ETest::RunGame("--headless --frames 160 --log-level debug --input " + input.string() +
                         " --data-dir " + (dir / "data").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReportedStates(run.output), ExpectedAtFortyFramesASecond()) << run.output;
}

}  // namespace
