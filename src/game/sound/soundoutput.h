#pragma once
// What the sound manager needs of the framework's audio manager, as an
// interface: the game plays through the framework (FrameworkSoundOutput),
// tests through a recording stand-in. Audio groups: 0 music, 1 sound effects,
// 2 jingles, 3 voices. Main thread only.
#include <cstdint>

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;

  // A voice handle (0 or more), or -1 when the clip can't be opened or no
  // voice is free. Music plays looped in group 0.
  virtual int playBgm(uint32_t clipId) = 0;
  // A sound of group 1, 2 or 3, played once.
  virtual int play(int group, uint32_t clipId) = 0;
  // True from the start until the audio manager's update has released the voice.
  virtual bool isVoiceAlive(int handle) const = 0;
  // Fades the voice out (at once for a fade of 0.001 s or less).
  virtual void stopVoice(int handle, float fadeSeconds) = 0;
  // Fades out the music voice, if any.
  virtual void stopBgm(float fadeSeconds) = 0;
  // Fades out every voice of the group, whoever started it.
  virtual void stopGroup(int group, float fadeSeconds) = 0;
  // Clamped to 0..1; every voice of the group plays at that level.
  virtual void setGroupVolume(int group, float volume) = 0;
  // Releases every voice (at shutdown).
  virtual void releaseAllVoices() = 0;
};

// The framework's audio manager; without one, nothing plays and nothing is alive.
class FrameworkSoundOutput final : public SoundOutput {
 public:
  int playBgm(uint32_t clipId) override;
  int play(int group, uint32_t clipId) override;
  bool isVoiceAlive(int handle) const override;
  void stopVoice(int handle, float fadeSeconds) override;
  void stopBgm(float fadeSeconds) override;
  void stopGroup(int group, float fadeSeconds) override;
  void setGroupVolume(int group, float volume) override;
  void releaseAllVoices() override;
};
