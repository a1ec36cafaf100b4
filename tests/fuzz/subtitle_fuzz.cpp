// libFuzzer target: arbitrary bytes loaded as a SUB0 subtitle file.
#include "fuzz/movie_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orrin::fuzz::runSubtitle(data, size);
  return 0;
}
