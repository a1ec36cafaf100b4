// Game variables and flags: bit addressing, the 680-byte layout, tolerant
// loading and the migration of flags in old saves.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/state/binaryio.h"
#include "game/state/gamevarstore.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(GameVarStoreTest, FlagsAreBitsOfBytesAndIndicesOutsideAreIgnored) {
  GameVarStore store;
  store.SetFlag(9, true);
  EXPECT_EQ(store.FlagBytes()[1], 0x02);
  EXPECT_TRUE(store.GetFlag(9));
  EXPECT_FALSE(store.GetFlag(8));
  store.SetFlag(9, false);
  EXPECT_EQ(store.FlagBytes()[1], 0);

  store.SetFlag(1280, true);
  store.SetFlag(-1, true);
  store.SetVar(128, 5);
  EXPECT_FALSE(store.GetFlag(1280));
  EXPECT_EQ(store.GetVar(128), 0);
  store.SetVar(eGV::palvorth_intimacy, -3);
  EXPECT_EQ(store.GetVar(13), -3);
}

TEST(GameVarStoreTest, FreshStoreWrites680Bytes) {
  BinaryWriter w;
  GameVarStore().Save(w);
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
  const Case cases[] = {{"longer", 130, 170}, {"shorter", 10, 3}, {"empty", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BinaryWriter w;
    w.WriteU32(c.vars);
    for (uint32_t i = 0; i < c.vars; ++i) w.WriteI32(static_cast<int32_t>(i) + 1);
    w.WriteU32(c.flagBytes);
    for (uint32_t i = 0; i < c.flagBytes; ++i) w.WriteU8(0x01);
    w.WriteU32(0xCAFE);
    BinaryReader r(w.Data(), GameVarStore::kFlagImplicationVersion);
    GameVarStore store;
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

TEST(GameVarStoreTest, SavesBeforeVersion5DeriveGalleryAndCharacterFlags) {
  GameVarStore old;
  old.SetFlag(eGF::chapter_01, true);
  old.SetFlag(eGF::chapter_03, true);
  BinaryWriter w;
  old.Save(w);

  GameVarStore v4;
  BinaryReader r4(w.Data(), 4);
  v4.Load(r4);
  EXPECT_TRUE(v4.GetFlag(581));  // SceneList_003
  EXPECT_TRUE(v4.GetFlag(584));  // SceneList_006
  EXPECT_TRUE(v4.GetFlag(eGF::CharacterList_Sarveth));
  EXPECT_TRUE(v4.GetFlag(eGF::CharacterList_Mossvell));
  EXPECT_FALSE(v4.GetFlag(eGF::SceneList_001));  // its chapter is not set

  GameVarStore v5;
  BinaryReader r5(w.Data(), 5);
  v5.Load(r5);
  EXPECT_FALSE(v5.GetFlag(581));
  EXPECT_FALSE(v5.GetFlag(eGF::CharacterList_Sarveth));
}

}  // namespace
