/*
 * Registers the concrete backends by name and installs the window, renderer and input for one kind
 * of run. The installed set lives in a single static, State(), which the runtime's draw callback,
 * the availability tests and the factories all read. InstallBackends first releases the old set,
 * then opens the window, creates the renderer in it and last the input; if the window or renderer
 * fails, it falls back to the null renderer. RegisterBackends has to run first, as renderers and
 * inputs are looked up by name in the table it fills.
 */
#include "engine/backends/Backends.h"

#include <memory>

#include "engine/Runtime.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/backends/audio/SdlAudioDevice.h"
#include "engine/backends/audio/StbVorbisCodec.h"
#include "engine/backends/bullet/BulletPhysicsWorld.h"
#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/gl/StbImageCodec.h"
#include "engine/backends/headless/NullRenderer.h"
#include "engine/backends/model/GltfModelCodec.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/backends/text/FreeTypeFontBackend.h"
#include "engine/core/Log.h"
#include "engine/physics/NullPhysicsWorld.h"
#include "engine/services/BackendTable.h"
#include "engine/services/Screen.h"

namespace Engine {
namespace {

enum class WindowUse : int32_t { None = 0, Visible = 1, Offscreen = 2 };

// A kind of run: the window it opens and, by their registered names, the renderer that draws
// into it and the input it installs (none: the app installs its own).
struct BackendSet {
    BackendKind kind;
    const char* name;
    WindowUse window;
    const char* renderer;
    const char* input;
};

// The renderer and input names must match those in RegisterBackends. The headless row stays first
// because SetFor falls back to it for an unknown kind.
constexpr BackendSet kBackendSets[] = {
    {BackendKind::Headless, "headless", WindowUse::None, "null", nullptr},
    {BackendKind::Window, "window", WindowUse::Visible, "gl", "sdl"},
    {BackendKind::Offscreen, "offscreen", WindowUse::Offscreen, "gl", nullptr},
};

const BackendSet& SetFor(BackendKind kind) {
    for (const BackendSet& set : kBackendSets) {
        if (set.kind == kind) {
            return set;
        }
    }
    return kBackendSets[0];
}

// The window has to outlive the renderer, whose GL objects need its context; Release resets them
// in that order.
struct Installed {
    BackendKind kind = BackendKind::Headless;
    std::shared_ptr<SdlWindow> window;
    std::unique_ptr<Renderer> renderer;
};

// Shared because DrawFrame and the table's functions take no arguments that could carry the set.
// It is built on first use.
Installed& State() {
    static Installed installed;
    return installed;
}

// The callback given to the runtime. It draws nothing without a renderer, and swaps buffers only
// after EndFrame, when the frame is complete.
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

// Also fine when nothing is installed, as each step then finds nothing to undo. Only an SdlInput
// is taken out; an input the app installed itself stays.
void Release(Runtime& runtime) {
    Installed& s = State();
    // Detach the callback first, so the runtime no longer holds DrawFrame while the set is taken
    // apart.
    runtime.SetRenderer(nullptr);
    // SdlInput listens to the window; take it out before the window closes.
    if (s.window && dynamic_cast<SdlInput*>(runtime.Input()) != nullptr) {
        runtime.SetInput(nullptr);
    }
    s.renderer.reset();  // GL objects go while their context still exists
    s.window.reset();
    s.kind = BackendKind::Headless;
}

// False only when the null renderer is not registered.
bool InstallNull(Runtime& runtime) {
    Installed& s = State();
    s.renderer = CreateBackend(RegisteredBackends().renderers,
                               SetFor(BackendKind::Headless).renderer, "renderer");
    if (s.renderer) {
        s.renderer->Initialise();
    }
    s.kind = BackendKind::Headless;
    // Installed even if no renderer was created; DrawFrame then returns at once.
    runtime.SetRenderer(DrawFrame);
    return s.renderer != nullptr;
}

bool Always() {
    return true;
}

// GL draws into the context of the window the backend set opened; the window's input needs a
// window that is shown.
bool WindowOpen() {
    return State().window != nullptr;
}

// WindowOpen comes first because it guards the dereference of the window.
bool VisibleWindowOpen() {
    return WindowOpen() && State().window->GetMode() == SdlWindow::Mode::Visible;
}

// Hands over the window's function lookup, through which the renderer can find its GL entry
// points.
std::unique_ptr<Renderer> CreateGlRenderer() {
    return std::make_unique<GlRenderer>(&SdlWindow::GlProcAddress);
}

std::unique_ptr<Renderer> CreateNullRenderer() {
    return std::make_unique<NullRenderer>();
}

// Reads the window from State(), so it makes sense only after InstallBackends has stored one; the
// table pairs it with VisibleWindowOpen for that reason.
std::unique_ptr<InputService> CreateSdlInput() {
    return std::make_unique<SdlInput>(State().window);
}

std::unique_ptr<PhysicsWorld> CreateNullPhysicsWorld() {
    return std::make_unique<NullPhysicsWorld>();
}

std::unique_ptr<ImageCodec> CreateStbImageCodec() {
    return std::make_unique<StbImageCodec>();
}

std::unique_ptr<ModelCodec> CreateGltfModelCodec() {
    return std::make_unique<GltfModelCodec>();
}

std::unique_ptr<FontBackend> CreateFreeTypeFonts() {
    return std::make_unique<FreeTypeFontBackend>();
}

std::unique_ptr<AudioDevice> CreateSdlAudioDevice() {
    return std::make_unique<SdlAudioDevice>();
}

std::unique_ptr<AudioDevice> CreateNullAudioDevice() {
    return std::make_unique<NullAudioDevice>();
}

std::unique_ptr<AudioCodec> CreateStbVorbisCodec() {
    return std::make_unique<StbVorbisCodec>();
}

}  // namespace

// Each row holds a name, a test of whether the backend can be used, and a factory. The functions
// are stored, not called, so WindowOpen can be false now and true once a window exists. The lists
// are assigned rather than appended to, so a second call does not double the rows.
void RegisterBackends() {
    BackendTable& table = RegisteredBackends();
    table.renderers = {
        {"gl", WindowOpen, CreateGlRenderer},
        {"null", Always, CreateNullRenderer},
    };
    table.inputs = {
        {"sdl", VisibleWindowOpen, CreateSdlInput},
    };
    table.physicsWorlds = {
        {"bullet", Always, CreateBulletPhysicsWorld},
        {"null", Always, CreateNullPhysicsWorld},
    };
    table.imageCodecs = {
        {"stb", Always, CreateStbImageCodec},
    };
    table.modelCodecs = {
        {"gltf", Always, CreateGltfModelCodec},
    };
    table.fontBackends = {
        {"freetype", Always, CreateFreeTypeFonts},
    };
    table.audioDevices = {
        {"sdl", SdlAudioDevice::Available, CreateSdlAudioDevice},
        {"null", Always, CreateNullAudioDevice},
    };
    table.audioCodecs = {
        {"stb_vorbis", Always, CreateStbVorbisCodec},
    };
}

const char* BackendName(BackendKind kind) {
    return SetFor(kind).name;
}

// The headless flag rules out only the visible window: with the flag and screenshots both set, the
// result can still be Offscreen. Without screenshots, a run that gets no window is Headless even
// if offscreen GL would work.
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
    // The old set goes before the new one is made, so there is never a moment with two windows,
    // and a failure below starts from an empty State().
    Release(runtime);
    const BackendSet& set = SetFor(kind);
    if (set.window == WindowUse::None) {
        return InstallNull(runtime);
    }
    Installed& s = State();
    const auto mode =
        set.window == WindowUse::Visible ? SdlWindow::Mode::Visible : SdlWindow::Mode::Offscreen;
    // Stored in State() before the renderer is created, because WindowOpen and the GL context both
    // depend on it.
    s.window = SdlWindow::Create(windowTitle, Screen::Width(), Screen::Height(), mode);
    if (s.window) {
        auto renderer = CreateBackend(RegisteredBackends().renderers, set.renderer, "renderer");
        // The renderer stays in a local until it has initialised, so an empty s.renderer below
        // covers every way to fail: no window, no backend or a failed start. A rejected renderer
        // is destroyed at the end of this block, while its window is still open.
        if (renderer && renderer->Initialise()) {
            s.renderer = std::move(renderer);
        }
    }
    if (!s.renderer) {
        Log::Error(std::string("The ") + set.name +
                   " backends could not start; running without drawing.");
        // Closed before the fallback, so DrawFrame does not pump or swap a window nobody draws
        // into.
        s.window.reset();
        InstallNull(runtime);
        return false;
    }
    s.kind = kind;
    // Kinds without an input leave the runtime's current one alone. If creating the input fails,
    // the install still counts as a success.
    if (set.input != nullptr) {
        if (auto input = CreateBackend(RegisteredBackends().inputs, set.input, "input")) {
            // Carries the settings of an input that is still installed over to its replacement,
            // before that one takes its place.
            if (runtime.Input() != nullptr) {
                input->SetSettings(runtime.Input()->Settings());
            }
            runtime.SetInput(std::move(input));
        }
    }
    runtime.SetRenderer(DrawFrame);
    Log::Info(std::string("Backends: ") + set.name + " (" + s.renderer->Name() + ")");
    return true;
}

void ShutdownBackends(Runtime& runtime) {
    Release(runtime);
}

// The pointer is not owned by the caller and dangles after the next InstallBackends or
// ShutdownBackends, so fetch it again rather than keep it.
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

// VisibleWindowOpen also proves that s.window is set, so the call after it needs no check of its
// own.
bool SetWindowFullscreen(bool fullscreen) {
    const Installed& s = State();
    return VisibleWindowOpen() && s.window->SetFullscreen(fullscreen);
}

}  // namespace Engine
