#pragma once
// What the framework's benchmarks share: the type registration, a quiet runtime set-up, and a
// scene with the game engine object as the game's content builds it.

#include "engine/Runtime.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/Velakit.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/scenes/MultiSceneChecker.h"
#include "velakit/scenes/SceneSettings.h"

namespace VelaBench {

/// Types registered, errors only on standard error, 60 frames a second.
inline Engine::RuntimeConfig QuietConfig() {
    Engine::Log::SetStderrLevel(Engine::LogSeverity::Error);
    Vela::RegisterTypesOnce();
    Engine::RuntimeConfig config;
    config.fixedFrameSeconds = 1.0 / 60.0;
    config.contentRoot = VELA_BENCH_CONTENT_DIR;
    return config;
}

/// Makes a new active scene with a "Camera" object carrying the main camera, and a "GameEngine"
/// object carrying the start-up components, the list manager, `Extra...` and the event hub. The
/// game engine object is built inactive so that every component is in place before the first
/// creation hook.
template <class... Extra>
Engine::SceneObject* BuildGameEngine(Engine::SceneWorld& world) {
    world.SetActiveScene(world.CreateScene("Bench"));
    world.CreateObject("Camera")->AddComponent<Vela::MainCamera>();
    Engine::SceneObject* engine = world.CreateObject("GameEngine");
    engine->SetActive(false);
    engine->AddComponent<Vela::KickStarter>();
    engine->AddComponent<Vela::MultiSceneChecker>();
    engine->AddComponent<Vela::SceneSettings>();
    (engine->AddComponent<Extra>(), ...);
    engine->AddComponent<Vela::ActionListManager>();
    engine->AddComponent<Vela::EventManager>();
    engine->SetActive(true);
    return engine;
}

}  // namespace VelaBench
