#pragma once
// The named buttons and axes the game defines, and the keys bound to them.
//
// File format (content/input.json):
//
//     {"buttons": [{"name": "InteractionA", "keys": ["mouse0"]}, ...],
//      "axes": [{"name": "Horizontal", "negative": ["a", "left"], "positive": ["d", "right"]},
//      ...]}
//
// Key names are plain lower-case strings ("a", "space", "left", "mouse0", "escape"...). They are
// data here: a window backend maps them to its own key codes; the headless backend ignores them.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputSettings {
public:
    /// A named button: held while any of its keys is held.
    struct ButtonBinding {
        std::string name;
        std::vector<std::string> keys;
    };
    /// A named axis: -1 while a negative key is held, +1 while a positive one is.
    struct AxisBinding {
        std::string name;
        std::vector<std::string> negative;
        std::vector<std::string> positive;
    };

    /// Reads a settings file. A missing or unreadable file logs an error naming the file and
    /// gives empty settings; a bad entry is logged and skipped.
    static InputSettings LoadFile(const std::string& path);
    /// Reads settings from JSON text; `sourceName` names the text in messages.
    static InputSettings Parse(std::string_view text, std::string_view sourceName);

    bool HasButton(std::string_view name) const { return FindButton(name) != nullptr; }
    bool HasAxis(std::string_view name) const { return FindAxis(name) != nullptr; }
    /// The binding of a button or axis, or nullptr when the settings do not define it.
    const ButtonBinding* FindButton(std::string_view name) const;
    const AxisBinding* FindAxis(std::string_view name) const;

    /// Adds a binding; a name already defined replaces the earlier binding.
    void AddButton(ButtonBinding binding);
    void AddAxis(AxisBinding binding);

    const std::vector<ButtonBinding>& Buttons() const { return buttons_; }
    const std::vector<AxisBinding>& Axes() const { return axes_; }
    bool Empty() const { return buttons_.empty() && axes_.empty(); }

private:
    std::vector<ButtonBinding> buttons_;
    std::vector<AxisBinding> axes_;
};

}  // namespace Engine
