// The drug kinds from Dokudami on (the quake and the rocket are in drugkindsfloor.cpp).
#include "game/item/drugkindslater.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/command/cmdactor.h"
#include "game/action/screenactions.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/detonateaction.h"
#include "game/actor/actor.h"
#include "game/actor/chars/characters.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/actor/playercontroller.h"
#include "game/condition/condition.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformfire.h"
#include "game/dungeon/landformkinds.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/itemeffects.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/soundenums.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamedata.h"
#include "game/state/consttext.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

using C = eConditionType;
using D = eDrugType;
using E = eEffectType;

// Not a length in itself: table rows and the drunk roll hand this value on as the turns when they
// choose no count of their own, while rows such as Hyakkaryouran pass real numbers like 40.
constexpr int16_t kLaterDefaultTurns = -1;
// Added to the delay in NaturalWater, so the idle animation is queued later than the damage
// animation instead of at the same moment.
constexpr float kLaterStandAfterHurt = 0.2f;
constexpr int kPartyPowerPopupKind = 3;
// Marks a row without an effect. ConditionDrug tests for it before PlayEffect, so it is never
// passed on as an effect number; WaftagePotion is the row that uses it.
constexpr int kLaterNoEffect = -1;
// The screen animations of the two floor-flag alcohols.
constexpr int kHeartlessScreenAnimation = 65;
constexpr int kUnfeelingScreenAnimation = 66;

// ---- conditions in order ----

struct LaterTimedCondition {
  C condition;
  int16_t turns;
};

// One drug type and what it gives. The conditions are given from left to right, so their order in
// a row is the order in which the target gets them.
struct LaterConditionRow {
  D type;
  int effect;
  float offsetY;
  // An initializer_list only points at its elements. The arrays behind these lists live as long as
  // kConditionRows because they are written in its initializer; a row built inside a function and
  // returned from it would point at dead storage.
  std::initializer_list<LaterTimedCondition> conditions;
  // When set, one extra draw for HardDrinker or Drunk follows after the listed conditions.
  bool drunkRoll;
};

constexpr float kLaterLowOffset = 25.0f;
constexpr float kLaterSakeOffset = 50.0f;
constexpr float kLaterUsualOffset = -10.0f;

// Searched from the top by type, and the first match wins, so a second row for the same type would
// have no effect. A drug of ConditionDrug whose type has no row does nothing beyond the base step.
const LaterConditionRow kConditionRows[] = {
    {D::StrongDrink, EffectTypeOf(E::fx080), kLaterUsualOffset, {{C::Strong, kLaterDefaultTurns}}, false},
    {D::MightyDrink, EffectTypeOf(E::fx110), kLaterUsualOffset, {{C::Invincible, kLaterDefaultTurns}}, false},
    {D::SpeedUpDrink, EffectTypeOf(E::fx083), kLaterUsualOffset, {{C::Quick, kLaterDefaultTurns}}, false},
    {D::SleepingDrink, EffectTypeOf(E::Sleeping_Drug), kLaterUsualOffset, {{C::Sleep, kLaterDefaultTurns}}, false},
    {D::SlowmoDrink, EffectTypeOf(E::fx028), kLaterUsualOffset, {{C::Slow, kLaterDefaultTurns}}, false},
    {D::Sake, EffectTypeOf(E::fx118), kLaterUsualOffset, {{C::Drunk, kLaterDefaultTurns}}, false},
    {D::Tea, EffectTypeOf(E::akaiekitai_kocha), kLaterLowOffset, {{C::Good, kLaterDefaultTurns}}, false},
    {D::RedPotion, EffectTypeOf(E::akaiekitai_kocha), kLaterLowOffset, {{C::Bad, kLaterDefaultTurns}}, false},
    {D::WaftagePotion, kLaterNoEffect, kLaterUsualOffset, {{C::Float, kLaterDefaultTurns}}, false},
    {D::MuscleRelaxants, EffectTypeOf(E::Dokuyaku), kLaterUsualOffset, {{C::Flaccid, kLaterDefaultTurns}}, false},
    {D::Quorvale, EffectTypeOf(E::fx089), kLaterUsualOffset, {{C::Revival, kLaterDefaultTurns}}, false},
    {D::Syutendouji, EffectTypeOf(E::fx119), kLaterSakeOffset, {{C::HardDrinker, kLaterDefaultTurns}}, false},
    {D::Vermolt,
     EffectTypeOf(E::fx119),
     kLaterSakeOffset,
     {{C::BloodFeeding, kLaterDefaultTurns}, {C::Good, kLaterDefaultTurns}},
     false},
    {D::ThreeStepKiller, EffectTypeOf(E::fx089), kLaterUsualOffset, {{C::ThreeStepKiller, kLaterDefaultTurns}}, false},
    {D::StealthDrink, EffectTypeOf(E::fx089), kLaterUsualOffset, {{C::Stealth, kLaterDefaultTurns}}, false},
    {D::SuperMario, EffectTypeOf(E::fx089), kLaterUsualOffset, {{C::Giant, kLaterDefaultTurns}}, false},
    {D::NyudouDrug, EffectTypeOf(E::fx089), kLaterUsualOffset, {{C::Armor, kLaterDefaultTurns}}, false},
    {D::Syouhurougetu,
     EffectTypeOf(E::fx089),
     kLaterUsualOffset,
     {{C::Superhard, kLaterDefaultTurns}, {C::Armor, kLaterDefaultTurns}},
     true},
    {D::Hyakkaryouran,
     EffectTypeOf(E::fx089),
     kLaterUsualOffset,
     {{C::Strong, 40}, {C::Strengthening, 40}, {C::Hardening, 40}, {C::Armor, 40}},
     true},
    {D::MiracleMose,
     EffectTypeOf(E::fx089),
     kLaterUsualOffset,
     {{C::Strong, 40}, {C::MightyGuard, 40}, {C::Float, 100}, {C::Quick, 20}, {C::Revival, 40}},
     false},
    {D::FantasyDominated, EffectTypeOf(E::fx089), kLaterUsualOffset, {{C::Float, 100}, {C::Quick2, 20}}, true},
    // Kachohugetsu's conditions, before its maximum power step.
    {D::Kachohugetsu,
     EffectTypeOf(E::fx089),
     kLaterUsualOffset,
     {{C::Strong, kLaterDefaultTurns}, {C::Strengthening, kLaterDefaultTurns}},
     true},
};

