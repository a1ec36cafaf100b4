// The engine's key tables: engine key names, the engine-to-framework key-code
// map, the framework key names and the pad-button names, including codes
// outside every table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/input/keynames.h"
#include "vx/text/encoding.h"

namespace {

using namespace Orrin::InputSystem;

TEST(KeyNames, EngineNamesCoverTheirCodesOnly) {
  struct Case {
    int code;
    const char* name;  // null: no name
  };
  const Case cases[] = {
      {0, "Escape"},    {1, "D1"},        {27, "Return"},  {83, "OEM_102"}, {112, "VolumEU"},
      {111, "VolumeDown"}, {143, "MediaSelect"}, {144, nullptr}, {-1, nullptr}, {1000, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    if (c.name == nullptr) {
      EXPECT_EQ(getKeyName(c.code), nullptr);
    } else {
      ASSERT_NE(getKeyName(c.code), nullptr);
      EXPECT_STREQ(getKeyName(c.code), c.name);
    }
  }
  // Every code has a name of its own: the key configuration file stores keys by name.
  std::set<std::string> names;
  for (int code = 0; code < EngineKeyCount; ++code) names.insert(getKeyName(code));
  EXPECT_EQ(names.size(), size_t(EngineKeyCount));
}

TEST(KeyNames, KeyCodeMapHolds103KeysAndSharesSomeFrameworkKeys) {
  struct Case {
    int engine;
    int framework;
  };
  const Case cases[] = {
      {0, 6},       // Escape
      {27, 4},      // Return, listed twice: the first value stays
      {105, 23},    // NumPadEnter, listed twice
      {11, 58},     {73, 58},   // Subtract shares Minus
      {51, 59},     {82, 59},   // Decimal shares Period
      {52, 60},     {115, 60},  // Divide shares Slash
      {42, 64},     {93, 64},   // Yen shares Backslash
      {128, 1},     // Delete
      {83, -1},     // OEM_102 has no framework key
      {112, -1},    {143, -1}, {144, -1}, {-1, -1}, {-5000, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(lookupKeyCode(c.engine), c.framework) << "engine key " << c.engine;

  int mapped = 0;
  for (int code = -10; code < 300; ++code) {
    const int framework = lookupKeyCode(code);
    if (framework == -1) continue;
    ++mapped;
    EXPECT_GE(framework, 0);
    EXPECT_LT(framework, 108) << "engine key " << code << " maps outside the keyboard";
  }
  EXPECT_EQ(mapped, 103);
}

TEST(KeyNames, FrameworkNamesKeepTheKeypadSpaceAndNameNothingOutside) {
  struct Case {
    int code;
    const char16_t* name;
  };
  const Case cases[] = {
      {0, u"BS"},       {4, u"Return"},       {8, u"keypad0 "},    {17, u"keypad9 "},
      {64, u"\\"},      {67, u"A"},           {92, u"Z"},          {107, u"Break"},
      {108, u"Mouse0"}, {133, u"JoystickButton19"}, {-1, u"None"}, {134, u"None"},
      {-2, u"None"},    {100000, u"None"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vx::wideToUtf8(getFrameworkKeyName(c.code)), vx::wideToUtf8(c.name)) << "code " << c.code;
  }
}

TEST(KeyNames, PadButtonNamesFollowTheButtonIndices) {
  struct Case {
    int index;
    const char16_t* name;
  };
  const Case cases[] = {
      {PadUp, u"UP"},   {PadLeft, u"LEFT"},  {PadCircle, u"CIRCLE"}, {PadR2, u"R2"},
      {PadL3, u"L3"},   {PadLeftStickUp, u"LSTICK_UP"}, {PadRightStickUp + 3, u"RSTICK_LEFT"},
      {24, u"LEFT_X"},  {27, u"RIGHT_Y"},    {28, u""},             {-1, u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vx::wideToUtf8(getPadButtonName(c.index)), vx::wideToUtf8(c.name)) << "index " << c.index;
  }
}

}  // namespace
