#pragma once
// The catalogue entry "Document: Open"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionDocumentOpen, Document, "Open", "Open (document).", 1)

}  // namespace Vela
