// libFuzzer target: arbitrary bytes parsed as a text pool file.
#include "fuzz/files_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orrin::fuzz::runTextPool(data, size);
  return 0;
}
