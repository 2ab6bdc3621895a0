#pragma once
// What options-linked global variables need from the player's options. The options component
// provides it once profiles exist; until then nothing is linked.

#include <optional>
#include <string>

namespace Vela {

class OptionsVariableLink {
public:
    virtual ~OptionsVariableLink() = default;

    /// The active profile's linked-variables text; none when no options record exists.
    virtual std::optional<std::string> LinkedVariables() const = 0;
    /// Writes the active profile's options to storage now.
    virtual void SavePrefs() = 0;

    /// The link in use, or none.
    static OptionsVariableLink* Active() { return active_; }
    static void SetActive(OptionsVariableLink* link) { active_ = link; }

private:
    static inline OptionsVariableLink* active_ = nullptr;
};

}  // namespace Vela
