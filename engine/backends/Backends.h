#pragma once
// Registers the platform backends in the engine's backend table, and picks and installs the set
// a run uses: window, renderer and input.
//
//   kind       window              renderer     input installed here
//   Headless   none                NullRenderer none (the app installs the scripted one)
//   Window     visible SDL window  GlRenderer   SdlInput
//   Offscreen  SDL offscreen GL    GlRenderer   none (the app installs the scripted one)
//
// Nothing here exposes SDL or GL types, so apps include this header only.

#include <cstdint>
#include <string>

namespace Engine {

class Runtime;
class Renderer;

enum class BackendKind : int32_t { Headless = 0, Window = 1, Offscreen = 2 };

/// Fills the engine's backend table (engine/services/BackendTable.h) with every backend, in
/// order of preference: renderers gl, null; input sdl; physics worlds bullet, null; image codec
/// stb; fonts freetype; audio devices sdl, null; audio codec stb_vorbis. Call once at start-up,
/// before the first runtime; calling again changes nothing.
void RegisterBackends();

/// "headless", "window" or "offscreen".
const char* BackendName(BackendKind kind);

/// A window when there is a display and no headless flag; otherwise offscreen GL when
/// screenshots are wanted and an offscreen context can be made; otherwise headless.
BackendKind ChooseBackend(bool headlessFlag, bool wantScreenshots);

/// Creates the kind's backends and installs its frame drawing into the runtime (and, for a
/// window, its input). When the window or the GL renderer cannot start, logs the error, installs
/// the null renderer instead and returns false (false too, with nothing to draw, before
/// RegisterBackends). Replaces backends installed before.
bool InstallBackends(Runtime& runtime, BackendKind kind, const std::string& windowTitle);

/// Removes the runtime's frame drawing and closes the window. Call before the runtime goes.
void ShutdownBackends(Runtime& runtime);

/// The installed renderer (for screenshots), or nullptr before InstallBackends.
Renderer* ActiveRenderer();
/// The kind actually installed (Headless after a fallback).
BackendKind ActiveBackend();
/// The window was asked to close.
bool BackendQuitRequested();
/// Puts the visible window into full screen (covering the display) or back into its own size;
/// false when there is no visible window or the driver refuses. F11 and Alt+Enter toggle it too.
bool SetWindowFullscreen(bool fullscreen);

}  // namespace Engine
