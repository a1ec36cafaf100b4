#include "platform/sdl/sdlaudiodevice.h"

#include <SDL.h>

#include "vx/audio/softmixer.h"
#include "vx/system/logging.h"

namespace vx::sdl {

namespace {

// SDL's audio subsystem as started by an open that failed, kept until the
// next open or until SDL quits. Quitting it joins SDL's device-watch thread,
// which sleeps in 100 ms steps: a machine without a sound device would wait
// for that in the middle of every start instead of at its end.
bool gFailedOpenKeepsAudio = false;

}  // namespace

SdlAudioDevice::~SdlAudioDevice() { close(); }

bool SdlAudioDevice::open(SoftMixer& mixer) {
  close();
  // Each open starts SDL's audio afresh, with the driver asked for now.
  if (gFailedOpenKeepsAudio && SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gFailedOpenKeepsAudio = false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    VX_LOG_WARNING << "Audio: SDL's audio could not start (" << SDL_GetError() << "); the game plays silent";
    return false;
  }
  mixer_ = &mixer;
  SDL_AudioSpec wanted{};
  wanted.freq = static_cast<int>(SoftMixer::SampleRate);
  wanted.format = AUDIO_S16SYS;
  wanted.channels = static_cast<Uint8>(SoftMixer::Channels);
  wanted.samples = static_cast<Uint16>(SoftMixer::BlockFrames);
  wanted.callback = &SdlAudioDevice::callback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    VX_LOG_WARNING << "Audio: no sound device opens (" << SDL_GetError() << "); the game plays silent";
    mixer_ = nullptr;
    gFailedOpenKeepsAudio = true;
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for a running callback
  device_ = 0;
  mixer_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::callback(void* userdata, uint8_t* stream, int length) {
  auto* self = static_cast<SdlAudioDevice*>(userdata);
  const uint32_t frames = static_cast<uint32_t>(length) / (SoftMixer::Channels * sizeof(int16_t));
  self->mixer_->mix(reinterpret_cast<int16_t*>(stream), frames);
}

}  // namespace vx::sdl
