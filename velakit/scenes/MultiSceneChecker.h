#pragma once
// Decides, when a scene's objects are created, whether the framework starts in this scene: the
// scene must be the active one and the eight managers must be assigned. It also keeps the
// state handler pointed at the active scene's KickStarter while enabled.

#include "engine/scene/Component.h"

namespace Vela {

class MultiSceneChecker final : public Engine::Component {
public:
    /// Set when this scene started the framework and its first-frame step is still due.
    bool runStart = false;

    /// True when the References asset and all eight managers exist; otherwise logs what is
    /// missing.
    static bool CheckManagers();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    bool IsInActiveScene() const;
};

}  // namespace Vela
