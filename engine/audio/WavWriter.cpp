/*
 * Streams float audio into a 16-bit PCM WAVE file whose length is unknown until the end. Open
 * writes a header for zero frames to reserve its space, Write appends samples and counts frames,
 * and Close goes back to overwrite the header with the final count.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

void Put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
    const char bytes[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                           static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
    out.write(bytes, 4);
}

// Always 44 bytes, so the second call from Close covers the first exactly and leaves the samples
// alone. For 100 stereo frames dataBytes is 400 and the RIFF length 436; the cap keeps that sum
// within 32 bits.
void WriteHeader(std::ofstream& out, int32_t channels, int32_t frequency, int64_t frames) {
    const uint32_t dataBytes =
        static_cast<uint32_t>(std::min<int64_t>(frames * channels * 2, int64_t{0xffffffff} - 36));
    out.write("RIFF", 4);
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(frequency));
    Put32(out, static_cast<uint32_t>(frequency * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
}

}  // namespace

WavWriter::~WavWriter() {
    Close();
}

bool WavWriter::Open(const std::filesystem::path& path, int32_t channels, int32_t frequency,
                     std::string& error) {
    // Must come before the fields change, because finishing a file still open needs its own
    // channels, rate and frame count.
    Close();
    channels_ = std::clamp(channels, 1, 8);
    frequency_ = std::max(frequency, 1);
    frames_ = 0;
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_) {
        error = "cannot create '" + path.string() + "'";
        return false;
    }
    WriteHeader(file_, channels_, frequency_, 0);
    return true;
}

// Expects frames * channels_ floats, with channels_ as clamped by Open. Does nothing while no file
// is open.
void WavWriter::Write(const float* interleaved, int64_t frames) {
    if (!file_.is_open() || frames <= 0) {
        return;
    }
    std::vector<char> bytes(static_cast<size_t>(frames * channels_) * 2);
    for (size_t i = 0; i < bytes.size() / 2; ++i) {
        const float clipped = std::clamp(interleaved[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps +1 within int16_t. For example 0.5 gives 16383.5, rounded to
        // 16384 and stored as bytes 00 40.
        const auto value = static_cast<int16_t>(std::lround(clipped * 32767.0f));
        bytes[i * 2] = static_cast<char>(value & 0xff);
        bytes[i * 2 + 1] = static_cast<char>((static_cast<uint16_t>(value) >> 8) & 0xff);
    }
    file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    frames_ += frames;
}

// Calling it again is harmless, and frames_ keeps its value until the next Open.
void WavWriter::Close() {
    if (!file_.is_open()) {
        return;
    }
    file_.seekp(0);
    WriteHeader(file_, channels_, frequency_, frames_);
    file_.close();
}

}  // namespace Engine
