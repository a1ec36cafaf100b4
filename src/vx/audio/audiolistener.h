#pragma once
// The listener a device can make. Nothing positions sound yet, so it carries nothing.
namespace vx {

class AudioListener {
 public:
  AudioListener() = default;
  AudioListener(const AudioListener&) = delete;
  AudioListener& operator=(const AudioListener&) = delete;
  virtual ~AudioListener() = default;
};

}  // namespace vx
