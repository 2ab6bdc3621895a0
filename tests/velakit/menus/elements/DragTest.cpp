// A drag handle moving another element of its menu within limits.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/velakit/menus/elements/ElementFixture.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/menus/elements/MenuButton.h"
#include "velakit/menus/elements/MenuDrag.h"

namespace {

using Vela::MouseState;

// Drives a drag handle with hand-set pointer states and checks where the linked note ends up. The
// handle finds the note by element name, while the input keeps a pointer to the handle for as long
// as the drag lasts. Each test presses on the handle, moves the pointer by further calls to Hold,
// and compares the note's anchored position. Letting go, turning the menu off or removing the
// handle must all clear the input's pointer.
class DragTest : public VelaTest::ElementFixture {
protected:
    void SetUp() override {
        ElementFixture::SetUp();
        MakeButton(20, 20, 20, 100, 40);   // the handle
        MakeButton(21, 200, 150, 80, 60);  // the note it moves
        note = Add<Vela::MenuButton>("Note");
        note->linkedUiID = 21;
        note->LinkUi(*menu, Canvas(), true);
        drag = Add<Vela::MenuDrag>("Handle");
        drag->linkedUiID = 20;
        drag->dragType = Vela::Vela_DragType::SingleElement;
        drag->elementName = "Note";
        drag->dragRect = {0, 0, 400, 300};
        drag->LinkUi(*menu, Canvas(), true);
        Tick();
    }
    /// Holds the pointer at a point for one frame of the element.
    void Hold(Engine::Vector2 at, MouseState state = MouseState::HeldDown) {
        Vela::PlayerInput* input = Vela::KickStarter::playerInput();
        // State and position go into the input before either element call, because the position is
        // not passed as an argument.
        input->mouseState = state;
        input->mousePosition = at;
        drag->ProcessContinuousClick(*menu, state);
        drag->PreDisplay(0, 0, true);
    }
    Engine::Vector2 NotePlace() const { return note->GetRectTransform(0)->anchoredPosition; }

    Vela::MenuButton* note = nullptr;
    Vela::MenuDrag* drag = nullptr;
};

TEST_F(DragTest, TheHeldHandleMovesTheElementWithinTheLimitsUntilLetGo) {
    Vela::PlayerInput* input = Vela::KickStarter::playerInput();
    Hold({50, 40});
    ASSERT_TRUE(drag->IsDragging());
    EXPECT_EQ(input->activeDragElement, drag);
    Hold({110, 60});
    // The pointer moved by (60, 20) from the press at (50, 40), so the note goes from (200, 150)
    // to (260, 170).
    EXPECT_EQ(NotePlace(), (Engine::Vector2{260, 170}));
    Hold({900, -500});  // past the right and bottom limits
    // The limits apply to the whole note: 400 wide less its 80 gives 320 as the highest x, and y
    // stops at 0.
    EXPECT_EQ(NotePlace(), (Engine::Vector2{320, 0}));
    Hold({30, 30});  // back over the start: the moves add up from where the drag began
    // Measured from the press, the move is (-20, -10), giving (180, 140). Adding to the clamped
    // place instead would give another result.
    EXPECT_EQ(NotePlace(), (Engine::Vector2{180, 140}));

    Hold({30, 30}, MouseState::Normal);
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_EQ(input->activeDragElement, nullptr);
    Hold({300, 300}, MouseState::Normal);
    EXPECT_EQ(NotePlace(), (Engine::Vector2{180, 140}));
}

TEST_F(DragTest, APressOffTheHandleOrOnAMissingElementDragsNothing) {
    Hold({250, 170});  // on the note, not the handle
    EXPECT_FALSE(drag->IsDragging());

    Engine::LogCapture log;
    drag->elementName = "Nowhere";
    // The same point started a drag in the first test, so only the missing name can stop this one.
    Hold({50, 40});
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_EQ(Vela::KickStarter::playerInput()->activeDragElement, nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "cannot find the element 'Nowhere'"));
}

TEST_F(DragTest, LimitsSmallerThanTheElementPinItsLowEdgeAndNoLimitsLetItGoAnywhere) {
    drag->dragRect = {100, 100, 50, 50};
    Hold({50, 40});
    Hold({60, 40});
    // An 80 x 60 note cannot fit in 50 x 50 limits. The high edge would allow x = 70, below the
    // low edge of 100, and the low edge wins.
    EXPECT_EQ(NotePlace(), (Engine::Vector2{100, 100}));
    // Letting go here makes the next press start a new drag, measured from the note's new place at
    // (100, 100).
    Hold({60, 40}, MouseState::Normal);

    drag->dragRect = {};
    Hold({50, 40});
    Hold({-950, 40});
    EXPECT_EQ(NotePlace(), (Engine::Vector2{-900, 100}));
}

TEST_F(DragTest, AMenuTurnedOffOrAnElementGoneMidDragLetsTheInputGo) {
    Hold({50, 40});
    ASSERT_EQ(Vela::KickStarter::playerInput()->activeDragElement, drag);
    Vela::KickStarter::eventManager()->Call_OnMenuTurnOff(menu.get(), true);
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_EQ(Vela::KickStarter::playerInput()->activeDragElement, nullptr);

    Hold({50, 40});
    ASSERT_EQ(Vela::KickStarter::playerInput()->activeDragElement, drag);
    // The handle was added last, so pop_back removes it. After this only the input's pointer is
    // checked, and drag must not be used.
    menu->elements.pop_back();
    EXPECT_EQ(Vela::KickStarter::playerInput()->activeDragElement, nullptr);
}

}  // namespace
