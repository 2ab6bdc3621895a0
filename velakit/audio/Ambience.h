#pragma once
// The game's ambience player: a soundtrack kept across scenes, created on first use by the state
// handler. It reads the ambience settings and the ambience fields of the main record.

#include "velakit/audio/Soundtrack.h"

namespace Vela {

class Ambience final : public Soundtrack {
public:
    Ambience();

    bool EndsOthers() const override;
    const std::vector<MusicStorage>& Storages() const override;
    bool IsMusic() const override { return false; }
    float LoadFadeTime() const override;
    bool CrossfadeWhenLoading() const override;
    bool RestartTrackWhenLoading() const override;
    bool PlaysWhilePaused() const override;

protected:
    MainFields Fields() const override;
};

}  // namespace Vela
