/*
 * Turns RIFF WAVE bytes into AudioClipData, either decoded whole to float samples or as a factory
 * for streams that decode on demand. ReadLayout walks the chunks through a ReadAt callback, so the
 * same parser serves bytes in memory and an open file. The WavLayout it fills then drives the
 * rest: Convert uses it to interpret the raw samples, and WavStream uses it to find any frame in
 * the file. Nothing is converted before ReadLayout has accepted the format and bounded the frame
 * count.
 */
#include "engine/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <utility>

namespace Engine {
namespace {

// The values equal the format tags stored in the file, but ReadLayout checks the raw tag first, so
// other tags never reach this type.
enum class SampleFormat : int32_t { Pcm = 1, Float = 3 };

// Filled by ReadLayout and complete only when that returns true. dataOffset counts bytes from the
// start of the file; frames counts whole frames that are really present.
struct WavLayout {
    int32_t channels = 0;
    int32_t frequency = 0;
    int32_t bitsPerSample = 0;
    SampleFormat format = SampleFormat::Pcm;
    uint64_t dataOffset = 0;
    int64_t frames = 0;

    // Bytes of one sample for every channel: 16-bit stereo gives 2 * (16 / 8) = 4. It is a divisor
    // elsewhere, so it may only be used once the format has been accepted, which keeps it at 1 or
    // more.
    int32_t FrameBytes() const { return channels * (bitsPerSample / 8); }
};

using ReadAt = std::function<bool(uint64_t offset, char* out, size_t count)>;

// Assembles the value byte by byte, so neither the host's byte order nor the alignment of p
// matters. The top byte is widened to unsigned before its shift, since 0x80 or more shifted by 24
// would not fit a signed int.
uint32_t Le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<uint32_t>(u[3]) << 24);
}

uint16_t Le16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(u[0] | (u[1] << 8));
}

// Walks the chunks: at most this many, so a file of empty chunks cannot keep the walk going.
constexpr int kMaxChunks = 64;

// Stops at the first data chunk, so chunks after it are never looked at. On false, error is set
// and layout may be partly filled.
bool ReadLayout(const ReadAt& read, uint64_t size, WavLayout& layout, std::string& error) {
    char head[12];
    if (size < 12 || !read(0, head, 12) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    uint64_t offset = 12;
    for (int chunk = 0; chunk < kMaxChunks && offset + 8 <= size; ++chunk) {
        char header[8];
        if (!read(offset, header, 8)) {
            break;
        }
        // Held in 64 bits so that adding a length near 4 GB to the offset cannot wrap and send the
        // walk backwards.
        const uint64_t length = Le32(header + 4);
        const uint64_t body = offset + 8;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            char fmt[16];
            if (length < 16 || body + 16 > size || !read(body, fmt, 16)) {
                error = "its format chunk is cut short";
                return false;
            }
            uint16_t tag = Le16(fmt);
            // The sub-format starts 24 bytes into the chunk body, beyond the 16 bytes already
            // read, so its two tag bytes need a bounds check and a read of their own.
            if (tag == 0xfffe && length >= 40) {  // extensible: the real tag opens the sub-format
                char sub[2];
                if (body + 26 > size || !read(body + 24, sub, 2)) {
                    error = "its format chunk is cut short";
                    return false;
                }
                tag = Le16(sub);
            }
            layout.channels = Le16(fmt + 2);
            layout.frequency = static_cast<int32_t>(Le32(fmt + 4));
            layout.bitsPerSample = Le16(fmt + 14);
            layout.format = tag == 3 ? SampleFormat::Float : SampleFormat::Pcm;
            const bool known =
                (tag == 1 && (layout.bitsPerSample == 8 || layout.bitsPerSample == 16 ||
                              layout.bitsPerSample == 24 || layout.bitsPerSample == 32)) ||
                (tag == 3 && layout.bitsPerSample == 32);
            // These limits also protect later arithmetic: at least one channel of at least 8 bits
            // keeps FrameBytes above zero. A stored rate too large for int32_t turns negative in
            // the cast and fails the lower bound.
            if (!known || layout.channels < 1 || layout.channels > 8 || layout.frequency < 1000 ||
                layout.frequency > 384000) {
                error =
                    "its sample format is not one this reader knows (PCM 8/16/24/32 bits or "
                    "32-bit float, 1 to 8 channels)";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            // The byte count can only be turned into frames once the sample size is known.
            if (!haveFormat) {
                error = "its data comes before its format";
                return false;
            }
            // A length that promises more than the file holds is cut to what is there, and the
            // division drops a partial last frame. With 16-bit stereo, a promised 1000 bytes and
            // 402 present give 402 / 4 = 100 frames.
            const uint64_t available = size - body;
            const uint64_t bytes = length < available ? length : available;
            layout.dataOffset = body;
            layout.frames =
                static_cast<int64_t>(bytes / static_cast<uint64_t>(layout.FrameBytes()));
            return true;
        }
        // Chunks are padded to an even length, and the pad byte is not counted in the length. A
        // chunk at 12 with length 5 has its body at 20 and the next header at 26, not 25.
        offset = body + length + (length & 1);
    }
    error = haveFormat ? "it has no data chunk" : "it has no format chunk";
    return false;
}

// The caller provides frames * FrameBytes() bytes of input and room for frames * channels floats.
// Integer samples are divided by the size of their most negative value, so 16-bit -32768 becomes
// -1 and 16384 becomes 0.5.
void Convert(const WavLayout& layout, const char* in, int64_t frames, float* out) {
    const int64_t count = frames * layout.channels;
    const auto* u = reinterpret_cast<const unsigned char*>(in);
    for (int64_t i = 0; i < count; ++i) {
        switch (layout.bitsPerSample) {
            case 8:
                // Unlike the wider formats, 8-bit samples are unsigned with silence at 128: 0
                // becomes -1 and 192 becomes 0.5.
                out[i] = (static_cast<float>(u[i]) - 128.0f) / 128.0f;
                break;
            case 16:
                out[i] = static_cast<float>(static_cast<int16_t>(Le16(in + i * 2))) / 32768.0f;
                break;
            case 24: {
                // The three bytes go into the upper part of a 32-bit value, so the sample's sign
                // bit lands on the int's and no separate sign extension is needed. Bytes 00 00 40
                // give 0x40000000, which is 0.5 after the division.
                const int32_t v = static_cast<int32_t>((u[i * 3] << 8) | (u[i * 3 + 1] << 16) |
                                                       (static_cast<uint32_t>(u[i * 3 + 2]) << 24));
                out[i] = static_cast<float>(v) / 2147483648.0f;
                break;
            }
            default:
                if (layout.format == SampleFormat::Float) {
                    float f;
                    const uint32_t bits = Le32(in + i * 4);
                    std::memcpy(&f, &bits, 4);
                    out[i] = f == f ? f : 0.0f;  // NaN would poison the whole mix
                } else {
                    out[i] =
                        static_cast<float>(static_cast<int32_t>(Le32(in + i * 4))) / 2147483648.0f;
                }
                break;
        }
    }
}

// Decodes one clip from its own file handle, so several streams of the same clip keep separate
// positions. A file that fails to open shows up as Read returning 0.
class WavStream final : public AudioStream {
public:
    WavStream(const std::filesystem::path& path, WavLayout layout)
        : file_(path, std::ios::binary), layout_(layout) {
        Seek(0);
    }

    int64_t Read(float* out, int64_t frames) override {
        // Limited to the frames left in the data chunk, so chunks that follow it are not played as
        // sound.
        const int64_t count = std::min(frames, layout_.frames - frame_);
        if (count <= 0 || !file_) {
            return 0;
        }
        bytes_.resize(static_cast<size_t>(count * layout_.FrameBytes()));
        file_.read(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
        // Only whole frames count when the file ends early. Such a short read also leaves the
        // stream in a failed state, so later reads return 0 until a Seek clears it.
        const int64_t got = file_.gcount() / layout_.FrameBytes();
        Convert(layout_, bytes_.data(), got, out);
        frame_ += got;
        return got;
    }

    // A frame equal to the clip's length is accepted and makes the next Read return 0; anything
    // beyond is refused without moving.
    bool Seek(int64_t frame) override {
        if (frame < 0 || frame > layout_.frames) {
            return false;
        }
        // An earlier short read leaves the fail bit set, and seekg does nothing while it is.
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(
            layout_.dataOffset + static_cast<uint64_t>(frame * layout_.FrameBytes())));
        frame_ = frame;
        return static_cast<bool>(file_);
    }

private:
    std::ifstream file_;
    WavLayout layout_;
    int64_t frame_ = 0;
    std::vector<char> bytes_;
};

// Sets only the description; the caller adds either the samples or openStream.
std::shared_ptr<AudioClipData> MakeData(const WavLayout& layout) {
    auto data = std::make_shared<AudioClipData>();
    data->channels = layout.channels;
    data->frequency = layout.frequency;
    data->frames = layout.frames;
    return data;
}

}  // namespace

