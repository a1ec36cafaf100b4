// The damage, healing, death and counter kinds: Poisoning and Regenerate
// through their one-off actions, Debility's and Curse's deaths, Revival's
// second life, ThreeStepKiller's steps and the one holder of each counter.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/action/actionmanager.h"
#include "game/actor/actorflags.h"
#include "game/condition/conditionholders.h"
#include "game/condition/conditionset.h"
#include "game/condition/damageconditions.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/art/menuframes.h"
#include "support/condition_floor.h"
#include "support/recording_sprite_draw.h"

namespace {

using T = eConditionType;
using C = eActorCategory;

// Puts actors on a small test floor, gives them conditions, ticks these by hand and checks hit
// points, condition slots, queued actions and the deaths noted by the turn runner. Some kinds act
// at once within the tick, while Poisoning and Regenerate queue an action that must be played
// before hit points change. The action manager, the turn manager and the condition holders are
// process-wide, so they are renewed around each test, after the base fixture's set-up.
class DamageKindsTest : public orrin::test::ConditionFloorTest {
 protected:
  void SetUp() override {
    ConditionFloorTest::SetUp();
    ConditionHolders::getInstance() = ConditionHolders{};
    CActionManager::DestroyInstance();
    actions_ = CActionManager::GetInstance();
    TurnManager::DestroyInstance();
    turns_ = TurnManager::getInstance();
  }
  void TearDown() override {
    // The queue is emptied and both managers are destroyed before the base fixture takes its floor
    // down.
    actions_->Clear();
    CActionManager::DestroyInstance();
    TurnManager::DestroyInstance();
    ConditionFloorTest::TearDown();
    // Comes last, once the base fixture is done with its actors, so no holder pointer reaches the
    // next test.
    ConditionHolders::getInstance() = ConditionHolders{};
  }
  // One tick of the actor's conditions, and the actions it queued played out.
  void TickAndPlay(CActor& actor) {
    actor.conditions_.Tick();
    // Update returns true when the queue has finished. The limit of 600 frames, 20 seconds of game
    // time, keeps an action that never ends from hanging the test.
    for (int frame = 0; frame < 600 && !actions_->Update(1.0f / 30.0f); ++frame) {
    }
  }

