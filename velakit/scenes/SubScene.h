#pragma once
// Wraps a scene opened beside the main one (a component on a dedicated object inside it): the
// scene's own framework object, camera and player stay dormant until it becomes the main scene.

#include <cstdint>

#include "engine/scene/Component.h"

namespace Vela {

class KickStarter;
class LocalVariables;
class MainCamera;
class MultiSceneChecker;
class SceneSettings;

class SubScene final : public Engine::Component {
public:
    /// Build index of the added scene.
    int32_t sceneIndex = -1;
    Engine::Ref<Vela::LocalVariables> localVariables;
    Engine::Ref<Vela::SceneSettings> sceneSettings;
    Engine::Ref<Vela::KickStarter> kickStarter;
    /// The added scene's own main camera, kept inactive while the scene is a sub-scene.
    Engine::Ref<Vela::MainCamera> mainCamera;
    /// Set on a scene without a framework object, so that this registers itself on creation.
    bool selfInitialise = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// Takes over the checker's scene: its framework object, camera and player go dormant, and
    /// this registers with the scene changer.
    void Initialise(Vela::MultiSceneChecker& checker);
    /// The scene became the active one: its camera and framework object come alive, and this
    /// wrapper goes away.
    void MakeMain();

    int32_t SceneIndex() const { return sceneIndex; }
    Vela::LocalVariables* LocalVariables() const;
    Vela::SceneSettings* SceneSettings() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Vela
