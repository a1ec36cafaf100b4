#pragma once
// An audio output that mixes only when a test asks: pull(n) runs the mixer
// for n frames and returns them. It can be told to refuse to open.
#include <cstdint>
#include <vector>

#include "vx/audio/audiooutput.h"

namespace vx::null {

class ManualAudioOutput final : public AudioOutput {
 public:
  explicit ManualAudioOutput(bool opens = true) : opens_(opens) {}

  bool open(SoftMixer& mixer) override;
  void close() override { mixer_ = nullptr; }

  bool isOpen() const { return mixer_ != nullptr; }
  // Interleaved stereo; silence when the output is not open.
  std::vector<int16_t> pull(uint32_t frames);

 private:
  bool opens_;
  SoftMixer* mixer_ = nullptr;
};

}  // namespace vx::null
