// A sound effect of the sample "se.snd", played by id through the sound
// manager, the audio manager and SDL's audio device, whose disk driver writes
// the mixed output to a file: the clip's own samples are found there.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/sound/soundmanager.h"
#include "platform/null/fakeclock.h"
#include "platform/sdl/sdlaudiodevice.h"
#include "support/audio_fixtures.h"
#include "support/mounted_game_files.h"
#include "support/run_folder.h"
#include "vx/audio/audioclip.h"
#include "vx/audio/audiomanager.h"
#include "vx/audio/audiosystem.h"
#include "vx/platform/backends.h"
#include "vx/system/frametimer.h"

namespace {

using namespace orrin::test;

constexpr int kConfirm = 0;  // the sound effect "confirm"

std::vector<int16_t> readSamples(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// The clip decoded whole, as the framework reads it.
std::vector<int16_t> decode(uint32_t clipId) {
  std::unique_ptr<vx::AudioClip> clip = vx::createAudioClip(clipId);
  std::vector<int16_t> samples(static_cast<size_t>(std::max(clip->getFrames(), 0)) * 2);
  uint32_t got = 0;
  clip->read(samples.data(), static_cast<uint32_t>(samples.size() * 2), got);
  samples.resize(got / 2);
  return samples;
}

TEST(GameSoundSdl, ASoundEffectOfTheSampleArchivePlaysThroughTheDiskDriver) {
  TempDir dir;
  const std::string rawPath = dir.path() + "/out.raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", rawPath.c_str(), 1);
  std::optional<orrin::test::InRunFolder> runFolder(std::in_place);
  std::vector<int16_t> clip;
  {
    MountedGameFiles files;
    clip = decode(CSoundManager::getClipId(CSoundManager::SoundEffect, kConfirm));
    ASSERT_EQ(clip.size(), 10560u * 2);

    vx::backends().createAudioOutput = [] { return std::make_unique<vx::sdl::SdlAudioDevice>(); };
    vx::null::FakeClock clock;
    vx::FrameTimer::create(clock, 0, false);
    ASSERT_TRUE(vx::AudioSystem::create());
    vx::AudioSystem::getInstance()->selectDevice(u"Auto", nullptr);
    ASSERT_EQ(vx::AudioSystem::getInstance()->getDevice()->getType(), 1) << "SDL's disk audio did not open";
    ASSERT_TRUE(vx::AudioManager::create());
    vx::AudioManager& audio = *vx::AudioManager::getInstance();
    audio.initialize();
    CSoundManager& sound = *CSoundManager::getInstance();
    ASSERT_EQ(sound.initialize(), 0);

    sound.playSe(kConfirm);
    ASSERT_TRUE(sound.isSePlaying(kConfirm));
    EXPECT_TRUE(waitFor(
        [&] {
          audio.update();
          sound.update(1.0f / 60.0f);
          return !sound.isSePlaying(kConfirm);
        },
        std::chrono::milliseconds(10000)));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a few silent blocks after the clip

    CSoundManager::destroyInstance();
    vx::AudioManager::destroy();
    vx::AudioSystem::destroy();
    vx::FrameTimer::destroy();
    vx::backends().createAudioOutput = nullptr;
  }
  runFolder.reset();

  // The output holds the clip unchanged (group volume 1): find where its
  // first sound starts and compare from there to its end.
  const std::vector<int16_t> output = readSamples(rawPath);
  ASSERT_GT(output.size(), clip.size());
  const auto firstSound = std::find_if(clip.begin(), clip.end(), [](int16_t s) { return std::abs(s) > 500; });
  ASSERT_NE(firstSound, clip.end());
  const auto lead = static_cast<size_t>(firstSound - clip.begin()) & ~size_t{1};  // whole frames
  const std::vector<int16_t> body(clip.begin() + static_cast<std::ptrdiff_t>(lead), clip.end());
  const auto at = std::search(output.begin(), output.end(), body.begin(), body.begin() + 64);
  ASSERT_NE(at, output.end()) << "the clip's samples are not in the output";
  const auto offset = static_cast<size_t>(at - output.begin());
  ASSERT_GE(output.size() - offset, body.size());
  size_t differing = 0;
  for (size_t i = 0; i < body.size(); ++i) differing += output[offset + i] != body[i];
  EXPECT_EQ(differing, 0u) << "of " << body.size() << " samples";
}

}  // namespace
