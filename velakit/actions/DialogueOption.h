#pragma once
// The kind of scene list that runs as the reply to a conversation option.

#include "velakit/actions/ActionList.h"

namespace Vela {

class DialogueOption : public ActionList {};

}  // namespace Vela
