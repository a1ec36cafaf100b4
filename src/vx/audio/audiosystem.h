#pragma once
// The process-wide holder of the audio device chosen at engine set-up.
#include <memory>

#include "vx/audio/audiodevice.h"
#include "vx/text/wstring.h"

namespace vx {

class AudioSystem {
 public:
  // Makes the empty holder when there is none; false only when that fails.
  static bool create();
  // Null before create and after destroy.
  static AudioSystem* getInstance();
  // Drops the device reference and deletes the holder.
  static void destroy();

  AudioSystem() = default;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // "Auto" and "DSound8" (exact) choose the mixing device over the platform's
  // audio output (Backends::createAudioOutput). Any other name, no output, or
  // an output that does not open gives the silent device. Always true.
  bool selectDevice(WStringView name, void* window);
  // Null until a device was selected.
  const std::shared_ptr<AudioDevice>& getDevice() const { return device_; }

 private:
  std::shared_ptr<AudioDevice> device_;
};

}  // namespace vx
