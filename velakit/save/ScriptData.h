#pragma once
// One remembered component's saved state: its constant ID and its record as text.

#include <cstdint>
#include <string>

#include "velakit/save/SaveRecordKind.h"

namespace Vela {

class Archive;

struct ScriptData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::ScriptData;

    /// The remembered component's constant ID.
    int32_t objectID = 0;
    /// Its record, serialized without a method name.
    std::string data;

    void Sync(Archive& archive);
};

}  // namespace Vela
