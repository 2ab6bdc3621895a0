#pragma once
// The registry of enabled ConstantID components, owned by the state handler.

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Object.h"

namespace Vela {

class ConstantID;

class ConstantIDManager {
public:
    /// Registering twice is harmless.
    void Register(ConstantID* constantID);
    void Unregister(ConstantID* constantID);
    bool IsRegistered(const ConstantID* constantID) const;
    /// Registered components that are still alive.
    size_t Count() const;
    /// Calls `visit(ConstantID&)` for each live registered component.
    template <class Fn>
    void ForEach(Fn&& visit) const {
        for (const auto& [key, ref] : constantIDs_) {
            if (ConstantID* live = ref.Get()) {
                visit(*live);
            }
        }
    }

private:
    static uint64_t Key(const ConstantID* constantID);
    std::unordered_map<uint64_t, Engine::Ref<ConstantID>> constantIDs_;
};

}  // namespace Vela