  CActionManager* actions_ = nullptr;
  TurnManager* turns_ = nullptr;
};

TEST_F(DamageKindsTest, PoisoningHitsEveryTickTheLastIncluded) {
  struct Case {
    int32_t maxHp;
    int32_t perTick;
  };
  // Each hit is a tenth of max HP rounded up: 25 gives 3 and 91 gives 10. It does not shrink as HP
  // falls, so 25 goes 22, 19, 16, 13.
  for (const Case c : {Case{25, 3}, Case{100, 10}, Case{1, 1}, Case{91, 10}}) {
    CActor& actor = Put(C::Enemy, 10, 3, c.maxHp);
    actor.conditions_.Add(KindOf(T::Poisoning), 4, false);
    for (int tick = 1; tick <= 4; ++tick) {
      TickAndPlay(actor);
      EXPECT_EQ(actor.hp_, std::max(c.maxHp - tick * c.perTick, 0)) << "max HP " << c.maxHp << ", tick " << tick;
    }
    EXPECT_FALSE(actor.HasCondition(T::Poisoning));
    TickAndPlay(actor);
    EXPECT_EQ(actor.hp_, std::max(c.maxHp - 4 * c.perTick, 0)) << "nothing after it ends";
    // Frees the cell, as each case puts its actor on the same one.
    objects_->ReleaseAll(false);
  }
  CActor& actor = Put(C::Player, 10, 3);
  // A duration of -1 asks for the kind's own default, 10 here.
  actor.conditions_.Add(KindOf(T::Poisoning), -1, false);
  EXPECT_EQ(SlotOf(actor, T::Poisoning).duration, 10);
}

TEST_F(DamageKindsTest, RegenerateHealsByMaxHpAndNothingAtFullHp) {
  struct Case {
    int32_t maxHp;
    int32_t hp;
    int32_t after;
  };
  // Max HP 25 heals 1 and 100 heals 5, a twentieth rounded down. With 59 of 60 the heal would be 3
  // but stops at the maximum.
  for (const Case c : {Case{25, 10, 11}, Case{100, 50, 55}, Case{39, 38, 39}, Case{100, 100, 100}, Case{60, 59, 60}}) {
    CActor& actor = Put(C::Player, 10, 3, c.maxHp);
    actor.hp_ = c.hp;
    actor.conditions_.Add(KindOf(T::Regenerate), -1, false);
    EXPECT_EQ(SlotOf(actor, T::Regenerate).duration, 20);
    // Ticked without playing, so that the queue can be looked at before the action runs.
    actor.conditions_.Tick();
    if (c.hp >= c.maxHp) {
      EXPECT_EQ(actions_->GetQueueSize(), 0u) << "no action at full HP";
    }
    for (int frame = 0; frame < 600 && !actions_->Update(1.0f / 30.0f); ++frame) {
    }
    EXPECT_EQ(actor.hp_, c.after) << "max HP " << c.maxHp << ", HP " << c.hp;
    objects_->ReleaseAll(false);
  }
}

TEST_F(DamageKindsTest, DebilityWearsDownAndKillsExceptOnStrongholdFloors) {
  map_.floorType_ = eFloorType::Stronghold;
  CActor& kept = Put(C::Player, 10, 3);
  // At 1 HP a single point of wear would show, so five ticks without change prove that this floor
  // stops it.
  kept.hp_ = 1;
  kept.conditions_.Add(KindOf(T::Debility), -1, false);
  EXPECT_EQ(SlotOf(kept, T::Debility).duration, 20);
  for (int i = 0; i < 5; ++i) kept.conditions_.Tick();
  EXPECT_EQ(kept.hp_, 1);
  EXPECT_TRUE(turns_->GetRunner().GetDeaths().empty());

  map_.floorType_ = eFloorType::Normal;
  CActor& worn = Put(C::Enemy, 12, 3);
  worn.hp_ = 2;
  worn.conditions_.Add(KindOf(T::Debility), -1, false);
  // The wear is taken inside the tick, so no action has to be played before HP is read.
  worn.conditions_.Tick();
  EXPECT_EQ(worn.hp_, 1);
  EXPECT_TRUE(turns_->GetRunner().GetDeaths().empty());
  worn.conditions_.Tick();
  EXPECT_EQ(worn.hp_, 0);
  ASSERT_EQ(turns_->GetRunner().GetDeaths().size(), 1u);
  const DeadInfo& death = turns_->GetRunner().GetDeaths()[0];
  EXPECT_EQ(death.victim, &worn);
  // Wearing down is nobody's kill: the record has no killer and a skill of -1.
  EXPECT_EQ(death.killer, nullptr);
  EXPECT_EQ(death.attackType, 15);
  EXPECT_EQ(death.skillId, -1);
}

TEST_F(DamageKindsTest, CurseKillsItsOwnerOrTheCounterCurseHolder) {
  struct Case {
    const char* what;
    bool invalidDeath;
    bool holder;
  };
  const Case cases[] = {{"plain", false, false}, {"InvalidDeath", true, false}, {"with a holder", false, true}};
  for (const Case& c : cases) {
    CActor& caster = Put(C::Enemy, 2, 2);
    CActor& owner = Put(C::Player, 3, 3);
    CActor* holder = nullptr;
    if (c.holder) {
      // An enemy, because the counter kinds refuse a friend.
      holder = &Put(C::Enemy, 8, 3);
      holder->conditions_.Add(KindOf(T::CounterCurse), -1, false);
    }
    if (c.invalidDeath) owner.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidDeath);
    owner.conditions_.Add(KindOf(T::Curse), -1, false);
    owner.conditions_.Find(KindOf(T::Curse))->SetSourceActor(&caster);
    // The default duration is 50, so after 49 ticks the curse must still be there and nobody may
    // have died.
    for (int i = 0; i < 49; ++i) owner.conditions_.Tick();
    EXPECT_TRUE(owner.HasCondition(T::Curse)) << c.what;
    EXPECT_TRUE(turns_->GetRunner().GetDeaths().empty()) << c.what;
    owner.conditions_.Tick();
    EXPECT_FALSE(owner.HasCondition(T::Curse)) << c.what << ": the 50th tick ends it";
    const auto& deaths = turns_->GetRunner().GetDeaths();
    if (c.invalidDeath) {
      // The curse still runs out on an owner with InvalidDeath; it just records no death.
      EXPECT_TRUE(deaths.empty()) << c.what;
    } else {
      ASSERT_EQ(deaths.size(), 1u) << c.what;
      EXPECT_EQ(deaths[0].victim, c.holder ? holder : &owner) << c.what;
      EXPECT_EQ(deaths[0].killer, &caster) << c.what;
      EXPECT_EQ(deaths[0].attackType, 18) << c.what;
      EXPECT_EQ(deaths[0].skillId, 3) << c.what;
    }
    objects_->ReleaseAll(false);
    // The deaths are kept by the turn manager's runner. A new one starts the next case with an
    // empty list, and the pointer must be fetched again because the old object is gone.
    TurnManager::DestroyInstance();
    turns_ = TurnManager::getInstance();
  }

