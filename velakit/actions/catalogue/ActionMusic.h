#pragma once
// "Sound: Play music": drives the music player (see ActionSoundtrack).

#include "velakit/actions/catalogue/ActionSoundtrack.h"

namespace Vela {

class ActionMusic : public ActionSoundtrack {
public:
    std::string_view Title() const override { return "Play music"; }
    std::string_view Description() const override {
        return "Plays or queues music tracks, or stops or resumes them.";
    }

protected:
    Soundtrack* Player() const override;
};

}  // namespace Vela
