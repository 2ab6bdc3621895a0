#pragma once
// Small action kinds for the list tests: instant steps, steps that take frames or seconds, a step
// that holds until released, checks and a parallel fork. Each one notes its runs in a shared
// trace by its `tag`.

#include <string>
#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/content/TypeRegistry.h"
#include "velakit/actions/Action.h"
#include "velakit/actions/ActionCheck.h"
#include "velakit/actions/ActionParameter.h"

namespace VelaTest {

/// What the test actions did, in order: "tag" for a run, "tag~" for a skip.
inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

class TestAction : public Vela::Action {
public:
    std::string tag;
    int runs = 0;
    int skips = 0;
    void VisitFields(Engine::FieldVisitor& v) override {
        Action::VisitFields(v);
        v.Field("tag", tag);
    }

protected:
    void NoteRun() {
        ++runs;
        Trace().push_back(tag);
    }
    void NoteSkip() {
        ++skips;
        Trace().push_back(tag + "~");
    }
};

/// Ends at once.
class TestInstant : public TestAction {
public:
    float Run() override {
        NoteRun();
        return 0;
    }
    void Skip() override { NoteSkip(); }
};

/// Polled at the end of each frame until it has been polled `frames` times.
class TestFrames : public TestAction {
public:
    int frames = 1;
    int polls = 0;
    void VisitFields(Engine::FieldVisitor& v) override {
        TestAction::VisitFields(v);
        v.Field("frames", frames);
    }
    float Run() override {
        if (!isRunning) {
            NoteRun();
            polls = 0;
            isRunning = true;
            return defaultPauseTime;
        }
        if (++polls >= frames) {
            isRunning = false;
            return 0;
        }
        return defaultPauseTime;
    }
    void Skip() override { NoteSkip(); }
};

/// Waits `seconds` of game time, as a pause does.
class TestWait : public TestAction {
public:
    float seconds = 1;
    void VisitFields(Engine::FieldVisitor& v) override {
        TestAction::VisitFields(v);
        v.Field("seconds", seconds);
    }
    float Run() override {
        if (!isRunning) {
            NoteRun();
            isRunning = true;
            return seconds;
        }
        isRunning = false;
        return 0;
    }
    void Skip() override { NoteSkip(); }
};

/// Polled every frame until `release` is set.
class TestHold : public TestAction {
public:
    bool release = false;
    int polls = 0;
    float Run() override {
        if (!isRunning) {
            NoteRun();
            isRunning = true;
            return defaultPauseTime;
        }
        ++polls;
        if (release) {
            isRunning = false;
            return 0;
        }
        return defaultPauseTime;
    }
    void Skip() override { NoteSkip(); }
    /// Notes "tag stopped" when its list stops it while it holds.
    void Reset(Vela::ActionList* list) override {
        if (isRunning) {
            Trace().push_back(tag + " stopped");
        }
        TestAction::Reset(list);
    }
};

/// Follows the ending `output` (which may be out of range).
class TestOutput : public TestAction {
public:
    int output = 0;
    float Run() override {
        NoteRun();
        return 0;
    }
    int32_t NumSockets() const override { return 2; }
    int32_t GetNextOutputIndex() override { return output; }
};

/// A check whose condition is `result`; counts evaluations.
class TestCheck : public Vela::ActionCheck {
public:
    std::string tag;
    bool result = false;
    int evaluations = 0;
    void VisitFields(Engine::FieldVisitor& v) override {
        ActionCheck::VisitFields(v);
        v.Field("tag", tag);
        v.Field("result", result);
    }
    float Run() override {
        Trace().push_back(tag);
        return 0;
    }
    void Skip() override { Trace().push_back(tag + "~"); }
    bool CheckCondition() override {
        ++evaluations;
        return result;
    }
};

/// Follows every ending at once.
class TestParallel : public TestAction {
public:
    float Run() override {
        NoteRun();
        return 0;
    }
    int32_t NumSockets() const override { return static_cast<int32_t>(endings.size()); }
    bool RunAllOutputs() const override { return true; }
};

/// Notes the value of an Integer parameter it is bound to, as "tag=value".
class TestProbe : public TestAction {
public:
    int32_t parameterID = 0;
    int32_t value = -100;
    void VisitFields(Engine::FieldVisitor& v) override {
        TestAction::VisitFields(v);
        v.Field("parameterID", parameterID);
    }
    void AssignValues(Vela::ParameterList* parameters) override {
        value = AssignInteger(parameters, parameterID, -100);
    }
    float Run() override {
        ++runs;
        Trace().push_back(tag + "=" + std::to_string(value));
        return 0;
    }
};

inline void RegisterTestActions() {
    Engine::TypeRegistry& types = Engine::Types();
    if (types.Contains("TestInstant")) {
        return;
    }
    types.Register<TestInstant>("TestInstant");
    types.Register<TestFrames>("TestFrames");
    types.Register<TestWait>("TestWait");
    types.Register<TestHold>("TestHold");
    types.Register<TestOutput>("TestOutput");
    types.Register<TestCheck>("TestCheck");
    types.Register<TestParallel>("TestParallel");
    types.Register<TestProbe>("TestProbe");
}

}  // namespace VelaTest
