// The movie player on the null graphics device and a mixer the test runs:
// playing to the end, looping, stopping, pictures against their source
// frames, and the pieces around it (clock pacing, volume, quad, codecs).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/null/fakeclock.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/files.h"
#include "support/movie_media.h"
#include "support/stderr_capture.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"
#include "vx/audio/softmixer.h"
#include "vx/audio/softsoundbuffer.h"
#include "vx/graphics/resourcebuffer.h"
#include "vx/graphics/texture.h"
#include "vx/movie/avdecoders.h"
#include "vx/movie/movierenderer.h"
#include "vx/movie/webmavplayer.h"
#include "vx/system/logging.h"

namespace {

using namespace std::chrono_literals;
using orrin::test::bytesStream;
using orrin::test::FastClock;
using orrin::test::recipeMovie;
using vx::WebmAvPlayer;

// 1 s, 10 pictures of 64x36, and 48 kHz stereo Vorbis.
constexpr const char* kSmallMovie = R"({"width": 64, "height": 36, "fps": 10, "seconds": 1,
  "background": [20, 40, 200],
  "shapes": [{"kind": "rect", "color": [250, 250, 250], "size": [16, 16], "from": [8, 8], "to": [56, 28]}],
  "audio": {"rate": 48000, "channels": 2}})";
// 2 s, 20 pictures of 32x18, no sound.
constexpr const char* kSilentMovie = R"({"width": 32, "height": 18, "fps": 10, "seconds": 2,
  "shapes": [{"kind": "circle", "color": [255, 0, 0], "radius": 6, "from": [0, 9], "to": [32, 9]}]})";
// 14 s at 2 pictures a second, a key frame every 5 s.
constexpr const char* kLongMovie = R"({"width": 16, "height": 16, "fps": 2, "seconds": 14, "keyframeInterval": 5,
  "shapes": [{"kind": "rect", "color": [0, 255, 0], "size": [4, 4], "from": [0, 0], "to": [16, 16]}]})";

using orrin::test::waitFor;

// How long a movie may take to play out: it decodes on a thread of its own,
// slowly under the sanitizers.
constexpr std::chrono::milliseconds kPlayLimit = 30s;

// No sound device pulls from the mixer: sound moves only while a test runs the mixer thread. Tests
// keep their player as a local, so it is gone before TearDown stops that thread and before the
// members its callback uses are destroyed.
class MoviePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.initialize());
    mixer_ = vx::SoftMixer::create();
    vx::Logging::setThreshold(vx::LogWarning);  // late pictures log at INFO
  }
  // Stops the mixer thread even when a failed ASSERT left the test early; destroying a std::thread
  // that is still joinable would terminate the program. The log threshold is global, and the
  // AvClock pacing test needs INFO lines again.
  void TearDown() override {
    stopMixing();
    vx::Logging::setThreshold(vx::LogInfo);
  }

  // Without a clock argument the player runs in real time. The callback captures this, so a player
  // must not outlive the fixture, and it locks because pictures may be reported while the test
  // thread reads times().
  vx::AvPlayerServices services(vx::Clock* clock = nullptr) {
    vx::AvPlayerServices s;
    s.clock = clock;
    s.mixer = mixer_;
    s.device = &device_;
    s.onPictureShown = [this](int64_t t) {
      std::lock_guard lock(timesMutex_);
      times_.push_back(t);
    };
    return s;
  }

  // Plays the mixer as fast as the test wants, so the sound ring drains.
  void startMixing() {
    // Set before the thread exists; otherwise its loop could see false and end at once. The
    // previous thread must have been joined, since assigning over a joinable std::thread
    // terminates the program.
    mixing_ = true;
    mixerThread_ = std::thread([this] {
      // Two samples per frame, for interleaved stereo.
      std::vector<int16_t> block(vx::SoftMixer::BlockFrames * 2);
      while (mixing_) {
        mixer_->mix(block.data(), vx::SoftMixer::BlockFrames);
        std::this_thread::sleep_for(200us);
      }
    });
  }
  // May be called twice, or without startMixing: a thread already joined is no longer joinable.
  // Tests use this to stop mixing themselves before TearDown does it again.
  void stopMixing() {
    mixing_ = false;
    if (mixerThread_.joinable()) mixerThread_.join();
  }

  // Returns a copy made under the lock, so callers can index it while more pictures are being
  // shown.
  std::vector<int64_t> times() {
    std::lock_guard lock(timesMutex_);
    return times_;
  }

  vx::null::NullGraphicsDevice device_;
  std::shared_ptr<vx::SoftMixer> mixer_;
  std::atomic<bool> mixing_{false};
  std::thread mixerThread_;
  std::mutex timesMutex_;
  // Collects across all players of one test. Tests that check times over several cases must clear
  // it, under the lock, before each case.
  std::vector<int64_t> times_;
};

