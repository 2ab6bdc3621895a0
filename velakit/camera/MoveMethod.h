#pragma once
// The shapes of timed changes: a linear progress 0..1 bent by a MoveMethod.

#include "engine/math/AnimationCurve.h"
#include "velakit/camera/CameraEnums.h"

namespace Vela {

/// The shaped value of progress `weight` (not clamped). `CustomCurve` evaluates `timeCurve`
/// across its keys' time span; it gives 1 without a curve or keys.
float Interpolate(float weight, MoveMethod moveMethod, const Engine::AnimationCurve* timeCurve);
/// As above with the progress (game time - startT) / deltaT; a span of 0 or less counts as
/// complete, so a change of no duration ends instead of dividing by zero.
float Interpolate(double startT, float deltaT, MoveMethod moveMethod,
                  const Engine::AnimationCurve* timeCurve);

}  // namespace Vela
