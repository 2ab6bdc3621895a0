// Sliders, toggles and cycles that stand for the player's options: they show the active
// profile's values when their menu turns on, and a drag or tap reaches the stored record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/velakit/menus/elements/AddElement.h"
#include "tests/velakit/options/OptionsFixture.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/elements/MenuCycle.h"
#include "velakit/menus/elements/MenuSlider.h"
#include "velakit/menus/elements/MenuToggle.h"

namespace {

using Vela::MouseState;
using Vela::Options;

// Ties menu elements to the player's options in both directions. Each test sets an option, turns
// the element on so that it picks the value up, then drags or taps it and checks the option's
// getter, the stored record of the active profile, or the label. The fixture adds a menu of its
// own to the options set-up, and the elements live in that menu.
class OptionElementsTest : public VelaTest::OptionsFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, so the options are ready before any menu or element exists.
        OptionsFixture::SetUp();
        menu = std::make_unique<Vela::Menu>();
        menu->title = "Options";
        menu->menuSource = Vela::MenuSource::UiInScene;
    }
    void TearDown() override {
        // The menu and its elements go while everything the base fixture set up is still there.
        menu.reset();
        OptionsFixture::TearDown();
    }

    template <class T>
    T* Add(const std::string& title) {
        return VelaTest::AddElement<T>(*menu, title);
    }

    std::unique_ptr<Vela::Menu> menu;
};

TEST_F(OptionElementsTest, VolumeSlidersShowAndStoreTheirOwnVolume) {
    struct Case {
        Vela::Vela_SliderType type;
        float (*get)();
        // A pointer to the record's member, so one loop can check a different field for each row.
        float Vela::OptionsData::*stored;
    };
    const Case cases[] = {
        {Vela::Vela_SliderType::Music, &Options::GetMusicVolume, &Vela::OptionsData::musicVolume},
        {Vela::Vela_SliderType::SFX, &Options::GetSFXVolume, &Vela::OptionsData::sfxVolume},
        {Vela::Vela_SliderType::Speech, &Options::GetSpeechVolume,
         &Vela::OptionsData::speechVolume},
    };
    for (const Case& c : cases) {
        auto* slider = Add<Vela::MenuSlider>("Volume");
        slider->sliderType = c.type;
        // Three different values show up a slider wired to the wrong volume: the SFX slider must
        // read 0.4, not 0.3 or 0.5. Setting them on each pass also undoes the 1.0 left by the pass
        // before.
        Options::SetMusicVolume(0.3f);
        Options::SetSFXVolume(0.4f);
        Options::SetSpeechVolume(0.5f);
        // The slider reads its option here, so the volumes must be set first.
        slider->OnMenuTurnOn(*menu);
        EXPECT_FLOAT_EQ(slider->amount, c.get()) << static_cast<int>(c.type);

        slider->SetValue(0.8f);
        EXPECT_FLOAT_EQ(c.get(), 0.8f);
        EXPECT_FLOAT_EQ(Stored(Options::GetActiveProfileID()).*c.stored, 0.8f);
        // Anything above the range ends at 1.0 in the option itself, not just on the slider.
        slider->SetValue(7.0f);
        EXPECT_FLOAT_EQ(c.get(), 1.0f) << "kept in range";
    }
}

TEST_F(OptionElementsTest, ASubtitlesToggleFollowsAndFlipsTheOption) {
    auto* toggle = Add<Vela::MenuToggle>("Subtitles");
    toggle->label = "Subtitles";
    toggle->toggleType = Vela::Vela_ToggleType::Subtitles;
    Options::SetSubtitles(true);
    toggle->OnMenuTurnOn(*menu);
    EXPECT_EQ(toggle->GetLabel(0, 0), "Subtitles On");

    // One tap flips the option, its stored record and the label together, with no second turning
    // on.
    EXPECT_TRUE(toggle->ProcessClick(*menu, 0, MouseState::SingleClick));
    EXPECT_FALSE(Options::AreSubtitlesOn());
    EXPECT_FALSE(Stored(Options::GetActiveProfileID()).showSubtitles);
    EXPECT_EQ(toggle->GetLabel(0, 0), "Subtitles Off");
}

TEST_F(OptionElementsTest, ALanguageCycleStepsThroughTheLanguagesAndStoresTheChoice) {
    options->languages = {"English", "Deutsch", "Français"};
    auto* cycle = Add<Vela::MenuCycle>("Language");
    cycle->label = "Language";
    cycle->cycleType = Vela::Vela_CycleType::Language;
    // Languages count from 0, so 1 is "Deutsch"; the first tap goes to 2 and the second wraps to
    // 0.
    Options::SetLanguage(1);
    cycle->OnMenuTurnOn(*menu);
    EXPECT_EQ(cycle->GetLabel(0, 0), "Language : Deutsch");

    cycle->ProcessClick(*menu, 0, MouseState::SingleClick);
    EXPECT_EQ(Options::GetLanguage(), 2);
    EXPECT_EQ(Stored(Options::GetActiveProfileID()).language, 2);
    cycle->ProcessClick(*menu, 0, MouseState::SingleClick);
    EXPECT_EQ(Options::GetLanguage(), 0) << "round to the first";
    EXPECT_EQ(cycle->GetLabel(0, 0), "Language : English");
}

TEST_F(OptionElementsTest, ALanguageCycleOfAGameWithoutLanguagesShowsItsAuthoredName) {
    auto* cycle = Add<Vela::MenuCycle>("Language");
    cycle->label = "Language";
    cycle->cycleType = Vela::Vela_CycleType::Language;
    // The test fills only the cycle's own names, not the options' languages. With one entry, a tap
    // steps from 0 straight back to 0, and the label must still find "English".
    cycle->optionsArray = {"English"};
    cycle->OnMenuTurnOn(*menu);
    cycle->ProcessClick(*menu, 0, MouseState::SingleClick);
    EXPECT_EQ(Options::GetLanguage(), 0);
    EXPECT_EQ(cycle->GetLabel(0, 0), "Language : English");
}

}  // namespace
