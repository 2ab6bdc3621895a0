#pragma once
// Ogg Vorbis files through stb_vorbis: decoded whole, or streamed with one decoder per voice.

#include "engine/audio/AudioCodec.h"

namespace Engine {

class StbVorbisCodec final : public AudioCodec {
public:
    bool Handles(std::string_view extension) const override { return extension == ".ogg"; }
    std::shared_ptr<AudioClipData> Open(const std::filesystem::path& path, bool stream,
                                        std::string& error) override;
};

}  // namespace Engine
