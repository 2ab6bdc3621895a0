/*
 * Turns published voice states into sound by adding each voice's scaled samples into one stereo
 * block. A voice is split in two: VoiceState carries what the main thread asks for, and
 * VoiceShared holds how far mixing has come, such as the cursor, the current gains and the stream
 * window. MixVoice applies a pending seek, picks a straight or an interpolating path, then reports
 * position and end through atomics. The plain fields of VoiceShared have no such protection, so
 * once a voice is published they belong to the mixing side.
 */
#include "engine/audio/AudioRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {
namespace {

using detail::VoiceShared;
using detail::VoiceState;

// Frames a stream voice decodes ahead of its cursor at a time.
constexpr int64_t kWindowFrames = 2048;

// The frame `index` of a streamed clip into left/right; false past its end. Reads forward
// through the stream, seeking only when the cursor jumps (a loop or a seek).
bool StreamFrame(VoiceShared& v, int64_t index, float& left, float& right) {
    const AudioClipData& clip = *v.clip;
    if (index < 0 || index >= clip.frames || !v.stream) {
        return false;
    }
    const int64_t channels = clip.channels;
    if (index < v.windowStart || index >= v.windowStart + v.windowFrames) {
        if (v.window.empty()) {
            v.window.resize(static_cast<size_t>(kWindowFrames * channels));
        }
        // streamFrame is where the stream will read next. After a window covering frames 0 to 2047
        // it is 2048, so asking for frame 2048 reads on without a seek.
        if (index != v.streamFrame) {
            if (!v.stream->Seek(index)) {
                return false;
            }
            v.streamFrame = index;
        }
        const int64_t got = v.stream->Read(v.window.data(), kWindowFrames);
        v.windowStart = v.streamFrame;
        v.windowFrames = std::max<int64_t>(got, 0);
        v.streamFrame += v.windowFrames;
        // A read that yields nothing counts as the end, even if the clip's stated length promises
        // more frames.
        if (v.windowFrames == 0) {
            return false;
        }
    }
    const float* frame = v.window.data() + (index - v.windowStart) * channels;
    left = frame[0];
    // Mono is copied to both sides; a clip with more than two channels is heard through its first
    // two. The values are copied out because the next call may refill the window.
    right = channels > 1 ? frame[1] : frame[0];
    return true;
}

// A run at steady gains, in loops simple enough for the compiler to vectorise.
void AddRun(const float* in, int32_t channels, int64_t run, float left, float right, float* out) {
    if (channels == 2) {
        for (int64_t i = 0; i < run * 2; i += 2) {
            out[i] += in[i] * left;
            out[i + 1] += in[i + 1] * right;
        }
    } else if (channels == 1) {
        for (int64_t i = 0; i < run; ++i) {
            out[i * 2] += in[i] * left;
            out[i * 2 + 1] += in[i] * right;
        }
    } else {
        for (int64_t i = 0; i < run; ++i) {
            out[i * 2] += in[i * channels] * left;
            out[i * 2 + 1] += in[i * channels + 1] * right;
        }
    }
}

bool DecodedFrame(const AudioClipData& clip, int64_t index, float& left, float& right) {
    if (index < 0 || index >= clip.frames) {
        return false;
    }
    const float* frame = clip.samples.data() + index * clip.channels;
    left = frame[0];
    right = clip.channels > 1 ? frame[1] : frame[0];
    return true;
}

bool FrameAt(VoiceShared& v, int64_t index, bool loop, float& left, float& right) {
    const AudioClipData& clip = *v.clip;
    // Wrapping here lets interpolation at the last frame of a loop blend into frame 0, so the seam
    // is as smooth as the samples allow.
    if (loop && clip.frames > 0 && index >= clip.frames) {
        index %= clip.frames;
    }
    return clip.IsStreamed() ? StreamFrame(v, index, left, right)
                             : DecodedFrame(clip, index, left, right);
}

}  // namespace

void AudioRenderer::Render(float* out, int64_t frames) {
    // Voices are added to the buffer, so it has to start from silence; with no voices the block
    // stays silent.
    std::memset(out, 0, static_cast<size_t>(frames * kChannels) * sizeof(float));
    const detail::FrameState& state = states_.Read();
    for (const VoiceState& voice : state.voices) {
        if (voice.voice && voice.voice->clip) {
            MixVoice(voice, out, frames);
        }
    }
}

