// Twelk: her lists by category and rank, the fan of her spin, the curse on
// foes (five conditions) and on the player's side (items by rank, blessings
// from rank 4, the ResistCurse ward), the deflection of thrown items toward
// the nearest other actor, and the curse ending alike seen or unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/actor/chars/twelk.h"
#include "game/attack/generalbarrage.h"
#include "game/command/commandcontroller.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/orbdata.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr int kTwelk = Twelk::kActorType;
constexpr int kFoe = 0;  // a plain fighter
constexpr int kCurse = 1;
// The player's list has three general barrages between the spin and the curse, so the curse is at
// 4 and not at 1.
constexpr int kPlayerCurse = 4;

// Adds the message texts of the curse and the deflection to the shared floor, and a count of the
// items that carry a given state flag.
class TwelkTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszBadLuckMessage_0", "{0} curses"},
        {"const_g_pszBadLuckMessage_1", "{0} dooms {1}"},
        {"const_g_pszRotationDefense_0", "{0} turns {1}"},
    }));
  }
  // Works on whole items: one that carries the flag adds one, whatever other flags it has.
  static int flagged(const CActor& actor, uint16_t flag) {
    int n = 0;
    for (IItemImpl* item : actor.inventory_->Items()) n += item->HasFlags(flag) ? 1 : 0;
    return n;
  }
};

TEST_F(TwelkTest, SheSpinsEverywhereAndCursesFromTheSecondRank) {
  CActor& player = cast(kTwelk, eActorCategory::Player, 0, 4, 4);
  EXPECT_EQ(SkillClassesOf(*player.GetBehaviour()),
            (SkillClasses<RotationAttack, CGeneralBarrage, CGeneralSpreadBarrage, CGeneralPenetrateBarrage,
                          BadLuckCurse>()));
  for (eActorCategory category : {eActorCategory::Friend, eActorCategory::Enemy, eActorCategory::Boss}) {
    // Ranks 0 and 1 fall below the curse's first rank; 2 is that rank itself, and 5 shows that the
    // list grows no further.
    for (int rank : {0, 1, 2, 5}) {
      freshFloor();
      CActor& t = cast(kTwelk, category, rank, 5, 3);
      const std::string note =
          "category " + std::to_string(static_cast<int>(category)) + " rank " + std::to_string(rank);
      if (rank < Twelk::kCurseRank) {
        EXPECT_EQ(SkillClassesOf(*t.GetBehaviour()), SkillClasses<RotationAttack>()) << note;
        continue;
      }
      // An ASSERT, because the curse at index 1 is read right after it.
      ASSERT_EQ(SkillClassesOf(*t.GetBehaviour()), (SkillClasses<RotationAttack, BadLuckCurse>())) << note;
      const CAttackMethod& curse = *t.GetBehaviour()->GetAttackMethod(kCurse);
      EXPECT_EQ(curse.GetSkillId(), 32) << note;
      EXPECT_EQ(curse.weight_, 20) << note;
      EXPECT_EQ(curse.reachShape_, eReachShape::Adjacent) << note;
    }
  }
  // The foes' conditions last by rank; past the table, as at rank 4.
  const int16_t turns[] = {4, 4, 4, 6, 11, 11, 11};
  // Ranks 5 and 6 lie past the last step and have to give the 11 turns of rank 4, not read beyond
  // the table.
  for (int rank = 0; rank < 7; ++rank) EXPECT_EQ(BadLuckCurse::ConditionTurns(rank), turns[rank]) << rank;
}