// Returns a pointer into the static table, or null when no row has the type. Callers may keep the
// pointer and must not free it.
const LaterConditionRow* FindConditionRow(int drugType) {
  // The served sakes have no rows of their own: each type from FirstServedSake to LastServedSake,
  // both ends included, is looked up as Sake. Types placed between those two enum values therefore
  // become plain sake here.
  if (drugType >= static_cast<int>(D::FirstServedSake) && drugType <= static_cast<int>(D::LastServedSake)) {
    drugType = static_cast<int>(D::Sake);
  }
  for (const LaterConditionRow& row : kConditionRows) {
    if (static_cast<int>(row.type) == drugType) return &row;
  }
  return nullptr;
}

bool IsDrugBoss(const CActor& actor) { return actor.category_ == eActorCategory::Boss; }
bool IsDrugSealed(const CActor& actor) { return actor.HasCondition(C::Sealed); }
// raceBits_ holds one bit per race, at the position given by the enum value, so an actor can have
// several races at once. The shift binds tighter than the &: for a race of value 3 the test reads
// bit 3, the one worth 8.
bool HasDrugRace(const CActor& actor, eActorRace race) { return (actor.raceBits_ >> static_cast<int>(race) & 1u) != 0; }
// The teas and OnTheRock hurt Spirit-race actors other than the player instead of healing them.
bool IsHurtAsSpirit(const CActor& actor) {
  return actor.category_ != eActorCategory::Player && HasDrugRace(actor, eActorRace::Spirit);
}

// Callers read the result as extra percent on top of 100. With a rate of 50, the 20 points of a
// tea become 20 * 150 / 100 = 30; with 0 the amount stays as it is.
uint32_t DrugCaffeineRate(const CActor& actor) {
  return GetEquippedOrbRate(static_cast<int32_t>(eOrbType::Caffeine), &actor);
}

// Either the orb or the stable state is enough. PoisonDrink and SweetPoison both ask here, so a
// new way of refusing power loss belongs in this test.
bool RefusesDrugPowerLoss(const CActor& actor) {
  return actor.FindEquipOrb(static_cast<int>(eOrbType::Antibody)) ||
         actor.HasStable(static_cast<int>(eStableState::InvalidPowerDown));
}

// A free function, so that RaisePartyPower can either call it directly or bind it into a queued
// call.
void ShowPartyPowerGain(CActor* actor, int gain) {
  if (actor != nullptr) actor->ShowDamagePopup(kPartyPowerPopupKind, gain, 0.0f);
}

// Looks the game data up when it runs, which may be later than when it was queued, and does
// nothing if there is none.
void SetPartyPower(uint32_t value) {
  if (GameData* game = ItemServices::getInstance().gameData) game->SetPower(value);
}

void SetDrugFloorFlag(uint16_t flag) {
  // The flag is OR-ed in, so rules already set for the floor stay set and drinking the same
  // alcohol twice changes nothing more.
  if (DungeonRunRecord* status = GetFloorStatus()) status->floorState.floorRuleFlags |= flag;
}

}  // namespace

namespace {

// The drunk roll: HardDrinker on a first draw of 0 in 100, else Drunk on a
// second draw of 9 or less.
template <class Give>
void RollDrunk(Give&& give) {
  auto& random = GameRandom::Instance();
  // The second draw is made only when the first one fails. That gives 1 in 100 for HardDrinker and
  // 99/100 * 10/100, or 9.9 in 100, for Drunk, and never both. The number of values taken from the
  // shared generator varies with the outcome.
  if (random.nextUInt32() % 100 == 0) {
    give(C::HardDrinker);
  } else if (random.nextUInt32() % 100 <= 9) {
    give(C::Drunk);
  }
}

// Each condition of the row in order, then the drunk roll when the row has it.
template <class Give>
void GiveConditionRow(const LaterConditionRow& row, Give&& give) {
  for (const LaterTimedCondition& entry : row.conditions) give(entry.condition, entry.turns);
  // The roll knows only conditions, so this wrapper adds the default turns. Rows with fixed turns,
  // such as Hyakkaryouran with 40, still give drunkenness with the default.
  if (row.drunkRoll) RollDrunk([&](C condition) { give(condition, kLaterDefaultTurns); });
}

}  // namespace

