#pragma once
// Remembers a conversation's options. Thin for now: it saves and restores the fields every record
// starts with; the conversations fill the rest when they arrive.

#include "velakit/save/RememberData.h"
#include "velakit/save/RememberRecord.h"

namespace Vela {

class RememberConversation final : public RememberRecord<ConversationData> {};

}  // namespace Vela
