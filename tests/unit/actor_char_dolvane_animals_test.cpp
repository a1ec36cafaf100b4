// Dolvane's animals and her arm's throws: the herd (once per Setup for a
// hostile Dolvane, its requests that always land, the afflictions by weight,
// the guarded power, the boss's gains, the total line and the one death
// check), the paws through walls, the grab and throw with its landing and
// sweep, the bubbles and their splash, the growl's lines and damage, the call
// to the beasts, and every skill ending alike seen or unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/dolvane.h"
#include "game/actor/chars/dolvaneanimals.h"
#include "game/battle/battleservices.h"
#include "game/condition/condition.h"
#include "game/dictionaries/actortypes.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/orbdata.h"
#include "game/state/gamerandom.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

using QzPoint = Orrin::Primitive::QzPoint;
using C = eActorCategory;

constexpr int kHerdTamer = Dolvane::kActorType;
constexpr int kHerdFoe = 0;
// Method indices: the player's paw, arm and bubble; the partner's and the
// boss's call and growl; the boss's herd; a strong enemy's herd.
constexpr int kPawIndex = 2;
// The position of a method depends on the category Dolvane is cast with, so the numbers repeat: 3
// is the player's arm, the partner's call and a strong enemy's herd, 4 the bubble or the growl. An
// index only means something together with the right category.
constexpr int kArmIndex = 3;
constexpr int kBubbleIndex = 4;
constexpr int kGuidingIndex = 3;
constexpr int kGrowlIndex = 4;
constexpr int kBossHerdIndex = 7;
constexpr int kEnemyHerdIndex = 3;
// Directions run clockwise in eight steps from 0, north, so east is 2 and the opposite of a
// direction is four steps on.
constexpr int kHerdEast = 2;

// The enumerator is a bit position, not a mask, hence the shift before it goes into raceBits_.
constexpr uint32_t kHerdBeastRace = 1u << static_cast<unsigned>(eActorRace::Ear);

// Stands where it must not be struck, as a posted shopkeeper does.
class ExcludedBehaviour final : public IActorImpl {
 public:
  explicit ExcludedBehaviour(CActor* actor) : IActorImpl(actor) {}
  void Setup() override {}
  bool IsTargetExcluded() const override { return true; }
};

// Each test builds its floor with the fixture's helpers, runs one skill through use(), then reads
// the result from the actors' fields and from the message lines. Tests that loop over cases call
// freshFloor() first in each round, so no actor or wall of one case stands in the next.
class DolvaneAnimalsTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // The wording is part of the tests: strikeValue() parses "strike n on target: value", and
    // logged() looks for pieces such as "in all" or "cannot throw". Changing a text here means
    // changing those searches too. The macro stops SetUp when a fatal check inside addTexts fails,
    // which otherwise would only leave the helper.
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszAnimalAttackMessage_0", "{0} calls the herd"},
        {"const_g_pszAnimalAttackMessage_1", "strike 1 on {0}: {1}"},
        {"const_g_pszAnimalAttackMessage_2", "strike 2 on {0}: {1}"},
        {"const_g_pszAnimalAttackMessage_3", "strike 3 on {0}: {1}"},
        {"const_g_pszAnimalAttackMessage_4", "strike 4 on {0}: {1}"},
        {"const_g_pszAnimalAttackMessage_5", "strike 5 on {0}: {1}"},
        {"const_g_pszAnimalAttackMessage_6", "strike 6 on {0}: {1}"},
        {"const_g_pszAnimalAttackMessage_7", "strike 7 on {0}: {1}"},
        {"const_g_pszAnimalAttackMessage_8", "strike 8 on {0}: {1}"},
        {"const_g_pszAnimalAttackMessage_9", "strike 9 on {0}: {1}"},
        {"const_g_pszAnimalAttackMessage_10", "{0} took {1} in all"},
        {"const_g_pszInescapableMonkeysPawMessage", "{0} sends the paws"},
        {"const_g_pszProstheticArmProteusMessage_0", "{0} reaches out"},
        {"const_g_pszProstheticArmProteusMessage_1", "{0} cannot throw"},
        {"const_g_pszWyrmelsBubbleMessage", "{0} blows bubbles"},
        {"const_g_pszDragonsGrowl_0", "{0} roars"},
        {"const_g_pszGuidingAnimals_0", "{0} calls the beasts"},
    }));
  }
  void TearDown() override {
    // BattleServices is a singleton, so a hook left in place would decide the hit rolls of
    // whatever test runs next in the same process.
    BattleServices::getInstance().everyHitLands = nullptr;
    CharFloorTest::TearDown();
  }
  // The hook stays until it is replaced or TearDown clears it. With it in place, a target that
  // kept its HP was not reached or was spared by a rule, and did not just dodge.
  static void everyHitLands() { BattleServices::getInstance().everyHitLands = [] { return true; }; }
  // The enumerator is the bit's position; or-ing it in keeps stable states given earlier.
  static void giveStable(CActor& actor, eStableState state) { actor.stableFlags_ |= 1u << static_cast<int>(state); }

  // The number a backlog line of the herd's strike n ends with; -1 without one.
  int strikeValue(int n) const {
    // regex_match has to cover the whole line, apart from an optional leading tilde. The " on "
    // right after the number keeps strike 1 from matching a longer number. The first matching line
    // wins, so a test that runs two herds in one log gets the earlier value.
    const std::regex line("~?strike " + std::to_string(n) + " on .*: (-?[0-9]+)");
    for (const std::string& l : lines()) {
      std::smatch m;
      if (std::regex_match(l, m, line)) return std::stoi(m[1]);
    }
    return -1;
  }
  bool logged(const std::string& words) const {
    // The lines are held in one local vector so that begin() and end() belong to the same
    // container.
    const std::vector<std::string> all = lines();
    return std::any_of(all.begin(), all.end(), [&](const std::string& l) { return l.find(words) != std::string::npos; });
  }
  // The herd of a boss beside a foe of 5000 HP east of it, from the seed.
  CActor& herdOnFoe(uint32_t seed, C userCategory, CActor*& foe, bool seen = true) {
    freshFloor();
    if (!seen) hideEverything();
    everyHitLands();
    GameRandom::Instance().setSeed(seed);
    CActor& d = cast(kHerdTamer, userCategory, 4, 4, 3, 3000);
    foe = &cast(kHerdFoe, C::Friend, 0, 5, 3, 5000);
    return d;
  }
  // Anything but Boss gets the strong enemy's index, so this is meant for the two hostile
  // categories only.
  static int herdIndexOf(C category) { return category == C::Boss ? kBossHerdIndex : kEnemyHerdIndex; }
};

