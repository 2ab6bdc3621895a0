#pragma once
// The menus' four texts in the main save record, and how they are read back:
//   menuLockData               "0:False|1:True"        (every menu's lock)
//   menuVisibilityData          "0:True|3:False"        (manually controlled menus: on or off)
//   menuElementVisibilityData  "0:1=True+2=False|1:"   (each menu's elements, by element ID)
//   menuJournalData            "4:2:12~13:1|..."       (menu ID, element ID, the element's text)
// Saves are outside input: unreadable entries are logged with what and where, and skipped.

#include <span>
#include <string>

namespace Vela {

class Menu;

struct MenuSaveTexts {
    std::string menuLockData;
    std::string menuVisibilityData;
    std::string menuElementVisibilityData;
    std::string menuJournalData;

    /// The texts of `menus`, in their order.
    static MenuSaveTexts Write(std::span<Menu* const> menus);
    /// Applies the texts to `menus`, in the order locks, visibility, element visibility,
    /// journals; each menu is recalculated after its elements.
    void Apply(std::span<Menu* const> menus) const;
};

}  // namespace Vela
