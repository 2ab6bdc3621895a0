/*
 * Checks the bound before drawing from the engine's default generator: unusable bounds are logged
 * and answered with 0 or clamped, while a negative one is logged and still used.
 */
#include "velakit/variables/VariableRandom.h"

#include <cfloat>
#include <cmath>

#include "engine/core/NumberText.h"
#include "engine/math/Random.h"
#include "velakit/core/VelaDebug.h"

namespace Vela {

int32_t VariableRandom::WholeBelow(int32_t count) {
    if (count <= 0) {
        VelaDebug::LogWarning("Cannot pick a random number below " +
                              Engine::NumberText::FormatInt(count) + ", so 0 is used.");
        return 0;
    }
    // A count of 6 asks for 0 to 5. The check above also keeps count - 1 from overflowing at the
    // lowest int32_t.
    return Engine::DefaultRandom().Range(0, count - 1);
}

float VariableRandom::FloatUpTo(float max) {
    // NaN must be caught here, because it fails both later checks and would reach the generator.
    if (std::isnan(max)) {
        VelaDebug::LogWarning("Cannot pick a random number up to NaN, so 0 is used.");
        return 0;
    }
    if (std::isinf(max)) {
        VelaDebug::LogWarning(
            "Cannot pick a random number up to an infinite value, so the "
            "largest float is used.");
        // Negative infinity becomes -FLT_MAX and so logs the reversed-range warning as well.
        max = max > 0 ? FLT_MAX : -FLT_MAX;
    }
    if (max < 0) {
        VelaDebug::LogWarning("The random range up to " + Engine::NumberText::FormatFloat(max) +
                              " is reversed, so it is drawn from " +
                              Engine::NumberText::FormatFloat(max) + " to 0.");
    }
    return Engine::DefaultRandom().Range(0.0f, max);
}

}  // namespace Vela
