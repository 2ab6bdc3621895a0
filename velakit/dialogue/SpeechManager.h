#pragma once
// The speech manager: the authored speech and language settings. Its content arrives with
// speech and dialogue.

#include "engine/core/Object.h"

namespace Vela {

class SpeechManager final : public Engine::Object {
public:
    void VisitFields(Engine::FieldVisitor& visitor) override;
};

}  // namespace Vela
