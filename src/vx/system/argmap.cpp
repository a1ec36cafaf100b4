#include "vx/system/argmap.h"

#include "vx/text/wstringutil.h"

namespace vx {

ArgumentMap parseArguments(int32_t argc, const char16_t* const* argv) {
  ArgumentMap options;
  WString current;
  for (int32_t i = 1; i < argc; ++i) {
    const WStringView arg = argv[i] ? WStringView(argv[i]) : WStringView();
    if (arg.size() >= 2 && arg[0] == u'-' && arg[1] == u'-') {
      const std::vector<WString> pieces = splitString(arg, u"=", -1);
      if (pieces.size() == 1) {
        options[pieces[0]].clear();
      } else if (pieces.size() == 2) {
        options[pieces[0]] = splitString(pieces[1], u",", -1);
      }
      // Three pieces or more: ignored.
    } else if (!arg.empty() && arg[0] == u'-') {
      current = WString(arg);
      options[current].clear();
    } else {
      options[current].emplace_back(arg);
    }
  }
  return options;
}

}  // namespace vx
