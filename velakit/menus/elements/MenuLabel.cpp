/*
 * Works out one string from the label's type and writes it to a linked UI text control. LinkUi
 * finds the control, and PreDisplay asks GetLabel for the text anew at each call, so a changed
 * variable, hotspot or held item shows without any notification. GetLabel reads the game's systems
 * but changes nothing, and gives an empty string when the system, variable, item or property it
 * needs is absent.
 */
#include "velakit/menus/elements/MenuLabel.h"

#include "engine/content/FieldVisitor.h"
#include "engine/ui/UiText.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/KickStarter.h"
#include "velakit/interaction/PlayerInteraction.h"
#include "velakit/inventory/InvVar.h"
#include "velakit/inventory/RuntimeInventory.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/variables/GVar.h"
#include "velakit/variables/GlobalVariables.h"

namespace Vela {

void MenuLabel::VisitFields(Engine::FieldVisitor& v) {
    MenuElement::VisitFields(v);
    v.Field("labelType", labelType);
    v.Field("label", label);
    v.Field("variableID", variableID);
    v.Field("itemPropertyID", itemPropertyID);
    v.Field("multiplyByItemCount", multiplyByItemCount);
}

std::string MenuLabel::GetLabel(int32_t /*slot*/, int32_t languageNumber) const {
    switch (labelType) {
        case Vela_LabelType::Normal:
            return AdvGame::ConvertTokens(label, languageNumber);
        case Vela_LabelType::Hotspot: {
            // A label set by the element under the pointer wins over the hotspot's own.
            if (const PlayerMenus* menus = KickStarter::playerMenus()) {
                if (const std::string& over = menus->HotspotLabelOverride(); !over.empty()) {
                    return over;
                }
            }
            const PlayerInteraction* interaction = KickStarter::playerInteraction();
            return interaction != nullptr ? interaction->interactionLabel : std::string();
        }
        case Vela_LabelType::GlobalVariable: {
            // Looked up by ID at each call and not kept, so no pointer can outlive the variable;
            // an unknown ID gives an empty label.
            const GVar* variable = GlobalVariables::GetVariable(variableID);
            return variable != nullptr ? variable->GetValue(languageNumber) : std::string();
        }
        case Vela_LabelType::InventoryProperty: {
            const RuntimeInventory* inventory = KickStarter::runtimeInventory();
            // Has to come before SelectedInstance, whose result is dereferenced below without a
            // null check of its own.
            if (inventory == nullptr || !inventory->IsItemSelected()) {
                return {};
            }
            const InvInstancePtr& held = inventory->SelectedInstance();
            const InvVar* property = held->GetProperty(itemPropertyID);
            // With 3 of the item held, GetDisplayValue gets 3 if multiplyByItemCount is set and 1
            // otherwise.
            return property != nullptr
                       ? property->GetDisplayValue(languageNumber,
                                                   multiplyByItemCount ? held->Count() : 1)
                       : std::string();
        }
        // Types without a case give an empty string, which PreDisplay still writes, clearing
        // whatever text the control had.
        default:
            return {};
    }
}

void MenuLabel::LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) {
    MenuElement::LinkUi(menu, canvas, addEventListeners);
    uiText_ = FindUiControl<Engine::UiText>(canvas, linkedUiID);
}

void MenuLabel::PreDisplay(int32_t /*slot*/, int32_t languageNumber, bool /*isActive*/) {
    if (Engine::UiText* text = uiText_.Get()) {
        text->text = GetLabel(0, languageNumber);
    }
}

}  // namespace Vela
