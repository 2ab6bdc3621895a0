#pragma once
// One authored cursor icon: its ID, the verb it shows in labels, and whether cycling skips it.
// The graphic arrives with the cursor drawing.

#include <cstdint>
#include <string>

namespace Engine {
class FieldVisitor;
}

namespace Vela {

struct CursorIcon {
    int32_t id = -1;
    /// The verb, such as "Use" or "Talk to".
    std::string label;
    int32_t lineID = -1;
    /// Left out when the player cycles through the icons.
    bool dontCycle = false;

    void VisitFields(Engine::FieldVisitor& visitor);

    /// The label in a language (0 is the authored text).
    std::string GetLabel(int32_t languageNumber) const;
};

}  // namespace Vela
