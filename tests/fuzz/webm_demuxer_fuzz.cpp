// libFuzzer target: arbitrary bytes opened as a WebM movie and read through.
#include "fuzz/movie_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orrin::fuzz::runDemuxer(data, size);
  return 0;
}
