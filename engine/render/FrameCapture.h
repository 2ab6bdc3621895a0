#pragma once
// Capturing the part of a finished frame that one camera drew.

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace Engine {

/// The camera's pixel rectangle of the renderer's last finished frame, as a top-down RGBA image
/// of that rectangle's size. False (and `out` untouched) when the renderer has no frame or the
/// rectangle holds no pixel.
bool CaptureCamera(Renderer& renderer, const Camera& camera, Image& out);

}  // namespace Engine
