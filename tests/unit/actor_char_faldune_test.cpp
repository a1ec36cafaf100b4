// Faldune: each category's methods and their parameters, the charge cycle
// (the partner's long wait, the turn that passes, the cannon from the
// second turn, what breaks it), the aura's pulse, the meteor fall handed
// from one turn to the next, the fourth barrage while the mecha rabbit
// lives, the rabbit's making and a rabbit handle that names nobody, the
// long idles and the stances.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <typeindex>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/actorflags.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/actorparams.h"
#include "game/actor/chars/faldune.h"
#include "game/actor/chars/faldunebazooka.h"
#include "game/actor/chars/faldunecannon.h"
#include "game/actor/damagerecords.h"
#include "game/attack/generalattack.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/item/item.h"
#include "support/char_floor.h"
#include "support/log_capture.h"

namespace orrin::test {
namespace {

constexpr int kFaldune = Faldune::kActorType;
constexpr int kFalduneFoe = 0;  // a plain fighter
constexpr int kMechaRabbit = ActorTypeOf(eActorType::MechaRabbit);

// Adds two aids to the shared floor: spies that take the place of attack methods and count their
// uses, and a count of the actor objects of one type.
class FalduneTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszBarrageName_Faldune_0", "Mecha Rabbit Beam"},
        {"const_g_pszBarrageName_475", "Mecha Rabbit"},
    }));
  }
  static Faldune& faldOf(CActor& actor) { return behaviourOf<Faldune>(actor); }
  static MethodSpy& spyAt(CActor& actor, int index, eSkillId id, int8_t weight) {
    auto* spy = new MethodSpy(SkillIdOf(id), weight);
    EXPECT_TRUE(actor.GetBehaviour()->SetAttackMethod(index, spy));
    return *spy;
  }
  int actorsOfType(int type) const {
    int n = 0;
    // Counts through the object manager and not through the map, so an actor that was made but
    // found no cell would still show up.
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) n += AsActor(obj)->actorType_ == type ? 1 : 0;
    return n;
  }
};

// One expected method of a category's list. The class is held as a std::type_index because
// std::type_info itself cannot be copied into a row.
struct FalduneRow {
  std::type_index cls;
  eAttackType kind;
  eDamageFormula formula;
  eReachShape reach;
  int range;
  int weight;
  float power;
  int sight;
  eSkillId id;
};

