/*
 * Keeps the one holder of the current audio device and picks that device, falling back to the
 * plain AudioDevice when no mixing device can be opened.
 */
#include "vx/audio/audiosystem.h"

#include <new>

#include "vx/audio/softaudiodevice.h"
#include "vx/platform/backends.h"

namespace vx {

namespace {

std::unique_ptr<AudioSystem> gAudioSystem;

}  // namespace

bool AudioSystem::create() {
  if (!gAudioSystem) gAudioSystem.reset(new (std::nothrow) AudioSystem());
  return gAudioSystem != nullptr;
}

AudioSystem* AudioSystem::getInstance() { return gAudioSystem.get(); }

void AudioSystem::destroy() { gAudioSystem.reset(); }

bool AudioSystem::selectDevice(WStringView name, void* window) {
  // Dropped first, so a device nobody else shares is gone before a new output is opened.
  device_.reset();
  if (name == u"Auto" || name == u"DSound8") {
    if (const auto& createOutput = backends().createAudioOutput) {
      if (std::unique_ptr<AudioOutput> output = createOutput()) {
        device_ = std::make_shared<SoftAudioDevice>(std::move(output));
      }
    }
  }
  // The null test must come first; a device that fails initialize is replaced here.
  if (!device_ || !device_->initialize(window)) device_ = std::make_shared<AudioDevice>();
  return true;
}

}  // namespace vx
