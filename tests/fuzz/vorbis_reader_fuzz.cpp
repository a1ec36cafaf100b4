// libFuzzer target: arbitrary bytes opened and read as an Ogg Vorbis clip.
#include "fuzz/clip_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orrin::fuzz::runVorbis(data, size);
  return 0;
}
