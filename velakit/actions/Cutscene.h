#pragma once
// The kind of scene list that scene settings, endings and actions point to.

#include "velakit/actions/ActionList.h"

namespace Vela {

class Cutscene : public ActionList {};

}  // namespace Vela
