// The program's entry: hands the command line to the framework's run function.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/null/headlessapplication.h"
#include "vx/platform/backends.h"
#include "vx/system/framework.h"
#include "vx/text/encoding.h"

namespace {

// Frames a headless run lasts: VX_HEADLESS_FRAMES, else two seconds' worth.
int64_t headlessFrameLimit() {
  if (const char* text = std::getenv("VX_HEADLESS_FRAMES")) {
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end != text && *end == '\0' && value >= 0) return value;
  }
  return 120;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<vx::WString> args;
  args.reserve(static_cast<size_t>(argc));
  for (int i = 0; i < argc; ++i) args.push_back(vx::utf8ToWide(argv[i]));

  vx::Backends& backends = vx::backends();
  // The game's application object joins here once it exists; until then the
  // framework runs with its own minimal application object.
  backends.createFramework = [] { return std::make_unique<vx::Framework>(-1); };
  const int64_t frames = headlessFrameLimit();
  backends.createApplication = [frames] { return std::make_unique<vx::null::HeadlessApplication>(frames); };

  return vx::runProcess(argc, args.data());
}
