// Game variables and flags: bit addressing, the 680-byte layout, tolerant
// loading and the migration of flags in old saves.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/files/binaryio.h"
#include "game/state/gamevarstore.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A flag's index splits into a byte, index / 8, and a bit, index % 8. Flag 9 is therefore bit 1 of
// byte 1, which reads 0x02, and flag 8 is bit 0 of the same byte and must stay clear.
TEST(GameVarStoreTest, FlagsAreBitsOfBytesAndIndicesOutsideAreIgnored) {
  GameVarStore store;
  store.SetFlag(9, true);
  EXPECT_EQ(store.FlagBytes()[1], 0x02);
  EXPECT_TRUE(store.GetFlag(9));
  EXPECT_FALSE(store.GetFlag(8));
  store.SetFlag(9, false);
  EXPECT_EQ(store.FlagBytes()[1], 0);

  // 160 flag bytes hold flags 0 to 1279 and the store has 128 variables, so 1280 and 128 are the
  // first indices past the end and -1 lies before the start. Writes there are dropped, and reads
  // give false or 0.
  store.SetFlag(1280, true);
  store.SetFlag(-1, true);
  store.SetVar(128, 5);
  EXPECT_FALSE(store.GetFlag(1280));
  EXPECT_EQ(store.GetVar(128), 0);
  // Written through the enumerator and read back by number, which ties the name to slot 13. The
  // negative value shows that variables are signed.
  store.SetVar(eGV::palvorth_intimacy, -3);
  EXPECT_EQ(store.GetVar(13), -3);
}

TEST(GameVarStoreTest, FreshStoreWrites680Bytes) {
  BinaryWriter w;
  GameVarStore().Save(w);
  // 4 bytes of variable count, 128 * 4 bytes of variables, 4 bytes of flag byte count and 160 flag
  // bytes make 680. The second count thus starts at 4 + 512 = 516. Both counts fit in the low byte
  // of a little-endian number, so one byte each is enough to set here.
  Bytes expected(680, 0);
  expected[0] = 128;
  expected[516] = 160;
  EXPECT_EQ(w.Data(), expected);
}

