#include <gtest/gtest.h>

#include <set>

#include "vx/input/keycodes.h"
#include "vx/text/encoding.h"

namespace {

TEST(KeyCodes, NamesOfSelectedCodes) {
  struct Case {
    int code;
    const char16_t* name;
  };
  const Case cases[] = {
      {vx::KeyNone, u"None"},
      {0, u"BS"},
      {7, u"Space"},
      {8, u"keypad0 "},  // the keypad digits keep their trailing blank
      {17, u"keypad9 "},
      {18, u"."},
      {23, u"Enter"},
      {34, u"F1"},
      {45, u"F12"},
      {46, u"0"},
      {64, u"\\"},
      {67, u"A"},
      {92, u"Z"},
      {107, u"Break"},
      {108, u"Mouse0"},
      {113, u"Mouse5"},
      {114, u"JoystickButton0"},
      {133, u"JoystickButton19"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vx::getKeyName(c.code), vx::WStringView(c.name)) << "code " << c.code;
  }
  EXPECT_EQ(vx::getKeyName(8).size(), 8u);
}

TEST(KeyCodes, CodesOfNames) {
  struct Case {
    const char16_t* name;
    int code;
  };
  const Case cases[] = {
      {u"F12", 45},
      {u"BS", 0},
      {u"keypad0 ", 8},
      {u"keypad0", vx::KeyNone},  // without its blank it is not a key name
      {u"Mouse2", 110},
      {u"JoystickButton19", 133},
      {u"LShift", vx::KeyLShift},
      // Names shared by a keypad key and a main-keyboard key give the keypad's lower code.
      {u".", 18},
      {u"/", 19},
      {u"-", 21},
      {u"=", 24},
      {u"f12", vx::KeyNone},  // names are case-sensitive
      {u"Unknown", vx::KeyNone},
      {u"", vx::KeyNone},
      {u"JoystickButton20", vx::KeyNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vx::getKeyCode(c.name), c.code) << vx::wideToUtf8(c.name);
  }
}

TEST(KeyCodes, EveryNamedCodeRoundTripsExceptTheSharedNames) {
  const std::set<int> sharedMainKeyboardCodes = {58, 59, 60, 62};  // "-", ".", "/", "="
  for (int code = 0; code < vx::KeyNamedCount; ++code) {
    const int found = vx::getKeyCode(vx::getKeyName(code));
    if (sharedMainKeyboardCodes.count(code)) {
      EXPECT_LT(found, 25) << "code " << code;  // the keypad key of the same name
      EXPECT_EQ(vx::getKeyName(found), vx::getKeyName(code));
    } else {
      EXPECT_EQ(found, code);
    }
  }
}

}  // namespace
