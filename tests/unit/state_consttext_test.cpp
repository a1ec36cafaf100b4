// Texts by key, the sound, voice and trophy enumerations as scripts see them,
// the named voice ids and the fixed voice tables.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <iterator>
#include <string>

#include "game/dictionaries/actortypes.h"
#include "game/files/textkeyhash.h"
#include "game/files/textpool.h"
#include "game/state/consttext.h"
#include "game/state/gamerandom.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/sound/voicetables.h"
#include "support/build_paths.h"
#include "support/script_state.h"
#include "vx/system/json.h"

namespace {

// Gives each test a script state and a pool with two keys: one with two texts, to show that the
// first is used, and one whose hash is negative as a signed number. The pool is set before the
// script functions are registered. It is a member because the setter takes its address, so it has
// to outlive the test body.
class ConstTextTest : public orrin::test::ScriptStateTest {
 protected:
  void SetUp() override {
    ScriptStateTest::SetUp();
    const std::string bytes = TextPoolLib::packTextPool({{"greeting", {"Hello", "Second"}}, {topBitKey(), {"Top"}}});
    // The pool hashes its keys with this function, which must agree with HashFnv1String, or the
    // lookups by hash in the tests would miss.
    const auto hash = [](std::string_view k) { return HashFnv1(k.data(), k.size()); };
    ASSERT_TRUE(pool_.load(bytes.data(), bytes.size(), hash));
    SetConstTextPool(&pool_);
    LuaRegisterConstText(L);
  }
  // The shared pointer refers to a member of this fixture, so it is cleared before the pool is
  // destroyed.
  void TearDown() override { SetConstTextPool(nullptr); }

  // A key whose hash has its top bit set.
  static std::string topBitKey() {
    // Tries key0, key1 and so on. About half of all 32-bit hashes have the top bit set, so the
    // search is short, and it ends at the same key every time, which lets the tests call it again
    // instead of storing the result.
    for (int i = 0;; ++i) {
      const std::string key = "key" + std::to_string(i);
      if (HashFnv1String(key.c_str()) >= 0x80000000u) return key;
    }
  }

