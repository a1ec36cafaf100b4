// The great angel: its list and set-up, the stance's thresholds, voiding and
// ends, which blows are countered and by which counter, the turn counter and
// the earthquake, the hurt flash, the fall's trophy, the sword's strikes and
// race, the stars' purge, the beam's hits, the pillar's wear, the iron
// ring's timing, conditions and curse, and the seen and unseen forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/actor/actorflags.h"
#include "game/actor/actorservices.h"
#include "game/actor/actorstatus.h"
#include "game/actor/chars/greatglendrove.h"
#include "game/battle/battleservices.h"
#include "game/battle/battlesteps.h"
#include "game/condition/condition.h"
#include "game/condition/conditionset.h"
#include "game/dictionaries/itemenums.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnrules.h"
#include "game/item/cursewards.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/state/gamerandom.h"
#include "support/condition_floor.h"
#include "support/screen_body_floor.h"

namespace orrin::test {
namespace {

constexpr int kAngel = GreatGlendroveAngel::kActorType;
// A plain monster of the test database.
constexpr int kTableEnemy = 13;

class GreatGlendroveTest : public ScreenBodyFloorTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ScreenBodyFloorTest::SetUp());
    ActorServices::getInstance().unlockTrophy = [this](int trophy) { trophies_.push_back(trophy); };
    addTexts({{"const_g_pszGreatGlendroveCounter", "{0} takes the stance"},
              {"const_g_pszGodSevereEarthQuake", "{0} shakes the hall"},
              {"const_g_pszEmpyrathSword", "{0} draws the sword"},
              {"const_g_pszOverlyBrightGuestStars", "{0} rains stars"},
              {"const_g_pszGodCounterSpark", "{0} answers with a beam"},
              {"const_g_pszGodCounterOnbashira", "{0} answers with a pillar"},
              {"const_g_pszGodGlendroveIronRing", "{0} throws the iron ring"},
              {"const_g_szInactivateConditionMessage_0", "{0} lost {1}"},
              {"const_g_pszAttackActionMessage_1", "{0} struck {1} for {2} in all"},
              {"const_g_pszItemLevelDownMessage_0", "{0} worn {1}"},
              {"const_g_pszItemLevelDownMessage_1", "{0} guard worn {1}"},
              {"const_g_pszItemCurseMessage_3", "{0} shakes"},
              {"const_g_pszItemCurseMessage_4", "{0} turned into {1}"},
              {"const_g_pszItemCurseMessage_2", "{0} lost its blessing"},
              {"const_g_pszItemFlagMessage_0", "{0} cursed"}});
  }
  void TearDown() override {
    ActorServices::getInstance().unlockTrophy = nullptr;
    BattleServices::getInstance().raceKillerTarget = nullptr;
    ScreenBodyFloorTest::TearDown();
  }
  CActor& angel(int col, int row, int32_t hp = 1000) { return cast(kAngel, eActorCategory::Boss, 0, col, row, hp); }
  static GreatGlendroveAngel& behaviour(CActor& a) { return behaviourOf<GreatGlendroveAngel>(a); }
  int linesWith(const std::string& words) const {
    int n = 0;
    for (const std::string& line : lines()) n += line.find(words) != std::string::npos ? 1 : 0;
    return n;
  }
  // A damaging result from the attacker as OnDamaged sees it.
  static DamageResult blow(CActor* attacker, CActor& target, int32_t damage, int16_t skillId, bool hit = true) {
    DamageResult r = DamageResult::Initial(hit, false, skillId, 0.0f);
    r.attacker = attacker;
    r.target = &target;
    r.damage = damage;
    return r;
  }
  int queuedCounter() const {
    const std::vector<ReactionRecord> queued = queuedReactions();
    return queued.empty() ? -1 : queued.front().parameter;
  }
  std::vector<int> trophies_;
};

