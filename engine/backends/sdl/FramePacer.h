#pragma once
// Keeps a window's frames from coming faster than the display can show them.
//
// Vsync alone is not enough: some drivers accept a swap interval and still return from every
// swap at once (virtual displays, software rasterisers), and the game would then spin a core
// drawing hundreds of frames a second. After each shown frame the pacer waits out whatever is
// left of the frame's interval; when vsync does block, nothing is left and it never waits.
// A frame that ran late is not made up for by rushing the next ones.

#include <functional>

namespace Engine {

class FramePacer {
public:
    /// Seconds of a steady clock.
    using Clock = std::function<double()>;
    /// Blocks for about the given seconds.
    using Sleep = std::function<void(double)>;

    /// At most `framesPerSecond` frames a second (values below 1 are taken as 60).
    FramePacer(double framesPerSecond, Clock clock, Sleep sleep);
    /// The steady clock and the thread's sleep.
    explicit FramePacer(double framesPerSecond);

    /// Called once a frame has been shown: waits until the next frame may start.
    void FrameShown();
    double Interval() const { return interval_; }

private:
    double interval_;
    Clock clock_;
    Sleep sleep_;
    double lastFrame_ = -1;
};

}  // namespace Engine
