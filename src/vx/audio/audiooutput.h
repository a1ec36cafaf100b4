#pragma once
// Where the mix goes: an output pulls 16-bit stereo blocks at 48 kHz from the
// software mixer on its own thread (SDL's audio device in the program, a
// hand-cranked stand-in in tests).
namespace vx {

class SoftMixer;

class AudioOutput {
 public:
  AudioOutput() = default;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  virtual ~AudioOutput() = default;

  // Starts pulling from `mixer`, which outlives the output's use of it (until
  // close). False when the output can't be opened.
  virtual bool open(SoftMixer& mixer) = 0;
  // Stops pulling; after it returns the mixer is no longer called. Harmless
  // when not open.
  virtual void close() = 0;
};

}  // namespace vx
