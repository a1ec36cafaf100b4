// The drug kinds ActivityElixir to DetonatingPowder through Use and OnThrowHit:
// each kind's edge cases, and a drink seen and unseen ending alike.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/action/detonateaction.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/landformkinds.h"
#include "game/item/drugkinds.h"
#include "support/drug_floor.h"

namespace orrin::test {
namespace {

using C = eActorCategory;
using T = eConditionType;
using D = eDrugType;
using Lines = std::vector<std::string>;

class DrugKindTest : public DrugFloorTest {
 protected:
  // A poison-bred enemy (or boss) in the room.
  CActor& poisonBred(C category, int level, int rank, bool drustelle = false) {
    // Both actor types react to poison drugs in their own way. Level and rank are set by the
    // caller because they decide whether such an actor dies or is weakened.
    CActor& actor = Put(category, 4, 3);
    actor.actorType_ = static_cast<uint16_t>(drustelle ? ActorTypeOf(eActorType::Drustelle) : ActorTypeOf(eActorType::Ostrevik));
    actor.level_ = level;
    actor.rank_ = static_cast<uint8_t>(rank);
    return actor;
  }
  static std::string name(CActor& actor) { return actor.GetLogName(); }
};

TEST_F(DrugKindTest, ActivityElixirRaisesPowerToFifteenAndAlwaysRegenerates) {
  struct Case {
    int power, maxPower;
    int expectedPower, expectedMax;
    const char* line;  // the power line before the condition's, or none
  };
  // A drinker whose power is full gains a point of maximum, 14 to 15, and the power follows
  // without a line of its own. One below its maximum gains power alone, 8 to 9. At 15 nothing
  // grows and the condition's line stands by itself.
  const Case cases[] = {
      {15, 15, 15, 15, nullptr},
      {14, 14, 15, 15, "maxpower {} 1"},
      {8, 15, 9, 15, "power {} 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power);
    MessageLog::getInstance().Clear();
    CActor& drinker = Put(C::Enemy, 4, 3);
    drinker.maxPower_ = static_cast<uint8_t>(c.maxPower);
    drinker.power_ = static_cast<uint8_t>(c.power);
    drink(*drug(D::ActivityElixir), drinker);
    EXPECT_EQ(drinker.power_, c.expectedPower);
    EXPECT_EQ(drinker.maxPower_, c.expectedMax);
    EXPECT_TRUE(drinker.HasCondition(T::Regenerate));
    Lines expected;
    if (c.line != nullptr) {
      std::string line = c.line;
      // Each row's line holds "{}" where the drinker's name goes, since the actor does not exist
      // yet when the table is built.
      expected.push_back(line.replace(line.find("{}"), 2, name(drinker)));
    }
    expected.push_back("regenerate " + name(drinker));
    EXPECT_EQ(lines(), expected);
  }
}

TEST_F(DrugKindTest, AlienKillerLeavesThePlayerThreeHpAndAnEmptyStomach) {
  struct Case {
    const char* what;
    C category;
    int hp, maxHp;
    int expectedHp;
  };
  // The HP is set, not reduced: a player at 2 rises to 3, but never above a maximum of 2. A
  // partner is left with 2 and an enemy keeps all of its HP.
  const Case cases[] = {
      {"a player at 2 HP", C::Player, 2, 100, 3},
      {"a player at 80 HP", C::Player, 80, 100, 3},
      {"a player whose max HP is 2", C::Player, 2, 2, 2},
      {"a partner", C::Friend, 80, 100, 2},
      {"an enemy", C::Enemy, 80, 100, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CActor& drinker = c.category == C::Player ? *player_ : Put(c.category, 4, 3);
    drinker.maxHp_ = c.maxHp;
    drinker.hp_ = c.hp;
    drinker.satiety_ = 60;
    // The player is reused by three cases, so the Debility of one must not satisfy the check of
    // the next.
    drinker.conditions_.RemoveAll();
    drink(*drug(D::AlienKiller), drinker);
    EXPECT_EQ(drinker.hp_, c.expectedHp);
    // The drink's own 5 points of food do not survive for the player; partners and enemies are
    // neither fed nor emptied.
    EXPECT_EQ(drinker.satiety_, c.category == C::Player ? 0 : 60);
    EXPECT_TRUE(drinker.HasCondition(T::Debility));
  }
  CActor& enemy = Put(C::Enemy, 5, 4);
  enemy.hp_ = 70;
  hit(*drug(D::AlienKiller), player_, enemy);
  EXPECT_EQ(enemy.hp_, 70);
  EXPECT_TRUE(enemy.HasCondition(T::Debility));
}

TEST_F(DrugKindTest, AntidoteCuresAndRestoresButHurtsThePoisonBred) {
  CActor& sick = Put(C::Enemy, 4, 3);
  // The cure itself writes no line: the log below holds just the restored power, from 5 to the
  // maximum of 8.
  SetCondition(sick, T::Poisoning, true);
  sick.maxPower_ = 8;
  sick.power_ = 5;
  drink(*drug(D::Antidote), sick);
  EXPECT_FALSE(sick.HasCondition(T::Poisoning));
  EXPECT_EQ(sick.power_, 8);
  EXPECT_EQ(lines(), (Lines{"powerfull " + name(sick)}));

  struct Case {
    const char* what;
    C category;
    int level, rank;
    bool dies;
    std::vector<int> levelSteps;
    bool drustelle = false;
  };
  // Rank 0 with a level of at most 1 has nothing left to lose and melts. A higher rank or level
  // survives and pays with a level change instead, -1 by rank or -20 by level.
  const Case cases[] = {
      {"rank 0, never levelled", C::Enemy, 0, 0, true, {}},
      {"level 1", C::Enemy, 1, 0, true, {}},
      {"a higher rank", C::Enemy, 0, 2, false, {-1}},
      {"with levels", C::Enemy, 3, 0, false, {-20}},
      {"a Drustelle at level 1", C::Enemy, 1, 0, true, {}, true},
      {"a Drustelle of a higher rank", C::Enemy, 0, 1, false, {-1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageLog::getInstance().Clear();
    // Queued level changes and recorded deaths belong to these two managers and would carry over
    // between cases. The fixture's turns_ has to be fetched again, because the old instance is
    // gone.
    CActionManager::DestroyInstance();
    TurnManager::DestroyInstance();
    turns_ = TurnManager::getInstance();
    CActor& bred = poisonBred(c.category, c.level, c.rank, c.drustelle);
    // The actor is poisoned beforehand so that a cure, which must not happen here, would be
    // noticed.
    SetCondition(bred, T::Poisoning, true);
    CCommandController sequence;
    drug(D::Antidote)->OnThrowHit(sequence, player_, &bred, 0, 0.5f);
    play(sequence);
    EXPECT_TRUE(bred.HasCondition(T::Poisoning)) << "no cure";
    const auto& deaths = turns_->GetRunner().GetDeaths();
    if (c.dies) {
      // The size is asserted before the first element is read; the death must be credited to the
      // thrower, with the drug's skill id 451 + 3 = 454.
      ASSERT_EQ(deaths.size(), 1u);
      EXPECT_EQ(deaths[0].victim, &bred);
      EXPECT_EQ(deaths[0].killer, player_);
      EXPECT_EQ(deaths[0].attackType, 8);
      EXPECT_EQ(deaths[0].skillId, 454);
      EXPECT_EQ(lines(), (Lines{"melted " + name(bred)}));
    } else {
      EXPECT_TRUE(deaths.empty());
      EXPECT_EQ(lines(), (Lines{"weakened " + name(bred)}));
    }
    EXPECT_EQ(queuedLevelSteps(), c.levelSteps);
  }

  // A boss of the kind is cured like anyone.
  MessageLog::getInstance().Clear();
  // The same actor type as a boss takes the ordinary path: the poison goes and no death is
  // recorded.
  CActor& boss = poisonBred(C::Boss, 0, 0);
  SetCondition(boss, T::Poisoning, true);
  drink(*drug(D::Antidote), boss);
  EXPECT_FALSE(boss.HasCondition(T::Poisoning));
  EXPECT_TRUE(turns_->GetRunner().GetDeaths().empty());

  // Drunk unseen, the melting is written at once but its death still waits
  // for the drink to play out.
  MessageLog::getInstance().Clear();
  CActor& unseen = Put(C::Enemy, 12, 3);
  unseen.actorType_ = static_cast<uint16_t>(ActorTypeOf(eActorType::Ostrevik));
  unseen.level_ = 1;
  CCommandController drunk;
  drug(D::Antidote)->Use(drunk, &unseen, nullptr, 0.5f);
  EXPECT_EQ(lines(), (Lines{"melted " + name(unseen)}));
  // Recording the death already in Use would remove the drinker while its drink is still under
  // way, so the death is a step even when unseen.
  EXPECT_TRUE(turns_->GetRunner().GetDeaths().empty());
  play(drunk);
  ASSERT_EQ(turns_->GetRunner().GetDeaths().size(), 1u);
  EXPECT_EQ(turns_->GetRunner().GetDeaths()[0].victim, &unseen);
}

TEST_F(DrugKindTest, ClairvoyantMapsTheFloorForThePlayerAndDoesNothingThrownAtOthers) {
  CActor& enemy = Put(C::Enemy, 4, 3);
  CCommandController thrown;
  // The two steps belong to the thrown hit, which any drug shows on a seen target. A third step
  // would mean that the drug acted on the enemy.
  drug(D::Clairvoyant)->OnThrowHit(thrown, player_, &enemy, 0, 0.5f);
  EXPECT_EQ(steps(thrown), (Lines{"effect", "sound 43"})) << "only the thrown hit";

  // Column 12 is out of sight before the drink. The cell's visibility and the cleared Darkened
  // state below show that the whole floor was lit, not just the player's room.
  CActor& shadowed = Put(C::Enemy, 12, 3);
  shadowed.stateFlags_ |= ActorState::Darkened;
  SetCondition(*player_, T::Amnesia, true);
  drink(*drug(D::Clairvoyant), *player_);
  EXPECT_FALSE(player_->HasCondition(T::Amnesia));
  EXPECT_FALSE(map_.IsDark());
  EXPECT_TRUE(map_.IsVisible({12, 3}, nullptr));
  EXPECT_FALSE(shadowed.HasState(ActorState::Darkened));
  const uint16_t flags = GetFloorStatus()->floorState.floorRuleFlags;
  EXPECT_NE(flags & FloorFlagLit, 0);
  EXPECT_NE(flags & FloorFlagRevealed, 0) << "the traps were revealed too";
  // One line covers the whole effect; the cured Amnesia and the revealed traps add none.
  EXPECT_EQ(lines(), (Lines{"mapped"}));
}

TEST_F(DrugKindTest, CordycepsGrowsEachValueToItsCap) {
  struct Case {
    const char* what;
    C category;
    int maxSatiety;
    int expectedMaxSatiety;
    const char* satietyLine;
  };
  // The stomach grows by 5 up to 200, so 197 gains 3 and the line states the real gain. At 200 the
  // line is left out, and a partner's stomach does not grow at all.
  const Case cases[] = {
      {"a player at 197", C::Player, 197, 200, "maxfull {} 3"},
      {"a player at 150", C::Player, 150, 155, "maxfull {} 5"},
      {"a player at 200", C::Player, 200, 200, nullptr},
      {"a partner", C::Friend, 150, 150, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageLog::getInstance().Clear();
    CActor& drinker = c.category == C::Player ? *player_ : Put(c.category, 4, 3);
    drinker.maxSatiety_ = static_cast<uint8_t>(c.maxSatiety);
    drinker.satiety_ = 100;
    drinker.baseMaxHp_ = 100;
    drinker.maxPower_ = 8;
    drinker.power_ = 8;
    drink(*drug(D::Cordyceps), drinker);
    EXPECT_EQ(drinker.baseMaxHp_, 110);
    EXPECT_EQ(drinker.maxSatiety_, c.expectedMaxSatiety);
    EXPECT_EQ(drinker.maxPower_, 9);
    EXPECT_EQ(drinker.power_, 9);
    // Maximum HP, stomach, maximum power and power are written in this order, each line present
    // just when its value grew.
    Lines expected{"maxhp " + name(drinker) + " 10"};
    if (c.satietyLine != nullptr) {
      std::string line = c.satietyLine;
      expected.push_back(line.replace(line.find("{}"), 2, name(drinker)));
    }
    expected.push_back("maxpower " + name(drinker) + " 1");
    expected.push_back("power " + name(drinker) + " 1");
    EXPECT_EQ(lines(), expected);
  }
  // At 15 both power lines stay away.
  MessageLog::getInstance().Clear();
  CActor& strong = Put(C::Enemy, 5, 3);
  strong.maxPower_ = 15;
  strong.power_ = 15;
  drink(*drug(D::Cordyceps), strong);
  EXPECT_EQ(lines(), (Lines{"maxhp " + name(strong) + " 10"}));
}

TEST_F(DrugKindTest, DangerousDrugPicksOnlyOutcomesThatCanStillApply) {
  struct Case {
    const char* what;
    C category;
    int power, level;
    std::vector<T> has;
    T expectedCondition;  // or Quick for none
    int expectedPower;
    std::vector<int> levelSteps;
    Lines expectedLines;  // with "@" for the drinker's name
  };
  // Each row leaves a single outcome open, so the result does not hang on the draw. Power 1 and
  // level 1 cannot fall, a condition already held cannot be given again, and MightyGuard rules out
  // the conditions. The trip is then left to the player, and an enemy gets "nothing".
  const Case cases[] = {
      {"an enemy with nothing left", C::Enemy, 1, 1, {T::Confusion, T::Slow}, T::Quick, 1, {}, {"nothing"}},
      {"the player may trip", C::Player, 1, 1, {T::Confusion, T::Slow}, T::Trip, 1, {}, {"trip @"}},
      {"guarded: the power", C::Enemy, 5, 1, {T::MightyGuard}, T::Quick, 4, {}, {"powerdown @ 1"}},
      {"guarded: the level", C::Enemy, 1, 5, {T::MightyGuard}, T::Quick, 1, {-20}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageLog::getInstance().Clear();
    CActionManager::DestroyInstance();
    CActor& drinker = c.category == C::Player ? *player_ : Put(c.category, 4, 3);
    drinker.conditions_.RemoveAll();
    for (T t : c.has) SetCondition(drinker, t, true);
    drinker.power_ = static_cast<uint8_t>(c.power);
    drinker.level_ = c.level;
    drink(*drug(D::DangerousDrug), drinker);
    EXPECT_EQ(drinker.power_, c.expectedPower);
    // Quick marks a row that expects no condition; it is not one of the drug's outcomes.
    if (c.expectedCondition != T::Quick) {
      EXPECT_TRUE(drinker.HasCondition(c.expectedCondition));
    }
    EXPECT_EQ(queuedLevelSteps(), c.levelSteps);
    Lines expected;
    for (std::string line : c.expectedLines) {
      const size_t at = line.find('@');
      expected.push_back(at == std::string::npos ? line : line.replace(at, 1, name(drinker)));
    }
    EXPECT_EQ(lines(), expected);
  }
  // An enemy never trips, whatever the draw.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    GameRandom::Instance().setSeed(seed);
    CActor& enemy = Put(C::Enemy, 5, 4);
    enemy.power_ = 1;
    drink(*drug(D::DangerousDrug), enemy);
    EXPECT_FALSE(enemy.HasCondition(T::Trip)) << seed;
    EXPECT_TRUE(enemy.HasCondition(T::Confusion) || enemy.HasCondition(T::Slow)) << seed;
  }
}

TEST_F(DrugKindTest, DeadlyPotionPoisonsButFeedsTheDrustelle) {
  CActor& enemy = Put(C::Enemy, 4, 3);
  hit(*drug(D::DeadlyPotion), player_, enemy);
  EXPECT_TRUE(enemy.HasCondition(T::Poisoning));

  MessageLog::getInstance().Clear();
  // The queue is emptied so that the level step found below can come from this drug alone.
  CActionManager::DestroyInstance();
  // For this actor the poison is a meal: maximum power jumps from 8 to 15, which is the 7 in the
  // line, power fills up to it, and 20 levels are queued.
  CActor& fed = poisonBred(C::Enemy, 3, 0, true);
  fed.maxPower_ = 8;
  fed.power_ = 5;
  CCommandController sequence;
  drug(D::DeadlyPotion)->OnThrowHit(sequence, player_, &fed, 0, 0.5f);
  EXPECT_EQ(steps(sequence)[0], "effect") << "the thrown hit's own";
  play(sequence);
  EXPECT_FALSE(fed.HasCondition(T::Poisoning));
  EXPECT_EQ(fed.maxPower_, 15);
  EXPECT_EQ(fed.power_, 15);
  EXPECT_EQ(queuedLevelSteps(), (std::vector<int>{20}));
  EXPECT_EQ(lines(), (Lines{"maxpower " + name(fed) + " 7", "powerfull " + name(fed)}));
}

TEST_F(DrugKindTest, DemonAlcoholHealsRestoresClearsAndLeavesAStrongWithoutEnd) {
  CActor& drinker = Put(C::Enemy, 4, 3);
  drinker.hp_ = 10;
  drinker.power_ = 3;
  drinker.maxPower_ = 8;
  SetCondition(drinker, T::Confusion, true);
  drink(*drug(D::DemonAlcohol), drinker);
  EXPECT_EQ(drinker.hp_, drinker.maxHp_);
  EXPECT_EQ(drinker.power_, 8);
  EXPECT_FALSE(drinker.HasCondition(T::Confusion));
  EXPECT_TRUE(drinker.HasCondition(T::Strong));
  // TicksToEnd gives 0 when the condition has not ended within the ticks tried, here 200.
  EXPECT_EQ(TicksToEnd(drinker, T::Strong, 200), 0) << "Strong does not run out";
}

TEST_F(DrugKindTest, ThePlainConditionDrugsGiveTheirConditions) {
  const std::tuple<D, std::vector<T>> cases[] = {
      {D::BerserkDrink, {T::Berserk}},
      {D::ColdBeer, {T::Drunk}},
      {D::ConfusionDrink, {T::Confusion}},
      {D::ContraindicatedDrug, {T::Berserk, T::Strong, T::BloodFeeding}},
  };
  for (const auto& [type, conditions] : cases) {
    SCOPED_TRACE(static_cast<int>(type));
    CActor& drinker = Put(C::Enemy, 4, 3);
    drink(*drug(type), drinker);
    for (T t : conditions) EXPECT_TRUE(drinker.HasCondition(t)) << static_cast<int>(t);
  }
  CActor& drinker = Put(C::Enemy, 5, 3);
  drink(*drug(D::ContraindicatedDrug), drinker);
  // Here the condition does run out, on the 11th of at most 20 ticks. A fresh drinker is used so
  // that the count starts from a single dose.
  EXPECT_EQ(TicksToEnd(drinker, T::BloodFeeding, 20), 11);
}

TEST_F(DrugKindTest, AThrownAreaDrugSparesItsThrower) {
  CActor& target = Put(C::Enemy, 4, 3);
  CActor& mate = Put(C::Enemy, 6, 4);
  // The player stands in the same room as both enemies, so being the thrower is what keeps the
  // player out of the area.
  hit(*drug(D::ChaoticDrug), player_, target);
  EXPECT_TRUE(target.HasCondition(T::Confusion));
  EXPECT_TRUE(mate.HasCondition(T::Confusion));
  EXPECT_FALSE(player_->HasCondition(T::Confusion));
  EXPECT_EQ(lines().back(), "all confused");
}

TEST_F(DrugKindTest, DetonatingPowderBlastsTheSquareAroundItsTargetWithoutAHitEffect) {
  // Thrown at a seen enemy: no hit effect or sound, the blast queued as the drug's.
  CActor& seen = Put(C::Enemy, 5, 4);
  auto powder = drug(D::DetonatingPowder);
  CCommandController thrown;
  powder->OnThrowHit(thrown, player_, &seen, 0, 0.5f);
  EXPECT_EQ(steps(thrown), (Lines{"call"}));
  play(thrown);
  CActionManager* actions = CActionManager::FindInstance();
  // FindInstance may return null, so the pointer is asserted before the queue is read.
  ASSERT_NE(actions, nullptr);
  ASSERT_EQ(actions->GetQueueSize(), 1u);
  const auto* blast = dynamic_cast<const CDetonateAction*>(actions->GetQueued(0));
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->GetAttackKind(), 8);
  // The first blast was only queued. It is dropped here, or it would go off together with the
  // second one and add its own deaths.
  CActionManager::DestroyInstance();

  // Drunk: the blast takes the drinker and its neighbour, not the cell beyond.
  CActor& drinker = Put(C::Enemy, 12, 3);
  CActor& neighbour = Put(C::Enemy, 13, 4);
  CActor& beyond = Put(C::Enemy, 12, 5);
  drink(*powder, drinker);
  CActionManager* blasts = CActionManager::GetInstance();
  // Update returns true once the queue has finished. The frame limit keeps a blast that never ends
  // from hanging the test; the HP checks would then fail instead.
  for (int frame = 0; frame < 2000 && !blasts->Update(0.1f); ++frame) {
  }
  EXPECT_EQ(drinker.hp_, 0);
  EXPECT_EQ(neighbour.hp_, 0);
  EXPECT_EQ(beyond.hp_, 100);
  EXPECT_EQ(turns_->GetRunner().GetDeaths().size(), 2u);

  // A target on no cell: nothing.
  CActor offFloor;
  offFloor.category_ = C::Enemy;
  CCommandController nothing;
  powder->Use(nothing, &offFloor, nullptr, 0.5f);
  EXPECT_EQ(nothing.GetStepCount(), 0u);
}

TEST_F(DrugKindTest, DetonatingPowderNeedsNoItemOnceUsedOrThrown) {
  // The use and throw actions delete the item right after it acts: the blast
  // still goes off as the drug's.
  for (bool thrown : {false, true}) {
    SCOPED_TRACE(thrown ? "thrown" : "drunk");
    CActionManager::DestroyInstance();
    CActor& target = Put(C::Enemy, 12, thrown ? 5 : 1);
    CCommandController sequence;
    auto powder = drug(D::DetonatingPowder);
    if (thrown) {
      powder->OnThrowHit(sequence, player_, &target, 0, 0.5f);
    } else {
      powder->Use(sequence, &target, nullptr, 0.5f);
    }
    // The item is destroyed between queueing and playing. The queued step must therefore carry
    // what the blast needs by itself and not point back to the powder.
    powder.reset();
    play(sequence);
    CActionManager* actions = CActionManager::FindInstance();
    ASSERT_NE(actions, nullptr);
    ASSERT_EQ(actions->GetQueueSize(), 1u);
    const auto* blast = dynamic_cast<const CDetonateAction*>(actions->GetQueued(0));
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->GetAttackKind(), 8);
    for (int frame = 0; frame < 2000 && !actions->Update(0.1f); ++frame) {
    }
    // Finding the blast in the queue is not enough: it also has to run to its end and kill without
    // the item.
    EXPECT_EQ(target.hp_, 0);
  }
}

TEST_F(DrugKindTest, APlayersSatietyEndsAlikeSeenAndUnseen) {
  struct Case {
    const char* what;
    D type;
    int satiety, maxSatiety;
    int expectedSatiety;
  };
  // The food always comes first. AlienKiller goes 60, 65, then 0. Cordyceps at 197 of 197 gains
  // nothing from the food and then grows the stomach to 200; the other order would end at 200
  // instead of 197.
  const Case cases[] = {
      {"AlienKiller empties the stomach after the drink's food", D::AlienKiller, 60, 197, 0},
      {"Cordyceps with room to spare", D::Cordyceps, 60, 197, 65},
      {"Cordyceps at the maximum: the food comes before the larger stomach", D::Cordyceps, 197, 197, 197},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> ends;
    // Column 4 is seen and column 12 is not, so the first drink goes through queued steps and the
    // second is applied at once.
    for (int col : {4, 12}) {
      CActor& drinker = Put(C::Player, col, 3);
      drinker.maxSatiety_ = static_cast<uint8_t>(c.maxSatiety);
      drinker.satiety_ = static_cast<uint8_t>(c.satiety);
      drink(*drug(c.type), drinker);
      ends.push_back(drinker.satiety_);
    }
    EXPECT_EQ(ends, (std::vector<int>{c.expectedSatiety, c.expectedSatiety}));
  }
}

TEST_F(DrugKindTest, ASeededDrinkSeenAndUnseenEndsInTheSameStateAndLines) {
  for (D type : {D::ActivityElixir, D::AlienKiller, D::Antidote, D::BerserkDrink, D::Cordyceps, D::DangerousDrug,
                 D::DeadlyPotion, D::DemonAlcohol, D::ContraindicatedDrug, D::ColdBeer}) {
    SCOPED_TRACE(static_cast<int>(type));
    std::vector<std::pair<DrinkerState, Lines>> outcomes;
    for (int col : {4, 12}) {
      MessageLog::getInstance().Clear();
      CActor& drinker = Put(C::Friend, col, 3);
      drinker.hp_ = 40;
      drinker.power_ = 5;
      drinker.level_ = 1;
      SetCondition(drinker, T::Poisoning, true);
      // Both drinks start from the same seed. Queued and immediate changes must draw random
      // numbers in the same order, or drugs with a random outcome would end differently.
      GameRandom::Instance().setSeed(77);
      drink(*drug(type), drinker);
      outcomes.emplace_back(DrinkerStateOf(drinker), lines());
    }
    // This guards the comparison itself: if column 12 were visible, both drinks would take the
    // queued path and their equality would prove nothing.
    EXPECT_EQ(map_.IsVisible({12, 3}, nullptr), false);
    EXPECT_EQ(outcomes[0], outcomes[1]);
  }
}

}  // namespace
}  // namespace orrin::test
