/*
 * Picks a random output below numSockets, or gives -1 when there are none.
 */
#include "velakit/actions/catalogue/ActionCheckMultipleTemplate.h"

#include "velakit/variables/VariableRandom.h"

namespace Vela {

int32_t ActionCheckMultipleTemplate::GetNextOutputIndex() {
    return numSockets <= 0 ? -1 : VariableRandom::WholeBelow(numSockets);
}

}  // namespace Vela