TEST_F(FalduneTest, EachCategoryHasItsListWithItsParameters) {
  const std::type_index general = typeid(CGeneralAttack);
  const std::type_index strike = typeid(CStrikeAttack);
  const std::type_index meteor = typeid(MeteoBazooka);
  const std::type_index fall = typeid(MeteoBazookaFall);
  const std::type_index harmonica = typeid(HarmonicaBlaster);
  const std::type_index steal = typeid(LightingSteal);
  const std::type_index summonRabbit = typeid(SummonMechaRabbit);
  const std::type_index cover = typeid(CoveringFire);
  const std::type_index summonVeroviv = typeid(SummonVeroviv);
  const std::type_index charge = typeid(LunalightCharge);
  using enum eReachShape;
  using K = eAttackType;
  using F = eDamageFormula;
  using S = eSkillId;
  struct Case {
    eActorCategory category;
    std::vector<FalduneRow> rows;  // row 0: its class only
  };
  const FalduneRow generalRow{general, K::Melee, F::Normal, Adjacent, 1, 0, 1.0f, 1, S::None};
  const FalduneRow strikeRow{strike, K::Melee, F::Normal, Adjacent, 1, 0, 1.0f, 1, S::None};
  // Shared by the partner and the boss, at index 4 of both lists. Its weight of 100 stands far
  // above the 5 to 20 of their other skills.
  const FalduneRow cannon{typeid(LunalightCannon), K::RangedSkill, F::Fixed, Adjacent, 1, 100, 1.0f, 1,
                          S::LunalightCannon};
  // The player's meteor and fall rows agree in every parameter down to the skill id, so the class
  // comparison is what tells index 1 from index 5. The cover fire reaches a diamond of five for
  // partner and enemy but uses the same-room shape for the boss; the charge differs likewise, a
  // line of 127 against the room.
  const Case cases[] = {
      {eActorCategory::Player,
       {generalRow,
        {meteor, K::Barrage, F::Skill, Diamond, 5, 10, 0.25f, 1, S::MeteoBazooka},
        {harmonica, K::Barrage, F::Skill, Line, 6, 10, 1.25f, 1, S::HarmonicaBlaster},
        {steal, K::Skill, F::Fixed, Line, 5, 10, 0.1f, 1, S::LightingSteal},
        {summonRabbit, K::Skill, F::Skill, Diamond, 5, 10, 2.0f, 1, S::SummonMechaRabbit},
        {fall, K::Barrage, F::Skill, Diamond, 5, 10, 0.25f, 1, S::MeteoBazooka}}},
      {eActorCategory::Friend,
       {generalRow,
        {cover, K::Barrage, F::Skill, Diamond, 5, 20, 1.0f, 5, S::CoveringFire},
        {summonVeroviv, K::Melee, F::Normal, SameRoom, 1, 15, 1.0f, 1, S::SummonVeroviv},
        {charge, K::Skill, F::Normal, Line, 127, 5, 1.0f, 1, S::LunalightCharge},
        cannon}},
      {eActorCategory::Boss,
       {generalRow,
        {cover, K::Barrage, F::Skill, SameRoom, 1, 20, 1.0f, 1, S::CoveringFire},
        {summonVeroviv, K::Melee, F::Normal, SameRoom, 1, 15, 1.0f, 1, S::SummonVeroviv},
        {charge, K::Skill, F::Normal, SameRoom, 1, 15, 1.0f, 1, S::LunalightCharge},
        cannon}},
      {eActorCategory::NonPlayer, {strikeRow}},
      {eActorCategory::Enemy,
       {strikeRow, {cover, K::Barrage, F::Skill, Diamond, 5, 20, 1.0f, 5, S::CoveringFire}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("category " + std::to_string(static_cast<int>(c.category)));
    freshFloor();
    CActor& a = cast(kFaldune, c.category, 2, 5, 3);
    const IActorImpl& b = *a.GetBehaviour();
    ASSERT_EQ(b.GetAttackMethodCount(), static_cast<int>(c.rows.size()));
    for (size_t i = 0; i < c.rows.size(); ++i) {
      SCOPED_TRACE("method " + std::to_string(i));
      const CAttackMethod& m = *b.GetAttackMethod(static_cast<int>(i));
      const FalduneRow& r = c.rows[i];
      // typeid on a reference to a polymorphic object yields its dynamic class, so a subclass in
      // place of the expected method fails here too.
      EXPECT_EQ(std::type_index(typeid(m)), r.cls);
      if (i == 0) continue;  // the basic attack keeps its class's own parameters
      EXPECT_EQ(m.attackKind_, static_cast<int>(r.kind));
      EXPECT_EQ(m.damageFormula_, static_cast<int>(r.formula));
      EXPECT_EQ(m.reachShape_, r.reach);
      EXPECT_EQ(m.range_, r.range);
      EXPECT_EQ(m.weight_, r.weight);
      EXPECT_FLOAT_EQ(m.power_, r.power);
      EXPECT_EQ(m.sightRange_, r.sight);
      EXPECT_EQ(m.GetSkillId(), SkillIdOf(r.id));
    }
  }
}

TEST_F(FalduneTest, EachCategoryFillsItsAnimationIndices) {
  struct Case {
    eActorCategory category;
    size_t tableAtLeast;
    std::vector<int> own;  // indices that must hold a record of their own
  };
  // Each least size is the row's highest index plus one, as 71 is for index 70, so the size
  // assertion keeps the lookups of own inside the table.
  const Case cases[] = {
      {eActorCategory::Player, 71, {50, 60, 67, 68, 70}},
      {eActorCategory::Friend, 51, {25, 32, 33, 40, 41, 42, 43, 50}},
      {eActorCategory::Boss, 51, {25, 32, 33, 40, 41, 42, 43, 50}},
      {eActorCategory::NonPlayer, 41, {33, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("category " + std::to_string(static_cast<int>(c.category)));
    freshFloor();
    CActor& a = cast(kFaldune, c.category, 0, 5, 3);
    ASSERT_GE(a.GetAnimTable().size(), c.tableAtLeast);
    for (int index : c.own) EXPECT_GT(a.GetAnimTable()[static_cast<size_t>(index)].frameCount, 0) << index;
  }
  // The charging pose and the cannon by facing are her sheet's own cells,
  // after the shared layout's six pages.
  freshFloor();
  CActor& partner = cast(kFaldune, eActorCategory::Friend, 0, 5, 3);
  // A sheet frame is the page times kFramesPerPage plus the cell on that page. The charging pose
  // is page 7, cell 0; the cannon takes page 6, one cell for each direction, in direction order.
  EXPECT_EQ(partner.GetAnimTable()[Faldune::kChargingAnim].SheetFrame(0), 7 * kFramesPerPage);
  for (int d = 0; d < DirectionCount; ++d) {
    EXPECT_EQ(partner.GetAnimTable()[static_cast<size_t>(Faldune::kCannonAnim + d)].SheetFrame(0),
              6 * kFramesPerPage + d);
  }
  CActor& player = cast(kFaldune, eActorCategory::Player, 0, 4, 3);
  // The player's page 7 is read differently from the partner's: the bazooka is at cell 1 and the
  // harmonica starts at cell 2, so direction d is cell 2 + d.
  EXPECT_EQ(player.GetAnimTable()[Faldune::kBazookaAnim].SheetFrame(0), 7 * kFramesPerPage + 1);
  for (int d = 0; d < DirectionCount; ++d) {
    EXPECT_EQ(player.GetAnimTable()[static_cast<size_t>(Faldune::kHarmonicaAnim + d)].SheetFrame(0),
              7 * kFramesPerPage + 2 + d);
  }
  // An enemy keeps the shared records.
  CActor& enemy = cast(kFaldune, eActorCategory::Enemy, 0, 6, 3);
  EXPECT_EQ(enemy.GetAnimTable().size(), static_cast<size_t>(AnimIndex::NonPlayerCount));
}

TEST_F(FalduneTest, TheCannonFiresFromTheSecondTurnAfterTheCharge) {
  CActor& partner = cast(kFaldune, eActorCategory::Friend, 0, 4, 3);
  Faldune& f = faldOf(partner);
  EXPECT_TRUE(f.CanStartCharge());
  EXPECT_FALSE(f.CanFireCannon());
  // StartCharge sets the counter to 1 and each OnTurnAI then adds one. The cannon is refused at 1
  // and 2 and allowed at 3, that is, after two more turn calls.
  f.StartCharge();
  EXPECT_TRUE(f.IsCharging());
  EXPECT_EQ(f.ChargeCounter(), 1);
  ASSERT_NE(f.Aura(), nullptr);
  EXPECT_EQ(f.Aura()->GetEffectType(), EffectTypeOf(eEffectType::SuperMicroWave));
  EXPECT_EQ(f.Aura()->blendMode_, 3);
  EXPECT_EQ(f.Aura()->drawLayer_, 3);
  EXPECT_FALSE(f.CanStartCharge()) << "not while charging";
  EXPECT_FALSE(f.CanFireCannon()) << "not on the turn it began";
  f.OnTurnAI();
  EXPECT_FALSE(f.CanFireCannon()) << "not on the next turn";
  f.OnTurnAI();
  EXPECT_EQ(f.ChargeCounter(), 3);
  EXPECT_TRUE(f.CanFireCannon());
  f.FinishCharge();
  EXPECT_FALSE(f.IsCharging());
  EXPECT_EQ(f.Aura(), nullptr);
  // Finishing puts the counter at 2, not 0. A counter above 0 goes on rising with the turns, and
  // this is the value from which a partner's wait is counted.
  EXPECT_EQ(f.ChargeCounter(), 2);
  EXPECT_FALSE(f.CanFireCannon());
}

TEST_F(FalduneTest, APartnerThatFiredWaitsForTheCounterButEnemiesAndBossesDoNot) {
  struct Case {
    eActorCategory category;
    bool waits;
  };
  for (const Case c : {Case{eActorCategory::Friend, true}, Case{eActorCategory::Enemy, false},
                       Case{eActorCategory::Boss, false}}) {
    SCOPED_TRACE("category " + std::to_string(static_cast<int>(c.category)));
    freshFloor();
    CActor& a = cast(kFaldune, c.category, 0, 4, 3);
    Faldune& f = faldOf(a);
    // Finishing leaves the counter at 2, so the loop below makes 100 calls to reach 102, and one
    // more gives 103, the first value at which a partner may charge again. The loop can end
    // because OnTurnAI raises the counter even when she is not charging.
    f.StartCharge();
    f.FinishCharge();
    EXPECT_EQ(f.CanStartCharge(), !c.waits) << "just fired";
    while (f.ChargeCounter() < Faldune::kRechargeCount - 1) f.OnTurnAI();
    EXPECT_EQ(f.CanStartCharge(), !c.waits) << "counter 102";
    f.OnTurnAI();
    EXPECT_EQ(f.ChargeCounter(), Faldune::kRechargeCount);
    EXPECT_TRUE(f.CanStartCharge()) << "counter 103";
  }
}

TEST_F(FalduneTest, WhileChargingOnlyTheCannonActsAndSheFacesHerTarget) {
  struct Case {
    const char* what;
    bool charging;
    eSkillId chosen;
    bool acts;
  };
  const Case cases[] = {
      {"charging, the cover fire chosen: the turn passes", true, eSkillId::CoveringFire, false},
      {"charging, the cannon chosen", true, eSkillId::LunalightCannon, true},
      {"not charging: the base acts", false, eSkillId::CoveringFire, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    CActor& partner = cast(kFaldune, eActorCategory::Friend, 0, 3, 3);
    CActor& foe = cast(kFalduneFoe, eActorCategory::Enemy, 0, 4, 2);
    Faldune& f = faldOf(partner);
    // Every method is swapped for a spy of weight 0 under its own skill id, so no real skill runs
    // and the spy of weight 100 set next is the sure choice. The id is read before the old method
    // is replaced.
    for (int i = 0; i < f.GetAttackMethodCount(); ++i) {
      const CAttackMethod* m = f.GetAttackMethod(i);
      spyAt(partner, i, static_cast<eSkillId>(m->GetSkillId()), 0);
    }
    MethodSpy& chosen =
        spyAt(partner, c.chosen == eSkillId::LunalightCannon ? Faldune::kCannonIndex : 1, c.chosen, 100);
    if (c.charging) f.StartCharge();
    // DecideAttack answers 1 while she charges, even in the row where the cannon is not the chosen
    // skill; holding the skill back is left to PerformAttack.
    EXPECT_EQ(f.DecideAttack(), c.charging ? 1 : -1);
    f.ChooseSkill(true);
    ASSERT_EQ(f.GetChosenMethod(), &chosen);
    // Turned the wrong way beforehand: the foe at (4, 2) lies diagonally from (3, 3), so the check
    // at the end shows that she turned, even on a turn that passes.
    partner.facing_ = 4;
    EXPECT_EQ(f.PerformAttack(), c.acts);
    settle();
    EXPECT_EQ(chosen.uses, c.acts ? 1 : 0);
    if (c.charging) {
      EXPECT_EQ(partner.facing_, CDungeonMap::GetDirection(partner.GetPoints(), foe.GetPoints()));
    }
  }
}

TEST_F(FalduneTest, IncapacitatingRequestsBreakTheChargeEvenWhenResisted) {
  struct Case {
    const char* what;
    eDamageFormula formula;
    eConditionType condition;
    bool breaks;
  };
  // Two things decide: the condition must be one of the four that take her out of action, and the
  // request must be nothing but a condition. Poison fails the first, and sleep carried by a normal
  // hit fails the second.
  const Case cases[] = {
      {"sleep", eDamageFormula::ConditionOnly, eConditionType::Sleep, true},
      {"confusion", eDamageFormula::ConditionOnly, eConditionType::Confusion, true},
      {"sealed", eDamageFormula::ConditionOnly, eConditionType::Sealed, true},
      {"hibernation", eDamageFormula::ConditionOnly, eConditionType::Hibernation, true},
      {"poison", eDamageFormula::ConditionOnly, eConditionType::Poisoning, false},
      {"sleep riding on a hit", eDamageFormula::Normal, eConditionType::Sleep, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    CActor& partner = cast(kFaldune, eActorCategory::Friend, 0, 3, 3);
    Faldune& f = faldOf(partner);
    f.StartCharge();
    f.OnTurnAI();
    DamageRequest request;
    request.formula = c.formula;
    request.condition = static_cast<int32_t>(c.condition);
    DamageResult result = DamageResult::Initial(true, false, 0, 0.0f);
    result.condition = request.condition;
    // The request goes through the filter alone, and no condition is put on her in this test. The
    // break comes from looking at the request, not from the condition taking hold, which is why a
    // resisted sleep breaks the charge as well.
    f.FilterIncomingDamage(result, request);
    EXPECT_EQ(f.IsCharging(), !c.breaks);
    EXPECT_EQ(f.Aura() == nullptr, c.breaks);
    EXPECT_EQ(f.ChargeCounter(), 2) << "the counter is kept";
    EXPECT_EQ(result.condition, request.condition) << "the result is left alone";
    EXPECT_EQ(result.hit, 1);
  }
}

TEST_F(FalduneTest, DefeatAndResetDropTheCharge) {
  CActor& partner = cast(kFaldune, eActorCategory::Friend, 0, 3, 3);
  Faldune& f = faldOf(partner);
  f.StartCharge();
  f.OnTurnAI();
  DeadInfo info;
  info.victim = &partner;
  EXPECT_TRUE(f.ConfirmDeath(info)) << "the death goes on";
  EXPECT_FALSE(f.IsCharging());
  EXPECT_EQ(f.Aura(), nullptr);
  EXPECT_EQ(f.AuraPulseTimer(), 0.0f);
  EXPECT_EQ(f.ChargeCounter(), 2) << "defeat keeps the counter";

  f.StartCharge();
  // Moves the pulse timer off zero, and the next line sets the summon flag, so that the reset has
  // something to clear in the fields checked below.
  f.OnUpdate(0.4f);
  f.SetVerovivSummoned(true);
  // Unlike defeat, a reset also puts the counter at 0, the value that does not advance with the
  // turns. A partner left at 2 would have 101 more turns to wait before charging.
  f.ResetAI();
  EXPECT_FALSE(f.IsCharging());
  EXPECT_EQ(f.Aura(), nullptr);
  EXPECT_EQ(f.AuraPulseTimer(), 0.0f);
  EXPECT_EQ(f.ChargeCounter(), 0);
  EXPECT_FALSE(f.VerovivSummoned());
  EXPECT_TRUE(f.CanStartCharge());
  f.OnTurnAI();
  EXPECT_EQ(f.ChargeCounter(), 0) << "an idle counter stays 0";
}

TEST_F(FalduneTest, TheAuraPulsesAndTheChargingPoseHolds) {
  struct AlphaCase {
    float seconds;
    int alpha;
  };
  // The alpha falls from 255 to 127 over half the period. At a quarter it is 183, below the
  // midpoint of 191, so the fade is not a straight line.
  for (const AlphaCase c : {AlphaCase{0.0f, 255}, AlphaCase{Faldune::kAuraPulseSeconds / 2, 127},
                            AlphaCase{Faldune::kAuraPulseSeconds / 4, 183}}) {
    EXPECT_EQ(Faldune::AuraAlphaAt(c.seconds), c.alpha) << c.seconds;
  }
  CActor& partner = cast(kFaldune, eActorCategory::Friend, 0, 3, 3);
  Faldune& f = faldOf(partner);
  partner.SetAnim(AnimIndex::Idle + 2);
  f.StartCharge();
  f.OnUpdate(Faldune::kAuraPulseSeconds / 2);
  EXPECT_EQ(f.Aura()->alpha_, 127);
  EXPECT_EQ(partner.curAnim_, Faldune::kChargingAnim);
  // The timer wraps with the period.
  f.OnUpdate(Faldune::kAuraPulseSeconds * 3 / 4);
  // Half a period plus three quarters makes 1.25, so a quarter remains after the wrap. The alpha
  // may be off by one because the summed timer carries float rounding.
  EXPECT_NEAR(f.AuraPulseTimer(), Faldune::kAuraPulseSeconds / 4, 1e-4);
  EXPECT_NEAR(f.Aura()->alpha_, 183, 1);
  // A skill's own pose is left to play.
  partner.SetAnim(AnimIndex::SkillAttack);
  f.OnUpdate(0.1f);
  EXPECT_EQ(partner.curAnim_, AnimIndex::SkillAttack);
}

TEST_F(FalduneTest, AScheduledFallIsHandedToTheNextTurnsQueuedFall) {
  CActor& player = cast(kFaldune, eActorCategory::Player, 0, 3, 3);
  Faldune& f = faldOf(player);
  // The spy takes the fall's place but does not take the record, so after settle the queued fall
  // is still there for the test to collect.
  MethodSpy& fall = spyAt(player, Faldune::kPlayerFallIndex, eSkillId::MeteoBazooka, 0);
  f.ScheduleMeteorFall(3, 3);
  // She moves between the two calls, which shows that the later cell replaces the earlier one
  // while the shells add up: 3 + 4 of her own and 3 + 0 of the rabbit's.
  map_.SetGameObjCell(5, 4, &player);
  f.ScheduleMeteorFall(4, 0);  // twice before the turn: one fall on the later cell
  ASSERT_TRUE(f.PendingFall().has_value());
  EXPECT_EQ(f.PendingFall()->cell.x, 5);
  EXPECT_EQ(f.PendingFall()->cell.y, 4);
  EXPECT_EQ(f.PendingFall()->ownShells, 7);
  EXPECT_EQ(f.PendingFall()->rabbitShells, 3);
  // The record changes hands here: the pending one is emptied at once, and a queued one waits for
  // the fall method to take it when its action is played.
  f.OnTurnStartAI();
  EXPECT_FALSE(f.PendingFall().has_value());
  ASSERT_TRUE(f.QueuedFall().has_value());
  settle();
  EXPECT_EQ(fall.uses, 1);
  const std::optional<Faldune::MeteorFall> taken = f.TakeQueuedFall();
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->ownShells, 7);
  EXPECT_FALSE(f.QueuedFall().has_value()) << "taken once";

  // Only the rabbit's shells: nothing falls, and the record goes anyway.
  f.ScheduleMeteorFall(0, 3);
  f.OnTurnStartAI();
  settle();
  EXPECT_EQ(fall.uses, 1);
  EXPECT_FALSE(f.PendingFall().has_value());
  EXPECT_FALSE(f.QueuedFall().has_value());
  // No record: nothing.
  f.OnTurnStartAI();
  settle();
  EXPECT_EQ(fall.uses, 1);
}

// A partner's list has no fall method: a fall scheduled on her is dropped
// with one line saying why, and nothing is queued.
TEST_F(FalduneTest, AFallWithNoFallMethodToPlayItIsLoggedAndDropped) {
  CActor& partner = cast(kFaldune, eActorCategory::Friend, 0, 3, 3);
  Faldune& f = faldOf(partner);
  // The partner's list ends at index 4 and the fall would be index 5, where GetAttackMethod gives
  // null. The turn start has to notice that before it queues an action.
  ASSERT_EQ(f.GetAttackMethod(Faldune::kPlayerFallIndex), nullptr);
  f.ScheduleMeteorFall(4, 0);
  LogCapture log;
  f.OnTurnStartAI();
  EXPECT_EQ(log.count("Faldune: her meteor fall of 4 shells is dropped: her method list has no fall method"), 1)
      << log.text();
  EXPECT_FALSE(f.PendingFall().has_value());
  EXPECT_FALSE(f.QueuedFall().has_value());
  EXPECT_EQ(CActionManager::GetInstance()->GetQueueSize(), 0u) << "nothing was queued";
}

TEST_F(FalduneTest, TheFourthBarrageIsTheRabbitsBeamWhileItLives) {
  CActor& player = cast(kFaldune, eActorCategory::Player, 0, 3, 3, 200);
  Faldune& f = faldOf(player);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(f.IsBarrageCostFixed(i));
  EXPECT_EQ(f.GetBarrageCost(0), 1);
  EXPECT_EQ(f.GetBarrageCost(1), 3);
  EXPECT_EQ(f.GetBarrageCost(2), 5);
  EXPECT_EQ(f.GetBarrageCost(3), 15);
  EXPECT_EQ(f.GetBarrageCost(4), 0);
  EXPECT_EQ(f.GetBarrageName(3), "Mecha Rabbit");
  EXPECT_TRUE(hudActorChanges().empty());

  CActor* rabbit = f.CreateMechaRabbit();
  ASSERT_NE(rabbit, nullptr);
  EXPECT_EQ(f.MechaRabbit(), rabbit);
  EXPECT_EQ(f.GetBarrageCost(3), Faldune::kRabbitBarrageCost);
  EXPECT_TRUE(f.IsBarrageCostFixed(3));
  EXPECT_FALSE(f.IsBarrageCostFixed(2));
  EXPECT_EQ(f.GetBarrageName(3), "Mecha Rabbit Beam");
  EXPECT_EQ(player.GetBarrageName(3), "Mecha Rabbit Beam") << "the HUD wheel asks the actor";
  // The list grows by one when the rabbit comes and by one when it goes. The wheel's fourth cost
  // and name depend on the rabbit, so without the notice the HUD could go on showing the old ones.
  EXPECT_EQ(hudActorChanges(), std::vector<int32_t>{kFaldune});

  // Another actor's removal changes nothing.
  CActor& foe = cast(kFalduneFoe, eActorCategory::Enemy, 0, 6, 3);
  std::vector<DeadInfo> others(1);
  others[0].victim = &foe;
  f.OnActorsRemoved(others);
  EXPECT_EQ(f.MechaRabbit(), rabbit);

  // The rabbit is recognised by the victim of the record, which is why the foe's removal above
  // left it alone. Its handle, creation HP, cost and name all go back together.
  std::vector<DeadInfo> deaths(1);
  deaths[0].victim = rabbit;
  f.OnActorsRemoved(deaths);
  EXPECT_EQ(f.MechaRabbit(), nullptr);
  EXPECT_EQ(f.MechaRabbitHandle(), -1);
  EXPECT_EQ(f.RabbitBaseHp(), 0);
  EXPECT_EQ(f.GetBarrageCost(3), 15);
  EXPECT_EQ(f.GetBarrageName(3), "Mecha Rabbit");
  EXPECT_EQ(hudActorChanges(), (std::vector<int32_t>{kFaldune, kFaldune}));
}

TEST_F(FalduneTest, TheRabbitTakesItsStatsFromHerAndStandsBesideHer) {
  struct Case {
    const char* what;
    int power;
    int level;
    int32_t maxHp;
    int32_t rabbitHp;
    int rabbitPower;
  };
  // Maximum HP is three times hers, 100 giving 300, and power is held between 1 and
  // kMaxActorPower. In the last row three times 400,000,000 is 1,200,000,000, which still fits an
  // int32_t before the cap is applied.
  const Case cases[] = {
      {"power 0: power 1", 0, 1, 100, 300, 1},
      {"power 8", 8, 10, 200, 600, 8},
      {"power above the cap", 40, 10, 200, 600, kMaxActorPower},
      {"a huge owner: HP capped", 8, 1, 400000000, kMaxActorHp, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    CActor& player = cast(kFaldune, eActorCategory::Player, 0, 3, 3, c.maxHp);
    player.effPower_ = static_cast<uint8_t>(c.power);
    player.level_ = c.level;
    Faldune& f = faldOf(player);
    CActor* rabbit = f.CreateMechaRabbit();
    ASSERT_NE(rabbit, nullptr);
    EXPECT_EQ(rabbit->actorType_, kMechaRabbit);
    EXPECT_EQ(rabbit->category_, eActorCategory::Friend);
    EXPECT_EQ(rabbit->level_, c.level);
    EXPECT_TRUE(rabbit->HasState(ActorState::Summoned));
    EXPECT_EQ(rabbit->summoner_, player.GetHandle());
    EXPECT_EQ(rabbit->partnerTactics_, 1) << "summoned by a skill";
    EXPECT_EQ(rabbit->baseMaxHp_, c.rabbitHp);
    EXPECT_EQ(f.RabbitBaseHp(), c.rabbitHp);
    EXPECT_EQ(rabbit->hp_, rabbit->maxHp_);
    EXPECT_EQ(rabbit->maxPower_, c.rabbitPower);
    EXPECT_EQ(rabbit->power_, c.rabbitPower);
    // For the first row the formula further down gives less than 1, about 0.83 with power 1 and
    // level 1, so this checks that a weak owner's rabbit does not end with an attack of 0.
    EXPECT_GE(rabbit->baseAttack_, 1);
    EXPECT_EQ(rabbit->baseDefense_, 1) << "no gear: defense 1";
    EXPECT_TRUE(CDungeonMap::IsAdjacent(rabbit->GetPoints(), player.GetPoints()));
  }
  // The attack from her power and level: (13 (p/8)^1.8 + 3) (L + 7) / 32.
  freshFloor();
  CActor& player = cast(kFaldune, eActorCategory::Player, 0, 3, 3);
  // Power 8 makes the ratio p/8 equal to 1, so the exponent drops out, and level 25 makes (L + 7)
  // / 32 equal to 1. What remains is 13 + 3.
  player.effPower_ = 8;
  player.level_ = 25;
  CActor* rabbit = faldOf(player).CreateMechaRabbit();
  ASSERT_NE(rabbit, nullptr);
  EXPECT_EQ(rabbit->baseAttack_, 16) << "(13 + 3) x 32 / 32";
}

TEST_F(FalduneTest, NoRabbitWithoutACellForIt) {
  CActor& player = cast(kFaldune, eActorCategory::Player, 0, 3, 3);
  for (int col = 0; col < map_.GetWidth(); ++col) {
    for (int row = 0; row < map_.GetHeight(); ++row) {
      if (col != 3 || row != 3) wall(col, row);
    }
  }
  Faldune& f = faldOf(player);
  EXPECT_EQ(f.CreateMechaRabbit(), nullptr);
  // A failed attempt must undo itself whole: no rabbit stays among the objects and no rabbit is
  // linked to her, so the fourth barrage keeps its cost of 15 and the HUD hears nothing.
  EXPECT_EQ(actorsOfType(kMechaRabbit), 0) << "nothing left behind";
  EXPECT_EQ(f.MechaRabbit(), nullptr);
  EXPECT_EQ(f.GetBarrageCost(3), 15);
  EXPECT_TRUE(hudActorChanges().empty());
}

TEST_F(FalduneTest, ARabbitHandleNamingAReleasedActorIsNoRabbit) {
  CActor& player = cast(kFaldune, eActorCategory::Player, 0, 3, 3);
  Faldune& f = faldOf(player);
  CActor* rabbit = f.CreateMechaRabbit();
  ASSERT_NE(rabbit, nullptr);
  // Saved now because the pointer may not be read once the object is released.
  const int32_t handle = rabbit->GetHandle();
  // Taken off the map before the release, or its cell would go on pointing at a released object.
  // OnActorsRemoved is not called here, so the handle she holds goes stale.
  map_.UnlinkGameObj(rabbit);
  objects_->Release(rabbit);
  // Looking the rabbit up checks the handle but does not change it: the answer is null, yet the
  // old number stays until the next OnUpdate, which clears it even when no time has passed.
  EXPECT_EQ(f.MechaRabbit(), nullptr);
  EXPECT_EQ(f.GetBarrageCost(3), 15) << "no rabbit, whatever the slot holds";
  EXPECT_EQ(f.MechaRabbitHandle(), handle);
  f.OnUpdate(0.0f);
  EXPECT_EQ(f.MechaRabbitHandle(), -1) << "the slot is cleared";
  EXPECT_EQ(hudActorChanges(), (std::vector<int32_t>{kFaldune, kFaldune}));

  // A floor change forgets a living rabbit too, and the HUD follows.
  ASSERT_NE(f.CreateMechaRabbit(), nullptr);
  f.ResetAI();
  EXPECT_EQ(f.MechaRabbit(), nullptr);
  // Two changes came from the first rabbit, one from making the second and one from the reset that
  // forgets it.
  EXPECT_EQ(hudActorChanges().size(), 4u);
}

TEST_F(FalduneTest, HerLongIdlesCountAsStanding) {
  CActor& player = cast(kFaldune, eActorCategory::Player, 0, 3, 4);
  CActor& partner = cast(kFaldune, eActorCategory::Friend, 0, 4, 4);
  // Set directly and not through SetAnim, so just the standing test is exercised.
  player.curAnim_ = Faldune::kPlayerIdleAnim;
  partner.curAnim_ = Faldune::kPartnerIdleAnim;
  EXPECT_TRUE(player.GetBehaviour()->IsStandingAnim());
  EXPECT_TRUE(partner.GetBehaviour()->IsStandingAnim());
  player.curAnim_ = Faldune::kPartnerIdleAnim;
  partner.curAnim_ = Faldune::kPlayerIdleAnim;
  EXPECT_FALSE(player.GetBehaviour()->IsStandingAnim()) << "the partner's idle is not the player's";
  EXPECT_FALSE(partner.GetBehaviour()->IsStandingAnim());
}

TEST_F(FalduneTest, TheStanceFollowsTheGearTwoWeaponsBeforeTwoHanded) {
  ASSERT_NO_FATAL_FAILURE(loadWeaponKinds());
  using enum eOverlayKind;
  struct Case {
    const char* what;
    eActorCategory category;
    int weapon;      // -1 none
    int shieldSlot;  // 0 none, 1 a shield, 2 a second weapon
    bool heavySwing;  // slot 0's attack overlay is the swung one
    int secondIdle;   // slot 1's idle overlay: 0 none, 1 a shield's, 2 a weapon's
  };
  // A two-handed weapon gives slot 1 the shield's idle overlay although the shield slot is empty.
  // A second weapon comes before that rule, so a two-handed first weapon with another beside it
  // gets the weapon's idle. A thrust changes slot 0's attack overlay to the swung one, in one hand
  // or two.
  const Case cases[] = {
      {"player, nothing", eActorCategory::Player, -1, 0, false, 0},
      {"player, one plain weapon", eActorCategory::Player, kPlainWeapon, 0, false, 0},
      {"player, a plain weapon and a shield", eActorCategory::Player, kPlainWeapon, 1, false, 1},
      {"player, a one-handed thrust", eActorCategory::Player, kThrust, 0, true, 0},
      {"player, two-handed", eActorCategory::Player, kTwoHanded, 0, false, 1},
      {"player, two-handed thrust", eActorCategory::Player, kTwoHandedThrust, 0, true, 1},
      {"player, two weapons", eActorCategory::Player, kPlainWeapon, 2, false, 2},
      {"player, two weapons, the first two-handed", eActorCategory::Player, kTwoHanded, 2, false, 2},
      {"partner, a plain weapon and a shield", eActorCategory::Friend, kPlainWeapon, 1, false, 1},
      {"partner, a thrust", eActorCategory::Friend, kThrust, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    ASSERT_NO_FATAL_FAILURE(loadWeaponKinds());
    CActor& a = cast(kFaldune, c.category, 0, 4, 3);
    const eOverlaySide side =
        c.category == eActorCategory::Player ? eOverlaySide::PlayerSide : eOverlaySide::Monster;
    a.equipment_[static_cast<size_t>(eEquipSlot::Weapon)] =
        c.weapon >= 0 ? keptItem(eItemCategory::Weapon, c.weapon) : nullptr;
    a.equipment_[static_cast<size_t>(eEquipSlot::Shield)] =
        c.shieldSlot == 2 ? keptItem(eItemCategory::Weapon, kPlainWeapon)
        : c.shieldSlot == 1 ? keptItem(eItemCategory::Shield, 0)
                            : nullptr;
    a.RefreshEquipOverlays();
    // Index 4 is slot 0's attack overlay and index 1, read further down, is slot 1's idle one.
    // Both are null when there is nothing to draw over her.
    const EquipOverlaySet* swing = a.GetEquipOverlay(4);
    if (c.weapon < 0) {
      EXPECT_EQ(swing, nullptr);
    } else {
      ASSERT_NE(swing, nullptr);
      // Compares addresses, not contents: the overlay sets are handed out by reference, so the
      // right set is the very same object.
      EXPECT_EQ(swing, &WeaponOverlay(Attack, side, c.heavySwing));
    }
    const EquipOverlaySet* second = a.GetEquipOverlay(1);
    if (c.secondIdle == 0) {
      EXPECT_EQ(second, nullptr);
    } else {
      ASSERT_NE(second, nullptr);
      EXPECT_EQ(second, c.secondIdle == 1 ? &ShieldOverlay(Idle, side) : &WeaponOverlay(Idle, side));
    }
    // Empties the slots so that the actor keeps no pointer to the items made for this row.
    a.equipment_ = {};
  }
  // An enemy keeps its records and overlays whatever it holds.
  freshFloor();
  ASSERT_NO_FATAL_FAILURE(loadWeaponKinds());
  CActor& enemy = cast(kFaldune, eActorCategory::Enemy, 2, 6, 3);
  enemy.equipment_[static_cast<size_t>(eEquipSlot::Weapon)] = keptItem(eItemCategory::Weapon, kPlainWeapon);
  enemy.GetBehaviour()->RefreshEquipAnimations();
  EXPECT_EQ(enemy.GetEquipOverlay(4), nullptr);
  enemy.equipment_ = {};
}

}  // namespace
}  // namespace orrin::test
