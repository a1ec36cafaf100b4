/*
 * Borrows the mixer from open() until close() and mixes on the caller's thread, so the mixer must
 * outlive that span.
 */
#include "platform/null/manualaudiooutput.h"

#include "vx/audio/softmixer.h"

namespace vx::null {

bool ManualAudioOutput::open(SoftMixer& mixer) {
  if (!opens_) return false;
  mixer_ = &mixer;
  return true;
}

std::vector<int16_t> ManualAudioOutput::pull(uint32_t frames) {
  if (mixer_ == nullptr) return std::vector<int16_t>(static_cast<size_t>(frames) * SoftMixer::Channels, 0);
  return mixer_->mix(frames);
}

}  // namespace vx::null
