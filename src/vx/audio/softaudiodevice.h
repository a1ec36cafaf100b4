#pragma once
// The mixing audio device: sources play through the software mixer, and an
// audio output pulls the mix.
#include <memory>

#include "vx/audio/audiodevice.h"
#include "vx/audio/audiooutput.h"
#include "vx/audio/softmixer.h"

namespace vx {

class SoftAudioDevice : public AudioDevice {
 public:
  explicit SoftAudioDevice(std::unique_ptr<AudioOutput> output);
  ~SoftAudioDevice() override;

  int getType() const override { return 1; }
  // Opens the output; false without one or when it can't be opened.
  bool initialize(void* window) override;
  void finalize() override;
  std::unique_ptr<AudioSource> createSource(int category) override;

  const std::shared_ptr<SoftMixer>& getMixer() const { return mixer_; }

 private:
  std::shared_ptr<SoftMixer> mixer_;
  std::unique_ptr<AudioOutput> output_;
  bool open_ = false;
};

}  // namespace vx