TEST_F(GreatGlendroveTest, ItGetsItsListAndFieldsAndNeverSteps) {
  CActor& a = angel(4, 1);
  EXPECT_EQ(SkillClassesOf(*a.GetBehaviour()),
            (SkillClasses<GreatGlendroveOnbashira, EmpyrathSword, OverlyBrightGuestStars, GreatGlendroveCounter,
                          GreatGlendroveCounterHeal, GodCounterSpark, GodCounterOnbashira, GodSevereEarthQuakeCreate,
                          GodSevereEarthQuake, GodGlendroveIronRing, GreatGlendroveAngelDead>()));
  const int ids[] = {0, 314, 315, 316, 316, 317, 318, 319, 319, 320, 0};
  const int weights[] = {0, 40, 10, 0, 0, 0, 0, 0, 0, 20, 0};
  for (int i = 0; i <= GreatGlendroveAngel::kDeadIndex; ++i) {
    const CAttackMethod* m = a.GetBehaviour()->GetAttackMethod(i);
    EXPECT_EQ(m->GetSkillId(), ids[i]) << i;
    EXPECT_EQ(m->weight_, weights[i]) << i;
    const bool chosen = i == 0 || weights[i] > 0;
    EXPECT_EQ(m->CanUse(&a), chosen) << i;
  }
  EXPECT_FLOAT_EQ(a.GetBehaviour()->GetAttackMethod(GreatGlendroveAngel::kStarsIndex)->power_, 0.2f);
  GreatGlendroveAngel& b = behaviour(a);
  b.stance_ = b.restoreDefence_ = b.stanceRequest_ = true;
  b.hpStage_ = 3;
  b.stanceTurns_ = 2;
  b.quakeCounter_ = 5;
  b.turnCounter_ = 9;
  b.flashTimer_ = 0.2f;
  a.SetVisibleShadow(true);
  b.Setup();
  EXPECT_EQ(a.GetBehaviour()->GetAttackMethodCount(), GreatGlendroveAngel::kDeadIndex + 1);
  EXPECT_FALSE(b.stance_ || b.restoreDefence_ || b.stanceRequest_);
  EXPECT_EQ(b.hpStage_ + b.stanceTurns_ + b.quakeCounter_ + b.turnCounter_, 0);
  EXPECT_EQ(b.flashTimer_, 0.0f);
  EXPECT_FALSE(a.HasVisibleShadow());
  a.SetVisibleShadow(true);
  b.OnDetach();
  EXPECT_FALSE(a.HasVisibleShadow()) << "the shadow goes again on placement";
  EXPECT_FALSE(b.MoveStep());
  EXPECT_FALSE(b.HasSprite());
  EXPECT_TRUE(IsBelowShare(1, INT32_MAX, 75)) << "the shares are worked out in 64 bits";
  EXPECT_FALSE(IsBelowShare(75, 100, 75));
}

TEST_F(GreatGlendroveTest, ABigHitPassesOneStagePerDecisionButGivesTwoStances) {
  CActor& a = angel(4, 1, 100);
  GreatGlendroveAngel& b = behaviour(a);
  a.hp_ = 20;
  MessageLog::getInstance().Clear();
  // Decision 1: the 75 % stage, the stance taken.
  EXPECT_EQ(b.DecideAttack(), 1);
  EXPECT_TRUE(b.PerformAttack());
  settle();
  EXPECT_TRUE(b.stance_);
  EXPECT_EQ(b.hpStage_, 1);
  // Decisions 2 and 3 in the stance: the 50 and 25 % stages pass, it does nothing.
  for (int stage : {2, 3}) {
    EXPECT_EQ(b.DecideAttack(), 1);
    EXPECT_FALSE(b.PerformAttack());
    EXPECT_EQ(b.hpStage_, stage);
  }
  b.EndStance();
  // The first decision after it: no stage left to pass at 20 %, but the
  // pending request takes the second stance.
  b.DecideAttack();
  EXPECT_EQ(b.hpStage_, 3);
  EXPECT_TRUE(b.PerformAttack());
  settle();
  EXPECT_TRUE(b.stance_);
  EXPECT_EQ(linesWith("takes the stance"), 2);
  b.EndStance();
  b.DecideAttack();
  EXPECT_FALSE(b.stanceRequest_) << "no third stance";
}

