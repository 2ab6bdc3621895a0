/*
 * Turns the state of a list of menus into four texts and applies such texts back onto menus.
 * Write() walks the menus once and fills all four side by side; Apply() runs one pass per text
 * through ForEachEntry(), which splits and limits it, and each pass parses an entry, finds its
 * menu by ID and changes it. Menus are matched by ID and not by position, so a save still loads
 * after menus were reordered, and entries for menus that no longer exist are dropped.
 */
#include "velakit/menus/MenuSaveTexts.h"

#include <cstdint>
#include <string_view>

#include "engine/core/NumberText.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/MenuElement.h"

namespace Vela {

namespace {

// A save names each menu once; far more entries than that is a damaged text, not a reason to
// walk it all.
constexpr size_t kMaxEntries = 4096;
// This is 1,048,576 characters. The limit is checked before splitting, so a longer text is ignored
// whole, while a text with too many entries has its first 4096 applied.
constexpr size_t kMaxTextLength = 1 << 20;

const char* TruthText(bool value) {
    return value ? "True" : "False";
}

// Accepts just the two spellings TruthText() writes, matching case. On anything else `out` keeps
// its value and the caller treats the entry as unreadable.
bool ReadTruth(std::string_view text, bool& out) {
    if (text == "True") {
        out = true;
        return true;
    }
    if (text == "False") {
        out = false;
        return true;
    }
    return false;
}

/// Calls `each(entry)` for every `separator`-separated entry; false (logged) when the text is
/// too long or has too many entries.
template <class Each>
bool ForEachEntry(std::string_view text, char separator, std::string_view what, Each each) {
    // An empty text means no entries and is no error. Without this exit the loop below would
    // report one empty entry.
    if (text.empty()) {
        return true;
    }
    if (text.size() > kMaxTextLength) {
        VelaDebug::LogWarning("The saved " + std::string(what) +
                              " is too long to be menu data; it is ignored.");
        return false;
    }
    size_t count = 0;
    size_t start = 0;
    // `<=` lets a trailing separator yield a last, empty entry: for "a|" the starts are 0 and 2,
    // and 2 equals the size. Callers therefore have to accept empty entries, and they skip them
    // without a warning.
    while (start <= text.size()) {
        if (++count > kMaxEntries) {
            VelaDebug::LogWarning("The saved " + std::string(what) +
                                  " has too many entries; the rest are ignored.");
            return false;
        }
        // After the last separator find() gives npos, so min() cuts the entry at the end of the
        // text; `start` then passes the size and the loop stops.
        const size_t end = std::min(text.find(separator, start), text.size());
        each(text.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

Menu* FindMenu(std::span<Menu* const> menus, int32_t id) {
    for (Menu* menu : menus) {
        if (menu != nullptr && menu->id == id) {
            return menu;
        }
    }
    return nullptr;
}

void BadEntry(std::string_view what, std::string_view entry) {
    // The entry is cut to 80 characters so that a damaged save cannot flood the log.
    VelaDebug::LogWarning("Cannot read the entry '" + std::string(entry.substr(0, 80)) +
                          "' of the saved " + std::string(what) + "; it is skipped.");
}

/// "id:True" into the menu and the value; false (logged) when unreadable or the menu is gone.
bool ReadMenuTruth(std::span<Menu* const> menus, std::string_view what, std::string_view entry,
                   Menu*& menu, bool& value) {
    if (entry.empty()) {
        return false;
    }
    // For "12:True" the colon is at 2, giving ID 12 and the value true. The checks run left to
    // right, so `value` is set only once the ID has been read.
    const size_t colon = entry.find(':');
    int32_t id = 0;
    if (colon == std::string_view::npos ||
        !Engine::NumberText::TryParseInt32(entry.substr(0, colon), id) ||
        !ReadTruth(entry.substr(colon + 1), value)) {
        BadEntry(what, entry);
        return false;
    }
    // A well-formed entry whose menu no longer exists returns false without a warning, since
    // nothing is wrong with the text itself.
    menu = FindMenu(menus, id);
    return menu != nullptr;
}

}  // namespace

MenuSaveTexts MenuSaveTexts::Write(std::span<Menu* const> menus) {
    MenuSaveTexts texts;
    for (const Menu* menu : menus) {
        if (menu == nullptr) {
            continue;
        }
        const std::string& id = menu->IDString();
        if (!texts.menuLockData.empty()) {
            texts.menuLockData += '|';
        }
        texts.menuLockData += id + ":" + TruthText(menu->IsLocked());

        // Other menus follow their appear type each frame, so only manually controlled ones have
        // an on or off state worth saving. Apply() makes the same test again, as a menu may have
        // changed its type since the save.
        if (menu->IsManualControlled()) {
            if (!texts.menuVisibilityData.empty()) {
                texts.menuVisibilityData += '|';
            }
            texts.menuVisibilityData += id + ":" + TruthText(menu->IsEnabled());
        }

        if (!texts.menuElementVisibilityData.empty()) {
            texts.menuElementVisibilityData += '|';
        }
        texts.menuElementVisibilityData += id + ":";
        // The text already holds "id:" here, so testing it for emptiness cannot tell whether a '+'
        // is due. A menu without elements is written as just "1:".
        bool first = true;
        for (const auto& element : menu->elements) {
            if (element == nullptr) {
                continue;
            }
            if (!first) {
                texts.menuElementVisibilityData += '+';
            }
            first = false;
            texts.menuElementVisibilityData +=
                element->IDString() + "=" + TruthText(element->IsVisible());
            if (element->HasSaveText()) {
                if (!texts.menuJournalData.empty()) {
                    texts.menuJournalData += '|';
                }
                // The element's text goes in unescaped. It may contain ':', because reading splits
                // at the first two colons only, but a '|' in it would end the entry early.
                texts.menuJournalData += id + ":" + element->IDString() + ":" + element->SaveText();
            }
        }
    }
    return texts;
}

void MenuSaveTexts::Apply(std::span<Menu* const> menus) const {
    ForEachEntry(menuLockData, '|', "menu locks", [&](std::string_view entry) {
        Menu* menu = nullptr;
        bool locked = false;
        if (ReadMenuTruth(menus, "menu locks", entry, menu, locked)) {
            menu->SetLocked(locked);
        }
    });

    ForEachEntry(menuVisibilityData, '|', "menu visibility", [&](std::string_view entry) {
        Menu* menu = nullptr;
        bool on = false;
        if (!ReadMenuTruth(menus, "menu visibility", entry, menu, on) ||
            !menu->IsManualControlled()) {
            return;
        }
        // This wins over the saved value: such a menu ends up off even when its entry says True.
        // The warning is limited to menus that were on and have a turn-off action list.
        if (menu->ShouldTurnOffWhenLoading()) {
            if (menu->IsEnabled() && menu->actionListOnTurnOff != nullptr) {
                VelaDebug::LogWarning(
                    "The '" + menu->title + "' menu's 'ActionList On Turn Off' (" +
                    menu->actionListOnTurnOff->name +
                    ") was not run because the menu was turned off as a result of loading.  The "
                    "SavesList element's 'ActionList after loading' can be used to run the same "
                    "Actions instead.");
            }
            menu->ForceOff(true);
        } else if (on) {
            menu->TurnOn(false);
        } else {
            menu->TurnOff(false);
        }
    });

    ForEachEntry(menuElementVisibilityData, '|', "element visibility", [&](std::string_view entry) {
        if (entry.empty()) {
            return;
        }
        const size_t colon = entry.find(':');
        int32_t id = 0;
        if (colon == std::string_view::npos ||
            !Engine::NumberText::TryParseInt32(entry.substr(0, colon), id)) {
            BadEntry("element visibility", entry);
            return;
        }
        Menu* menu = FindMenu(menus, id);
        if (menu == nullptr) {
            return;
        }
        // The nested call keeps its own entry count, so the 4096 limit applies to each menu's
        // elements separately. One unreadable pair is skipped and the rest of the menu's pairs
        // still apply.
        ForEachEntry(
            entry.substr(colon + 1), '+', "element visibility", [&](std::string_view pair) {
                if (pair.empty()) {
                    return;
                }
                const size_t equals = pair.find('=');
                int32_t elementID = 0;
                bool visible = false;
                if (equals == std::string_view::npos ||
                    !Engine::NumberText::TryParseInt32(pair.substr(0, equals), elementID) ||
                    !ReadTruth(pair.substr(equals + 1), visible)) {
                    BadEntry("element visibility", pair);
                    return;
                }
                if (MenuElement* element = menu->GetElementWithID(elementID)) {
                    element->SetVisible(visible);
                }
            });
        menu->Recalculate();
    });

    ForEachEntry(menuJournalData, '|', "journal pages", [&](std::string_view entry) {
        if (entry.empty()) {
            return;
        }
        // For "4:2:12~13:1" the colons are at 1 and 3, so the menu is 4, the element is 2 and
        // everything after, "12~13:1", goes to the element untouched.
        const size_t first = entry.find(':');
        const size_t second = first == std::string_view::npos ? first : entry.find(':', first + 1);
        int32_t menuID = 0;
        int32_t elementID = 0;
        if (second == std::string_view::npos ||
            !Engine::NumberText::TryParseInt32(entry.substr(0, first), menuID) ||
            !Engine::NumberText::TryParseInt32(entry.substr(first + 1, second - first - 1),
                                               elementID)) {
            BadEntry("journal pages", entry);
            return;
        }
        Menu* menu = FindMenu(menus, menuID);
        MenuElement* element = menu != nullptr ? menu->GetElementWithID(elementID) : nullptr;
        // An element that is gone or no longer keeps a save text is passed over silently; the
        // warning is for a text the element itself refuses.
        if (element != nullptr && element->HasSaveText() &&
            !element->LoadSaveText(entry.substr(second + 1))) {
            BadEntry("journal pages", entry);
        }
    });
}

}  // namespace Vela
