// Toggles, sliders and cycles that stand for global variables.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "tests/velakit/menus/elements/ElementFixture.h"
#include "velakit/menus/elements/MenuCycle.h"
#include "velakit/menus/elements/MenuSlider.h"
#include "velakit/menus/elements/MenuToggle.h"
#include "velakit/variables/GVar.h"
#include "velakit/variables/GlobalVariables.h"

namespace {

using Vela::GlobalVariables;
using Vela::MouseState;

// Ties each element to a global variable by ID and checks both directions: the element reads the
// variable when its menu turns on, and a click or a set value is written back. SetUp adds variable
// 0 as a Boolean, 1 as a Float and 2 as a PopUp with three labels, and the tests rely on these
// numbers.
class ChoiceElementsTest : public VelaTest::ElementFixture {
protected:
    void SetUp() override {
        ElementFixture::SetUp();
        AddVariable(0, Vela::VariableType::Boolean);
        AddVariable(1, Vela::VariableType::Float);
        Vela::GVar& popUp = AddVariable(2, Vela::VariableType::PopUp);
        popUp.popUps = {"Easy", "Hard", "Mean"};
    }
    // The reference points into the shared list, and a later addition may move its contents.
    // Finish with it before adding another variable, as SetUp does with the pop-up.
    static Vela::GVar& AddVariable(int32_t id, Vela::VariableType type) {
        Vela::GVar variable;
        variable.id = id;
        variable.type = type;
        GlobalVariables::GetAllVars()->push_back(variable);
        return GlobalVariables::GetAllVars()->back();
    }
};

TEST_F(ChoiceElementsTest, AToggleFlipsItsBooleanAndShowsItsState) {
    auto* toggle = Add<Vela::MenuToggle>("Hints");
    toggle->label = "Hints";
    toggle->toggleType = Vela::Vela_ToggleType::Variable;
    toggle->varID = 0;
    GlobalVariables::SetBooleanValue(0, true);
    // Changing the variable does not by itself update the toggle in this test; turning the menu on
    // makes it read the value.
    toggle->OnMenuTurnOn(*menu);
    EXPECT_EQ(toggle->GetLabel(0, 0), "Hints On");
    EXPECT_TRUE(toggle->ProcessClick(*menu, 0, MouseState::SingleClick));
    EXPECT_FALSE(GlobalVariables::GetBooleanValue(0));
    EXPECT_EQ(toggle->GetLabel(0, 0), "Hints Off");

    Engine::LogCapture log;
    // Variable 1 is the Float, so it exists but is of the wrong type for a toggle.
    toggle->varID = 1;
    toggle->OnMenuTurnOn(*menu);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "needs a global Boolean variable"));
}

TEST_F(ChoiceElementsTest, ASliderKeepsItsFloatInRange) {
    auto* slider = Add<Vela::MenuSlider>("Speed");
    slider->sliderType = Vela::Vela_SliderType::FloatVariable;
    slider->varID = 1;
    slider->minValue = 0.5f;
    slider->maxValue = 2.0f;
    struct Case {
        float set;
        float kept;
    };
    // Values beyond the range stop at the nearer end. NaN compares false with both bounds, so a
    // bare clamp would let it through; it has to end up at the minimum instead.
    const Case cases[] = {{1.25f, 1.25f},
                          {9.0f, 2.0f},
                          {-1.0f, 0.5f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.5f}};
    for (const Case& c : cases) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(GlobalVariables::GetFloatValue(1), c.kept) << c.set;
    }
    // Three steps over 0.5 to 2 are 0.5 each, so a click takes 1.5 to 2. The next click finds the
    // slider at its maximum and wraps to 0.5.
    slider->numberOfSteps = 3;
    slider->SetValue(1.5f);
    slider->ProcessClick(*menu, 0, MouseState::SingleClick);
    EXPECT_FLOAT_EQ(slider->amount, 2.0f);
    slider->ProcessClick(*menu, 0, MouseState::SingleClick);
    EXPECT_FLOAT_EQ(slider->amount, 0.5f) << "round to the start";
}

TEST_F(ChoiceElementsTest, ACycleStepsThroughItsPopUpsLabels) {
    auto* cycle = Add<Vela::MenuCycle>("Level");
    cycle->label = "Level";
    cycle->cycleType = Vela::Vela_CycleType::Variable;
    cycle->varID = 2;
    // Starts on the last of the three labels, index 2, so one click has to wrap to index 0.
    GlobalVariables::SetPopupValue(2, 2);
    cycle->OnMenuTurnOn(*menu);
    EXPECT_EQ(cycle->GetLabel(0, 0), "Level : Mean");
    EXPECT_TRUE(cycle->ProcessClick(*menu, 0, MouseState::SingleClick));
    EXPECT_EQ(GlobalVariables::GetIntegerValue(2), 0);
    EXPECT_EQ(cycle->GetLabel(0, 0), "Level : Easy");

    // With no choices there is nothing to step to. The click still counts, and the index stays at
    // 0 rather than moving past an empty list.
    auto* empty = Add<Vela::MenuCycle>("Nothing");
    EXPECT_TRUE(empty->ProcessClick(*menu, 0, MouseState::SingleClick));
    EXPECT_EQ(empty->selected, 0);
}

}  // namespace
