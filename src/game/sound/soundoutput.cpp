/*
 * Passes the game's sound calls on to the framework's audio manager. The manager is looked up anew
 * on each call and no pointer to it is kept, so these calls may come before it exists or after it
 * is gone. In that case a start returns -1, which the sound manager treats as a sound that did not
 * start, and the stops and volume changes do nothing.
 */
#include "game/sound/soundoutput.h"

#include "vx/audio/audiomanager.h"

namespace {

// The game never asks the audio manager to duck: it ducks the music itself.
constexpr uint8_t kNoDucking = 0;

}  // namespace

int FrameworkSoundOutput::playBgm(uint32_t clipId) {
  vx::AudioManager* audio = vx::AudioManager::getInstance();
  return audio != nullptr ? audio->playBgm(clipId) : -1;
}

int FrameworkSoundOutput::play(int group, uint32_t clipId) {
  vx::AudioManager* audio = vx::AudioManager::getInstance();
  return audio != nullptr ? audio->play(group, clipId, kNoDucking) : -1;
}

bool FrameworkSoundOutput::isVoiceAlive(int handle) const {
  const vx::AudioManager* audio = vx::AudioManager::getInstance();
  return audio != nullptr && audio->isPlaying(handle);
}

void FrameworkSoundOutput::stopVoice(int handle, float fadeSeconds) {
  if (vx::AudioManager* audio = vx::AudioManager::getInstance()) audio->stop(handle, fadeSeconds);
}

void FrameworkSoundOutput::stopBgm(float fadeSeconds) {
  if (vx::AudioManager* audio = vx::AudioManager::getInstance()) audio->stopBgm(fadeSeconds);
}

void FrameworkSoundOutput::stopGroup(int group, float fadeSeconds) {
  if (vx::AudioManager* audio = vx::AudioManager::getInstance()) audio->stopCategory(group, fadeSeconds);
}

void FrameworkSoundOutput::setGroupVolume(int group, float volume) {
  if (vx::AudioManager* audio = vx::AudioManager::getInstance()) audio->setVolume(group, volume);
}

// CSoundManager::destroyInstance calls this before it drops its own reference to the output.
void FrameworkSoundOutput::releaseAllVoices() {
  if (vx::AudioManager* audio = vx::AudioManager::getInstance()) audio->finalize();
}
