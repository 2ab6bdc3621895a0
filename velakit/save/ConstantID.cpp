/*
 * Enters components that carry a number with the state handler while they are enabled, and finds
 * them again by number or by scene. With a handler, lookups ask its ConstantIDManager; without
 * one, they scan what is loaded. Registration happens on enabling and again on the first frame,
 * and disabling ends it.
 */
#include "velakit/save/ConstantID.h"

#include "engine/content/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"

namespace Vela {

void ConstantID::VisitFields(Engine::FieldVisitor& v) {
    Engine::Component::VisitFields(v);
    v.Field("constantID", constantID);
    v.Field("retainInPrefab", retainInPrefab);
    v.Field("autoManual", autoManual);
}

void ConstantID::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void ConstantID::OnStart() {
    // Again on the first frame: the handler may have arrived after this was enabled, and the
    // number may have been set since.
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void ConstantID::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

void ConstantID::SetConstantID(int32_t newID) {
    constantID = newID;
    if (StateHandler* handler = KickStarter::stateHandler()) {
        ConstantIDManager& manager = handler->GetConstantIDManager();
        // Only a component already registered is registered again, now with its new number;
        // changing the number of one that is not leaves it out.
        if (manager.IsRegistered(this)) {
            manager.Register(this);
        }
    }
}

int32_t ConstantID::SceneRank(const ConstantID& id, const Engine::Scene* preferredScene) {
    const Engine::Scene* scene = id.Owner().GetScene();
    if (scene == nullptr) {
        return kOther;
    }
    // Tested before the persistent and active scenes, so a preferred scene that is also the active
    // one ranks as kInPreferredScene.
    if (preferredScene != nullptr && scene == preferredScene) {
        return kInPreferredScene;
    }
    if (scene->IsPersistent() || scene == Engine::SceneWorld::Get().ActiveScene()) {
        return kFavoured;
    }
    return kOther;
}

namespace {
// Outside play every loaded ConstantID is a candidate; lookups then are rare (tools, tests), so a
// scan into one kept list serves.
std::vector<Engine::Ref<ConstantID>>& LoadedConstantIDs() {
    static std::vector<Engine::Ref<ConstantID>> loaded;
    // The one list is refilled on every call, so a span from an earlier Candidates call must not
    // be used after the next scan.
    loaded.clear();
    std::vector<ConstantID*> found;
    Engine::SceneWorld::Get().FindAll(found, true);
    loaded.assign(found.begin(), found.end());
    return loaded;
}
}  // namespace

std::span<const Engine::Ref<ConstantID>> ConstantID::Candidates(int32_t id) {
    // 0 stands for no number and matches nothing.
    if (id == 0) {
        return {};
    }
    if (const StateHandler* handler = KickStarter::stateHandler()) {
        return handler->GetConstantIDManager().WithID(id);
    }
    // Unlike the handler's answer, this list is not narrowed to the number, so the caller still
    // has to compare constantID.
    return LoadedConstantIDs();
}

std::vector<Engine::Ref<ConstantID>> ConstantID::InScene(const Engine::Scene& scene) {
    std::vector<Engine::Ref<ConstantID>> found;
    auto take = [&](ConstantID& id) {
        if (id.Owner().GetScene() == &scene) {
            found.emplace_back(&id);
        }
    };
    if (const StateHandler* handler = KickStarter::stateHandler()) {
        handler->GetConstantIDManager().ForEach(take);
    } else {
        for (const Engine::Ref<ConstantID>& ref : LoadedConstantIDs()) {
            take(*ref.Get());
        }
    }
    return found;
}

}  // namespace Vela
