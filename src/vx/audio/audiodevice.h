#pragma once
// The audio output layer's device: it opens the output and makes sources. The
// base class is the silent device, whose sources never play.
#include <memory>

#include "vx/audio/audiolistener.h"
#include "vx/audio/audiosource.h"

namespace vx {

class AudioDevice {
 public:
  AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  virtual ~AudioDevice() = default;

  // 0 for the silent device, 1 for the mixing device.
  virtual int getType() const { return 0; }
  // Opens the output; `window` is the main window's native handle.
  virtual bool initialize(void* window) {
    (void)window;
    return true;
  }
  virtual void finalize() {}
  // Never null.
  virtual std::unique_ptr<AudioSource> createSource(int category) { return std::make_unique<AudioSource>(category); }
  virtual std::unique_ptr<AudioListener> createListener() { return std::make_unique<AudioListener>(); }
};

}  // namespace vx
