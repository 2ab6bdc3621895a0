/*
 * Ties file-local ids to built objects and settles references once the whole document has been
 * read. AddId fills the table during the build, Defer queues references, and ResolvePending looks
 * each one up, adapts the target to what the field accepts and assigns it. Failures go to the
 * report, and the field is left as it was.
 */
#include "engine/content/detail/ReadContext.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Engine::detail {
namespace {

std::string RefText(int64_t id) {
    return "{\"ref\": " + std::to_string(id) + "}";
}

// SceneObject is tested first because RegisterEngineTypes does not list it.
std::string KindOf(const Object& object) {
    if (dynamic_cast<const SceneObject*>(&object) != nullptr) {
        return "SceneObject";
    }
    const std::string name = Types().NameOf(object);
    return name.empty() ? Types().DisplayName(typeid(object)) : name;
}

// A field that wants a component may name the object carrying it, and a field that wants an
// object may name one of its components.
Object* Adapt(Object& target, const PendingReference& reference) {
    if (reference.accepts(&target)) {
        return &target;
    }
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        // The first component the field accepts wins, so on an object with several matches the
        // order of its components decides.
        for (const auto& component : object->Components()) {
            if (reference.accepts(component.get())) {
                return component.get();
            }
        }
        return nullptr;
    }
    if (auto* component = dynamic_cast<Component*>(&target)) {
        if (reference.accepts(&component->Owner())) {
            return &component->Owner();
        }
    }
    return nullptr;
}

}  // namespace

bool ReadContext::AddId(int64_t id, Object& target, const std::string& object,
                        const std::string& field) {
    std::string where = object;
    if (field != "id") {
        where += ", field '" + field + "'";
    }
    // An existing entry is left alone, so the first holder keeps the id, and its stored place goes
    // into the message.
    auto [it, added] = ids_.try_emplace(id, IdEntry{&target, where});
    if (!added) {
        Problem(
            object, field,
            "duplicate id " + std::to_string(id) + " (already used by " + it->second.where + ")");
    }
    return added;
}

Object* ReadContext::FindId(int64_t id) const {
    auto it = ids_.find(id);
    return it != ids_.end() ? it->second.object : nullptr;
}

// Call this only after every id has been added; an id added later would be reported as dangling
// here.
void ReadContext::ResolvePending() {
    for (const PendingReference& reference : pending_) {
        Object* target = FindId(reference.id);
        if (target == nullptr) {
            Problem(reference.object, reference.field,
                    "dangling reference " + RefText(reference.id));
            continue;
        }
        Object* adapted = Adapt(*target, reference);
        if (adapted == nullptr) {
            Problem(reference.object, reference.field,
                    "reference " + RefText(reference.id) + " names a " + KindOf(*target) +
                        "; the field wants a " + Types().DisplayName(reference.type));
            continue;
        }
        reference.assign(adapted);
    }
    // Emptied so that a second call cannot report or assign the same references again.
    pending_.clear();
}

}  // namespace Engine::detail
