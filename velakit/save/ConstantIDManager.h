#pragma once
// The registry of enabled ConstantID components, owned by the state handler, with an index by
// number so that a lookup costs the same with ten registered objects as with ten thousand.
//
// It also hands out the numbers of spawned copies: from a range above every number it has seen
// registered or restored (and above kFirstSpawnedID, which authored numbers stay below), so a
// copy never takes the number of an authored object or of a copy stored in a save.

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "velakit/core/ComponentRegistry.h"
#include "velakit/save/ConstantID.h"

namespace Vela {

class Remember;

class ConstantIDManager {
public:
    /// The first number given to spawned copies.
    static constexpr int32_t kFirstSpawnedID = 1 << 30;

    /// Registering twice is harmless; registering again after the number changed re-files it.
    void Register(ConstantID* constantID);
    /// Removes from the registered set only: menu components stay registered.
    void Unregister(ConstantID* constantID);
    bool IsRegistered(const ConstantID* constantID) const;
    /// Registered components that are still alive.
    size_t Count() const;
    /// Calls `visit(ConstantID&)` for each live registered component.
    template <class Fn>
    void ForEach(Fn&& visit) const {
        constantIDs_.ForEach(visit);
    }
    const ComponentRegistry<ConstantID>& ConstantIDs() const { return constantIDs_; }

    /// The menus' remembered components (on UI objects that survive scene changes); the menus
    /// add them when they build their objects.
    void RegisterMenuComponent(Remember* remember);
    /// Remember components, each held as the ConstantID it is.
    const ComponentRegistry<ConstantID>& MenuConstantIDs() const { return menuConstantIDs_; }

    /// The components filed under `id`, in registration order. Each may be gone or carry another
    /// number by now: callers check.
    std::span<const Engine::Ref<ConstantID>> WithID(int32_t id) const;

    /// The T on every registered object with that number, each once.
    template <class T>
    std::vector<Engine::Ref<T>> GetComponents(int32_t id) const {
        return ConstantID::GetComponents<T>(id);
    }
    /// The T of every registered component on an object that survives scene changes and is
    /// neither a player nor inside one, then those of the menus.
    template <class T>
    std::vector<Engine::Ref<T>> GetPersistentButNotPlayerComponents() const {
        std::vector<Engine::Ref<T>> found;
        constantIDs_.ForEach([&found](ConstantID& id) {
            if (IsPersistentButNotPlayer(id)) {
                if (T* match = ConstantID::Pick<T>(id)) {
                    found.emplace_back(match);
                }
            }
        });
        menuConstantIDs_.ForEach([&found](ConstantID& id) {
            if (T* match = ConstantID::Pick<T>(id)) {
                found.emplace_back(match);
            }
        });
        return found;
    }

    /// Takes note of a number in use (restored from a save), so spawned copies stay above it.
    void NoteUsedID(int32_t id);
    /// A number for a spawned copy: above every number seen, and not registered now.
    int32_t NewSpawnedID();

private:
    static bool IsPersistentButNotPlayer(const ConstantID& id);
    void File(ConstantID& constantID, int32_t id);
    void Unfile(uint64_t key);

    ComponentRegistry<ConstantID> constantIDs_;
    ComponentRegistry<ConstantID> menuConstantIDs_;
    // Registered component (by its registry key) -> the number it is filed under.
    std::unordered_map<uint64_t, int32_t> filedUnder_;
    std::unordered_map<int32_t, std::vector<Engine::Ref<ConstantID>>> byID_;
    int32_t highestSeen_ = 0;
    int32_t nextSpawnedID_ = kFirstSpawnedID;
};

}  // namespace Vela
