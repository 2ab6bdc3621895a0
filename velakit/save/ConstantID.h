#pragma once
// The persistent number of a scene object, used by saves and by object references in actions and
// parameters. It registers itself with the state handler while enabled (and again on its first
// frame), and the static lookups find objects by their number through that registry.
//
// Lookups prefer, among several objects with one number, the one in the scene asked for, then one
// that survives scene changes or lies in the active scene, then the first registered. Outside
// play (no state handler) every loaded ConstantID is searched instead.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "velakit/save/ArrayText.h"
#include "velakit/save/ReadResult.h"

namespace Engine {
class Scene;
}

namespace Vela {

/// Whether the authoring tool assigns the number.
enum class AutoManual : int32_t { Automatic = 0, Manual = 1 };

class ConstantID : public Engine::Component {
public:
    /// 0 means "not set". Set it through SetConstantID once the component is enabled, so the
    /// registry files it under the new number.
    int32_t constantID = 0;
    /// The ID stays valid for objects made from a template or kept across scenes; required to
    /// save such objects.
    bool retainInPrefab = false;
    AutoManual autoManual = AutoManual::Automatic;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// The component's state as text; the base has none.
    virtual std::string SaveData() { return {}; }
    /// Restores what SaveData gave; the base does nothing.
    virtual void LoadData(const std::string& /*text*/) {}

    /// Changes the number and re-files the component in the registry.
    void SetConstantID(int32_t newID);

    // Array texts of the remembered components (see ArrayText.h) --------------------------------
    template <class T>
    static std::string ArrayToString(const std::vector<T>& list) {
        return ArrayText::ArrayToString(list);
    }
    static ReadResult<std::vector<int32_t>> StringToIntArray(std::string_view text) {
        return ArrayText::StringToIntArray(text);
    }
    static ReadResult<std::vector<float>> StringToFloatArray(std::string_view text) {
        return ArrayText::StringToFloatArray(text);
    }
    static ReadResult<std::vector<bool>> StringToBoolArray(std::string_view text) {
        return ArrayText::StringToBoolArray(text);
    }
    static ReadResult<std::vector<std::string>> StringToStringArray(std::string_view text) {
        return ArrayText::StringToStringArray(text);
    }

    // Lookups --------------------------------------------------------------------------------
    /// The component's own lookup on its object stays reachable beside the lookups by number.
    using Engine::Component::GetComponent;
    /// The T on an object with that number (T itself when it is a kind of ConstantID; the object
    /// for Engine::SceneObject); none for 0 or no match.
    template <class T>
    static T* GetComponent(int32_t id, const Engine::Scene* preferredScene = nullptr) {
        return Find<T>(id, preferredScene, false);
    }
    /// As GetComponent, but only among the objects of `scene`.
    template <class T>
    static T* GetComponentInScene(int32_t id, const Engine::Scene& scene) {
        return Find<T>(id, &scene, true);
    }
    /// Every T on an object with that number, each once.
    template <class T>
    static std::vector<Engine::Ref<T>> GetComponents(int32_t id) {
        Collector<T> found;
        for (const Engine::Ref<ConstantID>& ref : Candidates(id)) {
            if (T* match = Matching<T>(ref, id)) {
                found.Add(match);
            }
        }
        return std::move(found.refs);
    }
    /// Every T on a registered object of `scene`, each once.
    template <class T>
    static std::vector<Engine::Ref<T>> GetComponents(const Engine::Scene& scene) {
        Collector<T> found;
        for (const Engine::Ref<ConstantID>& ref : InScene(scene)) {
            if (T* match = ref ? Pick<T>(*ref.Get()) : nullptr) {
                found.Add(match);
            }
        }
        return std::move(found.refs);
    }

    /// The T that a registered ConstantID stands for, or none.
    template <class T>
    static T* Pick(ConstantID& id) {
        if constexpr (std::is_same_v<T, Engine::SceneObject>) {
            return &id.Owner();
        } else if constexpr (std::is_base_of_v<ConstantID, T>) {
            return dynamic_cast<T*>(&id);
        } else {
            return id.Owner().GetComponent<T>();
        }
    }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    template <class T>
    static T* Find(int32_t id, const Engine::Scene* preferredScene, bool sceneOnly) {
        T* best = nullptr;
        int32_t bestRank = -1;
        for (const Engine::Ref<ConstantID>& ref : Candidates(id)) {
            T* match = Matching<T>(ref, id);
            if (match == nullptr) {
                continue;
            }
            const int32_t rank = SceneRank(*ref.Get(), preferredScene);
            if (sceneOnly && rank < kInPreferredScene) {
                continue;
            }
            if (rank > bestRank) {
                best = match;
                bestRank = rank;
                if (rank == kInPreferredScene || (preferredScene == nullptr && rank == kFavoured)) {
                    break;
                }
            }
        }
        return best;
    }
    template <class T>
    static T* Matching(const Engine::Ref<ConstantID>& ref, int32_t id) {
        ConstantID* live = ref.Get();
        return live != nullptr && live->constantID == id ? Pick<T>(*live) : nullptr;
    }
    /// Each match once: a registered component is met once, but an object's other components
    /// are met through each of its ConstantIDs.
    template <class T>
    struct Collector {
        std::vector<Engine::Ref<T>> refs;
        std::unordered_set<const T*> seen;
        void Add(T* match) {
            if constexpr (std::is_base_of_v<ConstantID, T>) {
                refs.emplace_back(match);
            } else if (seen.insert(match).second) {
                refs.emplace_back(match);
            }
        }
    };

    static constexpr int32_t kOther = 0;
    static constexpr int32_t kFavoured = 1;  // survives scene changes, or in the active scene
    static constexpr int32_t kInPreferredScene = 2;
    static int32_t SceneRank(const ConstantID& id, const Engine::Scene* preferredScene);
    /// The components that may carry `id`, in registration order (check each: it may be gone,
    /// or carry another number by now). Empty for 0.
    static std::span<const Engine::Ref<ConstantID>> Candidates(int32_t id);
    /// The components registered (or, outside play, loaded) on objects of `scene`.
    static std::vector<Engine::Ref<ConstantID>> InScene(const Engine::Scene& scene);
};

}  // namespace Vela
