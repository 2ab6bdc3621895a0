// World-space links click only elements that take clicks; text inputs show what was typed.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/velakit/menus/elements/ElementFixture.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/menus/elements/MenuButton.h"
#include "velakit/menus/elements/MenuInput.h"
#include "velakit/menus/elements/MenuLabel.h"
#include "velakit/menus/elements/MenuLink.h"
#include "velakit/variables/GlobalVariables.h"

namespace {

// Drives world-space links against a registered menu, and text inputs through typing and deleting.
// A link test adds its elements, hands the menu over with Register, then makes links that look up
// menu and element by name and interacts with them; results are read from the click event, the log
// and the link's visibility. Input tests compare the kept contents with what was typed.
class LinkTest : public VelaTest::ElementFixture {
protected:
    /// Registers the fixture's menu with the menus, so links find it by name.
    Vela::Menu* Register() {
        // Ownership passes on here, so elements must be added beforehand, and later code uses the
        // returned pointer instead of the fixture's menu.
        return Vela::KickStarter::playerMenus()->RegisterCustomMenu(std::move(menu));
    }
    Vela::MenuLink* MakeLink(const std::string& elementName) {
        auto* link = World().CreateObject("Sign")->AddComponent<Vela::MenuLink>();
        link->menuName = "Inventory";
        link->elementName = elementName;
        // The names are set before this tick, so the component's first frame already sees them.
        Tick();
        return link;
    }
};

TEST_F(LinkTest, ALinkClicksOnlyAnElementThatTakesClicks) {
    Add<Vela::MenuButton>("Button")->buttonClickType = Vela::Vela_ButtonClickType::CustomScript;
    Add<Vela::MenuLabel>("Caption");
    Vela::Menu* live = Register();
    live->TurnOn(false);
    std::vector<std::string> clicked;
    // Declared after the vector its handler writes to by reference, so it is destroyed first.
    Vela::EventSubscription heard = Vela::EventManager::OnMenuElementClick.Add(
        [&clicked](Vela::Menu*, Vela::MenuElement* element, int32_t, int32_t) {
            clicked.push_back(element->title);
        });
    Vela::MenuLink* button = MakeLink("Button");
    Vela::MenuLink* caption = MakeLink("Caption");
    Engine::LogCapture log;
    button->Interact();
    caption->Interact();
    EXPECT_EQ(clicked, std::vector<std::string>{"Button"});
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Info, "Cannot click on Caption"));
    EXPECT_TRUE(button->IsVisible());
}

TEST_F(LinkTest, ALinkToNoElementSaysWhichOne) {
    Register();
    // Capture starts before MakeLink, so messages from the link's first tick are held too.
    Engine::LogCapture log;
    Vela::MenuLink* link = MakeLink("Missing");
    link->Interact();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Cannot find Menu Element with name: Missing on Menu: Inventory"));
    EXPECT_FALSE(link->IsVisible());
}

class InputTest : public VelaTest::ElementFixture {};

TEST_F(InputTest, TypedTextIsShownAsTyped) {
    Vela::GVar secret;
    secret.id = 0;
    secret.type = Vela::VariableType::String;
    secret.textVal = "opened";
    Vela::GlobalVariables::GetAllVars()->push_back(secret);
    // Without this check the literal expectations below could pass merely because the token had
    // nothing to be replaced by.
    ASSERT_EQ(Vela::AdvGame::ConvertTokens("[var:0]"), "opened") << "the token is live";

    Vela::MenuInput* input = Add<Vela::MenuInput>("Name");
    input->inputType = Vela::InputType::AllowSpecialCharacters;
    input->characterLimit = 20;
    input->allowSpaces = true;
    // Must match the ID given to MakeButton, which LinkUi looks for.
    input->linkedUiID = 30;
    MakeButton(30, 20, 20, 200, 40);
    input->LinkUi(*menu, Canvas(), true);
    input->Type("[var:0] <b>x</b>");
    input->PreDisplay(0, 0, true);
    EXPECT_EQ(input->GetContents(), "[var:0] <b>x</b>");
    EXPECT_EQ(input->GetLabel(0, 0), "[var:0] <b>x</b>");
}

TEST_F(InputTest, TypingKeepsToTheInputTypeAndItsLimit) {
    struct Case {
        Vela::InputType type;
        int32_t limit;
        std::string typed;
        std::string kept;
    };
    // Refused characters don't count towards the limit: "12a3 456" loses the a and the space, and
    // 4 fills the fourth place. The limit counts characters, not bytes, so the two-byte é is one
    // of three. A limit of 0 still stops at 1000. The stray byte FF and the newline are dropped;
    // that literal is split because b would otherwise be read as another hex digit.
    const Case cases[] = {
        {Vela::InputType::NumbericOnly, 4, "12a3 456", "1234"},
        {Vela::InputType::AlphaNumeric, 10, "Ann-Marie 2", "AnnMarie2"},
        {Vela::InputType::AllowSpecialCharacters, 3, "h\xC3\xA9llo", "h\xC3\xA9l"},
        {Vela::InputType::AllowSpecialCharacters, 0, std::string(2000, 'x'),
         std::string(1000, 'x')},
        {Vela::InputType::AllowSpecialCharacters, 10,
         "a\xFF"
         "b\n",
         "ab"},
    };
    for (const Case& c : cases) {
        Vela::MenuInput input;
        input.inputType = c.type;
        input.characterLimit = c.limit;
        input.Type(c.typed);
        EXPECT_EQ(input.GetContents(), c.kept) << c.typed.substr(0, 20);
    }
    Vela::MenuInput input;
    input.inputType = Vela::InputType::AllowSpecialCharacters;
    input.SetLabel("h\xC3\xA9");
    // Both bytes of é must go at once, or half a character would stay behind the h.
    input.Backspace();
    EXPECT_EQ(input.GetContents(), "h");
}

}  // namespace