// ---- the herd ----

TEST_F(DolvaneAnimalsTest, AHostileDolvaneCallsTheHerdOncePerSetup) {
  for (C category : {C::Boss, C::Enemy}) {
    freshFloor();
    CActor& d = cast(kHerdTamer, category, 4, 4, 3, 3000);
    const int index = herdIndexOf(category);
    CAttackMethod* herd = d.GetBehaviour()->GetAttackMethod(index);
    ASSERT_NE(dynamic_cast<AnimalAttack*>(herd), nullptr);
    EXPECT_EQ(herd->weight_, category == C::Boss ? 5 : 1);
    EXPECT_TRUE(herd->CanUse(&d));
    use(d, index, &cast(kHerdFoe, C::Friend, 0, 5, 3, 5000));
    EXPECT_FALSE(herd->CanUse(&d)) << "category " << static_cast<int>(category) << ": once";
    d.GetBehaviour()->Setup();
    // The method is fetched anew instead of reusing herd, so the check does not depend on the old
    // pointer outliving Setup().
    EXPECT_TRUE(d.GetBehaviour()->GetAttackMethod(index)->CanUse(&d)) << "again after Setup";
  }
  // The party's Dolvanes are never held back by the mark.
  CActor& boss = cast(kHerdTamer, C::Boss, 4, 2, 4);
  // CanUse() judges the actor passed to it and not the method's owner, so one boss's herd can be
  // asked about each of the party's Dolvanes.
  CAttackMethod* herd = boss.GetBehaviour()->GetAttackMethod(kBossHerdIndex);
  for (C category : {C::Player, C::Friend}) {
    CActor& d = cast(kHerdTamer, category, 1, category == C::Player ? 6 : 7, 4);
    // Sets the mark directly, which shows that the party's categories pass CanUse() even when it
    // is on.
    behaviourOf<Dolvane>(d).SetAnimalAttackUsed();
    EXPECT_TRUE(herd->CanUse(&d)) << "category " << static_cast<int>(category);
  }
}

