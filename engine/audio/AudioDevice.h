#pragma once
// Where mixed sound goes: a sound card (a backend) or nowhere (the null device). A device pulls
// frames from the renderer; one that has no clock of its own lets the audio system push them on
// the engine's clock instead.

#include <cstdint>

namespace Engine {

class AudioRenderer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Starts pulling stereo frames from `renderer` at about `frequency` frames a second; false
    /// when the device cannot start. The renderer outlives the device's use of it.
    virtual bool Open(int32_t frequency, AudioRenderer& renderer) = 0;
    /// Stops pulling; the renderer is not called after this returns.
    virtual void Close() = 0;
    /// The rate actually in use (valid after Open).
    virtual int32_t Frequency() const = 0;
    /// True when the audio system must render the frames itself, one frame's worth per engine
    /// frame (the null device), rather than the device calling the renderer from its thread.
    virtual bool MixesOnEngineClock() const = 0;
};

}  // namespace Engine
