#include "velakit/interaction/Button.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/Interaction.h"
#include "velakit/interaction/Hotspot.h"
#include "velakit/inventory/InvItem.h"

namespace Vela {

void Button::VisitFields(Engine::FieldVisitor& v) {
    v.Field("interaction", interaction);
    v.Field("assetFile", assetFile);
    v.Field("customScriptObject", customScriptObject);
    v.Field("customScriptFunction", customScriptFunction);
    v.Field("isDisabled", isDisabled);
    v.Field("invID", invID);
    v.Field("iconID", iconID);
    v.Field("selectItemMode", selectItemMode);
    v.Field("playerAction", playerAction);
    v.Field("setProximity", setProximity);
    v.Field("proximity", proximity);
    v.Field("faceAfter", faceAfter);
    v.Field("isBlocking", isBlocking);
    v.Field("parameterID", parameterID);
    v.Field("invParameterID", invParameterID);
}

void Button::CopyButton(const Button& other) {
    const SelectItemMode keep = selectItemMode;
    *this = other;
    selectItemMode = keep;
}

bool Button::IsButtonModified() const {
    const Button fresh;
    return interaction.Get() != nullptr || assetFile.Get() != nullptr ||
           customScriptObject.Get() != nullptr ||
           customScriptFunction != fresh.customScriptFunction || isDisabled != fresh.isDisabled ||
           invID != fresh.invID || iconID != fresh.iconID ||
           selectItemMode != fresh.selectItemMode || playerAction != fresh.playerAction ||
           setProximity != fresh.setProximity || proximity != fresh.proximity ||
           faceAfter != fresh.faceAfter || isBlocking != fresh.isBlocking ||
           parameterID != fresh.parameterID || invParameterID != fresh.invParameterID;
}

std::string Button::GetFullLabel(const Hotspot& hotspot, const InvInstance* invInstance,
                                 int32_t language) const {
    std::string verb;
    switch (hotspot.GetButtonInteractionType(this)) {
        case HotspotInteractionType::Examine:
            verb = "Examine";
            break;
        case HotspotInteractionType::Use:
        case HotspotInteractionType::UnhandledUse:
            verb = "Use";
            break;
        case HotspotInteractionType::Inventory:
            if (InvInstance::IsValid(invInstance) && invInstance->Item() != nullptr) {
                const InvItem* item = invInstance->Item();
                const bool give = invInstance->SelectItemMode() == SelectItemMode::Give;
                const std::string name = item->GetLabel(language);
                verb = (give ? "Give " : "Use ") + name + (give ? " to" : " on");
            }
            break;
        default:
            break;
    }
    if (verb.empty()) {
        return {};
    }
    return verb + " " + hotspot.GetName(language, true);
}

}  // namespace Vela
