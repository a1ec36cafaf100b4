/*
 * Answers questions about the system release, current folder, locale and environment straight from
 * the C library, keeping nothing between calls.
 */
#include "vx/platform/os.h"

#include <cerrno>
#include <cstdlib>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

namespace vx::os {

std::string osRelease() {
  utsname name{};
  if (::uname(&name) != 0) return {};
  return name.release;
}

bool currentDirectory(std::string& out) {
  std::vector<char> buffer(512);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
      out = buffer.data();
      return true;
    }
    // ERANGE means the buffer was too small: it doubles from 512 bytes up to 1 MiB, and other
    // errors end the search.
    if (errno != ERANGE || buffer.size() >= (1u << 20)) return false;
    buffer.resize(buffer.size() * 2);
  }
}

std::string userLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

const char* environmentValue(const char* name) { return std::getenv(name); }

}  // namespace vx::os