// Nine strikes, each a request of its own that always lands and is never
// refused; the total line sums what the target took, strike 9's two parts
// too; the death check comes once, at the end.
TEST_F(DolvaneAnimalsTest, TheHerdsStrikesLandAsTheyAreAndTheTotalIsWhatWasTaken) {
  CActor* foe = nullptr;
  CActor& d = herdOnFoe(7, C::Boss, foe);
  // Reflection, Counter and InvalidMultiAttack: no reaction, no refusal.
  auto& reflection = orb<RateOrb>(wear(*foe, eEquipSlot::Shield), eOrbType::Reflection);
  reflection.rate = 100;
  orb<RateValueOrb>(wear(*foe, eEquipSlot::Amulet), eOrbType::Counter).rate = 100;
  giveStable(*foe, eStableState::InvalidMultiAttack);
  // Replaces the hook that herdOnFoe() installed: from here a strike that did ask for a hit roll
  // would miss and fail the minimum of 1 below.
  BattleServices::getInstance().everyHitLands = [] { return false; };  // no hit roll is asked
  use(d, kBossHerdIndex, foe);
  int64_t sum = 0;
  // Lowest and highest value of the odd strikes 1, 3, 5 and 7, found by n / 2 in whole numbers:
  // strike 5 gives index 2, so 5 to 15, and strike 7 gives index 3, so 15 to 30. Strike 9 has a
  // second part and is checked on its own below.
  const std::pair<int, int> fixed[] = {{1, 5}, {5, 10}, {5, 15}, {15, 30}};
  for (int n = 1; n <= 9; ++n) {
    const int v = strikeValue(n);
    // This also catches a strike with no line, since strikeValue() then returns -1. It must be
    // fatal, or the -1 would go into the sum.
    ASSERT_GE(v, 1) << "strike " << n;
    sum += v;
    if (n % 2 == 1 && n < 9) {
      EXPECT_GE(v, fixed[n / 2].first) << "strike " << n;
      EXPECT_LE(v, fixed[n / 2].second) << "strike " << n;
    }
  }
  // 25 fixed points plus at least 1 from the normal part make 26.
  EXPECT_GE(strikeValue(9), 26) << "25 and a quarter of a normal hit";
  EXPECT_TRUE(logged("took " + std::to_string(sum) + " in all"));
  // A knocked foe may lose HP to a collision that the herd's total does not count, so the exact HP
  // is compared only when it still stands where it was cast.
  if (foe->GetPoints() == QzPoint{5, 3}) {
    EXPECT_EQ(foe->hp_, 5000 - sum) << "not knocked into anything";
  }
  EXPECT_TRUE(queuedReactions().empty()) << "no Reflection, no Counter";

  // A target of 10 HP dies once, of the herd.
  CActor& weak = cast(kHerdFoe, C::Friend, 0, 3, 2, 10);
  // A second Dolvane is cast because the first has spent her herd until her next Setup().
  CActor& caller = cast(kHerdTamer, C::Boss, 4, 3, 3, 3000);
  use(caller, kBossHerdIndex, &weak);
  // The whole text is compared, so a second death entry would fail the test just as a missing one
  // would.
  EXPECT_EQ(deathsNow(), std::to_string(kHerdFoe) + ":4:159\n");
}

// The two conditions split the strikes differently. Under Sheltered the even strikes log 1 and the
// odd ones still land; under Invincible the even ones log 0 and the odd ones stay below 1. Strike
// 9 is in neither list because it mixes a fixed and a normal part.
TEST_F(DolvaneAnimalsTest, AgainstTheUntouchableTheNormalStrikesRequestOne) {
  struct Case {
    const char* name;
    eConditionType condition;
    bool fixedLand;  // the target's own rule lets the fixed strikes through
  };
  for (const Case& c : {Case{"Sheltered", eConditionType::Sheltered, true},
                        Case{"Invincible", eConditionType::Invincible, false}}) {
    CActor* foe = nullptr;
    CActor& d = herdOnFoe(11, C::Boss, foe);
    foe->conditions_.Add(static_cast<int>(c.condition), 50, false);
    // Seen, so that every strike is worked out while the condition holds.
    use(d, kBossHerdIndex, foe);
    // Comparing with 0 instead of "below 1" demands that the line was logged, as a missing one
    // reads as -1.
    for (int n : {2, 4, 6, 8}) EXPECT_EQ(strikeValue(n), c.fixedLand ? 1 : 0) << c.name << " strike " << n;
    for (int n : {1, 3, 5, 7}) EXPECT_EQ(strikeValue(n) >= 1, c.fixedLand) << c.name << " strike " << n;
  }
}

// Seeds whose power roll comes up for a plain target keep the power of a
// target with Antibody or InvalidPowerDown, and of one at power 1.
TEST_F(DolvaneAnimalsTest, ThePowerDropSparesTheGuardedAndStopsAtOne) {
  std::vector<uint32_t> dropping;
  // Two seeds are enough; the limit of 200 keeps the search finite if the drop never comes.
  for (uint32_t seed = 1; seed <= 200 && dropping.size() < 2; ++seed) {
    CActor* foe = nullptr;
    CActor& d = herdOnFoe(seed, C::Enemy, foe, false);
    foe->power_ = foe->maxPower_ = 8;
    use(d, kEnemyHerdIndex, foe);
    if (foe->power_ == 7) dropping.push_back(seed);
  }
  // With no seed found the loop below would run zero times and the test would pass without
  // checking anything.
  ASSERT_FALSE(dropping.empty()) << "no seed dropped the power";
  struct Case {
    const char* name;
    int power;
    bool antibody;
    bool stable;
    int after;
  };
  const std::vector<Case> cases = {
      {"Antibody", 8, true, false, 8}, {"InvalidPowerDown", 8, false, true, 8}, {"at power 1", 1, false, false, 1}};
  for (uint32_t seed : dropping) {
    for (const Case& c : cases) {
      CActor* foe = nullptr;
      CActor& d = herdOnFoe(seed, C::Enemy, foe, false);
      // The maximum stays 8 in the case at power 1 too, so that case tests the floor: a drop would
      // take it from 1 to 0.
      foe->maxPower_ = 8;
      foe->power_ = static_cast<uint8_t>(c.power);
      if (c.antibody) orb(wear(*foe, eEquipSlot::Amulet), eOrbType::Antibody);
      if (c.stable) giveStable(*foe, eStableState::InvalidPowerDown);
      use(d, kEnemyHerdIndex, foe);
      EXPECT_EQ(foe->power_, c.after) << c.name << ", seed " << seed;
    }
  }
}

