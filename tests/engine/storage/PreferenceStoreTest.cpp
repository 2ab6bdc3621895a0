/*
 * Checks the preference stores: the one kept in a file, the plain one in memory, and the one a
 * Runtime installs behind Preferences. The file tests mostly write through one store and then read
 * through a second store on the same path, or read the file's bytes, so that what reached the disk
 * is tested and not just what is in memory. A log capture lives as long as each test, and refused
 * input, failed saves and unreadable files are recognised by the warnings it collects.
 */
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/storage/FilePreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "tests/TestTempDir.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = VelaTest::FreshTestFolder("prefstore-");
        // Uses the store's own file name, which lets the Runtime test find the file in the data
        // folder without being told its path.
        file = folder / FilePreferenceStore::kFileName;
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string Read(const fs::path& path) { return VelaTest::ReadWholeFile(path); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory order is unspecified; sorting makes the comparison with a fixed list possible.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Picks out warnings only. An empty result does not rule out records of another severity.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> texts;
        for (const LogRecord& record : log.records) {
            if (record.severity == LogSeverity::Warning) {
                texts.push_back(record.message);
            }
        }
        return texts;
    }

    fs::path folder;
    fs::path file;
    // A member, so it is already capturing when a test opens its first store.
    LogCapture log;
};

TEST_F(PreferenceStoreTest, ValuesSurviveANewStoreOnTheSameFile) {
    {
        FilePreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("Vela_Game_0"));
        ASSERT_TRUE(store.SetString("Vela_Game_0", "Binary AAEC|:x"));
        ASSERT_TRUE(store.SetInt("Vela_ActiveProfile", 3));
        ASSERT_TRUE(store.SetString("Vela_Game_1", "gone soon"));
        ASSERT_TRUE(store.DeleteKey("Vela_Game_1"));
        // Deleting a key that is not there counts as success.
        ASSERT_TRUE(store.DeleteKey("never there"));
    }
    FilePreferenceStore again(file);
    EXPECT_EQ(again.GetString("Vela_Game_0"), "Binary AAEC|:x");
    EXPECT_EQ(again.GetInt("Vela_ActiveProfile"), 3);
    // A value is read as the type it was stored as, and no other.
    EXPECT_EQ(again.GetInt("Vela_Game_0"), std::nullopt);
    EXPECT_EQ(again.GetString("Vela_ActiveProfile"), std::nullopt);
    EXPECT_FALSE(again.HasKey("Vela_Game_1"));
    // Keys come back in sorted order, not in the order they were set: the profile was stored
    // second.
    EXPECT_EQ(again.Keys(), (std::vector<std::string>{"Vela_ActiveProfile", "Vela_Game_0"}));
    EXPECT_EQ(Names(), std::vector<std::string>{"preferences.json"});
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PreferenceStoreTest, TheFileIsReplacedNotRewritten) {
    FilePreferenceStore store(file);
    ASSERT_TRUE(store.SetInt("Vela_ActiveProfile", 1));
    const std::string before = Read(file);
    // Another name for the old file keeps its bytes: the new file took its place by a rename,
    // so at no moment was there no file, or half of one.
    fs::create_hard_link(file, folder / "old-name");
    ASSERT_TRUE(store.SetInt("Vela_ActiveProfile", 2));
    EXPECT_EQ(Read(folder / "old-name"), before);
    EXPECT_NE(Read(file).find("\"Vela_ActiveProfile\": 2"), std::string::npos) << Read(file);
    EXPECT_EQ(Names(), (std::vector<std::string>{"old-name", "preferences.json"}));
}

// A limit on the file size makes a real write fail part way, which no missing folder or bad path
// could do.
TEST_F(PreferenceStoreTest, AWriteThatFailsLeavesThePreviousFileWhole) {
    FilePreferenceStore store(file);
    ASSERT_TRUE(store.SetString("Vela_Game_0", "the old record"));
    const std::string before = Read(file);
    // Files may grow no larger than the old one: the new, longer file cannot be written.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    rlimit small = old;
    // Eight bytes more than the present file, while the next value alone adds 4096, so the new
    // file cannot fit.
    small.rlim_cur = before.size() + 8;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write return an error instead.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is only stored here. The limit and the signal handler hold for the whole process,
    // so both are put back before anything is checked.
    const bool written = store.SetString("Vela_Game_1", std::string(4096, 'x'));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(Read(file), before);
    // The partly written temporary file must be gone as well.
    EXPECT_EQ(Names(), std::vector<std::string>{"preferences.json"});
    ASSERT_FALSE(Warnings().empty());
    EXPECT_NE(Warnings().back().find("Could not save the preferences"), std::string::npos);
    // The change is kept in memory and written with the next one.
    ASSERT_TRUE(store.SetInt("Vela_ActiveProfile", 1));
    EXPECT_EQ(FilePreferenceStore(file).GetString("Vela_Game_1"), std::string(4096, 'x'));
}