void ConditionDrug::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  // The base step comes first and gets a null user even when there is one. It runs before the
  // target is tested, so it must cope with a null target; everything after it needs a target.
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  const LaterConditionRow* row = FindConditionRow(type_);
  if (target == nullptr || row == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  if (row->effect != kLaterNoEffect) PlayEffect(scene, row->effect, 50.0f, row->offsetY);
  // The lambda binds the scene, leaving GiveConditionRow to handle only order and chance.
  // Kachohugetsu uses the same helper with its own scene.
  GiveConditionRow(*row, [&](C condition, int16_t turns) { GiveCondition(scene, condition, turns); });
}

void AreaConditionDrug::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  // FamousSake is the only type tested for; every other type built on this class falls to the else
  // branch and slows the area.
  if (type_ == static_cast<int16_t>(D::FamousSake)) {
    ApplyAreaCondition(sequence, user, target, delay, 119, C::Drunk, kLaterSakeOffset);
  } else {
    ApplyAreaCondition(sequence, user, target, delay, 28, C::Slow);
  }
}

// ---- heals and the maximum HP ----

void Dokudami::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, 25);
  // Five points plus 5 percent of the rate, rounded down: rate 0 gives 5, rate 50 gives 750 / 100
  // = 7, and the next point comes at rate 60. The 64-bit product cannot wrap for a 32-bit rate.
  const auto gain = static_cast<int32_t>((500 + 5 * uint64_t{DrugCaffeineRate(*target)}) / 100);
  Change(scene, MakeDelegator(&itemfx::RaiseBaseMaxHp, target, gain));
  Log(scene, "const_g_pszHealMessage_1", gain);
}

void TeaDrug::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const bool gyokuro = type_ == static_cast<int16_t>(D::Gyokuro);
  const Scene scene = MakeScene(sequence, user, target, delay);
  // Used only as damage for spirits. The healing below works out its own amount, so the caffeine
  // rate has no part in this base.
  const float base = gyokuro ? 100.0f : 20.0f;
  if (IsHurtAsSpirit(*target)) {
    ComputedDamage(scene, base);
    return;
  }
  PlayEffect(scene, gyokuro ? 50 : 122);
  const uint64_t rate = DrugCaffeineRate(*target);
  // A target with HP to regain is healed; one at full HP gets a higher maximum instead, 3 points
  // for Gyokuro and 1 for the other tea.
  if (target->hp_ < target->maxHp_) {
    // Both forms apply the same percentage: at rate 25 Gyokuro heals 125 and the other tea 20 *
    // 125 / 100 = 25. The cap is applied while the value is still 64-bit, so the narrowing to
    // int32_t cannot turn a huge rate into a negative heal.
    const uint64_t amount = gyokuro ? 100 + rate : 20 * (100 + rate) / 100;
    Heal(scene, static_cast<int32_t>(std::min<uint64_t>(amount, kMaxActorHp)));
  } else {
    RaiseMaxHpWithLine(scene, gyokuro ? 3 : 1);
  }
  // Runs after a heal as well as after a raised maximum, but not for spirits, who have already
  // left the method.
  if (gyokuro) CureWithLine(scene);
}

void ElixirOfBrenthal::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  // Only actors outside the player's side die of it. A poison-fed actor on the player's side goes
  // on to the full heal like anyone else.
  if (!target->IsPlayerSide() && IsFedByPoison(*target)) {
    KillTarget(scene, "const_g_pszAntidoteMessage_1");
    return;
  }
  PlayEffect(scene, 50);
  if (target->hp_ < target->maxHp_) {
    // Heals exactly what is lacking, so 30 of 100 HP asks for 70. At full HP that amount would be
    // 0, which is why the other branch raises the maximum by 10 instead.
    Heal(scene, target->maxHp_ - target->hp_);
  } else {
    constexpr int32_t kRaise = 10;
    RaiseMaxHpWithLine(scene, kRaise);
  }
  CureWithLine(scene);
  RestorePower(scene);
}

void GoodMedicine::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, 133);
  // Two fifths of the maximum, multiplied before dividing to lose less: 99 gives 198 / 5 = 39,
  // where 99 / 5 * 2 would give 38. The 64-bit factor keeps the doubling from overflowing.
  Heal(scene, static_cast<int32_t>(2 * int64_t{target->maxHp_} / 5));
  RestorePower(scene);
}

void GreenJuice::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, 122);
  // Here the fifth is taken first and rounded down, then raised by the caffeine rate. A maximum of
  // 99 with rate 50 gives 19, then 150 * 19 / 100 = 28; a maximum below 5 heals nothing.
  const uint64_t amount = (100 + uint64_t{DrugCaffeineRate(*target)}) * uint64_t(target->maxHp_ / 5) / 100;
  Heal(scene, static_cast<int32_t>(std::min<uint64_t>(amount, kMaxActorHp)));
  Change(scene, MakeDelegator(target, &CActor::ClearBadConditions));
}

