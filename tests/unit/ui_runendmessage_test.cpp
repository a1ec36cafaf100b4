// The sentence on how a run ended: the text each outcome and cause chooses,
// the names filled in (the defeating actor with its level, skills,
// conditions, orbs, the dungeon or its zone), the clear texts, and the empty
// sentence for a dungeon outside the route table or missing texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "game/dictionaries/routedesc.h"
#include "game/item/item.h"
#include "game/state/rankingtable.h"
#include "game/state/startupcontainers.h"
#include "game/ui/result/runendmessage.h"
#include "support/actor_fixture.h"

namespace {

// Routes count from 0, so "Camp" is dungeon 0 and "Caves" dungeon 1. The zone row belongs to
// dungeon 1 and names floor 3 but not floor 2, which lets a test choose between route name and
// zone name by the floor alone.
constexpr const char* kEndMessageRoutes = R"(
RouteDescTable = {
  { name = "Camp", floor_count = {1, 1}, caution_turn_count = {0, 0, 0} },
  { name = "Caves", floor_count = {4, 4}, caution_turn_count = {0, 0, 0} },
}
RouteClearResultMessage = { "The caves fall silent.", "The stairs ring." }
ZoneDescTable = { {1, 3, 4, -1, "Moss Halls"} }
)";

// One actor type carries a different name in each list, so the name in the finished sentence tells
// which list the killer's kind selected.
constexpr const char* kMothStatus = R"(
Status = { fullname = "Lantern Moth",
  friend = { { name = "Ash" } },
  enemy = { { name = "Moth" } },
  boss = { { name = "Queen" } } }
)";
constexpr int16_t kMoth = 12;
constexpr int16_t kOrbType = 5;

// Every cause text shows its number and all four arguments.
std::map<std::string, std::string> EndTexts() {
  std::map<std::string, std::string> texts;
  // Each text starts with its own number, so an expected string such as "1:Caves|2|Queen3|Barrage"
  // shows both the text chosen and what went into each slot: place, floor, then up to two names.
  // An unused slot comes out empty.
  for (int n = 0; n <= 12; ++n) texts["const_g_pszCauseMessages_" + std::to_string(n)] = std::to_string(n) + ":{0}|{1}|{2}|{3}";
  // Name keys do not follow skill numbers by a fixed distance: skill 1 reads key 0, but skill 282
  // reads key 275. Skill 2 has no entry here on purpose of the cases that need a missing name.
  texts["const_g_pszSkillName_0"] = "Barrage";          // skill 1
  texts["const_g_pszSkillName_275"] = "Self-Destruct";  // skill 282
  texts["const_g_pszConditionName_5"] = "Blind";
  return texts;
}

class RunEndMessageTest : public orrin::test::ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    // A fatal assertion in SetUp keeps the test body from running, so a script that fails to load
    // is reported here and not as a row of wrong sentences.
    ASSERT_TRUE(loadStatus({{kMoth, kMothStatus}}));
    ASSERT_TRUE(routes_.LoadChunk(&scripts_, kEndMessageRoutes, std::char_traits<char>::length(kEndMessageRoutes), "routes"));
    auto& orbs = Orrin::Tables::itemCaptionTables()[static_cast<size_t>(eItemCategory::Orb)];
    // The resize makes indices 0 to 5 valid and leaves 0 to 4 without captions. The case for an
    // orb without a name uses index 4, inside the table but blank.
    orbs.resize(kOrbType + 1);
    orbs[kOrbType] = {{"Ember Orb", "", "", ""}};
  }

  RouteDescSet routes_;
};

struct EndCase {
  const char* what;
  int16_t outcome;
  int16_t causeKind;
  int16_t causeValue;
  // The cases use -1 for a death with no actor behind it; kind and level are then 0.
  int16_t killerType;
  uint8_t killerKind;
  int32_t killerLevel;
  const char* expected;
};

// The defaults place the run on floor 2 of "Caves", outside the zone. The outcomeValue field is
// not set here, so a test that depends on it has to fill it in afterwards.
RunResult MakeResult(const EndCase& c, uint16_t dungeon = 1, uint32_t floor = 2) {
  RunResult r;
  r.outcome = c.outcome;
  r.dungeon = dungeon;
  r.floorReached = floor;
  r.causeKind = c.causeKind;
  r.causeValue = c.causeValue;
  r.killerType = c.killerType;
  r.killerKind = c.killerKind;
  r.killerLevel = c.killerLevel;
  return r;
}