TEST_F(GreatGlendroveTest, TheStanceVoidsDamagingHitsAndCountsThemForTheCounter) {
  CActor& a = angel(4, 1);
  GreatGlendroveAngel& b = behaviour(a);
  b.stance_ = true;
  DamageRequest request;
  DamageResult hit = blow(player_, a, 40, 0);
  b.FilterIncomingDamage(hit, request);
  EXPECT_EQ(hit.hit, 0) << "shown as a miss";
  DamageResult nothing = blow(player_, a, 0, 0);
  b.FilterIncomingDamage(nothing, request);
  EXPECT_EQ(nothing.hit, 1);
  b.OnDamaged(nothing);
  EXPECT_EQ(queuedCounter(), -1) << "a hit of 0 triggers nothing";
  b.OnDamaged(hit);
  EXPECT_NE(queuedCounter(), -1);
  b.stance_ = false;
  DamageResult skill = blow(player_, a, 40, 0);
  b.FilterIncomingDamage(skill, request);
  EXPECT_EQ(skill.hit, 1) << "outside the stance nothing is voided, and skill hits are not halved";
  EXPECT_EQ(skill.damage, 40);
}

TEST_F(GreatGlendroveTest, FarPlainBlowsAndEveryStanceHitAreAnsweredByBeamOrPillar) {
  struct Case {
    const char* name;
    int angelCol, angelRow, col, row;
    int16_t skillId;
    bool stance;
    int counter;  // -1 none
  };
  constexpr int kSpark = GreatGlendroveAngel::kSparkIndex;
  constexpr int kPillar = GreatGlendroveAngel::kCounterOnbashiraIndex;
  const Case cases[] = {
      {"plain blow from 2", 4, 1, 4, 3, 0, false, -1},
      {"plain blow from 3 below", 4, 1, 4, 4, 0, false, kSpark},
      {"plain blow from 3, 3 columns aside below", 4, 1, 7, 4, 0, false, kSpark},
      {"skill from 3", 4, 1, 4, 4, 314, false, -1},
      {"skill in the stance", 4, 1, 5, 2, 314, true, kSpark},
      {"above it", 4, 5, 4, 1, 0, false, kPillar},
      {"6 columns aside", 1, 1, 7, 4, 0, false, kPillar},
      {"beside it in the stance", 3, 2, 4, 2, 0, true, kPillar},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& a = angel(c.angelCol, c.angelRow);
    CActor& foe = cast(kTableEnemy, eActorCategory::Friend, 0, c.col, c.row);
    behaviour(a).stance_ = c.stance;
    behaviour(a).OnDamaged(blow(&foe, a, 30, c.skillId));
    EXPECT_EQ(queuedCounter(), c.counter) << c.name;
  }
}

TEST_F(GreatGlendroveTest, AHealOrGoodConditionFromAnotherEndsTheStanceItsOwnHealNever) {
  struct Case {
    const char* name;
    bool fromAngel;
    int32_t heal;
    int condition;
    bool ends;
  };
  const Case cases[] = {{"thrown heal", false, 30, -1, true},
                        {"its own 3 % heal", true, 30, -1, false},
                        {"good condition", false, 0, static_cast<int>(eConditionType::Quick2), true},
                        {"bad condition", false, 0, static_cast<int>(eConditionType::Poisoning), false}};
  for (const Case& c : cases) {
    freshFloor();
    CActor& a = angel(4, 1);
    GreatGlendroveAngel& b = behaviour(a);
    b.stance_ = true;
    DamageResult r = blow(c.fromAngel ? &a : player_, a, 0, 0);
    r.heal = c.heal;
    r.condition = c.condition;
    b.OnDamaged(r);
    EXPECT_EQ(b.stance_, !c.ends) << c.name;
  }
}

