// A headless game run over a small content root of three scenes: a tap on the classroom's board
// switches to the yard, a tap on the yard's board switches back to the previous scene, and a last
// tap leaves again. The classroom counts its trips in a local variable, which the level storage
// brings back when the classroom is entered again. Every change passes through the loading scene
// (asynchronous loading with a loading delay), whose progress reaches 1 before the next scene
// activates.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"

namespace {

// The info and debug lines that tell the story of the run, in order.
std::vector<std::string> StoryLines(const std::string& output) {
    return E2ETest::LinesStartingWith(output,
                                      {"[info] Classroom:", "[info] Yard:", "[debug] Scene ",
                                       "[info] Bypassing regular Vela startup"});
}

TEST(SceneRoundTripRun, TheGameGoesToTheYardAndBackThroughTheLoadingScene) {
    const std::string content = std::string(VELA_TEST_DATA_DIR) + "/velakit/scenes/game";
    const std::string data = E2ETest::TempDir("scene-round-trip").string();
    const E2ETest::RunResult run = E2ETest::RunGame(
        "--headless --dt 0.0166667 --frames 600 --log-level debug --content " + content +
        " --input " + content + "/round-trip-input.json --data-dir " + data);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string bypass =
        "[info] Bypassing regular Vela startup because the current scene is the 'Loading' scene.";
    const std::vector<std::string> expected = {
        "[info] Classroom: off to the yard (trip 1).",
        bypass,
        bypass,
        "[debug] Scene 1 has loaded (progress 1) and waits to be activated.",
        "[info] Yard: back to the classroom.",
        bypass,
        bypass,
        "[debug] Scene 0 has loaded (progress 1) and waits to be activated.",
        // Back in the classroom, its board works again, and the classroom's own count of trips
        // came back with it.
        "[info] Classroom: off to the yard (trip 2).",
        bypass,
        bypass,
        "[debug] Scene 1 has loaded (progress 1) and waits to be activated.",
    };
    EXPECT_EQ(StoryLines(run.output), expected) << run.output;
    EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

}  // namespace