void OnTheRock::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  if (IsHurtAsSpirit(*target)) {
    // Spirits other than the player take a base damage of three quarters of their maximum HP, 74
    // for a maximum of 99, and get none of the benefits below.
    ComputedDamage(scene, static_cast<float>(int64_t{target->maxHp_} * 75 / 100));
    return;
  }
  const uint64_t rate = DrugCaffeineRate(*target);
  // The base gain is 5 for a wounded target and 7 for one at full HP, each raised by the caffeine
  // rate and rounded down. Rate 50 turns them into 7 and 10.
  const uint64_t gain = target->hp_ < target->maxHp_ ? (500 + 5 * rate) / 100 : (700 + 7 * rate) / 100;
  // This is the new base maximum, not the gain. A negative base counts as 0 before adding, so the
  // unsigned sum cannot wrap, and the result stops at kMaxActorHp.
  const auto raised = static_cast<int32_t>(std::min<uint64_t>(uint64_t(std::max(target->baseMaxHp_, 0)) + gain,
                                                              kMaxActorHp));
  PlayEffect(scene, 133);
  // The difference is taken from the real base, so the cap carries over: 3 points below the limit,
  // a gain of 5 raises it by only 3. The raise comes before the heal, whose amount is the whole
  // new base maximum.
  Change(scene, MakeDelegator(&itemfx::RaiseBaseMaxHp, target, raised - target->baseMaxHp_));
  Heal(scene, raised);
  Change(scene, MakeDelegator(target, &CActor::ClearBadConditions));
}

// ---- party power ----

namespace {

// The party power raised to `wanted`: a popup of the gain and the new value,
// deferred when animated; nothing when there is no gain (the gauge full, or
// refused), and no popup of 0 in either form.
void RaisePartyPower(CCommandController& sequence, CActor* target, float delay, bool animated, uint32_t wanted) {
  const GameData* game = ItemServices::getInstance().gameData;
  // With no game data the present power counts as 0.
  const uint32_t current = game != nullptr ? game->BarrageStock() : 0;
  // Also protects the subtraction below: both values are unsigned, so a wanted value under the
  // current one would wrap to a huge gain.
  if (current >= wanted) return;
  const int gain = static_cast<int>(wanted - current);
  if (animated) {
    // Gain and target value are worked out now and bound into the two calls, popup first. The
    // second call writes `wanted` as an absolute value and does not add to whatever the power is
    // by then.
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&ShowPartyPowerGain, target, gain), delay);
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&SetPartyPower, wanted), delay);
  } else {
    ShowPartyPowerGain(target, gain);
    SetPartyPower(wanted);
  }
}

// The party power the player would reach by `gain` (a share of the maximum
// when `percentOfMax`), or the present one under PIrreversible.
uint32_t PartyPowerAfter(const CActor& player, uint32_t gain, bool percentOfMax) {
  const GameData* game = ItemServices::getInstance().gameData;
  const uint32_t current = game != nullptr ? game->BarrageStock() : 0;
  // Handing back the present value makes RaisePartyPower see no gain, so the refusal needs no
  // branch of its own there.
  if (player.HasCondition(C::PIrreversible)) return current;
  const auto most = static_cast<uint32_t>(std::max(player.GetMaxBarrage(), 0));
  // With a maximum of 150, a gain of 30 adds 45 points as a share and 30 as a plain number.
  const uint64_t add = percentOfMax ? uint64_t{most} * gain / 100 : gain;
  // When the present power is already above the maximum, the result is lower than the present
  // value; RaisePartyPower then leaves the power alone, so it is not reduced.
  return static_cast<uint32_t>(std::min<uint64_t>(current + add, most));
}

}  // namespace

void GoodCan::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, 133);
  // Party power is for the player alone. The effect and the heal of a fifth of the maximum HP
  // reach other targets too.
  if (target->category_ == eActorCategory::Player) {
    RaisePartyPower(sequence, target, delay, scene.animated, PartyPowerAfter(*target, 10, false));
  }
  Heal(scene, target->maxHp_ / 5);
}

void PartyPowerDrug::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const bool wine = type_ == static_cast<int16_t>(D::SeaCucumberWine);
  const bool player = target->category_ == eActorCategory::Player;
  // Apart from the wine, this class has nothing for targets other than the player, so it leaves
  // before any effect is played.
  if (!wine && !player) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, wine ? 25 : 89);
  if (wine) {
    GiveCondition(scene, C::Float);
    GiveCondition(scene, C::Superhard, 5);
  }
  // The two numbers have different units: the wine gives 30 percent of the maximum, the other
  // drugs a flat 10 points. The last argument chooses between them and has to change along with
  // the number.
  if (player) RaisePartyPower(sequence, target, delay, scene.animated, PartyPowerAfter(*target, wine ? 30 : 10, wine));
}

// ---- power ----

void MuscleDrink::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, 17);
  // At the power limit the drink ends after its effect, so Flaccid is not removed either.
  if (target->power_ >= kMaxActorPower) return;
  RaisePowerByOne(scene);
  RemoveCondition(scene, C::Flaccid);
}

void Kachohugetsu::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, 89);
  // The result of the lookup is used without a null test, so the Kachohugetsu row has to stay in
  // kConditionRows. Only its conditions and drunk roll count here; the effect comes from the line
  // above.
  GiveConditionRow(*FindConditionRow(type_), [&](C condition, int16_t turns) { GiveCondition(scene, condition, turns); });
  RaiseMaxPowerByTwo(scene);
}

void OgreKillerSake::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, 119, 50.0f, kLaterSakeOffset);
  // Unlike the spirit test of the teas, this one makes no exception for the player. Ogres get the
  // three weakening conditions and leave without the maximum power gain.
  if (HasDrugRace(*target, eActorRace::Ogre)) {
    for (C condition : {C::Flaccid, C::Weaken, C::Soften}) GiveCondition(scene, condition);
    return;
  }
  for (C condition : {C::Strong, C::Strengthening, C::Good}) GiveCondition(scene, condition);
  RaiseMaxPowerByTwo(scene);
}