// Boss and enemy go through the same 120 seeds. A gain on an enemy fails at once, while the boss's
// gains are collected across the seeds because a single herd need not give all three.
TEST_F(DolvaneAnimalsTest, OnlyABossGainsFromItsHerd) {
  const eConditionType gains[] = {eConditionType::Strong, eConditionType::Strengthening, eConditionType::Superhard};
  std::set<eConditionType> bossGained;
  for (uint32_t seed = 1; seed <= 120; ++seed) {
    for (C category : {C::Boss, C::Enemy}) {
      CActor* foe = nullptr;
      CActor& d = herdOnFoe(seed, category, foe, false);
      use(d, herdIndexOf(category), foe);
      for (eConditionType g : gains) {
        if (!d.HasCondition(g)) continue;
        EXPECT_EQ(category, C::Boss) << "an enemy gained " << static_cast<int>(g) << ", seed " << seed;
        bossGained.insert(g);
      }
    }
  }
  // Without this count the test would also pass if nobody ever gained anything.
  EXPECT_EQ(bossGained.size(), 3u) << "the boss gained each of the three over the seeds";
}

// The roll of the count, then distinct entries by weight.
TEST_F(DolvaneAnimalsTest, TheAfflictionsComeOneTwoThreeOrFiveByTheRoll) {
  struct Case {
    uint32_t roll;
    size_t count;
  };
  for (const Case& c : std::vector<Case>{{0, 1}, {63, 1}, {64, 2}, {93, 2}, {94, 3}, {98, 3}, {99, 5}}) {
    // The count is decided by the first number drawn, modulo 100, so the loop looks for a seed
    // whose first draw gives the wanted roll.
    uint32_t seed = 1;
    for (; seed < 20000; ++seed) {
      GameRandom::Instance().setSeed(seed);
      if (GameRandom::Instance().nextUInt32() % 100 == c.roll) break;
    }
    ASSERT_LT(seed, 20000u) << "no seed rolls " << c.roll;
    // The search has used up the first draw. Seeding again puts it back, so ChooseAfflictions()
    // gets that same number as its roll.
    GameRandom::Instance().setSeed(seed);
    const std::vector<int> picked = AnimalAttack::ChooseAfflictions();
    EXPECT_EQ(picked.size(), c.count) << "roll " << c.roll;
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), picked.size()) << "distinct, roll " << c.roll;
    // Entries are indices from 0 to 4, so five distinct ones, as for roll 99, are the whole table.
    for (int i : picked) EXPECT_TRUE(i >= 0 && i < 5) << i;
  }
}

TEST_F(DolvaneAnimalsTest, WithoutATargetTheHerdOnlyAnnouncesItself) {
  for (bool seen : {true, false}) {
    freshFloor();
    if (!seen) hideEverything();
    CActor& d = cast(kHerdTamer, C::Boss, 4, 4, 3, 3000);
    // Cleared after the cast, so the one line counted below can only be the announcement; neither
    // strikes nor a total may follow without a target.
    MessageLog::getInstance().Clear();
    use(d, kBossHerdIndex, nullptr);
    EXPECT_EQ(lines().size(), 1u) << (seen ? "seen" : "unseen");
    EXPECT_TRUE(logged("calls the herd")) << (seen ? "seen" : "unseen");
  }
}

// ---- the paws ----

TEST_F(DolvaneAnimalsTest, ThePawsReachThroughWallsButNotPastBambooOrMushrooms) {
  struct Case {
    const char* name;
    int wallAt;
    std::optional<eLandformType> landform;
    int foeAt;
    uint16_t cannon;
    bool struck;
  };
  const std::vector<Case> cases = {
      {"behind a wall", 4, std::nullopt, 6, 0, true},
      {"past the reach", 0, std::nullopt, 7, 0, false},
      {"CannonShot 2 reaches a cell more", 0, std::nullopt, 7, 2, true},
      {"bamboo on the line", 0, eLandformType::Bamboo, 5, 0, false},
      {"a mushroom on the line", 0, eLandformType::Mushroom, 5, 0, false},
  };
  for (const Case& c : cases) {
    freshFloor();
    everyHitLands();
    if (c.landform) putLandform(*c.landform, 3, 3);
    if (c.wallAt > 0) wall(c.wallAt, 3);
    CActor& d = cast(kHerdTamer, C::Player, 1, 1, 3);
    d.facing_ = kHerdEast;
    if (c.cannon > 0) wearWithOrb(d, eEquipSlot::Weapon, eOrbType::CannonShot, c.cannon);
    CActor& foe = cast(kHerdFoe, C::Enemy, 0, c.foeAt, 3, 500);
    // No target is passed: the paws find what they strike along the lines from her facing.
    use(d, kPawIndex, nullptr);
    EXPECT_EQ(foe.hp_ < 500, c.struck) << c.name;
  }
}

