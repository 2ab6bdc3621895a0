#pragma once
// The running engine: owns time, the routines, the scenes and the services, and ticks frames.
//
// Frame order of one `Tick`:
//   input poll -> UI pointers and typing -> pending starts -> physics steps (OnPhysicsStep, the
//   physics world, routines waiting for a fixed step) -> pending starts -> OnUpdate -> routines
//   waiting for the next frame or for time -> OnLateUpdate -> UI layout and draw list -> render ->
//   OnDrawGui -> routines waiting for the end of the frame -> deferred destruction -> pending scene
//   loads and activations.
// Exactly one runtime exists at a time; the static accessors of the engine reach it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Time.h"

namespace Engine {

class AudioSystem;
class InputService;
class PhysicsWorld;
class UiSystem;

/// How a runtime is set up. Plain values with defaults.
struct RuntimeConfig {
    /// Where scenes.json, scenes/ and Resources/ live. Empty: a runtime without content (no
    /// scenes in the build list; loading an asset says that no content folder is set).
    std::filesystem::path contentRoot;
    /// More folders searched for `Resources/` after contentRoot, in order, for the assets it
    /// leaves out (a set of assets several content roots share). Scenes and settings files come
    /// from contentRoot alone.
    std::vector<std::filesystem::path> extraContentRoots;
    /// The persistent data folder (saves, preferences); empty means the user's default.
    std::filesystem::path dataDir;
    /// Above 0: a manual clock that advances this many seconds per frame (deterministic runs).
    /// 0: the steady clock, with real frame times.
    double fixedFrameSeconds = 0;
    /// Seeds the default random generator.
    uint64_t seed = 0;
    int32_t screenWidth = 1280;
    int32_t screenHeight = 720;
    /// At most this many physics steps per frame, so a slow frame cannot spiral.
    int32_t maxPhysicsStepsPerFrame = 8;
    /// The physics backend by its registered name ("bullet", or "null" for none); empty: the
    /// first available one. When none can be had, physics is off (the null physics world).
    std::string physicsBackend;
    /// The audio device by its registered name ("sdl"); empty or "null": the null device, which
    /// mixes on the engine's clock (deterministic runs and tests).
    std::string audioBackend;
    /// Frames a second of the mix.
    int32_t audioFrequency = 48000;
};

class Runtime {
public:
    explicit Runtime(RuntimeConfig config = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Get();
    static bool Exists();

    /// Runs one frame.
    void Tick();
    /// Runs `frames` frames.
    void Tick(int frames);

    const RuntimeConfig& Config() const { return config_; }
    SceneWorld& World() { return *world_; }
    RoutineScheduler& Routines() { return *routines_; }
    SceneLoader& Scenes() { return *loader_; }
    /// The canvases, their pointers and the text focus.
    UiSystem& Ui() { return *ui_; }
    /// The sound: device, mixers, clips and sources.
    AudioSystem& Audio() { return *audio_; }

    /// Replaces the input service (nullptr: no input).
    void SetInput(std::unique_ptr<InputService> input);
    InputService* Input() const { return input_.get(); }
    /// Replaces the clock; real time restarts from the new clock's reading.
    void SetClock(std::unique_ptr<Clock> clock);
    /// The manual clock when the runtime uses one, else nullptr.
    ManualClock* Manual() const { return manual_; }

    /// Steps the physics world by the given seconds (installed by the physics service).
    void SetPhysicsStepper(std::function<void(float)> stepper) {
        physicsStepper_ = std::move(stepper);
    }
    /// Draws the frame (installed by the renderer).
    void SetRenderer(std::function<void()> render) { render_ = std::move(render); }

    bool InFrame() const { return inFrame_; }

    /// The runtime's one `T`, made on first use and gone with the runtime: state that a layer
    /// above keeps for one run (and that must not leak into the next, as a global would).
    template <class T>
    T& Service();

    /// Asks the application to stop after the current frame.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    struct ServiceSlot {
        virtual ~ServiceSlot() = default;
    };
    template <class T>
    struct ServiceOf final : ServiceSlot {
        T value{};
    };
    template <class T>
    static const void* ServiceKey() {
        static const char key = 0;  // one address per type
        return &key;
    }

    void AdvanceTime();
    void RunPhysicsSteps();

    RuntimeConfig config_;
    // Gone after everything else: objects torn down with the scenes may still read them.
    std::vector<std::pair<const void*, std::unique_ptr<ServiceSlot>>> services_;
    std::unique_ptr<InputService> input_;
    std::unique_ptr<Clock> clock_;
    ManualClock* manual_ = nullptr;
    // Torn down in the destructor in a fixed order: scenes first, while the services they may
    // still call in their destroy hooks exist.
    std::unique_ptr<PhysicsWorld> physics_;
    // Outlives the scenes: sources leave it as they are torn down.
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<RoutineScheduler> routines_;
    // Outlives the scenes: canvases leave it as they are torn down.
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<SceneWorld> world_;
    std::unique_ptr<SceneLoader> loader_;
    std::function<void(float)> physicsStepper_;
    std::function<void()> render_;
    double lastRealtime_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
};

template <class T>
T& Runtime::Service() {
    const void* key = ServiceKey<T>();
    for (auto& [slotKey, slot] : services_) {
        if (slotKey == key) {
            return static_cast<ServiceOf<T>*>(slot.get())->value;
        }
    }
    auto slot = std::make_unique<ServiceOf<T>>();
    T& value = slot->value;
    services_.emplace_back(key, std::move(slot));
    return value;
}

/// Ticks the running runtime once.
void Tick();

}  // namespace Engine
