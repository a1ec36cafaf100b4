#pragma once
// The process's current folder, for the path functions. No system header here.
#include <string>

namespace vx::posix {

// UTF-16, '/'-separated, always ending with '/'; empty when it can't be read.
std::u16string currentDirectory();

}  // namespace vx::posix
