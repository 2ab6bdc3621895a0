/*
 * Compares the time of each shown frame with the previous mark plus one interval and sleeps off
 * the difference. The first call only sets the mark.
 */
#include "engine/backends/sdl/FramePacer.h"

#include <chrono>
#include <thread>
#include <utility>

namespace Engine {
namespace {

constexpr double kFallbackRate = 60.0;

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

// Written as `>= 1.0` so that NaN also takes the fallback rate.
FramePacer::FramePacer(double framesPerSecond, Clock clock, Sleep sleep)
    : interval_(1.0 / (framesPerSecond >= 1.0 ? framesPerSecond : kFallbackRate)),
      clock_(std::move(clock)),
      sleep_(std::move(sleep)) {}

FramePacer::FramePacer(double framesPerSecond)
    : FramePacer(framesPerSecond, SteadySeconds, SleepSeconds) {}

void FramePacer::FrameShown() {
    const double now = clock_();
    if (lastFrame_ < 0) {
        lastFrame_ = now;
        return;
    }
    const double due = lastFrame_ + interval_;
    // At 100 frames a second with the last mark at 5.000, a frame shown at 5.004 sleeps 0.006.
    if (now < due) {
        sleep_(due - now);
        // The mark moves to the due time, not the waking time, so oversleeping does not add up
        // over frames.
        lastFrame_ = due;
    } else {
        // A late frame restarts the count from now, which leaves no debt to catch up on.
        lastFrame_ = now;
    }
}

}  // namespace Engine
