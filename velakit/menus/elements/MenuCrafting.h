#pragma once
// A menu element for crafting: the ingredient slots that show the crafting collection (a held
// item tapped onto a slot is laid there, a laid item tapped goes back to the player), or the
// output slot that shows what the laid ingredients make (tapped, it is made).

#include <cstdint>
#include <string>
#include <vector>

#include "velakit/inventory/InvInstance.h"
#include "velakit/menus/MenuElement.h"
#include "velakit/menus/elements/ElementEnums.h"
#include "velakit/menus/elements/UISlot.h"

namespace Vela {

class ActionListAsset;
struct Recipe;

enum class CraftingElementType : int32_t { Ingredients = 0, Output = 1 };

class MenuCrafting : public MenuElement {
public:
    std::vector<UISlot> uiSlots;
    UIPointerState uiPointerState = UIPointerState::PointerClick;
    CraftingElementType craftingType = CraftingElementType::Ingredients;
    /// The ingredient slots shown.
    int32_t maxSlots = 4;
    /// The output follows the ingredients by itself; otherwise it is made by the Crafting action.
    bool autoCreate = true;
    Engine::Ref<ActionListAsset> actionListOnWrongIngredients;
    ConversationDisplayType displayType = ConversationDisplayType::TextOnly;
    UIHideStyle uiHideStyle = UIHideStyle::ClearContent;
    LinkUIGraphic linkUIGraphic = LinkUIGraphic::ImageComponent;

    /// The entry a slot shows, or none.
    InvInstancePtr GetInstance(int32_t slot) const;
    /// Works out what the laid ingredients make and shows it (output elements).
    void SetOutput();
    /// The recipe the output shows, or none.
    Recipe* ActiveRecipe() const;

    // MenuElement
    void VisitFields(Engine::FieldVisitor& visitor) override;
    bool ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) override;
    void LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) override;
    void PreDisplay(int32_t slot, int32_t languageNumber, bool isActive) override;
    std::string GetLabel(int32_t slot, int32_t languageNumber) const override;
    Engine::RectTransform* GetRectTransform(int32_t slot) const override;
    void HideAllUiSlots() override;
    void RecalculateSize(MenuSource source) override;

private:
    bool ClickIngredient(int32_t slot, MouseState mouseState);
    bool ClickOutput(MouseState mouseState);
    void Refresh();
    /// Tells the menu's output elements that the ingredients changed.
    void IngredientsChanged(Menu& menu);

    std::vector<InvInstancePtr> items_;
    int32_t activeRecipeID_ = -1;
    std::string laidOut_;
};

}  // namespace Vela
