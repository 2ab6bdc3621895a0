/*
 * Turns the progress of a timed change into a shaped value. The overload with a start time derives
 * the progress from the game clock and passes it to the other, which bends it.
 */
#include "velakit/camera/MoveMethod.h"

#include <cmath>
#include <numbers>

#include "engine/time/Time.h"

namespace Vela {

float Interpolate(float weight, MoveMethod moveMethod, const Engine::AnimationCurve* timeCurve) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (moveMethod) {
        case MoveMethod::Linear:
            return weight;
        case MoveMethod::Smooth:
        case MoveMethod::Curved:
            // Half a cosine wave, slow at both ends: weight 0.25 gives (1 - 0.707) / 2, about
            // 0.146.
            return (1.0f - std::cos(pi * weight)) * 0.5f;
        case MoveMethod::EaseIn:
            return 1.0f - std::cos(weight * pi * 0.5f);
        case MoveMethod::EaseOut:
            return std::sin(weight * pi * 0.5f);
        case MoveMethod::CustomCurve:
            if (timeCurve == nullptr || timeCurve->keys.empty()) {
                return 1.0f;
            }
            {
                const float t0 = timeCurve->FirstKey().time;
                const float t1 = timeCurve->LastKey().time;
                // Progress is mapped onto the keys' own times: with keys from 2 to 6, weight 0.25
                // reads the curve at 3.
                return timeCurve->Evaluate(t0 + (t1 - t0) * weight);
            }
    }
    return weight;
}

float Interpolate(double startT, float deltaT, MoveMethod moveMethod,
                  const Engine::AnimationCurve* timeCurve) {
    // Written as a negated test so that a NaN span counts as complete too.
    if (!(deltaT > 0.0f)) {
        return Interpolate(1.0f, moveMethod, timeCurve);
    }
    const auto weight = static_cast<float>((Engine::Time::GameTime() - startT) / deltaT);
    return Interpolate(weight, moveMethod, timeCurve);
}

}  // namespace Vela
