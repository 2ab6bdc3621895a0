#pragma once
// The "menus" content root (a room, and a menu manager whose UI menus are copies of one panel
// canvas with two buttons), a plain element kind that counts what the menu asks of it, and
// helpers to tap the screen and to find the run-time menus.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/input/HeadlessInput.h"
#include "engine/input/InputSettings.h"
#include "engine/input/ScriptedInput.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/core/KickStarter.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/MenuElement.h"
#include "velakit/menus/PlayerMenus.h"

namespace VelaTest {

/// A one-slot element drawn by the UI button with its `linkedUiID`.
class TestMenuButton final : public Vela::MenuElement {
public:
    int32_t clicks = 0;
    int32_t preDisplays = 0;
    /// Stands for a saves list, which a loaded game turns off with its menu.
    bool holdsSavesList = false;
    Engine::Ref<Engine::Button> button;

    bool HoldsSavesList() const override { return holdsSavesList; }

    void LinkUi(Vela::Menu& menu, Engine::Canvas* canvas, bool addEventListeners) override {
        MenuElement::LinkUi(menu, canvas, addEventListeners);
        button = FindUiControl<Engine::Button>(canvas, linkedUiID);
        if (button != nullptr && addEventListeners) {
            ConnectUiClick(*button, menu, Vela::UIPointerState::PointerClick, 0);
        }
    }
    bool ProcessClick(Vela::Menu& menu, int32_t slot, Vela::MouseState state) override {
        ++clicks;
        return MenuElement::ProcessClick(menu, slot, state);
    }
    /// Unregisters its own (custom) menu from inside the menu pass.
    bool unregistersItsMenu = false;

    void PreDisplay(int32_t, int32_t, bool) override {
        ++preDisplays;
        if (unregistersItsMenu) {
            Vela::KickStarter::playerMenus()->UnregisterCustomMenu(ParentMenu());
        }
    }
    Engine::RectTransform* GetRectTransform(int32_t) const override {
        return button != nullptr ? button->GetRectTransform() : nullptr;
    }
};

inline void RegisterTestMenuElements() {
    Engine::TypeRegistry& types = Engine::Types();
    if (!types.Contains("TestMenuButton")) {
        types.Register<TestMenuButton>("TestMenuButton");
    }
}

class MenuFixture : public VelaFixture {
protected:
    // The panel is 200 x 120 in the middle of the screen, its buttons 60 apart.
    static constexpr Engine::Vector2 kFirstButton{400, 255};
    static constexpr Engine::Vector2 kSecondButton{400, 195};
    static constexpr Engine::Vector2 kOffPanel{50, 50};

    void SetUp() override {
        RegisterTestMenuElements();
        VelaFixture::SetUp();
        Engine::Screen::SetSize(800, 450);
        ASSERT_TRUE(Load("Room"));
        Tick(2);
        menus = Vela::KickStarter::playerMenus();
        ASSERT_NE(menus, nullptr);
    }

    std::string RootName() const override { return "menus"; }

    static Vela::Menu* MenuNamed(const char* title) {
        return Vela::PlayerMenus::GetMenuWithName(title);
    }
    static TestMenuButton* Element(const char* menu, const char* element) {
        return dynamic_cast<TestMenuButton*>(Vela::PlayerMenus::GetElementWithName(menu, element));
    }

    /// Plays `script` from the next frame on, with the root's input settings.
    void Play(Engine::ScriptedInput script) {
        runtime->SetInput(std::make_unique<Engine::HeadlessInput>(std::move(script)));
        runtime->Input()->SetSettings(
            Engine::InputSettings::LoadFile((DataRoot("menus") / "input.json").string()));
    }
    static uint64_t NextFrame() { return Engine::Time::FrameCount() + 1; }

    Vela::PlayerMenus* menus = nullptr;
};

}  // namespace VelaTest
