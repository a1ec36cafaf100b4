/*
 * Converts linear gain to hundredths of a decibel and handles a source's change of clip, releasing
 * the platform side before the clip goes.
 */
#include "vx/audio/audiosource.h"

#include <algorithm>
#include <cmath>

namespace vx {

int32_t toDirectSoundVolume(float gain) {
  // The negated test also catches NaN; a gain of 0.5 gives -602.
  if (!(gain > 0.0f)) return -10000;
  const double hundredths = std::round(std::log(static_cast<double>(gain)) * 0.4342945 * 2000.0);
  return static_cast<int32_t>(std::clamp(hundredths, -10000.0, 0.0));
}

void AudioSource::restoreDefaults() {
  volume_ = 1.0f;
  pan_ = 0.0f;
  frequency_ = DefaultFrequency;
  priority_ = DefaultPriority;
}

void AudioSource::reset() {
  release();
  restoreDefaults();
  mClip.reset();
}

bool AudioSource::setClip(std::unique_ptr<AudioClip> clip) {
  release();  // a running source may still be reading the clip it holds
  mClip = std::move(clip);
  if (prepare()) return true;
  // Runs release a second time, so overrides must bear repeated calls.
  reset();
  return false;
}

}  // namespace vx