  // The curse ends with its caster.
  CActor& caster = Put(C::Enemy, 2, 2);
  CActor& owner = Put(C::Player, 3, 3);
  owner.conditions_.Add(KindOf(T::Curse), -1, false);
  owner.conditions_.Find(KindOf(T::Curse))->SetSourceActor(&caster);
  // The list names sources, not owners, so naming the cursed actor removes nothing.
  owner.conditions_.RemoveBySourceList({&owner});
  EXPECT_TRUE(owner.HasCondition(T::Curse));
  owner.conditions_.RemoveBySourceList({&caster});
  EXPECT_FALSE(owner.HasCondition(T::Curse));
}

TEST_F(DamageKindsTest, CurseIconCountsTheTurnsLeftInDigitSprites) {
  // The digit rectangles read on the next line come from tables that this call fills.
  InitMenuLayoutTables();
  const MenuFrame* digits = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsMedium].rects;
  CActor& owner = Put(C::Player, 3, 3);
  owner.conditions_.Add(KindOf(T::Curse), -1, false);
  Condition* curse = owner.conditions_.Find(KindOf(T::Curse));
  ASSERT_NE(curse, nullptr);
  curse->SetDuration(47);
  curse->SetElapsed(0.5f);
  orrin::test::RecordingSpriteDraw drawer;
  // An unusual colour, so the check at the end can tell that the drawer's alpha was put back after
  // the digits were drawn opaque.
  drawer.setColor(0.2f, 0.3f, 0.4f, 0.5f);
  curse->DrawIcon(&drawer, 400.0f, 500.0f);
  std::vector<orrin::test::RecordingSpriteDraw::Call> drawn;
  for (const auto& call : drawer.calls) {
    if (call.kind == "draw") drawn.push_back(call);
  }
  // 46 turns left (46.5 truncated): the units at x - 5, the tens 15 further left.
  ASSERT_EQ(drawn.size(), 2u);
  // The icon drops as the actor's centre sinks below a height of 1. At exactly 1 the drop is 0 and
  // the top is 500 - 195 = 305; the sum is cut to a whole pixel.
  const float drop = (1.0f - owner.centre_.y) * 170.0f;
  EXPECT_EQ(drawn[0].source.left, digits[6].left);
  EXPECT_EQ(drawn[0].destination.left, 395.0f);
  EXPECT_EQ(drawn[1].source.left, digits[4].left);
  EXPECT_EQ(drawn[1].destination.left, 380.0f);
  EXPECT_EQ(drawn[0].destination.top, static_cast<float>(static_cast<int>(500.0f - 195.0f + drop)));
  EXPECT_FLOAT_EQ(drawn[0].color.r, 245.0f / 255.0f);
  EXPECT_EQ(drawn[0].color.a, 1.0f);
  EXPECT_EQ(drawer.getColor().a, 0.5f);  // the drawer's colour as it was

  // A single digit sits at x - 12.
  drawer.calls.clear();
  curse->SetDuration(3);
  curse->SetElapsed(0.0f);
  curse->DrawIcon(&drawer, 400.0f, 500.0f);
  const auto single = std::count_if(drawer.calls.begin(), drawer.calls.end(), [](const auto& c) {
    return c.kind == "draw" && c.destination.left == 388.0f;
  });
  EXPECT_EQ(single, 1);
}

