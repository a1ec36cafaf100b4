// BossFrelka: each category's methods where the hooks look, the card's
// schedule and thresholds, the field's touches, counters, tiles and their
// fading, the items its strike freezes, the card's damage, casting rules,
// floor freezing and dispelling, the touch's power drain, and the ray, the
// ice block and the icicle volley, seen and unseen alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "game/actor/actorservices.h"
#include "game/actor/chars/bossfrelka.h"
#include "game/anim/animcontainer.h"
#include "game/dungeon/camera.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/item/orbdata.h"
#include "game/item/sukimaimpl.h"
#include "game/state/gamedata.h"
#include "support/anim_files.h"
#include "support/char_floor.h"
#include "support/files.h"
#include "support/run_folder.h"

namespace orrin::test {
namespace {

constexpr int kBoss = BossFrelka::kActorType;
// No ice kin: the field touches this type and its blows can provoke the counter, while Mivrosa,
// Frelka and PlayerFrelka are spared further down.
constexpr int kFrelkaFoe = ActorTypeOf(eActorType::Mornstel);

class BossFrelkaTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // The power that the player's card spends and the touch drains is read through this pointer.
    // game_ belongs to the fixture, so TearDown clears the pointer before game_ is gone.
    ActorServices::getInstance().gameData = &game_;
    std::map<std::string, std::string> texts = charTexts();
    texts["const_g_pszItemFlagMessage_4"] = "{0} froze";
    texts["const_g_pszAttackDamageMessage_0"] = "{0} takes {1}";
    texts["const_g_pszPerfectFreeze_0"] = "all frozen";
    texts["const_g_pszFreezeTouchMeMessage"] = "field of {0}";
    texts["const_g_szInactivateConditionMessage_0"] = "{0} lost {1}";
    texts["const_g_pszDamageMessage_6"] = "{0} drained {1}";
    texts["const_g_pszIcicleMachineGunMessage"] = "{0} volleys";
    texts["const_g_pszAttackActionMessage_1"] = "{0} gave {1} {2}";
    texts["const_g_pszConditionMessages_4"] = "slow {0}";
    texts["const_g_pszBlowOutMessage_0"] = "{0} flies";
    texts["const_g_pszBlowOutMessage_1"] = "{0} hits {1}";
    texts["const_g_pszBlowOutMessage_2"] = "{0} takes {1} on impact";
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
  }
  void TearDown() override {
    ActorServices::getInstance().gameData = nullptr;
    CharFloorTest::TearDown();
  }

  static BossFrelka& frelka(CActor& actor) { return behaviourOf<BossFrelka>(actor); }
  // An enemy boss at (col, row) with the field off.
  CActor& boss(int col = 4, int row = 3) { return cast(kBoss, eActorCategory::Boss, 0, col, row); }
  // One AI turn of the boss, and everything it queued played.
  void aiTurn(CActor& b) {
    // OnTurnAI changes the counters at once but only queues the touch and the card; settle plays
    // them. Tests that look at the counters or the queue alone call OnTurnAI by itself.
    b.GetBehaviour()->OnTurnAI();
    settle();
  }
  // Items of the category in the actor's bag.
  static void carry(CActor& actor, eItemCategory category, int count) {
    ASSERT_NE(actor.inventory_, nullptr);
    for (int i = 0; i < count; ++i) ASSERT_NE(actor.inventory_->CreateAndAppend(static_cast<int>(category), 0), nullptr);
  }
  static int frozen(const CActor& actor) {
    int n = 0;
    for (IItemImpl* item : actor.inventory_->Items()) n += item->HasFlags(ItemStateFlags::Frozen) ? 1 : 0;
    return n;
  }
  int listed(const std::vector<CEffect*>& effects) const {
    int n = 0;
    for (CEffect* e : effects) {
      // Tiles may already be destroyed when this is called, so the saved pointers are only
      // compared; IsReleased is asked of the object found in the list, never of the saved pointer.
      for (IGameObj* obj : objects_->GetList(eGameObjType::Effector)) n += obj == e && !obj->IsReleased() ? 1 : 0;
    }
    return n;
  }
  static DamageResult hitBy(CActor* attacker, CActor& target, int32_t damage) {
    // Builds the record of a landed blow without dealing it: the target's HP stays as it was.
    // Attacker, target and damage are set in the request as well, since a hook may read either.
    DamageResult result;
    result.attacker = attacker;
    result.target = &target;
    result.hit = 1;
    result.damage = damage;
    result.request.attacker = attacker;
    result.request.target = &target;
    result.request.damage = damage;
    return result;
  }

};

template <class... M>
std::vector<std::type_index> FrelkaTypes() {
  return {std::type_index(typeid(M))...};
}

