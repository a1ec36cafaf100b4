// libFuzzer target: arbitrary bytes parsed as an archive's index block.
#include "fuzz/files_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orrin::fuzz::runArchiveIndex(data, size);
  return 0;
}
