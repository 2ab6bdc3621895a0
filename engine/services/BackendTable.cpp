/*
 * Holds the process-wide backend table and words the error for a named backend that cannot be had.
 */
#include "engine/services/BackendTable.h"

#include "engine/core/Log.h"

namespace Engine {

BackendTable& RegisteredBackends() {
    static BackendTable table;
    return table;
}

namespace detail {

void ReportMissingBackend(std::string_view service, std::string_view name, bool registered,
                          std::string_view registeredNames) {
    std::string message = "The " + std::string(service) + " backend '" + std::string(name) + "' ";
    // Tested first because CreateBackend passes no names in this case; the next branch would then
    // wrongly say that nothing is registered.
    if (registered) {
        message += "cannot start here.";
    } else if (registeredNames.empty()) {
        message += "is not registered, nor is any other: call Engine::RegisterBackends() first.";
    } else {
        message +=
            "is not registered; the registered ones are: " + std::string(registeredNames) + ".";
    }
    Log::Error(message);
}

}  // namespace detail
}  // namespace Engine
