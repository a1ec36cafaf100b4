#pragma once
// Command-line arguments as a map from option names (with their dashes) to
// their values. "-name v1 v2" gives the option's following plain arguments;
// "--name=v1,v2" gives the values after '=', split at ','; "--name" alone
// gives an empty list. Values before any option go under the empty name. An
// option given again starts over with an empty list.
#include <cstdint>
#include <map>
#include <vector>

#include "vx/text/wstring.h"

namespace vx {

using ArgumentMap = std::map<WString, std::vector<WString>>;

// argv[0], the program, is skipped.
ArgumentMap parseArguments(int32_t argc, const char16_t* const* argv);

}  // namespace vx
