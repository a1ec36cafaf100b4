// Writes the sample sound effects as 16-bit PCM WAVE files: short synthesised
// tones, identical on every build.
//
//   orrin-sfxsynth <output folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;

struct Partial {
  double frequency;
  double amplitude;
};

// A bell-like tone: partials under an exponential decay, with a 5 ms attack.
std::vector<int16_t> tone(const std::vector<Partial>& partials, double seconds, double decay) {
  const int frames = int(seconds * kRate);
  std::vector<int16_t> samples(size_t(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    const double t = double(i) / kRate;
    const double envelope = std::min(1.0, t / 0.005) * std::exp(-t * decay);
    double value = 0.0;
    for (const Partial& p : partials) value += p.amplitude * std::sin(2.0 * kPi * p.frequency * t);
    const auto sample = int16_t(std::lround(std::clamp(value * envelope, -1.0, 1.0) * 30000.0));
    samples[size_t(i) * 2] = sample;
    samples[size_t(i) * 2 + 1] = sample;
  }
  return samples;
}

void put16(std::ofstream& out, uint16_t v) { out.put(char(v & 0xFF)).put(char(v >> 8)); }
void put32(std::ofstream& out, uint32_t v) { put16(out, uint16_t(v & 0xFFFF)); put16(out, uint16_t(v >> 16)); }

bool writeWave(const std::filesystem::path& path, const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const uint32_t dataBytes = uint32_t(samples.size() * sizeof(int16_t));
  out.write("RIFF", 4);
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 2);  // stereo
  put32(out, kRate);
  put32(out, kRate * 4);
  put16(out, 4);
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  for (int16_t s : samples) put16(out, uint16_t(s));
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const bool ok = writeWave(folder / "chime.wav", tone({{880.0, 0.5}, {1320.0, 0.25}, {2640.0, 0.1}}, 1.2, 4.0)) &&
                  writeWave(folder / "click.wav", tone({{1760.0, 0.6}}, 0.08, 60.0));
  if (!ok) {
    std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], folder.string().c_str());
    return 1;
  }
  return 0;
}
