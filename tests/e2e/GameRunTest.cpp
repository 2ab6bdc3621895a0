// The game executable run as a player or a tester would: headless runs on the bundled content.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "e2e/GameRun.h"

namespace {

namespace fs = std::filesystem;
using E2ETest::RunGame;
using E2ETest::RunResult;
using E2ETest::TempDir;

TEST(GameRun, HeadlessRunOfAFixedNumberOfFramesExitsCleanly) {
    const fs::path data = TempDir("frames");
    RunResult run =
        RunGame("--headless --frames 30 --dt 0.0166667 --seed 7 --data-dir " + data.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Ran 30 frames headless."), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

TEST(GameRun, HeadlessWithoutFramesPlaysTheDemonstrationToItsEnd) {
    const fs::path data = TempDir("demo");
    RunResult run = RunGame("--headless --data-dir " + data.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("frames headless."), std::string::npos) << run.output;
}

TEST(GameRun, BundledContentPassesTheContentCheck) {
    RunResult run = RunGame("--check-content");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no problems"), std::string::npos) << run.output;
}

TEST(GameRun, BadArgumentsAndBrokenInputAreRefused) {
    EXPECT_NE(RunGame("--frames -3").exitCode, 0);
    EXPECT_NE(RunGame("--headless --screenshot nonsense").exitCode, 0);
    const fs::path dir = TempDir("badinput");
    const fs::path input = dir / "input.json";
    FILE* f = std::fopen(input.string().c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("{\"events\": [{\"frame\": 3, \"touch\": {\"phase\": \"sideways\"}}]}", f);
    std::fclose(f);
    RunResult run = RunGame("--headless --frames 5 --input " + input.string());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("input.json"), std::string::npos) << run.output;
}

TEST(GameRun, ScreenshotOfAHeadlessFrame) {
    const fs::path dir = TempDir("shot");
    const fs::path shot = dir / "frame.png";
    RunResult run = RunGame("--headless --frames 3 --screenshot 2:" + shot.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(fs::exists(shot)) << run.output;
    EXPECT_GT(fs::file_size(shot), 100u);
}

}  // namespace
