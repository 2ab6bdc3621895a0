#pragma once
// One sampled view: where a camera stands and its lens. The main camera applies one every frame,
// taken from the attached game camera or mixed from two while a transition runs.

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Vela {

class _Camera;

/// How a mix turns between two rotations.
enum class RotationBlend : int32_t {
    /// Along the great arc at an even angular speed.
    Spherical = 0,
    /// Normalised straight-line blend of the quaternions: cheaper, and it eases at the ends.
    NormalisedLinear = 1,
};

struct GameCameraData {
    Engine::Vector3 position;
    Engine::Quaternion rotation = Engine::Quaternion::Identity();
    bool isOrthographic = false;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float focalDistance = 10.0f;
    bool is2D = false;
    Engine::Vector2 perspectiveOffset;
    bool usePhysicalProperties = false;
    Engine::Vector2 sensorSize{36.0f, 24.0f};
    Engine::Vector2 lensShift;

    /// The main camera's own view: its transform and lens, not 2D, no offset.
    static GameCameraData FromMainCamera(const Engine::Transform& transform,
                                         const Engine::Camera* lens, float focalDistance);
    /// A game camera's view with its rotation offset applied.
    static GameCameraData FromGameCamera(const _Camera& camera);

    /// This view moved `otherDataWeight` of the way to `otherData`: weights of 0 or less give
    /// this view, 1 or more the other; the flags come from the other.
    GameCameraData CreateMix(const GameCameraData& otherData, float otherDataWeight,
                             RotationBlend rotationBlend) const;
};

}  // namespace Vela
