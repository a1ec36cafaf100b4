// libFuzzer target: arbitrary bytes opened and read as a WAVE clip.
#include "fuzz/clip_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orrin::fuzz::runWave(data, size);
  return 0;
}
