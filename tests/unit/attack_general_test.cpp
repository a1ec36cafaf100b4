// The normal attack: swings and targets, the animated sequence (rush, voice,
// misses, messages), the unseen form, and ThreeStepKiller's strike on every
// hostile neighbour.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/attackaction.h"
#include "game/action/cmdvoice.h"
#include "game/attack/generalattack.h"
#include "game/battle/battlerandom.h"
#include "game/condition/conditionset.h"
#include "game/item/item.h"
#include "game/sound/soundenums.h"
#include "game/sound/soundmanager.h"
#include "support/life_actions.h"

namespace orrin::test {
namespace {

// Every raw draw answers `raw`, ranged draws their low bound: 0 hits, 99
// misses a plain strike.
class GeneralAttackDraws : public IBattleRandom {
 public:
  uint32_t Raw() override { return raw; }
  int32_t Range(int32_t lo, int32_t) override { return lo; }
  float RangeFloat(float lo, float) override { return lo; }
  uint32_t raw = 0;
};

class GeneralAttackTest : public LifeActionTest {
 protected:
  void SetUp() override {
    LifeActionTest::SetUp();
    previous_ = ReplaceBattleRandom(&draws_);
    ASSERT_NO_FATAL_FAILURE(attackTexts_.set({
        {"const_g_pszAttackActionMessage_0", "{0} hits {1} for {2}"},
        {"const_g_pszAttackDamageMessage_0", "{0} takes {1}"},
        {"const_g_pszAttackActionMessage_4", "{0} dealt {1} {2} in all"},
        {"const_g_pszAttackActionMessage_5", "{0} on average"},
    }));
  }
  void TearDown() override {
    ReplaceBattleRandom(previous_);
    LifeActionTest::TearDown();
  }

  // The attacker's attack through an attack action; true when it plays.
  bool Attack(CActor& attacker, CGeneralAttack& method) {
    auto action = std::make_unique<CAttackAction>(&attacker, nullptr, &method);
    sequence_ = &action->GetSequence();
    return CActionManager::GetInstance()->AddAction(std::move(action));
  }
  // The voice groups and step types the sequence holds.
  std::vector<int> VoiceGroupsOf(const CActor& who) const {
    std::vector<int> groups;
    for (size_t i = 0; i < sequence_->GetStepCount(); ++i) {
      const auto* voice = dynamic_cast<const CCmdSystemVoice*>(sequence_->GetStep(i));
      if (voice != nullptr && voice->GetActor() == &who) groups.push_back(voice->GetGroup());
    }
    return groups;
  }
  size_t CountSteps(eCommandType type) const {
    size_t n = 0;
    for (size_t i = 0; i < sequence_->GetStepCount(); ++i) n += sequence_->GetStep(i)->GetType() == type ? 1 : 0;
    return n;
  }

