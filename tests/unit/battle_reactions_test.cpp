// After an action: the reactions an actor queued when it was hit, carried out
// by kind, and the confirmation of a registered death in its order
// (unpreventable, behaviour, conditions, the Dummy amulet).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/actor/actorfactory.h"
#include "game/attack/attackmethod.h"
#include "game/condition/conditionset.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/moneyimpl.h"
#include "support/damage_fixture.h"

namespace orrin::test {
namespace {

using C = eActorCategory;

// A behaviour whose death and counter answers the test sets, and that notes
// what it was asked.
class AnsweringBehaviour : public IActorImpl {
 public:
  explicit AnsweringBehaviour(CActor* actor) : IActorImpl(actor) {}
  void Setup() override {}
  bool ConfirmDeath(const DeadInfo&) override {
    asked.push_back("confirm");
    return confirm;
  }
  bool TryCounterAttack(const ReactionRecord& record) override {
    asked.push_back("counter " + std::to_string(record.parameter));
    return counter;
  }
  bool confirm = true;
  bool counter = true;
  std::vector<std::string> asked;
};

class ReactionTest : public DamageTest {
 protected:
  void SetUp() override {
    DamageTest::SetUp();
    counterMethod_.map_ = &map_;
    DamageServices& services = DamageServices::getInstance();
    services.fixedCounterMethod = [this](int16_t skillId, int32_t damage) {
      counterMethod_.skillId = skillId;
      counterMethod_.fixedDamage_ = damage;
      return &counterMethod_;
    };
    services.queueCounterAttack = [this](CActor& user, CActor& target, CAttackMethod& method) {
      queued_.push_back({&user, &target, &method});
      return true;
    };
  }

