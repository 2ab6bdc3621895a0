#include "engine/scene/Scene.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

Scene::Scene(std::string sceneName, std::string scenePath, int32_t buildIndex)
    : path_(std::move(scenePath)), buildIndex_(buildIndex) {
    name = std::move(sceneName);
}

Scene::~Scene() = default;

}  // namespace Engine
