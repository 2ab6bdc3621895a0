/*
 * Sets up, ticks and tears down the engine, with gRuntime pointing at the one live instance. The
 * constructor resets process-wide state (layers, time, screen, random seed, asset roots) along
 * with building its own services, so one run does not start from the values of the last. In a
 * frame, AdvanceTime turns the clock reading into the shared Time state, and RunPhysicsSteps
 * spends that time in fixed steps before the update hooks run. Input, renderer and physics stepper
 * may be unset, and are then skipped.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Assets.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/math/Random.h"
#include "engine/physics/Layers.h"
#include "engine/physics/NullPhysicsWorld.h"
#include "engine/physics/Physics.h"
#include "engine/services/BackendTable.h"
#include "engine/services/Screen.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {
Runtime* gRuntime = nullptr;
// A frame longer than this (a stall, a breakpoint) is counted as this long.
constexpr double kMaxFrameSeconds = 0.25;
}  // namespace

Runtime::Runtime(RuntimeConfig config) : config_(std::move(config)) {
    assert(gRuntime == nullptr && "only one runtime may run at a time");
    gRuntime = this;
    Layers::Reset();
    if (!config_.contentRoot.empty()) {
        Layers::Load(config_.contentRoot / "layers.json");
    }
    physics_ = CreateBackend(RegisteredBackends().physicsWorlds, config_.physicsBackend, "physics");
    // The null world keeps physics_ non-null, so the stepper below can call it without a check.
    if (!physics_) {
        physics_ = std::make_unique<NullPhysicsWorld>();
    }
    Physics::SetWorld(physics_.get());
    physicsStepper_ = [this](float seconds) { physics_->Step(seconds); };
    std::unique_ptr<AudioDevice> audioDevice;
    if (!config_.audioBackend.empty() && config_.audioBackend != "null") {
        audioDevice =
            CreateBackend(RegisteredBackends().audioDevices, config_.audioBackend, "audio");
    }
    audio_ = std::make_unique<AudioSystem>(std::move(audioDevice), config_.audioFrequency);
    if (!config_.contentRoot.empty()) {
        audio_->Clips().SetFolder(config_.contentRoot / "sounds");
    }
    routines_ = std::make_unique<RoutineScheduler>();
    ui_ = std::make_unique<UiSystem>();
    world_ = std::make_unique<SceneWorld>();
    loader_ = std::make_unique<SceneLoader>();
    Time::Current() = Time::State{};
    if (config_.fixedFrameSeconds > 0) {
        auto manual = std::make_unique<ManualClock>();
        // A borrowed pointer to the object clock_ owns; whoever replaces clock_ must renew it, as
        // SetClock does.
        manual_ = manual.get();
        clock_ = std::move(manual);
    } else {
        clock_ = std::make_unique<SteadyClock>();
    }
    lastRealtime_ = clock_->Seconds();
    Screen::SetSize(config_.screenWidth, config_.screenHeight);
    Screen::SetSafeAreaInsets(0, 0, 0, 0);
    DefaultRandom().Seed(config_.seed);
    std::vector<std::filesystem::path> roots{config_.contentRoot};
    roots.insert(roots.end(), config_.extraContentRoots.begin(), config_.extraContentRoots.end());
    Assets().SetContentRoots(std::move(roots));
    // A runtime without content (tools, benchmarks) simply has an empty build list.
    if (!config_.contentRoot.empty() &&
        std::filesystem::exists(config_.contentRoot / "scenes.json")) {
        loader_->ReadBuildList(config_.contentRoot);
    }
}

Runtime::~Runtime() {
    // The body fixes the order for most services, and gRuntime is cleared last so that Get still
    // works in destroy hooks. Members not reset here, such as services_ and input_, die after the
    // body, so a service's destructor must not call Get.
    loader_.reset();
    world_.reset();
    ui_.reset();
    routines_.reset();
    audio_.reset();
    Physics::SetWorld(nullptr);
    physics_.reset();
    Assets().Clear();
    Input::SetService(nullptr);
    gRuntime = nullptr;
}

Runtime& Runtime::Get() {
    assert(gRuntime != nullptr && "no runtime is running");
    return *gRuntime;
}

bool Runtime::Exists() {
    return gRuntime != nullptr;
}

void Runtime::SetInput(std::unique_ptr<InputService> input) {
    input_ = std::move(input);
    Input::SetService(input_.get());
}

void Runtime::SetClock(std::unique_ptr<Clock> clock) {
    if (!clock) {
        return;
    }
    clock_ = std::move(clock);
    manual_ = dynamic_cast<ManualClock*>(clock_.get());
    // Without a new baseline the gap between the two clocks' readings would count as frame time.
    lastRealtime_ = clock_->Seconds();
}

void Runtime::AdvanceTime() {
    Time::State& t = Time::Current();
    // A manual clock set through SetClock while fixedFrameSeconds is 0 is not advanced here; its
    // owner has to do it.
    if (manual_ != nullptr && config_.fixedFrameSeconds > 0) {
        manual_->Advance(config_.fixedFrameSeconds);
    }
    const double now = clock_->Seconds();
    // A clock that runs backwards gives 0, and a 3 s stall gives 0.25 s, or a deltaTime of 0.125
    // at a timeScale of 0.5. As lastRealtime_ takes the unclamped reading, the other 2.75 s are
    // dropped, not carried over.
    const double unscaled = std::clamp(now - lastRealtime_, 0.0, kMaxFrameSeconds);
    lastRealtime_ = now;
    ++t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(unscaled);
    t.deltaTime = static_cast<float>(unscaled * t.timeScale);
    t.unscaledTime += unscaled;
    t.gameTime += t.deltaTime;
    t.realtime += unscaled;
}

void Runtime::RunPhysicsSteps() {
    Time::State& t = Time::Current();
    t.fixedAccumulator += t.deltaTime;
    int steps = 0;
    // With a fixed step of 0.02 s, a 0.05 s frame runs two steps and leaves about 0.01 s for the
    // next frame.
    while (t.fixedAccumulator >= t.fixedDeltaTime && steps < config_.maxPhysicsStepsPerFrame) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        ++steps;
        const float frameDelta = t.deltaTime;
        t.inFixedStep = true;
        // Hooks and routines that read deltaTime during a step see the fixed step; the frame's
        // value is put back below, before OnUpdate.
        t.deltaTime = t.fixedDeltaTime;
        world_->RunHook(FrameHook::PhysicsStep);
        if (physicsStepper_) {
            physicsStepper_(t.fixedDeltaTime);
        }
        routines_->ResumeFixedStep();
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }
    // At the limit, at most one step of backlog is kept. With 0.02 s steps and a limit of 8, a
    // 0.25 s frame spends 0.16 s and cuts the remaining 0.09 s to 0.02 s.
    if (steps == config_.maxPhysicsStepsPerFrame) {
        t.fixedAccumulator = std::min(t.fixedAccumulator, static_cast<double>(t.fixedDeltaTime));
    }
}

void Runtime::Tick() {
    if (inFrame_) {
        Log::Error("Tick was called from inside a frame; ignoring it.");
        return;
    }
    inFrame_ = true;
    loader_->SetInFrame(true);
    AdvanceTime();
    if (input_) {
        input_->Poll(Time::FrameCount());
    }
    ui_->ProcessInput();
    world_->RunPendingStarts();
    RunPhysicsSteps();
    // Objects made during the physics steps get their start before their first OnUpdate.
    world_->RunPendingStarts();
    world_->RunHook(FrameHook::Update);
    routines_->ResumeFrameWaits();
    world_->RunHook(FrameHook::LateUpdate);
    ui_->Layout();
    ui_->Fill(UiDrawList::Frame());
    if (render_) {
        render_();
    }
    world_->RunHook(FrameHook::DrawGui);
    routines_->ResumeEndOfFrame();
    world_->FlushDestroyed();
    audio_->EndFrame(Time::UnscaledDeltaTime());
    // Still inside the frame, so a Tick called from a scene being loaded is refused.
    loader_->ProcessPending();
    loader_->SetInFrame(false);
    inFrame_ = false;
}

void Runtime::Tick(int frames) {
    for (int i = 0; i < frames; ++i) {
        Tick();
    }
}

void Tick() {
    Runtime::Get().Tick();
}

}  // namespace Engine
