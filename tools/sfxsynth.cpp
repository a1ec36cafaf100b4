// Turns a small text score into a sound clip: 16-bit PCM WAVE or Ogg Vorbis,
// 48 kHz stereo, chosen by the output file's extension. The same score always
// gives the same bytes: noise comes from a seeded generator of our own and the
// Ogg stream's serial number is fixed.
//
//   orrin-sfxsynth <score.sfx> <output.wav|output.ogg>
//   orrin-sfxsynth --batch <list> <folder>
//
// A batch list makes many clips of a few scores, each its own: lines of
//   <first> <count> <name> <score> <cents> <step>
// make clips n = first .. first + count - 1, named by <name> with "{n}"
// replaced by n, in <folder>; each is <score> (a path beside the list)
// transposed by <cents> + (n - first) * <step> cents (every frequency), its
// noise seed the score's plus n. The folder's "batch.stamp" is written last.
//
// A score is lines of words; '#' starts a comment.
//   length <seconds>           the clip's length (required, up to 60 s)
//   seed <integer>             the noise seed (default 1)
//   loopstart <seconds>        Ogg only: where a looping clip starts again,
//                              written as the comment LOOPSTART=<seconds>
//   quality <-0.1..1>          Ogg only: the encoder's quality (default 0.4)
//   <kind> <start> <duration> <frequency> <amplitude> <attack> <decay> [<end frequency>]
//                              one voice: kind sine, square, triangle or noise;
//                              times in seconds, frequency in Hz (sliding to the
//                              end frequency when given), amplitude 0..1, a
//                              linear attack, then an exponential decay per second

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "audiokit/vorbisencode.h"

namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxSeconds = 60.0;
constexpr double kReleaseSeconds = 0.004;  // every voice fades out over its last 4 ms: no clicks
constexpr double kFullScale = 30000.0;
constexpr long kOggSerial = 0x0551;

enum class Wave { Sine, Square, Triangle, Noise };

struct Voice {
  Wave wave = Wave::Sine;
  double start = 0.0;
  double duration = 0.0;
  double frequency = 0.0;
  double endFrequency = 0.0;
  double amplitude = 0.0;
  double attack = 0.0;
  double decay = 0.0;
};

struct Score {
  double length = 0.0;
  uint32_t seed = 1;
  std::optional<double> loopStart;
  float quality = 0.4f;
  std::vector<Voice> voices;
};

// A failure with the place it comes from.
struct Failure {
  std::string message;
};

std::optional<Wave> waveNamed(const std::string& name) {
  if (name == "sine") return Wave::Sine;
  if (name == "square") return Wave::Square;
  if (name == "triangle") return Wave::Triangle;
  if (name == "noise") return Wave::Noise;
  return std::nullopt;
}

bool readNumber(std::istringstream& words, double& value) {
  std::string word;
  if (!(words >> word)) return false;
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  return end != word.c_str() && *end == '\0' && std::isfinite(value);
}

bool inRange(double value, double low, double high) { return value >= low && value <= high; }

std::optional<Failure> parseScore(const std::string& path, Score& score) {
  std::ifstream in(path);
  if (!in) return Failure{path + ": cannot open: " + std::strerror(errno)};
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string keyword;
    if (!(words >> keyword)) continue;
    double a = 0.0;
    if (keyword == "length") {
      if (!readNumber(words, a) || !inRange(a, 0.001, kMaxSeconds)) return Failure{where + "length must be 0.001 to 60 seconds"};
      score.length = a;
    } else if (keyword == "seed") {
      if (!readNumber(words, a) || !inRange(a, 0, 4294967295.0) || a != std::floor(a)) return Failure{where + "seed must be a whole number 0 to 2^32-1"};
      score.seed = static_cast<uint32_t>(a);
    } else if (keyword == "loopstart") {
      if (!readNumber(words, a) || a < 0.0) return Failure{where + "loopstart must be a number of seconds, 0 or more"};
      score.loopStart = a;
    } else if (keyword == "quality") {
      if (!readNumber(words, a) || !inRange(a, -0.1, 1.0)) return Failure{where + "quality must be -0.1 to 1"};
      score.quality = static_cast<float>(a);
    } else if (const std::optional<Wave> wave = waveNamed(keyword)) {
      Voice v;
      v.wave = *wave;
      double* fields[] = {&v.start, &v.duration, &v.frequency, &v.amplitude, &v.attack, &v.decay};
      for (double* field : fields) {
        if (!readNumber(words, *field)) return Failure{where + keyword + " needs start, duration, frequency, amplitude, attack and decay"};
      }
      v.endFrequency = v.frequency;
      if (readNumber(words, a)) v.endFrequency = a;
      std::string extra;
      if (words >> extra) return Failure{where + "unexpected '" + extra + "'"};
      if (!inRange(v.start, 0, kMaxSeconds) || !inRange(v.duration, 0, kMaxSeconds) ||
          !inRange(v.frequency, 0, kRate / 2.0) || !inRange(v.endFrequency, 0, kRate / 2.0) ||
          !inRange(v.amplitude, 0, 1) || !inRange(v.attack, 0, kMaxSeconds) || !inRange(v.decay, 0, 1000)) {
        return Failure{where + "a voice value is out of range"};
      }
      score.voices.push_back(v);
      continue;
    } else {
      return Failure{where + "unknown word '" + keyword + "'"};
    }
    std::string extra;
    if (words >> extra) return Failure{where + "unexpected '" + extra + "'"};
  }
  if (in.bad()) return Failure{path + ": read failed"};
  if (score.length <= 0.0) return Failure{path + ": no length given"};
  if (score.loopStart && *score.loopStart >= score.length) return Failure{path + ": loopstart lies beyond the clip"};
  return std::nullopt;
}

