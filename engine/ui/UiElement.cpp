/*
 * Looks the RectTransform up on each call; nothing is cached here.
 */
#include "engine/ui/UiElement.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* UiElement::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace Engine
