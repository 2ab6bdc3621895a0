#pragma once
// The catalogue entry "Document: Add or remove"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionDocumentCollection, Document, "Add or remove",
                    "Add or remove (document).", 1)

}  // namespace Vela
