#pragma once
// The inventory fixture (items 0 Coin x3, 1 Key, 6 Stick carried on start; see
// InventoryFixture.h) with one run-time menu to hold elements, and a screen canvas whose
// buttons carry constant IDs, so elements link to them as they do in a game.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/HeadlessInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "tests/velakit/inventory/InventoryFixture.h"
#include "tests/velakit/menus/elements/AddElement.h"
#include "velakit/menus/Menu.h"
#include "velakit/save/ConstantID.h"

namespace VelaTest {

class ElementFixture : public InventoryFixture {
protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        menu = std::make_unique<Vela::Menu>();
        menu->title = "Inventory";
        menu->menuSource = Vela::MenuSource::UiInScene;
    }
    void TearDown() override {
        menu.reset();
        InventoryFixture::TearDown();
    }

    /// Adds an element of kind T to the menu and initialises it.
    template <class T>
    T* Add(const std::string& title) {
        return AddElement<T>(*menu, title);
    }

    /// A screen canvas of 400 x 300.
    Engine::Canvas* Canvas() {
        if (canvas_ == nullptr) {
            Engine::Screen::SetSize(400, 300);
            Engine::SceneObject* object = World().CreateObject("Canvas");
            object->AddComponent<Engine::RectTransform>();
            canvas_ = object->AddComponent<Engine::Canvas>();
        }
        return canvas_;
    }

    /// A button at `x, y` (bottom-left corner) of size `w, h` with a text child and a raw-image
    /// child, on an object with constant ID `id`.
    Engine::Button* MakeButton(int32_t id, float x, float y, float w, float h,
                               Engine::Color color = {0.2f, 0.25f, 0.35f, 1.0f}) {
        Engine::SceneObject* object = World().CreateObject("Slot" + std::to_string(id));
        object->transform.SetParent(&Canvas()->GetTransform(), false);
        auto* rect = object->AddComponent<Engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = Engine::Vector2{0, 0};
        rect->anchoredPosition = {x, y};
        rect->sizeDelta = {w, h};
        object->AddComponent<Engine::UiImage>()->color = color;
        auto* button = object->AddComponent<Engine::Button>();
        object->AddComponent<Vela::ConstantID>()->constantID = id;

        Engine::SceneObject* picture = World().CreateObject("Picture");
        picture->transform.SetParent(&object->transform, false);
        auto* pictureRect = picture->AddComponent<Engine::RectTransform>();
        pictureRect->anchorMin = {0.1f, 0.35f};
        pictureRect->anchorMax = {0.9f, 0.95f};
        pictureRect->sizeDelta = {0, 0};
        auto* raw = picture->AddComponent<Engine::RawImage>();
        raw->pointerTarget = false;
        raw->SetEnabled(false);

        Engine::SceneObject* label = World().CreateObject("Label");
        label->transform.SetParent(&object->transform, false);
        auto* labelRect = label->AddComponent<Engine::RectTransform>();
        labelRect->anchorMin = {0.05f, 0.0f};
        labelRect->anchorMax = {0.95f, 0.35f};
        labelRect->sizeDelta = {0, 0};
        auto* text = label->AddComponent<Engine::UiText>();
        text->fontSize = 14;
        return button;
    }

    void Play(Engine::ScriptedInput script) {
        runtime->SetInput(std::make_unique<Engine::HeadlessInput>(std::move(script)));
    }

    /// The texts the first `count` UI slots of an element show ("" for a hidden slot).
    template <class T>
    static std::vector<std::string> Shown(const T& element) {
        std::vector<std::string> texts;
        for (const auto& slot : element.uiSlots) {
            const Engine::Button* button = slot.uiButton.Get();
            const Engine::UiText* text = slot.uiText.Get();
            const bool active = button != nullptr && button->Owner().ActiveSelf();
            texts.push_back(active && text != nullptr ? text->text : std::string("(hidden)"));
        }
        return texts;
    }

    std::unique_ptr<Vela::Menu> menu;

private:
    Engine::Canvas* canvas_ = nullptr;
};

}  // namespace VelaTest
