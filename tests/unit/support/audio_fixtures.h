#pragma once
// Sound files made in test code: RIFF WAVE bytes written by hand, Ogg Vorbis
// encoded with libvorbisenc, and a folder archive that serves them by id.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audiokit/vorbisencode.h"
#include "temp_dir.h"
#include "vx/archive/archivesystem.h"
#include "vx/archive/filesystemarchive.h"
#include "vx/text/encoding.h"
#include "wait_for.h"

namespace orrin::test {

inline void putU16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

inline void putU32(std::string& out, uint32_t v) {
  putU16(out, v & 0xFFFF);
  putU16(out, v >> 16);
}

// A RIFF chunk: id, little-endian size, payload (no pad byte).
inline std::string chunk(const char* id, const std::string& payload, int64_t sizeField = -1) {
  std::string out(id, 4);
  putU32(out, sizeField >= 0 ? static_cast<uint32_t>(sizeField) : static_cast<uint32_t>(payload.size()));
  return out + payload;
}

inline std::string fmtPayload(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t tag = 1) {
  std::string out;
  putU16(out, tag);
  putU16(out, channels);
  putU32(out, rate);
  putU32(out, rate * channels * (bits / 8u));
  putU16(out, static_cast<uint16_t>(channels * (bits / 8u)));
  putU16(out, bits);
  return out;
}

// "RIFF", size (the body's length + 4 unless given), "WAVE", body.
inline std::string riff(const std::string& body, int64_t sizeField = -1) {
  std::string out = "RIFF";
  putU32(out, sizeField >= 0 ? static_cast<uint32_t>(sizeField) : static_cast<uint32_t>(body.size() + 4));
  return out + "WAVE" + body;
}

inline std::string pcmBytes(const std::vector<int16_t>& samples) {
  std::string out(samples.size() * 2, '\0');
  std::memcpy(out.data(), samples.data(), out.size());
  return out;
}

// A plain 16-bit PCM WAVE file.
inline std::string makeWave(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples) {
  return riff(chunk("fmt ", fmtPayload(channels, rate, 16)) + chunk("data", pcmBytes(samples)));
}

// Interleaved frames whose every sample differs from its neighbours: left
// counts up, right counts down, both wrapping well inside 16 bits.
inline std::vector<int16_t> rampSignal(uint32_t frames, uint16_t channels) {
  std::vector<int16_t> out;
  out.reserve(static_cast<size_t>(frames) * channels);
  for (uint32_t i = 0; i < frames; ++i) {
    const int value = static_cast<int>(i % 30011u) - 15005;
    out.push_back(static_cast<int16_t>(value));
    if (channels == 2) out.push_back(static_cast<int16_t>(-value / 2));
  }
  return out;
}

inline std::vector<int16_t> constantSignal(uint32_t frames, uint16_t channels, int16_t value) {
  return std::vector<int16_t>(static_cast<size_t>(frames) * channels, value);
}

// A sine wave, for content a lossy codec keeps well.
inline std::vector<int16_t> sineSignal(uint32_t frames, uint16_t channels, uint32_t rate, double hertz, double amplitude) {
  std::vector<int16_t> out;
  out.reserve(static_cast<size_t>(frames) * channels);
  for (uint32_t i = 0; i < frames; ++i) {
    const auto value = static_cast<int16_t>(amplitude * std::sin(2.0 * 3.14159265358979 * hertz * i / rate));
    for (uint16_t c = 0; c < channels; ++c) out.push_back(value);
  }
  return out;
}

// Ogg Vorbis of the samples, with the given user comments ("KEY=value").
inline std::string encodeOgg(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples,
                             const std::vector<std::string>& comments = {}, float quality = 0.6f) {
  std::string out;
  const auto sampleAt = [&samples, channels](size_t frame, int c) { return samples[frame * channels + c] / 32768.0f; };
  if (!orrin::audiokit::encodeVorbis(channels, static_cast<long>(rate), quality, comments, 0x5EED,
                                     samples.size() / channels, sampleAt, out)) {
    return {};
  }
  return out;
}

// The process-wide archive system, serving files added by name (the name is
// also the id's text, as the game's sound keys are). Destroyed with the object.
class ClipArchive {
 public:
  ClipArchive() {
    vx::ArchiveSystem::create();
    vx::ArchiveSystem::get()->registerFactory(std::make_unique<vx::FileSystemArchiveFactory>());
  }
  ~ClipArchive() { vx::ArchiveSystem::destroy(); }
  ClipArchive(const ClipArchive&) = delete;
  ClipArchive& operator=(const ClipArchive&) = delete;

  // Stores the bytes as `name` + `extension` in an archive of its own; returns the clip id.
  uint32_t add(const std::string& name, const std::string& bytes, const std::string& extension = ".snd") {
    const std::string archive = "a" + std::to_string(count_++);
    const std::filesystem::path folder = std::filesystem::path(dir_.path()) / archive;
    const std::filesystem::path file = folder / (name + extension);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    vx::ArchiveSystem::get()->mount(dir_.wpath(), vx::utf8ToWide(archive), u"FileSystem");
    return vx::makeStringId(vx::utf8ToWide(name));
  }

 private:
  TempDir dir_;
  int count_ = 0;
};

// The start of the audio sources' refill thread name: the system keeps 15 bytes of a name.
inline const std::string RefillThreadPrefix = "[vx] AudioSour";

// Threads of this process whose name starts with `prefix`.
inline int countThreadsNamed(const std::string& prefix) {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.rfind(prefix, 0) == 0) ++count;
  }
  return count;
}

// Threads named so once the ones just joined are gone: the kernel reaps a
// thread a moment after the futex a join waits on is cleared, so its task can
// still be listed when the join returns.
inline int countThreadsNamedAfterJoins(const std::string& prefix) {
  waitFor([&] { return countThreadsNamed(prefix) == 0; }, std::chrono::seconds(2));
  return countThreadsNamed(prefix);
}

}  // namespace orrin::test