TEST_F(GreatGlendroveTest, TheTurnCounterCallsTheQuakeAndStandsStillInTheStance) {
  CActor& a = angel(4, 1, 100);
  GreatGlendroveAngel& b = behaviour(a);
  b.OnTurnAI();
  EXPECT_EQ(b.DecideAttack(), -1);
  b.OnTurnAI();
  EXPECT_EQ(b.turnCounter_, GreatGlendroveAngel::kQuakeCallFirst);
  EXPECT_EQ(b.DecideAttack(), 1);
  EXPECT_TRUE(b.PerformAttack());
  settle();
  EXPECT_EQ(b.quakeCounter_, 1) << "the call starts the sequence";
  // The strikes come at counts 3, 6 and 11 with power from the count before it rises.
  std::vector<float> powers;
  for (int turn = 0; turn < 12; ++turn) {
    const uint16_t count = b.quakeCounter_;
    b.OnTurnAI();
    if (count == 3 || count == 6 || count == 11) {
      powers.push_back(a.GetBehaviour()->GetAttackMethod(GreatGlendroveAngel::kQuakeIndex)->power_);
    }
    settle();
  }
  EXPECT_EQ(powers, (std::vector<float>{1.5f, 3.0f, 5.5f}));
  EXPECT_EQ(b.quakeCounter_, 0);
  // In the stance the counter stands still and the angel heals 3 % a turn end.
  b.turnCounter_ = 5;
  b.stance_ = true;
  a.hp_ = 50;
  for (int turn = 0; turn < 3; ++turn) {
    b.OnTurnAI();
    settle();
  }
  EXPECT_EQ(b.turnCounter_, 5);
  EXPECT_EQ(a.hp_, 59);
  EXPECT_TRUE(b.stance_);
  b.OnTurnAI();
  settle();
  EXPECT_FALSE(b.stance_) << "over after its fourth turn end";
  EXPECT_EQ(GreatGlendroveCounterHeal::AmountOf(33), 0);
  EXPECT_EQ(GreatGlendroveCounterHeal::AmountOf(INT32_MAX), 64424509);
}

TEST_F(GreatGlendroveTest, ACounterEndsTheStanceOrHalvesTheDefenceUntilTheNextTurnEnd) {
  CActor& a = angel(4, 1);
  GreatGlendroveAngel& b = behaviour(a);
  ASSERT_TRUE(map_.SetGameObjCell(4, 4, player_));
  player_->hp_ = player_->maxHp_ = player_->baseMaxHp_ = 1000;
  a.baseDefense_ = a.defense_ = 40;
  b.stance_ = true;
  use(a, GreatGlendroveAngel::kSparkIndex, player_);
  EXPECT_FALSE(b.stance_);
  EXPECT_EQ(player_->maxHp_ - player_->hp_ > 0, true);
  const int32_t inStance = player_->maxHp_ - player_->hp_;
  EXPECT_EQ(a.defense_, 20);
  EXPECT_TRUE(b.restoreDefence_);
  b.OnTurnAI();
  const ActorStatusData& status = ActorStatusTable::Instance().GetStatus(a.actorType_, a.category_, a.rank_);
  EXPECT_EQ(a.baseDefense_, static_cast<int32_t>(status.def.Evaluate(a.level_)));
  // Outside the stance one beam hit: half of the stance's two.
  player_->hp_ = player_->maxHp_;
  use(a, GreatGlendroveAngel::kSparkIndex, player_);
  EXPECT_EQ((player_->maxHp_ - player_->hp_) * 2, inStance);
  EXPECT_EQ(GodCounterSpark::FixedDamageOf(INT32_MAX), 644245094);
}

