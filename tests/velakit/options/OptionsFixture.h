#pragma once
// The save fixture's runtime with profiles on and its preferences in a file of a temporary
// folder, which Restart keeps: a new runtime on the same file is the game started again.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/FilePreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "tests/TestTempDir.h"
#include "tests/velakit/save/SaveFixture.h"
#include "velakit/core/EventManager.h"
#include "velakit/options/Options.h"
#include "velakit/options/OptionsFileHandler_PreferenceStore.h"
#include "velakit/save/SaveSystem.h"
#include "velakit/save/Serializer.h"

namespace VelaTest {

class OptionsFixture : public SaveFixture {
protected:
    void SetUp() override {
        folder = VelaTest::TempRoot() /
                 ("options-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        Start();
    }
    void TearDown() override {
        subscriptions.clear();
        SaveFixture::TearDown();
        std::filesystem::remove_all(folder);
    }

    /// Starts the game on the preference file (before the first scene, as the game does).
    void Start() {
        VelaFixture::SetUp();
        Engine::Preferences::Install(
            std::make_unique<Engine::FilePreferenceStore>(folder / "preferences.json"));
        Vela::Options::SetOptionsFileHandler(
            std::make_shared<Vela::OptionsFileHandler_PreferenceStore>(Store(), "Demo"));
        ASSERT_TRUE(Load("Rooms"));
        Tick();
        log = std::make_unique<Engine::LogCapture>();
        options = Vela::KickStarter::options();
        ASSERT_NE(options, nullptr);
        options->settings.useProfiles = true;
        Vela::Options::LoadPrefs();
        subscriptions.push_back(Vela::EventManager::OnSwitchProfile.Add(
            [this](int32_t profileID) { switched.push_back(profileID); }));
    }
    void Restart() {
        subscriptions.clear();
        switched.clear();
        SaveFixture::TearDown();
        Start();
    }

    static Engine::PreferenceStore& Store() { return Engine::Preferences::Store(); }
    static std::string Key(int32_t profileID) { return "Vela_Demo_" + std::to_string(profileID); }
    /// The stored record of that profile, as the game would read it.
    static Vela::OptionsData Stored(int32_t profileID) {
        const std::optional<std::string> text = Store().GetString(Key(profileID));
        EXPECT_TRUE(text.has_value()) << "no record for profile " << profileID;
        Vela::ReadResult<Vela::OptionsData> read =
            Vela::Serializer::DeserializeOptionsData(text.value_or(""));
        EXPECT_TRUE(static_cast<bool>(read)) << read.Error();
        return read ? *read : Vela::OptionsData();
    }
    /// Stores a record for a profile directly, as an earlier run would have.
    static void Put(const Vela::OptionsData& record) {
        Vela::Options::SavePrefsToID(record.ID, record, false);
    }
    static Vela::OptionsData Labelled(int32_t profileID, const std::string& label) {
        Vela::OptionsData record(profileID);
        record.label = label;
        return record;
    }
    std::string AllWarnings() const {
        std::string all;
        for (const std::string& warning : Warnings()) {
            all += warning + "\n";
        }
        return all;
    }

    std::filesystem::path folder;
    Vela::Options* options = nullptr;
    std::vector<Vela::EventSubscription> subscriptions;
    std::vector<int32_t> switched;
};

}  // namespace VelaTest
