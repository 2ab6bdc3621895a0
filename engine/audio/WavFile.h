#pragma once
// RIFF WAVE files read directly: PCM of 8, 16, 24 or 32 bits and 32-bit float, 1 to 8 channels.
// Every chunk length is checked against the file, so a damaged file is an error, never a read
// past its end.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Engine {

class WavFile {
public:
    /// The clip's data, decoded whole, or streamed from the file when `stream` is set. nullptr
    /// with `error` set when the file is missing or not a WAVE file this reader knows.
    static std::shared_ptr<AudioClipData> Open(const std::filesystem::path& path, bool stream,
                                               std::string& error);
    /// The same from bytes in memory (always decoded whole).
    static std::shared_ptr<AudioClipData> Decode(const std::string& bytes, std::string& error);
};

}  // namespace Engine
