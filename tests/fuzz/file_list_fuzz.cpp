// libFuzzer target: arbitrary bytes parsed as a file list.
#include "fuzz/files_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orrin::fuzz::runFileList(data, size);
  return 0;
}
