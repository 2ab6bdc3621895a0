/*
 * Builds view records from live cameras and blends them. Position, rotation and lens values are
 * copied out of a transform and its camera component, and for a game camera the rotation offset is
 * then folded into the field that suits its projection. CreateMix works on two finished records
 * and returns a third, changing neither. A record is a plain copy, so it keeps its values when the
 * camera moves later.
 */
#include "velakit/camera/GameCameraData.h"

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "velakit/camera/_Camera.h"

namespace Vela {
namespace {

Engine::Vector2 Lerp2(const Engine::Vector2& a, const Engine::Vector2& b, float t) {
    return Engine::Vector2::LerpUnclamped(a, b, t);
}

void TakeLens(GameCameraData& data, const Engine::Camera* lens) {
    // Without a lens the struct's defaults stay: perspective, field of view 60 and orthographic
    // size 5.
    if (lens == nullptr) {
        return;
    }
    data.isOrthographic = lens->orthographic;
    data.fieldOfView = lens->fieldOfView;
    data.orthographicSize = lens->orthographicSize;
}

}  // namespace

GameCameraData GameCameraData::FromMainCamera(const Engine::Transform& transform,
                                              const Engine::Camera* lens, float focalDistance) {
    GameCameraData data;
    data.position = transform.Position();
    data.rotation = transform.Rotation();
    TakeLens(data, lens);
    data.focalDistance = focalDistance;
    return data;
}

GameCameraData GameCameraData::FromGameCamera(const _Camera& camera) {
    const Engine::Transform& transform = camera.CameraTransform();
    GameCameraData data;
    data.position = transform.Position();
    data.rotation = transform.Rotation();
    TakeLens(data, camera.GetEngineCamera());
    data.focalDistance = camera.focalDistance;
    data.is2D = camera.Is2D();
    data.perspectiveOffset = camera.GetPerspectiveOffset();

    const Engine::Vector2 offset = camera.CreateRotationOffset();
    // A 2D view never turns: the offset slides it or shifts its vanishing point. In 3D an
    // orthographic view slides along its own right and up axes, while a perspective one turns.
    if (data.is2D) {
        if (data.isOrthographic) {
            data.position = data.position + Engine::Vector3{offset.x, offset.y, 0.0f};
        } else {
            data.perspectiveOffset = data.perspectiveOffset + offset;
        }
    } else if (data.isOrthographic) {
        data.position = data.position + transform.Right() * offset.x + transform.Up() * offset.y;
    } else {
        // An offset of (1, 2) gives Euler angles of -10 about x and 5 about y.
        data.rotation =
            data.rotation * Engine::Quaternion::Euler(-offset.y * 5.0f, offset.x * 5.0f, 0);
    }
    return data;
}

GameCameraData GameCameraData::CreateMix(const GameCameraData& otherData, float otherDataWeight,
                                         RotationBlend rotationBlend) const {
    if (otherDataWeight <= 0.0f) {
        return *this;
    }
    if (otherDataWeight >= 1.0f) {
        return otherData;
    }
    const float w = otherDataWeight;
    // Starting from the other record brings over the fields not blended below, such as
    // isOrthographic. The projection therefore switches as soon as the weight passes 0, not
    // halfway.
    GameCameraData mix = otherData;
    mix.position = Engine::Vector3::LerpUnclamped(position, otherData.position, w);
    mix.rotation = rotationBlend == RotationBlend::NormalisedLinear
                       ? Engine::Quaternion::LerpUnclamped(rotation, otherData.rotation, w)
                       : Engine::Quaternion::SlerpUnclamped(rotation, otherData.rotation, w);
    mix.fieldOfView = Engine::Mathf::LerpUnclamped(fieldOfView, otherData.fieldOfView, w);
    mix.orthographicSize =
        Engine::Mathf::LerpUnclamped(orthographicSize, otherData.orthographicSize, w);
    mix.focalDistance = Engine::Mathf::LerpUnclamped(focalDistance, otherData.focalDistance, w);
    mix.sensorSize = Lerp2(sensorSize, otherData.sensorSize, w);
    mix.lensShift = Lerp2(lensShift, otherData.lensShift, w);
    // Towards a view that is not 2D, the other record's offset is kept unblended.
    if (otherData.is2D) {
        mix.perspectiveOffset = Lerp2(perspectiveOffset, otherData.perspectiveOffset, w);
    }
    return mix;
}

}  // namespace Vela