TEST_F(DamageKindsTest, RevivalSavesOnceAndEndsTheOthersTurn) {
  CActor& player = Put(C::Player, 3, 3);
  CActor& enemy = Put(C::Enemy, 5, 3);
  // The 7 is not used: the slot gets a duration of 1 and is marked as never expiring, so it stays
  // until a death uses it up.
  player.conditions_.Add(KindOf(T::Revival), 7, false);
  EXPECT_NE(SlotOf(player, T::Revival).flags & ConditionSlotFlag::NoExpiry, 0);
  EXPECT_EQ(SlotOf(player, T::Revival).duration, 1);
  // Gives the enemy actions to lose, without which the zero checked below would prove nothing.
  enemy.AddActionPoints(200);
  player.hp_ = 0;
  DeadInfo info;
  info.victim = &player;
  info.killer = &enemy;
  EXPECT_FALSE(player.conditions_.OnOwnerDeath(info)) << "the death is cancelled";
  EXPECT_FALSE(player.HasCondition(T::Revival)) << "used up";
  EXPECT_EQ(enemy.GetActionCount(), 0) << "the others lose their turn";
  // The Revived flag is not left set when the call returns.
  EXPECT_EQ(player.conditions_.GetFlags() & ConditionSetFlag::Revived, 0);
  EXPECT_GE(actions_->GetQueueSize(), 1u) << "the revival is queued";
  EXPECT_TRUE(player.conditions_.OnOwnerDeath(info)) << "only once";
}

TEST_F(DamageKindsTest, ThreeStepKillerCountsToThree) {
  CActor& actor = Put(C::Player, 3, 3);
  actor.conditions_.Add(KindOf(T::ThreeStepKiller), -1, false);
  auto* killer = dynamic_cast<ThreeStepKillerCondition*>(actor.conditions_.Find(KindOf(T::ThreeStepKiller)));
  ASSERT_NE(killer, nullptr);
  EXPECT_NE(SlotOf(actor, T::ThreeStepKiller).flags & ConditionSlotFlag::NoExpiry, 0);
  // Goes two steps past the limit: the counter reads 1, 2, 3, 3, 3, and the condition is ready
  // from the third step on.
  for (int step = 1; step <= 5; ++step) {
    killer->AddSteps(1);
    EXPECT_EQ(killer->GetCounter(), std::min(step, 3));
    EXPECT_EQ(killer->IsReady(), step >= 3);
  }
}

TEST_F(DamageKindsTest, EachCounterHasOneHolderClearedWhenItsActorGoes) {
  struct Kind {
    T type;
    // A pointer to member picks the holder field, so the same checks run for both counters.
    CActor* ConditionHolders::*holder;
  };
  for (const Kind k : {Kind{T::CounterCurse, &ConditionHolders::counterCurse},
                       Kind{T::CounterGrudge, &ConditionHolders::counterGrudge}}) {
    CActor& first = Put(C::Enemy, 3, 3);
    CActor& second = Put(C::Boss, 5, 3);
    CActor& partner = Put(C::Friend, 6, 3);
    partner.conditions_.Add(KindOf(k.type), -1, false);
    EXPECT_FALSE(partner.HasCondition(k.type)) << "enemies and bosses only";
    first.conditions_.Add(KindOf(k.type), -1, false);
    EXPECT_EQ(ConditionHolders::getInstance().*k.holder, &first);
    second.conditions_.Add(KindOf(k.type), -1, false);
    EXPECT_FALSE(first.HasCondition(k.type)) << "the second takes it from the first";
    EXPECT_EQ(ConditionHolders::getInstance().*k.holder, &second);
    // Releasing the actors must reset the holder as well, or it would point at an actor that no
    // longer exists.
    objects_->ReleaseAll(false);
    EXPECT_EQ(ConditionHolders::getInstance().*k.holder, nullptr) << "cleared when its actor goes";
  }
}

}  // namespace
