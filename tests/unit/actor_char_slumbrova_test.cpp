// Slumbrova: her lists by category and rank, the sleep she creates and how
// often, whom she feeds on, the drain by rank into the pieces she carries
// (full bag, zero drain, death when nothing is left), and both forms of her
// two skills ending alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeindex>
#include <vector>

#include "game/actor/chars/slumbrova.h"
#include "game/actor/experience.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/item/otherimpl.h"
#include "support/char_floor.h"
#include "support/log_capture.h"

namespace orrin::test {
namespace {

constexpr int kSlumbrova = Slumbrova::kActorType;

// Runs each test on the floor of the base fixture, with a player already standing on it. The tests
// set conditions, level and experience by writing the fields directly, so a test of feeding does
// not depend on the sleep skill working first.
class SlumbrovaTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // Short formats stand in for the message texts, so that a test can build the exact line it
    // expects. In the drain line {0} becomes the victim's name and {1} the amount.
    addTexts({{"const_g_pszCreatingDreamsMessage_0", "{0} hums"},
              {"const_g_pszEatingDreamsMessage_0", "{0} feeds"},
              {"const_g_pszEatingDreamsMessage_1", "{0} lost {1}"}});
  }
  // Condition is asked for before its slot is dereferenced, so an awake actor gives 0 and the slot
  // is read only while the sleep is there.
  static int sleepTurns(const CActor& actor) {
    return actor.HasCondition(eConditionType::Sleep) ? actor.conditions_.GetSlot(static_cast<int>(eConditionType::Sleep))->duration : 0;
  }
  static void putToSleep(CActor& actor) { actor.conditions_.Add(static_cast<int>(eConditionType::Sleep), 5, true); }
  // The stored amount of the first piece of the type the actor carries; -1 for none.
  static int64_t pieceValue(const CActor& actor, int16_t type) {
    for (IItemImpl* item : actor.inventory_->Items()) {
      // Type numbers are compared only within the Other category. The cast's result is
      // dereferenced without a check, so callers must ask for a type whose class derives from
      // ExpPiece, as DreamPiece and DesirePiece do.
      if (item->category_ == static_cast<int>(eItemCategory::Other) && item->type_ == type) {
        return static_cast<int64_t>(dynamic_cast<ExpPiece*>(item)->value_);
      }
    }
    return -1;
  }
  // The player at level 20 with exactly the experience of that level.
  void levelTwenty() {
    player_->level_ = 20;
    player_->exp_ = ExpForLevel(20);
    player_->hp_ = player_->maxHp_ = 1000;
  }
};

