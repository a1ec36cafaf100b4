// libFuzzer target: arbitrary bytes read as a slot information file followed
// by a compressed payload.
#include "fuzz/slotinfo_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orrin::fuzz::runSlotInfo(data, size);
  return 0;
}
