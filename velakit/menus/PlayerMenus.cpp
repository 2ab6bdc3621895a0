#include "velakit/menus/PlayerMenus.h"

namespace Vela {

bool PlayerMenus::ArePauseMenusOn(const Menu* /*excluding*/) const {
    return pauseMenuOn;
}

}  // namespace Vela