  struct Queued {
    CActor* user;
    CActor* target;
    CAttackMethod* method;
  };
  PlainTestMethod counterMethod_;
  std::vector<Queued> queued_;
};

TEST_F(ReactionTest, FixedCountersStrikeBackOnlyAtALiveTargetInReach) {
  CActor& reacting = placed(C::Enemy, 2, 2);
  CActor& near = placed(C::Player, 3, 3);
  CActor& far = placed(C::Player, 5, 5);
  struct Case {
    const char* name;
    int32_t kind;
    CActor* other;
    int32_t hp;
    bool answer;
    int16_t skillId;
  };
  const Case cases[] = {
      {"reflection", ReactionKind::Reflection, &near, 10, true, 0},
      {"grudge", ReactionKind::Grudge, &near, 10, true, kGrudgeSkillId},
      {"dead target", ReactionKind::Reflection, &near, 0, false, 0},
      {"out of reach", ReactionKind::Reflection, &far, 10, false, 0},
      {"no target", ReactionKind::Reflection, nullptr, 10, false, 0},
      {"negative kind", -1, &near, 10, false, 0},
      {"unknown kind", 5, &near, 10, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    queued_.clear();
    counterMethod_.skillId = -7;
    if (c.other) c.other->hp_ = c.hp;
    EXPECT_EQ(reacting.RunReaction({&reacting, c.other, c.kind, 33, 0}), c.answer);
    ASSERT_EQ(queued_.size(), c.answer ? 1u : 0u);
    if (!c.answer) continue;
    EXPECT_EQ(queued_[0].user, &reacting);
    EXPECT_EQ(queued_[0].target, c.other);
    EXPECT_EQ(queued_[0].method, &counterMethod_);
    EXPECT_EQ(counterMethod_.skillId, c.skillId);
    EXPECT_EQ(counterMethod_.fixedDamage_, 33);
  }
  // Without the counter action nothing is queued.
  DamageServices::getInstance().queueCounterAttack = nullptr;
  near.hp_ = 10;
  EXPECT_FALSE(reacting.RunReaction({&reacting, &near, ReactionKind::Reflection, 33, 0}));
}

TEST_F(ReactionTest, ACounterUsesTheBasicAttackAndABehaviourReplyIsTheBehavioursOwn) {
  CActor& reacting = placed(C::Enemy, 2, 2);
  CActor& target = placed(C::Player, 3, 2);
  EXPECT_FALSE(reacting.RunReaction({&reacting, &target, ReactionKind::Counter, -1, 0})) << "no behaviour";
  EXPECT_FALSE(reacting.RunReaction({&reacting, &target, ReactionKind::Behaviour, 4, 0}));

  auto owned = std::make_unique<AnsweringBehaviour>(&reacting);
  AnsweringBehaviour& behaviour = *owned;
  auto* basic = new PlainTestMethod;
  basic->map_ = &map_;
  behaviour.AddAttackMethod(basic);
  reacting.SetBehaviour(std::move(owned));
  EXPECT_TRUE(reacting.RunReaction({&reacting, &target, ReactionKind::Counter, -1, 0}));
  ASSERT_EQ(queued_.size(), 1u);
  EXPECT_EQ(queued_[0].method, basic);

  EXPECT_TRUE(reacting.RunReaction({&reacting, &target, ReactionKind::Behaviour, 4, 0}));
  behaviour.counter = false;
  EXPECT_FALSE(reacting.RunReaction({&reacting, &target, ReactionKind::Behaviour, 5, 0}));
  EXPECT_EQ(behaviour.asked, (std::vector<std::string>{"counter 4", "counter 5"}));
  EXPECT_EQ(queued_.size(), 1u);
}

TEST_F(ReactionTest, AnEndowmentDropsMoneyOfItsAmount) {
  CActor& reacting = placed(C::Enemy, 2, 2);
  EXPECT_FALSE(reacting.RunReaction({&reacting, nullptr, ReactionKind::Endowment, 12, 0})) << "no item manager";

  CDungeonItemManager::GetInstance();
  std::vector<uint32_t> dropped;
  EXPECT_FALSE(reacting.RunReaction({&reacting, nullptr, ReactionKind::Endowment, 12, 0})) << "no drop action";
  DamageServices::getInstance().queueMoneyDrop = [&](CActor& actor, IItemImpl& money) {
    EXPECT_EQ(&actor, &reacting);
    dropped.push_back(dynamic_cast<Money&>(money).GetAmount());
    return true;
  };
  EXPECT_TRUE(reacting.RunReaction({&reacting, nullptr, ReactionKind::Endowment, 12, 0}));
  EXPECT_EQ(dropped, (std::vector<uint32_t>{12}));
  DestroyDungeonItemManager();
}

TEST_F(ReactionTest, ADeathIsConfirmedUnlessItsBehaviourConditionsOrAmuletPreventIt) {
  struct Case {
    const char* name;
    bool noRevival;
    bool behaviourRefuses;
    bool revival;
    bool dummy;
    bool reviveHook;
    bool dies;
    std::vector<std::string> asked;
  };
  const Case cases[] = {
      {"plain", false, false, false, false, true, true, {"confirm"}},
      {"unpreventable", true, true, true, true, true, true, {}},
      {"behaviour refuses", false, true, true, true, true, false, {"confirm"}},
      {"revival", false, false, true, true, true, false, {"confirm"}},
      {"dummy amulet", false, false, false, true, true, false, {"confirm", "revive"}},
      {"dummy without the revive action", false, false, false, true, false, true, {"confirm"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CActor& victim = placed(C::Player, 2, 2);
    CActor& killer = placed(C::Enemy, 3, 2);
    victim.hp_ = 0;
    auto owned = std::make_unique<AnsweringBehaviour>(&victim);
    AnsweringBehaviour& behaviour = *owned;
    behaviour.confirm = !c.behaviourRefuses;
    victim.SetBehaviour(std::move(owned));
    if (c.revival) victim.conditions_.SetFlags(ConditionSetFlag::Revived);
    IItemImpl* amulet = nullptr;
    if (c.dummy) {
      amulet = &wear(victim, eEquipSlot::Amulet);
      orb<OrbData>(*amulet, eOrbType::Dummy);
    }
    if (c.reviveHook) {
      DamageServices::getInstance().queueAmuletRevive = [&](CActor& who, CActor* by) {
        EXPECT_EQ(&who, &victim);
        EXPECT_EQ(by, &killer);
        behaviour.asked.push_back("revive");
      };
    } else {
      DamageServices::getInstance().queueAmuletRevive = nullptr;
    }
    DeadInfo info;
    info.victim = &victim;
    info.killer = &killer;
    info.noRevival = c.noRevival ? 1 : 0;
    EXPECT_EQ(victim.TryDie(info), c.dies);
    EXPECT_EQ(behaviour.asked, c.asked);
    EXPECT_EQ(victim.hp_, 0);
    const bool amuletGone = c.dummy && c.asked.size() == 2;
    EXPECT_EQ(victim.GetEquipment(eEquipSlot::Amulet) == nullptr, !c.dummy || amuletGone);
  }
}

}  // namespace
}  // namespace orrin::test