std::shared_ptr<AudioClipData> WavFile::Decode(const std::string& bytes, std::string& error) {
    const ReadAt read = [&bytes](uint64_t offset, char* out, size_t count) {
        if (offset + count > bytes.size()) {
            return false;
        }
        std::memcpy(out, bytes.data() + offset, count);
        return true;
    };
    WavLayout layout;
    if (!ReadLayout(read, bytes.size(), layout, error)) {
        return nullptr;
    }
    auto data = MakeData(layout);
    data->samples.resize(static_cast<size_t>(layout.frames * layout.channels));
    Convert(layout, bytes.data() + layout.dataOffset, layout.frames, data->samples.data());
    return data;
}

std::shared_ptr<AudioClipData> WavFile::Open(const std::filesystem::path& path, bool stream,
                                             std::string& error) {
    std::ifstream file(path, std::ios::binary);
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (!file || ec) {
        error = "cannot open '" + path.string() + "'";
        return nullptr;
    }
    if (!stream) {
        std::string bytes(static_cast<size_t>(size), '\0');
        file.read(bytes.data(), static_cast<std::streamsize>(size));
        return Decode(bytes, error);
    }
    // Each call seeks for itself, and clears first so that one failed read does not spoil the
    // next.
    const ReadAt read = [&file](uint64_t offset, char* out, size_t count) {
        file.clear();
        file.seekg(static_cast<std::streamoff>(offset));
        file.read(out, static_cast<std::streamsize>(count));
        return static_cast<size_t>(file.gcount()) == count;
    };
    WavLayout layout;
    if (!ReadLayout(read, size, layout, error)) {
        return nullptr;
    }
    auto data = MakeData(layout);
    // Captures path and layout by value because the function outlives this call and its local
    // file. Each call opens the file anew and skips parsing the header.
    data->openStream = [path, layout]() -> std::unique_ptr<AudioStream> {
        return std::make_unique<WavStream>(path, layout);
    };
    return data;
}

}  // namespace Engine