// Twelk at (4,3), a foe on each of her eight neighbours, the target north.
TEST_F(TwelkTest, TheSpinWidensWithHerRank) {
  struct Case {
    int rank;
    std::set<int> directions;
  };
  // Directions count clockwise from 0 in the north, so 7, 0 and 1 are the target's cell and its
  // two neighbours. Each step adds one cell on either side, 1, 3, 5, then 7, which leaves out only
  // direction 4 at her back; rank 5 is no wider than rank 4.
  const Case cases[] = {
      {0, {0}}, {1, {0}}, {2, {7, 0, 1}}, {3, {6, 7, 0, 1, 2}}, {4, {5, 6, 7, 0, 1, 2, 3}}, {5, {5, 6, 7, 0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& t = cast(kTwelk, eActorCategory::Enemy, c.rank, 4, 3);
    std::vector<CActor*> ring;
    for (int d = 0; d < DirectionCount; ++d) {
      // The foe of direction d is stored at ring[d], so an index into the ring is also a
      // direction.
      ring.push_back(&cast(kFoe, eActorCategory::Friend, 0, 4 + DirectionStepX[d], 3 + DirectionStepY[d]));
    }
    auto& spin = *methodAt<RotationAttack>(t, 0);
    CCommandController sequence;
    // The spin is prepared but not executed: SelectTargets fills targets_, and the fan is read
    // from there before any blow could change the floor.
    spin.Prepare(&t, ring[0], &sequence);
    // The count is checked beside the set below, because a set would hide a target that was picked
    // twice.
    EXPECT_EQ(spin.SelectTargets(&t, ring[0]), static_cast<int>(c.directions.size())) << "rank " << c.rank;
    std::set<int> hit;
    for (IGameObj* obj : spin.targets_) {
      for (int d = 0; d < DirectionCount; ++d) {
        if (obj == ring[static_cast<size_t>(d)]) hit.insert(d);
      }
    }
    EXPECT_EQ(hit, c.directions) << "rank " << c.rank;
  }
}

TEST_F(TwelkTest, TheCurseTakesItemsByRankOrConditionsFromFoes) {
  struct Case {
    const char* name;
    int rank;
    bool warded;
    int cursed;        // of four plain items
    int unblessed;     // of one blessed item
  };
  // The -1 means that the split is left open. At rank 4 three of the five items are drawn, so
  // either three plain ones are cursed, or two are cursed and the blessed one loses its blessing;
  // both add up to 3.
  const Case cases[] = {
      {"rank 2: one item", 2, false, 1, 0},
      {"rank 3: two", 3, false, 2, 0},
      {"rank 4: three, blessings too", 4, false, -1, -1},
      {"a ResistCurse ward: nothing", 4, true, 0, 0},
  };
  for (const Case& c : cases) {
    freshFloor();
    for (int i = 0; i < 4; ++i) carry(*player_, eItemCategory::Food, 0);
    IItemImpl* blessed = carry(*player_, eItemCategory::Food, 0, ItemStateFlags::Blessed);
    if (c.warded) orb(wear(*player_, eEquipSlot::Weapon), eOrbType::ResistCurse);
    CActor& t = cast(kTwelk, eActorCategory::Enemy, c.rank, 3, 2);
    use(t, kCurse, player_);
    const int cursed = flagged(*player_, ItemStateFlags::Cursed);
    // The blessed item is followed by its pointer, so it must stay in the inventory through the
    // curse.
    const int unblessed = blessed->HasFlags(ItemStateFlags::Blessed) ? 0 : 1;
    if (c.cursed >= 0) {
      EXPECT_EQ(cursed, c.cursed) << c.name;
      EXPECT_EQ(unblessed, c.unblessed) << c.name;
    } else {
      EXPECT_EQ(cursed + unblessed, 3) << c.name;
      EXPECT_FALSE(blessed->HasFlags(ItemStateFlags::Cursed)) << c.name << ": a blessed item only loses its blessing";
    }
    const std::vector<std::string> seen = lines();
    // Matches the whole line and not a part of it: the ward answers with one such line, and an
    // effective curse with none.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "nothing"), c.warded ? 1 : 0) << c.name;
  }
  // On a foe: sealed, softened, weakened, debilitated and slowed.
  freshFloor();
  // On a foe the curse leaves items aside and gives five conditions at once, all of which are
  // expected after a single use.
  CActor& t = cast(kTwelk, eActorCategory::Friend, 3, 5, 3);
  CActor& foe = cast(kFoe, eActorCategory::Enemy, 0, 6, 3);
  use(t, kCurse, &foe);
  for (eConditionType condition : {eConditionType::Sealed, eConditionType::Soften, eConditionType::Weaken,
                                   eConditionType::Debility, eConditionType::Slow}) {
    EXPECT_TRUE(foe.HasCondition(condition)) << static_cast<int>(condition);
  }
}

TEST_F(TwelkTest, AThrownItemIsTurnedTowardTheNearestActor) {
  // Made once and used in all the cases, so it has to last through the freshFloor calls in the
  // loop.
  IItemImpl* stone = keptItem(eItemCategory::Food, 0);
  struct Case {
    const char* name;
    eActorCategory category;
    int rank;
    int range;
    bool turned;
    bool line;
  };
  // turned is what OnItemHit returns and line is whether it queued any steps. They part in the
  // last case: with no range left the item counts as dealt with, yet nothing is queued for a
  // flight.
  const Case cases[] = {
      {"the player's Twelk always", eActorCategory::Player, 0, 5, true, true},
      {"a rank-0 enemy never", eActorCategory::Enemy, 0, 5, false, false},
      {"a rank-4 enemy always", eActorCategory::Enemy, 4, 5, true, true},
      {"no flight left: caught, it drops at her feet", eActorCategory::Enemy, 4, 0, true, false},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& t = cast(kTwelk, c.category, c.rank, 4, 3);
    cast(kFoe, eActorCategory::Enemy, 0, 6, 3);
    cast(kFoe, eActorCategory::Enemy, 0, 4, 0);
    CCommandController sequence;
    EXPECT_EQ(t.GetBehaviour()->OnItemHit(sequence, stone, c.range, 0.5f), c.turned) << c.name;
    EXPECT_EQ(sequence.GetStepCount() > 0, c.line) << c.name;
  }
  // East two cells beats north three; among equals the draw decides.
  freshFloor();
  CActor& t = cast(kTwelk, eActorCategory::Enemy, 4, 4, 3);
  cast(kFoe, eActorCategory::Enemy, 0, 6, 3);
  cast(kFoe, eActorCategory::Enemy, 0, 4, 0);
  // Direction 2 is east, toward the foe at (6,3), two cells off; the one at (4,0) is three away.
  EXPECT_EQ(behaviourOf<Twelk>(t).DeflectDirection(), 2);
  cast(kFoe, eActorCategory::Enemy, 0, 2, 3);
  std::set<int> drawn;
  // Nineteen seeds draw between east and the new foe in the west, direction 6. Comparing the sets
  // asks for both to turn up and for north, which is farther, to stay out.
  for (uint32_t seed = 1; seed < 20; ++seed) {
    GameRandom::Instance().setSeed(seed);
    drawn.insert(behaviourOf<Twelk>(t).DeflectDirection());
  }
  EXPECT_EQ(drawn, (std::set<int>{2, 6}));
}

TEST_F(TwelkTest, TheCurseEndsAliveSeenOrUnseen) {
  // Rank 2 spares the blessed item and rank 4 can take its blessing, so both ways of choosing
  // items are run in both forms.
  for (int rank : {2, 4}) {
    const auto both = SkillRun(70 + static_cast<uint32_t>(rank), [this, rank] {
      for (int i = 0; i < 5; ++i) carry(*player_, eItemCategory::Food, 0, i == 0 ? ItemStateFlags::Blessed : 0);
      CActor& t = cast(kTwelk, eActorCategory::Enemy, rank, 3, 2);
      use(t, kCurse, player_);
      return std::vector<CActor*>{player_, &t};
    });
    ExpectSeenAndUnseenAlike(both, "rank " + std::to_string(rank));
  }
  const auto both = SkillRun(77, [this] {
    CActor& t = cast(kTwelk, eActorCategory::Player, 3, 5, 3);
    CActor& foe = cast(kFoe, eActorCategory::Enemy, 0, 6, 3);
    // The player's index for the curse, here on a foe, so this run compares conditions where the
    // two above compare items.
    use(t, kPlayerCurse, &foe);
    return std::vector<CActor*>{&t, &foe};
  });
  ExpectSeenAndUnseenAlike(both, "on a foe");
}

}  // namespace
}  // namespace orrin::test
