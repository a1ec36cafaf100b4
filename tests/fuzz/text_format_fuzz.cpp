// libFuzzer target over the game's text formatting: a random pattern and a
// random list of integer, real and string arguments. It must never throw or
// end the process; a refused pattern comes back unchanged, an accepted one
// within the length limit.
// Seeds: a few patterns such as "{0}/{1:02}/{2:>3}", "{:.3f}", "{{}}{0:x}",
// "{0} {0|coin|coins}".
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/state/textformat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int count = in.ConsumeIntegralInRange(0, 6);
  std::vector<std::string> texts;
  texts.reserve(static_cast<size_t>(count));
  std::vector<TextArg> args;
  for (int i = 0; i < count; ++i) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
      case 0: args.emplace_back(in.ConsumeIntegral<int64_t>()); break;
      case 1: args.emplace_back(in.ConsumeIntegral<uint64_t>()); break;
      case 2: args.emplace_back(in.ConsumeFloatingPoint<double>()); break;
      default:
        texts.push_back(in.ConsumeRandomLengthString(32));
        args.emplace_back(std::string_view(texts.back()));
        break;
    }
  }
  const std::string pattern = in.ConsumeRemainingBytesAsString();
  std::string out;
  const bool ok = TryFormatText(out, pattern, args);
  if (!ok && out != pattern) std::abort();
  if (ok && out.size() > kMaxFormattedText) std::abort();
  return 0;
}
