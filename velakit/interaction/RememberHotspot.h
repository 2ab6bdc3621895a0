#pragma once
// Remembers whether the object's hotspot is on, which of its interactions are enabled, and its
// name.
//
// The interactions' states are kept as one array text in a fixed order: the use buttons, the
// examine button, the inventory buttons, the unhandled use button, the unhandled inventory
// button.

#include <string>
#include <vector>

#include "velakit/save/RememberOnOff.h"

namespace Vela {

struct Button;
class Hotspot;

class RememberHotspot final : public RememberOnOff {
public:
    std::string SaveData() override;
    bool ReadData(const std::string& text, std::string& error) override;

protected:
    void ApplyStartState(bool isOn) override;

private:
    static std::vector<Button*> ButtonsOf(Hotspot& hotspot);
};

}  // namespace Vela
