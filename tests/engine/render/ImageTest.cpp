// Image files: PNG round trip, JPEG output, and the failures, with and without a codec.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/ImageCodec.h"
#include "engine/services/BackendTable.h"
#include "tests/TestTempDir.h"
#include "tests/engine/services/ScopedBackends.h"

namespace {

// Writes small generated images to a shared temporary directory and reads them back, so each
// expected byte follows from Gradient's formula or a flat colour. A lossless round trip is
// compared byte for byte, while JPEG gets a tolerance. The failure tests expect a false return,
// with image contents left alone when a read fails, and a capture shows what was logged. The last
// test runs the same calls with the codec list emptied.
std::filesystem::path TempFile(const char* name) {
    const auto dir = VelaTest::TempRoot() / "vela-render-image-tests";
    std::filesystem::create_directories(dir);
    return dir / name;
}

// Red follows the column, green the row and alpha falls with x, so a flipped row order or swapped
// channels change the bytes. Pixel (4, 2) is (160, 120, 200, 251). The casts wrap past 255, so
// values stay distinct only up to x = 6 and y = 4.
Engine::Image Gradient(int32_t w, int32_t h) {
    Engine::Image image;
    image.Resize(w, h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * w + x) * 4;
            p[0] = static_cast<uint8_t>(x * 40);
            p[1] = static_cast<uint8_t>(y * 60);
            p[2] = 200;
            // Alpha is below 255 from the second column on, so a codec that drops it cannot pass
            // the exact comparison.
            p[3] = static_cast<uint8_t>(255 - x);
        }
    }
    return image;
}

TEST(RenderImageTest, PngRoundTripKeepsEveryPixelAndTheRowOrder) {
    const Engine::Image written = Gradient(5, 3);
    const std::string path = TempFile("gradient.png").string();
    ASSERT_TRUE(Engine::WriteImageFile(path, written));

    Engine::Image read;
    ASSERT_TRUE(Engine::ReadImageFile(path, read));
    EXPECT_EQ(5, read.width);
    EXPECT_EQ(3, read.height);
    EXPECT_EQ(written.rgba, read.rgba);
    EXPECT_EQ(120, read.Pixel(0, 2)[1]);  // the bottom row stays at the bottom
    // Column 5 is one past the last; Pixel must answer null here rather than run on into the next
    // row.
    EXPECT_EQ(nullptr, read.Pixel(5, 0));
}

TEST(RenderImageTest, JpegIsWrittenAndReadsBackClose) {
    Engine::Image flat;
    flat.Resize(16, 16, 200, 40, 10);
    // The upper-case extension makes the test also cover names whose case differs from the usual.
    const std::string path = TempFile("flat.JPG").string();
    ASSERT_TRUE(Engine::WriteImageFile(path, flat));
    Engine::Image read;
    ASSERT_TRUE(Engine::ReadImageFile(path, read));
    ASSERT_EQ(16, read.width);
    // JPEG is lossy, so even a flat colour may come back a few steps off.
    EXPECT_NEAR(200, read.Pixel(8, 8)[0], 6);
    EXPECT_NEAR(40, read.Pixel(8, 8)[1], 6);
}

TEST(RenderImageTest, FailuresAreReportedNotThrown) {
    Engine::LogCapture log;
    Engine::Image empty;
    EXPECT_FALSE(Engine::WritePng(TempFile("empty.png").string(), empty));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "empty image"));

    Engine::Image image = Gradient(2, 2);
    // The image is valid here, which leaves the absent directory as the only reason to fail.
    EXPECT_FALSE(Engine::WritePng("/nonexistent-dir/x.png", image));

    // A known pattern goes in as the output image, so a failed read that cleared or resized it
    // would show.
    Engine::Image untouched = Gradient(2, 2);
    EXPECT_FALSE(Engine::ReadImageFile(TempFile("missing.png").string(), untouched));
    EXPECT_EQ(Gradient(2, 2).rgba, untouched.rgba);
}

TEST(RenderImageTest, WithoutACodecFilesFailWithAMessageThatNamesTheFix) {
    // This has to be a named local: a temporary would be destroyed before the calls below run.
    EngineTest::ScopedBackends<Engine::ImageCodec> none(Engine::RegisteredBackends().imageCodecs,
                                                        {});
    const std::string path = TempFile("no-codec.png").string();
    Engine::LogCapture log;
    EXPECT_FALSE(Engine::WriteImageFile(path, Gradient(2, 2)));
    EXPECT_FALSE(Engine::WriteJpeg(TempFile("no-codec.jpg").string(), Gradient(2, 2)));
    Engine::Image untouched = Gradient(2, 2);
    EXPECT_FALSE(Engine::ReadImageFile(path, untouched));
    EXPECT_EQ(Gradient(2, 2).rgba, untouched.rgba);

    // One error each for the PNG write, the JPEG write and the read. The assertion also guards the
    // index into records on the next line.
    ASSERT_EQ(log.Count(Engine::LogSeverity::Error), 3u);
    EXPECT_EQ(log.records[0].message, "Cannot write the image file " + path +
                                          ": no image codec is registered "
                                          "(Engine::RegisterBackends adds one).");
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "Cannot read the image file " + path));
    // TempFile makes only the directory, so a file here would mean the write opened it before
    // looking for a codec.
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
