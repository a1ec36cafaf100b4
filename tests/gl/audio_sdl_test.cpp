// A clip played through SDL's audio device, with SDL's disk driver writing
// the raw 16-bit stereo output to a file that the test then measures.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/null/fakeclock.h"
#include "platform/sdl/sdlaudiodevice.h"
#include "support/audio_fixtures.h"
#include "vx/audio/audiomanager.h"
#include "vx/audio/audiosystem.h"
#include "vx/audio/softmixer.h"
#include "vx/platform/backends.h"
#include "vx/system/frametimer.h"

namespace {

using namespace orrin::test;

TEST(SdlAudio, PlaysAWaveClipThroughTheDiskDriver) {
  TempDir dir;
  const std::string rawPath = dir.path() + "/out.raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", rawPath.c_str(), 1);

  // 1.5 s of a 440 Hz tone: long enough to stream through the refill thread.
  constexpr uint32_t Rate = 48000;
  constexpr uint32_t Frames = 72000;
  constexpr double Amplitude = 10000.0;
  ClipArchive archive;
  const uint32_t id = archive.add("se/tone", makeWave(2, Rate, sineSignal(Frames, 2, Rate, 440.0, Amplitude)), ".wav");

  vx::backends().createAudioOutput = [] { return std::make_unique<vx::sdl::SdlAudioDevice>(); };
  vx::null::FakeClock clock;
  vx::FrameTimer::create(clock, 0, false);
  ASSERT_TRUE(vx::AudioSystem::create());
  vx::AudioSystem::getInstance()->selectDevice(u"Auto", nullptr);
  ASSERT_EQ(vx::AudioSystem::getInstance()->getDevice()->getType(), 1) << "SDL's disk audio did not open";
  ASSERT_TRUE(vx::AudioManager::create());
  vx::AudioManager& manager = *vx::AudioManager::getInstance();
  manager.initialize();

  const int handle = manager.playSe(id, 0);
  ASSERT_GE(handle, 0);
  manager.update();
  ASSERT_TRUE(waitFor([&] {
    manager.update();
    return !manager.isPlaying(handle);
  }, std::chrono::milliseconds(10000)));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a few silent blocks after the clip

  vx::AudioManager::destroy();
  vx::AudioSystem::destroy();
  vx::FrameTimer::destroy();
  vx::backends().createAudioOutput = nullptr;

  std::ifstream file(rawPath, std::ios::binary);
  ASSERT_TRUE(file.good());
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  ASSERT_GT(samples.size(), Frames * 2u);

  // The sounding stretch: from the first to the last sample above a small threshold.
  size_t first = samples.size(), last = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(samples[i]) > 200) {
      first = std::min(first, i / 2);
      last = i / 2;
    }
  }
  ASSERT_LT(first, last);
  const double seconds = static_cast<double>(last + 1 - first) / Rate;
  EXPECT_NEAR(seconds, 1.5, 0.01);

  double sum = 0.0;
  for (size_t i = first * 2; i < (last + 1) * 2; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  const double rms = std::sqrt(sum / static_cast<double>((last + 1 - first) * 2));
  EXPECT_NEAR(rms, Amplitude / std::sqrt(2.0), Amplitude * 0.02);
}

// A failed open keeps SDL's audio started (quitting it waits on SDL's device
// watcher), and the next open still starts afresh with the driver asked for.
TEST(SdlAudio, AnOpenAfterAFailedOneUsesTheDriverAskedForThen) {
  TempDir dir;
  auto mixer = vx::SoftMixer::create();
  vx::sdl::SdlAudioDevice output;
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", (dir.path() + "/no such folder/out.raw").c_str(), 1);
  EXPECT_FALSE(output.open(*mixer));
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);

  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(output.open(*mixer));
  ASSERT_NE(SDL_GetCurrentAudioDriver(), nullptr);
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  output.close();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