// Reads the whole first surface at its own reported size, so comparing the result's size with
// width times height also shows that rows carry no padding.
std::vector<uint8_t> textureBytes(vx::Texture& t) {
  vx::SurfaceBuffer* s = t.getSurface(0, 0);
  std::vector<uint8_t> out(s->getSize());
  s->readRange(nullptr, 0, out.size(), out.data());
  return out;
}

// Mean and largest difference of two planes of the same size.
std::pair<double, int> planeDifference(const uint8_t* a, const uint8_t* b, size_t n) {
  double sum = 0;
  int worst = 0;
  for (size_t i = 0; i < n; ++i) {
    const int d = std::abs(int{a[i]} - int{b[i]});
    sum += d;
    worst = std::max(worst, d);
  }
  return {sum / static_cast<double>(n), worst};
}

TEST_F(MoviePlayerTest, PlaysToTheEndAndShowsTheSourcePictures) {
  FastClock clock(4);
  WebmAvPlayer player(services(&clock));
  ASSERT_TRUE(player.open(bytesStream(recipeMovie(kSmallMovie)), false, 0.0));
  ASSERT_NE(player.getSoundBuffer(), nullptr);
  // 48000 frames times 2 channels times 2 bytes.
  EXPECT_EQ(player.getSoundBuffer()->size(), 192000u);  // one second of 48 kHz stereo
  EXPECT_FALSE(player.updateTexture()) << "nothing before the first picture";
  EXPECT_EQ(player.getTime(), 0);

  // The mixer has to run for this movie to end: the end marker travels through the sound ring,
  // which drains only while something mixes.
  startMixing();
  player.play();
  player.setVolume(0.5f);
  // 20 * log10(0.5) is -6.02 dB, kept in hundredths of a decibel.
  EXPECT_EQ(player.getSoundBuffer()->getVolume(), -602);
  EXPECT_TRUE(player.isPlaying());
  ASSERT_TRUE(waitFor([&] { return !player.isPlaying(); }, kPlayLimit)) << "the movie never ended";
  EXPECT_EQ(player.getPicturesShown(), 10u);
  EXPECT_GT(player.getAudioBlocksWritten(), 10u);
  EXPECT_FALSE(player.getSoundBuffer()->isPlaying()) << "the end marker stops the ring";
  // Ten pictures a second are 100000 microseconds apart, so the last, index 9, is expected at
  // 900000. The times are those of the movie, not of the clock that paces it.
  const std::vector<int64_t> shown = times();
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], static_cast<int64_t>(i) * 100000) << i;

  // The last picture is waiting; it is uploaded once, and true stays.
  ASSERT_TRUE(player.updateTexture());
  EXPECT_TRUE(player.updateTexture());
  ASSERT_NE(player.getLumaTexture(), nullptr);
  EXPECT_EQ(player.getLumaTexture()->getWidth(), 64);
  // Chroma is one texture of half width and full height: 18 rows of U with 18 rows of V below
  // them.
  EXPECT_EQ(player.getChromaTexture()->getWidth(), 32);
  EXPECT_EQ(player.getChromaTexture()->getHeight(), 36);

  std::string error;
  const auto recipe = orrin::movie::parseRecipe(kSmallMovie, error);
  // Frame 9 is the last of ten, counting from 0, and matches the picture just uploaded. I420 puts
  // 2304 luma bytes first, then U and V of 576 bytes each, which is the order in the stacked
  // chroma texture, so both compare byte for byte.
  const std::vector<uint8_t> source = orrin::movie::rgbToI420(orrin::movie::renderFrame(*recipe, 9), 64, 36);
  const std::vector<uint8_t> luma = textureBytes(*player.getLumaTexture());
  const std::vector<uint8_t> chroma = textureBytes(*player.getChromaTexture());
  ASSERT_EQ(luma.size(), 64u * 36);
  ASSERT_EQ(chroma.size(), 32u * 36);
  const auto [lumaMean, lumaWorst] = planeDifference(luma.data(), source.data(), luma.size());
  const auto [chromaMean, chromaWorst] = planeDifference(chroma.data(), source.data() + luma.size(), chroma.size());
  // The codec is lossy, so the pictures only have to be close: a small mean catches wrong planes
  // or a wrong frame, while the looser worst value allows for blur along the rectangle's edges.
  EXPECT_LT(lumaMean, 3.0);
  EXPECT_LT(lumaWorst, 60);
  EXPECT_LT(chromaMean, 3.0);
  EXPECT_LT(chromaWorst, 60);
  player.close();
  // Closing gives up the textures, so a pointer taken from the player earlier must not be used
  // afterwards.
  EXPECT_EQ(player.getLumaTexture(), nullptr);
}

