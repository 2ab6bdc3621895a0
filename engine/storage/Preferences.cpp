/*
 * Decides which preference store callers get: a slot held by the runtime, filled on first use, or
 * a single in-memory store when no runtime exists.
 */
#include "engine/storage/Preferences.h"

#include <utility>

#include "engine/Runtime.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FilePreferenceStore.h"

namespace Engine {
namespace {

// Held by the runtime, so one run's preferences never leak into the next.
struct PreferencesSlot {
    // Null until the first use or an Install; Store then fills it with the default.
    std::unique_ptr<PreferenceStore> store;
};

std::unique_ptr<PreferenceStore> MakeDefault() {
    const std::filesystem::path folder = DataFolder::Current();
    if (folder.empty()) {
        return std::make_unique<PreferenceStore>();
    }
    return std::make_unique<FilePreferenceStore>(folder / FilePreferenceStore::kFileName);
}

}  // namespace

PreferenceStore& Preferences::Store() {
    if (!Runtime::Exists()) {
        static PreferenceStore outsidePlay;
        return outsidePlay;
    }
    PreferencesSlot& slot = Runtime::Get().Service<PreferencesSlot>();
    if (!slot.store) {
        slot.store = MakeDefault();
    }
    return *slot.store;
}

// The previous store is destroyed here, so references obtained from Store must not be used
// afterwards. Without a runtime, the store passed in is simply destroyed.
void Preferences::Install(std::unique_ptr<PreferenceStore> store) {
    if (Runtime::Exists()) {
        Runtime::Get().Service<PreferencesSlot>().store = std::move(store);
    }
}

}  // namespace Engine
