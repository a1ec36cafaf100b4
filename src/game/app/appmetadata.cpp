/*
 * Loads the build's identity and version from a JSON file into plain fields: initialize reads and
 * checks the text, then parse picks the values out by key.
 */
#include "game/app/appmetadata.h"

#include "vx/platform/fileutil.h"
#include "vx/system/json.h"
#include "vx/system/logging.h"
#include "vx/system/settingsfile.h"
#include "vx/text/encoding.h"

bool AppMetadata::initialize(vx::WStringView path) {
  const vx::SettingsFile file = vx::readSettingsFile(path);
  if (file.state != vx::SettingsFileState::Read) {
    VX_LOG_ERROR << "Cannot read " << vx::wideToUtf8(path) << ": " << file.reason;
    return false;
  }
  std::string error;
  // This first pass exists for the error text; parse goes through the same text again and fails
  // without a message.
  if (vx::json::parse(file.text, &error).is_null()) {
    VX_LOG_ERROR << vx::wideToUtf8(path) << " is not JSON: " << error;
    return false;
  }
  return parse(file.text);
}

bool AppMetadata::parse(std::string_view text) {
  const vx::json::Value root = vx::json::parse(text);
  // Returning before the first assignment leaves the fields as they were.
  if (root.is_null()) return false;
  titleId = vx::json::stringValue(vx::json::member(root, "title_id"));
  titleName = vx::json::stringValue(vx::json::member(root, "title_name"));
  versionMajor = vx::json::intValue(vx::json::member(root, "version_majer"));
  versionMinor = vx::json::intValue(vx::json::member(root, "version_minor"));
  ageRestriction = vx::json::intValue(vx::json::member(root, "age_restriction"));
  return true;
}
