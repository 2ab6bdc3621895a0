/*
 * Builds the table of bindable key names once and answers lookups in it. Find lowers the asked
 * name and scans for the entry spelled that way, while KeyIndex turns an entry into a number its
 * aliases share. Both go through All(), so entry pointers and indices refer to one table that does
 * not change after its first use.
 */
#include "engine/input/KeyNames.h"

#include <cassert>
#include <string>

#include "engine/core/TextCase.h"

namespace Engine {
namespace {

using Kind = KeyNames::Kind;

std::vector<KeyNames::Entry> BuildTable() {
    std::vector<KeyNames::Entry> table;
    const auto key = [&table](std::string name, std::string platformName) {
        table.push_back({std::move(name), Kind::Key, std::move(platformName), 0});
    };
    for (char c = 'a'; c <= 'z'; ++c) {
        key(std::string(1, c), std::string(1, c));
    }
    for (char c = '0'; c <= '9'; ++c) {
        key(std::string(1, c), std::string(1, c));
        // The std::string is built first so that + c appends the character; adding a char to a
        // bare literal would move the pointer instead.
        key(std::string("keypad ") + c, std::string("Keypad ") + c);
    }
    for (int f = 1; f <= 12; ++f) {
        key("f" + std::to_string(f), "F" + std::to_string(f));
    }
    struct Named {
        const char* name;
        const char* platformName;
    };
    // Aliases are rows that repeat a platform name, and that repetition is what makes them one key
    // for KeyIndex. The bare modifiers repeat the left key's: "ctrl" is "Left Ctrl", so the right
    // one needs its full name.
    constexpr Named kNamed[] = {
        {"space", "Space"},
        {"enter", "Return"},
        {"return", "Return"},
        {"escape", "Escape"},
        {"esc", "Escape"},
        {"tab", "Tab"},
        {"backspace", "Backspace"},
        {"delete", "Delete"},
        {"del", "Delete"},
        {"insert", "Insert"},
        {"home", "Home"},
        {"end", "End"},
        {"page up", "PageUp"},
        {"pageup", "PageUp"},
        {"page down", "PageDown"},
        {"pagedown", "PageDown"},
        {"up", "Up"},
        {"down", "Down"},
        {"left", "Left"},
        {"right", "Right"},
        {"left shift", "Left Shift"},
        {"right shift", "Right Shift"},
        {"shift", "Left Shift"},
        {"left ctrl", "Left Ctrl"},
        {"right ctrl", "Right Ctrl"},
        {"ctrl", "Left Ctrl"},
        {"control", "Left Ctrl"},
        {"left alt", "Left Alt"},
        {"right alt", "Right Alt"},
        {"alt", "Left Alt"},
        {"caps lock", "CapsLock"},
        {"keypad enter", "Keypad Enter"},
        {"keypad +", "Keypad +"},
        {"keypad -", "Keypad -"},
        {"keypad *", "Keypad *"},
        {"keypad /", "Keypad /"},
        {"keypad .", "Keypad ."},
        {"-", "-"},
        {"=", "="},
        {"[", "["},
        {"]", "]"},
        {";", ";"},
        {"'", "'"},
        {",", ","},
        {".", "."},
        {"/", "/"},
        {"\\", "\\"},
        {"`", "`"},
        {"backquote", "`"},
    };
    for (const Named& named : kNamed) {
        key(named.name, named.platformName);
    }
    for (int32_t button = 0; button <= 2; ++button) {
        // Pointer buttons and wheel directions have an empty platform name, so kind and code are
        // what tell them apart in KeyIndex.
        table.push_back({"mouse" + std::to_string(button), Kind::PointerButton, "", button});
    }
    table.push_back({"wheel up", Kind::Wheel, "", 1});
    table.push_back({"wheel down", Kind::Wheel, "", -1});
    return table;
}

}  // namespace

const std::vector<KeyNames::Entry>& KeyNames::All() {
    static const std::vector<Entry> table = BuildTable();
    return table;
}

size_t KeyNames::KeyIndex(const Entry& entry) {
    const std::vector<Entry>& all = All();
    for (size_t i = 0; i < all.size(); ++i) {
        // The first match wins: for "return" the scan stops at the earlier row "enter", which has
        // the same platform name, so both give one index and the number of the later alias is
        // never returned.
        if (all[i].kind == entry.kind && all[i].platformName == entry.platformName &&
            all[i].code == entry.code) {
            return i;
        }
    }
    assert(false && "KeyIndex takes entries of the table");
    return 0;
}

const KeyNames::Entry* KeyNames::Find(std::string_view name) {
    const std::string lower = ToLowerAscii(std::string(name));
    for (const Entry& entry : All()) {
        if (entry.name == lower) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace Engine