TEST_F(SlumbrovaTest, ThePlayerSleepsFoesAndTheOthersEatDreamsFromRankTwo) {
  struct Case {
    eActorCategory category;
    int rank;
    std::vector<std::type_index> methods;
  };
  // Lists are compared in order, since the skills are later fetched by index. Ranks 1 and 2 stand
  // on either side of the step where EatingDreams joins, and the player stays without it even at
  // rank 4.
  const Case cases[] = {
      {eActorCategory::Player, 4,
       SkillClasses<CStrikeAttack, CGeneralBarrage, CGeneralSpreadBarrage, CGeneralPenetrateBarrage, CreatingDreams>()},
      {eActorCategory::Enemy, 0, SkillClasses<CStrikeAttack, CreatingDreams>()},
      {eActorCategory::Enemy, 1, SkillClasses<CStrikeAttack, CreatingDreams>()},
      {eActorCategory::Enemy, 2, SkillClasses<CStrikeAttack, CreatingDreams, EatingDreams>()},
      {eActorCategory::Friend, 3, SkillClasses<CStrikeAttack, CreatingDreams, EatingDreams>()},
      {eActorCategory::Boss, 4, SkillClasses<CStrikeAttack, CreatingDreams, EatingDreams>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("category " + std::to_string(static_cast<int>(c.category)) + " rank " + std::to_string(c.rank));
    CActor& s = cast(kSlumbrova, c.category, c.rank, 5, 4);
    EXPECT_EQ(SkillClassesOf(*s.GetBehaviour()), c.methods);
    // The player's three barrages come before CreatingDreams, so the same skill sits at another
    // index in that list.
    const CAttackMethod& creating = *s.GetBehaviour()->GetAttackMethod(
        c.category == eActorCategory::Player ? Slumbrova::kPlayerCreatingIndex : Slumbrova::kCreatingIndex);
    EXPECT_EQ(creating.GetSkillId(), 270);
    EXPECT_EQ(creating.attackKind_, 4);
    EXPECT_EQ(creating.weight_, 20);
    // A list of three is the one that holds EatingDreams: the player's has five entries, and those
    // of ranks 0 and 1 have two.
    if (c.methods.size() == 3) {
      const CAttackMethod& eating = *s.GetBehaviour()->GetAttackMethod(Slumbrova::kEatingIndex);
      EXPECT_EQ(eating.GetSkillId(), 271);
      EXPECT_EQ(eating.weight_, 100);
    }
    // Each case is placed on the same tile, so the last actor has to go before the next one comes.
    map_.DestroyGameObj(&s);
  }
}

TEST_F(SlumbrovaTest, SheCreatesDreamsRankTimesPerSetupAndTheSleepLengthensFromRankTwo) {
  struct Case {
    int rank;
    int uses;
    int turns;
  };
  // At rank 0 the loop below never runs, so its 2 turns are never compared. Rank 2 allows two uses
  // of 3 turns each.
  for (const Case& c : {Case{0, 0, 2}, Case{1, 1, 2}, Case{2, 2, 3}, Case{4, 4, 3}}) {
    SCOPED_TRACE("rank " + std::to_string(c.rank));
    freshFloor();
    CActor& s = cast(kSlumbrova, eActorCategory::Enemy, c.rank, 3, 2);
    CAttackMethod& creating = *s.GetBehaviour()->GetAttackMethod(Slumbrova::kCreatingIndex);
    int used = 0;
    // The limit of 10 ends the loop even if CanUse never turns false; the count then fails against
    // the expected uses.
    while (creating.CanUse(&s) && used < 10) {
      // A sleeper is no valid target for this skill, so he is woken before each use. The duration
      // read afterwards is then surely from the latest use.
      player_->conditions_.Remove(static_cast<int>(eConditionType::Sleep));
      use(s, Slumbrova::kCreatingIndex, player_);
      ++used;
      EXPECT_EQ(sleepTurns(*player_), c.turns);
    }
    EXPECT_EQ(used, c.uses);
    // A new Setup counts again.
    s.GetBehaviour()->Setup();
    // The method is fetched anew after Setup instead of through the earlier reference. Rank 0
    // still has no use, as its allowance is zero and not merely spent.
    EXPECT_EQ(s.GetBehaviour()->GetAttackMethod(Slumbrova::kCreatingIndex)->CanUse(&s), c.rank > 0);
  }
}

TEST_F(SlumbrovaTest, SheSleepsOnlyTheAwakeAndFeedsOnlyOnTheSleepersOfThePlayersSide) {
  CActor& s = cast(kSlumbrova, eActorCategory::Enemy, 2, 3, 2);
  CActor& partner = cast(ActorTypeOf(eActorType::Mornstel), eActorCategory::Friend, 0, 2, 3);
  CActor& foe = cast(ActorTypeOf(eActorType::Mornstel), eActorCategory::Enemy, 0, 4, 3);
  const CAttackMethod& creating = *s.GetBehaviour()->GetAttackMethod(Slumbrova::kCreatingIndex);
  const CAttackMethod& eating = *s.GetBehaviour()->GetAttackMethod(Slumbrova::kEatingIndex);
  EXPECT_TRUE(creating.CanTarget(&s, player_));
  EXPECT_FALSE(eating.CanTarget(&s, player_)) << "awake";
  putToSleep(*player_);
  // The partner hibernates while the player sleeps, so the checks below show that either condition
  // bars the first skill and opens the second.
  partner.conditions_.Add(static_cast<int>(eConditionType::Hibernation), 5, true);
  // The foe sleeps too, so that only its side can be the reason for the refusal.
  putToSleep(foe);
  EXPECT_FALSE(creating.CanTarget(&s, player_)) << "asleep already";
  EXPECT_FALSE(creating.CanTarget(&s, &partner)) << "hibernating";
  EXPECT_TRUE(eating.CanTarget(&s, player_));
  EXPECT_TRUE(eating.CanTarget(&s, &partner));
  EXPECT_FALSE(eating.CanTarget(&s, &foe)) << "asleep, but a foe of the player";
}

TEST_F(SlumbrovaTest, TheDrainIsAShareOfTheNextLevelsNeedByRank) {
  // A victim needing 1000 more: 500 to 750 at rank byte 2, 750 to 1500 at 3, 1000 to 3000 at 4.
  EXPECT_EQ(EatingDreams::DrainOf(1000, 50), 500);
  EXPECT_EQ(EatingDreams::DrainOf(1000, 75), 750);
  EXPECT_EQ(EatingDreams::DrainOf(1000, 150), 1500);
  EXPECT_EQ(EatingDreams::DrainOf(1000, 300), 3000);
  // 999 * 75 / 100 is 749.25, and the fraction is dropped.
  EXPECT_EQ(EatingDreams::DrainOf(999, 75), 749) << "truncated";
  EXPECT_EQ(EatingDreams::DrainOf(0, 300), 0);
  // Three times the largest unsigned value fits in no 64-bit integer, so the result has to be
  // capped instead of wrapping round to a small or negative drain.
  EXPECT_EQ(EatingDreams::DrainOf(~uint64_t{0}, 300), INT64_MAX) << "held below the 64-bit limit";
  struct Case {
    int rank;
    int low, high;
  };
  const int64_t need = static_cast<int64_t>(ExpForLevel(21) - ExpForLevel(20));
  // The bounds are percentages of the need. Several seeds are tried for each rank because the
  // share is drawn at random between them.
  for (const Case& c : {Case{2, 50, 75}, Case{3, 75, 150}, Case{4, 100, 300}}) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
      SCOPED_TRACE("rank " + std::to_string(c.rank) + " seed " + std::to_string(seed));
      freshFloor();
      levelTwenty();
      player_->exp_ += 10000;  // enough for every drain: he lives
      const uint64_t before = player_->exp_;
      CActor& s = cast(kSlumbrova, eActorCategory::Enemy, c.rank, 3, 2);
      putToSleep(*player_);
      // Seeded after the floor and the actors are set up, so draws made during placement do not
      // shift the drain.
      GameRandom::Instance().setSeed(seed);
      use(s, Slumbrova::kEatingIndex, player_);
      const int64_t drained = static_cast<int64_t>(before - player_->exp_);
      EXPECT_GE(drained, need * c.low / 100);
      EXPECT_LE(drained, need * c.high / 100);
      // Either kind of piece may be made. The missing kind reads as -1, so the larger value is the
      // amount in the piece that exists.
      const int64_t stored = std::max(pieceValue(s, DreamPiece::kType), pieceValue(s, DesirePiece::kType));
      EXPECT_EQ(stored, drained) << "the piece holds what was drained";
      EXPECT_FALSE(player_->HasCondition(eConditionType::Sleep)) << "woken";
      EXPECT_TRUE(player_->IsAlive());
      // The line names the amount in the colour of the eater's category.
      const std::vector<std::string> log = lines();
      const std::string drain = player_->GetLogName() + " lost " + s.GetColoredNumberText(drained);
      EXPECT_NE(std::find(log.begin(), log.end(), drain), log.end()) << drain;
      // Guards the search above: if the coloured text equalled the plain digits, finding the line
      // would prove nothing about colour.
      EXPECT_NE(s.GetColoredNumberText(drained), std::to_string(drained)) << "coloured";
    }
  }
}