  TextPoolLib::TextPool pool_;
};

TEST_F(ConstTextTest, LooksUpTheFirstTextOrNothing) {
  EXPECT_STREQ(GetConstText(HashFnv1String("greeting")), "Hello");
  EXPECT_STREQ(GetConstText(HashFnv1String("absent")), "");
  // With no bytes to mix in, the hash stays at the 32-bit FNV offset basis.
  EXPECT_EQ(HashFnv1String(""), 2166136261u);
  EXPECT_EQ(text("ConstText.get('greeting')"), "Hello");
  EXPECT_EQ(text("ConstText.get('absent')"), "");
}

TEST_F(ConstTextTest, TextKeysHoldSignedHashes) {
  EXPECT_EQ(number("eTextKey.greeting"), static_cast<int32_t>(HashFnv1String("greeting")));
  const double top = number("eTextKey['" + topBitKey() + "']");
  EXPECT_LT(top, 0);
  // Goes through int32_t first, because converting a negative double straight to an unsigned type
  // is undefined. A hash of 0x80000000, for example, is -2147483648 in the script and comes back
  // unchanged.
  EXPECT_EQ(static_cast<uint32_t>(static_cast<int32_t>(top)), HashFnv1String(topBitKey().c_str()));
  EXPECT_EQ(text("ConstText.get('" + topBitKey() + "')"), "Top");
}

TEST_F(ConstTextTest, WithoutAPoolEveryTextIsEmpty) {
  SetConstTextPool(nullptr);
  EXPECT_STREQ(GetConstText(HashFnv1String("greeting")), "");
}

// Needs only the script state; each table is exported by the test itself, without a text pool.
class ScriptEnumTest : public orrin::test::ScriptStateTest {};

TEST_F(ScriptEnumTest, SoundAndTrophyTables) {
  LuaExportBGMType(L);
  LuaExportJingle(L);
  LuaExportSEType(L);
  LuaExportVoiceEnums(L);
  LuaExportTrophy(L);
  struct Row {
    const char* expression;
    double value;
  };
  // Values are positions, not the numbers in the names. BGM names start at 01, so BGM174 is 173,
  // while jingles start at 000. Sound names have gaps, so SE0100 follows SE0004 as 5. Voices keep
  // 0 for None, and each Max entry is one past the last value.
  const Row rows[] = {
      {"eBGMType.BGM01", 0},       {"eBGMType.BGM99", 98},         {"eBGMType.BGM100", 99},
      {"eBGMType.BGM174", 173},    {"eBGMType.MaxBGMType", 174},   {"eJingle.JG000", 0},
      {"eJingle.JG007", 7},        {"eJingle.Max", 8},             {"eSEType.SE0000", 0},
      {"eSEType.SE0004", 4},       {"eSEType.SE0100", 5},          {"eSEType.SE2218", 412},
      {"eSEType.MaxSEType", 413},  {"voice.None", 0},              {"voice.Talvo_voice_Revival_000", 9226},
      {"voice.Talvo_voice_Revival_001", 9227}, {"voice.MaxVoice", 9228}, {"eVoiceGroup.Attack", 0},
      {"eVoiceGroup.Wait", 14},    {"eVoiceGroup.MaxVoiceGroup", 15}, {"eTrophy.Platinum", 0},
      {"eTrophy.GameStarted", 1},  {"eTrophy.CompleteCutin", 34}, {"eTrophy.TheStrongest", 37},
      {"eTrophy.Gachaholic", 44},  {"eTrophy.MaxTrophy", 45},
  };
  for (const Row& r : rows) EXPECT_EQ(number(r.expression), r.value) << r.expression;
  // Gaps in the sound numbers: these names do not exist.
  for (const char* absent : {"eSEType.SE0187", "eSEType.SE1101", "eSEType.SE1216", "eSEType.SE0005"}) {
    // A missing name has to be nil: SE0005 does not exist although the value 5 does, as SE0100.
    EXPECT_EQ(eval(absent).tag, ScriptValue::Nil) << absent;
  }
}

TEST(ScriptEnumNamesTest, NamesAreUniqueAndFollowTheirPatterns) {
  std::set<std::string> voices;
  // The set drops duplicates, so its size reaches the count only if no two voices share a name.
  for (int v = 0; v < kVoiceCount; ++v) voices.insert(VoiceName(v));
  EXPECT_EQ(voices.size(), static_cast<size_t>(kVoiceCount));
  EXPECT_EQ(VoiceName(kVoiceCount), nullptr);
  EXPECT_EQ(FindVoice("Talvo_voice_Revival_001"), 9227);
  EXPECT_EQ(FindVoice("Nobody_voice_Attack_000"), -1);
  // Index 1 is the first real voice, after None; rfind from position 0 tests for a prefix.
  EXPECT_EQ(std::string(VoiceName(1)).rfind("Talvo_Chapter_", 0), 0u);
  std::set<std::string> trophies;
  for (int t = 0; t < kTrophyCount; ++t) trophies.insert(TrophyName(t));
  EXPECT_EQ(trophies.size(), static_cast<size_t>(kTrophyCount));
}

// Every named voice id plays the voice its name says: the id is the table
// value of that name less one.
TEST(ScriptEnumNamesTest, NamedVoiceIdsMatchTheirVoiceNames) {
// Checks one id in both directions: from the name through the table value to the id, and from the
// id plus one back to the name.
#define ORRIN_CHECK_VOICE_ID(name, id)                     \
  EXPECT_EQ(VoiceIdOf(FindVoice(#name)), voiceid::name) << #name; \
  EXPECT_STREQ(VoiceName(voiceid::name + 1), #name);
  ORRIN_VOICE_IDS(ORRIN_CHECK_VOICE_ID)
#undef ORRIN_CHECK_VOICE_ID
}

// Each sound archive holds one entry per value of its enumeration; the voice
// archive has none for "None".
TEST(ScriptEnumNamesTest, SoundManifestsMatchTheEnumerations) {
  struct Archive {
    const char* manifest;
    int count;
  };
  for (const Archive& a : {Archive{"bgm.snd.json", kBGMTypeCount}, Archive{"jingle.snd.json", kJingleCount},
                           Archive{"se.snd.json", kSETypeCount}, Archive{"voice.snd.json", kVoiceCount - 1}}) {
    std::ifstream in(std::string(ORRIN_SOURCE_DIR) + "/content/groups/default/" + a.manifest);
    // A fatal check, so the first manifest that cannot be opened ends the test and the later ones
    // are not compared.
    ASSERT_TRUE(in) << a.manifest;
    const vx::json::Value manifest = vx::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    int entries = 0;
    for (const vx::json::Value& item : vx::json::arrayItems(vx::json::member(manifest, "top"))) {
      const vx::json::Value& repeat = vx::json::member(item, "repeat");
      // An item can stand for several entries: two items without "repeat" and one with a repeat of
      // 4 count as 6.
      entries += repeat.is_null() ? 1 : vx::json::intValue(repeat);
    }
    EXPECT_EQ(entries, a.count) << a.manifest;
  }
}

TEST(VoiceTablesTest, ActorVoiceSetsByTypeKindAndNumber) {
  struct Case {
    int16_t type;
    int16_t kind;
    int n;
    int16_t expectedKind;  // of the set found; 99: none
  };
  // A kind of -1 marks the set a type falls back on. Type 51 has a set for kind 4 and number 0,
  // but number 1, or kind 1, gets the -1 set. Type 30 finds nothing, so callers must expect null.
  const Case cases[] = {
      {51, 4, 0, 4},  {51, 4, 1, -1}, {51, 1, 0, -1}, {51, 1, 1, -1}, {81, 0, 0, 0}, {81, 0, 5, -1},
      {1, 3, 1, -1},  {7, 3, 0, -1}, {30, 3, 0, 99}, {46, 1, 0, -1},
  };
  for (const Case& c : cases) {
    const ActorVoiceSet* set = FindActorVoiceSet(c.type, c.kind, c.n);
    if (c.expectedKind == 99) {
      EXPECT_EQ(set, nullptr) << c.type;
      continue;
    }
    ASSERT_NE(set, nullptr) << c.type << " " << c.kind << " " << c.n;
    EXPECT_EQ(set->actorType, c.type);
    EXPECT_EQ(set->actorKind, c.expectedKind) << c.type << " " << c.kind << " " << c.n;
  }
  // Sulvarde's pillars speak her Attack, Damage and Spell lines in every kind that speaks.
  for (const int16_t kind : {0, 1, 4}) {
    const ActorVoiceSet* sulvarde = FindActorVoiceSet(ActorTypeOf(eActorType::Sulvarde), kind, 0);
    ASSERT_NE(sulvarde, nullptr) << kind;
    for (const eVoiceGroup group : {eVoiceGroup::Attack, eVoiceGroup::Damage, eVoiceGroup::Spell}) {
      EXPECT_FALSE(sulvarde->groups[static_cast<int>(group)].empty()) << kind << " " << static_cast<int>(group);
    }
  }
  // The main character's four costume sets are distinct.
  EXPECT_NE(FindActorVoiceSet(45, 0, 0), FindActorVoiceSet(45, 0, 3));
  // Compares addresses: number 4 gives the very same set as number 3, neither null nor the first
  // set.
  EXPECT_EQ(FindActorVoiceSet(45, 0, 3), FindActorVoiceSet(45, 0, 4));
  const ActorVoiceSet* talvo = FindActorVoiceSet(45, 0, 0);
  // Fatal, because back() on an empty list is undefined.
  ASSERT_FALSE(talvo->groups[static_cast<int>(eVoiceGroup::Revival)].empty());
  // The tables hold voice ids: the last line named is the last id there is.
  EXPECT_EQ(talvo->groups[static_cast<int>(eVoiceGroup::Revival)].back(), 9226);
  // The same id reached by name: the table value 9227 less one for None.
  EXPECT_EQ(talvo->groups[static_cast<int>(eVoiceGroup::Revival)].back(),
            VoiceIdOf(FindVoice("Talvo_voice_Revival_001")));
}

TEST(VoiceTablesTest, PartnerStatusVoicesAndSampleVoices) {
  ASSERT_NE(FindPartnerStatusVoices(81, 1), nullptr);
  EXPECT_NE(FindPartnerStatusVoices(81, 0), FindPartnerStatusVoices(81, 1));
  // For type 51, number 3 leads to the same row as 0, whereas type 81 has separate rows for 0 and
  // 1.
  EXPECT_EQ(FindPartnerStatusVoices(51, 3), FindPartnerStatusVoices(51, 0));
  EXPECT_EQ(FindPartnerStatusVoices(7, 0), nullptr);
  // The sample partner's five lines are its speaker's first battle lines, in slot order.
  const PartnerStatusVoices* sample = FindPartnerStatusVoices(46, 0);
  ASSERT_NE(sample, nullptr);
  for (int slot = 0; slot < 5; ++slot) {
    EXPECT_EQ(sample->voices[slot], VoiceIdOf(FindVoice("Fenna_Battle_00" + std::to_string(slot)))) << slot;
  }

  struct State {
    PartnerState state;
    int index;
  };
  // The order of the checks shows in the rows. Health 30 gives 2 with or without the second flag,
  // but 31 with that flag gives 4, so low health is tested before it and the limit includes 30.
  // The first flag gives 3 even at health 10, ahead of both.
  for (const State& s : {State{{100, 100, false, false}, 0}, State{{99, 100, false, false}, 1},
                         State{{30, 100, false, false}, 2}, State{{31, 100, false, true}, 4},
                         State{{30, 100, false, true}, 2}, State{{10, 100, true, true}, 3}}) {
    EXPECT_EQ(PartnerStatusVoiceIndex(s.state), s.index) << s.state.health;
  }

  for (auto [type, voice] : {std::pair{1, 8068}, {162, 8119}, {81, 435}, {163, 8244}, {45, 3014}, {0, 3014}}) {
    EXPECT_EQ(GetPlayerSampleVoice(type), voice) << type;
  }
}

TEST(VoiceTablesTest, ShopVoicesByShopkeeperKind) {
  // The kind comes from a replaceable callback, so the test needs no running shop. Row 0 has no
  // voice for kind 2 but has two for kind 1.
  SetShopkeeperKindSource([] { return 2; });
  EXPECT_EQ(GetShopVoiceId(0), -1);
  SetShopkeeperKindSource([] { return 1; });
  EXPECT_GE(GetShopVoiceId(1), 0);  // a row of one id
  EXPECT_EQ(GetShopVoiceId(1), GetShopVoiceId(1));
  EXPECT_EQ(GetShopVoiceId(13), -1);
  // A row of two ids plays either with equal chance.
  static_cast<void>(GameRandom::Instance().setSeed(12345));
  std::map<int, int> seen;
  for (int i = 0; i < 2000; ++i) ++seen[GetShopVoiceId(0)];
  ASSERT_EQ(seen.size(), 2u);
  // For 2000 fair draws the standard deviation is about 22, so a margin of 120 is more than five
  // of them, yet a 60 to 40 split, 1200 against 800, would fail.
  for (const auto& [id, count] : seen) EXPECT_NEAR(count, 1000, 120) << id;
  // The source is shared state, so it is cleared for later tests; without one the answer is -1.
  SetShopkeeperKindSource({});
  EXPECT_EQ(GetShopVoiceId(0), -1);
}

}  // namespace
