/*
 * Exercises AtomicFile on a real folder: new content is appended out of sight and takes the
 * target's place only on commit. Each test gets its own folder, removed again afterwards. Most
 * tests check two things, the bytes under the target's name and the full list of names in the
 * folder, so that a temporary file left behind makes them fail. The last test plants files by hand
 * and checks which of them the clean-up of dead writers removes.
 */
#include "engine/storage/AtomicFile.h"
#include "tests/TestTempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = VelaTest::FreshTestFolder("atomicfile-");
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string Read(const fs::path& path) { return VelaTest::ReadWholeFile(path); }
    // Every name in the folder, so a stray temporary file shows.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // The order of a directory listing is unspecified. Comparing with a single name is
        // unaffected, but a test that expects several must sort first.
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path folder;
};

TEST_F(AtomicFileTest, WritesAndReplacesWholeFilesLeavingNothingElse) {
    const fs::path target = folder / "save_1.save";
    ASSERT_TRUE(AtomicFile::Write(target, "first content"));
    EXPECT_EQ(Read(target), "first content");
    ASSERT_TRUE(AtomicFile::Write(target, "new"));
    EXPECT_EQ(Read(target), "new");
    // Empty content is a valid write: the file stays, with no bytes in it.
    ASSERT_TRUE(AtomicFile::Write(target, ""));
    EXPECT_EQ(Read(target), "");
    EXPECT_EQ(Names(), std::vector<std::string>{"save_1.save"});

    // Another name for the old file keeps the old bytes: the file was replaced, not rewritten.
    fs::create_hard_link(target, folder / "backup");
    ASSERT_TRUE(AtomicFile::Write(target, "newer"));
    EXPECT_EQ(Read(target), "newer");
    // The link was made when the target was empty, so "" is the old content here and "newer" would
    // mean the file was rewritten in place.
    EXPECT_EQ(Read(folder / "backup"), "");
}

TEST_F(AtomicFileTest, TheOldFileStaysWholeUntilTheNewOneIsCommitted) {
    const fs::path target = folder / "save_2.save";
    ASSERT_TRUE(AtomicFile::Write(target, "the previous save"));
    {
        AtomicFile file(target);
        ASSERT_TRUE(file.Append("half of a new"));
        // A crash here must find the previous save, not a torn one.
        EXPECT_EQ(Read(target), "the previous save");
        // Appends add up: "half of a new" and " save" become "half of a new save", visible under
        // the target's name only after Commit.
        ASSERT_TRUE(file.Append(" save"));
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(Read(target), "half of a new save");
    EXPECT_EQ(Names(), std::vector<std::string>{"save_2.save"});
}

TEST_F(AtomicFileTest, AnAbandonedWriteLeavesTheOldFileAndNoTemporaryFile) {
    const fs::path target = folder / "shot.jpg";
    ASSERT_TRUE(AtomicFile::Write(target, "old picture"));
    {
        // Leaves its scope with neither Commit nor Discard, so the destructor has to drop the
        // temporary file.
        AtomicFile file(target);
        ASSERT_TRUE(file.Append("part of a picture"));
    }
    {
        AtomicFile file(target);
        ASSERT_TRUE(file.Append("another part"));
        file.Discard();
        // After Discard there is nothing left to put in place, so Commit must report failure and
        // not touch the target.
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_EQ(Read(target), "old picture");
    EXPECT_EQ(Names(), std::vector<std::string>{"shot.jpg"});
}

TEST_F(AtomicFileTest, FailuresAreReportedWithTheFileName) {
    std::string error;
    // The parent folder does not exist, and the write must fail rather than create it.
    const fs::path missingFolder = folder / "missing" / "save_3.save";
    EXPECT_FALSE(AtomicFile::Write(missingFolder, "text", &error));
    EXPECT_NE(error.find("Could not write '" + missingFolder.string() + "'"), std::string::npos)
        << error;
    EXPECT_FALSE(fs::exists(missingFolder));

    // A folder where the file should be: the rename fails and the folder is untouched.
    const fs::path occupied = folder / "occupied";
    fs::create_directories(occupied / "inside");
    // Emptied so that the next message can come only from the second failure.
    error.clear();
    EXPECT_FALSE(AtomicFile::Write(occupied, "text", &error));
    EXPECT_NE(error.find("cannot put it in place"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(occupied / "inside"));
    // The temporary file had been written by the time the rename failed, so it must be removed on
    // this path too.
    EXPECT_EQ(Names(), std::vector<std::string>{"occupied"});

    // An empty path names no file and is refused.
    EXPECT_FALSE(AtomicFile::Write("", "text", &error));
}

// Leftovers are named as a dot, the target's name, ".tmp-", a process ID and a number. Of the six
// files only the one with a dead process ID may go: the others have a live ID, no such suffix, "x"
// in place of an ID, or no leading dot.
TEST_F(AtomicFileTest, LeftoversOfDeadWritersAreRemovedAndEverythingElseStays) {
    // Above any process ID the system hands out: a writer that is gone.
    const std::string dead = ".save_1.save.tmp-999999999-3";
    // The test's own process ID is sure to be running, so this file counts as still in use.
    const std::string live = ".save_2.save.tmp-" + std::to_string(::getpid()) + "-0";
    for (const std::string& name :
         {dead, live, std::string("save_1.save"), std::string(".hidden"),
          std::string(".save.tmp-x-1"), std::string("notes.tmp-999999999-1")}) {
        // The unnamed stream closes at the end of the statement, so each file is complete before
        // the clean-up runs.
        std::ofstream(folder / name) << "bytes";
    }
    EXPECT_EQ(AtomicFile::RemoveLeftovers(folder), 1);
    std::vector<std::string> names = Names();
    std::sort(names.begin(), names.end());
    std::vector<std::string> kept = {".hidden", live, ".save.tmp-x-1", "notes.tmp-999999999-1",
                                     "save_1.save"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(names, kept);
    // A folder that does not exist counts as nothing removed, not as an error.
    EXPECT_EQ(AtomicFile::RemoveLeftovers(folder / "missing"), 0);
}

}  // namespace
}  // namespace Engine
