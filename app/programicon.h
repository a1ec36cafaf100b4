#pragma once
// The program's window icon (id 101) as PNG bytes: rendered at build time from
// content/art/icon/program_icon.json and compiled into the program.
#include <cstddef>

namespace orrin {

extern const unsigned char programIconPng[];
extern const std::size_t programIconPngSize;

}  // namespace orrin
