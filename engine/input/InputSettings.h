#pragma once
// The named buttons and axes the game defines, and the keys bound to them.
//
// File format (content/input.json):
//
//     {"buttons": [{"name": "InteractionA", "keys": ["mouse0"]}, ...],
//      "axes": [{"name": "Horizontal", "negative": ["a", "left"], "positive": ["d", "right"]},
//      ...]}
//
// Key names are the ones KeyNames lists ("a", "space", "left", "mouse0", "wheel up"...), in any
// letter case; a window backend maps them to its own key codes and the headless backend ignores
// them. A name KeyNames does not know is a problem and is left out. Each list holds at most
// kMaxBindings entries and each binding at most kMaxKeys keys. Problems name the file, the entry
// ("buttons[1] 'Jump'") and the field ("keys[2]"); an entry without a name or without usable
// keys is skipped, the rest kept.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ContentReport;

class InputSettings {
public:
    static constexpr size_t kMaxBindings = 4096;
    static constexpr size_t kMaxKeys = 64;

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

    /// Reads a settings file. A missing, unreadable or broken file gives empty settings; a bad
    /// entry or key is skipped. Problems name `label` (default: the path) and go to `report`
    /// when given, else to the log.
    static InputSettings LoadFile(const std::string& path, ContentReport* report = nullptr,
                                  std::string_view label = {});
    /// Reads settings from JSON text; `sourceName` names the text in problems.
    static InputSettings Parse(std::string_view text, std::string_view sourceName,
                               ContentReport* report = nullptr);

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
