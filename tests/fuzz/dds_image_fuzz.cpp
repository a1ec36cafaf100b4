// libFuzzer target: arbitrary bytes decoded as a DDS file.
#include "fuzz/image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orrin::fuzz::runDDS(data, size);
  return 0;
}
