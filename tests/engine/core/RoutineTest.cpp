// Routine timing and stopping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "tests/engine/RuntimeFixture.h"

namespace {

using Engine::Routine;
using Engine::Time;

/// Records which frame each step of its routines ran in, and which hook it was seen from.
class Runner : public Engine::Component {
public:
    std::vector<std::string> log;
    void Note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(Time::FrameCount()));
    }

    Routine NextFrameThenEnd() {
        Note("begin");
        co_await Engine::NextFrame();
        Note("next");
        co_await Engine::EndOfFrame();
        Note("end");
    }
    Routine WaitGame(double s) {
        co_await Engine::WaitSeconds(s);
        Note("game");
    }
    Routine WaitReal(double s) {
        co_await Engine::WaitRealtime(s);
        Note("real");
    }
    Routine Forever(std::string label) {  // by value: the routine outlives the caller's text
        for (;;) {
            Note(label);
            co_await Engine::NextFrame();
        }
    }
    Routine Outer() {
        Note("outer-begin");
        StartRoutine(Inner(), "inner");
        Note("outer-after-start");
        co_await Engine::NextFrame();
        Note("outer-resumed");
    }
    Routine Inner() {
        Note("inner-begin");
        co_await Engine::NextFrame();
        Note("inner-resumed");
    }
    Routine StopsEverything() {
        Note("stopper-begin");
        StopAllRoutines();
        Note("stopper-continues-to-its-wait");
        co_await Engine::NextFrame();
        Note("stopper-never");
    }

protected:
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
};

class RoutineTest : public EngineTest::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        runner = World().CreateObject("Runner")->AddComponent<Runner>();
        Tick();  // start the component
        runner->log.clear();
    }
    Runner* runner = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(RoutineTest, NextFrameResumesAfterUpdatesAndEndOfFrameAfterLate) {
    runner->StartRoutine(runner->NextFrameThenEnd());
    EXPECT_EQ(runner->log, (Log{"begin@1"})) << "runs at once up to its first wait";
    Tick();
    EXPECT_EQ(runner->log, (Log{"begin@1", "update@2", "next@2", "late@2", "end@2"}));
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroRealTimeWaitsDoNot) {
    runner->StartRoutine(runner->WaitGame(0.25));
    runner->StartRoutine(runner->WaitReal(0.25));
    Time::SetTimeScale(0);
    Tick(5);
    EXPECT_EQ(runner->log.size(), 11u);  // five updates, five late updates and the real wait
    EXPECT_NE(std::find(runner->log.begin(), runner->log.end(), "real@4"), runner->log.end())
        << "0.25 s of real time have passed at frame 4 (0.1 s frames)";
    Time::SetTimeScale(1);
    runner->log.clear();
    Tick(3);
    EXPECT_EQ(runner->log,
              (Log{"update@7", "late@7", "update@8", "late@8", "update@9", "game@9", "late@9"}));
}

TEST_F(RoutineTest, RoutineStartedInsideAnotherRunsToItsFirstWaitAtOnce) {
    runner->StartRoutine(runner->Outer());
    EXPECT_EQ(runner->log, (Log{"outer-begin@1", "inner-begin@1", "outer-after-start@1"}));
    runner->log.clear();
    Tick();
    // Waits resume in the order they began: the inner routine reached its wait first.
    EXPECT_EQ(runner->log, (Log{"update@2", "inner-resumed@2", "outer-resumed@2", "late@2"}));
}

TEST_F(RoutineTest, StoppingCancelsLaterSteps) {
    auto a = runner->StartRoutine(runner->Forever("a"), "loop");
    auto b = runner->StartRoutine(runner->Forever("b"), "loop");
    auto c = runner->StartRoutine(runner->Forever("c"), "other");
    runner->StopRoutine(a);
    EXPECT_FALSE(runner->IsRoutineRunning(a));
    Tick();
    runner->StopRoutine("loop");
    EXPECT_FALSE(runner->IsRoutineRunning(b));
    EXPECT_TRUE(runner->IsRoutineRunning(c));
    runner->log.clear();
    Tick();
    EXPECT_EQ(runner->log, (Log{"update@3", "c@3", "late@3"}));
}

TEST_F(RoutineTest, StopAllFromInsideLetsTheCallerReachItsWaitThenNeverResume) {
    auto other = runner->StartRoutine(runner->Forever("other"));
    runner->StartRoutine(runner->StopsEverything());
    EXPECT_FALSE(runner->IsRoutineRunning(other));
    Tick(2);
    EXPECT_EQ(runner->log, (Log{"other@1", "stopper-begin@1", "stopper-continues-to-its-wait@1",
                                "update@2", "late@2", "update@3", "late@3"}));
}

TEST_F(RoutineTest, RoutinesDieWithTheirComponentAndStopWhenTheObjectIsDeactivated) {
    auto handle = runner->StartRoutine(runner->Forever("f"));
    runner->Owner().SetActive(false);
    EXPECT_FALSE(runner->IsRoutineRunning(handle));
    runner->Owner().SetActive(true);
    handle = runner->StartRoutine(runner->Forever("g"));
    World().DestroyNow(&runner->Owner());
    EXPECT_FALSE(runtime->Routines().IsRunning(handle));
    EXPECT_EQ(runtime->Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilChecksOnLaterFrames) {
    bool open = true;
    auto waitForIt = [&]() -> Routine {
        co_await Engine::WaitUntil([&] { return open; });
        runner->Note("opened");
    };
    runner->StartRoutine(waitForIt());
    EXPECT_TRUE(runner->log.empty()) << "never resumes within the frame it waited in";
    Tick();
    EXPECT_EQ(runner->log, (Log{"update@2", "opened@2", "late@2"}));
}

}  // namespace