TEST(GameVarStoreTest, ArraysOfOtherLengthsLoadAndKeepLaterFieldsAligned) {
  struct Case {
    const char* name;
    uint32_t vars;
    uint32_t flagBytes;
  };
  // "longer" carries 2 variables and 10 flag bytes more than the store holds, which have to be
  // read past. The other two leave the tail of both arrays without data.
  const Case cases[] = {{"longer", 130, 170}, {"shorter", 10, 3}, {"empty", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BinaryWriter w;
    w.WriteU32(c.vars);
    // Each value is its index + 1, so a loaded variable 0 reads 1 and can be told from one that
    // was merely zeroed.
    for (uint32_t i = 0; i < c.vars; ++i) w.WriteI32(static_cast<int32_t>(i) + 1);
    w.WriteU32(c.flagBytes);
    for (uint32_t i = 0; i < c.flagBytes; ++i) w.WriteU8(0x01);
    // A marker behind the two arrays. It only reads back intact if Load consumed exactly as many
    // elements as the counts announce, whatever the store could keep of them.
    w.WriteU32(0xCAFE);
    // At this version no flags are derived on load. The 0x01 bytes set every eighth flag, and a
    // derived flag would upset the byte comparison below.
    BinaryReader r(w.Data(), GameVarStore::kFlagImplicationVersion);
    GameVarStore store;
    // The last variable and the last flag are set before loading, so the short cases show that
    // Load zeroes what the data does not cover and does not leave old values behind.
    store.SetVar(127, 99);
    store.SetFlag(1279, true);
    store.Load(r);
    for (int i = 0; i < GameVarStore::kVarCount; ++i) {
      EXPECT_EQ(store.GetVar(i), i < static_cast<int>(c.vars) ? i + 1 : 0) << i;
    }
    for (int i = 0; i < GameVarStore::kFlagBytes; ++i) {
      EXPECT_EQ(store.FlagBytes()[i], i < static_cast<int>(c.flagBytes) ? 1 : 0) << i;
    }
    EXPECT_EQ(r.ReadU32(), 0xCAFEu);
  }
}

// The same bytes are read twice and only the version given to the reader differs, so whatever
// flags differ come from the migration alone. chapter_01 and chapter_03 stand for two separate
// rules, each giving a scene and a character.
TEST(GameVarStoreTest, SavesBeforeVersion5DeriveGalleryAndCharacterFlags) {
  GameVarStore old;
  old.SetFlag(eGF::chapter_01, true);
  old.SetFlag(eGF::chapter_03, true);
  BinaryWriter w;
  old.Save(w);

  GameVarStore v4;
  BinaryReader r4(w.Data(), 4);
  v4.Load(r4);
  EXPECT_TRUE(v4.GetFlag(eGF::SceneList_003));
  EXPECT_TRUE(v4.GetFlag(eGF::SceneList_006));
  EXPECT_TRUE(v4.GetFlag(eGF::CharacterList_Sarveth));
  EXPECT_TRUE(v4.GetFlag(eGF::CharacterList_Mossvell));
  EXPECT_FALSE(v4.GetFlag(eGF::SceneList_001));  // its chapter is not set

  GameVarStore v5;
  BinaryReader r5(w.Data(), 5);
  v5.Load(r5);
  EXPECT_FALSE(v5.GetFlag(eGF::SceneList_003));
  EXPECT_FALSE(v5.GetFlag(eGF::CharacterList_Sarveth));
}

// The flags an old save with only `condition` set gains on load.
std::vector<int> DerivedFlags(int condition) {
  // Saving with one flag set and reading the bytes as version 4 runs the migration on that flag
  // alone.
  GameVarStore old;
  old.SetFlag(condition, true);
  BinaryWriter w;
  old.Save(w);
  GameVarStore loaded;
  BinaryReader r(w.Data(), 4);
  loaded.Load(r);
  std::vector<int> derived;
  for (int f = 0; f < GameVarStore::kFlagCount; ++f) {
    // The condition itself was in the save and is left out. The loop runs upwards, so the result
    // is in ascending index order, and callers that compare whole vectors rely on that.
    if (f != condition && loaded.GetFlag(f)) derived.push_back(f);
  }
  return derived;
}

// Both range checks hold only while the enumerators between the two ends stay contiguous. The
// character flags start at 767, directly after SceneList_188 at 766.
bool IsScene(int f) { return f >= static_cast<int>(eGF::SceneList_001) && f <= static_cast<int>(eGF::SceneList_188); }
bool IsCharacter(int f) {
  return f >= static_cast<int>(eGF::CharacterList_Sarveth) && f <= static_cast<int>(eGF::CharacterList_BossTalvo);
}

TEST(GameVarStoreTest, OldSaveRulesGiveEveryGallerySceneOnceAndOnlySetGalleryAndCharacters) {
  std::set<int> scenes;
  int conditions = 0;
  int withCharacters = 0;
  // Runs over the full capacity of 1280 flags and not just the 821 named ones, so a rule attached
  // to an unnamed index would be found as well.
  for (int condition = 0; condition < GameVarStore::kFlagCount; ++condition) {
    const std::vector<int> derived = DerivedFlags(condition);
    if (derived.empty()) continue;
    SCOPED_TRACE(condition);
    ++conditions;
    // The conditions lie between these two enumerators, below the scene and character flags they
    // set.
    EXPECT_GE(condition, static_cast<int>(eGF::chapter_00_B));
    EXPECT_LE(condition, static_cast<int>(eGF::ZEPH_CR_NPC_Brisvane));
    int sceneCount = 0;
    int characterCount = 0;
    for (int f : derived) {
      EXPECT_TRUE(IsScene(f) || IsCharacter(f)) << f;
      // A derived flag must not trigger a rule of its own. Without such chains, one pass over the
      // rules is enough and their order does not change the result.
      EXPECT_TRUE(DerivedFlags(f).empty()) << f << " is itself a condition";
      if (IsScene(f)) {
        ++sceneCount;
        // The set lives across all conditions, so insert reports false when an earlier condition
        // already gave this scene.
        EXPECT_TRUE(scenes.insert(f).second) << f << " derived twice";
      }
      if (IsCharacter(f)) ++characterCount;
    }
    EXPECT_EQ(sceneCount, 1);
    if (characterCount > 0) ++withCharacters;
  }
  // With one scene for each condition, 188 conditions and 188 different scenes together mean that
  // rules and gallery scenes pair off one to one.
  EXPECT_EQ(scenes.size(), 188u);
  EXPECT_EQ(conditions, 188);
  EXPECT_EQ(withCharacters, 38);  // 39 rules; chapter_05 has two
}

TEST(GameVarStoreTest, OldSaveRulesForNamedEvents) {
  struct Case {
    eGF condition;
    std::vector<eGF> derived;
  };
  // The derived lists are written in ascending flag order, as DerivedFlags returns them. The cases
  // with an empty list are flags that trigger nothing, among them SceneList_105, which is itself
  // the result of a rule.
  const Case cases[] = {
      {eGF::chapter_00_B, {eGF::SceneList_001}},
      {eGF::chapter_05,
       {eGF::SceneList_050, eGF::CharacterList_Bartolk, eGF::CharacterList_Frelka, eGF::CharacterList_Guard}},
      {eGF::adc01_main_00,
       {eGF::SceneList_137, eGF::CharacterList_Lormi, eGF::CharacterList_Pellidor, eGF::CharacterList_Marvosse,
        eGF::CharacterList_Quillamor, eGF::CharacterList_Nalvetra}},
      {eGF::dlc03_main_a_00,
       {eGF::SceneList_158, eGF::CharacterList_Brisvane, eGF::CharacterList_Nevelisk,
        eGF::CharacterList_Morlevan}},
      {eGF::obf_system, {eGF::SceneList_110}},
      {eGF::Unlock_Fusion, {eGF::SceneList_176}},
      {eGF::Equipment_Change_00, {eGF::SceneList_177}},
      {eGF::ZEPH_CR_NPC_Brisvane, {eGF::SceneList_188}},
      {eGF::bramvelle_adventure_02, {eGF::SceneList_105}},
      {eGF::npc_pelk_01, {eGF::SceneList_020, eGF::CharacterList_Pelk}},
      {eGF::back_to_title, {}},
      {eGF::chapter_00_A, {}},
      {eGF::SceneList_105, {}},
      {eGF::ContinueFromTutorial, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(GameFlagNames()[static_cast<int>(c.condition)]);
    std::vector<int> expected;
    for (eGF f : c.derived) expected.push_back(static_cast<int>(f));
    EXPECT_EQ(DerivedFlags(static_cast<int>(c.condition)), expected);
  }
}

TEST(GameVarStoreTest, NamesByIndex) {
  const char* const* vars = GameVarNames();
  EXPECT_STREQ(vars[0], "ending_type");
  EXPECT_STREQ(vars[static_cast<int>(eGV::dlc01_route_08_clear_count)], "dlc01_route_08_clear_count");
  EXPECT_EQ(static_cast<int>(eGV::dlc01_route_08_clear_count), 21);
  EXPECT_STREQ(vars[37], "Dungeon_Temp_count_10");

  const char* const* flags = GameFlagNames();
  // Flags are saved by bit position, so an enumerator inserted or removed in the middle would
  // shift the meaning of later bits in existing saves. These samples across the range fail when
  // that happens.
  const std::pair<int, const char*> named[] = {
      {0, "back_to_title"},        {17, "open_route_15"},          {32, "route_15_clear"},
      {41, "Blend_Equip_03"},      {62, "chapter_12_B"},           {101, "tutorial_clear"},
      {142, "tutorial06_06"},      {146, "invalid_suspend"},       {182, "route_P12_clear"},
      {238, "route_P40_clear"},    {245, "warp_service_investment_max"}, {249, "chapter_10_5"},
      {335, "dlc01_route_07_clear"}, {373, "dlc02_route_01_clear"}, {394, "route_R06_clear"},
      {452, "dlc03_main_b_09"},    {461, "dlc01_Unlock_Fusion"},   {544, "route_R47_clear"},
      {553, "Equipment_Change_02"}, {574, "ZEPH_CR_NPC_Brisvane"}, {766, "SceneList_188"},
      {767, "CharacterList_Sarveth"}, {819, "CharacterList_BossTalvo"}, {820, "ContinueFromTutorial"},
  };
  for (const auto& [index, name] : named) EXPECT_STREQ(flags[index], name) << index;
  // The set compares text and not pointers, so a name used twice would make it smaller than the
  // 821 entries, whose last index is 820.
  std::set<std::string> unique(flags, flags + static_cast<int>(eGF::Max));
  EXPECT_EQ(unique.size(), 821u);
}

}  // namespace