// These values select the friend, enemy and boss lists of the status script: 1 gives "Ash", 3
// "Moth" and 4 "Queen". A kind that fits no list, such as 200, counts as no actor.
constexpr uint8_t kFriend = 1, kEnemy = 3, kBoss = 4;

// The choice table, on floor 2 of "Caves".
const EndCase kChoices[] = {
    {"an enemy's strike, its level shown", 0, 2, 0, kMoth, kEnemy, 4, "0:Caves|2|Moth4|"},
    {"an enemy of level 1 shows none", 0, 0, 0, kMoth, kEnemy, 1, "0:Caves|2|Moth|"},
    {"a partner never shows its level", 0, 3, 0, kMoth, kFriend, 5, "0:Caves|2|Ash|"},
    {"a strike without an actor", 0, 1, 0, -1, 0, 0, "7:Caves|2||"},
    {"an actor kind outside the table names none", 0, 2, 0, kMoth, 200, 3, "7:Caves|2||"},
    {"a boss's skill", 0, 4, 1, kMoth, kBoss, 3, "1:Caves|2|Queen3|Barrage"},
    {"a ranged skill without an actor", 0, 5, 282, -1, 0, 0, "4:Caves|2|Self-Destruct|"},
    {"a skill without a name, by an actor", 0, 4, 0, kMoth, kEnemy, 1, "0:Caves|2|Moth|"},
    // Skill 2 has a name key the texts do not hold.
    {"a skill whose name is no text, by an actor", 0, 4, 2, kMoth, kBoss, 5, "0:Caves|2|Queen5|"},
    {"a ranged skill whose name is no text, no actor", 0, 5, 2, -1, 0, 0, "7:Caves|2||"},
    {"an item's skill whose name is no text", 0, 7, 2, -1, 0, 0, "7:Caves|2||"},
    {"an orb without a name", 0, 17, kOrbType - 1, -1, 0, 0, "7:Caves|2||"},
    {"a skill past the table, no actor", 0, 4, 690, -1, 0, 0, "7:Caves|2||"},
    {"a condition", 0, 6, 5, kMoth, kEnemy, 1, "4:Caves|2|Blind|"},
    {"condition 60 is none", 0, 6, 60, -1, 0, 0, "7:Caves|2||"},
    {"a negative condition", 0, 6, -1, -1, 0, 0, "7:Caves|2||"},
    {"an item's skill", 0, 7, 1, -1, 0, 0, "4:Caves|2|Barrage|"},
    {"a landform's skill", 0, 13, 282, kMoth, kEnemy, 2, "4:Caves|2|Self-Destruct|"},
    {"a trap's skill past the table", 0, 12, 690, -1, 0, 0, "7:Caves|2||"},
    {"starvation", 0, 14, 0, -1, 0, 0, "2:Caves|2||"},
    {"debility", 0, 15, 0, -1, 0, 0, "3:Caves|2||"},
    {"kind 16 is none", 0, 16, 0, kMoth, kEnemy, 1, "7:Caves|2||"},
    {"an orb", 0, 17, kOrbType, -1, 0, 0, "4:Caves|2|Ember Orb|"},
    {"orb 137 is none", 0, 17, 137, -1, 0, 0, "7:Caves|2||"},
    {"floor rule 1", 0, 18, 1, -1, 0, 0, "8:Caves|2||"},
    {"floor rule 3", 0, 18, 3, -1, 0, 0, "10:Caves|2||"},
    {"floor rule 5", 0, 18, 5, -1, 0, 0, "12:Caves|2||"},
    {"floor rule 0 is none", 0, 18, 0, -1, 0, 0, "7:Caves|2||"},
    {"floor rule 6 is none", 0, 18, 6, -1, 0, 0, "7:Caves|2||"},
    {"kind 19", 0, 19, 0, kMoth, kEnemy, 1, "7:Caves|2||"},
    {"a negative kind", 0, -1, 0, kMoth, kEnemy, 1, "7:Caves|2||"},
    {"given up", 2, 0, 0, kMoth, kEnemy, 4, "6:Caves|2||"},
    {"returned home", 3, 0, 0, -1, 0, 0, "5:Caves|2||"},
    {"no outcome", -1, 2, 0, kMoth, kEnemy, 4, "7:Caves|2||"},
    {"an outcome past 3", 4, 2, 0, kMoth, kEnemy, 4, "7:Caves|2||"},
};