  GeneralAttackDraws draws_;
  IBattleRandom* previous_ = nullptr;
  CCommandController* sequence_ = nullptr;
  ScopedConstTexts attackTexts_;
};

TEST_F(GeneralAttackTest, NothingInFrontIsOneSwingWithoutRush) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  player.facing_ = 2;
  CGeneralAttack method;
  ASSERT_TRUE(Attack(player, method));
  ASSERT_EQ(method.GetSwings().size(), 1u);
  EXPECT_EQ(method.GetSwings()[0].hits, 1);
  EXPECT_EQ(method.GetSwings()[0].swingSe, CGeneralAttack::kSwingSe);
  EXPECT_TRUE(method.GetTargets().empty());
  EXPECT_EQ(CountSteps(eCommandType::MotionMove), 0u) << "no rush";
  EXPECT_EQ(VoiceGroupsOf(player), std::vector<int>{static_cast<int>(eVoiceGroup::Attack)});
  ASSERT_TRUE(RunActions());
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(GeneralAttackTest, AHitAndAMiss) {
  struct Case {
    const char* name;
    uint32_t raw;
    bool hurt;
    int attackerVoice;
  };
  const Case cases[] = {
      {"hit", 0, true, static_cast<int>(eVoiceGroup::Attack)},
      {"miss", 99, false, static_cast<int>(eVoiceGroup::Miss)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scripts_->Shutdown();
    TearDown();
    SetUp();
    draws_.raw = c.raw;
    CActor& player = Place(eActorCategory::Player, 2, 2);
    player.facing_ = 2;
    CActor& enemy = Place(eActorCategory::Enemy, 3, 2);
    CGeneralAttack method;
    ASSERT_TRUE(Attack(player, method));
    ASSERT_EQ(method.GetTargets().size(), 1u);
    EXPECT_EQ(method.GetTargets()[0].object, &enemy);
    EXPECT_EQ(CountSteps(eCommandType::MotionMove), 1u) << "a rush toward the target";
    EXPECT_EQ(VoiceGroupsOf(player), std::vector<int>{c.attackerVoice});
    EXPECT_EQ(enemy.hp_, 100) << "the damage lands with the presentation";
    ASSERT_TRUE(RunActions());
    EXPECT_EQ(enemy.hp_ < 100, c.hurt);
    EXPECT_EQ(LogLines().size(), c.hurt ? 1u : 0u);
    EXPECT_EQ(Played(CSoundManager::SoundEffect, CGeneralAttack::kMissSe), !c.hurt);
    EXPECT_EQ(enemy.facing_, 6) << "the struck neighbour turns to the attacker";
  }
}

TEST_F(GeneralAttackTest, AFriendInFrontIsNoTargetOfThePlayer) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  player.facing_ = 2;
  Place(eActorCategory::Friend, 3, 2);
  CGeneralAttack method;
  ASSERT_TRUE(Attack(player, method));
  EXPECT_TRUE(method.GetTargets().empty());
}

TEST_F(GeneralAttackTest, AnUnseenAttackLandsAtOnce) {
  Place(eActorCategory::Player, 0, 0);
  CActor& enemy = Place(eActorCategory::Enemy, 9, 2);
  enemy.facing_ = 6;
  CActor& partner = Place(eActorCategory::Friend, 8, 2);
  CGeneralAttack method;
  EXPECT_FALSE(Attack(enemy, method)) << "nothing to play";
  EXPECT_LT(partner.hp_, 100);
  EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(GeneralAttackTest, ThreeStepKillerStrikesEveryHostileAroundCritically) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  player.facing_ = 0;
  CActor& east = Place(eActorCategory::Enemy, 3, 2);
  CActor& south = Place(eActorCategory::Enemy, 2, 3);
  CActor& partner = Place(eActorCategory::Friend, 1, 1);
  player.conditions_.Add(static_cast<int>(eConditionType::ThreeStepKiller), 10, false);
  player.conditions_.GetSlot(static_cast<int>(eConditionType::ThreeStepKiller))->counter = 3;
  CGeneralAttack method;
  ASSERT_TRUE(Attack(player, method));
  EXPECT_FALSE(player.HasCondition(eConditionType::ThreeStepKiller)) << "used up when the targets are found";
  EXPECT_EQ(method.criticalRate_, 100);
  ASSERT_EQ(method.GetTargets().size(), 2u);
  ASSERT_TRUE(RunActions());
  EXPECT_LT(east.hp_, 100);
  EXPECT_LT(south.hp_, 100);
  EXPECT_EQ(partner.hp_, 100);
  EXPECT_TRUE(Played(CSoundManager::SoundEffect, CGeneralAttack::kCriticalSe));
  const std::vector<std::string> lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("on average"), std::string::npos) << "two targets damaged: one average line";

  // Below three steps it is a plain attack.
  scripts_->Shutdown();
  TearDown();
  SetUp();
  CActor& walker = Place(eActorCategory::Player, 2, 2);
  walker.facing_ = 0;
  Place(eActorCategory::Enemy, 3, 2);
  walker.conditions_.Add(static_cast<int>(eConditionType::ThreeStepKiller), 10, false);
  walker.conditions_.GetSlot(static_cast<int>(eConditionType::ThreeStepKiller))->counter = 2;
  CGeneralAttack plain;
  ASSERT_TRUE(Attack(walker, plain));
  EXPECT_TRUE(walker.HasCondition(eConditionType::ThreeStepKiller));
  EXPECT_TRUE(plain.GetTargets().empty()) << "nothing north of it";
}

TEST_F(GeneralAttackTest, ADualWielderSwingsTwice) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  player.facing_ = 2;
  CActor& enemy = Place(eActorCategory::Enemy, 3, 2);
  IItemImpl sword;
  IItemImpl second;
  ASSERT_TRUE(sword.Init(static_cast<int>(eItemCategory::Weapon), 0));
  ASSERT_TRUE(second.Init(static_cast<int>(eItemCategory::Weapon), 0));
  player.equipment_[0] = &sword;
  player.equipment_[1] = &second;
  CGeneralAttack method;
  ASSERT_TRUE(Attack(player, method));
  player.equipment_ = {};
  ASSERT_EQ(method.GetSwings().size(), 2u);
  EXPECT_EQ(method.GetSwings()[1].slot, 1);
  ASSERT_EQ(method.GetTargets().size(), 1u);
  EXPECT_EQ(method.GetTargets()[0].swings.size(), 2u);
  ASSERT_TRUE(RunActions());
  const std::vector<std::string> lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("in all"), std::string::npos) << "the total of both swings";
  EXPECT_LT(enemy.hp_, 100);
}

}  // namespace
}  // namespace orrin::test
