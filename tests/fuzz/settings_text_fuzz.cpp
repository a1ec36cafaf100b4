// libFuzzer target: arbitrary bytes read as appconf.json and as userprefs.json;
// what is then saved must read back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/settings_text_fuzz.h"
#include "vx/system/logging.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Refused titles and bad JSON are logged; the fuzzer has no use for the lines.
  vx::Logging::setOutputMode(0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string broken = orrin::fuzz::checkSettingsText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!broken.empty()) {
    std::fprintf(stderr, "%s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
