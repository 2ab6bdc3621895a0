/*
 * Opens an SDL window with an OpenGL context, pumps its events and shows its frames at a limited
 * rate. Create starts SDL's video, makes window and context together, sets up pacing for a visible
 * window and publishes the drawable size; the destructor undoes whatever part of this was done, so
 * a failing Create just returns. RefreshSize is the one place that copies SDL's idea of the size
 * and of full screen into the members and into Screen, and it runs after creation, after a toggle
 * and on size events. The two probes start SDL's video for a moment and remember the answer for
 * the life of the process.
 */
#include "engine/backends/sdl/SdlWindow.h"

#include "engine/backends/detail/LeakCheckPause.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/services/Screen.h"

namespace Engine {

// Set by the first successful context and not cleared when a window closes: it tells what the
// process has done, not what is open now.
bool SdlWindow::glContextMade_ = false;

bool SdlWindow::GlContextMade() {
    return glContextMade_;
}
namespace {

constexpr double kFallbackRefreshRate = 60.0;
// At 60 Hz with vsync the cap is 60 * 1.25 = 75 frames a second, at 144 Hz it is 180.
constexpr double kVsyncCapMargin = 1.25;

bool IsNonDisplayDriver(const char* driver) {
    return driver != nullptr &&
           (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// A variable that is set but empty counts as not set.
bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// Starts SDL's video with the driver the mode needs. The offscreen driver is forced through a
// hint that is dropped again at once, so a later visible window still gets the display driver.
bool StartVideo(SdlWindow::Mode mode) {
    detail::LeakCheckPause pause;
    if (mode == SdlWindow::Mode::Offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    // SDL counts these starts, and each success needs one SDL_QuitSubSystem. If video is already
    // running this only adds to the count and the driver stays what it was.
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (mode == SdlWindow::Mode::Offscreen) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    return ok;
}

struct ContextRequest {
    int major;
    int minor;
};

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, int32_t width,
                                             int32_t height, Mode mode) {
    detail::LeakCheckPause pause;
    if (!StartVideo(mode)) {
        Log::Error(std::string("Could not start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    // From here on the destructor gives the video start back, so each early return below cleans up
    // by dropping `window`.
    window->videoStarted_ = true;
    window->mode_ = mode;
    // The hint has no effect when video was already running on a display driver, so the driver in
    // use is checked rather than assumed.
    if (mode == Mode::Offscreen && !IsNonDisplayDriver(SDL_GetCurrentVideoDriver())) {
        Log::Error("SDL did not start its offscreen video driver.");
        return nullptr;
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= mode == Mode::Visible ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN;
    // 3.3 core first; failing that, whatever core context the driver offers (0.0 lets it pick).
    constexpr ContextRequest kRequests[] = {{3, 3}, {0, 0}};
    for (const ContextRequest& request : kRequests) {
        // Drops the version asked for in the previous pass. The attributes have to be set before
        // SDL_CreateWindow, because the window's pixel format is chosen from them.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        if (request.major > 0) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
        }
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        window->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, width, height, flags);
        // A window that cannot open ends the attempt; only a refused context moves on to the next
        // request.
        if (window->window_ == nullptr) {
            Log::Error(std::string("Could not open a window: ") + SDL_GetError());
            return nullptr;
        }
        window->context_ = SDL_GL_CreateContext(window->window_);
        if (window->context_ != nullptr) {
            glContextMade_ = true;
            break;
        }
        Log::Warning(std::string("No OpenGL ") + std::to_string(request.major) + "." +
                     std::to_string(request.minor) + " core context: " + SDL_GetError());
        // The next pass makes a new window for its own attributes. The pointer is cleared so that
        // the destructor does not destroy this one again.
        SDL_DestroyWindow(window->window_);
        window->window_ = nullptr;
    }
    if (window->context_ == nullptr) {
        Log::Error("Could not create an OpenGL core context.");
        return nullptr;
    }
    // The swap interval that StartPacing sets applies to the current context, so this comes before
    // it.
    SDL_GL_MakeCurrent(window->window_, window->context_);
    if (mode == Mode::Visible) {
        window->StartPacing();
    }
    using GetStringFn = const unsigned char* (*)(unsigned int);
    if (auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"))) {
        const auto* version = reinterpret_cast<const char*>(getString(0x1F02 /* GL_VERSION */));
        window->contextDescription_ = version != nullptr ? version : "";
    }
    // The drawable can differ from the size asked for, on a high-density display for instance, so
    // Screen gets the real one before the caller sees the window.
    window->RefreshSize();
    return window;
}

// Undone in reverse order of creation: the context needs its window, and both need the video
// subsystem. The tests cover a Create that stopped halfway.
SdlWindow::~SdlWindow() {
    detail::LeakCheckPause pause;
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool SdlWindow::DisplayAvailable() {
    static const bool available = [] {
        // The environment is looked at first, so a forced non-display driver is answered without
        // starting SDL.
        if (IsNonDisplayDriver(std::getenv("SDL_VIDEODRIVER"))) {
            return false;
        }
#if defined(__linux__)
        // Without either, SDL would only find console drivers that need exclusive access.
        if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
            return false;
        }
#endif
        if (!StartVideo(Mode::Visible)) {
            return false;
        }
        // The driver has to be asked for before the video stops, as there is no current driver
        // afterwards.
        const bool real = !IsNonDisplayDriver(SDL_GetCurrentVideoDriver());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return real;
    }();
    return available;
}

bool SdlWindow::OffscreenAvailable() {
    static const bool available = [] {
        LogCapture quiet;  // a failed probe is an answer, not an error
        // Create sets Screen to the probe's size through RefreshSize, so the caller's size is
        // saved here and put back once the probe window is gone.
        const int32_t width = Screen::Width(), height = Screen::Height();
        const bool made = Create("probe", 16, 16, Mode::Offscreen) != nullptr;
        Screen::SetSize(width, height);
        return made;
    }();
    return available;
}

void* SdlWindow::GlProcAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

bool SdlWindow::IsFullscreenToggle(const SDL_Event& event) {
    // Repeats are ignored, or holding F11 would switch back and forth.
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) {
        return false;
    }
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    return key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
}

bool SdlWindow::SetFullscreen(bool fullscreen) {
    // Asking for the state the window is already in succeeds. An offscreen window answers false to
    // every request.
    if (mode_ != Mode::Visible || fullscreen == fullscreen_) {
        return mode_ == Mode::Visible;
    }
    detail::LeakCheckPause pause;
    if (fullscreen) {
        // Read before the switch, since afterwards SDL would report the size of the full-screen
        // window.
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Could not ") + (fullscreen ? "enter" : "leave") +
                     " full screen: " + SDL_GetError());
        return false;
    }
    // The sizes are still 0 if this method never took the window into full screen, for example
    // when the window manager did it; then no size is forced.
    if (!fullscreen && windowedWidth_ > 0 && windowedHeight_ > 0) {
        // Back to the size it had, as the window manager may not say (or may not know).
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    }
    fullscreen_ = fullscreen;
    // The size-changed event follows, but the frame drawn before it already has the new size.
    RefreshSize();
    Log::Info(fullscreen ? "The window is in full screen." : "The window left full screen.");
    return true;
}

void SdlWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (IsFullscreenToggle(event)) {
            // The game does not see the key: Enter there would also press a menu's button.
            SetFullscreen(!fullscreen_);
            continue;
        }
        // SDL_QUIT concerns the whole program, while window events carry a window id: the queue is
        // shared, so those of other windows must not close or resize this one.
        if (event.type == SDL_QUIT) {
            quitRequested_ = true;
        } else if (event.type == SDL_WINDOWEVENT &&
                   event.window.windowID == SDL_GetWindowID(window_)) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                quitRequested_ = true;
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                RefreshSize();
            }
        }
        // Quit and size events are passed on as well. By now RefreshSize has run, so a listener
        // that converts positions works with the new size.
        if (listener_) {
            listener_(event);
        }
    }
}

