/*
 * Hands out the running game's shared language queries, or an emptied fallback when no runtime
 * exists.
 */
#include "velakit/variables/LanguageQueries.h"

#include "engine/Runtime.h"

namespace Vela {

LanguageQueries& LanguageQueries::Current() {
    if (Engine::Runtime::Exists()) {
        return Engine::Runtime::Get().Service<LanguageQueries>();
    }
    static LanguageQueries none;
    // Clears entries a caller may have assigned through an earlier reference.
    none = {};
    return none;
}

}  // namespace Vela
