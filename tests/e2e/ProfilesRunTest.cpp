// Profiles across runs of the game on one data folder: created, switched, renamed and deleted
// from the command line, with the preference file and the game's lines checked after each run,
// and save labels that come back with their profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/GameRun.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kHeadless = "--headless --dt 0.0166667 --log-level info ";

// The bytes of a Base64 text (the stored records are Base64 after their format's name).
std::string FromBase64(const std::string& text) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    int bits = 0;
    unsigned value = 0;
    for (const char c : text) {
        const size_t digit = alphabet.find(c);
        if (digit == std::string::npos) {
            break;
        }
        value = (value << 6) | static_cast<unsigned>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return bytes;
}

class ProfilesRun : public ::testing::Test {
protected:
    void SetUp() override {
        data = E2ETest::TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(data); }

    E2ETest::RunResult Run(const std::string& arguments) {
        E2ETest::RunResult run = E2ETest::RunGame(std::string(kHeadless) + "--data-dir " +
                                                  data.string() + " " + arguments);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return run;
    }
    nlohmann::json Preferences() const {
        const nlohmann::json file =
            nlohmann::json::parse(E2ETest::ReadFile(data / "preferences.json"), nullptr, false);
        EXPECT_TRUE(file.is_object()) << E2ETest::ReadFile(data / "preferences.json");
        return file.is_object() ? file.value("values", nlohmann::json::object())
                                : nlohmann::json::object();
    }
    // A profile's stored record, decoded, so its texts can be looked for.
    std::string Record(int profileID) const {
        const nlohmann::json values = Preferences();
        const std::string key = "Vela_school-escape_" + std::to_string(profileID);
        if (!values.contains(key) || !values[key].is_string()) {
            return {};
        }
        const std::string text = values[key].get<std::string>();
        const std::string method = "Binary";
        return text.rfind(method, 0) == 0 ? FromBase64(text.substr(method.size())) : text;
    }
    static bool Has(const E2ETest::RunResult& run, const std::string& line) {
        return run.output.find(line) != std::string::npos;
    }

    fs::path data;
};

