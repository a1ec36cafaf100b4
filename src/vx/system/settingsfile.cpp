/*
 * Reads a settings file whole and sorts the outcome into a state, the text and a reason. A result
 * starts as Missing and moves to another state as the steps learn more; the system's error code is
 * picked up before any further system call.
 */
#include "vx/system/settingsfile.h"

#include "vx/platform/fileutil.h"
#include "vx/platform/os.h"

namespace vx {
namespace {

std::string systemReason(int code) {
  std::string text = os::errorText(code);
  return text.empty() ? "error " + std::to_string(code) : text;
}

}  // namespace

SettingsFile readSettingsFile(WStringView path) {
  SettingsFile out;
  const FileHandle file = openFile(path, IO_OPEN_EXISTING | IO_READ);
  if (file == kInvalidFileHandle) {
    // Taken before fileExists, which may overwrite the system's last error.
    const int code = os::lastErrorCode();
    if (fileExists(path)) out.state = SettingsFileState::Unreadable;
    out.reason = systemReason(code);
    return out;
  }
  const int64_t size = getFileSize(file);
  if (size < 0) {
    out.state = SettingsFileState::Unreadable;
    out.reason = systemReason(os::lastErrorCode());
  } else if (static_cast<uint64_t>(size) > kMaxSettingsFileBytes) {
    out.state = SettingsFileState::TooLarge;
    out.reason = "it holds " + std::to_string(size) + " bytes, more than the " +
                 std::to_string(kMaxSettingsFileBytes) + " a settings file may";
  } else {
    out.text.assign(static_cast<size_t>(size), '\0');
    // Cleared so that a short read without a system error gets the "it ended after" reason, not a
    // stale code.
    os::setLastErrorCode(0);
    const int64_t got = readFile(file, out.text.data(), out.text.size());
    if (got == size) {
      out.state = SettingsFileState::Read;
    } else {
      const int code = os::lastErrorCode();
      out.state = SettingsFileState::Unreadable;
      out.reason = code != 0 ? systemReason(code) : "it ended after " + std::to_string(got < 0 ? 0 : got) + " bytes";
      // Drops a partial read, so text is filled only when the state is Read.
      out.text.clear();
    }
  }
  closeFile(file);
  return out;
}

}  // namespace vx
