#pragma once
// Frame time: scaled and unscaled, real time since start-up, the time scale and the fixed step.

#include <cstdint>
#include <memory>

namespace Engine {

/// Where real time comes from: the steady clock in a window, a manual clock in headless runs.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since the clock started.
    virtual double Seconds() = 0;
};

/// Real time.
class SteadyClock final : public Clock {
public:
    SteadyClock();
    double Seconds() override;

private:
    int64_t start_;
};

/// A clock that moves only when told: deterministic runs and tests.
class ManualClock final : public Clock {
public:
    double Seconds() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

/// The frame's times, read anywhere through the static accessors.
class Time {
public:
    /// Scaled seconds of the current frame (or of the fixed step inside a physics step).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    /// Game time: scaled seconds since start-up, frozen at time scale 0.
    static double GameTime();
    static double UnscaledTime();
    /// Real seconds since start-up, read from the clock at the start of the frame.
    static double RealtimeSinceStartup();
    static float TimeScale();
    /// Negative values are taken as 0.
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    /// Values at or below 0 are refused and keep the current step.
    static void SetFixedDeltaTime(float step);
    static double FixedTime();
    /// Frames ticked so far; 0 before the first frame.
    static uint64_t FrameCount();
    static bool InFixedStep();

    /// Mutable state behind the accessors (owned by the runtime).
    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        double gameTime = 0;
        double unscaledTime = 0;
        double realtime = 0;
        float timeScale = 1;
        float fixedDeltaTime = 0.02f;
        double fixedTime = 0;
        double fixedAccumulator = 0;
        uint64_t frameCount = 0;
        bool inFixedStep = false;
        float savedDeltaTime = 0;
    };
    static State& Current();
};

}  // namespace Engine
