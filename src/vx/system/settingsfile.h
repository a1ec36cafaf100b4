#pragma once
// Reading a small settings file (appconf.json, userprefs.json, metadata.json,
// the store state) whole, with the size checked before anything is read, and
// with "absent" told apart from "there but unreadable" so that a caller never
// mistakes a file it could not read for a first run. Nothing here logs: the
// caller knows what the file is for and says so once. Any thread.
#include <cstdint>
#include <string>

#include "vx/text/wstring.h"

namespace vx {

// No settings file of the program comes near this; a larger one is refused unread.
inline constexpr uint64_t kMaxSettingsFileBytes = 1u << 20;

enum class SettingsFileState {
  Read,        // text holds the whole file
  Missing,     // nothing at the path
  Unreadable,  // something is there but could not be read (a folder, no permission, a failed read)
  TooLarge,    // larger than kMaxSettingsFileBytes; nothing was read
};

struct SettingsFile {
  SettingsFileState state = SettingsFileState::Missing;
  std::string text;
  // Why it is Missing or Unreadable (the system's text) or TooLarge (its size); empty when Read.
  std::string reason;
};

SettingsFile readSettingsFile(WStringView path);

// Something is at the path but was not taken in: the caller keeps a copy
// before writing over it.
inline bool isDamaged(SettingsFileState state) {
  return state == SettingsFileState::Unreadable || state == SettingsFileState::TooLarge;
}

}  // namespace vx
