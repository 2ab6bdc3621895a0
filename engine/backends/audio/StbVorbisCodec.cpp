/*
 * Turns Ogg Vorbis files into clip data, either as samples in memory or as a factory for streams.
 * Open reads the header with a short-lived decoder and checks it before anything is sized from it,
 * then picks one of the two ways. Both end in VorbisStream, which opens the file again with its
 * own decoder: once here for a whole decode, or once for each call of the clip's openStream.
 */
#include "engine/backends/audio/StbVorbisCodec.h"

#include <algorithm>
#include <vector>

// The system include folder of stb keeps its own warnings out of ours.
#include <stb_vorbis.h>

namespace Engine {
namespace {

// Longer files than this are refused: a damaged header must not make us allocate without bound.
constexpr unsigned int kMaxFrames = 48000u * 60u * 60u;
// Samples decoded whole at most (two minutes of 48 kHz stereo).
constexpr uint64_t kMaxDecodedSamples = 48000u * 60u * 2u * 2u;

// Owns one stb_vorbis handle, null when the file could not be opened. Copying is off because two
// owners would close the same handle twice.
struct Decoder {
    stb_vorbis* handle = nullptr;
    explicit Decoder(const std::filesystem::path& path) {
        int error = 0;
        handle = stb_vorbis_open_filename(path.string().c_str(), &error, nullptr);
    }
    ~Decoder() {
        if (handle != nullptr) {
            stb_vorbis_close(handle);
        }
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
};

class VorbisStream final : public AudioStream {
public:
    VorbisStream(const std::filesystem::path& path, int32_t channels)
        : decoder_(path), channels_(channels) {}

    int64_t Read(float* out, int64_t frames) override {
        if (decoder_.handle == nullptr || frames <= 0) {
            return 0;
        }
        int64_t total = 0;
        while (total < frames) {
            const int want = static_cast<int>(std::min<int64_t>(frames - total, 4096));
            // The call takes its room in floats but returns frames per channel, so only the room
            // is multiplied by the channel count.
            const int got = stb_vorbis_get_samples_float_interleaved(
                decoder_.handle, channels_, out + total * channels_, want * channels_);
            // Zero means the end of the file, so Read may return fewer frames than were asked for.
            if (got <= 0) {
                break;
            }
            total += got;
        }
        return total;
    }

    bool Seek(int64_t frame) override {
        return decoder_.handle != nullptr && frame >= 0 &&
               stb_vorbis_seek(decoder_.handle, static_cast<unsigned int>(frame)) != 0;
    }

private:
    Decoder decoder_;
    int32_t channels_;
};

}  // namespace

std::shared_ptr<AudioClipData> StbVorbisCodec::Open(const std::filesystem::path& path, bool stream,
                                                    std::string& error) {
    Decoder decoder(path);
    if (decoder.handle == nullptr) {
        error = "it is not an Ogg Vorbis file this decoder can open";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(decoder.handle);
    const unsigned int frames = stb_vorbis_stream_length_in_samples(decoder.handle);
    if (info.channels < 1 || info.channels > 8 || info.sample_rate < 1000 || frames > kMaxFrames) {
        error = "its channels, rate or length are out of range";
        return nullptr;
    }
    auto data = std::make_shared<AudioClipData>();
    data->channels = info.channels;
    data->frequency = static_cast<int32_t>(info.sample_rate);
    data->frames = frames;
    // A small file may still say it holds hours of sound: past this it is streamed instead.
    if (stream ||
        static_cast<uint64_t>(frames) * static_cast<uint64_t>(info.channels) > kMaxDecodedSamples) {
        const int32_t channels = data->channels;
        data->openStream = [path, channels]() -> std::unique_ptr<AudioStream> {
            return std::make_unique<VorbisStream>(path, channels);
        };
        return data;
    }
    data->samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(info.channels));
    VorbisStream reader(path, data->channels);
    data->frames = reader.Read(data->samples.data(), frames);
    // The header's length was only a claim; the clip keeps the frames that were really decoded.
    data->samples.resize(static_cast<size_t>(data->frames * data->channels));
    return data;
}

}  // namespace Engine
