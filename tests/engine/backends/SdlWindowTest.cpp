// The window's own keys: F11 and Alt+Enter switch full screen, and the game does not see them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/services/Screen.h"

namespace {

using Engine::SdlWindow;

// Builds key events by hand and checks which ones the window keeps as its full-screen switch. One
// test asks the static check alone and needs no window. The other pushes events into SDL's queue
// and pumps an offscreen window, whose listener records the keys that get through. Events start
// zeroed, so the fields not set here hold no stray values.
SDL_Event Key(SDL_Keycode key, bool down, uint16_t mod = KMOD_NONE, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    return event;
}

TEST(SdlWindowTest, F11AndAltEnterToggleFullScreen) {
    struct Case {
        const char* name;
        SDL_Event event;
        bool toggles;
    };
    // F11 counts with or without a modifier, while either Enter key needs an Alt. Only the first
    // press counts: if repeats did too, a held key would keep switching back and forth.
    const Case cases[] = {
        {"F11", Key(SDLK_F11, true), true},
        {"F11 with a modifier", Key(SDLK_F11, true, KMOD_LSHIFT), true},
        {"Alt+Enter", Key(SDLK_RETURN, true, KMOD_LALT), true},
        {"right Alt+keypad Enter", Key(SDLK_KP_ENTER, true, KMOD_RALT), true},
        {"Enter alone", Key(SDLK_RETURN, true), false},
        {"Ctrl+Enter", Key(SDLK_RETURN, true, KMOD_LCTRL), false},
        {"F11 released", Key(SDLK_F11, false), false},
        {"F11 held (repeat)", Key(SDLK_F11, true, KMOD_NONE, true), false},
        {"F10", Key(SDLK_F10, true), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.toggles, SdlWindow::IsFullscreenToggle(c.event)) << c.name;
    }
}

TEST(SdlWindowTest, TheToggleKeysAreTheWindowsOwnAndOtherKeysReachTheListener) {
    if (!SdlWindow::OffscreenAvailable()) {
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL core context here";
    }
    // The screen size is shared by the whole process, so it is saved here and put back once the
    // window is gone.
    const int32_t width = Engine::Screen::Width(), height = Engine::Screen::Height();
    {
        std::unique_ptr<SdlWindow> window =
            SdlWindow::Create("keys", 64, 48, SdlWindow::Mode::Offscreen);
        ASSERT_NE(nullptr, window);
        std::vector<SDL_Keycode> heard;
        window->SetEventListener([&heard](const SDL_Event& event) {
            if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
                heard.push_back(event.key.keysym.sym);
            }
        });
        window->PumpEvents();  // whatever opening the window queued
        heard.clear();
        for (SDL_Event event : {Key(SDLK_F11, true), Key(SDLK_a, true),
                                Key(SDLK_RETURN, true, KMOD_LALT), Key(SDLK_a, false)}) {
            // SDL copies the event into its queue, so passing the address of the loop variable is
            // enough.
            SDL_PushEvent(&event);
        }
        Engine::LogCapture log;
        window->PumpEvents();
        // Only the press and the release of A arrive; F11 and Alt+Enter are taken out on the way.
        EXPECT_EQ((std::vector<SDL_Keycode>{SDLK_a, SDLK_a}), heard);
        // An offscreen window has no display to cover.
        EXPECT_FALSE(window->IsFullscreen());
        EXPECT_FALSE(window->SetFullscreen(true));
    }
    Engine::Screen::SetSize(width, height);
}

}  // namespace