TEST_F(GreatGlendroveTest, ThePillarWearsWeaponAndShieldDownToMinusTheirMaximum) {
  struct Case {
    const char* name;
    int32_t aug;  // INT32_MIN: minus the maximum
    bool blessed;
    bool anti;
    bool worn;
  };
  const Case cases[] = {{"plain", 40, false, false, true},
                        {"at the bottom", INT32_MIN, false, false, false},
                        {"blessed", 40, true, false, false},
                        {"AntiDeterioration", 40, false, true, false}};
  for (const Case& c : cases) {
    freshFloor();
    CActor& a = angel(4, 1);
    IItemImpl* sword = keptItem(eItemCategory::Weapon, 0);
    auto* blade = dynamic_cast<CEquipImpl*>(sword);
    ASSERT_NE(blade, nullptr);
    blade->level_ = 200;  // a maximum augment to wear down from
    const int32_t most = blade->GetMaxAug();
    ASSERT_GT(most, 40);
    blade->aug_ = c.aug == INT32_MIN ? -most : c.aug;
    if (c.blessed) sword->flags_ |= ItemStateFlags::Blessed;
    player_->equipment_[static_cast<size_t>(eEquipSlot::Weapon)] = sword;
    if (c.anti) wearWithOrb(*player_, eEquipSlot::Amulet, eOrbType::AntiDeterioration);
    const int32_t before = blade->aug_;
    MessageLog::getInstance().Clear();
    methodAt<GodCounterOnbashira>(a, GreatGlendroveAngel::kCounterOnbashiraIndex)->WearDown(player_);
    if (c.worn) {
      EXPECT_GE(before - blade->aug_, 5) << c.name;
      EXPECT_LE(before - blade->aug_, 15) << c.name;
      EXPECT_GE(blade->aug_, -most) << c.name;
      EXPECT_EQ(linesWith("worn"), 1) << c.name;
    } else {
      EXPECT_EQ(blade->aug_, before) << c.name;
      EXPECT_EQ(linesWith("worn"), 0) << c.name;
    }
  }
}

TEST_F(GreatGlendroveTest, TheQuakeSparesFloatersAndTheHurtFlashShowsBelowAThird) {
  CActor& a = angel(4, 1, 90);
  CActor& floater = cast(kTableEnemy, eActorCategory::Friend, 0, 5, 3);
  floater.conditions_.Add(static_cast<int>(eConditionType::Float), 10, false);
  auto* quake = methodAt<GodSevereEarthQuake>(a, GreatGlendroveAngel::kQuakeIndex);
  quake->Prepare(&a, nullptr, nullptr);
  ASSERT_TRUE(quake->CanExecute());
  const std::set<IGameObj*> struck(quake->targets_.begin(), quake->targets_.end());
  EXPECT_EQ(struck.count(&floater), 0u);
  EXPECT_EQ(struck.count(player_), 1u);
  EXPECT_FLOAT_EQ(quake->power_, 0.5f) << "an idle counter counts as 1";

  GreatGlendroveAngel& b = behaviour(a);
  b.OnDamaged(blow(player_, a, 5, 0));
  EXPECT_EQ(b.flashTimer_, 0.0f) << "90 of 90 is not below a third";
  a.hp_ = 29;
  b.OnDamaged(blow(player_, a, 5, 0, false));
  EXPECT_EQ(b.flashTimer_, 0.0f) << "a miss does not flash";
  b.OnDamaged(blow(player_, a, 5, 0));
  EXPECT_GT(b.flashTimer_, 0.0f);
  b.OnUpdate(0.25f);
  EXPECT_GT(b.flashTimer_, 0.0f);
  b.OnUpdate(0.06f);
  EXPECT_EQ(b.flashTimer_, 0.0f) << "just over 0.31 s";
}

TEST_F(GreatGlendroveTest, ItsFallUnlocksTheTrophyAtOnce) {
  CActor& a = angel(4, 1);
  EXPECT_TRUE(a.GetBehaviour()->ConfirmDeath(DeadInfo{}));
  EXPECT_EQ(trophies_, (std::vector<int>{GreatGlendroveAngel::kTrophy}));
  settle();
}

