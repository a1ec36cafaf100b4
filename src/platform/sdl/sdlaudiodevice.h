#pragma once
// SDL's audio device as the program's audio output: 48 kHz, 16-bit stereo,
// 1024-frame blocks, each one mixed by the software mixer in SDL's callback.
#include <cstdint>

#include "vx/audio/audiooutput.h"

namespace vx::sdl {

class SdlAudioDevice final : public AudioOutput {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;

  // Starts SDL's audio subsystem and opens the default playback device in
  // exactly that format; false when either fails.
  bool open(SoftMixer& mixer) override;
  void close() override;

 private:
  static void callback(void* userdata, uint8_t* stream, int length);

  SoftMixer* mixer_ = nullptr;
  uint32_t device_ = 0;
};

}  // namespace vx::sdl