TEST_F(DolvaneAnimalsTest, ThreePawsFanOverTheFacingAndAStruckNeighbourTurns) {
  everyHitLands();
  CActor& d = cast(kHerdTamer, C::Player, 1, 3, 3);
  d.facing_ = kHerdEast;
  CActor& ahead = cast(kHerdFoe, C::Enemy, 0, 4, 3, 500);  // beside her
  CActor& up = cast(kHerdFoe, C::Enemy, 0, 5, 1, 500);     // north-east, two cells on
  CActor& down = cast(kHerdFoe, C::Enemy, 0, 5, 5, 500);   // south-east
  CActor& behind = cast(kHerdFoe, C::Enemy, 0, 1, 3, 500);
  // It starts with its back to her, so the 6 expected below can only come from turning: she stands
  // to its west, and west is 2 + 4.
  ahead.facing_ = kHerdEast;
  use(d, kPawIndex, nullptr);
  EXPECT_LT(ahead.hp_, 500);
  EXPECT_LT(up.hp_, 500);
  EXPECT_LT(down.hp_, 500);
  EXPECT_EQ(behind.hp_, 500);
  EXPECT_EQ(ahead.facing_, 6) << "the neighbour turns to face her";
  // The average is logged when several hits landed, here three.
  EXPECT_TRUE(logged("on average"));

  // Nobody on the lines: the paws fly and only the line is logged.
  freshFloor();
  CActor& alone = cast(kHerdTamer, C::Player, 1, 3, 3);
  alone.facing_ = kHerdEast;
  MessageLog::getInstance().Clear();
  use(alone, kPawIndex, nullptr);
  EXPECT_EQ(lines().size(), 1u);
  EXPECT_TRUE(logged("sends the paws"));
}

// ---- the arm ----

TEST_F(DolvaneAnimalsTest, TheArmThrowsTheFirstActorAheadBehindHer) {
  struct Case {
    const char* name;
    bool strong;
    std::vector<int> behindFoes;  // columns west of her on her row
    QzPoint landing;              // where the thrown actor ends
    std::vector<int> struck;      // which of the foes behind take the sweep
  };
  const std::vector<Case> cases = {
      {"nobody behind: the throw stops at the wall", false, {}, {1, 3}, {}},
      {"a foe behind: she lands before it", false, {3}, {4, 3}, {3}},
      {"Strong sweeps every foe to the wall", true, {4, 2}, {1, 3}, {4, 2}},
  };
  for (const Case& c : cases) {
    freshFloor();
    everyHitLands();
    wall(0, 3);  // the throw's end on her row
    CActor& d = cast(kHerdTamer, C::Player, 1, 5, 3, 500);
    d.facing_ = kHerdEast;
    if (c.strong) d.conditions_.Add(static_cast<int>(eConditionType::Strong), 10, false);
    CActor& grabbed = cast(kHerdFoe, C::Enemy, 0, 7, 3, 900);
    // Keyed by column so that each foe can be looked up in the case's struck list after the throw.
    std::map<int, CActor*> behind;
    for (int col : c.behindFoes) behind[col] = &cast(kHerdFoe, C::Enemy, 0, col, 3, 500);
    use(d, kArmIndex, nullptr);
    EXPECT_EQ(grabbed.GetPoints(), c.landing) << c.name;
    EXPECT_LT(grabbed.hp_, 900) << c.name;
    for (const auto& [col, foe] : behind) {
      const bool hit = std::find(c.struck.begin(), c.struck.end(), col) != c.struck.end();
      EXPECT_EQ(foe->hp_ < 500, hit) << c.name << ", foe at " << col;
    }
    // The cell is taken from where the thrown actor really is, so the reservation is checked on
    // the landing itself.
    const CCell* at = map_.GetCellAt(grabbed.GetPoints());
    EXPECT_EQ(at->workFlags_ & WorkReserved, 0) << c.name << ": the landing is no longer reserved";
    EXPECT_TRUE(turns_->GetRunner().IsInMovedQueue(&grabbed)) << c.name << ": moved as after a step";
    // power_ belongs to the method and not to a single throw, so a value changed along the way has
    // to be back before the next use.
    EXPECT_FLOAT_EQ(methodAt<ProstheticArmProteus>(d, kArmIndex)->power_, ProstheticArmProteus::kThrowPower)
        << c.name << ": the next throw is as strong";
  }
}

// The ally in column 1 belongs to her side, so it neither stops the throw nor takes the sweep, but
// its cell cannot be shared. Which free cell is chosen stays open; only the distance is fixed.
TEST_F(DolvaneAnimalsTest, ATakenLandingGivesAFreeCellNearIt) {
  everyHitLands();
  CActor& d = cast(kHerdTamer, C::Player, 1, 5, 3, 500);
  d.facing_ = kHerdEast;
  CActor& grabbed = cast(kHerdFoe, C::Enemy, 0, 7, 3, 900);
  CActor& ally = cast(kHerdFoe, C::Friend, 0, 1, 3, 500);  // on the wall-side cell the throw ends at
  use(d, kArmIndex, nullptr);
  const QzPoint at = grabbed.GetPoints();
  EXPECT_NE(at, ally.GetPoints());
  // The larger of the two axis distances, so diagonals count as one step: (3,5) is 2 away from
  // (1,3) and still allowed.
  EXPECT_LE(std::max(std::abs(at.x - 1), std::abs(at.y - 3)), 2) << "within 2 of the taken cell";
  EXPECT_EQ(ally.hp_, 500) << "the party is not swept";
}

