#pragma once
// Framework wide strings are UTF-16 on every platform: hashes, sizes and
// file formats depend on two-byte units.
#include <string>
#include <string_view>

namespace vx {
using WString = std::u16string;
using WStringView = std::u16string_view;
}  // namespace vx