void PoisonDrink::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  // An actor that feeds on poison only gains a level: no effect from here, no Slow and no damage.
  if (IsFedByPoison(*target)) {
    Change(scene, MakeDelegator(&CDrugImpl::LevelUp, target));
    return;
  }
  PlayEffect(scene, 27);
  // Zero stands for two cases, a refused loss and a power of 1 or less, and both skip the step
  // below. Otherwise power 8 becomes 7 and the message reports 1. Slow and the damage follow in
  // either case.
  const int lowered = RefusesDrugPowerLoss(*target) ? 0 : target->power_ - 1;
  if (lowered > 0) {
    Log(scene, "const_g_pszDamageMessage_4", target->power_ - lowered);
    Change(scene, MakeDelegator(&itemfx::SetPowerAndRecalc, target, lowered));
  }
  GiveCondition(scene, C::Slow);
  ComputedDamage(scene, 5.0f);
}

void SweetPoison::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, 89);
  // Handed to each ApplyToTarget call, so that when the drink itself is animated, neighbours on
  // unseen cells are animated too.
  const bool watched = scene.animated;
  ApplyToTarget(sequence, user, target, delay, watched);
  CDungeonMap* map = target->floorMap_;
  // Without a user only the target is affected. With one, the living actors on the cells around it
  // get the same treatment, after the target.
  if (user == nullptr || map == nullptr) return;
  IGameObj* around[DirectionCount];
  map->GetNeighbours(around, eGameObjType::Actor, target->GetPoints());
  for (IGameObj* obj : around) {
    CActor* actor = AsActor(obj);
    // Entries of the array need not hold an actor, so each is tested for null before it is asked
    // whether it lives. There is no test of sides: allies and the user can be hit as well.
    if (actor != nullptr && actor->IsAlive()) ApplyToTarget(sequence, user, actor, delay, watched);
  }
}

void SweetPoison::ApplyToTarget(CCommandController& sequence, CActor* user, CActor* actor, float delay,
                                bool watched) const {
  const bool shown = IsSeenCell(actor);
  const Scene scene{sequence, user, actor, delay, watched || shown};
  PlayEffect(scene, 89);
  if (IsFedByPoison(*actor)) {
    Change(scene, MakeDelegator(&SweetPoison::LevelUp, actor));
    return;
  }
  // Power falls straight to 1, not by one point as with PoisonDrink. Power 8 logs a loss of 7, and
  // a power below 2 has nothing to give.
  if (actor->power_ < 2 || RefusesDrugPowerLoss(*actor)) return;
  Log(scene, "const_g_pszDamageMessage_4", actor->power_ - 1);
  Change(scene, MakeDelegator(&itemfx::SetPowerAndRecalc, actor, 1));
}

// Takes the place of CDrugImpl::LevelUp for this drug, and only because the delegator names
// SweetPoison. The player's side gains one level; others can jump far.
void SweetPoison::LevelUp(CActor* actor) {
  if (actor == nullptr || itemfx::RefusesLevelChange(*actor)) return;
  if (actor->IsPlayerSide()) {
    if (actor->level_ < kMaxActorLevel) itemfx::QueueLevelChange(actor, 1);
    return;
  }
  auto& random = GameRandom::Instance();
  // A level of 0 or less means the actor is counted by rank. It first goes to the top rank in one
  // step: with 4 ranks and rank 1, the change is 3 - 1 = 2.
  if (actor->level_ <= 0) {
    const int topRank = actor->GetStatusRankCount() - 1;
    if (actor->rank_ < topRank) {
      itemfx::QueueLevelChange(actor, topRank - actor->rank_);
      return;
    }
    // Already at the top rank, the actor moves over to numbered levels. The level is written at
    // once so that the queued change counts from 1; the draw adds 0 to 99 levels, so it may add
    // none.
    actor->level_ = 1;
    itemfx::QueueLevelChange(actor, static_cast<int>(random.nextUInt32() % 100));
    return;
  }
  if (actor->level_ < kMaxActorLevel) itemfx::QueueLevelChange(actor, static_cast<int>(random.nextUInt32() % 100));
}

// ---- levels ----

void EnervationDrink::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, 49);
  // The same routine serves RegressionMedicine and NaturalWater, so a change to it shows in all
  // three drugs.
  Change(scene, MakeDelegator(&CDrugImpl::LevelDown, target));
}

void LSD::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, 54);
  // This is the base version, shared with PoisonDrink and NaturalWater, not the larger jump of
  // SweetPoison.
  Change(scene, MakeDelegator(&CDrugImpl::LevelUp, target));
}

void RegressionMedicine::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, 49);
  for (CActor* actor : CollectAreaTargets(user, target)) {
    // Each actor gets its own scene: it is animated if the drink is, or if that actor's own cell
    // is seen. The effect above plays once, for the target only.
    const Scene each{sequence, user, actor, delay, scene.animated || IsSeenCell(actor)};
    Change(each, MakeDelegator(&CDrugImpl::LevelDown, actor));
  }
}

void EatingHistory::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, 89);
  Change(scene, MakeDelegator(&EatingHistory::Erase, target));
}

