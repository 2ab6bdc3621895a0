/*
 * Reads the object templates once per instance and answers lookups by constant ID or by name from
 * that list. Both lookups go through Entries(), which fills the list on first use. A template's
 * constant ID is read only when an ID lookup reaches it, by building its objects for a moment, and
 * is then kept in its entry.
 */
#include "velakit/save/SaveablePrefabs.h"

#include "engine/content/Assets.h"
#include "engine/content/ContentReport.h"
#include "engine/content/ObjectBuilder.h"
#include "velakit/save/RememberTransform.h"

namespace Vela {

std::vector<SaveablePrefabs::Entry>& SaveablePrefabs::Entries() {
    // The flag is set before loading, so even a read that finds no templates is not repeated.
    if (!loaded_) {
        loaded_ = true;
        std::vector<Engine::ObjectTemplate*> found =
            Engine::Assets().LoadAll<Engine::ObjectTemplate>(kFolder);
        if (found.empty()) {
            found = Engine::Assets().LoadAll<Engine::ObjectTemplate>("");
        }
        for (Engine::ObjectTemplate* objectTemplate : found) {
            entries_.push_back({Engine::Ref<Engine::ObjectTemplate>(objectTemplate)});
        }
    }
    return entries_;
}

Engine::ObjectTemplate* SaveablePrefabs::WithConstantID(int32_t id) {
    for (Entry& entry : Entries()) {
        Engine::ObjectTemplate* objectTemplate = entry.objectTemplate.Get();
        if (objectTemplate == nullptr) {
            continue;
        }
        // idRead marks the work as done because 0 is a valid result. The search stops at the first
        // match, so later templates stay unbuilt until an ID lookup needs them.
        if (!entry.idRead) {
            entry.constantID = ReadConstantID(*objectTemplate);
            entry.idRead = true;
        }
        if (entry.constantID == id) {
            return objectTemplate;
        }
    }
    return nullptr;
}

Engine::ObjectTemplate* SaveablePrefabs::WithName(std::string_view name) {
    Engine::ObjectTemplate* last = nullptr;
    for (const Entry& entry : Entries()) {
        if (Engine::ObjectTemplate* objectTemplate = entry.objectTemplate.Get();
            objectTemplate != nullptr && objectTemplate->name == name) {
            last = objectTemplate;
        }
    }
    return last;
}

int32_t SaveablePrefabs::ReadConstantID(const Engine::ObjectTemplate& objectTemplate) {
    // Built outside any scene, the objects run no hook and are gone with `built`. Problems in the
    // template are the instantiation's to report.
    Engine::BuiltObjects built;
    Engine::ContentReport quiet;
    Engine::BuildObjects(objectTemplate.Document(), objectTemplate.label, built, quiet);
    if (built.roots.empty()) {
        return 0;
    }
    // Only the first root counts; a RememberTransform on another root is not looked at.
    const RememberTransform* remembered = built.roots.front()->GetComponent<RememberTransform>();
    return remembered != nullptr ? remembered->constantID : 0;
}

}  // namespace Vela
