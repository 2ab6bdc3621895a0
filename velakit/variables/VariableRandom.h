#pragma once
// Random values for variables, drawn from the engine's default generator. Empty and reversed
// ranges give a defined answer and a warning.

#include <cstdint>

namespace Vela {

class VariableRandom {
public:
    /// A whole number from 0 (included) up to `count` (excluded); 0 with a warning when
    /// `count` is 0 or below.
    static int32_t WholeBelow(int32_t count);
    /// A float from 0 to `max`, both included; a negative `max` draws from [max, 0] with a
    /// warning, NaN gives 0 and an infinite `max` the largest float of its sign, with a warning.
    static float FloatUpTo(float max);
};

}  // namespace Vela
