#pragma once
// The game's music player: a soundtrack kept across scenes, created on first use by the state
// handler. It reads the music settings and the music fields of the main record.

#include "velakit/audio/Soundtrack.h"

namespace Vela {

class Music final : public Soundtrack {
public:
    Music();

    bool EndsOthers() const override;
    const std::vector<MusicStorage>& Storages() const override;
    bool IsMusic() const override { return true; }
    float LoadFadeTime() const override;
    bool CrossfadeWhenLoading() const override;
    bool RestartTrackWhenLoading() const override;
    bool PlaysWhilePaused() const override;

protected:
    MainFields Fields() const override;
};

}  // namespace Vela
