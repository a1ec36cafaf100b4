// Tremvalde: her lists, the hidden cycle by rank, HP and restriction (each
// turn end: the conditions' count, then her hook), her record, the strike
// from hiding, and the player's own hiding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actor/chars/tremvalde.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/battle/battleservices.h"
#include "game/command/commandcontroller.h"
#include "game/files/binaryio.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kTremvaldeType = Tremvalde::kActorType;
constexpr int kHiddenFoe = 0;

// Fixture for Tremvalde's hiding. cycle turns a stretch of turn ends into a string, so a whole
// pattern of hidden and seen turns can be compared at once and a mismatch shows where it slipped.
class TremvaldeTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(addTexts({{"const_g_pszConditionMessages_18", "hidden {0}"}}));
  }
  // The hidden (h) and seen (.) turn ends of `turns` turn ends after placement.
  static std::string cycle(CActor& t, int turns) {
    std::string out;
    // Starts the cycle the way placement does, so an actor whose role and rank allow it is already
    // hidden before the first turn end.
    t.GetBehaviour()->OnDetach();
    for (int i = 0; i < turns; ++i) {
      // The conditions count down before her hook runs, and the state is read after both. Stealth
      // that runs out and is renewed within one turn end therefore still reads as 'h'.
      t.conditions_.OnOwnerTurn();
      t.conditions_.Tick();
      t.GetBehaviour()->OnTurnAI();
      out += t.HasCondition(eConditionType::Stealth) ? 'h' : '.';
    }
    return out;
  }
  static std::string repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }
};

TEST_F(TremvaldeTest, HerListsByCategory) {
  CActor& player = cast(kTremvaldeType, eActorCategory::Player, 1, 5, 3);
  EXPECT_EQ(SkillClassesOf(*player.GetBehaviour()),
            (SkillClasses<CStrikeAttack, CGeneralBarrage, CGeneralSpreadBarrage, CGeneralPenetrateBarrage,
                          AutomaticBehavior>()));
  for (eActorCategory category : {eActorCategory::Friend, eActorCategory::NonPlayer, eActorCategory::Enemy,
                                  eActorCategory::Boss}) {
    // The floor is not cleared between categories, so the column follows the category to give each
    // actor a cell of her own.
    CActor& t = cast(kTremvaldeType, category, 1, 1 + static_cast<int>(category), 4);
    EXPECT_EQ(SkillClassesOf(*t.GetBehaviour()), SkillClasses<CovertAttack>()) << static_cast<int>(category);
  }
}

// From placement: hidden for 5 x rank turn ends, then seen for the pause
// (half as long at a quarter of her HP); at ranks 4 and 5 the condition's 20
// turns run out and the same turn end hides her again.
TEST_F(TremvaldeTest, SheComesAndGoesByHerRank) {
  struct Case {
    const char* name;
    eActorCategory category;
    int rank;
    int32_t hp;
    std::string seen;
  };
  // The first stretch is one short because hiding begins at placement, before any turn end is
  // recorded: rank 1 hides for 5 turns and shows 4. Later stretches begin at a turn end and show
  // all 5. At rank 4 the 5 x 4 = 20 turns match the condition's own length, and 45 turn ends cover
  // two renewals.
  const std::vector<Case> cases = {
      {"rank 0 never hides", eActorCategory::Enemy, 0, 100, repeat('.', 30)},
      {"rank 1: 5 hidden, 20 seen", eActorCategory::Enemy, 1, 100,
       repeat('h', 4) + repeat('.', 20) + repeat('h', 5) + "."},
      {"a partner alike", eActorCategory::Friend, 1, 100, repeat('h', 4) + repeat('.', 20) + repeat('h', 5) + "."},
      {"rank 3: 15 hidden, 10 seen", eActorCategory::Boss, 3, 100, repeat('h', 14) + repeat('.', 10) + "h"},
      {"rank 3 at low HP: 5 seen", eActorCategory::Enemy, 3, 25, repeat('h', 14) + repeat('.', 5) + "h"},
      {"rank 4: never seen at a turn's start", eActorCategory::Enemy, 4, 100, repeat('h', 45)},
      {"a non-player never hides", eActorCategory::NonPlayer, 3, 100, repeat('.', 20)},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& t = cast(kTremvaldeType, c.category, c.rank, 5, 3, 100);
    // 25 of 100 HP is exactly a quarter, so the shorter pause applies at the limit itself and not
    // just below it.
    t.hp_ = c.hp;
    EXPECT_EQ(cycle(t, static_cast<int>(c.seen.size())), c.seen) << c.name;
  }
}

