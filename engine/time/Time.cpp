/*
 * Serves the frame's times from one process-wide State. The accessors return stored fields and
 * compute nothing, so a time moves only when code writes to the state through Current. SteadyClock
 * is independent of that state and measures from its own construction.
 */
#include "engine/time/Time.h"

#include <chrono>

#include "engine/core/Log.h"

namespace Engine {

SteadyClock::SteadyClock() : start_(std::chrono::steady_clock::now().time_since_epoch().count()) {}

double SteadyClock::Seconds() {
    using namespace std::chrono;
    auto now = steady_clock::now().time_since_epoch().count();
    // Subtracting whole ticks before converting keeps precision. With nanosecond ticks, 1500000000
    // of them give 1.5 seconds.
    return static_cast<double>(now - start_) * steady_clock::period::num /
           steady_clock::period::den;
}

Time::State& Time::Current() {
    static State state;
    return state;
}

float Time::DeltaTime() {
    return Current().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Current().unscaledDeltaTime;
}
double Time::GameTime() {
    return Current().gameTime;
}
double Time::UnscaledTime() {
    return Current().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return Current().realtime;
}
float Time::TimeScale() {
    return Current().timeScale;
}
float Time::FixedDeltaTime() {
    return Current().fixedDeltaTime;
}
double Time::FixedTime() {
    return Current().fixedTime;
}
uint64_t Time::FrameCount() {
    return Current().frameCount;
}
bool Time::InFixedStep() {
    return Current().inFixedStep;
}

void Time::SetTimeScale(float scale) {
    // NaN fails the comparison too and becomes 0.
    Current().timeScale = scale > 0 ? scale : 0;
}

void Time::SetFixedDeltaTime(float step) {
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(step > 0)) {
        Log::Warning("The fixed time step must be greater than zero; keeping the current step.");
        return;
    }
    Current().fixedDeltaTime = step;
}

}  // namespace Engine
