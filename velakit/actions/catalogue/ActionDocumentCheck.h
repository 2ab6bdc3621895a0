#pragma once
// The catalogue entry "Document: Check"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionDocumentCheck, Document, "Check",
                    "Queries a condition of the document subsystem.", 2)

}  // namespace Vela