TEST_F(SlumbrovaTest, AVictimLosesTheLevelsItsExperienceNoLongerReachesAndWakesFromHibernation) {
  levelTwenty();
  // Both conditions are set at once, so a single feeding must lift the two together.
  player_->conditions_.Add(static_cast<int>(eConditionType::Hibernation), 9, true);
  putToSleep(*player_);
  CActor& s = cast(kSlumbrova, eActorCategory::Enemy, 2, 3, 2);
  use(s, Slumbrova::kEatingIndex, player_);
  EXPECT_LT(player_->exp_, ExpForLevel(20));
  EXPECT_EQ(player_->level_, 19);
  EXPECT_FALSE(player_->HasCondition(eConditionType::Sleep));
  EXPECT_FALSE(player_->HasCondition(eConditionType::Hibernation));
}

TEST_F(SlumbrovaTest, ADrainOfAllHeHasKillsHimAndADrainOfNothingChangesNothing) {
  // Level 20 with 10 experience: any drain takes it all.
  player_->level_ = 20;
  // The drain at this level is far above 10, so the unsigned experience must stop at 0 and not
  // wrap round. The 271 in the death record is the id of EatingDreams.
  player_->exp_ = 10;
  putToSleep(*player_);
  CActor& s = cast(kSlumbrova, eActorCategory::Enemy, 2, 3, 2);
  use(s, Slumbrova::kEatingIndex, player_);
  EXPECT_EQ(player_->exp_, 0u);
  EXPECT_EQ(deathsNow(true), std::to_string(player_->actorType_) + ":4:271 killer\n");

  // Level 0 needs nothing for the next: no drain, no line, no piece, still asleep.
  freshFloor();
  player_->level_ = 0;
  player_->exp_ = 50;
  putToSleep(*player_);
  CActor& t = cast(kSlumbrova, eActorCategory::Enemy, 2, 3, 2);
  // Counted just before the use, so lines written while the actors were placed do not matter.
  const size_t before = lines().size();
  use(t, Slumbrova::kEatingIndex, player_);
  EXPECT_EQ(lines().size(), before + 1) << "the skill's own line alone";
  EXPECT_EQ(player_->exp_, 50u);
  EXPECT_TRUE(player_->HasCondition(eConditionType::Sleep));
  EXPECT_TRUE(t.inventory_->Items().empty());
  EXPECT_EQ(deathsNow(), "");
}

