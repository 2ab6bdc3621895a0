/*
 * Binds the slots of an element to buttons on a canvas and fills them with text and pictures.
 * LinkAll comes first, since it finds the handles that the other calls write through; until then,
 * or when a button is not found, those calls change nothing on screen. ShowItem fills one slot
 * from an inventory instance, while ShowLabels fills a run of slots from the element's labels.
 * Both hide unused slots through HideUIElement, whose style decides between switching the button
 * off and blanking it.
 */
#include "velakit/menus/elements/UISlot.h"

#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/core/NumberText.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "velakit/inventory/InvInstance.h"
#include "velakit/inventory/InvItem.h"
#include "velakit/menus/MenuElement.h"

namespace Vela {

namespace {

/// The first image under the button other than the button's own background.
Engine::UiImage* ChildImage(Engine::Button& button) {
    std::vector<Engine::UiImage*> images;
    button.Owner().GetComponentsInChildren<Engine::UiImage>(images, true);
    for (Engine::UiImage* image : images) {
        // The search also returns images on the button's own object, so the owner is compared to
        // skip the background.
        if (&image->Owner() != &button.Owner()) {
            return image;
        }
    }
    return nullptr;
}

}  // namespace

void UISlot::VisitFields(Engine::FieldVisitor& v) {
    v.Field("uiButtonID", uiButtonID);
    v.Field("emptySprite", emptySprite);
}

void UISlot::LinkUIElements(Engine::Button* button, LinkUIGraphic linkUIGraphic) {
    uiButton = button;
    if (button == nullptr) {
        // The old handles are cleared too, or a slot that lost its button would go on writing to
        // the controls of its last link.
        uiText = nullptr;
        uiImage = nullptr;
        uiRawImage = nullptr;
        return;
    }
    uiText = button->Owner().GetComponentInChildren<Engine::UiText>(true);
    uiRawImage = button->Owner().GetComponentInChildren<Engine::RawImage>(true);
    uiImage = linkUIGraphic == LinkUIGraphic::ButtonTargetGraphic
                  ? button->Owner().GetComponent<Engine::UiImage>()
                  : ChildImage(*button);
}

void UISlot::SetText(const std::string& text) {
    if (Engine::UiText* label = uiText.Get()) {
        label->text = text;
    }
}

void UISlot::SetImage(const std::string& texture) {
    const std::string& shown = texture.empty() ? emptySprite : texture;
    if (Engine::RawImage* raw = uiRawImage.Get()) {
        raw->texture = shown;
        // With neither a texture nor an empty sprite the image is disabled, so no untextured
        // rectangle is drawn. Both kinds of image get the same path, as a button may carry either.
        raw->SetEnabled(!shown.empty());
    }
    if (Engine::UiImage* image = uiImage.Get()) {
        image->texture = shown;
        image->SetEnabled(!shown.empty());
    }
}

void UISlot::ShowUIElement(UIHideStyle style) {
    Engine::Button* button = uiButton.Get();
    // Only DisableObject switches a button off in HideUIElement, so only that style has to switch
    // it on again.
    if (button != nullptr && style == UIHideStyle::DisableObject && !button->Owner().ActiveSelf()) {
        button->Owner().SetActive(true);
    }
}

void UISlot::HideUIElement(UIHideStyle style) {
    Engine::Button* button = uiButton.Get();
    if (button == nullptr || !button->Owner().ActiveSelf()) {
        return;
    }
    if (style == UIHideStyle::DisableObject) {
        button->Owner().SetActive(false);
        return;
    }
    // Under other styles the button stays active and keeps its place; the empty path makes
    // SetImage fall back to `emptySprite`.
    SetImage({});
    SetText({});
}

void UISlot::ShowItem(const InvInstance* instance, const std::string& label, int32_t count,
                      ConversationDisplayType displayType, UIHideStyle hideStyle) {
    // This check must stay ahead of the picture step below, which reads through the instance's
    // item.
    if (!InvInstance::IsValid(instance)) {
        HideUIElement(hideStyle);
        return;
    }
    ShowUIElement(hideStyle);
    std::string text = displayType != ConversationDisplayType::IconOnly ? label : std::string();
    if (count > 0) {
        // A label "Key" with count 3 gives "Key 3", and IconOnly gives just "3". A count of 0 or
        // less adds nothing.
        text += (text.empty() ? "" : " ") + Engine::NumberText::FormatInt(count);
    }
    SetText(text);
    SetImage(displayType != ConversationDisplayType::TextOnly ? instance->Item()->tex
                                                              : std::string());
}

void UISlot::LinkAll(std::vector<UISlot>& slots, MenuElement& element, Menu& menu,
                     Engine::Canvas* canvas, LinkUIGraphic linkUIGraphic,
                     UIPointerState pointerState, bool addEventListeners) {
    for (size_t i = 0; i < slots.size(); ++i) {
        Engine::Button* button =
            MenuElement::FindUiControl<Engine::Button>(canvas, slots[i].uiButtonID);
        slots[i].LinkUIElements(button, linkUIGraphic);
        if (button != nullptr && addEventListeners) {
            // The array index is what the click reports as its slot, so the order of `slots` must
            // match the element's own numbering.
            element.ConnectUiClick(*button, menu, pointerState, static_cast<int32_t>(i));
        }
    }
}

Engine::RectTransform* UISlot::RectOf(const std::vector<UISlot>& slots, int32_t slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) {
        return nullptr;
    }
    const Engine::Button* button = slots[static_cast<size_t>(slot)].uiButton.Get();
    return button != nullptr ? button->Owner().GetComponent<Engine::RectTransform>() : nullptr;
}

void UISlot::HideAll(std::vector<UISlot>& slots) {
    for (UISlot& slot : slots) {
        // The button is switched off whatever hide style the element uses, so no blank slot stays
        // behind.
        slot.HideUIElement(UIHideStyle::DisableObject);
    }
}

void UISlot::ShowLabels(std::vector<UISlot>& slots, int32_t shown, UIHideStyle hideStyle,
                        const MenuElement& element, int32_t languageNumber) {
    for (size_t i = 0; i < slots.size(); ++i) {
        UISlot& ui = slots[i];
        // With 5 slots and `shown` at 2, slots 0 and 1 get labels and 2 to 4 are hidden. Zero or a
        // negative number hides them all, and a number above the slot count shows them all.
        if (static_cast<int32_t>(i) >= shown) {
            ui.HideUIElement(hideStyle);
            continue;
        }
        ui.ShowUIElement(hideStyle);
        ui.SetText(element.GetLabel(static_cast<int32_t>(i), languageNumber));
    }
}

}  // namespace Vela