TEST_F(BossFrelkaTest, EachCategoryHoldsItsMethodsWhereTheHooksLook) {
  struct Case {
    const char* name;
    eActorCategory category;
    std::vector<std::type_index> methods;
  };
  // CGeneralBarrage stands second in the player's list and pushes the rest back by one: the card
  // is at 4 there and at 3 in the other lists. The hooks' constants for touch and counter fit the
  // enemy and boss lists alone.
  const Case cases[] = {
      {"player", eActorCategory::Player, FrelkaTypes<CStrikeAttack, CGeneralBarrage, IceMass, FrozenRay, PerfectFreeze>()},
      {"partner", eActorCategory::Friend, FrelkaTypes<CStrikeAttack, IceMass, FrozenRay, PerfectFreeze>()},
      {"enemy", eActorCategory::Enemy,
       FrelkaTypes<BossFrelkaAttack, IceMass, FrozenRay, PerfectFreeze, FreezeTouchMe, FreezeTouchMeCounter,
             IcicleMachineGun>()},
      {"boss", eActorCategory::Boss,
       FrelkaTypes<BossFrelkaAttack, IceMass, FrozenRay, PerfectFreeze, FreezeTouchMe, FreezeTouchMeCounter,
             IcicleMachineGun>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& f = cast(kBoss, c.category, 0, 5, 4);
    std::vector<std::type_index> got;
    for (int i = 0; i < f.GetBehaviour()->GetAttackMethodCount(); ++i) {
      got.emplace_back(typeid(*f.GetBehaviour()->GetAttackMethod(i)));
    }
    EXPECT_EQ(got, c.methods);
  }
  freshFloor();
  CActor& b = boss();
  struct Param {
    int index, kind, formula, reach, range, flags, weight, skill;
    float power;
  };
  // Touch and counter, 4 and 5, have weight 0: they are started by OnTurnAI and OnDamaged. The
  // card's weight of 100 does not make the boss choose it either, as its CanUse refuses a boss;
  // the schedule in OnTurnAI casts it.
  const Param params[] = {
      {1, 4, 1, 3, 3, 2, 10, 16, 1.0f},   {2, 4, 1, 1, 127, 3, 10, 17, 1.25f}, {3, 4, 2, 4, 1, 0, 100, 18, 1.0f},
      {4, 4, 0, 0, 1, 0, 0, 355, 1.0f},   {5, 4, 0, 0, 1, 0, 0, 355, 1.0f},    {6, 2, 1, 4, 1, 0, 5, 356, 0.2f},
  };
  for (const Param& p : params) {
    SCOPED_TRACE(p.index);
    const CAttackMethod* m = b.GetBehaviour()->GetAttackMethod(p.index);
    EXPECT_EQ(m->attackKind_, p.kind);
    EXPECT_EQ(m->damageFormula_, p.formula);
    EXPECT_EQ(static_cast<int>(m->reachShape_), p.reach);
    EXPECT_EQ(m->range_, p.range);
    EXPECT_EQ(m->flags_, p.flags);
    EXPECT_EQ(m->weight_, p.weight);
    EXPECT_EQ(m->GetSkillId(), p.skill);
    EXPECT_FLOAT_EQ(m->power_, p.power);
  }
}

TEST_F(BossFrelkaTest, TheFirstTurnCastsTouchesTheNeighboursAndCountsTheFieldDown) {
  CActor& b = boss(3, 3);
  CActor& partner = cast(kFrelkaFoe, eActorCategory::Friend, 0, 5, 3);   // two cells straight
  CActor& aside = cast(kFrelkaFoe, eActorCategory::Friend, 0, 5, 4);     // (2, 1): out of touch
  CActor& foe = cast(kFrelkaFoe, eActorCategory::Enemy, 0, 6, 2);
  b.GetBehaviour()->OnTurnAI();
  BossFrelka& f = frelka(b);
  EXPECT_EQ(f.phase_, 1);
  // The cast fills the field and the same turn already counts it down by one, leaving 9. These
  // three values stand before settle, while the damage and Slow below wait for the queue.
  EXPECT_EQ(f.fieldTurns_, 9);
  EXPECT_EQ(f.turnCounter_, 2) << "the turn's own count, and the card's";
  settle();
  // The card: three quarters of 100 on every foe; the boss's ally is spared.
  EXPECT_LT(player_->hp_, 100);
  // aside is out of the touch's reach, so this loss can only be the card's.
  EXPECT_LT(aside.hp_, 100);
  EXPECT_EQ(foe.hp_, 100);
  EXPECT_TRUE(player_->HasCondition(eConditionType::Slow));
  EXPECT_TRUE(partner.HasCondition(eConditionType::Slow));
  // A diamond of radius 3: rows of 1, 3, 5, 7, 5, 3 and 1 tiles make 25.
  EXPECT_EQ(f.FieldEffects().size(), 25u);
  EXPECT_EQ(f.FieldCentre(), (Orrin::Primitive::QzPoint{3, 3}));
  const std::vector<std::string> got = lines();
  EXPECT_NE(std::find(got.begin(), got.end(), "all frozen"), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), "field of " + b.GetLogName()), got.end());
}