TEST_F(ProfilesRun, ProfilesAndTheirSaveLabelsLastAcrossRuns) {
    // First run: a new profile, two options changed, a save given a label.
    E2ETest::RunResult run =
        Run("--frames 250 --profile Ada --option music=0.25 --option subtitles=on "
            "--save 240:1 --rename-save 1:Exam");
    EXPECT_TRUE(Has(run, "Created profile 1 'Ada'.")) << run.output;
    EXPECT_TRUE(Has(run, "Saved slot 1.")) << run.output;
    EXPECT_TRUE(Has(run, "Save 1 is now 'Exam'.")) << run.output;
    EXPECT_EQ(Preferences()["Vela_ActiveProfile"], 1);
    EXPECT_NE(Record(1).find("Ada"), std::string::npos);
    EXPECT_NE(Record(1).find("1:Exam"), std::string::npos) << "the label is in Ada's record";
    EXPECT_EQ(Record(0).find("Exam"), std::string::npos);
    EXPECT_TRUE(fs::exists(data / "school-escape_1_1.save")) << "the save is named for Ada";
    // Only the file itself: no temporary file is left beside it.
    for (const auto& entry : fs::directory_iterator(data)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path();
    }

    // Started again: Ada is still active, with her options and her label for the save.
    run = Run("--list-saves");
    EXPECT_TRUE(Has(run, "Profile 1 'Ada' is active.")) << run.output;
    EXPECT_TRUE(Has(run, "Save 1 'Exam': ok")) << run.output;
    run = Run("--list-profiles");
    EXPECT_TRUE(Has(run, "2 profile(s)")) << run.output;
    EXPECT_TRUE(Has(run, "Profile 0 'Profile 1': language 0, subtitles off, sfx 0.9, music 0.6"))
        << run.output;
    EXPECT_TRUE(Has(run, "Profile 1 'Ada' (active): language 0, subtitles on, sfx 0.9, music 0.25"))
        << run.output;

    // The other profile has labels of its own.
    run = Run("--profile 'Profile 1' --list-saves");
    EXPECT_TRUE(Has(run, "Switched to profile 0: 'Profile 1'")) << run.output;
    EXPECT_FALSE(Has(run, "'Exam'")) << run.output;
    EXPECT_TRUE(Has(run, "0 save(s)")) << "Ada's save is not this profile's: " << run.output;
    EXPECT_EQ(Preferences()["Vela_ActiveProfile"], 0);
    run = Run("--frames 250 --save 240:2");
    EXPECT_TRUE(Has(run, "Saved slot 2.")) << run.output;
    EXPECT_TRUE(fs::exists(data / "school-escape_2_0.save"));

    // Back to Ada, renamed.
    run = Run("--frames 1 --profile Ada --rename-profile Grace");
    EXPECT_TRUE(Has(run, "Profile 1 'Grace' is active.")) << run.output;
    EXPECT_NE(Record(1).find("Grace"), std::string::npos);
    run = Run("--list-saves");
    EXPECT_TRUE(Has(run, "Save 1 'Exam': ok")) << run.output;

    // Deleted: the lowest profile left takes over, and the record is gone from the file.
    run = Run("--delete-profile Grace --list-profiles");
    EXPECT_TRUE(Has(run, "Deleted profile 1 'Grace'.")) << run.output;
    EXPECT_TRUE(Has(run, "1 profile(s)")) << run.output;
    EXPECT_TRUE(Has(run, "Profile 0 'Profile 1' (active)")) << run.output;
    EXPECT_FALSE(Preferences().contains("Vela_school-escape_1"));
    EXPECT_EQ(Preferences()["Vela_ActiveProfile"], 0);
    EXPECT_FALSE(fs::exists(data / "school-escape_1_1.save")) << "Grace's save went with her";
    EXPECT_FALSE(fs::exists(data / "school-escape_1_1.jpg"));
    EXPECT_TRUE(fs::exists(data / "school-escape_2_0.save")) << "the other profile's stays";
    run = Run("--list-saves");
    EXPECT_TRUE(Has(run, "Save 2 'Save 2")) << run.output;

    // Profile 0 deleted while another plays stays deleted when the game starts again.
    run = Run("--profile Hal --frames 1");
    EXPECT_TRUE(Has(run, "Created profile 1 'Hal'.")) << run.output;
    run = Run("--delete-profile 'Profile 1' --list-profiles");
    EXPECT_TRUE(Has(run, "Profile 1 'Hal' (active)")) << run.output;
    run = Run("--list-profiles");
    EXPECT_TRUE(Has(run, "1 profile(s)")) << run.output;
    EXPECT_FALSE(Preferences().contains("Vela_school-escape_0"));

    // Deleting the last one leaves a fresh profile 0, active.
    run = Run("--delete-profile Hal --list-profiles");
    EXPECT_TRUE(Has(run, "Deleted profile 1 'Hal'.")) << run.output;
    EXPECT_TRUE(Has(run, "Profile 0 'Profile 1' (active)")) << run.output;
    EXPECT_NE(Record(0).find("Profile 1"), std::string::npos);
}

TEST_F(ProfilesRun, AnUnreadablePreferenceFileIsKeptAsideAndBadFlagsAreRefused) {
    std::ofstream(data / "preferences.json") << "{ broken";
    E2ETest::RunResult run = Run("--list-profiles");
    EXPECT_TRUE(Has(run, "is not a preference file")) << run.output;
    EXPECT_TRUE(Has(run, "Profile 0 'Profile 1' (active)")) << run.output;
    EXPECT_EQ(E2ETest::ReadFile(data / "preferences.json.unreadable"), "{ broken");

    for (const char* bad : {"--option music=2", "--option volume=1", "--option subtitles=yes",
                            "--rename-save 60:x", "--profile ''"}) {
        const E2ETest::RunResult refused =
            E2ETest::RunGame(std::string(kHeadless) + "--data-dir " + data.string() + " " + bad);
        EXPECT_EQ(refused.exitCode, 2) << bad << "\n" << refused.output;
    }
}

}  // namespace