TEST_F(MoviePlayerTest, AudioOnlyAndVideoOnlyMoviesPlayWhatTheyHave) {
  auto av = orrin::test::recipeWebm(kSmallMovie);
  ASSERT_TRUE(av);
  // Edits a copy, so the movie as made stays whole. The video track comes first in the list; its
  // blocks go too, or they would name a track the file no longer describes.
  orrin::movie::WebmMovie audioOnly = *av;
  audioOnly.tracks.erase(audioOnly.tracks.begin());
  std::erase_if(audioOnly.blocks, [](const orrin::movie::WebmBlock& b) { return b.track == 1; });

  {
    SCOPED_TRACE("audio only");
    FastClock clock(4);
    WebmAvPlayer player(services(&clock));
    ASSERT_TRUE(player.open(bytesStream(orrin::movie::writeWebm(audioOnly)), false, 0.0));
    EXPECT_EQ(player.getLumaTexture(), nullptr);
    startMixing();
    player.play();
    ASSERT_TRUE(waitFor([&] { return !player.isPlaying(); }, kPlayLimit));
    stopMixing();
    EXPECT_GT(player.getAudioBlocksWritten(), 10u);
    // The clock is started by the first picture, so time stays 0 here although sound was played to
    // its end.
    EXPECT_EQ(player.getTime(), 0) << "without pictures the clock never starts";
    EXPECT_FALSE(player.updateTexture());
  }
  {
    SCOPED_TRACE("video only");
    FastClock clock(20);
    WebmAvPlayer player(services(&clock));
    ASSERT_TRUE(player.open(bytesStream(recipeMovie(kSilentMovie)), false, 0.0));
    // With no sound track there is no buffer, and playback ends on the pictures alone without a
    // mixer thread.
    EXPECT_EQ(player.getSoundBuffer(), nullptr);
    player.setVolume(0.5f);  // nothing to set
    player.play();
    ASSERT_TRUE(waitFor([&] { return !player.isPlaying(); }, kPlayLimit));
    EXPECT_EQ(player.getPicturesShown(), 20u);
    // The twentieth picture is due at 1900000 microseconds, so the clock must have got at least
    // that far.
    EXPECT_GE(player.getTime(), 1900000);
  }
}

