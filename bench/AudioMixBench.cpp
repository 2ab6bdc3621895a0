// Mixing 32 playing sources for one second of 48 kHz stereo, beside the floor: a plain sum of
// the same samples with the same gains into the same buffer, in the same run. The counters give
// both CPU times and their ratio (the goal is a mix within 3x of the floor).
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRenderer.h"

namespace {

constexpr int kSources = 32;
constexpr int kFrequency = 48000;
constexpr int64_t kBlock = 512;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::vector<std::unique_ptr<Engine::AudioClip>> Clips() {
    std::vector<std::unique_ptr<Engine::AudioClip>> clips;
    for (int i = 0; i < kSources; ++i) {
        std::vector<float> samples(static_cast<size_t>(kFrequency) * 2);
        for (size_t s = 0; s < samples.size(); ++s) {
            samples[s] =
                0.01f * static_cast<float>(std::sin(0.001 * static_cast<double>(s * (i + 1))));
        }
        clips.push_back(Engine::AudioClip::FromSamples("bench", 2, kFrequency, std::move(samples)));
    }
    return clips;
}

// One second through the renderer: 32 looping voices, blocks as a device asks for them.
double MixSecond(Engine::AudioRenderer& renderer, std::vector<float>& out) {
    const double start = ThreadCpuSeconds();
    for (int64_t done = 0; done < kFrequency; done += kBlock) {
        const int64_t frames = std::min(kBlock, kFrequency - done);
        renderer.Render(out.data() + done * 2, frames);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    return ThreadCpuSeconds() - start;
}

// The same samples summed with the same gains, nothing else.
double SumSecond(const std::vector<std::unique_ptr<Engine::AudioClip>>& clips,
                 std::vector<float>& out) {
    const double start = ThreadCpuSeconds();
    std::fill(out.begin(), out.end(), 0.0f);
    for (const auto& clip : clips) {
        const float* in = clip->Data()->samples.data();
        for (size_t s = 0; s < out.size(); s += 2) {
            out[s] += in[s] * 0.5f;
            out[s + 1] += in[s + 1] * 0.25f;
        }
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    return ThreadCpuSeconds() - start;
}

void BM_MixThirtyTwoSourcesOneSecond(benchmark::State& state) {
    const auto clips = Clips();
    Engine::AudioRenderer renderer;
    Engine::detail::FrameState& frame = renderer.Back();
    for (const auto& clip : clips) {
        auto voice = std::make_shared<Engine::detail::VoiceShared>();
        voice->clip = clip->Data();
        frame.voices.push_back({voice, 0.5f, 0.25f, 1.0, true, false, 0, 0});
    }
    renderer.Publish();
    std::vector<float> out(static_cast<size_t>(kFrequency) * 2);
    double mixed = 0;
    double floor = 0;
    for (auto _ : state) {
        mixed += MixSecond(renderer, out);
        floor += SumSecond(clips, out);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["mix_ms"] = mixed / n * 1e3;
    state.counters["floor_ms"] = floor / n * 1e3;
    state.counters["ratio"] = floor > 0 ? mixed / floor : 0;
}
BENCHMARK(BM_MixThirtyTwoSourcesOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
