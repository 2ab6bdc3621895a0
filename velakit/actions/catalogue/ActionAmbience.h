#pragma once
// "Sound: Play ambience": drives the ambience player (see ActionSoundtrack).

#include "velakit/actions/catalogue/ActionSoundtrack.h"

namespace Vela {

class ActionAmbience : public ActionSoundtrack {
public:
    std::string_view Title() const override { return "Play ambience"; }
    std::string_view Description() const override {
        return "Plays or queues ambience tracks, or stops or resumes them.";
    }

protected:
    Soundtrack* Player() const override;
};

}  // namespace Vela
