/*
 * Saves whether an object is shown, and optionally its colour, as a VisibilityData record, and
 * puts both back on load. SaveData reads the object's own renderer first and looks at children
 * only without one. ReadData goes through ApplyStartState, which switches the same renderers that
 * saving looks at.
 */
#include "velakit/effects/RememberVisibility.h"

#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "velakit/save/RememberData.h"

namespace Vela {
namespace {

/// The renderers below the object, itself left out.
std::vector<Engine::MeshRenderer*> ChildRenderers(const Engine::SceneObject& object) {
    std::vector<Engine::MeshRenderer*> found;
    object.GetComponentsInChildren(found, true);
    // The search can return the object's own renderer too, so it is dropped here and callers
    // handle it separately.
    std::erase_if(found, [&object](const Engine::MeshRenderer* renderer) {
        return &renderer->Owner() == &object;
    });
    return found;
}

}  // namespace

void RememberVisibility::VisitFields(Engine::FieldVisitor& v) {
    RememberOnOff::VisitFields(v);
    v.Field("affectChildren", affectChildren);
    v.Field("saveColour", saveColour);
}

std::string RememberVisibility::SaveData() {
    VisibilityData record;
    if (const auto* renderer = GetComponent<Engine::MeshRenderer>()) {
        record.isOn = renderer->Enabled();
        if (saveColour) {
            record.colourR = renderer->color.r;
            record.colourG = renderer->color.g;
            record.colourB = renderer->color.b;
            record.colourA = renderer->color.a;
        }
    } else if (affectChildren) {
        const std::vector<Engine::MeshRenderer*> children = ChildRenderers(Owner());
        // One flag stands for all children: the first one's state is saved, and loading gives it
        // to each child. No children saves as off.
        record.isOn = !children.empty() && children.front()->Enabled();
    }
    return WriteRecord(record);
}

bool RememberVisibility::ReadData(const std::string& text, std::string& error) {
    return ReadRecord<VisibilityData>(text, error, [this](const VisibilityData& record) {
        ApplyStartState(record.isOn);
        // The colour goes only to the object's own renderer; children never receive it.
        if (auto* renderer = GetComponent<Engine::MeshRenderer>(); renderer && saveColour) {
            renderer->color = {record.colourR, record.colourG, record.colourB, record.colourA};
        }
        loadedData = true;
    });
}

void RememberVisibility::ApplyStartState(bool isOn) {
    if (auto* renderer = GetComponent<Engine::MeshRenderer>()) {
        renderer->SetEnabled(isOn);
    }
    if (affectChildren) {
        for (Engine::MeshRenderer* child : ChildRenderers(Owner())) {
            child->SetEnabled(isOn);
        }
    }
}

}  // namespace Vela
