// When the screen changes shape or its safe area moves (a rotated device, a resized window), or the
// settings letterbox the view to another aspect ratio, the main camera has the menus laid out
// again, once for each change and never while it holds still.
#include <gtest/gtest.h>

#include <memory>

#include "engine/services/Screen.h"
#include "tests/velakit/camera/CameraFixture.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/MenuElement.h"
#include "velakit/menus/PlayerMenus.h"

namespace {

// Counts how often its menu lays it out.
class CountingElement final : public Vela::MenuElement {
public:
    explicit CountingElement(int& count) : count_(count) {}
    void RecalculateSize(Vela::MenuSource source) override {
        MenuElement::RecalculateSize(source);
        ++count_;
    }

private:
    int& count_;
};

class ScreenChangeMenusTest : public VelaTest::CameraFixture {
protected:
    void SetUp() override {
        width_ = Engine::Screen::Width();
        height_ = Engine::Screen::Height();
        CameraFixture::SetUp();
        Vela::PlayerMenus* menus = Vela::KickStarter::playerMenus();
        ASSERT_NE(menus, nullptr);
        auto menu = std::make_unique<Vela::Menu>();
        menu->title = "Counted";
        menu->elements.push_back(std::make_unique<CountingElement>(layouts));
        menus->RegisterCustomMenu(std::move(menu));
        Tick(2);
        layouts = 0;
    }
    void TearDown() override {
        Engine::Screen::SetSize(width_, height_);
        Engine::Screen::SetSafeAreaInsets(0, 0, 0, 0);
        CameraFixture::TearDown();
    }

    int layouts = 0;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
};

TEST_F(ScreenChangeMenusTest, MenusAreLaidOutAgainOnceForEachScreenChange) {
    Tick(3);
    EXPECT_EQ(layouts, 0) << "a screen that holds still lays nothing out";

    struct Change {
        const char* what;
        void (*apply)();
    };
    const Change changes[] = {
        {"the device turns on its side", [] { Engine::Screen::SetSize(720, 1280); }},
        {"a notch takes the top of the screen",
         [] { Engine::Screen::SetSafeAreaInsets(0, 0, 0, 40); }},
        {"the window grows to the same shape", [] { Engine::Screen::SetSize(1440, 2560); }},
        {"the settings letterbox the view",
         [] { Vela::KickStarter::settingsManager()->forceAspectRatio = true; }},
        {"to another aspect ratio",
         [] { Vela::KickStarter::settingsManager()->wantedAspectRatio = 0.5f; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        layouts = 0;
        Tick(3);
        EXPECT_EQ(layouts, 1);
    }
}

}  // namespace
