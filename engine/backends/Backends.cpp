#include "engine/backends/Backends.h"

#include <memory>

#include "engine/Runtime.h"
#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/headless/NullRenderer.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/services/Screen.h"

namespace Engine {
namespace {

enum class WindowUse : int32_t { None = 0, Visible = 1, Offscreen = 2 };

struct BackendSet {
    BackendKind kind;
    const char* name;
    WindowUse window;
    bool glRenderer;
    bool sdlInput;
};

// The one table of backend sets.
constexpr BackendSet kBackendSets[] = {
    {BackendKind::Headless, "headless", WindowUse::None, false, false},
    {BackendKind::Window, "window", WindowUse::Visible, true, true},
    {BackendKind::Offscreen, "offscreen", WindowUse::Offscreen, true, false},
};

const BackendSet& SetFor(BackendKind kind) {
    for (const BackendSet& set : kBackendSets) {
        if (set.kind == kind) {
            return set;
        }
    }
    return kBackendSets[0];
}

struct Installed {
    BackendKind kind = BackendKind::Headless;
    std::shared_ptr<SdlWindow> window;
    std::unique_ptr<Renderer> renderer;
};

Installed& State() {
    static Installed installed;
    return installed;
}

void DrawFrame() {
    Installed& s = State();
    if (!s.renderer) {
        return;
    }
    // SdlInput drains the window's events when it polls; with any other input (a script,
    // offscreen runs) the frame does it, so quit requests and resizes still arrive.
    if (s.window && dynamic_cast<SdlInput*>(Runtime::Get().Input()) == nullptr) {
        s.window->PumpEvents();
    }
    s.renderer->RenderFrame();
    s.renderer->EndFrame();
    if (s.window) {
        s.window->SwapBuffers();
    }
}

void Release(Runtime& runtime) {
    Installed& s = State();
    runtime.SetRenderer(nullptr);
    // SdlInput listens to the window; take it out before the window closes.
    if (s.window && dynamic_cast<SdlInput*>(runtime.Input()) != nullptr) {
        runtime.SetInput(nullptr);
    }
    s.renderer.reset();  // GL objects go while their context still exists
    s.window.reset();
    s.kind = BackendKind::Headless;
}

void InstallNull(Runtime& runtime) {
    Installed& s = State();
    s.renderer = std::make_unique<NullRenderer>();
    s.renderer->Initialise();
    s.kind = BackendKind::Headless;
    runtime.SetRenderer(DrawFrame);
}

}  // namespace

const char* BackendName(BackendKind kind) {
    return SetFor(kind).name;
}

BackendKind ChooseBackend(bool headlessFlag, bool wantScreenshots) {
    if (!headlessFlag && SdlWindow::DisplayAvailable()) {
        return BackendKind::Window;
    }
    if (wantScreenshots && SdlWindow::OffscreenAvailable()) {
        return BackendKind::Offscreen;
    }
    return BackendKind::Headless;
}

bool InstallBackends(Runtime& runtime, BackendKind kind, const std::string& windowTitle) {
    Release(runtime);
    const BackendSet& set = SetFor(kind);
    if (set.window == WindowUse::None) {
        InstallNull(runtime);
        return true;
    }
    Installed& s = State();
    const auto mode =
        set.window == WindowUse::Visible ? SdlWindow::Mode::Visible : SdlWindow::Mode::Offscreen;
    s.window = SdlWindow::Create(windowTitle, Screen::Width(), Screen::Height(), mode);
    if (s.window && set.glRenderer) {
        auto renderer = std::make_unique<GlRenderer>(&SdlWindow::GlProcAddress);
        if (renderer->Initialise()) {
            s.renderer = std::move(renderer);
        }
    }
    if (!s.renderer) {
        Log::Error(std::string("The ") + set.name +
                   " backends could not start; running without drawing.");
        s.window.reset();
        InstallNull(runtime);
        return false;
    }
    s.kind = kind;
    if (set.sdlInput) {
        auto input = std::make_unique<SdlInput>(s.window);
        if (runtime.Input() != nullptr) {
            input->SetSettings(runtime.Input()->Settings());
        }
        runtime.SetInput(std::move(input));
    }
    runtime.SetRenderer(DrawFrame);
    Log::Info(std::string("Backends: ") + set.name + " (" + s.renderer->Name() + ")");
    return true;
}

void ShutdownBackends(Runtime& runtime) {
    Release(runtime);
}

Renderer* ActiveRenderer() {
    return State().renderer.get();
}

BackendKind ActiveBackend() {
    return State().kind;
}

bool BackendQuitRequested() {
    const Installed& s = State();
    return s.window && s.window->QuitRequested();
}

}  // namespace Engine
