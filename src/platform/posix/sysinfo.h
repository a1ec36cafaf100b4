#pragma once
// System queries behind vx/platform/sysinfo.h. Includes no system header.
#include <string>

namespace vx::posix {

// uname(2)'s release, e.g. "6.1.0-18-amd64"; empty on failure.
std::string osRelease();
// getcwd(3) as UTF-8; false when it can't be read.
bool currentDirectory(std::string& out);
// The locale the user's messages use: LC_ALL, else LC_MESSAGES, else LANG
// (the first one set and not empty); empty when none is.
std::string userLocale();
// An environment variable's value; null when unset.
const char* environmentValue(const char* name);

}  // namespace vx::posix
