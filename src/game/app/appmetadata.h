#pragma once
// The build's identity and version, read once at start-up from
// "metadata.json" in the working folder. The save data stamps its records
// with versionStamp(). The application fails to start without the file.
#include <cstdint>
#include <string>
#include <string_view>

#include "vx/text/wstring.h"

class AppMetadata {
 public:
  static constexpr char16_t FileName[] = u"metadata.json";

  // Reads the file; false, with a line naming the file and the reason, when
  // it cannot be read or is not JSON. Keys that are missing or of another
  // type leave their field at its default.
  bool initialize(vx::WStringView path = FileName);
  // The same from the file's text.
  bool parse(std::string_view text);

  // Major version in the high 16 bits, minor version in the low.
  uint32_t versionStamp() const {
    return (static_cast<uint32_t>(versionMajor) << 16) | static_cast<uint32_t>(versionMinor);
  }

  std::string titleId;
  std::string titleName;
  int32_t versionMajor = 0;  // key "version_majer", spelt so in the file
  int32_t versionMinor = 0;
  int32_t ageRestriction = 0;
};
