#pragma once
// A decoder of a compressed sound format, provided by a backend (Ogg Vorbis). WAV is read by the
// engine itself (WavFile.h).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Engine {

class AudioCodec {
public:
    virtual ~AudioCodec() = default;
    /// Whether files with this extension (".ogg", lower case) are this codec's.
    virtual bool Handles(std::string_view extension) const = 0;
    /// The clip's data, decoded whole or streamed from the file; nullptr with `error` set when
    /// the file cannot be read.
    virtual std::shared_ptr<AudioClipData> Open(const std::filesystem::path& path, bool stream,
                                                std::string& error) = 0;
};

}  // namespace Engine