// Watches the picture times across a restart: the first pass is shown whole, then playback goes on
// from the loop start.
TEST_F(MoviePlayerTest, LoopsFromZeroAndFromALaterStart) {
  struct Case {
    const char* name;
    const char* movie;
    int64_t speed;
    double loopStart;
    size_t firstPass;           // pictures of the first pass
    std::vector<int64_t> next;  // times of the pictures after the first restart
  };
  // The long movie has 14 * 2 = 28 pictures. Its loop start of 12.5 s lies between the key frames
  // at 10 s and 15 s, so decoding has to begin earlier, yet nothing up to and including 12.5 s is
  // shown: each later pass is 13.0 and 13.5 s, then 13.0 again.
  const Case cases[] = {
      {"from 0", kSilentMovie, 20, 0.0, 20, {0, 100000, 200000}},
      {"from 12.5 s", kLongMovie, 40, 12.5, 28, {13000000, 13500000, 13000000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard lock(timesMutex_);
      times_.clear();
    }
    FastClock clock(c.speed);
    WebmAvPlayer player(services(&clock));
    ASSERT_TRUE(player.open(bytesStream(recipeMovie(c.movie)), true, c.loopStart));
    player.play();
    // A looping movie never stops playing by itself, so the wait counts pictures instead.
    ASSERT_TRUE(waitFor([&] { return times().size() >= c.firstPass + c.next.size(); }, kPlayLimit));
    EXPECT_TRUE(player.isPlaying());
    EXPECT_GE(player.getTime(), static_cast<int64_t>(c.loopStart * 1e6));
    // Stopped before the times are copied, so the list is final when it is checked.
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    const std::vector<int64_t> shown = times();
    // The speed also tells the two movies apart: index 19 at 100000 apart is 1900000, and index 27
    // at 500000 apart is 13500000.
    EXPECT_EQ(shown[c.firstPass - 1], static_cast<int64_t>(c.firstPass - 1) * (c.speed == 20 ? 100000 : 500000));
    for (size_t i = 0; i < c.next.size(); ++i) EXPECT_EQ(shown[c.firstPass + i], c.next[i]) << i;
  }
}

// Each block catches the player's threads in a different wait. A thread that missed the stop would
// hang the test in stop, close or the destructor rather than fail an expectation.
TEST_F(MoviePlayerTest, StopEndsEveryThreadWhereverItWaits) {
  const std::vector<uint8_t> movie = recipeMovie(kSilentMovie);  // 20 pictures
  const std::vector<uint8_t> longer = recipeMovie(R"({"width": 32, "height": 18, "fps": 25, "seconds": 3})");
  {
    SCOPED_TRACE("decoder waiting on a full queue, never played");
    WebmAvPlayer player(services());
    ASSERT_TRUE(player.open(bytesStream(longer), false, 0.0));  // 75 pictures, 32 fit
    // Gives the decoder time to fill the queue and block on it, since nothing takes pictures out
    // before play.
    std::this_thread::sleep_for(300ms);
    player.stop();
    EXPECT_EQ(player.getPicturesShown(), 0u);
    player.play();  // a stopped movie must be opened again: the decoder is gone
    // A second stop, after a play that had nothing to run, must return as well.
    player.stop();
  }
  {
    SCOPED_TRACE("pictures queued, playing in real time");
    WebmAvPlayer player(services());
    ASSERT_TRUE(player.open(bytesStream(movie), true, 0.0));
    player.play();
    // In real time 150 ms covers only the first few pictures of a 2 s movie, so stop arrives with
    // most of them still queued.
    std::this_thread::sleep_for(150ms);
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_LT(player.getPicturesShown(), 20u);
  }
  {
    SCOPED_TRACE("sound ring full while nobody mixes");
    WebmAvPlayer player(services());
    ASSERT_TRUE(player.open(bytesStream(recipeMovie(R"({"width": 16, "height": 16, "fps": 5, "seconds": 3,
        "audio": {"rate": 8000, "channels": 1}})")), false, 0.0));
    // startMixing is not called, so nothing drains the ring and the sound output is left waiting
    // for room when stop comes.
    player.play();
    std::this_thread::sleep_for(300ms);
    player.stop();
    EXPECT_FALSE(player.isPlaying());
  }
  {
    SCOPED_TRACE("stop and close during loop restarts");
    FastClock clock(200);
    WebmAvPlayer player(services(&clock));
    // The same player is opened again each round, so close must leave it ready for a new movie.
    // Sleeps of 20, 37, 54, 71 and 88 ms move the close to different points of the looping.
    for (int i = 0; i < 5; ++i) {
      ASSERT_TRUE(player.open(bytesStream(movie), true, 0.0));
      player.play();
      std::this_thread::sleep_for(std::chrono::milliseconds(20 + 17 * i));
      player.close();
      EXPECT_FALSE(player.isPlaying());
    }
  }
}

// Video output starts the hook lets through before it refuses them.
std::atomic<int> gVideoStartsLeft{0};
// Other thread names pass without touching the count. fetch_sub returns the value before the
// subtraction: with 1 left the first video start passes and the next sees 0 and is refused;
// further calls go negative and stay refused.
bool refuseVideoOutputOnceSpent(const char* name) {
  return std::string_view(name) != "[vx] VideoOutRenderer" || gVideoStartsLeft.fetch_sub(1) > 0;
}

// An output thread that cannot start ends the movie with one line, at the first
// play as at a loop's restart, instead of leaving the playback waiting for an
// output that never reports its end.
TEST_F(MoviePlayerTest, AnOutputThatCannotStartEndsTheMovieWithALine) {
  struct Case {
    const char* name;
    int videoStarts;  // starts let through: the first play's, then each loop's
    const char* line;
  };
  const Case cases[] = {
      {"at the first play", 0, "Cannot start the movie's playback threads"},
      {"at the loop's restart", 1, "Cannot start the movie's output threads for its next loop"},
  };
  // The hook belongs to the class, not to one player, so a failed ASSERT must not leave it set for
  // later tests. The destructor runs on every way out of the test.
  struct HookReset {
    ~HookReset() { vx::WebmAvPlayer::setThreadStartHook(nullptr); }
  } reset;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard lock(timesMutex_);
      times_.clear();
    }
    // Set before the hook goes in, so no start can be judged by the previous case's count.
    gVideoStartsLeft = c.videoStarts;
    vx::WebmAvPlayer::setThreadStartHook(&refuseVideoOutputOnceSpent);
    // Outlives the inner block on purpose: the player and its threads are gone before the text is
    // read, so a line written late is still in it.
    orrin::test::StderrCapture capture;
    {
      FastClock clock(20);
      vx::WebmAvPlayer player(services(&clock));
      // Opened looping, so the second case reaches a restart, where its second video start is
      // refused.
      ASSERT_TRUE(player.open(bytesStream(recipeMovie(kSilentMovie)), true, 0.0));
      player.play();
      ASSERT_TRUE(waitFor([&] { return !player.isPlaying(); }, kPlayLimit)) << "the movie never ended";
      if (c.videoStarts > 0) {
        // The one start let through serves the first pass, so all 20 pictures appear before the
        // restart fails.
        EXPECT_GE(times().size(), 20u) << "the first pass plays whole";
      }
      player.close();
    }
    vx::WebmAvPlayer::setThreadStartHook(nullptr);
    const std::string text = capture.text();
    EXPECT_NE(text.find(c.line), std::string::npos) << text;
  }
}

TEST_F(MoviePlayerTest, OpenFailsWhenTheMovieCannotBePlayed) {
  const std::vector<uint8_t> av = recipeMovie(kSmallMovie);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool withDevice, withMixer;
  };
  // The second and third movies have both sound and pictures, so lacking either service must fail
  // the whole open; the player does not fall back to the track it could still play.
  const Case cases[] = {
      {"garbage", std::vector<uint8_t>(1000, 7), true, true},
      {"no graphics device for the textures", av, false, true},
      {"no mixer for the sound", av, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vx::AvPlayerServices s = services();
    if (!c.withDevice) s.device = nullptr;
    if (!c.withMixer) s.mixer = nullptr;
    WebmAvPlayer player(s);
    EXPECT_FALSE(player.open(bytesStream(c.bytes), false, 0.0));
    // A failed open leaves neither textures nor sound buffer behind, even when the other half
    // could have been set up, and play after it does nothing.
    EXPECT_EQ(player.getLumaTexture(), nullptr);
    EXPECT_EQ(player.getSoundBuffer(), nullptr);
    player.play();
    EXPECT_FALSE(player.isPlaying());
  }
  EXPECT_FALSE(WebmAvPlayer(services()).open(u"not/in/any/archive.webm", false, 0.0));

  // A loop start past the last picture loops from the start instead.
  WebmAvPlayer player(services());
  // The movie lasts 2 s, so 30.0 falls back to 0.0 while 1.5, still before the last picture at 1.9
  // s, is kept. The second open follows the first without a close between them.
  ASSERT_TRUE(player.open(bytesStream(recipeMovie(kSilentMovie)), true, 30.0));
  EXPECT_EQ(player.getLoopStart(), 0.0);
  ASSERT_TRUE(player.open(bytesStream(recipeMovie(kSilentMovie)), true, 1.5));
  EXPECT_EQ(player.getLoopStart(), 1.5);
}

TEST_F(MoviePlayerTest, FfmpegMoviesOfOtherShapesPlay) {
  orrin::test::TempDir dir;
  const std::string d = dir.path() + "/";
  // The || stops at the first movie that cannot be made, and the whole test is then skipped,
  // including the parts whose movies exist.
  if (!orrin::test::runFfmpeg("-f lavfi -i testsrc=size=64x36:rate=10:duration=1 -f lavfi -i "
                              "sine=frequency=440:sample_rate=48000:duration=1 -c:v libvpx-vp9 -pix_fmt yuv420p -b:v 100k "
                              "-c:a libopus -frame_duration 60 -ac 2 " + d + "vp9opus60.webm") ||
      !orrin::test::runFfmpeg("-f lavfi -i testsrc=size=64x36:rate=10:duration=1 -c:v libvpx-vp9 -pix_fmt yuv444p "
                              "-b:v 100k " + d + "vp9444.webm") ||
      !orrin::test::runFfmpeg("-f lavfi -i testsrc=size=33x17:rate=10:duration=1 -c:v libvpx -b:v 100k " + d +
                              "odd.webm"))
    GTEST_SKIP() << "ffmpeg could not make the test media";
  {
    SCOPED_TRACE("VP9 with 60 ms Opus packets: each packet takes two sound blocks");
    FastClock clock(4);
    WebmAvPlayer player(services(&clock));
    ASSERT_TRUE(player.open(bytesStream(orrin::test::readBytes(d + "vp9opus60.webm")), false, 0.0));
    size_t packets = 0;
    // Adds 1 for each block of track 2, the Opus track, and so counts packets as long as each
    // block holds one. A second of sound in 60 ms packets is about 17 of them, giving about 34
    // sound blocks.
    for (const auto& b : player.getDemuxer().getBlocks()) packets += b.track == 2;
    startMixing();
    player.play();
    ASSERT_TRUE(waitFor([&] { return !player.isPlaying(); }, kPlayLimit));
    stopMixing();
    EXPECT_GE(player.getPicturesShown(), 5u);  // frame threading keeps the last few back
    EXPECT_EQ(player.getAudioBlocksWritten(), 2 * packets);
  }
  {
    SCOPED_TRACE("4:4:4 pictures do not fit the 4:2:0 frames: dropped, and the movie still ends");
    orrin::test::StderrCapture capture;
    {
      FastClock clock(10);
      WebmAvPlayer player(services(&clock));
      ASSERT_TRUE(player.open(bytesStream(orrin::test::readBytes(d + "vp9444.webm")), false, 0.0));
      player.play();
      ASSERT_TRUE(waitFor([&] { return !player.isPlaying(); }, kPlayLimit));
      // Every picture is dropped, so there is never one to upload, but the end must still get
      // through to the output.
      EXPECT_EQ(player.getPicturesShown(), 0u);
      EXPECT_FALSE(player.updateTexture());
    }  // the player's threads are done: the decoder's warning may come after the end
    EXPECT_NE(capture.text().find("does not fit"), std::string::npos);
  }
  {
    SCOPED_TRACE("odd picture size 33x17");
    FastClock clock(10);
    WebmAvPlayer player(services(&clock));
    ASSERT_TRUE(player.open(bytesStream(orrin::test::readBytes(d + "odd.webm")), false, 0.0));
    player.play();
    ASSERT_TRUE(waitFor([&] { return !player.isPlaying(); }, kPlayLimit));
    EXPECT_EQ(player.getPicturesShown(), 10u);
    ASSERT_TRUE(player.updateTexture());
    EXPECT_EQ(player.getLumaTexture()->getWidth(), 33);
    EXPECT_EQ(player.getLumaTexture()->getHeight(), 17);
    // Odd sizes round up: (33 + 1) / 2 = 17 columns and (17 + 1) / 2 = 9 rows for each of U and V,
    // stacked to 18.
    EXPECT_EQ(player.getChromaTexture()->getWidth(), 17);
    EXPECT_EQ(player.getChromaTexture()->getHeight(), 18);  // U rows 0..8, V rows 9..17
    // 561 luma bytes plus 2 * 153 chroma bytes make 867. Rounding down would give 16 * 8 planes
    // and cut off the last column and row.
    EXPECT_EQ(player.getFrameBytes(), 33u * 17 + 2 * 17 * 9);
  }
}

TEST_F(MoviePlayerTest, SoundWithoutADecoderKeepsPlayingUntilStop) {
  // Opus at 44.1 kHz has no decoder: its frames are dropped, its output
  // never takes an end marker, and only stop ends playback.
  auto movie = orrin::test::recipeWebm(kSilentMovie);
  ASSERT_TRUE(movie);
  orrin::movie::WebmTrack opus;
  // The number has to match packet.track below, and differ from the video track's 1, for the
  // packet to belong to this track.
  opus.number = 2;
  opus.type = 2;
  opus.codecId = "A_OPUS";
  opus.sampleRate = 44100;
  opus.channels = 2;
  movie->tracks.push_back(opus);
  orrin::movie::WebmBlock packet;
  packet.track = 2;
  packet.timeMs = 50;
  packet.frames = {std::vector<uint8_t>(10, 0x55)};
  // Placed second to keep the blocks in time order: the pictures around it are at 0 and 100 ms,
  // the packet at 50 ms.
  movie->blocks.insert(movie->blocks.begin() + 1, packet);
  FastClock clock(20);
  WebmAvPlayer player(services(&clock));
  ASSERT_TRUE(player.open(bytesStream(orrin::movie::writeWebm(*movie)), false, 0.0));
  player.play();
  // Waits for the last picture rather than for the end, which does not come here. The pause after
  // it gives a player that wrongly ended on the pictures alone time to show it.
  ASSERT_TRUE(waitFor([&] { return player.getPicturesShown() == 20; }, kPlayLimit));
  std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.getAudioBlocksWritten(), 0u);
  player.stop();
  EXPECT_FALSE(player.isPlaying());
}