// Takes only the target, since it can run after the item is gone. Its conditions are therefore
// tested here, against the actor as it is when the call runs.
void EatingHistory::Erase(CActor* target) {
  if (target == nullptr || (target->stateFlags_ & ActorState::Hidden) != 0 || IsDrugBoss(*target) ||
      target->FindEquipOrb(static_cast<int>(eOrbType::AntiLeveldown))) {
    return;
  }
  if (target->IsPlayerSide()) {
    // The player's side is never removed, only put back to level 1: level 7 gets a change of -6,
    // and level 1 gets none.
    if (target->level_ >= 2) itemfx::QueueLevelChange(target, 1 - target->level_);
    return;
  }
  if (target->HasStable(static_cast<int>(eStableState::InvalidIde))) return;
  CDungeonMap* map = target->floorMap_;
  if (map == nullptr) return;
  // An ordinary enemy takes its whole kind along. Other actors, and enemies excluded as targets,
  // vanish alone.
  if (target->category_ == eActorCategory::Enemy && !target->IsExcludedAsTarget()) {
    // The actors are gathered first and destroyed in a second loop, so the object list is not
    // walked while its members are being removed.
    std::vector<CActor*> kin;
    if (const CGameObjManager* objects = CGameObjManager::FindInstance()) {
      for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
        CActor* actor = AsActor(obj);
        // Kin means visible enemies of the same actor type. The boss, orb and InvalidIde tests
        // above were made for the target only and are not repeated for them.
        if (actor == nullptr || actor == target || actor->category_ != eActorCategory::Enemy ||
            actor->actorType_ != target->actorType_ || (actor->stateFlags_ & ActorState::Hidden) != 0 ||
            actor->IsExcludedAsTarget()) {
          continue;
        }
        kin.push_back(actor);
      }
    }
    for (CActor* actor : kin) {
      map->UnlinkGameObj(actor);
      map->DestroyGameObj(actor);
    }
  }
  // The target goes last because the search above compares against it. Each actor is unlinked from
  // the map before it is destroyed, and the pointer must not be used afterwards.
  map->UnlinkGameObj(target);
  map->DestroyGameObj(target);
  if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->playSe(279);
}

// ---- by actor type ----

void NaturalWater::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  // Bosses and sealed actors skip the shrinking and thriving branches and fall through to the
  // later tests, often ending at PlainWater.
  const bool guarded = IsDrugBoss(*target) || IsDrugSealed(*target);
  if (HasTrait(*target, Trait::ShrinksInNaturalWater) && !guarded) {
    // True while there is something left to lose: level 5 passes, and so does level 0 with rank 2.
    // Level 1, or level 0 with rank 0, is the bottom, where the water kills instead unless
    // InvalidDeath forbids it.
    if (target->level_ != 1 && (target->level_ > 0 || target->rank_ > 0)) {
      Change(scene, MakeDelegator(&CDrugImpl::LevelDown, target));
      if (scene.animated) {
        sequence.Emplace<CCmdDamageAnim>(target, false, delay);
        sequence.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, delay);
        sequence.Emplace<CCmdIdleAnim>(target, delay + kLaterStandAfterHurt, true);
      }
      Log(scene, "const_g_pszNaturalWaterMessage_1");
    } else if (!target->HasStable(static_cast<int>(eStableState::InvalidDeath))) {
      KillTarget(scene, "const_g_pszNaturalWaterMessage_2");
    }
    return;
  }
  // Only sealing protects here. A boss with this trait dissolves, as `guarded` is not asked.
  if (HasTrait(*target, Trait::DissolvesInNaturalWater) && !IsDrugSealed(*target)) {
    KillTarget(scene, nullptr);
    return;
  }
  // The player is left out, so a player with this trait goes on to the tests below.
  if (HasTrait(*target, Trait::ThrivesInNaturalWater) && target->category_ != eActorCategory::Player && !guarded) {
    Change(scene, MakeDelegator(&CDrugImpl::LevelUp, target));
    GiveCondition(scene, C::Good);
    GiveCondition(scene, C::Strong);
    return;
  }
  // Pollendrea's watered flag belongs to her character class, which comes later.
  if (HasTrait(*target, Trait::SealedByNaturalWater)) {
    GiveCondition(scene, C::Sealed);
    return;
  }
  PlainWater(scene);
}

void HotWater::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  if (HasTrait(*target, Trait::SteamsInHotWater) ||
      (HasTrait(*target, Trait::SteamsInHotWaterAsPlayer) && target->category_ == eActorCategory::Player)) {
    constexpr int kSteamEffect = EffectTypeOf(E::fx109);
    // Animated whatever is seen, because this branch leads to a story scene and must not depend on
    // the cell being in view.
    const Scene always{sequence, user, target, delay, true};
    PlayEffect(always, kSteamEffect);
    sequence.Emplace<CCmdDamageAnim>(target, false, delay);
    // Starts once the steam effect has run its length, counted from the same delay. The function
    // is bound with the target alone, so it does not need the item to exist by then.
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&HotWater::StartSteamScene, target),
                                       delay + CEffect::GetDuration(kSteamEffect));
    return;
  }
  if (!HasTrait(*target, Trait::MeltsInHotWater) ||
      target->HasStable(static_cast<int>(eStableState::InvalidDeath))) {
    PlainWater(scene);
    return;
  }
  KillTarget(scene, nullptr);
}

