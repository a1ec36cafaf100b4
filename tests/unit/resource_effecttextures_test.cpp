// The effect-texture registry: one name per entry of "effects.cat", the same
// list the scripts see as eEffectTex.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/resource/effecttextures.h"
#include "support/script_state.h"

namespace {

using orrin::test::ScriptStateTest;

// Walks the whole index range to show that name and index map to each other one to one. A
// duplicate name would make the lookup ambiguous, so the set's insert result is checked as well.
TEST(EffectTexRegistry, NamesAreUniqueAndTheNamedOnesSitAtTheirNumbers) {
  std::set<std::string> seen;
  for (int i = 0; i < kEffectTexCount; ++i) {
    const std::string name = EffectTexName(i);
    // An empty name is the answer for an index out of range, so a valid index must not produce
    // one.
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_TRUE(seen.insert(name).second) << "twice: " << name;
    EXPECT_EQ(FindEffectTex(name.c_str()), i);
    EXPECT_EQ(EffectTexFileName(i), name + ".png");
  }
  const struct {
    eEffectTex value;
    const char* name;
  } cases[] = {{eEffectTex::color_poly, "color_poly"},     {eEffectTex::Griffold_001, "Griffold_001"},
               {eEffectTex::EvilBoss_Body_Death, "EvilBoss_Body_Death"}, {eEffectTex::arrow, "arrow"}};
  for (const auto& c : cases) EXPECT_STREQ(EffectTexName(static_cast<int>(c.value)), c.name);
  // An entry without a name of its own gets its index padded to three digits.
  EXPECT_STREQ(EffectTexName(2), "EffectTex_002");
  EXPECT_STREQ(EffectTexName(-1), "");
  EXPECT_STREQ(EffectTexName(kEffectTexCount), "");
  EXPECT_EQ(EffectTexFileName(kEffectTexCount), "");
  EXPECT_EQ(FindEffectTex("no such picture"), -1);
  EXPECT_EQ(FindEffectTex(nullptr), -1);
}

using EffectTexScriptTest = ScriptStateTest;

TEST_F(EffectTexScriptTest, PublishedWithItsClosingValue) {
  // The export has to run before the lookups below, which read the table it publishes.
  LuaExportEffectTex(L);
  EXPECT_EQ(number("eEffectTex.color_poly"), 223);
  EXPECT_EQ(number("eEffectTex.akaiekitai_kocha"), 0);
  EXPECT_EQ(number("eEffectTex.EffectTex_931"), 931);
  // The closing value is one past the last index, 931, so scripts can use it as an exclusive
  // bound.
  EXPECT_EQ(number("eEffectTex.MaxEffectTexture"), 932);
}

}  // namespace