TEST_F(DolvaneAnimalsTest, TheArmLeavesWhatItCannotThrow) {
  struct Case {
    const char* name;
    int type;
    std::optional<eStableState> stable;
    bool grabbed;  // the grab line "cannot throw" follows
  };
  // A type of -1 places nobody. With a type but no stable state, the actor gets ExcludedBehaviour
  // instead of a flag.
  const std::vector<Case> cases = {
      {"InvalidBlow", kHerdFoe, eStableState::InvalidBlow, true},
      {"InvalidMove", kHerdFoe, eStableState::InvalidMove, true},
      {"one not to be targeted (a posted shopkeeper)", kHerdFoe, std::nullopt, true},
      {"nobody ahead", -1, std::nullopt, false},
  };
  for (const Case& c : cases) {
    freshFloor();
    everyHitLands();
    CActor& d = cast(kHerdTamer, C::Player, 1, 4, 3, 500);
    d.facing_ = kHerdEast;
    CActor* held = nullptr;
    if (c.type >= 0) {
      held = &cast(c.type, C::NonPlayer, 0, 6, 3, 900);
      if (c.stable) giveStable(*held, *c.stable);
      else held->SetBehaviour(std::make_unique<ExcludedBehaviour>(held));
      // Makes sure the swapped behaviour really excludes the actor; otherwise the arm's refusal
      // would be tested on an ordinary target.
      ASSERT_TRUE(c.stable || held->IsExcludedAsTarget());
    }
    MessageLog::getInstance().Clear();
    use(d, kArmIndex, nullptr);
    if (held != nullptr) {
      EXPECT_EQ(held->GetPoints(), (QzPoint{6, 3})) << c.name;
      EXPECT_EQ(held->hp_, 900) << c.name;
    }
    // With nobody ahead there is no grab and hence no refusal: only the opening line appears.
    EXPECT_EQ(logged("cannot throw"), c.grabbed) << c.name;
    EXPECT_TRUE(logged("reaches out")) << c.name;
  }
}

// ---- the bubbles ----

TEST_F(DolvaneAnimalsTest, ABubbleSplashesTheHostilesAroundWhatItStrikes) {
  struct Case {
    const char* name;
    C struckCategory;
    bool struckHit;
  };
  for (const Case& c : {Case{"an enemy", C::Enemy, true}, Case{"a partner is listed, not hit", C::Friend, false}}) {
    freshFloor();
    everyHitLands();
    CActor& d = cast(kHerdTamer, C::Player, 1, 3, 3);
    d.facing_ = kHerdEast;
    CActor& struck = cast(kHerdFoe, c.struckCategory, 0, 4, 3, 500);
    CActor& a = cast(kHerdFoe, C::Enemy, 0, 5, 2, 500);
    CActor& b = cast(kHerdFoe, C::Enemy, 0, 5, 4, 500);
    use(d, kBubbleIndex, nullptr);
    EXPECT_EQ(struck.hp_ < 500, c.struckHit) << c.name;
    // a and b stand on the north-east and south-east lines too: struck once
    // by their own bubble, once by the splash.
    EXPECT_LT(a.hp_, 500) << c.name;
    EXPECT_LT(b.hp_, 500) << c.name;
    EXPECT_TRUE(logged("on average")) << c.name;
  }
  // One foe alone (the floor's leader on no line): one hit and no average.
  freshFloor();
  everyHitLands();
  // Column 4 is chosen because of the leader at (2,2): from (4,3) that is two columns and one row
  // off, on no straight or diagonal line. From (3,3) it would be on a diagonal, and a second actor
  // would be involved.
  CActor& d = cast(kHerdTamer, C::Player, 1, 4, 3);
  CActor& lone = cast(kHerdFoe, C::Enemy, 0, 7, 3, 500);
  use(d, kBubbleIndex, nullptr);
  EXPECT_LT(lone.hp_, 500);
  EXPECT_FALSE(logged("on average"));
}

// From column 1, a foe in column 11 is ten cells away and one in column 12 eleven. The foe behind
// the wall is only five cells off, so there the wall alone decides. The paws, by contrast, pass a
// wall without any orb.
TEST_F(DolvaneAnimalsTest, CannonShotLengthensTheBubblesAndCarriesThemThroughWalls) {
  struct Case {
    const char* name;
    uint16_t cannon;
    int wallAt;
    int foeAt;
    bool struck;
  };
  const std::vector<Case> cases = {
      {"ten cells", 0, 0, 11, true},
      {"eleven cells without the orb", 0, 0, 12, false},
      {"eleven cells with CannonShot 5", 5, 0, 12, true},
      {"a wall without the orb", 0, 4, 6, false},
      {"a wall with CannonShot 5", 5, 4, 6, true},
  };
  for (const Case& c : cases) {
    freshFloor();
    everyHitLands();
    if (c.wallAt > 0) wall(c.wallAt, 3);
    CActor& d = cast(kHerdTamer, C::Player, 1, 1, 3);
    if (c.cannon > 0) wearWithOrb(d, eEquipSlot::Weapon, eOrbType::CannonShot, c.cannon);
    CActor& foe = cast(kHerdFoe, C::Enemy, 0, c.foeAt, 3, 500);
    use(d, kBubbleIndex, nullptr);
    EXPECT_EQ(foe.hp_ < 500, c.struck) << c.name;
  }
}

