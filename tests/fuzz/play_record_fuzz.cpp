// libFuzzer target: PlayRecord::Read over arbitrary bytes (see game_state_fuzz.h).
#include "fuzz/game_state_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return state_fuzz::Run(state_fuzz::Record::Play, data, size);
}
