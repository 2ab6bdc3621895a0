// Input settings: the named buttons and axes the game reads from content/input.json. Every
// binding read is found again by its name, and no name is bound twice.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/input/InputSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using VelaFuzz::Require;
    VelaFuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Engine::InputSettings settings = Engine::InputSettings::Parse(text, "fuzz input");
    for (const auto& button : settings.Buttons()) {
        Require(!button.name.empty(), "a button has a name");
        Require(settings.FindButton(button.name) == &button, "a button name is bound once");
    }
    for (const auto& axis : settings.Axes()) {
        Require(!axis.name.empty(), "an axis has a name");
        Require(settings.FindAxis(axis.name) == &axis, "an axis name is bound once");
    }
    return 0;
}