TEST(AvClock, PicturesWaitForTheirTimeOrAreShownAtOnceAndLogged) {
  struct Case {
    const char* name;
    int64_t pts;                  // microseconds; the clock stands at 1 s
    std::vector<int64_t> sleeps;  // nanoseconds
    const char* logged;           // null: no line
  };
  // Waits are cut to whole milliseconds and slept in slices of at most 10 ms: 25.9 ms becomes 10,
  // 10 and 5. The line appears only when no time is left, so 0.5 ms early is silent while exactly
  // on time logs 0. Lateness is in microseconds: 1000000 - 980000 = 20000.
  const Case cases[] = {
      {"due in 3 ms", 1003000, {3000000}, nullptr},
      {"due in 0.5 ms: no sleep, no line", 1000500, {}, nullptr},
      {"due in 25.9 ms: whole milliseconds in slices", 1025900, {10000000, 10000000, 5000000}, nullptr},
      {"due now", 1000000, {}, "delayed time = 0"},
      {"20 ms late", 980000, {}, "delayed time = 20000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The source starts at 5 s while the movie clock is set to 1 s, so using the source's absolute
    // time by mistake would give a wrong wait.
    vx::null::FakeClock source(5'000'000'000);
    vx::AvClock clock(source);
    clock.setElapsed(1000000);
    std::atomic<bool> stop{false};
    orrin::test::StderrCapture capture;
    vx::paceVideoFrame(clock, c.pts, stop);
    const std::string text = capture.text();
    EXPECT_EQ(source.sleeps(), c.sleeps);
    // The added newline pins the end of the number, so a longer value with the same first digits
    // does not match.
    if (c.logged)
      EXPECT_NE(text.find(std::string(c.logged) + "\n"), std::string::npos) << text;
    else
      EXPECT_EQ(text.find("delayed time"), std::string::npos) << text;
  }
}

// The clock is corrected in one direction only: sound that is behind pulls it back, sound that is
// ahead leaves it alone.
TEST(AvClock, TheClockFollowsSoundThatFallsBehind) {
  vx::null::FakeClock source(1'000'000'000);
  vx::AvClock clock(source);
  EXPECT_EQ(clock.elapsed(), 0);
  clock.followAudio(0);  // not started: nothing
  EXPECT_FALSE(clock.isStarted());
  clock.startIfIdle();
  source.advanceMicroseconds(500000);
  // Must not restart the clock: elapsed would fall back from 500000 to 0.
  clock.startIfIdle();  // already started
  EXPECT_EQ(clock.elapsed(), 500000);
  clock.followAudio(800000);  // sound ahead: nothing
  EXPECT_EQ(clock.elapsed(), 500000);
  clock.followAudio(300000);  // sound behind: the clock goes back to it
  EXPECT_EQ(clock.elapsed(), 300000);
  clock.reset();
  EXPECT_EQ(clock.elapsed(), 0);
  // Works on a clock that has just been reset, without startIfIdle, as needed to begin at a time
  // other than 0.
  clock.setElapsed(12500000);
  EXPECT_EQ(clock.elapsed(), 12500000);
}

// 0.0001 is -80 dB, so -8000; 0.000001 would be -120 dB and is held at the floor of -10000.
// Factors above 1 do not amplify. NaN fails every ordered comparison, so it needs a path that ends
// at the floor, as do zero and negative factors.
TEST(MovieOutput, VolumeFactorsBecomeHundredthsOfADecibel) {
  const std::pair<float, int32_t> cases[] = {{1.0f, 0},          {0.5f, -602},      {0.0001f, -8000}, {0.0f, -10000},
                                             {-1.0f, -10000},    {0.000001f, -10000}, {2.0f, 0},      {NAN, -10000},
                                             {INFINITY, 0}};
  for (const auto& [factor, db] : cases) EXPECT_EQ(vx::volumeToHundredthsDb(factor), db) << factor;
}

TEST(MovieOutput, TheQuadKeepsTheMovieAspectInsideTheArea) {
  struct Case {
    const char* name;
    uint32_t w, h;
    float areaW, areaH;
    vx::MovieQuad quad;
  };
  // The 4:3 movie fills 1.3333 / 1.7778 = 0.75 of the width. For 2.35:1 the ratio is 1.321875, so
  // the height shrinks to 1 / 1.321875, about 0.7565, on either side of the centre. A movie of no
  // size is laid out as a square, 720 / 1280 = 0.5625, with texture coordinates of 0.
  const Case cases[] = {
      {"1280x720 in 1920x1080", 1280, 720, 1920, 1080, {-1, 1, 1, -1, 0, 0, 1, 1}},
      {"4:3 in 16:9: bars left and right", 640, 480, 1280, 720, {-0.75f, 1, 0.75f, -1, 0, 0, 1, 1}},
      {"2.35:1 in 16:9: bars above and below", 940, 400, 1280, 720,
       {-1, 1 - (2 - 2 / 1.321875f) / 2, 1, (2 - 2 / 1.321875f) / 2 - 1, 0, 0, 1, 1}},
      {"an area of height 0 uses the movie's aspect", 200, 100, 10, 0, {-1, 0.5f, 1, -0.5f, 0, 0, 1, 1}},
      {"a movie of no size", 0, 0, 1280, 720, {-0.5625f, 1, 0.5625f, -1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const vx::MovieQuad q = vx::computeMovieQuad(c.w, c.h, c.areaW, c.areaH);
    EXPECT_NEAR(q.left, c.quad.left, 1e-4);
    EXPECT_NEAR(q.top, c.quad.top, 1e-4);
    EXPECT_NEAR(q.right, c.quad.right, 1e-4);
    EXPECT_NEAR(q.bottom, c.quad.bottom, 1e-4);
    EXPECT_EQ(q.u1, c.quad.u1);
    EXPECT_EQ(q.v1, c.quad.v1);
  }
  vx::MovieRenderer::Vertex v[4];
  uint32_t indices[6];
  // The last argument is the number of the quad's first vertex, added to all six indices. Vertex 0
  // is bottom left and vertex 2 top right; v is 1 at the bottom because picture rows run
  // downwards. The triangles 8, 9, 10 and 10, 11, 8 share the diagonal from 8 to 10.
  vx::MovieRenderer::writeQuad(vx::computeMovieQuad(640, 480, 1280, 720), v, indices, 8);
  EXPECT_EQ(v[0].x, -0.75f);
  EXPECT_EQ(v[0].y, -1.0f);
  EXPECT_EQ(v[0].v, 1.0f);
  EXPECT_EQ(v[2].x, 0.75f);
  EXPECT_EQ(v[2].y, 1.0f);
  EXPECT_EQ(v[2].u, 1.0f);
  EXPECT_EQ(std::vector<uint32_t>(indices, indices + 6), (std::vector<uint32_t>{8, 9, 10, 10, 11, 8}));
}

TEST(MovieCodecs, SoundDecodersRefuseWhatTheyCannotPlay) {
  // One decoder goes through all the cases, so a refusal must also undo an earlier success: the
  // 44.1 kHz case follows two that left it ready.
  vx::AvAudioDecoder decoder;
  struct Case {
    const char* name;
    vx::AudioCodec codec;
    uint32_t rate, channels;
    std::vector<uint8_t> setup;
    bool ok;
  };
  // Opus decodes at 8, 12, 16, 24 or 48 kHz, so 44.1 is refused. A Vorbis set-up starts with 2,
  // the packet count less one, then the laced sizes of the first two. Three bytes of 255 never
  // finish the first size; 1, 1 splits correctly into "a", "b" and "c", which then fail as
  // headers.
  const Case cases[] = {
      {"Opus at 48 kHz stereo", vx::AudioCodec::Opus, 48000, 2, {}, true},
      {"Opus at 8 kHz mono", vx::AudioCodec::Opus, 8000, 1, {}, true},
      {"Opus at 44.1 kHz", vx::AudioCodec::Opus, 44100, 2, {}, false},
      {"Opus with three channels", vx::AudioCodec::Opus, 48000, 3, {}, false},
      {"Vorbis set-up not starting with 2", vx::AudioCodec::Vorbis, 48000, 2, {1, 1, 1, 'a', 'b', 'c'}, false},
      {"Vorbis lacing past the end", vx::AudioCodec::Vorbis, 48000, 2, {2, 255, 255, 255}, false},
      {"Vorbis packets that are not headers", vx::AudioCodec::Vorbis, 48000, 2, {2, 1, 1, 'a', 'b', 'c'}, false},
      {"no codec", vx::AudioCodec::None, 48000, 2, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decoder.initialize(c.codec, c.rate, c.channels, c.setup), c.ok);
    EXPECT_EQ(decoder.isReady(), c.ok);
  }
  EXPECT_TRUE(decoder.initialize(vx::AudioCodec::Opus, 48000, 2, {}));
  EXPECT_EQ(decoder.getFrameCapacity(), 2880u);  // 60 ms

  // A real Vorbis set-up whose header disagrees with the track.
  auto movie = orrin::test::recipeWebm(kSmallMovie);
  ASSERT_TRUE(movie);
  // The sound track is second in the movie. This is a reference into movie, which must stay alive
  // while the set-up is in use.
  const std::vector<uint8_t>& setup = movie->tracks[1].codecPrivate;
  EXPECT_TRUE(decoder.initialize(vx::AudioCodec::Vorbis, 48000, 2, setup));
  EXPECT_EQ(decoder.getFrameCapacity(), 2048u);
  // The set-up's own header says 48 kHz stereo, so a track that claims one channel or 44.1 kHz is
  // refused instead of being played at the wrong speed or layout.
  EXPECT_FALSE(decoder.initialize(vx::AudioCodec::Vorbis, 48000, 1, setup));
  EXPECT_FALSE(decoder.initialize(vx::AudioCodec::Vorbis, 44100, 2, setup));
}

TEST(MovieCodecs, VorbisSamplesBecomeSixteenBits) {
  // The scale is 32768: 0.5 gives 16384, while 1.0 would give 32768, one more than fits, and is
  // held at 32767. Values out of range clamp instead of wrapping. Tiny negative values give 0, not
  // -1, so the result is not rounded down, and NaN ends at the lowest sample.
  const std::pair<float, int16_t> cases[] = {{1.0f, 32767},   {-1.0f, -32768},   {0.5f, 16384}, {-0.5f, -16384},
                                             {0.99999f, 32767}, {1e-6f, 0},       {-1e-6f, 0},   {3.0f, 32767},
                                             {-3.0f, -32768},   {NAN, -32768}};
  for (const auto& [in, out] : cases) EXPECT_EQ(vx::AvAudioDecoder::floatToPcm16(in), out) << in;
}

}  // namespace
