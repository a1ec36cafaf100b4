// The UI picture enumerations: the published tables, their order, counts and
// the values scripts read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <lua.hpp>
#include <memory>
#include <string>

#include "game/dictionaries/uipictureenums.h"

namespace {

using Orrin::UI::UIPictureEnums;

// Deleter for unique_ptr, so lua_close runs on every way out of a test, including the early return
// of a failed ASSERT.
struct LuaCloser {
  void operator()(lua_State* L) const { lua_close(L); }
};

// Reads one integer out of a global table and leaves the Lua stack as it found it. The two
// failures differ: -1 means the global is no table, -2 that the key is missing or holds no number.
// The key is looked up as a string, so "05" is not the integer index 5.
int Field(lua_State* L, const char* table, const char* key) {
  lua_getglobal(L, table);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return -1;
  }
  lua_getfield(L, -1, key);
  const int value = lua_isnumber(L, -1) ? static_cast<int>(lua_tointeger(L, -1)) : -2;
  lua_pop(L, 2);
  return value;
}

TEST(UIPictureEnumsTest, ScriptsReadMembersByName) {
  std::unique_ptr<lua_State, LuaCloser> state(luaL_newstate());
  lua_State* L = state.get();
  RegisterUIEnums(L);
  struct Case {
    const char* table;
    const char* key;
    int value;
  };
  // Values belong to the table and not to the name: shot_shot1Large is 23 in one table and 18 in
  // another. The expected -2 is Field's answer for a key that table must not have.
  const Case cases[] = {
      {"eUIFace_talvo", "Max", 7},  // the closing count replaces the member "Max"
      {"eUIFace_talvo", "Normal", 4},
      {"eUIFace_bramvelle2", "Starve", 6},
      {"eUIHUD_nevelisk", "power", 17},
      {"eUIHUD_nevelisk", "shot_shot1Large", 23},
      {"eUIHUD_nevelisk", "Max", 30},
      {"eUIHUD_talvo", "shot_shot1Large", 18},
      {"eUIHUD_bramvelle2", "Extended", 9},
      {"eUIHUD_bramvelle2", "dialogFrameDeco1", -2},
      {"eUIItem_icon", "05", 5},
      {"eUIItem_icon", "Max", 62},
      {"eUINumber", "num0_large", 4},
      {"eUINumber", "plusMiddle", 34},
      {"eUIChar_frelka", "UIChar_dobrak", 0},
      {"eUIChar_talvo", "body", 0},
      {"eDictionary_BossFrossim", "BossFrossim_001", 0},
      {"eDictionary_Grathol", "grathol_007", 7},
      {"eUIDictionary_cond", "Armor", 2},
      {"eUIUntrim", "Max", 275},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.key);
    EXPECT_EQ(Field(L, c.table, c.key), c.value);
  }
  // A later registration replaces the tables.
  ASSERT_EQ(luaL_dostring(L, "eUIItem_icon = { Max = 1 }"), 0);
  RegisterUIEnums(L);
  EXPECT_EQ(Field(L, "eUIItem_icon", "Max"), 62);
  // The script's table had no "05", so finding it again proves a full rebuild and not just a
  // corrected Max.
  EXPECT_EQ(Field(L, "eUIItem_icon", "05"), 5);
}

TEST(UIPictureEnumsTest, NinetyFourTablesInOrderEachSortedWithItsCount) {
  const auto& enums = UIPictureEnums();
  // Fatal, because the fixed indices below would read out of bounds in a shorter list.
  ASSERT_EQ(enums.size(), 94u);
  EXPECT_EQ(enums.front().name, "eDictionary_BossFrossim");
  EXPECT_EQ(enums[6].name, "eUIChar_XFgandrel");
  EXPECT_EQ(enums[29].name, "eUIDictionary");
  EXPECT_EQ(enums[36].name, "eUIFace");
  EXPECT_EQ(enums[63].name, "eUIHUD_dremola");
  EXPECT_EQ(enums[86].name, "eUIItem_icon");
  EXPECT_EQ(enums.back().name, "eUIUntrim2");
  const std::pair<const char*, size_t> counts[] = {
      {"eDictionary_Deviltrent", 126}, {"eUIDictionary_sd", 154}, {"eUIHx2", 287}, {"eUITrim", 215},
      {"eUINumber", 35},               {"eUIHUD_wallestre", 25},  {"eUIVendalMap", 27}};
  for (const auto& [name, count] : counts) {
    const char* wanted = name;  // clang 14 cannot capture a structured binding
    auto it = std::find_if(enums.begin(), enums.end(), [&](const auto& e) { return e.name == wanted; });
    ASSERT_NE(it, enums.end()) << name;
    EXPECT_EQ(it->members.size(), count) << name;
  }
  // Works on its own copy. The cast to unsigned char matters because tolower is undefined for
  // negative values.
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (const auto& e : enums) {
    // Strictly ascending, so two names that differ only in case fail too. Folding to lower case
    // puts '_' before the letters; folding to upper case would put it after them.
    for (size_t i = 1; i < e.members.size(); ++i) {
      EXPECT_LT(lower(e.members[i - 1]), lower(e.members[i])) << e.name << " at " << i;
    }
  }
}

}  // namespace
