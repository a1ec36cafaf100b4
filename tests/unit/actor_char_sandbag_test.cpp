// The training dummy: no attack method; every blow lands and shows, yet it
// stays on the floor at full HP without a death record; a condition request
// lands and tops its HP up as well; the partner never picks it; whatever its
// controller decides, it neither steps nor strikes, and its turn ends without
// an action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/chars/sandbag.h"
#include "game/actor/damagerecords.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kSandbagType = 158;
constexpr int kSandbagStrikerType = 137;

class SandbagTest : public CharFloorTest {
 protected:
  CActor& sandbag(eActorCategory category, int col, int row, int32_t hp = 100) {
    CActor& bag = cast(kSandbagType, category, 0, col, row, hp);
    EXPECT_NE(dynamic_cast<Sandbag*>(bag.GetBehaviour()), nullptr);
    return bag;
  }
  bool onFloor(const CActor& actor) const {
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      if (obj == &actor) return true;
    }
    return false;
  }
  // The damage the last hit line tells ("{0} hits {1} for {2}"); -1 without one.
  static int lastToldDamage(const std::vector<std::string>& log) {
    for (auto line = log.rbegin(); line != log.rend(); ++line) {
      const size_t at = line->rfind(" for ");
      if (line->find(" hits ") != std::string::npos && at != std::string::npos) return std::stoi(line->substr(at + 5));
    }
    return -1;
  }
};

TEST_F(SandbagTest, ItHasNoAttackMethodInAnyCategoryOrAfterARebuild) {
  int col = 3;
  for (eActorCategory category : {eActorCategory::Player, eActorCategory::Friend, eActorCategory::NonPlayer,
                                  eActorCategory::Enemy, eActorCategory::Boss}) {
    CActor& bag = sandbag(category, col++, 4);
    EXPECT_EQ(bag.GetBehaviour()->GetAttackMethodCount(), 0);
    EXPECT_EQ(bag.GetBehaviour()->GetAttackMethod(0), nullptr);
    bag.SetActorType(kSandbagType, true);
    EXPECT_EQ(bag.GetBehaviour()->GetAttackMethodCount(), 0) << "rebuilt";
  }
}

TEST_F(SandbagTest, ABlowAboveItsMaximumShowsInFullAndLeavesItWholeAndAlive) {
  constexpr int32_t kMaxHp = 1;
  CActor& bag = sandbag(eActorCategory::NonPlayer, 4, 4, kMaxHp);
  CActor& striker = cast(kSandbagStrikerType, eActorCategory::Enemy, 0, 3, 4);
  int damage = -1;
  for (int swing = 0; swing < 20 && damage < 0; ++swing) {
    use(striker, 0, &bag);
    damage = lastToldDamage(lines());
  }
  ASSERT_GT(damage, kMaxHp) << "a blow above the maximum lands";
  EXPECT_EQ(bag.hp_, kMaxHp);
  EXPECT_TRUE(bag.IsAlive());
  EXPECT_TRUE(onFloor(bag));
  EXPECT_EQ(bag.GetPoints(), (Orrin::Primitive::QzPoint{4, 4}));
  EXPECT_EQ(deathsNow(), "") << "no death record";
}

TEST_F(SandbagTest, AConditionRequestLandsAndItsHpIsToppedUp) {
  CActor& bag = sandbag(eActorCategory::NonPlayer, 4, 4);
  bag.hp_ = 10;
  DamageRequest request;
  request.target = &bag;
  request.formula = eDamageFormula::ConditionOnly;
  request.condition = static_cast<int>(eConditionType::Sleep);
  DamageResult result = DamageResult::Initial(true, false, 0, 0.0f);
  bag.OnAttacked(result, request);
  bag.ApplyDamage(result);
  settle();
  EXPECT_TRUE(bag.HasCondition(eConditionType::Sleep));
  EXPECT_EQ(bag.hp_, bag.maxHp_);
  bag.maxHp_ = 0;
  bag.ApplyDamage(result);
  EXPECT_EQ(bag.hp_, 0) << "a maximum of 0 tops up to 0";
}

TEST_F(SandbagTest, ThePartnerNeverPicksItButPicksAnEnemy) {
  CActor& partner = cast(kSandbagStrikerType, eActorCategory::Friend, 0, 3, 3);
  for (eActorCategory category : {eActorCategory::Enemy, eActorCategory::NonPlayer, eActorCategory::Boss}) {
    CActor& bag = sandbag(category, 4, 3);
    uint8_t relation = 0;
    int bucket = 0;
    EXPECT_FALSE(partner.GetBehaviour()->ClassifyTarget(relation, bucket, &bag)) << static_cast<int>(category);
    partner.GetBehaviour()->ChooseSkill(false);
    EXPECT_EQ(partner.GetBehaviour()->GetChosenTarget(), nullptr);
    map_.DestroyGameObj(&bag);
  }
  CActor& enemy = cast(kSandbagStrikerType, eActorCategory::Enemy, 0, 4, 3);
  partner.GetBehaviour()->ChooseSkill(false);
  ASSERT_NE(partner.GetBehaviour()->GetChosenTarget(), nullptr) << "a real enemy in its place is picked";
  EXPECT_EQ(partner.GetBehaviour()->GetChosenTarget()->target, &enemy);
}

// The player stands beside it; the controllers' decision, move and attack
// under each mood queue nothing.
TEST_F(SandbagTest, WhateverItsControllerDecidesItNeitherStepsNorStrikes) {
  struct Case {
    eActorCategory category;
    int condition;  // -1 none
  };
  const Case cases[] = {{eActorCategory::Enemy, -1},
                        {eActorCategory::Enemy, static_cast<int>(eConditionType::Berserk)},
                        {eActorCategory::Enemy, static_cast<int>(eConditionType::Sealed)},
                        {eActorCategory::NonPlayer, -1},
                        {eActorCategory::NonPlayer, static_cast<int>(eConditionType::Berserk)},
                        {eActorCategory::Boss, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("category " + std::to_string(static_cast<int>(c.category)) + ", condition " +
                 std::to_string(c.condition));
    CActor& bag = sandbag(c.category, 3, 3);
    if (c.condition >= 0) bag.conditions_.Add(c.condition, 10, false);
    IActorController* controller = bag.GetController();
    ASSERT_NE(controller, nullptr);
    for (int turn = 0; turn < 5; ++turn) {
      controller->DecideAttack(bag.GetBehaviour());
      EXPECT_FALSE(controller->Attack(bag.GetBehaviour()));
      EXPECT_FALSE(controller->Move(bag.GetBehaviour()));
      EXPECT_EQ(CActionManager::GetInstance()->GetQueueSize(), 0u);
      EXPECT_EQ(bag.GetBehaviour()->GetChosenMethod(), nullptr);
      settle();
      EXPECT_EQ(bag.GetPoints(), (Orrin::Primitive::QzPoint{3, 3}));
    }
    map_.DestroyGameObj(&bag);
  }
}

}  // namespace
}  // namespace orrin::test