TEST_F(TremvaldeTest, RestrictedSheLosesHerStealthEveryTurn) {
  CActor& t = cast(kTremvaldeType, eActorCategory::Enemy, 2, 5, 3);
  t.GetBehaviour()->OnDetach();
  ASSERT_TRUE(t.HasCondition(eConditionType::Stealth));
  t.conditions_.Add(static_cast<int>(eConditionType::Confusion), -1, false);
  t.GetBehaviour()->OnTurnAI();
  EXPECT_FALSE(t.HasCondition(eConditionType::Stealth));
  // Stealth is given back by hand to show that the hook strips it on each restricted turn, not
  // just on the first.
  t.conditions_.Add(static_cast<int>(eConditionType::Stealth), -1, false);
  t.GetBehaviour()->OnTurnAI();
  EXPECT_FALSE(t.HasCondition(eConditionType::Stealth));
  t.GetBehaviour()->OnDetach();
  EXPECT_FALSE(t.HasCondition(eConditionType::Stealth)) << "placed while restricted: seen";
  EXPECT_EQ(t.GetBehaviour()->DecideAttack(), -1) << "restricted: the base decision";
}

TEST_F(TremvaldeTest, HerRecordKeepsThePhasesTurns) {
  CActor& t = cast(kTremvaldeType, eActorCategory::Enemy, 2, 5, 3);
  (void)cycle(t, 3);
  BinaryWriter writer;
  t.GetBehaviour()->Save(writer);
  // Her own data follow the base record, which is why the cut further down is measured from the
  // end of the base part.
  ASSERT_EQ(writer.Size(), IActorImpl::kRecordSize + Tremvalde::kTremvaldeRecordSize);
  CActor& again = cast(kTremvaldeType, eActorCategory::Enemy, 2, 6, 3);
  BinaryReader reader(writer.Data(), 0);
  again.GetBehaviour()->Load(reader);
  EXPECT_EQ(behaviourOf<Tremvalde>(again).GetStealthTurns(), 3);
  std::vector<uint8_t> shortRecord = writer.Data();
  // Leaves the base record whole and a single byte of hers. The actor still holds 3 from the load
  // before, so the expected 0 shows that a short record resets the count.
  shortRecord.resize(IActorImpl::kRecordSize + 1);
  BinaryReader cut(shortRecord, 0);
  again.GetBehaviour()->Load(cut);
  EXPECT_EQ(behaviourOf<Tremvalde>(again).GetStealthTurns(), 0);
}

// From hiding the strike is a sure skill-kind hit, its defence weight halved
// at 25 % a rank; out of hiding it is the plain strike.
TEST_F(TremvaldeTest, HerStrikeFromHidingNeverMisses) {
  struct Case {
    int rank;
    bool hidden;
    int halved;  // of 200 strikes
    int least;
    int most;
  };
  // At 25 % a rank, rank 4 halves the defence on all 200 strikes. Rank 2 does so on about 100, and
  // the range of 70 to 130 allows for chance.
  const std::vector<Case> cases = {{4, true, 0, 200, 200}, {2, true, 0, 70, 130}, {4, false, 0, 0, 0}};
  for (const Case& c : cases) {
    freshFloor();
    CActor& t = cast(kTremvaldeType, eActorCategory::Enemy, c.rank, 5, 3);
    if (c.hidden) t.conditions_.Add(static_cast<int>(eConditionType::Stealth), -1, false);
    CActor& foe = cast(kHiddenFoe, eActorCategory::Friend, 0, 4, 3, 100000);
    auto& covert = *methodAt<CovertAttack>(t, 0);
    int halved = 0;
    for (int i = 0; i < 200; ++i) {
      // Each strike is prepared anew, because the kind and the defence weight are settled on the
      // way through Prepare and CanExecute. Execute is not called, so the foe loses no HP.
      CCommandController sequence;
      covert.Prepare(&t, &foe, &sequence);
      ASSERT_TRUE(covert.CanExecute());
      EXPECT_EQ(covert.attackKind_, static_cast<int8_t>(c.hidden ? eAttackType::Skill : eAttackType::Melee));
      if (c.hidden) {
        EXPECT_EQ(covert.GetTargetRecords().front().hitCount, 1) << "never misses";
      }
      halved += covert.defenseRate_ == CovertAttack::kHalvedDefence ? 1 : 0;
    }
    EXPECT_GE(halved, c.least) << c.rank << " " << c.hidden;
    EXPECT_LE(halved, c.most) << c.rank << " " << c.hidden;
  }
}

TEST_F(TremvaldeTest, ThePlayerHidesHerselfForFourTurnsSeenOrUnseen) {
  const auto both = SkillRun(2, [this] {
    CActor& t = cast(kTremvaldeType, eActorCategory::Player, 1, 4, 3);
    use(t, 4);
    // These are EXPECTs because the lambda returns a vector, and ASSERT can't be used in a
    // function that returns a value.
    EXPECT_TRUE(t.HasCondition(eConditionType::Stealth));
    EXPECT_EQ(t.conditions_.GetSlot(static_cast<int>(eConditionType::Stealth))->duration, 4);
    // For an enemy this hook drives the hiding cycle. For the player it must leave the stealth
    // from the skill in place.
    t.GetBehaviour()->OnTurnAI();
    EXPECT_TRUE(t.HasCondition(eConditionType::Stealth)) << "the cycle is not hers";
    return std::vector<CActor*>{&t};
  });
  ExpectSeenAndUnseenAlike(both, "hiding");
}

}  // namespace
}  // namespace orrin::test
