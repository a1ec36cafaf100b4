// Inputs the settings fuzzer (tests/fuzz/settings_text_fuzz.cpp) is checked
// with, and those it found broken: each must now keep every rule.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/settings_text_fuzz.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

TEST(SettingsFuzzCases, SavedPreferencesReadBackTheSame) {
  orrin::test::TempDir documents;
  // Points the user data folder at the temporary one, so the real preferences stay out of the
  // test. Declared after documents, it is destroyed first, while the folder still exists.
  orrin::test::ScopedEnv dataHome("XDG_DATA_HOME", documents.path().c_str());
  const std::string cases[] = {
      "",
      "{}",
      R"({"system": {"title": ".."}, "graphics": {"normalModeWidth": 1e300, "framerate": -7}})",
      R"({"system": {"title": "a/b"}})",
      R"({"windowedSize": [1e300, -1e300], "windowPosition": [2147483647, 0], "fullscreenSize": ["x", null]})",
      R"({"screenShotKey": "-", "windowedSizeResetKey": "keypad0 ", "windowPositionResetKey": "nope"})",
      R"({"screenShotDir": "../../../../x/./y//z"})",
      R"({"screenShotDir": "\u0143:rel"})",
      R"({"screenShotDir": "a\\..\\..\\b"})",
      R"({"screenShotDir": "\u0000"})",
      R"({"framerate": 29.97, "fullscreen": true, "enableVsync": false, "copyScreenShotToClipboard": true})",
  };
  // checkSettingsText answers with an empty string when the text keeps every rule; the input is
  // printed on failure because the loop gives no other hint.
  for (const std::string& text : cases) EXPECT_EQ(orrin::fuzz::checkSettingsText(text), "") << text;
}

}  // namespace