// ---- the growl ----

// She faces east from (1,3): the lines run over rows 2 to 4, columns 2 to 6.
TEST_F(DolvaneAnimalsTest, TheGrowlRunsAlongThreeLinesThroughWallsAtItsSide) {
  struct Case {
    const char* name;
    C user;
  };
  for (const Case& c : {Case{"the partner", C::Friend}, Case{"the boss", C::Boss}}) {
    freshFloor();
    wall(3, 3);
    CActor& d = cast(kHerdTamer, c.user, 1, 1, 3);
    d.facing_ = kHerdEast;
    CActor& enemyFar = cast(kHerdFoe, C::Enemy, 0, 6, 4);
    CActor& enemyNear = cast(kHerdFoe, C::Enemy, 0, 4, 3);  // behind the wall
    CActor& ally = cast(kHerdFoe, C::Friend, 0, 6, 2);
    CActor& marked = cast(kHerdFoe, C::Enemy, 0, 5, 2);
    marked.conditions_.Add(static_cast<int>(eConditionType::Scapegoat), 10, false);
    CActor& outside = cast(kHerdFoe, C::Enemy, 0, 7, 3);  // the sixth cell
    DragonsGrowl& growl = *methodAt<DragonsGrowl>(d, kGrowlIndex);
    CCommandController sequence;
    // Only Prepare() runs, which fills targets_; nothing is struck, so the list can be compared
    // with every actor still in place.
    growl.Prepare(&d, nullptr, &sequence);
    ASSERT_TRUE(growl.CanExecute());
    // Sets leave the order of the list out of the comparison.
    std::set<IGameObj*> listed(growl.targets_.begin(), growl.targets_.end());
    std::set<IGameObj*> expected;
    if (c.user == C::Friend) expected = {&enemyFar, &enemyNear, &marked};
    else expected = {player_, &ally, &marked};  // the player stands at (2,2)
    EXPECT_EQ(listed, expected) << c.name;
    EXPECT_EQ(listed.count(&outside), 0u);
  }
  // Facing north the lines cover the columns beside her too, five rows up.
  std::set<std::pair<int, int>> north;
  // The starts are offsets from her own cell. For north they are the three cells of the row ahead,
  // so the lines run side by side and do not fan out from her like the paws.
  for (const QzPoint& p : DragonsGrowl::LineStarts(0)) north.insert({p.x, p.y});
  const std::set<std::pair<int, int>> beside = {{-1, -1}, {0, -1}, {1, -1}};
  EXPECT_EQ(north, beside);
}

TEST_F(DolvaneAnimalsTest, TheGrowlsFixedPartFollowsTheLevelOrTheBossRange) {
  struct Case {
    const char* name;
    C user;
    int level;
    int low, high;
  };
  const std::vector<Case> cases = {{"a level-30 partner", C::Friend, 30, 25, 48}, {"a boss", C::Boss, 30, 30, 50}};
  for (const Case& c : cases) {
    freshFloor();
    CActor& d = cast(kHerdTamer, c.user, 1, 3, 3);
    d.level_ = c.level;
    CActor& foe = cast(kHerdFoe, c.user == C::Boss ? C::Friend : C::Enemy, 0, 4, 3);
    DragonsGrowl& growl = *methodAt<DragonsGrowl>(d, kGrowlIndex);
    // Start values beyond any expected draw, so the first roll replaces both.
    int lowest = 1 << 30;
    int highest = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      GameRandom::Instance().setSeed(seed);
      const DragonsGrowl::Roar roar = growl.RollDamage(d, foe);
      EXPECT_EQ(roar.total, roar.normal + roar.skill + roar.fixed) << c.name;
      // RollDamage() also leaves the total in the method's fixedDamage_, so the returned value and
      // the stored one must agree.
      EXPECT_EQ(growl.fixedDamage_, roar.total);
      lowest = std::min(lowest, roar.fixed);
      highest = std::max(highest, roar.fixed);
    }
    EXPECT_GE(lowest, c.low) << c.name;
    EXPECT_LE(highest, c.high) << c.name;
    // Rejects a constant that merely lies within the range.
    EXPECT_LT(lowest, highest) << c.name << ": drawn";
  }
  // Bagua raises the sum by its rate.
  CActor& d = cast(kHerdTamer, C::Friend, 1, 3, 4);
  orb<RateOrb>(wear(d, eEquipSlot::Amulet), eOrbType::Bagua).rate = 50;
  CActor& foe = cast(kHerdFoe, C::Enemy, 0, 4, 4);
  const DragonsGrowl::Roar roar = methodAt<DragonsGrowl>(d, kGrowlIndex)->RollDamage(d, foe);
  // Multiplied before dividing, in whole numbers: a sum of 75 becomes 11250 / 100 = 112, the
  // fraction dropped. Working out 150 / 100 first would give 1 and lose the bonus.
  EXPECT_EQ(roar.total, (roar.normal + roar.skill + roar.fixed) * 150 / 100);
}

