#pragma once
// The backends of the engine's services, one list per service in order of preference. The
// engine names only the interfaces; the backends library fills the lists in one function
// (`Engine::RegisterBackends`, engine/backends/Backends.h). A program that never calls it runs
// on the engine's own fallbacks: nothing drawn, the null physics world, no image or model files,
// no fonts.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioCodec;
class AudioDevice;
class FontBackend;
class ImageCodec;
class InputService;
class ModelCodec;
class PhysicsWorld;
class Renderer;

/// One backend of a service.
template <class Service>
struct Backend {
    /// How configurations and logs name it ("bullet", "gl", "null").
    const char* name = "";
    /// Whether it can start now, in this process.
    bool (*available)() = nullptr;
    /// A new instance.
    std::unique_ptr<Service> (*create)() = nullptr;
};

struct BackendTable {
    std::vector<Backend<Renderer>> renderers;
    std::vector<Backend<InputService>> inputs;
    std::vector<Backend<PhysicsWorld>> physicsWorlds;
    std::vector<Backend<ImageCodec>> imageCodecs;
    std::vector<Backend<ModelCodec>> modelCodecs;
    std::vector<Backend<FontBackend>> fontBackends;
    std::vector<Backend<AudioDevice>> audioDevices;
    std::vector<Backend<AudioCodec>> audioCodecs;
};

/// The process's table: empty until the registration fills it.
BackendTable& RegisteredBackends();

namespace detail {
/// Logs that the backend of `service` called `name` cannot be had: not registered (then
/// `registeredNames` lists the ones that are, space-separated) or not able to start here.
void ReportMissingBackend(std::string_view service, std::string_view name, bool registered,
                          std::string_view registeredNames);
}  // namespace detail

/// A new instance of the backend called `name`, or of the first available one when `name` is
/// empty; nullptr when there is none. A named backend that is not registered or cannot start
/// here is logged as an error.
template <class Service>
std::unique_ptr<Service> CreateBackend(const std::vector<Backend<Service>>& backends,
                                       std::string_view name, std::string_view service) {
    for (const Backend<Service>& backend : backends) {
        if (name.empty() && backend.available()) {
            return backend.create();
        }
        if (!name.empty() && name == backend.name) {
            if (backend.available()) {
                return backend.create();
            }
            detail::ReportMissingBackend(service, name, true, {});
            return nullptr;
        }
    }
    if (!name.empty()) {
        std::string names;
        for (const Backend<Service>& backend : backends) {
            names += names.empty() ? "" : " ";
            names += backend.name;
        }
        detail::ReportMissingBackend(service, name, false, names);
    }
    return nullptr;
}

}  // namespace Engine