void HotWater::StartSteamScene(CActor* target) {
  // The story service is an optional callback and may be empty. The scene receives the actor's
  // handle, not its pointer, and a failed start is only logged.
  const auto& startStory = ItemServices::getInstance().startStory;
  if (target == nullptr || !startStory) return;
  if (!startStory(kSteamScript, {target->GetHandle()})) {
    VX_LOG_WARNING << "Hot water: the steam scene \"" << kSteamScript << "\" did not start";
  }
}

// ---- area ----

void SpringDrug::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, 89);
  const std::vector<CActor*> area = CollectAreaTargets(user, target);
  // Counts all actors in the area, including those about to melt, so it can be true when a single
  // one falls asleep.
  const bool several = area.size() > 1;
  CActor* source = user != nullptr ? user : target;
  const auto attack = static_cast<eAttackType>(kAttackKind);
  bool slept = false;
  bool queued = false;
  for (CActor* actor : area) {
    // Non-player characters, bosses and sealed actors do not melt even with the trait; they are
    // put to sleep like the rest.
    const bool melts = HasTrait(*actor, Trait::MeltsInDrink) && actor->category_ != eActorCategory::NonPlayer &&
                       !IsDrugBoss(*actor) && !IsDrugSealed(*actor);
    if (melts) {
      if (HasTrait(*actor, Trait::LeavesWaterWhenMelted) && actor->inventory_ != nullptr) {
        // The water has to enter the inventory before KillTarget, while the actor still has one to
        // add to.
        actor->inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Drug), static_cast<int>(D::NaturalWater));
      }
      const Scene each{sequence, source, actor, delay, scene.animated};
      KillTarget(each, nullptr);
      continue;
    }
    slept = true;
    // Seen actors get Sleep through the command sequence, unseen ones at once. Both calls must
    // carry the same condition, the same 15 turns and the same `several` flag, or the outcome
    // would depend on the view.
    if (scene.animated || IsSeenCell(actor)) {
      queued = true;
      sequence.PushApplyCondition(source, actor, attack, GetSkillId(), static_cast<int>(C::Sleep), 15, delay, false,
                                  several, false, false);
    } else {
      ApplyConditionNow(source, actor, attack, GetSkillId(), static_cast<int>(C::Sleep), 15, false, several, false,
                        false);
    }
  }
  // One shared line closes an area use. It is left out for a single target, and also when all of
  // several actors melted and nobody fell asleep.
  if (!several || !slept) return;
  std::string summary = Condition::GetDescriptionText(static_cast<int>(C::Sleep));
  // If even one actor was queued, the line is queued too, so it does not appear ahead of the sleep
  // it describes.
  if (queued) {
    sequence.Emplace<CCmdLogMessage>(std::move(summary), delay);
  } else {
    MessageLog::getInstance().AddMessage(summary);
  }
}

// ---- floor and movement ----

void MolotovCocktail::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  CDungeonMap* map = target != nullptr ? target->floorMap_ : nullptr;
  if (map == nullptr) return;
  Orrin::Primitive::QzPoint point = target->GetPoints();
  // With a user the fire starts on the target's own cell. Without one it starts one step ahead of
  // where the target faces; the clamp keeps the facing within the eight entries of the step
  // tables.
  if (user == nullptr) {
    const int facing = std::clamp(target->facing_, 0, 7);
    point.x += DirectionStepX[facing];
    point.y += DirectionStepY[facing];
  }
  CCell* cell = map->GetCellAt(point);
  if (cell == nullptr || !cell->IsFloor()) return;
  // The owner is credited with the fire. It also gives SetFire its map, so it falls back to the
  // target and is never null here.
  CActor* owner = user != nullptr ? user : target;
  const int power = user != nullptr ? kThrownFirePower : 0;
  const Scene scene = MakeScene(sequence, user, target, delay);
  Change(scene, MakeDelegator(&MolotovCocktail::SetFire, cell, owner, power));
}

void MolotovCocktail::SetFire(CCell* cell, CActor* owner, int power) {
  CDungeonMap* map = owner != nullptr ? owner->floorMap_ : nullptr;
  if (cell == nullptr || map == nullptr) return;
  auto* item = static_cast<CItem*>(cell->GetObj(eGameObjType::Item));
  const IItemImpl* impl = item != nullptr ? item->GetImpl() : nullptr;
  // Traps and stairs refuse the fire before any landform is touched, so a puddle on such a cell
  // stays.
  if (impl != nullptr && (impl->IsCategory(eItemCategory::Trap) || impl->IsCategory(eItemCategory::Stair))) {
    return;
  }
  if (auto* landform = static_cast<CLandform*>(cell->GetObj(eGameObjType::Landform))) {
    if (landform->IsType(eLandformType::Fire)) {
      if (auto* fire = dynamic_cast<CFireImpl*>(landform->GetImpl())) fire->Strengthen(0);
    } else if (landform->IsType(eLandformType::Puddle)) {
      map->RemoveLandform(landform);
    }
  }
  CLandform* made = map->CreateLandform(static_cast<int>(eLandformType::Fire), cell->GetPoint(), 0);
  // No new fire means no burning of what lies here and no sound, though a puddle may already have
  // been removed.
  if (made == nullptr) return;
  if (auto* fire = dynamic_cast<CFireImpl*>(made->GetImpl())) {
    // Source and strength are set before AffectObject below, so the first burn already uses them.
    fire->SetSource(owner);
    fire->Strengthen(power);
  }
  // What is on the cell burns at once, item first. The actor is read from the cell only after
  // that.
  if (item != nullptr) made->AffectObject(item);
  if (IGameObj* actor = cell->GetObj(eGameObjType::Actor)) made->AffectObject(actor);
  if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->playSe(23);
}