// ---- the call to the beasts ----

TEST_F(DolvaneAnimalsTest, TheCallSetsEveryHostileBeastInReachOnEdge) {
  const eConditionType bad[] = {eConditionType::Freeze,  eConditionType::Slow, eConditionType::Sleep,
                                eConditionType::Flaccid, eConditionType::Bind, eConditionType::Sealed};
  const auto badOf = [&](const CActor& a) {
    std::vector<eConditionType> on;
    for (eConditionType t : bad) {
      if (a.HasCondition(t)) on.push_back(t);
    }
    return on;
  };
  struct Case {
    const char* name;
    int level;
    int turns;
  };
  for (const Case& c : {Case{"level 27", 27, 7}, Case{"level 0", 0, 5}}) {
    freshFloor();
    CActor& d = cast(kHerdTamer, C::Friend, 1, 3, 3);
    d.level_ = c.level;
    CActor& beast = cast(kHerdFoe, C::Enemy, 0, 5, 3);
    CActor& farBeast = cast(kHerdFoe, C::Enemy, 0, 7, 3);
    CActor& man = cast(kHerdFoe, C::Enemy, 0, 3, 5);
    CActor& tameBeast = cast(kHerdFoe, C::Friend, 0, 4, 4);
    for (CActor* b : {&beast, &farBeast, &tameBeast}) b->raceBits_ = kHerdBeastRace;
    man.raceBits_ = 0;
    use(d, kGuidingIndex, &beast);
    const std::vector<eConditionType> on = badOf(beast);
    // Has to be fatal, because the next line takes the first element of the list.
    ASSERT_EQ(on.size(), 1u) << c.name;
    EXPECT_EQ(beast.conditions_.Find(static_cast<int>(on.front()))->GetDuration(), c.turns) << c.name;
    EXPECT_TRUE(badOf(farBeast).empty()) << "out of reach";
    EXPECT_TRUE(badOf(man).empty()) << "no beast";
    EXPECT_TRUE(badOf(tameBeast).empty()) << "not hostile";
  }
  // Nobody to call on: the line alone.
  freshFloor();
  CActor& d = cast(kHerdTamer, C::Friend, 1, 3, 3);
  MessageLog::getInstance().Clear();
  use(d, kGuidingIndex, nullptr);
  EXPECT_EQ(lines().size(), 1u);
  EXPECT_TRUE(logged("calls the beasts"));
  // Checks both sides of two borders in the roll: 17 is the last Freeze and 18 the first Slow, 89
  // the last Bind and 90 the first Sealed.
  EXPECT_EQ(GuidingAnimals::ConditionOfRoll(17), eConditionType::Freeze);
  EXPECT_EQ(GuidingAnimals::ConditionOfRoll(18), eConditionType::Slow);
  EXPECT_EQ(GuidingAnimals::ConditionOfRoll(89), eConditionType::Bind);
  EXPECT_EQ(GuidingAnimals::ConditionOfRoll(90), eConditionType::Sealed);
}

// ---- seen and unseen ----

TEST_F(DolvaneAnimalsTest, EveryAnimalSkillEndsAliveSeenOrUnseen) {
  struct Case {
    const char* name;
    C category;
    int rank;
    int method;
  };
  const std::vector<Case> cases = {
      {"the boss's herd", C::Boss, 4, kBossHerdIndex},     {"the enemy's herd", C::Enemy, 4, kEnemyHerdIndex},
      {"paws", C::Player, 1, kPawIndex},                   {"arm", C::Player, 1, kArmIndex},
      {"bubbles", C::Player, 1, kBubbleIndex},             {"the partner's growl", C::Friend, 1, kGrowlIndex},
      {"the boss's growl", C::Boss, 4, kGrowlIndex},       {"the call to the beasts", C::Friend, 1, kGuidingIndex},
  };
  for (const Case& c : cases) {
    // The return type is written out because it cannot be deduced from a braced list.
    const auto both = SkillRun(43, [&]() -> std::vector<CActor*> {
      // Puts the three targets on the side hostile to the user, whichever category is cast.
      const C foes = c.category == C::Enemy || c.category == C::Boss ? C::Friend : C::Enemy;
      CActor& d = cast(kHerdTamer, c.category, c.rank, 4, 3, 3000);
      d.facing_ = kHerdEast;
      CActor& near = cast(kHerdFoe, foes, 0, 5, 3, 900);
      CActor& far = cast(kHerdFoe, foes, 0, 6, 4, 900);
      CActor& back = cast(kHerdFoe, foes, 0, 1, 3, 900);
      // Without the beast bit the call would find nobody and its case would compare two runs in
      // which nothing happened.
      for (CActor* f : {&near, &far, &back}) f->raceBits_ = kHerdBeastRace;
      use(d, c.method, &near);
      return {&d, &near, &far, &back, player_};
    });
    ExpectSeenAndUnseenAlike(both, c.name);
  }
}

}  // namespace
}  // namespace orrin::test
