// Routine timing and stopping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/RoutineStep.h"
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
    // Joins the text and the current frame, so "next" noted in frame 2 is logged as "next@2". The
    // tests compare these entries in order.
    void Note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(Time::FrameCount()));
    }

    // Both waits can end in the same frame: started in frame 1, it logs next@2 after that frame's
    // update and end@2 after its late update.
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
    // Starts a second routine from inside a running one. Inner runs up to its own wait before
    // StartRoutine returns, so inner-begin is logged before outer-after-start.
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
    // Stops itself while it is running. The coroutine must stay alive until it reaches its wait,
    // or the second note would run on a destroyed frame.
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

/// A step that waits for the end of the frame `waits` times, noting each resume.
class CountingStep : public Engine::RoutineStep {
public:
    explicit CountingStep(Runner& owner) : runner(owner) {}
    Runner& runner;
    // Counts the wait given to StartStep as well: with 2, the first resume asks for one more wait
    // and the second asks for none.
    int waits = 2;
    int resumes = 0;
    int released = 0;
    bool stopOwnerOnResume = false;
    // A step ends by returning without a new wait. With stopOwnerOnResume set, the stop comes
    // before the Wait call, so the scheduler is handed a handle whose routine has just been
    // stopped.
    void Resume(Engine::RoutineHandle handle) override {
        ++resumes;
        runner.Note("step");
        if (stopOwnerOnResume) {
            runner.StopAllRoutines();
        }
        if (resumes < waits) {
            Engine::RoutineScheduler::Get().Wait(handle, Engine::WaitKind::EndOfFrame);
        }
    }
    void Released() override { ++released; }
};

class RoutineTest : public EngineTest::RuntimeFixture {
protected:
    // The first tick starts the component and moves time to frame 1. Its log entries are then
    // dropped, so a test sees just what happens after its own routines start.
    void SetUp() override {
        RuntimeFixture::SetUp();
        runner = World().CreateObject("Runner")->AddComponent<Runner>();
        Tick();  // start the component
        runner->log.clear();
    }
    // Belongs to the object in the world, so it dangles after DestroyNow on its owner.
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
    // The ticks run frames 2 to 6. Game time stands still, so the game wait adds nothing to the
    // log.
    EXPECT_EQ(runner->log.size(), 11u);  // five updates, five late updates and the real wait
    EXPECT_NE(std::find(runner->log.begin(), runner->log.end(), "real@4"), runner->log.end())
        << "0.25 s of real time have passed at frame 4 (0.1 s frames)";
    Time::SetTimeScale(1);
    runner->log.clear();
    // The game wait starts counting now: at 0.1 s a frame, 0.25 s have passed in the third frame,
    // 9.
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
    // a and b share a name. Stopping by handle must end a alone, and stopping by name later ends b
    // but leaves c.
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
    // The other routine is already stopped when StartRoutine returns, without a tick in between.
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
    // Asks the scheduler directly, because the component that held the routine is gone.
    EXPECT_FALSE(runtime->Routines().IsRunning(handle));
    EXPECT_EQ(runtime->Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingOneComponentsRoutinesLeavesEveryOtherComponentsRoutines) {
    auto* other = World().CreateObject("Other")->AddComponent<Runner>();
    Tick();
    runner->log.clear();
    std::vector<Engine::RoutineHandle> mine;
    std::vector<Engine::RoutineHandle> theirs;
    // More than one stopping batch each, interleaved in the scheduler's slots.
    for (int i = 0; i < 40; ++i) {
        // Alternating the two components mixes their routines, and both use the same names.
        // Stopping "odd" on one must therefore match owner and name together: 20 of its 40
        // routines end and none of the other's.
        mine.push_back(runner->StartRoutine(runner->Forever("m"), i % 2 ? "odd" : "even"));
        theirs.push_back(other->StartRoutine(other->Forever("t"), i % 2 ? "odd" : "even"));
    }
    runner->StopRoutine("odd");
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(runner->IsRoutineRunning(mine[static_cast<size_t>(i)]), i % 2 == 0) << i;
    }
    runner->StopAllRoutines();
    for (int i = 0; i < 40; ++i) {
        EXPECT_FALSE(runner->IsRoutineRunning(mine[static_cast<size_t>(i)]));
        EXPECT_TRUE(other->IsRoutineRunning(theirs[static_cast<size_t>(i)]));
    }
    World().DestroyNow(&other->Owner());
    // runner's routines were stopped above and the other's go with their object, so nothing may be
    // left over.
    EXPECT_EQ(runtime->Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AStepResumesAfterEachWaitUntilItEndsAndNeverOnceStopped) {
    // The step lives on this test's stack and is used by reference, so its routine must be
    // finished or stopped before the test returns.
    CountingStep step(*runner);
    const Engine::RoutineHandle handle = runner->StartStep(step, Engine::WaitKind::EndOfFrame);
    EXPECT_TRUE(runner->IsRoutineRunning(handle));
    EXPECT_EQ(step.resumes, 0) << "a step starts already waiting";
    Tick(3);
    // Resumed at the end of frames 2 and 3; the second resume asks for no wait, so frame 4 has no
    // step entry.
    EXPECT_EQ(runner->log, (Log{"update@2", "late@2", "step@2", "update@3", "late@3", "step@3",
                                "update@4", "late@4"}));
    EXPECT_FALSE(runner->IsRoutineRunning(handle));
    EXPECT_EQ(step.released, 1);

    CountingStep stopped(*runner);
    const Engine::RoutineHandle second = runner->StartStep(stopped, Engine::WaitKind::NextFrame);
    runner->StopRoutine(second);
    EXPECT_EQ(stopped.released, 1) << "released at once when it is not running";
    CountingStep stopsItself(*runner);
    stopsItself.stopOwnerOnResume = true;
    // Five waits would leave room for more resumes, so a count of 1 can come just from the stop.
    stopsItself.waits = 5;
    runner->StartStep(stopsItself, Engine::WaitKind::NextFrame);
    Tick(3);
    EXPECT_EQ(stopped.resumes, 0);
    EXPECT_EQ(stopsItself.resumes, 1) << "stopped from inside, it is never resumed again";
    EXPECT_EQ(stopsItself.released, 1);
}

TEST_F(RoutineTest, WaitUntilChecksOnLaterFrames) {
    bool open = true;
    // The coroutine reaches open and runner through the lambda object, which its frame does not
    // copy. The lambda is therefore kept in a named local that outlives the routine; a temporary
    // would be destroyed while the routine still waits.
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
