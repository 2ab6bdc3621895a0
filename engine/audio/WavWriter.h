#pragma once
// Writes interleaved float frames as a 16-bit PCM WAVE file while they arrive; the header's
// lengths are filled in when the file is closed.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace Engine {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    /// False (with `error` set) when the file cannot be created.
    bool Open(const std::filesystem::path& path, int32_t channels, int32_t frequency,
              std::string& error);
    /// Samples outside -1..1 are clipped.
    void Write(const float* interleaved, int64_t frames);
    /// Completes the header; also done by the destructor.
    void Close();
    bool IsOpen() const { return file_.is_open(); }
    int64_t FramesWritten() const { return frames_; }

private:
    std::ofstream file_;
    int32_t channels_ = 2;
    int32_t frequency_ = 48000;
    int64_t frames_ = 0;
};

}  // namespace Engine
