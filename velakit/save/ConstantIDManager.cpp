#include "velakit/save/ConstantIDManager.h"

#include "velakit/save/ConstantID.h"

namespace Vela {

uint64_t ConstantIDManager::Key(const ConstantID* constantID) {
    const Engine::ObjectHandle h = static_cast<const Engine::Object*>(constantID)->Handle();
    return (static_cast<uint64_t>(h.generation) << 32) | h.index;
}

void ConstantIDManager::Register(ConstantID* constantID) {
    if (constantID != nullptr) {
        constantIDs_.try_emplace(Key(constantID), constantID);
    }
}

void ConstantIDManager::Unregister(ConstantID* constantID) {
    if (constantID != nullptr) {
        constantIDs_.erase(Key(constantID));
    }
}

bool ConstantIDManager::IsRegistered(const ConstantID* constantID) const {
    return constantID != nullptr && constantIDs_.contains(Key(constantID));
}

size_t ConstantIDManager::Count() const {
    size_t live = 0;
    ForEach([&live](const ConstantID&) { ++live; });
    return live;
}

}  // namespace Vela
