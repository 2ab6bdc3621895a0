#pragma once
// A window with an OpenGL core context, through SDL2. With the offscreen video driver it needs
// no display: frames are drawn and captured just the same, nothing is shown.
//
// The window keeps Screen's size equal to its drawable size and pumps SDL's event queue: it
// handles quit requests, resizes and the full-screen keys (F11, Alt+Enter) itself and hands every
// other event to its listener (the input backend). Full screen covers the display at its own
// resolution, so toggling it changes no video mode. A visible window is paced: vsync where the
// driver has it, and a frame cap in any case, at the display's refresh rate (60 when unknown)
// without vsync and a quarter above it with vsync, so a swap that does not wait cannot spin a core.
// An offscreen window draws as fast as it is asked to.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/backends/sdl/FramePacer.h"
#include "engine/math/Vector2.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

class SdlWindow {
public:
    enum class Mode : int32_t {
        Visible = 0,    ///< a real window on the display
        Offscreen = 1,  ///< SDL's offscreen driver: a GL context without a display
    };
    using EventListener = std::function<void(const SDL_Event&)>;

    /// Opens a window of `width` x `height` pixels with a GL context made current; nullptr (with
    /// a logged error) when SDL or the context fails.
    static std::unique_ptr<SdlWindow> Create(const std::string& title, int32_t width,
                                             int32_t height, Mode mode);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// True when SDL's video starts with a real display driver (not offscreen or dummy).
    /// Probed once per process.
    static bool DisplayAvailable();
    /// True when an offscreen GL context can be made. Probed once per process.
    static bool OffscreenAvailable();
    /// Whether this process has made a GL context (the probes included). Once the graphics
    /// driver has been loaded and unloaded again, the leak checker of sanitizer builds cannot
    /// walk the process's threads at exit; test programs skip that check then.
    static bool GlContextMade();
    /// GL function lookup for the context of the window made current last.
    static void* GlProcAddress(const char* name);

    /// Drains SDL's event queue: quit requests, resizes, the full-screen keys, and the listener
    /// for everything else.
    void PumpEvents();
    /// Covers the display with the window, or gives it back its own size; false (logged) when
    /// the driver refuses. An offscreen window stays as it is.
    bool SetFullscreen(bool fullscreen);
    bool IsFullscreen() const { return fullscreen_; }
    /// True for the key presses that toggle full screen: F11, and Enter with Alt held.
    static bool IsFullscreenToggle(const SDL_Event& event);
    /// Shows the frame, then waits as the pacing asks (visible windows only).
    void SwapBuffers();

    /// The window's close button (or the system) asked the program to quit.
    bool QuitRequested() const { return quitRequested_; }
    void SetEventListener(EventListener listener) { listener_ = std::move(listener); }
    Mode GetMode() const { return mode_; }
    int32_t DrawableWidth() const { return drawableWidth_; }
    int32_t DrawableHeight() const { return drawableHeight_; }
    /// Drawable pixels per window coordinate (above 1 on high-density displays).
    Vector2 PixelScale() const;
    /// "4.5 (Core Profile) Mesa ..." style description of the context.
    const std::string& ContextDescription() const { return contextDescription_; }

private:
    SdlWindow() = default;
    void RefreshSize();
    void StartPacing();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Mode mode_ = Mode::Visible;
    EventListener listener_;
    int32_t drawableWidth_ = 1;
    int32_t drawableHeight_ = 1;
    bool quitRequested_ = false;
    bool fullscreen_ = false;
    /// The window's size in window coordinates before it went full screen; 0: not known.
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
    bool videoStarted_ = false;
    std::string contextDescription_;
    std::unique_ptr<FramePacer> pacer_;
    static bool glContextMade_;
};

}  // namespace Engine