void SdlWindow::StartPacing() {
    // Adaptive vsync where the driver has it, plain vsync otherwise.
    const bool vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    SDL_DisplayMode display{};
    // SDL reports a rate of 0 when it does not know it, which also leads to the fallback.
    const double refresh =
        SDL_GetWindowDisplayMode(window_, &display) == 0 && display.refresh_rate > 0
            ? display.refresh_rate
            : kFallbackRefreshRate;
    // With vsync the cap sits a little above the display's rate, so it only catches swaps that
    // do not wait and never holds back one that does.
    const double cap = vsync ? refresh * kVsyncCapMargin : refresh;
    pacer_ = std::make_unique<FramePacer>(cap);
    Log::Debug(std::string(vsync ? "Vsync on" : "No vsync") + "; at most " +
               std::to_string(static_cast<int>(cap)) + " frames a second.");
}

void SdlWindow::SwapBuffers() {
    detail::LeakCheckPause pause;
    SDL_GL_SwapWindow(window_);
    if (pacer_) {
        pacer_->FrameShown();
    }
}

// A 1280x720 window with a 2560x1440 drawable gives {2, 2}. A window without area gives 1 instead
// of a division by zero.
Vector2 SdlWindow::PixelScale() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) {
        return Vector2::One();
    }
    return {static_cast<float>(drawableWidth_) / static_cast<float>(w),
            static_cast<float>(drawableHeight_) / static_cast<float>(h)};
}

void SdlWindow::RefreshSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // At least 1 pixel each way, so code that divides by Screen's size does not meet a 0.
    w = w > 0 ? w : 1;
    h = h > 0 ? h : 1;
    if (w != drawableWidth_ || h != drawableHeight_) {
        Log::Debug("The window draws " + std::to_string(w) + "x" + std::to_string(h) + " pixels.");
    }
    drawableWidth_ = w;
    drawableHeight_ = h;
    Screen::SetSize(drawableWidth_, drawableHeight_);
    // The window manager may take the window out of full screen (or put it there) itself.
    fullscreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

}  // namespace Engine