// The score transposed by `cents` (every frequency, kept below the Nyquist
// limit), its noise seed moved on by `seedOffset`.
void Transpose(Score& score, double cents, uint32_t seedOffset) {
  const double ratio = std::pow(2.0, cents / 1200.0);
  const double limit = kRate / 2.0 - 1.0;
  for (Voice& v : score.voices) {
    v.frequency = std::min(v.frequency * ratio, limit);
    v.endFrequency = std::min(v.endFrequency * ratio, limit);
  }
  score.seed += seedOffset;
}

// xorshift32: the same sequence on every machine and library.
uint32_t nextRandom(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

double waveValue(Wave wave, double phase, uint32_t& noise) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(2.0 * kPi * phase);
    case Wave::Square:
      return phase < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle:
      return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::Noise:
      return static_cast<double>(nextRandom(noise)) / 2147483647.5 - 1.0;
  }
  return 0.0;
}

// The mix, one value per frame, -1..1.
std::vector<double> render(const Score& score) {
  const auto frames = static_cast<size_t>(std::llround(score.length * kRate));
  std::vector<double> mix(frames, 0.0);
  for (size_t index = 0; index < score.voices.size(); ++index) {
    const Voice& v = score.voices[index];
    uint32_t noise = score.seed * 2654435761u + static_cast<uint32_t>(index) + 1u;
    if (noise == 0) noise = 1;
    const auto first = static_cast<size_t>(std::llround(v.start * kRate));
    const auto count = static_cast<size_t>(std::llround(v.duration * kRate));
    double phase = 0.0;
    for (size_t i = 0; i < count && first + i < frames; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double progress = v.duration > 0.0 ? t / v.duration : 0.0;
      const double frequency = v.frequency + (v.endFrequency - v.frequency) * progress;
      const double attack = v.attack > 0.0 ? std::min(1.0, t / v.attack) : 1.0;
      const double release = std::min(1.0, (v.duration - t) / kReleaseSeconds);
      const double envelope = attack * std::exp(-t * v.decay) * std::max(0.0, release);
      mix[first + i] += v.amplitude * envelope * waveValue(v.wave, phase, noise);
      phase += frequency / kRate;
      phase -= std::floor(phase);
    }
  }
  for (double& value : mix) value = std::clamp(value, -1.0, 1.0);
  return mix;
}

void put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xFFFF));
  put16(out, static_cast<uint16_t>(v >> 16));
}

// RIFF WAVE: the RIFF size is the file's size less 8, and the data chunk's
// length is even (4 bytes per frame), so no pad byte follows it.
std::string encodeWave(const std::vector<double>& mix) {
  const auto dataBytes = static_cast<uint32_t>(mix.size() * kChannels * 2);
  std::string out = "RIFF";
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, kChannels);
  put32(out, kRate);
  put32(out, kRate * kChannels * 2);
  put16(out, kChannels * 2);
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (double value : mix) {
    const auto sample = static_cast<int16_t>(std::lround(value * kFullScale));
    for (int c = 0; c < kChannels; ++c) put16(out, static_cast<uint16_t>(sample));
  }
  return out;
}

// Fixed notation for the comment: "1.5", not "1.500000" or "1.5e+00".
std::string secondsText(double seconds) {
  char text[64];
  std::snprintf(text, sizeof(text), "%.6f", seconds);
  std::string s = text;
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (s.back() == '.') s.push_back('0');
  return s;
}

std::optional<Failure> encodeOgg(const Score& score, const std::vector<double>& mix, std::string& out) {
  std::vector<std::string> comments;
  if (score.loopStart) comments.push_back("LOOPSTART=" + secondsText(*score.loopStart));
  // The same 16-bit values the WAVE writer would store, in both channels.
  const auto sampleAt = [&mix](size_t frame, int) {
    return static_cast<float>(std::lround(mix[frame] * kFullScale)) / 32768.0f;
  };
  if (!orrin::audiokit::encodeVorbis(kChannels, kRate, score.quality, comments, kOggSerial, mix.size(), sampleAt, out)) {
    return Failure{"the Vorbis encoder refused 48 kHz stereo at quality " + std::to_string(score.quality)};
  }
  return std::nullopt;
}