TEST_F(BossFrelkaTest, TheCardComesPeriodicallyAndAtEachThresholdOfItsPhase) {
  // Without thresholds: turn 1, then 19 turns later, and again.
  CActor& b = boss(6, 4);
  std::vector<int> castTurns;
  for (int turn = 1; turn <= 40; ++turn) {
    // Each cast raises phase_ by one, so a change marks the cast. Refilling HP after the turn
    // keeps the thresholds out.
    const int before = frelka(b).phase_;
    aiTurn(b);
    b.hp_ = b.maxHp_;
    if (frelka(b).phase_ != before) castTurns.push_back(turn);
  }
  // A turn adds one to turnCounter_ and a cast one more; casts come when the counter is 0, 20 or
  // 40 at the start of a turn. Turn 1 takes it from 0 to 2, so turn 20 starts at 20 and leaves 22,
  // and turn 39 starts at 40. The period is therefore 19 turns, not 20.
  EXPECT_EQ(castTurns, (std::vector<int>{1, 20, 39}));

  struct Case {
    const char* name;
    int phase;
    int counter;
    int32_t hp;
    bool casts;
  };
  // The phase picks the threshold: below half in phase 1, below a quarter in 2, below a twentieth
  // in 3, none in 4. The comparisons are strict, so 50 of 100 does not cast and 49 does. A counter
  // of 5 keeps the periodic cast away, and 20 brings it. Since the periodic cast raises the phase
  // too, one cast at full HP moves phase 1 on to 2, and the half-HP cast is then skipped.
  const Case cases[] = {
      {"half: exactly half", 1, 5, 50, false},  {"half: below", 1, 5, 49, true},
      {"quarter: above", 2, 5, 25, false},      {"quarter: below", 2, 5, 24, true},
      {"twentieth: at", 3, 5, 5, false},        {"twentieth: below", 3, 5, 4, true},
      {"past phase 3", 4, 5, 1, false},         {"past phase 3, periodic", 4, 20, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& t = boss(6, 4);
    BossFrelka& f = frelka(t);
    f.phase_ = c.phase;
    f.turnCounter_ = static_cast<uint16_t>(c.counter);
    t.hp_ = c.hp;
    t.GetBehaviour()->OnTurnAI();
    EXPECT_EQ(f.phase_, c.phase + (c.casts ? 1 : 0));
    EXPECT_EQ(f.fieldTurns_, c.casts ? 9 : 0);
  }
}

TEST_F(BossFrelkaTest, RestrictedItNeitherTouchesNorCountersButTheFieldRuns) {
  CActor& b = boss(3, 2);
  // The player is adjacent here and the field is on, so Confusion is all that holds back the touch
  // and the counter. Phase 1 with counter 3 and full HP rules out a cast, which would refill
  // fieldTurns_ and spoil the expected 4.
  b.conditions_.Add(static_cast<int>(eConditionType::Confusion), 5, true);
  BossFrelka& f = frelka(b);
  f.phase_ = 1;
  f.turnCounter_ = 3;
  f.fieldTurns_ = 5;
  b.GetBehaviour()->OnTurnAI();
  EXPECT_EQ(f.fieldTurns_, 4);
  EXPECT_EQ(CActionManager::GetInstance()->GetQueueSize(), 0u) << "no touch queued";
  b.GetBehaviour()->OnDamaged(hitBy(player_, b, 10));
  EXPECT_TRUE(queuedReactions().empty());
}

TEST_F(BossFrelkaTest, TheTouchReachesByRoomOrByTheEightNeighbours) {
  struct Case {
    const char* name;
    int bossCol, bossRow, col, row;
    bool touched;
  };
  // The room spans columns 1..7; columns 9 on are open ground.
  const Case cases[] = {
      {"room: diagonal", 4, 3, 5, 4, true},       {"room: two straight", 4, 3, 6, 3, true},
      {"room: two up", 4, 3, 4, 1, true},          {"room: (2, 1)", 4, 3, 6, 4, false},
      {"ground: neighbour", 11, 3, 12, 4, true},  {"ground: two straight", 11, 3, 13, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& b = boss(c.bossCol, c.bossRow);
    CActor& partner = cast(kFrelkaFoe, eActorCategory::Friend, 0, c.col, c.row);
    BossFrelka& f = frelka(b);
    // No cast is due with these values, so Slow can come from the touch alone.
    f.phase_ = 1;
    f.turnCounter_ = 3;
    f.fieldTurns_ = 5;
    aiTurn(b);
    EXPECT_EQ(partner.HasCondition(eConditionType::Slow), c.touched);
  }
  // Kin and the sheltered are left alone.
  freshFloor();
  CActor& b = boss(4, 3);
  CActor& kin = cast(ActorTypeOf(eActorType::Mivrosa), eActorCategory::Friend, 0, 5, 3);
  CActor& sheltered = cast(kFrelkaFoe, eActorCategory::Friend, 0, 3, 3);
  sheltered.conditions_.Add(static_cast<int>(eConditionType::Sheltered), 5, true);
  frelka(b).phase_ = 1;
  frelka(b).turnCounter_ = 3;
  frelka(b).fieldTurns_ = 5;
  aiTurn(b);
  EXPECT_FALSE(kin.HasCondition(eConditionType::Slow));
  EXPECT_FALSE(sheltered.HasCondition(eConditionType::Slow));
}

TEST_F(BossFrelkaTest, OnlyAnAdjacentHurtingBlowProvokesTheCounter) {
  CActor& b = boss(3, 2);
  frelka(b).fieldTurns_ = 5;
  CActor& far = cast(kFrelkaFoe, eActorCategory::Friend, 0, 6, 2);
  CActor& kin = cast(ActorTypeOf(eActorType::Frelka), eActorCategory::Friend, 0, 4, 2);
  struct Case {
    const char* name;
    CActor* attacker;
    int32_t damage;
    int condition;
    bool counter;
    bool counters;
  };
  // A blow provokes the counter if it took HP or brought a bad condition; a hit of 0 and a gift
  // such as Quick do not. noCounter marks a blow that is itself a counter, which keeps an answer
  // from being answered in turn. The kin stands adjacent, so its type alone excuses it.
  const Case cases[] = {
      {"adjacent hit", player_, 10, -1, false, true},
      {"hit of 0", player_, 0, -1, false, false},
      {"bad condition", player_, 0, static_cast<int>(eConditionType::Blind), false, true},
      {"good condition", player_, 0, static_cast<int>(eConditionType::Quick), false, false},
      {"a counter", player_, 10, -1, true, false},
      {"distant", &far, 10, -1, false, false},
      {"ice kin", &kin, 10, -1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TurnManager::getInstance()->GetRunner().ClearReactions();
    DamageResult hit = hitBy(c.attacker, b, c.damage);
    if (c.condition >= 0) {
      hit.request.formula = eDamageFormula::ConditionOnly;
      hit.condition = c.condition;
    }
    hit.request.noCounter = c.counter ? 1 : 0;
    b.GetBehaviour()->OnDamaged(hit);
    const auto queued = queuedReactions();
    ASSERT_EQ(queued.size(), c.counters ? 1u : 0u);
    if (c.counters) {
      EXPECT_EQ(queued[0].other, c.attacker);
      EXPECT_EQ(queued[0].parameter, BossFrelka::kCounterIndex);
    }
  }
  // The counter strikes back and provokes nothing further.
  TurnManager::getInstance()->GetRunner().ClearReactions();
  // OnDamaged takes no HP and hits nobody itself, so the player's loss after settle is the
  // counter's work.
  b.GetBehaviour()->OnDamaged(hitBy(player_, b, 10));
  settle();
  EXPECT_LT(player_->hp_, 100);
  EXPECT_TRUE(queuedReactions().empty());
  // No field, no counter.
  frelka(b).fieldTurns_ = 0;
  b.GetBehaviour()->OnDamaged(hitBy(player_, b, 10));
  EXPECT_TRUE(queuedReactions().empty());
}

TEST_F(BossFrelkaTest, TheFieldFollowsTheBossAndEachOldFieldFadesOnItsOwnTimer) {
  CActor& b = boss(4, 3);
  BossFrelka& f = frelka(b);
  f.fieldTurns_ = 5;
  f.BuildFrozenField();
  ASSERT_EQ(f.FieldEffects().size(), 25u);
  int diamond = 0;
  for (const CEffect* tile : f.FieldEffects()) {
    const auto& p = tile->GetPoints();
    // The column and row distances from the boss's cell must add up to 3 at most. A tile's pixel
    // position is the centre of its 100-pixel cell, so column 4 gives 450.
    diamond += std::abs(p.x - 4) + std::abs(p.y - 3) <= 3 ? 1 : 0;
    EXPECT_EQ(tile->alpha_, BossFrelka::kTileAlpha);
    EXPECT_FLOAT_EQ(tile->pixelPos_.x, p.x * 100.0f + 50.0f);
  }
  EXPECT_EQ(diamond, 25);
  const std::vector<CEffect*> first = f.FieldEffects();
  // OnPositionChanged reads the boss's new cell, so the map must move it first. It lays new tiles
  // there and hands the old ones to a fading group with its own clock.
  map_.SetGameObjCell(5, 3, &b);
  b.GetBehaviour()->OnPositionChanged();
  EXPECT_EQ(f.FieldCentre(), (Orrin::Primitive::QzPoint{5, 3}));
  ASSERT_EQ(f.FadingGroups().size(), 1u);
  b.GetBehaviour()->OnUpdate(0.2f);
  // Alpha falls linearly over 0.35 s: after 0.2 s, 1 - 0.2 / 0.35 is about 0.43, which times 216
  // gives 92.6, cut down to 92.
  EXPECT_EQ(first[0]->alpha_, static_cast<uint8_t>((1.0f - 0.2f / 0.35f) * 216));
  // A second move while the first group fades: each keeps its own time.
  map_.SetGameObjCell(6, 3, &b);
  b.GetBehaviour()->OnPositionChanged();
  ASSERT_EQ(f.FadingGroups().size(), 2u);
  // Now the first group has 0.4 s behind it and is gone, while the second has 0.2 s and has moved
  // up to index 0.
  b.GetBehaviour()->OnUpdate(0.2f);
  EXPECT_EQ(listed(first), 0) << "the first group's 0.35 s are over";
  ASSERT_EQ(f.FadingGroups().size(), 1u);
  EXPECT_FLOAT_EQ(f.FadingGroups()[0].elapsed, 0.2f);
  // Death releases every tile.
  const std::vector<CEffect*> current = f.FieldEffects();
  const std::vector<CEffect*> fading = f.FadingGroups()[0].effects;
  EXPECT_TRUE(b.GetBehaviour()->ConfirmDeath(DeadInfo{}));
  EXPECT_EQ(listed(current) + listed(fading), 0);
  EXPECT_TRUE(f.FieldEffects().empty());
  EXPECT_TRUE(f.FadingGroups().empty());
}

TEST_F(BossFrelkaTest, TheFieldEndsAfterTenTurnsAndItsTilesFade) {
  CActor& b = boss(6, 4);
  aiTurn(b);  // the cast
  BossFrelka& f = frelka(b);
  ASSERT_EQ(f.FieldEffects().size(), 25u);
  // The cast turn left 9, and nine more bring it to 0. turnCounter_ goes from 2 to 11 meanwhile
  // and HP stays full, so no new cast refills the field.
  for (int turn = 0; turn < 9; ++turn) b.GetBehaviour()->OnTurnAI();
  EXPECT_EQ(f.fieldTurns_, 0);
  EXPECT_TRUE(f.FieldEffects().empty());
  ASSERT_EQ(f.FadingGroups().size(), 1u);
  b.GetBehaviour()->OnUpdate(0.4f);
  EXPECT_TRUE(f.FadingGroups().empty());
}

TEST_F(BossFrelkaTest, ItemsFreezeOneToThreeWithALineEachUnlessTheOrbOrNothingIsLeft) {
  carry(*player_, eItemCategory::Food, 5);
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    GameRandom::Instance().setSeed(seed);
    // Each seed starts with five unfrozen items, more than the three that can freeze, so the bag
    // does not limit the draw. Whatever the seed, the log has one line for each item frozen.
    for (IItemImpl* item : player_->inventory_->Items()) item->flags_ = 0;
    MessageLog::getInstance().Clear();
    FreezeRandomInventoryItems(*player_);
    const int n = frozen(*player_);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 3);
    EXPECT_EQ(lines().size(), static_cast<size_t>(n));
  }
  // Everything frozen: nothing to say.
  for (IItemImpl* item : player_->inventory_->Items()) item->flags_ = ItemStateFlags::Frozen;
  MessageLog::getInstance().Clear();
  FreezeRandomInventoryItems(*player_);
  EXPECT_TRUE(lines().empty());
  // The orb keeps them warm.
  for (IItemImpl* item : player_->inventory_->Items()) item->flags_ = 0;
  orb<OrbData>(wear(*player_, eEquipSlot::Amulet), eOrbType::SunBathing);
  FreezeRandomInventoryItems(*player_);
  EXPECT_EQ(frozen(*player_), 0);
}

TEST_F(BossFrelkaTest, TheStrikeFreezesItemsOnlyWhileTheFieldIsOn) {
  carry(*player_, eItemCategory::Food, 4);
  CActor& b = boss(3, 2);
  b.hp_ = b.maxHp_ = 10000;
  for (const bool field : {false, true}) {
    SCOPED_TRACE(field);
    frelka(b).fieldTurns_ = field ? 5 : 0;
    for (IItemImpl* item : player_->inventory_->Items()) item->flags_ = 0;
    int hits = 0;
    // A strike can miss, so it is tried up to ten times, until an item freezes. With the field off
    // all ten are used, and the check on hits proves that blows landed and froze nothing.
    // Resetting the player's HP keeps them alive and makes each hit visible.
    for (int attempt = 0; attempt < 10 && frozen(*player_) == 0; ++attempt) {
      player_->hp_ = 100;
      use(b, 0, player_);
      hits += player_->hp_ < 100 ? 1 : 0;
    }
    ASSERT_GT(hits, 0);
    EXPECT_EQ(frozen(*player_) > 0, field);
  }
}

TEST_F(BossFrelkaTest, TheCardsFixedValueIsThreeQuartersOfMaximumHp) {
  CActor& b = boss(6, 4);
  auto* card = methodAt<PerfectFreeze>(b, BossFrelka::kPerfectFreezeIndex);
  ASSERT_NE(card, nullptr);
  player_->hp_ = player_->maxHp_ = 100;
  // Three quarters of 2,000,000,000 is 1,500,000,000, which fits in int32_t, but multiplying by 3
  // first gives 6,000,000,000, which does not; the calculation needs a wider type or the division
  // first.
  CActor& big = cast(kFrelkaFoe, eActorCategory::Friend, 0, 3, 4, 2000000000);
  CActor& same = cast(ActorTypeOf(eActorType::PlayerFrelka), eActorCategory::Friend, 0, 3, 3);
  card->Prepare(&b, nullptr, nullptr);
  ASSERT_TRUE(card->CanExecute());
  EXPECT_EQ(std::count(card->targets_.begin(), card->targets_.end(), &same), 0) << "never a target";
  for (size_t i = 0; i < card->targets_.size(); ++i) {
    const CActor* t = AsActor(card->targets_[i]);
    if (t == player_) {
      EXPECT_EQ(card->Results()[i].request.damage, 75);
    }
    if (t == &big) {
      EXPECT_EQ(card->Results()[i].request.damage, 1500000000) << "no wrap for large HP";
    }
  }
  // CanExecute has already started the field, before any animation, and no turn has counted it
  // down yet.
  EXPECT_EQ(frelka(b).fieldTurns_, BossFrelka::kFieldTurns);
}

TEST_F(BossFrelkaTest, WhoMayCastTheCard) {
  struct Case {
    const char* name;
    eActorCategory category;
    uint32_t power;
    int32_t hp;
    uint16_t counter;
    bool may;
  };
  // The player needs 50 power. A partner needs none, but must be at 30 % HP or less and have
  // turnCounter_ still at 0. The boss is refused even with 1 HP and 100 power, since its casts
  // come from OnTurnAI.
  const Case cases[] = {
      {"player, 50 power", eActorCategory::Player, 50, 100, 0, true},
      {"player, 49 power", eActorCategory::Player, 49, 100, 0, false},
      {"partner at 30 %", eActorCategory::Friend, 0, 30, 0, true},
      {"partner at 31 %", eActorCategory::Friend, 0, 31, 0, false},
      {"partner after a cast", eActorCategory::Friend, 0, 30, 1, false},
      {"boss", eActorCategory::Boss, 100, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    game_.SetPower(c.power);
    CActor& f = cast(kBoss, c.category, 0, 5, 3);
    f.hp_ = c.hp;
    frelka(f).turnCounter_ = c.counter;
    const int index = c.category == eActorCategory::Player ? 4 : 3;
    EXPECT_EQ(f.GetBehaviour()->GetAttackMethod(index)->CanUse(&f), c.may);
  }
  // The player's cast spends all the power, and the partner's raises its counter.
  freshFloor();
  game_.SetPower(60);
  CActor& p = cast(kBoss, eActorCategory::Player, 0, 5, 3);
  use(p, 4);
  // 50 is the least that lets the player cast, but all 60 are spent, not 50 with 10 left over.
  EXPECT_EQ(game_.BarrageStock(), 0);
  EXPECT_EQ(frelka(p).fieldTurns_, 0) << "the player starts no field";
}

TEST_F(BossFrelkaTest, TheFloorFreezesUnlessAPlayerTargetWearsTheOrb) {
  for (const bool orbWorn : {false, true}) {
    SCOPED_TRACE(orbWorn);
    freshFloor();
    FreshFloorPopulation(true);
    map_.GetCell(10, 2)->SetCellType(eCellType::Water);
    map_.GetCell(11, 2)->SetCellType(eCellType::Water);
    ASSERT_NE(map_.CreateLandform(static_cast<int>(eLandformType::Fire), {12, 2}, PlaceExact), nullptr);
    CLandform* puddle = map_.CreateLandform(static_cast<int>(eLandformType::Puddle), {5, 5}, PlaceExact);
    // Two puddles alike, except that a Friend is put on the second, which keeps it from turning to
    // ice.
    CLandform* stood = map_.CreateLandform(static_cast<int>(eLandformType::Puddle), {6, 5}, PlaceExact);
    ASSERT_NE(puddle, nullptr);
    ASSERT_NE(stood, nullptr);
    cast(kFrelkaFoe, eActorCategory::Friend, 0, 6, 5);
    CItem* weapon = map_.CreateItemByType(static_cast<int>(eItemCategory::Weapon), 0, {3, 4}, PlaceExact);
    CItem* material = map_.CreateItemByType(static_cast<int>(eItemCategory::Material), 0, {4, 4}, PlaceExact);
    CItem* shop = map_.CreateItemByType(static_cast<int>(eItemCategory::Food), 0, {5, 4}, PlaceExact);
    ASSERT_TRUE(weapon && material && shop);
    shop->GetImpl()->flags_ |= ItemStateFlags::ShopItem;
    // Drug first, food second: the checks at the end find them by their place in the bag.
    carry(*player_, eItemCategory::Drug, 1);
    carry(*player_, eItemCategory::Food, 1);
    if (orbWorn) orb<OrbData>(wear(*player_, eEquipSlot::Amulet), eOrbType::SunBathing);
    CActor& b = boss(6, 3);
    auto* card = methodAt<PerfectFreeze>(b, BossFrelka::kPerfectFreezeIndex);
    card->Prepare(&b, nullptr, nullptr);
    ASSERT_TRUE(card->CanExecute());
    // FreezeFloor is called directly, without playing the card. It needs Prepare and CanExecute
    // before it, because they gather the targets among which a wearer of the orb is sought.
    card->FreezeFloor();
    const auto landformAt = [&](int col, int row) {
      const auto* l = static_cast<const CLandform*>(map_.GetCell(col, row)->GetObj(eGameObjType::Landform));
      return l != nullptr ? l->GetLandformType() : -1;
    };
    const int icicle = static_cast<int>(eLandformType::Icicle);
    const int puddleType = static_cast<int>(eLandformType::Puddle);
    // With the orb worn nothing here changes, not even water and items away from the player: it
    // shields the whole floor, not just the wearer's bag. Without it, material, shop goods, food
    // in the bag and an occupied puddle are still passed over.
    const bool f = !orbWorn;
    EXPECT_EQ(landformAt(10, 2), f ? icicle : -1) << "bare water";
    EXPECT_EQ(landformAt(11, 2), f ? icicle : -1);
    EXPECT_EQ(landformAt(12, 2), f ? -1 : static_cast<int>(eLandformType::Fire)) << "the fire goes out";
    EXPECT_EQ(landformAt(5, 5), f ? icicle : puddleType);
    EXPECT_EQ(landformAt(6, 5), puddleType) << "an actor stands on it";
    EXPECT_EQ(weapon->GetImpl()->HasFlags(ItemStateFlags::Frozen), f);
    EXPECT_FALSE(material->GetImpl()->HasFlags(ItemStateFlags::Frozen));
    EXPECT_FALSE(shop->GetImpl()->HasFlags(ItemStateFlags::Frozen));
    EXPECT_EQ(player_->inventory_->Items()[0]->HasFlags(ItemStateFlags::Frozen), f) << "the drug";
    EXPECT_FALSE(player_->inventory_->Items()[1]->HasFlags(ItemStateFlags::Frozen)) << "the food";
  }
}

TEST_F(BossFrelkaTest, DispellingKeepsBadPersistentAndInnateConditions) {
  CActor& b = boss(6, 3);
  player_->conditions_.Add(static_cast<int>(eConditionType::Quick), 5, true);
  player_->conditions_.Add(static_cast<int>(eConditionType::Strong), 5, true);
  player_->conditions_.Add(static_cast<int>(eConditionType::Blind), 5, true);
  player_->conditions_.Add(static_cast<int>(eConditionType::Hardening), 5, true);
  player_->conditions_.GetSlot(static_cast<int>(eConditionType::Hardening))->flags |= ConditionSlotFlag::Innate;
  auto* card = methodAt<PerfectFreeze>(b, BossFrelka::kPerfectFreezeIndex);
  card->Prepare(&b, nullptr, nullptr);
  MessageLog::getInstance().Clear();
  card->DispelConditions(player_);
  EXPECT_FALSE(player_->HasCondition(eConditionType::Quick));
  EXPECT_FALSE(player_->HasCondition(eConditionType::Strong));
  EXPECT_TRUE(player_->HasCondition(eConditionType::Blind));
  EXPECT_TRUE(player_->HasCondition(eConditionType::Hardening));
  // One line for each condition removed, Quick and Strong; the two that stay are not mentioned.
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(BossFrelkaTest, TheTouchDrainsThePlayersPowerNeverBelowZeroAndSparesPartners) {
  CActor& b = boss(3, 2);
  CActor& partner = cast(kFrelkaFoe, eActorCategory::Friend, 0, 4, 3);
  struct Case {
    uint32_t power;
    CActor* target;
    bool lowered;
  };
  // Power is unsigned. From 1, a drain of up to 3 must stop at 0; without the clamp, 1 - 3 would
  // wrap to 4,294,967,294 and now < c.power would be false. Slow lands in each case, even where no
  // power is lost.
  const Case cases[] = {{5, player_, true}, {1, player_, true}, {0, player_, false}, {5, &partner, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power);
    game_.SetPower(c.power);
    MessageLog::getInstance().Clear();
    use(b, BossFrelka::kTouchIndex, c.target);
    EXPECT_TRUE(c.target->HasCondition(eConditionType::Slow));
    const uint32_t now = game_.BarrageStock();
    EXPECT_EQ(now < c.power, c.lowered);
    if (c.lowered) {
      EXPECT_LE(c.power - now, 3u);
    }
    c.target->conditions_.Remove(static_cast<int>(eConditionType::Slow));
  }
}

TEST_F(BossFrelkaTest, TheRayCrossesWallsHitsAlliesAndLogsAMeanLine) {
  CActor& b = boss(2, 4);
  b.facing_ = 2;  // east
  map_.GetCell(8, 4)->SetCellType(eCellType::Wall);
  CActor& ally = cast(kFrelkaFoe, eActorCategory::Enemy, 0, 5, 4);
  CActor& beyond = cast(kFrelkaFoe, eActorCategory::Friend, 0, 11, 4);
  auto* ray = methodAt<FrozenRay>(b, 2);
  ray->Prepare(&b, nullptr, nullptr);
  ASSERT_TRUE(ray->CanExecute());
  // Nearest first along row 4. The ally at column 5 is a target though it is on the boss's side,
  // and the wall at 8 does not shield column 11.
  EXPECT_EQ(ray->targets_, (std::vector<IGameObj*>{&ally, &beyond}));
  MessageLog::getInstance().Clear();
  use(b, 2);
  EXPECT_LT(ally.hp_, 100);
  EXPECT_LT(beyond.hp_, 100);
  int backlogHits = 0, means = 0;
  for (const std::string& line : lines()) {
    // With two targets the single hits go to the backlog, marked with '~', and the screen gets one
    // line with the mean.
    backlogHits += line[0] == '~' && line.find(" for ") != std::string::npos ? 1 : 0;
    means += line.find("on average") != std::string::npos && line[0] != '~' ? 1 : 0;
  }
  EXPECT_EQ(backlogHits, 2);
  EXPECT_EQ(means, 1);
  // One target: its line on screen, no mean line.
  freshFloor();
  CActor& lone = boss(2, 4);
  lone.facing_ = 2;
  cast(kFrelkaFoe, eActorCategory::Friend, 0, 6, 4);
  MessageLog::getInstance().Clear();
  use(lone, 2);
  const std::vector<std::string> got = lines();
  ASSERT_FALSE(got.empty());
  EXPECT_NE(got[0].find(" for "), std::string::npos);
  EXPECT_NE(got[0][0], '~') << "a lone target's line is on screen";
  EXPECT_EQ(std::count_if(got.begin(), got.end(), [](const std::string& l) { return l.find("on average") != std::string::npos; }), 0);
}

TEST_F(BossFrelkaTest, TheIceBlockDoublesOnAFloatingTargetAndBringsItDown) {
  EXPECT_FLOAT_EQ(IceMass::FlightTime(400.0f), 0.7f);
  CActor& b = boss(3, 2);
  player_->conditions_.Add(static_cast<int>(eConditionType::Float), -1, true);
  auto* block = methodAt<IceMass>(b, 1);
  block->Prepare(&b, player_, nullptr);
  ASSERT_TRUE(block->CanExecute());
  EXPECT_FLOAT_EQ(block->power_, IceMass::kFloatPower);
  // CanExecute works the power out anew each time: without that, the raised power from the
  // floating target would stay for this grounded one.
  player_->conditions_.Remove(static_cast<int>(eConditionType::Float));
  block->Prepare(&b, player_, nullptr);
  ASSERT_TRUE(block->CanExecute());
  EXPECT_FLOAT_EQ(block->power_, 1.0f);
  // A landed block brings a floating target down and slows it.
  player_->maxHp_ = 100000;
  // The block can miss, so up to ten throws are made. Float is put back before each, so that the
  // block that lands has something to bring down.
  for (int attempt = 0; attempt < 10; ++attempt) {
    player_->hp_ = player_->maxHp_;
    player_->conditions_.Add(static_cast<int>(eConditionType::Float), -1, true);
    use(b, 1, player_);
    if (player_->hp_ < player_->maxHp_) break;
  }
  ASSERT_LT(player_->hp_, player_->maxHp_);
  EXPECT_TRUE(block->Result().hit) << block->Result().damage;
  EXPECT_FALSE(player_->HasCondition(eConditionType::Float));
  EXPECT_TRUE(player_->HasCondition(eConditionType::Slow));
}

TEST_F(BossFrelkaTest, TheVolleyGrowsWithTheWoundsAndSharesItsIciclesEvenly) {
  struct Count {
    int rank;
    int64_t hp, maxHp;
    int shots;
  };
  // The counts agree with ten icicles plus ten per rank times the share of HP lost, rounded down:
  // rank 2 at 50 of 100 gives 10 + 20 * 0.5 = 20, and rank 5 at 0 HP gives 60. In the last row
  // 100,000,000 of 2,100,000,000 are lost, about 0.048, so 10.48 is cut to 10.
  const Count counts[] = {{0, 1, 100, 10},         {2, 50, 100, 20},   {2, 100, 100, 10},
                          {5, 0, 100, 60},         {1, 2000000000, 2100000000, 10}};
  for (const Count& c : counts) {
    EXPECT_EQ(IcicleMachineGun::ShotCount(c.rank, c.hp, c.maxHp), c.shots) << c.rank << " " << c.hp;
  }
  CActor& b = boss(4, 3);
  // Full HP fixes the volley at ten icicles, which three foes share as 4, 3 and 3, so each must
  // have lost HP.
  b.hp_ = b.maxHp_ = 10000;
  CActor& a = cast(kFrelkaFoe, eActorCategory::Friend, 0, 6, 2, 1000000);
  CActor& c = cast(kFrelkaFoe, eActorCategory::Friend, 0, 6, 4, 1000000);
  player_->hp_ = player_->maxHp_ = 1000000;
  hideEverything();
  MessageLog::getInstance().Clear();
  use(b, 6);
  // Every icicle hits: its line in the backlog, one total line per target.
  int backlog = 0;
  for (const std::string& line : lines()) backlog += line[0] == '~' ? 1 : 0;
  EXPECT_EQ(backlog, 10);
  std::vector<int> taken;
  for (CActor* t : {player_, &a, &c}) taken.push_back(t->maxHp_ - t->hp_ > 0 ? 1 : 0);
  EXPECT_EQ(taken, (std::vector<int>{1, 1, 1}));
}

TEST_F(BossFrelkaTest, SeenAndUnseenEndAlike) {
  struct Case {
    const char* name;
    int index;
  };
  const Case cases[] = {{"ray", 2}, {"ice block", 1}, {"volley", 6}, {"touch", 4}, {"counter", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [seen, unseen] = SkillRun(23, [&] {
      CActor& b = boss(3, 3);
      b.facing_ = 7;
      CActor& partner = cast(kFrelkaFoe, eActorCategory::Friend, 0, 4, 4);
      carry(*player_, eItemCategory::Food, 3);
      player_->hp_ = player_->maxHp_ = 100000;
      game_.SetPower(5);
      use(b, c.index, player_);
      return std::vector<CActor*>{&b, player_, &partner};
    });
    EXPECT_EQ(seen.actors, unseen.actors);
    EXPECT_EQ(seen.deaths, unseen.deaths);
    // The ray's knock-back is its own action, which puts its line in the
    // backlog when nobody sees it: the texts must match, not the marks.
    const auto unmarked = [&](std::vector<std::string> lines) {
      if (c.index == 2) {
        for (std::string& line : lines) {
          if (!line.empty() && line[0] == '~') line.erase(0, 1);
        }
      }
      return SortedLines(lines);
    };
    EXPECT_EQ(unmarked(seen.lines), unmarked(unseen.lines));
  }
}

// The cold ware loaded into the game's own animation container, the one the
// boss moves, from an animation archive of ours in a temporary run folder.
class BossFrelkaColdWareTest : public BossFrelkaTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BossFrelkaTest::SetUp());
    run_.enter(temp_.path());
    // A set's number is its place in the archive, so empty sets fill the places before
    // kColdWareSet and the one that draws comes last.
    std::vector<std::string> sets(BossFrelka::kColdWareSet + 1, "setup_effect = nil");
    sets[BossFrelka::kColdWareSet] =
        "function setup_effect() local img = AnimSys.regist_image(4, 1, 0, 0, 10, 10, 0) "
        "AnimSys.image_anim(img, 0, 1, 10, 0, 1) AnimSys.image_animplay(img, 0, true, 0) end";
    writeTextMakingFolders(std::filesystem::path(temp_.path()) / "run/data/default/animation.spk",
                           AnimationArchive({"local none = 0"}, {"local none = 0"}, sets));
    // The archive has to be on disk before the mounts are listed, and listed before the container
    // loads it.
    addStandardMounts(FileSystem::Instance(), 0, false);
    ASSERT_TRUE(FileSystem::Instance().createMountFileList());
    CAnimContainer& anims = CAnimContainer::getInstance();
    ASSERT_TRUE(anims.createScriptManager(FileGroup::Animation, CAnimContainer::kLibrarySubgroup));
    ASSERT_TRUE(anims.Load(FileGroup::Animation, CAnimContainer::kSetSubgroup, CAnimContainer::kScriptSubgroup));
  }
  void TearDown() override {
    map_.SetCamera(nullptr);
    CAnimContainer::getInstance().Finalize();
    FileSystem::Instance().finalize();
    run_.restore();
    BossFrelkaTest::TearDown();
  }

  TempDir temp_;
  RunFolder run_;
};

TEST_F(BossFrelkaColdWareTest, TheColdWareStaysOnTheBossUnderTheCamera) {
  CActor& b = boss(6, 3);
  BossFrelka& f = frelka(b);
  f.fieldTurns_ = 5;
  CAnimContainer& anims = CAnimContainer::getInstance();
  anims.Play(BossFrelka::kColdWareSet, 0.0f, 0.0f);
  ASSERT_TRUE(anims.IsPlaying(BossFrelka::kColdWareSet));
  // The floor pixels the moves would give them.
  b.pixelPos_ = {650.0f, 350.0f};
  player_->pixelPos_ = {250.0f, 250.0f};
  // Where the set stands: its offset from the middle of the 1280 x 720 view.
  struct Case {
    const char* name;
    int mode;  // -1: no camera
    float x, y;  // a fixed camera's centre
    float lift;
    const IGameObj* followed;
    FloatPoint offset;
  };
  // The offset is the boss's floor pixel minus the view's centre: 650 - 1000 = -350 and 350 - 800
  // = -450 when scrolled, 650 - 250 = 400 and 350 - 250 = 100 when following the player. Without a
  // camera the centre is (640, 360), half of 1280 x 720, which gives 10 and -10. The lift of 24
  // changes nothing.
  const Case cases[] = {
      {"no camera: the view's corner at the origin", -1, 0, 0, 0, nullptr, {10.0f, -10.0f}},
      {"scrolled", CDungeonCamera::Fixed, 1000, 800, 0, nullptr, {-350.0f, -450.0f}},
      {"scrolled and lifted: the sets take the lift off once more", CDungeonCamera::Fixed, 1000, 800, 24, nullptr,
       {-350.0f, -450.0f}},
      {"following the leader", CDungeonCamera::Follow, 0, 0, 0, player_, {400.0f, 100.0f}},
      {"following the boss", CDungeonCamera::Follow, 0, 0, 0, &b, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDungeonCamera camera;
    if (c.mode >= 0) {
      camera.Setup(c.mode, 1280, 720, c.followed);
      camera.lift_ = c.lift;
      camera.SetPosition(c.x, c.y);
      // Update brings a following camera to its object, replacing the position set just before.
      camera.Update(0.0f);
      map_.SetCamera(&camera);
    } else {
      map_.SetCamera(nullptr);
    }
    b.GetBehaviour()->OnUpdate(0.0f);
    EXPECT_FLOAT_EQ(anims.GetSet(BossFrelka::kColdWareSet)->GetX(), c.offset.x);
    EXPECT_FLOAT_EQ(anims.GetSet(BossFrelka::kColdWareSet)->GetY(), c.offset.y);
    // camera dies at the end of this pass, so the map must let go of it first.
    map_.SetCamera(nullptr);
  }

  // The boss steps on under a fixed camera: the set goes with it.
  CDungeonCamera camera;
  camera.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
  camera.SetPosition(1000, 800);
  map_.SetCamera(&camera);
  ASSERT_TRUE(map_.SetGameObjCell(7, 4, &b));
  b.pixelPos_ = {750.0f, 450.0f};
  b.GetBehaviour()->OnPositionChanged();
  b.GetBehaviour()->OnUpdate(0.0f);
  EXPECT_FLOAT_EQ(anims.GetSet(BossFrelka::kColdWareSet)->GetX(), -250.0f);
  EXPECT_FLOAT_EQ(anims.GetSet(BossFrelka::kColdWareSet)->GetY(), -350.0f);

  // With the field over the set is left where it was.
  f.fieldTurns_ = 0;
  f.EndField();
  // The remembered x is -250. If the set still followed the boss to column 8, it would be 850 -
  // 1000 = -150.
  const float x = anims.GetSet(BossFrelka::kColdWareSet)->GetX();
  ASSERT_TRUE(map_.SetGameObjCell(8, 4, &b));
  b.pixelPos_ = {850.0f, 450.0f};
  b.GetBehaviour()->OnUpdate(0.0f);
  EXPECT_FALSE(anims.IsPlaying(BossFrelka::kColdWareSet)) << "the field's end stops it";
  EXPECT_FLOAT_EQ(anims.GetSet(BossFrelka::kColdWareSet)->GetX(), x);
  map_.SetCamera(nullptr);
}

}  // namespace
}  // namespace orrin::test
