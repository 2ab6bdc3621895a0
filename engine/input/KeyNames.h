#pragma once
// The key names input settings may bind, and what each one stands for.
//
// One table for everything that reads key names: the window backend maps each entry to its own
// key codes, and the settings reader and the content check refuse names that are not here, so
// a name the check accepts is a name the window knows. Names are matched in any letter case.
//
//   letters "a".."z", digits "0".."9", "f1".."f12", "space", "enter" ("return"),
//   "escape" ("esc"), "tab", "backspace", "delete" ("del"), "insert", "home", "end",
//   "page up" ("pageup"), "page down" ("pagedown"), "up", "down", "left", "right",
//   "left shift", "right shift" ("shift"), "left ctrl", "right ctrl" ("ctrl", "control"),
//   "left alt", "right alt" ("alt"), "caps lock", "keypad 0".."keypad 9", "keypad enter",
//   "keypad +", "keypad -", "keypad *", "keypad /", "keypad .", the characters - = [ ] ; ' , . /
//   \ ` ("backquote"), the pointer buttons "mouse0" (primary), "mouse1" (secondary), "mouse2"
//   (middle), and the scroll wheel "wheel up" and "wheel down" (held on a frame the wheel turns
//   that way).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class KeyNames {
public:
    enum class Kind : int32_t { Key = 0, PointerButton = 1, Wheel = 2 };

    struct Entry {
        std::string name;  ///< as written in the settings, lower case: "left shift"
        Kind kind = Kind::Key;
        std::string platformName;  ///< Key: the window library's own name ("Left Shift")
        int32_t code = 0;          ///< PointerButton: 0..2; Wheel: +1 up, -1 down
    };

    /// The entry of `name` in any letter case, or nullptr when no key has that name.
    static const Entry* Find(std::string_view name);
    /// A number below All().size() for the key an entry of All() stands for, the same for all
    /// its aliases ("shift" and "left shift" are one key).
    static size_t KeyIndex(const Entry& entry);
    /// Every entry, aliases included.
    static const std::vector<Entry>& All();
};

}  // namespace Engine
