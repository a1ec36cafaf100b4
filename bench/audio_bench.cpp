// The software mixer's cost for one 1024-frame output block (21.3 ms of sound
// at 48 kHz) with 1, 16 and 64 voices playing: 44.1 kHz stereo clips, so every
// voice is resampled. "realtime" is the block's mixing time as a share of the
// time the block lasts, in percent.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "vx/audio/softmixer.h"

namespace {

void MixBlock(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  auto mixer = vx::SoftMixer::create();
  vx::SoftBufferFormat format;
  format.channels = 2;
  format.bitsPerSample = 16;
  format.sampleRate = 44100;
  const uint32_t bytes = 44100 * 4;  // one second, looping

  std::vector<int16_t> tone(44100 * 2);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>(3000.0 * std::sin(0.05 * static_cast<double>(i)));
  std::vector<std::unique_ptr<vx::SoftSoundBuffer>> buffers;
  for (int v = 0; v < voices; ++v) {
    auto buffer = mixer->createBuffer(format, bytes);
    vx::SoftSoundBuffer::Region first, second;
    buffer->lock(0, bytes, first, second);
    std::memcpy(first.data, tone.data(), first.bytes);
    buffer->unlock();
    buffer->setVolume(-600 - 10 * v);
    buffer->setPan((v % 5 - 2) * 1000);
    buffer->setCurrentPosition(static_cast<uint32_t>(v) * 4000u % bytes);
    buffer->play(true);
    buffers.push_back(std::move(buffer));
  }

  std::vector<int16_t> out(vx::SoftMixer::BlockFrames * vx::SoftMixer::Channels);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    mixer->mix(out.data(), vx::SoftMixer::BlockFrames);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double blockSeconds = static_cast<double>(vx::SoftMixer::BlockFrames) / vx::SoftMixer::SampleRate;
  state.counters["realtime%"] = 100.0 * elapsed / (blockSeconds * static_cast<double>(state.iterations()));
}

BENCHMARK(MixBlock)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
