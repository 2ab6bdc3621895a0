#pragma once
// The running game's preference store. The runtime provides it: the file store in its data
// folder, or an in-memory one when it has no data folder; a test or a tool may install its own.

#include <memory>

#include "engine/storage/PreferenceStore.h"

namespace Engine {

class Preferences {
public:
    /// The store of the running runtime, made on first use; without a runtime, one in memory
    /// for the process (tools reading options outside play).
    static PreferenceStore& Store();
    /// Replaces the running runtime's store (none goes back to the default on next use).
    static void Install(std::unique_ptr<PreferenceStore> store);
};

}  // namespace Engine
