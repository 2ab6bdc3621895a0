// Canvases and widgets in scene files: a menu scene loads and lays out, and the content check
// names every broken UI field.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Assets.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/CanvasFixture.h"

namespace {

const std::string kContent = std::string(VELA_TEST_DATA_DIR) + "/engine/ui/content";

// May be called by every test, in any order: finding "ObjectTemplate" is taken to mean that the
// whole set is registered, so nothing is registered twice.
void RegisterTypes() {
    if (!Engine::Types().Contains("ObjectTemplate")) {
        Engine::RegisterEngineTypes(Engine::Types());
    }
}

class CanvasContentTest : public EngineTest::CanvasFixture {
protected:
    void SetUp() override {
        // Registered before the base set-up, so the component types are known before anything can
        // read the content folder.
        RegisterTypes();
        CanvasFixture::SetUp();
    }
    std::filesystem::path ContentRoot() const override { return kContent; }
};

TEST_F(CanvasContentTest, AMenuSceneLoadsItsCanvasAndWidgets) {
    // Fixes the screen before the scene loads, so that the layout and the points tested do not
    // depend on a default size.
    Engine::Screen::SetSize(800, 600);
    ASSERT_TRUE(runtime->Scenes().Load("Menu"));
    // Gives the widgets frames to lay out and update before their rectangles and states are read.
    Tick(2);
    auto* slider = Engine::FindFirst<Engine::Slider>();
    ASSERT_NE(nullptr, slider);
    EXPECT_FLOAT_EQ(3.0f, slider->value);
    // Shows that the reference in the scene file was resolved, and guards the access on the next
    // line.
    ASSERT_TRUE(slider->fillRect);
    EXPECT_NEAR(0.3f, slider->fillRect->anchorMax.x, 1e-5f);
    auto* button = Engine::FindFirst<Engine::Button>();
    ASSERT_NE(nullptr, button);
    // The graphic named here belongs to "Volume", while a raycast at the button's centre hits
    // "Play". The reference must therefore lead to another object rather than default to the one
    // that was hit.
    EXPECT_EQ("Volume", button->targetGraphic->Owner().name);
    auto* image = button->GetComponent<Engine::UiImage>();
    EXPECT_EQ(Engine::ImageType::Sliced, image->imageType);
    EXPECT_EQ("Play",
              Ui().Raycast(button->GetRectTransform()->ScreenRect().Center())->Owner().name);
    EXPECT_EQ("On", Engine::FindFirst<Engine::UiAnimator>()->CurrentState());
}

// Follows a popup from its template to a click: load the asset, make an object from it, find its
// button, then play a tap through the input.
TEST_F(CanvasContentTest, ATemplatedPopupOpensOverTheMenuAndItsButtonClicks) {
    Engine::Screen::SetSize(800, 600);
    ASSERT_TRUE(runtime->Scenes().Load("Menu"));
    Tick();
    auto* popup = Engine::Assets().Load<Engine::ObjectTemplate>("Menus/Popup");
    ASSERT_NE(nullptr, popup);
    Engine::SceneObject* made = Engine::Instantiate(*popup);
    ASSERT_NE(nullptr, made);
    auto* ok = made->GetComponentInChildren<Engine::Button>();
    ASSERT_NE(nullptr, ok);
    int clicks = 0;
    ok->onClick.AddListener([&] { ++clicks; });
    Engine::ScriptedInput script;
    // The point (400, 300) is the middle of the 800 by 600 screen set above. The popup's button
    // has to be there and lie over the menu to receive the tap.
    script.AddTap(4, 0, 400, 300);
    Play(script);
    Tick(4);
    EXPECT_EQ(1, clicks);
    EXPECT_EQ("Ok", Ui().Raycast({400, 300})->Owner().name);  // the label lets the pointer by
}

// Needs no running engine, only the registered types. It uses no fixture, so it has to register
// them itself.
TEST(CanvasContentCheck, NamesEveryBrokenUiField) {
    RegisterTypes();
    const Engine::ContentReport report = Engine::CheckContent(kContent);
    // Each line gives the file, the object with its id, the component, the field and the reason.
    // The six cover a wrong enumeration value, a wrong array length, a reference to the wrong
    // type, an unknown field, a dangling reference and a bad value nested inside an array.
    const char* expected[] = {
        "scenes/Broken.json: object 'Canvas' (id 1), component 'Canvas', field 'renderMode': "
        "expected an enumeration value (a whole number), got \"overlay\"",
        "scenes/Broken.json: object 'Canvas' (id 1), component 'RectTransform', field "
        "'anchorMin': expected [x, y], got [0,0,1]",
        "scenes/Broken.json: object 'Play' (id 2), component 'Button', field 'targetGraphic': "
        "reference {\"ref\": 1} names a SceneObject; the field wants a UiGraphic",
        "scenes/Broken.json: object 'Play' (id 2), component 'Button', field 'onClick': unknown "
        "field",
        "scenes/Broken.json: object 'Play' (id 2), component 'Slider', field 'fillRect': dangling "
        "reference {\"ref\": 99}",
        "scenes/Broken.json: object 'Play' (id 2), component 'UiAnimator', field "
        "'states[0].alpha': expected an array of keys [time, value(, inTangent, outTangent)], got "
        "3",
    };
    // The lines are looked up one by one, so the order of the report does not matter.
    for (const char* line : expected) {
        EXPECT_TRUE(report.Contains(line)) << line << "\n" << report.ToString();
    }
    // With all six lines found, an equal count means that nothing else was reported, for the menu
    // scene in the same folder either.
    EXPECT_EQ(std::size(expected), report.Count()) << report.ToString();
}

}  // namespace
