/*
 * Keeps the registered components in one registry and files each under the number it had when it
 * last registered. Two maps work as a pair: byID_ answers lookups by number, and filedUnder_
 * remembers where a component was put, so it can be taken out again after its number has changed.
 * Numbers filed or restored from a save raise highestSeen_, from which NewSpawnedID picks the next
 * number for a spawned copy.
 */
#include "velakit/save/ConstantIDManager.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Scene.h"
#include "velakit/characters/Player.h"
#include "velakit/save/Remember.h"

namespace Vela {

void ConstantIDManager::Register(ConstantID* constantID) {
    if (constantID != nullptr) {
        constantIDs_.Add(constantID);
        File(*constantID, constantID->constantID);
    }
}

void ConstantIDManager::Unregister(ConstantID* constantID) {
    if (constantID != nullptr && constantIDs_.Remove(constantID)) {
        Unfile(ComponentRegistry<ConstantID>::Key(constantID));
    }
}

bool ConstantIDManager::IsRegistered(const ConstantID* constantID) const {
    return constantIDs_.Contains(constantID);
}

size_t ConstantIDManager::Count() const {
    size_t live = 0;
    constantIDs_.ForEach([&live](const ConstantID&) { ++live; });
    return live;
}

void ConstantIDManager::RegisterMenuComponent(Remember* remember) {
    menuConstantIDs_.Add(remember);
}

std::span<const Engine::Ref<ConstantID>> ConstantIDManager::WithID(int32_t id) const {
    const auto found = byID_.find(id);
    if (found == byID_.end()) {
        return {};
    }
    return found->second;
}

void ConstantIDManager::NoteUsedID(int32_t id) {
    highestSeen_ = std::max(highestSeen_, id);
}

int32_t ConstantIDManager::NewSpawnedID() {
    constexpr int32_t kLast = std::numeric_limits<int32_t>::max();
    // With 5 as the highest number seen, the first copy gets 1073741824 and the next 1073741825;
    // once 1073741900 has been noted, the next copy gets 1073741901.
    int32_t candidate = std::max(nextSpawnedID_, kFirstSpawnedID);
    // At the top of the range adding 1 would overflow, so the candidate then stays as it is and
    // the search below finds a free number.
    if (highestSeen_ >= candidate && highestSeen_ < kLast) {
        candidate = highestSeen_ + 1;
    }
    // Past the top of the range the numbers wrap round; one still in use is never handed out.
    const auto inUse = [this](int32_t id) {
        for (const Engine::Ref<ConstantID>& ref : WithID(id)) {
            if (ref && ref->constantID == id) {
                return true;
            }
        }
        return false;
    };
    while (inUse(candidate)) {
        candidate = candidate == kLast ? kFirstSpawnedID : candidate + 1;
    }
    nextSpawnedID_ = candidate == kLast ? kFirstSpawnedID : candidate + 1;
    NoteUsedID(candidate);
    return candidate;
}

bool ConstantIDManager::IsPersistentButNotPlayer(const ConstantID& id) {
    const Engine::Scene* scene = id.Owner().GetScene();
    return scene != nullptr && scene->IsPersistent() &&
           id.Owner().GetComponentInParent<Player>() == nullptr;
}

void ConstantIDManager::File(ConstantID& constantID, int32_t id) {
    const uint64_t key = ComponentRegistry<ConstantID>::Key(&constantID);
    const auto [filed, added] = filedUnder_.try_emplace(key, id);
    if (!added) {
        // Registering again under the same number must not add a second reference to the bucket.
        if (filed->second == id) {
            return;
        }
        // Unfile erases the entry that `filed` points to, so a new one is emplaced instead of
        // changing it.
        Unfile(key);
        filedUnder_.emplace(key, id);
    }
    // A component numbered 0 is remembered in filedUnder_ but gets no bucket, so WithID(0) finds
    // nothing.
    if (id != 0) {
        byID_[id].emplace_back(&constantID);
        NoteUsedID(id);
    }
}

void ConstantIDManager::Unfile(uint64_t key) {
    const auto filed = filedUnder_.find(key);
    if (filed == filedUnder_.end()) {
        return;
    }
    // The bucket has to be found before the entry holding its number is erased.
    const auto bucket = byID_.find(filed->second);
    filedUnder_.erase(filed);
    if (bucket == byID_.end()) {
        return;
    }
    // Members destroyed without leaving go with it.
    std::erase_if(bucket->second, [key](const Engine::Ref<ConstantID>& ref) {
        const ConstantID* live = ref.Get();
        return live == nullptr || ComponentRegistry<ConstantID>::Key(live) == key;
    });
    if (bucket->second.empty()) {
        byID_.erase(bucket);
    }
}

}  // namespace Vela