void SteamExplosion::ApplyEffect(CCommandController& sequence, CActor* /*user*/, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  CDungeonMap* map = target != nullptr ? target->floorMap_ : nullptr;
  // The blast is centred on the target's cell as it is now, and that cell is bound into the call;
  // moving before the delay ends does not shift the centre.
  CCell* centre = map != nullptr ? map->GetCellAt(target->GetPoints()) : nullptr;
  if (centre == nullptr) return;
  // The blast's own cloud, handed to the explosion that plays it.
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // May stay null. The blast is queued all the same, with a null cloud.
  CEffect* cloud = objects != nullptr ? objects->CreateEffect(kCloudEffect) : nullptr;
  if (cloud != nullptr) {
    cloud->scaling_ = {20.0f, 20.0f};
    cloud->pixelOffset_ = {50.0f, 30.0f};
    cloud->drawLayer_ = 2;
    cloud->SetPoints(target->GetPoints());
  }
  // Only values go along: the item is deleted before the call runs.
  sequence.Emplace<CCmdCallFunction>(
      MakeDelegator(&CDrugImpl::Blast, target, centre, GetSkillId(), int{kRadius}, cloud, int{kStrength}), delay);
}

void JumpDrug::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, 89);
  // The target flies the way it faces, not away from the user, and counts as its own source when
  // there is no user.
  auto knock = std::make_unique<CBlowOutAction>(user != nullptr ? user : target, target, target->facing_, true);
  knock->attackKind_ = kAttackKind;
  knock->skillId_ = GetSkillId();
  knock->maxDistance_ = kDistance;
  knock->wallDamage_ = true;
  // Goes straight to the action manager and not into the sequence, so `delay` does not hold it
  // back. Ownership passes here; all fields must be set before the move.
  CActionManager::GetInstance()->AddAction(std::move(knock));
}

// ---- the rest ----

void EyeDrops::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, 101);
  // Other targets see the effect but reveal nothing.
  if (target->category_ == eActorCategory::Player) Change(scene, MakeDelegator(&CDrugImpl::RevealTraps, target));
}

void Konowata::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  // No satiety step of the base: its own, queued whatever is seen.
  if (target == nullptr) return;
  const Scene scene{sequence, user, target, delay, true};
  PlayEffect(scene, 25);
  // Only satiety above the maximum stops the drug; at exactly the maximum it still counts as
  // eaten.
  if (target->category_ != eActorCategory::Player || target->satiety_ > target->maxSatiety_) return;
  const uint64_t edacity =
      std::min<uint64_t>(GetEquippedOrbValue(static_cast<int32_t>(eOrbType::Edacity), target), target->maxSatiety_);
  // A flat 15 plus the orb's value, which was limited to the maximum satiety first. An orb value
  // of 10 gives 25.
  const int gain = static_cast<int>(edacity) + 15;
  const int reached = target->satiety_ + gain;
  Change(scene, MakeDelegator(target, &CActor::SetSatiety, reached));
  Log(scene, "const_g_pszHealMessage_2", gain);
  // Works on the old satiety, as the change is only queued. From 50 of 100 a gain of 15 reaches 65
  // and picks the first message; from 90 it reaches 105 and picks the second. Starting at the
  // maximum adds neither.
  if (target->satiety_ < target->maxSatiety_) {
    Log(scene, reached < target->maxSatiety_ ? "const_g_pszFoodMessage_1" : "const_g_pszFoodMessage_0");
  }
}

void FloorFlagAlcohol::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, 89);
  if (!target->IsPlayerSide()) return;
  const bool heartless = type_ == static_cast<int16_t>(D::HeartlessnessAlcohol);
  // Takes effect immediately, while the message waits for the delay. Only the player's side can
  // set it; for others the drink ends after its effect.
  SetDrugFloorFlag(heartless ? FloorFlagHeartless : FloorFlagBossesHalved);
  sequence.Emplace<CCmdLogMessage>(GetConstText(heartless ? "const_g_pszHeartlessnessAlcoholMessage_0"
                                                          : "const_g_pszUnfeelingAlcoholMessage_0"),
                                   delay);
  PlayScreenAnimation(heartless ? kHeartlessScreenAnimation : kUnfeelingScreenAnimation, nullptr, true);
}

void Yomotuhirasaka::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  // Effects and sound need the target's cell in view; the curse below is applied either way.
  if (IsSeenCell(target)) {
    PlayEffect(scene, 140);
    PlayEffect(scene, 89);
    sequence.Emplace<CCmdPlaySE>(159, delay);
  }
  const IItemImpl* shield = target->GetEquipment(eEquipSlot::Shield);
  // Being in the shield slot is not enough: the item must also be of the shield category and
  // blessed. It then stops the curse, and only the message is logged.
  if (shield != nullptr && shield->IsCategory(eItemCategory::Shield) &&
      shield->HasFlags(ItemStateFlags::Blessed)) {
    Log(scene, "const_g_pszCurseMessage_1");
    return;
  }
  // The same scene with the user replaced by the target when there is none, so the curse always
  // has a source.
  const Scene cursed{sequence, user != nullptr ? user : target, target, delay, scene.animated};
  GiveCondition(cursed, C::Curse);
}
