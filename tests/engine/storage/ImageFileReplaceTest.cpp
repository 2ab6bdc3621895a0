// Image files are replaced as a whole, never rewritten in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/Image.h"
#include "tests/TestTempDir.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A second name for the old file sees its bytes change only when the file is rewritten in place
// (which a crash can tear); a replacement leaves the old bytes under the other name.
TEST(ImageFileReplaceTest, PngAndJpegWritesReplaceTheOldFileInsteadOfRewritingIt) {
    const fs::path folder = VelaTest::TempRoot() / "vela-image-replace-tests";
    fs::remove_all(folder);
    fs::create_directories(folder);
    Engine::Image image;
    image.Resize(8, 8, 10, 200, 30);
    for (const char* name : {"shot.png", "shot.jpg"}) {
        const fs::path target = folder / name;
        const fs::path otherName = folder / (std::string("old-") + name);
        { std::ofstream(target, std::ios::binary) << "the previous picture"; }
        fs::create_hard_link(target, otherName);

        ASSERT_TRUE(Engine::WriteImageFile(target.string(), image)) << name;
        Engine::Image read;
        ASSERT_TRUE(Engine::ReadImageFile(target.string(), read)) << name;
        EXPECT_EQ(8, read.width);
        EXPECT_EQ(Read(otherName), "the previous picture") << name;
    }
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) {
        ++entries;
    }
    EXPECT_EQ(4, entries);  // no temporary file left behind
    fs::remove_all(folder);
}

}  // namespace