TEST_F(RunEndMessageTest, TheOutcomeAndCauseChooseTheTextAndItsNames) {
  useTexts(EndTexts());
  // The outcome is looked at before the cause: giving up yields text 6 even with an enemy
  // recorded. For a death by skill, a known actor and skill give text 1, and a skill alone gives
  // text 4 with its name in the third slot. If the skill has no name, the actor alone gives text
  // 0, and with neither it falls back to text 7. Floor rules 1 to 5 map to texts 8 to 12.
  for (const EndCase& c : kChoices) {
    EXPECT_EQ(BuildRunEndMessage(MakeResult(c), &routes_), c.expected) << c.what;
  }
}

TEST_F(RunEndMessageTest, AZoneNamesThePlaceAndAClearReadsTheClearTexts) {
  useTexts(EndTexts());
  // Only the inputs matter here; the description and expected text stay empty because each check
  // below states its own sentence.
  const EndCase strike = {"", 0, 2, 0, kMoth, kEnemy, 1, ""};
  EXPECT_EQ(BuildRunEndMessage(MakeResult(strike, 1, 3), &routes_), "0:Moss Halls|3|Moth|");
  // Same floor, other dungeon: the zone row must match on the dungeon as well as on the floor, so
  // the route's own name is used.
  EXPECT_EQ(BuildRunEndMessage(MakeResult(strike, 0, 3), &routes_), "0:Camp|3|Moth|") << "the zone is the caves'";

  struct ClearCase {
    int32_t outcomeValue;
    const char* expected;
  };
  // Values 0 and 1 index the two clear messages of the route script; 2 is the first past the end
  // and -1 lies below the start, and both give an empty sentence.
  for (const ClearCase& c : {ClearCase{0, "The caves fall silent."}, ClearCase{1, "The stairs ring."},
                             ClearCase{2, ""}, ClearCase{-1, ""}}) {
    // Dungeon 7 is not in the two-entry route table, yet a clear still gets its text, because that
    // text depends on outcomeValue alone. The recorded killer and cause play no part either.
    RunResult cleared = MakeResult({"", 1, 2, 0, kMoth, kEnemy, 4, ""}, 7);
    cleared.outcomeValue = c.outcomeValue;
    EXPECT_EQ(BuildRunEndMessage(cleared, &routes_), c.expected) << c.outcomeValue << ", whatever the dungeon";
  }
}

TEST_F(RunEndMessageTest, ADungeonOutsideTheTableOrMissingTextsGiveAnEmptySentence) {
  useTexts(EndTexts());
  // With two routes, 2 is the first index out of range and 0xFFFF the largest the field can hold.
  // The empty result holds for every row of the choice table, even those that would otherwise end
  // in the fallback text 7.
  for (const uint16_t dungeon : {uint16_t{2}, uint16_t{0xFFFF}}) {
    for (const EndCase& c : kChoices) {
      EXPECT_EQ(BuildRunEndMessage(MakeResult(c, dungeon), &routes_), "") << c.what << ", dungeon " << dungeon;
    }
  }
  EXPECT_EQ(BuildRunEndMessage(MakeResult(kChoices[0]), nullptr), "") << "no route table";

  // The route table is valid again here, so the empty sentences come from the missing texts alone.
  useTexts({});
  for (const EndCase& c : kChoices) EXPECT_EQ(BuildRunEndMessage(MakeResult(c), &routes_), "") << c.what;
}

TEST_F(RunEndMessageTest, AnItemKindsNameIsItsFirstText) {
  EXPECT_EQ(GetItemKindName(static_cast<int>(eItemCategory::Orb), kOrbType), "Ember Orb");
  // The table holds kOrbType + 1 entries, so this index is the first past its end. An index below
  // zero and a category with no table get the same empty name.
  EXPECT_EQ(GetItemKindName(static_cast<int>(eItemCategory::Orb), kOrbType + 1), "");
  EXPECT_EQ(GetItemKindName(static_cast<int>(eItemCategory::Orb), -1), "");
  EXPECT_EQ(GetItemKindName(99, 0), "");
}

}  // namespace
