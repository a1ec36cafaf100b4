// Movie playback as fast as it goes: the player decoding and presenting a
// 640x360 VP8 movie and a 1280x720 VP9 movie (pictures per second, and the
// main thread's time per texture upload on the GL device), beside raw libvpx
// decoding of the same frames as the floor.
//
// The VP8 movie comes from our recipe encoder, the VP9 one from Debian's
// ffmpeg (skipped without it). Needs a GL context: SDL's offscreen driver.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "movie/moviegen.h"
#include "platform/gl/glgraphicsdevice.h"
#include "support/gl_session.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/movie/avdecoders.h"
#include "vx/movie/webmavplayer.h"
#include "vx/platform/backends.h"
#include "vx/platform/clock.h"
#include "vx/system/logging.h"

// A namespace of its own: the unity batch's later files must not see vx's names.
namespace orrin_movie_bench {
namespace {

using namespace vx;

// A clock a million times too fast: every picture is late, so nothing waits.
class RushClock final : public Clock {
 public:
  int64_t nowNanoseconds() const override { return (systemClock().nowNanoseconds() - origin_) * 1000000; }
  void sleepNanoseconds(int64_t) override {}

 private:
  int64_t origin_ = systemClock().nowNanoseconds();
};

std::shared_ptr<DataStream> streamOf(const std::vector<uint8_t>& bytes) {
  void* copy = std::malloc(bytes.size());
  std::memcpy(copy, bytes.data(), bytes.size());
  return std::make_shared<MemoryStream>(copy, bytes.size(), true);
}

struct Movies {
  std::vector<uint8_t> vp8;  // 640x360, 4 s at 25 fps
  std::vector<uint8_t> vp9;  // 1280x720, 4 s at 30 fps; empty without ffmpeg

  Movies() {
    std::string error;
    auto recipe = orrin::movie::parseRecipe(
        R"({"width": 640, "height": 360, "fps": 25, "seconds": 4, "background": [30, 60, 90],
            "shapes": [{"kind": "circle", "color": [240, 200, 60], "radius": 50, "from": [60, 60], "to": [580, 300]},
                       {"kind": "rect", "color": [200, 40, 40], "size": [120, 80], "from": [600, 40], "to": [40, 320]}]})",
        error);
    if (auto movie = recipe ? orrin::movie::buildMovie(*recipe, error) : std::nullopt) vp8 = orrin::movie::writeWebm(*movie);
    const std::string path = (std::filesystem::temp_directory_path() / "orrin-bench-vp9.webm").string();
    const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=1280x720:rate=30:duration=4 "
                                "-c:v libvpx-vp9 -pix_fmt yuv420p -b:v 2M -deadline realtime -cpu-used 8 " + path +
                                " >/dev/null 2>&1";
    if (std::system(command.c_str()) == 0) {
      std::ifstream in(path, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      const std::string s = text.str();
      vp9.assign(s.begin(), s.end());
      std::filesystem::remove(path);
    }
  }
};

// The GL device for one player benchmark, with warnings only (every picture
// is late here); the log threshold is put back at the end.
class PlayerSession {
 public:
  PlayerSession() : threshold_(Logging::getThreshold()) { Logging::setThreshold(LogWarning); }
  ~PlayerSession() { Logging::setThreshold(threshold_); }
  PlayerSession(const PlayerSession&) = delete;
  PlayerSession& operator=(const PlayerSession&) = delete;
  bool ok() const { return gl_.ok(); }

 private:
  int threshold_;
  GLSession gl_;
};

Movies& movies() {
  static Movies* m = new Movies();  // lives to the end of the process
  return *m;
}

const std::vector<uint8_t>& pick(int which) { return which == 0 ? movies().vp8 : movies().vp9; }

// libvpx alone: every compressed frame of the movie decoded, every picture fetched.
void BM_MovieRawDecode(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = pick(static_cast<int>(state.range(0)));
  if (bytes.empty()) {
    state.SkipWithError("no movie (ffmpeg missing?)");
    return;
  }
  WebmDemuxer demuxer;
  demuxer.open(streamOf(bytes));
  std::vector<std::vector<uint8_t>> frames;
  AvPacket packet;
  while (demuxer.readFrame(&packet, nullptr)) frames.emplace_back(packet.data, packet.data + packet.size);
  int64_t pictures = 0;
  for (auto _ : state) {
    AvVideoDecoder decoder;
    decoder.initialize(demuxer.getVideoCodec());
    for (const auto& f : frames) {
      decoder.decode(f.data(), static_cast<uint32_t>(f.size()));
      AvPicture picture;
      while (decoder.nextPicture(picture)) {
        benchmark::DoNotOptimize(picture.planes[0][0]);
        ++pictures;
      }
    }
  }
  state.counters["pictures/s"] = benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MovieRawDecode)->Arg(0)->Arg(1)->ArgNames({"vp9"})->Unit(benchmark::kMillisecond)->UseRealTime();

// The player in steady state: one looping movie played with no pacing, the
// main thread uploading each new picture into the GL textures as it arrives;
// an iteration is one pass through the movie.
void BM_MoviePlayer(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = pick(static_cast<int>(state.range(0)));
  PlayerSession session;
  if (bytes.empty() || !session.ok()) {
    state.SkipWithError("no movie or no GL device");
    return;
  }
  RushClock clock;
  AvPlayerServices services;
  services.clock = &clock;
  WebmAvPlayer player(services);
  if (!player.open(streamOf(bytes), true, 0.0)) {
    state.SkipWithError("the movie did not open");
    return;
  }
  size_t perPass = 0;
  for (const WebmDemuxer::Block& b : player.getDemuxer().getBlocks()) perPass += b.frameCount;
  perPass -= state.range(0) == 1 ? 3 : 0;  // frame threading keeps the last pictures of a pass back
  player.play();
  uint64_t seen = player.getPicturesShown();
  int64_t uploads = 0;
  double uploadSeconds = 0;
  const uint64_t first = seen;
  for (auto _ : state) {
    const uint64_t target = seen + perPass;
    while (seen < target) {
      const uint64_t shown = player.getPicturesShown();
      if (shown == seen) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));  // a game frame loop polls, it does not spin
        continue;
      }
      seen = shown;
      const auto t0 = std::chrono::steady_clock::now();
      player.updateTexture();
      uploadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      ++uploads;
    }
  }
  state.counters["pictures/s"] = benchmark::Counter(static_cast<double>(seen - first), benchmark::Counter::kIsRate);
  state.counters["upload_ms"] = uploads ? uploadSeconds * 1000.0 / static_cast<double>(uploads) : 0.0;
  player.close();
}
BENCHMARK(BM_MoviePlayer)->Arg(0)->Arg(1)->ArgNames({"vp9"})->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening a movie: the index, the frame memory, the textures, the decoder's start.
void BM_MovieOpen(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = pick(static_cast<int>(state.range(0)));
  PlayerSession session;
  if (bytes.empty() || !session.ok()) {
    state.SkipWithError("no movie or no GL device");
    return;
  }
  WebmAvPlayer player(AvPlayerServices{});
  for (auto _ : state) {
    if (!player.open(streamOf(bytes), false, 0.0)) state.SkipWithError("the movie did not open");
    player.close();
  }
}
BENCHMARK(BM_MovieOpen)->Arg(0)->Arg(1)->ArgNames({"vp9"})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orrin_movie_bench
