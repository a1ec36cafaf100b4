// libFuzzer target: arbitrary bytes decoded as an image file (DDS first,
// then PNG, JPEG, BMP, GIF and TGA).
#include "fuzz/image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orrin::fuzz::runImage(data, size);
  return 0;
}
