/*
 * Joins one software mixer to one output; sources made here get that mixer, whether or not the
 * output is open.
 */
#include "vx/audio/softaudiodevice.h"

#include "vx/audio/softsource.h"

namespace vx {

SoftAudioDevice::SoftAudioDevice(std::unique_ptr<AudioOutput> output)
    : mixer_(SoftMixer::create()), output_(std::move(output)) {}

SoftAudioDevice::~SoftAudioDevice() { finalize(); }

bool SoftAudioDevice::initialize(void*) {
  finalize();
  open_ = output_ && output_->open(*mixer_);
  return open_;
}

void SoftAudioDevice::finalize() {
  // Ends the output's pulls before the destructor lets go of mixer_; open_ makes repeated calls
  // harmless.
  if (open_) output_->close();
  open_ = false;
}

std::unique_ptr<AudioSource> SoftAudioDevice::createSource(int category) {
  return std::make_unique<SoftSource>(mixer_, category);
}

}  // namespace vx
