#pragma once
// Fills the main record of a save from the subsystems that keep its state, and gives it back
// to them, in the save system's order. A subsystem that is missing leaves its fields as the
// record has them; fields of subsystems that do not exist yet (menus, music, ambience,
// objectives, speech, active inputs) stay at their defaults.

#include "velakit/save/MainData.h"

namespace Vela {

class MainDataExchange {
public:
    /// The record with the game-wide state written in: system locks, movement method, current
    /// player, inventory selection, global variables and custom tokens, time scale and arrow
    /// prompt, running asset lists.
    static MainData Gather(MainData data);
    /// Gives the record back: system locks, running asset lists, movement method, inventory
    /// selection, time scale, and (with `loadVariables`) the global variables and custom
    /// tokens.
    static void Restore(const MainData& data, bool loadVariables = true);
};

}  // namespace Vela