TEST_F(GreatGlendroveTest, TheSwordStrikesMoreTheWeakerAndAimsTheBonusAtARaceOfTheTarget) {
  struct Strikes {
    int32_t hp, maxHp;
    int n;
  };
  const Strikes strikes[] = {{100, 100, 3}, {50, 100, 4}, {10, 100, 12}, {1, 100, 20}, {1, 19, 20}, {0, 100, 20},
                             {1, INT32_MAX, 20}};
  for (const Strikes& c : strikes) EXPECT_EQ(EmpyrathSword::StrikesAt(c.hp, c.maxHp), c.n) << c.hp << "/" << c.maxHp;
  EXPECT_EQ(EmpyrathSword::DrawRace(0), -1);

  CActor& a = angel(4, 1);
  ASSERT_TRUE(map_.SetGameObjCell(4, 2, player_));
  player_->hp_ = player_->maxHp_ = player_->baseMaxHp_ = 100000;
  use(a, GreatGlendroveAngel::kSwordIndex, player_);
  EXPECT_EQ(a.raceKillerRace_, -1) << "no race bit, no race";
  EXPECT_FALSE(a.HasCondition(eConditionType::RaceKiller));
  const uint32_t races = 1u << static_cast<int>(eActorRace::Human) | 1u << static_cast<int>(eActorRace::Fairy);
  player_->raceBits_ = races;
  use(a, GreatGlendroveAngel::kSwordIndex, player_);
  ASSERT_GE(a.raceKillerRace_, 0);
  EXPECT_NE(races >> a.raceKillerRace_ & 1u, 0u);
  EXPECT_TRUE(a.HasCondition(eConditionType::RaceKiller));
  EXPECT_EQ(linesWith("in all"), 2);

  // The battle bonus reads the kept race once the visit's hook is in.
  float without = 0.0f;
  int32_t flat = 0;
  battle::CalcKillerBonus(without, flat, a, *player_, -1);
  BattleServices::getInstance().raceKillerTarget = RaceKillerRaceOf;
  float with = 0.0f;
  battle::CalcKillerBonus(with, flat, a, *player_, -1);
  EXPECT_GT(with, without);
  // Aimed at that race alone: a target of the other race only gets nothing.
  const int kept = a.raceKillerRace_;
  player_->raceBits_ = races & ~(1u << kept);
  float elsewhere = 0.0f;
  battle::CalcKillerBonus(elsewhere, flat, a, *player_, -1);
  EXPECT_EQ(elsewhere, without) << "kept race " << kept;
}

TEST_F(GreatGlendroveTest, TheStarsStrikeOneTargetTenTimesAndPurgeAtMostThreeGoodConditions) {
  CActor& a = angel(4, 1);
  ASSERT_TRUE(map_.SetGameObjCell(4, 3, player_));
  player_->hp_ = player_->maxHp_ = player_->baseMaxHp_ = 100000;
  const eConditionType good[] = {eConditionType::Quick2, eConditionType::Strengthening, eConditionType::Strong,
                                 eConditionType::Hardening, eConditionType::Activity};
  for (eConditionType type : good) player_->conditions_.Add(static_cast<int>(type), 20, false);
  player_->conditions_.Add(static_cast<int>(eConditionType::Revival), -1, false);
  player_->conditions_.GetSlot(static_cast<int>(eConditionType::Revival))->flags |= ConditionSlotFlag::Innate;
  player_->conditions_.Add(static_cast<int>(eConditionType::Poisoning), 20, false);
  MessageLog::getInstance().Clear();
  use(a, GreatGlendroveAngel::kStarsIndex);
  EXPECT_LT(player_->hp_, player_->maxHp_);
  EXPECT_EQ(linesWith("in all"), 1) << "one summed line";
  EXPECT_EQ(linesWith(" lost "), 3);
  int left = 0;
  for (eConditionType type : good) left += player_->HasCondition(type) ? 1 : 0;
  EXPECT_EQ(left, 2);
  EXPECT_TRUE(player_->HasCondition(eConditionType::Revival)) << "innate ones stay";
  EXPECT_TRUE(player_->HasCondition(eConditionType::Poisoning)) << "bad ones stay";

  // Nobody in the room: nothing is struck.
  freshFloor();
  CActor& alone = angel(4, 1);
  ASSERT_TRUE(map_.SetGameObjCell(12, 5, player_));
  MessageLog::getInstance().Clear();
  use(alone, GreatGlendroveAngel::kStarsIndex);
  EXPECT_EQ(player_->hp_, player_->maxHp_);
  EXPECT_EQ(linesWith("in all"), 0);
}