TEST_F(SlumbrovaTest, APieceOfTheKindGrowsAndAFullBagTakesNoNewOneButTheVictimIsDrainedAllTheSame) {
  // A full bag: the piece is deleted again, the victim drained.
  levelTwenty();
  player_->exp_ += 10000;
  const uint64_t before = player_->exp_;
  CActor& s = cast(kSlumbrova, eActorCategory::Enemy, 2, 3, 2);
  while (!s.inventory_->IsFull()) {
    // The assertion also ends the loop if an append fails before the bag reports itself full.
    ASSERT_NE(s.inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Food), 0), nullptr);
  }
  const int carried = s.inventory_->Size();
  putToSleep(*player_);
  use(s, Slumbrova::kEatingIndex, player_);
  EXPECT_EQ(s.inventory_->Size(), carried);
  EXPECT_LT(player_->exp_, before);
  EXPECT_FALSE(player_->HasCondition(eConditionType::Sleep));

  // Both kinds carried: the drain lands on the one the coin names, no new piece.
  freshFloor();
  levelTwenty();
  player_->exp_ += 10000;
  CActor& t = cast(kSlumbrova, eActorCategory::Enemy, 2, 3, 2);
  // One piece of each kind is carried, so whichever the coin picks is there to grow and the test
  // needs no fixed seed.
  for (int16_t type : {DreamPiece::kType, DesirePiece::kType}) {
    auto* piece = dynamic_cast<ExpPiece*>(t.inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Other), type));
    ASSERT_NE(piece, nullptr);
    piece->value_ = 1000;
  }
  const uint64_t had = player_->exp_;
  putToSleep(*player_);
  use(t, Slumbrova::kEatingIndex, player_);
  EXPECT_EQ(t.inventory_->Size(), 2);
  // The 2000 is what the two pieces held at first. A drain of 600 would leave 1600 and 1000, and
  // 2600 - 2000 gives the 600 the player lost.
  EXPECT_EQ(pieceValue(t, DreamPiece::kType) + pieceValue(t, DesirePiece::kType) - 2000,
            static_cast<int64_t>(had - player_->exp_));
}

TEST_F(SlumbrovaTest, HerSkillsEndAlikeSeenAndUnseen) {
  for (uint32_t seed : {3u, 8u, 21u}) {
    const auto both = SkillRun(seed, [this, seed] {
      // Half as much again as the next level needs: the drain leaves him at level 20, as
      // the unseen floor, with no viewer, settles no level.
      levelTwenty();
      // At rank 3 the drain is at most 150 percent of the need. With a need of 1000 he gets 1501
      // extra, so even the largest drain of 1500 leaves him 1 above the threshold.
      player_->exp_ += (ExpForLevel(21) - ExpForLevel(20)) * 3 / 2 + 1;
      CActor& s = cast(kSlumbrova, eActorCategory::Enemy, 3, 3, 2);
      // This use puts the player to sleep, which gives the second skill its sleeper.
      use(s, Slumbrova::kCreatingIndex, player_);
      // The seen sleeper's cry draws from the generator: each skill from its own state.
      GameRandom::Instance().setSeed(seed + 1);
      use(s, Slumbrova::kEatingIndex, player_);
      return std::vector<CActor*>{&s, player_};
    });
    ExpectSeenAndUnseenAlike(both, "seed " + std::to_string(seed));
  }
}

TEST_F(SlumbrovaTest, MissingRecordsAreNamedOnceAndSheStillPlays) {
  // The capture must exist before the actor is cast, or the message logged during casting would be
  // missed.
  const LogCapture log;
  CActor& s = cast(kSlumbrova, eActorCategory::Enemy, 2, 3, 2);
  EXPECT_EQ(log.count("Slumbrova: actor.spk chunk 130 holds no records of category 3;"), 1) << log.text();
  // The full rank 2 list is still there: the strike and her two skills.
  EXPECT_EQ(s.GetBehaviour()->GetAttackMethodCount(), 3);
}

}  // namespace
}  // namespace orrin::test
