// Writes the fuzzers' starting inputs: a few small valid Ogg Vorbis and WAVE
// files (mono and stereo, with and without a loop-start comment, odd chunks).
// Usage: make_seeds <vorbis folder> <wave folder>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/audio_fixtures.h"

namespace {

void write(const std::filesystem::path& folder, const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orrin::test;
  if (argc != 3) return 2;
  const std::filesystem::path vorbis = argv[1];
  const std::filesystem::path wave = argv[2];

  write(vorbis, "mono", encodeOgg(1, 8000, sineSignal(2000, 1, 8000, 300.0, 8000.0)));
  write(vorbis, "stereo-loop", encodeOgg(2, 22050, sineSignal(4000, 2, 22050, 500.0, 6000.0), {"LOOPSTART=0.05"}));
  write(vorbis, "comments", encodeOgg(1, 11025, sineSignal(500, 1, 11025, 700.0, 3000.0),
                                      {"TITLE=x", "LOOPSTART=1=2", "loopstart=3"}, 0.1f));

  write(wave, "stereo16", makeWave(2, 22050, rampSignal(300, 2)));
  write(wave, "mono8", riff(chunk("fmt ", fmtPayload(1, 8000, 8)) + chunk("data", std::string(100, '\x80'))));
  write(wave, "chunks", riff(chunk("LIST", "INFOabcd") + chunk("fmt ", fmtPayload(1, 11025, 16) + "xx") +
                             chunk("fact", "1234") + chunk("data", std::string(64, '\x10'))));
  return 0;
}