TEST_F(GreatGlendroveTest, TheIronRingLandsLaterFartherAndLaysTwoConditionsAndACurse) {
  EXPECT_NEAR(GodGlendroveIronRing::ImpactAt(300.0f), 1.2666666f, 1e-5f);
  EXPECT_NEAR(GodGlendroveIronRing::ImpactAt(500.0f), 1.4f, 1e-5f);
  const int pool[] = {42, 41, 4, 27, 24, 8, 50, 26, 0, 43};
  for (uint32_t seed : {3u, 4u, 5u, 6u}) {
    freshFloor();
    GameRandom::Instance().setSeed(seed);
    CActor& a = angel(4, 1);
    ASSERT_TRUE(map_.SetGameObjCell(4, 4, player_));
    player_->hp_ = player_->maxHp_ = player_->baseMaxHp_ = 100000;
    use(a, GreatGlendroveAngel::kIronRingIndex, player_);
    int laid = 0;
    for (int type : pool) {
      if (!player_->conditions_.IsActive(type)) continue;
      ++laid;
      if (type == static_cast<int>(eConditionType::Curse)) {
        EXPECT_EQ(player_->conditions_.GetSlot(type)->duration, 6) << seed;
      }
    }
    EXPECT_EQ(laid, 2) << seed;
  }
}

TEST_F(GreatGlendroveTest, TheRingsCurseSparesApotropaicAndResistCurseWearers) {
  // Apotropaic: the amulet shakes and nothing is cursed; one time in five it
  // turns into a cursed talisman in its place, with no equip step for the player.
  struct Case {
    uint32_t roll;
    bool turned;
  };
  for (const Case& k : {Case{19, true}, Case{20, false}}) {
    ASSERT_NO_FATAL_FAILURE(freshFloor());
    CActor& a = angel(4, 1);
    IItemImpl* sword = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(eItemCategory::Weapon), 0);
    IItemImpl* amulet = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(eItemCategory::Amulet), 0);
    ASSERT_TRUE(sword != nullptr && amulet != nullptr);
    player_->inventory_->Append(sword);
    player_->inventory_->Append(amulet);
    player_->Equip(static_cast<int>(eEquipSlot::Weapon), sword, true);
    player_->Equip(static_cast<int>(eEquipSlot::Amulet), amulet, true);
    orb(*amulet, eOrbType::Apotropaic);
    const int place = player_->inventory_->IndexOf(amulet);
    MessageLog::getInstance().Clear();
    SeedGameDraws({PercentDraw(k.roll)});
    methodAt<GodGlendroveIronRing>(a, GreatGlendroveAngel::kIronRingIndex)->CurseEquipment(player_);
    EXPECT_FALSE(sword->HasFlags(ItemStateFlags::Cursed));
    IItemImpl* held = player_->inventory_->GetAt(place);
    ASSERT_NE(held, nullptr);
    if (k.turned) {
      EXPECT_EQ(held->type_, kCurseTurnedAmuletType) << "in the old amulet's place";
      EXPECT_TRUE(held->HasFlags(ItemStateFlags::Cursed));
    } else {
      EXPECT_EQ(held, amulet);
      EXPECT_EQ(player_->GetEquipment(eEquipSlot::Amulet), amulet);
      EXPECT_FALSE(amulet->HasFlags(ItemStateFlags::Cursed));
    }
    EXPECT_EQ(linesWith("shakes"), 1);
    EXPECT_EQ(linesWith("turned into"), k.turned ? 1 : 0);
  }

  // ResistCurse: blessings go, curses never come.
  freshFloor();
  CActor& b = angel(4, 1);
  auto* ring2 = methodAt<GodGlendroveIronRing>(b, GreatGlendroveAngel::kIronRingIndex);
  IItemImpl& blessed = wear(*player_, eEquipSlot::Weapon);
  wearWithOrb(*player_, eEquipSlot::Shield, eOrbType::ResistCurse);
  blessed.flags_ |= ItemStateFlags::Blessed;
  for (int i = 0; i < 60; ++i) ring2->CurseEquipment(player_);
  EXPECT_FALSE(blessed.HasFlags(ItemStateFlags::Blessed));
  EXPECT_FALSE(blessed.HasFlags(ItemStateFlags::Cursed));
  EXPECT_EQ(linesWith("cursed"), 0);
}