TEST_F(PreferenceStoreTest, NumbersIgnoreTheLocale) {
    // Under this locale a stream would print 1234567 as 1.234.567, which is no longer the same
    // number in the file.
    struct CommaDecimals : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // The character with value 3, not the digit: groups of three digits.
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale owns the facet and deletes it, so the bare new does not leak. Streams made from
    // here on take up the new global locale.
    const std::locale previous = std::locale::global(std::locale(std::locale(), new CommaDecimals));
    {
        FilePreferenceStore store(file);
        ASSERT_TRUE(store.SetInt("big", 1234567));
    }
    // Opened before the old locale is restored, so that reading is tested under the odd one as
    // well as writing.
    FilePreferenceStore again(file);
    std::locale::global(previous);
    EXPECT_EQ(again.GetInt("big"), 1234567);
    EXPECT_NE(Read(file).find("1234567"), std::string::npos) << Read(file);
}

TEST_F(PreferenceStoreTest, RefusedKeysAndValuesLeaveTheStoreAsItWas) {
    PreferenceStore store;
    ASSERT_TRUE(store.SetString("kept", "old"));
    struct Case {
        std::string key;
        std::string value;
        std::string message;
    };
    // Each case goes just one step over a rule: no key at all, a key of 257 bytes, a text of
    // 4194305 bytes. The last one aims at an existing key, whose old value must survive the
    // refusal.
    const std::vector<Case> cases = {
        {"", "x", "A preference needs a key."},
        {std::string(PreferenceStore::kMaxKeyBytes + 1, 'k'), "x", "is longer than 256 bytes"},
        {"kept", std::string(PreferenceStore::kMaxTextBytes + 1, 'v'),
         "The preference 'kept' is longer than 4194304 bytes."},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that exactly one warning can be demanded.
        log.records.clear();
        EXPECT_FALSE(store.SetString(c.key, c.value)) << c.message;
        ASSERT_EQ(Warnings().size(), 1u) << c.message;
        EXPECT_NE(Warnings()[0].find(c.message), std::string::npos) << Warnings()[0];
    }
    EXPECT_EQ(store.GetString("kept"), "old");
    EXPECT_EQ(store.Keys().size(), 1u);

    // One key, "kept", is there already, so the loop adds k1 to k4095 and stops at exactly 4096.
    for (size_t i = store.Keys().size(); i < PreferenceStore::kMaxKeys; ++i) {
        ASSERT_TRUE(store.SetInt("k" + std::to_string(i), 1));
    }
    log.records.clear();
    EXPECT_FALSE(store.SetInt("one too many", 1));
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("'one too many' is one more than the 4096 keys"),
              std::string::npos);
    // An existing key may still change.
    EXPECT_TRUE(store.SetString("kept", "new"));
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsKeptAsideAndTheDefaultsAreUsed) {
    fs::create_directories(folder);
    std::ofstream(file) << "{ not json at all";
    {
        FilePreferenceStore store(file);
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_EQ(store.KeptAside(), fs::path(file.string() + ".unreadable"));
        // Saving after the failed read writes a new preferences.json. The copy set aside must
        // still hold the original bytes afterwards.
        ASSERT_TRUE(store.SetInt("Vela_ActiveProfile", 0));
    }
    EXPECT_EQ(Read(file.string() + ".unreadable"), "{ not json at all");
    ASSERT_FALSE(Warnings().empty());
    EXPECT_NE(Warnings()[0].find("is not a preference file"), std::string::npos) << Warnings()[0];
}

// Good entries are used although others are bad. A fraction, a list, an empty key and 99999999999,
// which is beyond a 32-bit int's 2147483647, are left out, each with a warning.
TEST_F(PreferenceStoreTest, BadEntriesAreNamedLeftOutAndTheFileKeptAside) {
    fs::create_directories(folder);
    const std::string text =
        R"({"preferences": 1, "values": {"good": "text", "count": 7, "float": 0.5,)"
        R"( "huge": 99999999999, "list": [1], "": "no key"}})";
    std::ofstream(file) << text;
    FilePreferenceStore store(file);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"count", "good"}));
    // The original is kept in full, so the entries that were left out are not lost at the next
    // save.
    EXPECT_EQ(Read(file.string() + ".unreadable"), text);
    // Joined into one text, so the check depends neither on the order of the warnings nor on their
    // number.
    std::string all;
    for (const std::string& warning : Warnings()) {
        all += warning + "\n";
    }
    for (const char* named : {"'float'", "'huge'", "'list'", "A preference needs a key."}) {
        EXPECT_NE(all.find(named), std::string::npos) << named << " in\n" << all;
    }
}

TEST_F(PreferenceStoreTest, TheRuntimeGivesTheStoreInItsDataFolder) {
    {
        RuntimeConfig config;
        config.dataDir = folder;
        Runtime runtime(config);
        ASSERT_TRUE(Preferences::Store().SetInt("Vela_ActiveProfile", 4));
        EXPECT_EQ(&Preferences::Store(), &Preferences::Store());
    }
    EXPECT_NE(Read(file).find("Vela_ActiveProfile"), std::string::npos);
    // Without a data folder the store must not see the key that was just saved to the file.
    Runtime withoutFolder{RuntimeConfig{}};
    EXPECT_FALSE(Preferences::Store().HasKey("Vela_ActiveProfile"));
    // Replaces the running Runtime's store; from then on Store() gives the installed one, which
    // starts empty.
    Preferences::Install(std::make_unique<PreferenceStore>());
    EXPECT_TRUE(Preferences::Store().Keys().empty());
}

}  // namespace
}  // namespace Engine
