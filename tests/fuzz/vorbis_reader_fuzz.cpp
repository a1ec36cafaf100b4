// libFuzzer target: arbitrary bytes opened and read as an Ogg Vorbis clip.
// After each mutation the Ogg page checksums are set right again, so that
// damaged pages reach the Vorbis decoder instead of failing their check.
#include "fuzz/clip_fuzz.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  orrin::fuzz::refreshOggChecksums(data, size);
  return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orrin::fuzz::runVorbis(data, size);
  return 0;
}