TEST_F(GreatGlendroveTest, TheRingsCurseTakesOnlyWhatACurseMayTake) {
  // One worn item, struck by the curse (the draw 80 does not pass it by):
  // its blessing goes whatever it is, the curse only where a curse may take it.
  struct Case {
    const char* name;
    eItemCategory category;
    const char* type;  // by name; null: type 0
    uint16_t flags;
    bool cursedAfter;
    int cursedLines;
    int blessingLines;
  };
  const Case cases[] = {
      {"a plain sword", eItemCategory::Weapon, nullptr, 0, true, 1, 0},
      {"a blessed sword", eItemCategory::Weapon, nullptr, ItemStateFlags::Blessed, true, 1, 1},
      {"a sword already cursed", eItemCategory::Weapon, nullptr, ItemStateFlags::Cursed, true, 0, 0},
      {"the amulet that cannot be cursed", eItemCategory::Amulet, "ApotropaicTalisman", 0, false, 0, 0},
      {"that amulet blessed", eItemCategory::Amulet, "ApotropaicTalisman", ItemStateFlags::Blessed, false, 0, 1},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(freshFloor());
    CActor& a = angel(4, 1);
    const int category = static_cast<int>(c.category);
    IItemImpl* item = CDungeonItemManager::GetInstance()->CreateItem(
        category, c.type != nullptr ? ItemTypeNamed(category, c.type) : 0);
    ASSERT_NE(item, nullptr) << c.name;
    player_->inventory_->Append(item);
    player_->Equip(c.category == eItemCategory::Amulet ? static_cast<int>(eEquipSlot::Amulet)
                                                        : static_cast<int>(eEquipSlot::Weapon),
                   item, true);
    ASSERT_EQ(AmuletTakingCurse(*player_), nullptr) << c.name;
    item->flags_ |= c.flags;
    MessageLog::getInstance().Clear();
    SeedGameDraws({PercentDraw(80)});
    methodAt<GodGlendroveIronRing>(a, GreatGlendroveAngel::kIronRingIndex)->CurseEquipment(player_);
    EXPECT_EQ(item->HasFlags(ItemStateFlags::Cursed), c.cursedAfter) << c.name;
    EXPECT_FALSE(item->HasFlags(ItemStateFlags::Blessed)) << c.name;
    EXPECT_EQ(linesWith(" cursed"), c.cursedLines) << c.name;
    EXPECT_EQ(linesWith("lost its blessing"), c.blessingLines) << c.name;
  }
}

TEST_F(GreatGlendroveTest, SeenAndUnseenUsesEndAlike) {
  struct Case {
    const char* name;
    int index;
    bool targeted;
  };
  const Case cases[] = {{"pillar slam", GreatGlendroveAngel::kOnbashiraIndex, false},
                        {"sword", GreatGlendroveAngel::kSwordIndex, true},
                        {"stars", GreatGlendroveAngel::kStarsIndex, false},
                        {"beam", GreatGlendroveAngel::kSparkIndex, true},
                        {"pillar", GreatGlendroveAngel::kCounterOnbashiraIndex, true},
                        {"ring", GreatGlendroveAngel::kIronRingIndex, true}};
  for (const Case& c : cases) {
    for (uint32_t seed : {21u, 22u}) {
      ExpectSeenAndUnseenAlike(SkillRun(seed,
                                        [&] {
                                          CActor& a = angel(4, 1);
                                          EXPECT_TRUE(map_.SetGameObjCell(4, 2, player_));
                                          player_->hp_ = player_->maxHp_ = 5000;
                                          use(a, c.index, c.targeted ? player_ : nullptr);
                                          return std::vector<CActor*>{&a, player_};
                                        }),
                               std::string(c.name) + " seed " + std::to_string(seed));
    }
  }
}

}  // namespace
}  // namespace orrin::test
