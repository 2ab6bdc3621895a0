#pragma once
// The speech manager: the authored speech and language settings. Its content arrives with
// speech and dialogue; for now it knows which languages are written right to left.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace Vela {

class SpeechManager final : public Engine::Object {
public:
    /// The numbers of the languages written right to left (0 is the authored language).
    std::vector<int32_t> rightToLeftLanguages;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    bool IsRightToLeft(int32_t languageNumber) const;
};

}  // namespace Vela