void AudioRenderer::MixVoice(const VoiceState& state, float* out, int64_t frames) {
    VoiceShared& v = *state.voice;
    const AudioClipData& clip = *v.clip;
    // Requests are compared by number because the same state can be mixed for several blocks, and
    // the seek must take effect once. It comes before the pause check, so a paused voice still
    // moves to its new position.
    if (state.seekRequest != v.seekApplied) {
        v.seekApplied = state.seekRequest;
        v.cursor = static_cast<double>(std::clamp<int64_t>(state.seekTo, 0, clip.frames));
        v.finished.store(false, std::memory_order_relaxed);
        v.position.store(static_cast<int64_t>(v.cursor), std::memory_order_relaxed);
        // Released after the position is stored, so a reader that sees this request number also
        // sees the position that belongs to it.
        v.seekDone.store(state.seekRequest, std::memory_order_release);
    }
    // A new voice begins at its target gain; gliding up from the initial fields would soften its
    // attack.
    if (!v.started) {
        v.gainLeft = state.gainLeft;
        v.gainRight = state.gainRight;
        v.started = true;
    }
    // An empty clip must leave here: when looping, the run below would have length zero and never
    // advance. A paused voice keeps its old gains and glides from them when it resumes.
    if (state.paused || v.finished.load(std::memory_order_relaxed) || clip.frames <= 0) {
        return;
    }
    // Gains glide over the block, so a volume change never clicks.
    const float stepLeft = (state.gainLeft - v.gainLeft) / static_cast<float>(frames);
    const float stepRight = (state.gainRight - v.gainRight) / static_cast<float>(frames);
    float gainLeft = v.gainLeft;
    float gainRight = v.gainRight;
    bool ended = false;

    if (!clip.IsStreamed() && state.step == 1.0) {
        // The common case: decoded, at the device's rate: straight runs through the samples.
        int64_t pos = static_cast<int64_t>(v.cursor);
        int64_t n = 0;
        const int32_t channels = clip.channels;
        while (n < frames) {
            if (pos >= clip.frames) {
                if (!state.loop) {
                    ended = true;
                    break;
                }
                pos = 0;
            }
            // A run stops at the clip's end or the block's end, whichever is nearer. In a looping
            // clip of 1000 frames at position 900, a block of 512 is mixed as 100 frames and then
            // 412 from the start.
            const int64_t run = std::min(clip.frames - pos, frames - n);
            const float* in = clip.samples.data() + pos * channels;
            float* o = out + n * kChannels;
            if (stepLeft == 0 && stepRight == 0) {
                AddRun(in, channels, run, gainLeft, gainRight, o);
            } else {
                const int64_t rightOffset = channels > 1 ? 1 : 0;
                for (int64_t i = 0; i < run; ++i) {
                    o[i * 2] += in[i * channels] * gainLeft;
                    o[i * 2 + 1] += in[i * channels + rightOffset] * gainRight;
                    gainLeft += stepLeft;
                    gainRight += stepRight;
                }
            }
            pos += run;
            n += run;
        }
        v.cursor = static_cast<double>(pos);
    } else {
        double cursor = v.cursor;
        for (int64_t n = 0; n < frames; ++n) {
            if (cursor >= static_cast<double>(clip.frames)) {
                if (!state.loop) {
                    ended = true;
                    break;
                }
                // The remainder keeps the fraction: a cursor of 100.5 in a 100-frame clip
                // continues at 0.5, so the loop does not drift in pitch or timing.
                cursor = std::fmod(cursor, static_cast<double>(clip.frames));
            }
            const auto index = static_cast<int64_t>(cursor);
            const float frac = static_cast<float>(cursor - static_cast<double>(index));
            float l0 = 0, r0 = 0, l1 = 0, r1 = 0;
            if (!FrameAt(v, index, state.loop, l0, r0)) {
                ended = !state.loop;
                break;
            }
            // The last frame of a clip that does not loop has no successor, so its own value is
            // held.
            if (!FrameAt(v, index + 1, state.loop, l1, r1)) {
                l1 = l0;
                r1 = r0;
            }
            // Linear interpolation: a cursor of 10.25 takes three quarters of frame 10 and one
            // quarter of frame 11.
            out[n * 2] += (l0 + (l1 - l0) * frac) * gainLeft;
            out[n * 2 + 1] += (r0 + (r1 - r0) * frac) * gainRight;
            gainLeft += stepLeft;
            gainRight += stepRight;
            cursor += state.step;
        }
        v.cursor = cursor;
    }
    // The exact targets are stored in place of the accumulated sums, so rounding does not build up
    // and the next block sees a zero step when nothing changes.
    v.gainLeft = state.gainLeft;
    v.gainRight = state.gainRight;
    if (ended) {
        v.cursor = static_cast<double>(clip.frames);
        v.finished.store(true, std::memory_order_release);
    }
    v.position.store(static_cast<int64_t>(v.cursor), std::memory_order_release);
}

}  // namespace Engine