// Written beside the target and renamed over it, so a failed run leaves no
// half-written clip behind for the build to take as finished.
std::optional<Failure> writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  const std::filesystem::path temporary = path.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return Failure{temporary.string() + ": cannot create: " + std::strerror(errno)};
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return Failure{temporary.string() + ": write failed"};
  }
  std::filesystem::rename(temporary, path, error);
  if (error) return Failure{path.string() + ": cannot replace: " + error.message()};
  return std::nullopt;
}

// The clip of `score` in the format `extension` (".wav" or ".ogg") names.
std::optional<Failure> synthesise(const Score& score, const std::string& scorePath, const std::string& extension,
                                  std::string& bytes) {
  if (extension == ".wav" && score.loopStart) {
    return Failure{scorePath + ": loopstart needs an .ogg output (WAVE clips loop from 0)"};
  }
  const std::vector<double> mix = render(score);
  if (extension == ".wav") {
    bytes = encodeWave(mix);
    return std::nullopt;
  }
  return encodeOgg(score, mix, bytes);
}

bool clipExtension(const std::string& extension) { return extension == ".wav" || extension == ".ogg"; }

std::optional<Failure> runBatch(const std::filesystem::path& list, const std::filesystem::path& folder) {
  std::ifstream in(list);
  if (!in) return Failure{list.string() + ": cannot open: " + std::strerror(errno)};
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    const std::string where = list.string() + ":" + std::to_string(lineNumber) + ": ";
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string firstWord;
    if (!(words >> firstWord)) continue;
    std::istringstream firstWords(firstWord);
    double first = 0.0, count = 0.0, cents = 0.0, step = 0.0;
    std::string name, scoreName;
    if (!readNumber(firstWords, first) || !readNumber(words, count) || !(words >> name >> scoreName) ||
        !readNumber(words, cents) || !readNumber(words, step)) {
      return Failure{where + "a line needs <first> <count> <name> <score> <cents> <step>"};
    }
    std::string extra;
    if (words >> extra) return Failure{where + "unexpected '" + extra + "'"};
    if (first < 0 || first != std::floor(first) || count < 1 || count != std::floor(count) || first + count > 1e6) {
      return Failure{where + "first and count must be whole numbers, first 0 or more and count 1 or more"};
    }
    const size_t at = name.find("{n}");
    const std::string extension = std::filesystem::path(name).extension().string();
    if (at == std::string::npos || name.find('/') != std::string::npos || !clipExtension(extension)) {
      return Failure{where + "the name must hold {n}, no '/', and end in .wav or .ogg"};
    }
    Score base;
    const std::string scorePath = (list.parent_path() / scoreName).string();
    if (std::optional<Failure> failure = parseScore(scorePath, base)) return failure;
    for (int i = 0; i < static_cast<int>(count); ++i) {
      const int n = static_cast<int>(first) + i;
      Score score = base;
      Transpose(score, cents + i * step, static_cast<uint32_t>(n));
      std::string bytes;
      if (std::optional<Failure> failure = synthesise(score, scorePath, extension, bytes)) return failure;
      std::string clip = name;
      clip.replace(at, 3, std::to_string(n));
      if (std::optional<Failure> failure = writeFile(folder / clip, bytes)) return failure;
    }
  }
  if (in.bad()) return Failure{list.string() + ": read failed"};
  return writeFile(folder / "batch.stamp", "made from " + list.filename().string() + "\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--batch") == 0) {
    if (std::optional<Failure> failure = runBatch(argv[2], argv[3])) {
      std::fprintf(stderr, "%s: %s\n", argv[0], failure->message.c_str());
      return 1;
    }
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <score.sfx> <output.wav|output.ogg>\n       %s --batch <list> <folder>\n", argv[0],
                 argv[0]);
    return 2;
  }
  const std::filesystem::path output = argv[2];
  const std::string extension = output.extension().string();
  if (!clipExtension(extension)) {
    std::fprintf(stderr, "%s: %s: the output must end in .wav or .ogg\n", argv[0], argv[2]);
    return 2;
  }

  Score score;
  std::optional<Failure> failure = parseScore(argv[1], score);
  std::string bytes;
  if (!failure) failure = synthesise(score, argv[1], extension, bytes);
  if (!failure) failure = writeFile(output, bytes);
  if (failure) {
    std::fprintf(stderr, "%s: %s\n", argv[0], failure->message.c_str());
    return 1;
  }
  return 0;
}
