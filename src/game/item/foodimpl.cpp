// CFoodImpl: the food table, the satiety step and throwing; the
// partner sharing of PartnerFood.
#include "game/item/foodimpl.h"

#include <algorithm>
#include <array>

#include "game/command/cmdactor.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/characters.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/foodsteps.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemthrow.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/soundenums.h"

namespace {

using Row = CFoodImpl::Row;
// Answers food questions from one fixed table and turns a meal into queued commands. Use leads
// through FeedSatiety to FeedSatietyWith, which reads the eater's satiety at once, works out the
// gains and queues messages and setters for later; PartnerFood adds its effect for the eater and
// nearby partners. Throwing asks one rule twice, first to force the hit and then to queue the
// kill. A type outside the table yields null or -1, never a row.
constexpr int8_t F = CFoodImpl::kFillUp;

// Columns: S, M, B, P, G (see CFoodImpl::Row).
constexpr std::array<Row, CFoodImpl::kTypeCount> kFoodRows = {{
    {50, 2, 10, 4, 0},   {100, 4, 10, 4, 0}, {F, 5, 10, 4, 0},   {25, 0, 10, 4, 0},   // Ohagi .. SpecialOhagi
    {25, 0, 10, 6, 0},   {25, 0, 11, 43, 1}, {25, 0, 10, -1, 0}, {25, 0, 54, -1, 4},  // MockOhagi .. DeathFood
    {15, 0, 54, -1, 4},  {25, 0, -1, 52, 2}, {30, 3, 12, -1, 0}, {30, 3, 13, -1, 1},  // BakedBambooShoot .. BakedWaffle
    {25, 0, -1, 4, 0},   {25, 0, -1, 5, 1},  {F, 5, 10, 4, 0},   {25, 0, 54, 7, 4},   // BurntOhagi .. ForbiddenFruit
    {25, 0, 54, 7, 4},   {25, 1, 13, -1, 1}, {30, 0, 12, -1, 0}, {35, 0, 10, 4, 0},   // MiracleFruit .. HinomaruOhagi
    {15, 0, 13, -1, 1},  {10, 0, 11, 5, 1},  {F, 3, 11, 5, 1},   {F, 12, 54, 7, 4},   // BakedLamprey .. AutumnSisterParfait
    {F, 3, 54, 7, 4},    {F, 3, 11, 5, 1},   {F, 3, 54, 7, 4},   {F, 3, 54, 7, 4},    // DrustelleSunday .. MiraclePopcorn
    {20, 0, 11, 5, 1},   {50, 0, 10, 4, 0},  {10, 0, 11, 5, 1},  {10, 0, 54, 7, 4},   // KnifeChocolat .. EarthDumpling
    {5, 0, 11, 5, 1},    {5, 0, 54, 7, 4},   {100, 10, 54, 7, 4}, {10, 0, 54, 7, 4},  // Quornelle .. GoldenLeafSweet
    {33, 0, 10, 4, 0},   {F, 3, 10, 4, 0},   {25, 0, 13, -1, 1}, {25, 0, 10, 6, 0},   // EarthCake .. KappaZushi
    {50, 2, 11, 5, 1},   {100, 4, 11, 5, 1}, {F, 5, 11, 5, 1},   {25, 0, 11, -1, 1},  // Waffle .. LiquidWaffle
    {F, 5, 11, 5, 4},    {50, 2, 51, 52, 2}, {100, 4, 51, 52, 2}, {F, 5, 51, 52, 2},  // Iwawarizakura .. Matsutake
    {25, 0, 51, 52, 2},  {F, 5, 51, 52, 2},  {30, 3, 13, -1, 1}, {25, 0, 9, -1, 2},   // MagicMushroom .. BroiledKinoko
    {25, 0, 51, 53, 2},  {25, 0, 51, -1, 2}, {25, 0, -1, 7, 4},  {50, 2, 61, 59, 3},  // RottedMushrooms .. tarte
    {100, 4, 61, 59, 3}, {F, 5, 61, 59, 3},  {25, 0, 61, 59, 3}, {25, 0, 61, 60, 3},  // FruitTart .. SpoiledTart
    {25, 0, 61, -1, 3},  {30, 3, 62, -1, 3}, {25, 0, -1, 7, 3},  {F, 5, 61, 59, 3},   // RottedTart .. Siroonoire
}};

// Orb type whose highest value adds to every satiety gain of 1 or more.
constexpr int32_t kEdacityOrb = static_cast<int32_t>(eOrbType::Edacity);

// The rice-cake rule: one felled by rice cakes that can die is struck down by a thrown one.
bool RiceCakeFells(const CFoodImpl& food, const CActor* target) {
  return target != nullptr && food.GetGroup() == CFoodImpl::kRiceCakes && HasTrait(*target, Trait::FelledByRiceCake) &&
         !target->HasStable(static_cast<int>(eStableState::InvalidDeath));
}

}  // namespace

// Callers must test for null; a row points into the constant table and stays valid for the whole
// program.
const CFoodImpl::Row* CFoodImpl::GetRow(int type) {
  return type >= 0 && type < kTypeCount ? &kFoodRows[static_cast<size_t>(type)] : nullptr;
}

int8_t GetFoodGroup(int16_t type) {
  const CFoodImpl::Row* row = CFoodImpl::GetRow(type);
  return row != nullptr ? row->group : int8_t{-1};
}

int8_t CFoodImpl::GetGroup() const { return GetFoodGroup(type_); }

// -1 stands both for a food that can't be baked and for a type outside the table, and IsBakeable
// turns down either.
int CFoodImpl::GetBakedType() const {
  const Row* row = GetRow(type_);
  return row != nullptr ? row->baked : -1;
}

int CFoodImpl::GetSpoiledType() const {
  const Row* row = GetRow(type_);
  return row != nullptr ? row->spoiled : -1;
}

const BasicItemDesc* CFoodImpl::FindBasicDesc() const { return GetFoodDesc(type_); }

void CFoodImpl::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosenItem*/, float delay) {
  FeedSatiety(sequence, user, delay);
}

bool CFoodImpl::FeedSatiety(CCommandController& sequence, CActor* eater, float delay) {
  return FeedSatietyWith(sequence, eater, delay, 0);
}

bool CFoodImpl::FeedSatietyWith(CCommandController& sequence, CActor* eater, float delay, int extraMax) {
  const Row* row = GetRow(type_);
  if (eater == nullptr || row == nullptr || eater->category_ != eActorCategory::Player) return false;
  // Both are read now and the setters below carry finished totals, so satiety changes still
  // waiting in the queue are not counted.
  const int cur = eater->satiety_;
  const int max = eater->maxSatiety_;
  const int s = row->satiety;
  const int m = row->maxSatiety + extraMax;

  int c = s;
  // The orb bonus leaves kFillUp alone; added to -1 it would turn filling up into a small plain
  // gain.
  if (s >= 1) c += static_cast<int>(GetEquippedOrbValue(kEdacityOrb, eater));
  int e = 0;
  int d = 0;
  // With a maximum gain of 1 or more, the maximum grows unless a plain gain still finds room. A
  // gain of 50 with maximum gain 2 takes 40 of 100 to 90; at 100 of 100 it gives e = 2 and d = 2,
  // so 102 of 102. A fill-up with maximum gain 5 takes 60 of 100 to 105 of 105, with e = 5 and d =
  // 45.
  if (m < 1 || (c > 0 && cur < max)) {
    d = c < 0 ? max - cur : (cur < max ? c : 0);
  } else {
    // Capped at kMaxActorSatiety: with the maximum already there e is 0, and a full eater gains
    // nothing, so the method answers false.
    e = std::min(m, int{kMaxActorSatiety} - max);
    d = c < 0 ? e + (max - cur) : (c == 0 ? 0 : e);
  }

  // At most one of the two lines appears, since a raised maximum is reported instead of the
  // satiety gained.
  if (e < 1 && d > 0) food::PushLine(sequence, "const_g_pszHealMessage_2", eater, d, delay);
  if (e >= 1) food::PushLine(sequence, "const_g_pszHealMessage_3", eater, e, delay);
  if (d > 0 && cur < max) {
    // Compared with the old maximum: 90 of 100 plus 50 takes the second text.
    food::PushLine(sequence, cur + d < max ? "const_g_pszFoodMessage_1" : "const_g_pszFoodMessage_0", eater, delay);
  }
  if (e >= 1) {
    // Queued ahead of SetSatiety, whose new total may lie above the old maximum.
    sequence.Emplace<CCmdCallFunction>(
        MakeDelegator(static_cast<ActorParams*>(eater), &ActorParams::SetMaxSatiety, max + e), delay);
  }
  if (d >= 0) sequence.Emplace<CCmdCallFunction>(MakeDelegator(eater, &CActor::SetSatiety, cur + d), delay);
  return d >= 1 || e >= 1;
}

bool CFoodImpl::CalcThrowDamage(ItemThrowHit& hit) {
  // Same test as in OnThrowHit: the forced hit carries no damage because the kill is queued there.
  if (RiceCakeFells(*this, hit.target)) return ForceHitWithoutDamage(hit);
  return IItemImpl::CalcThrowDamage(hit);
}

void CFoodImpl::OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t /*throwFlags*/,
                           float delay) {
  CActor* victim = AsActor(target);
  if (!RiceCakeFells(*this, victim)) return;
  food::PushItemKill(sequence, thrower, victim, SkillId(), delay);
}

void PartnerFood::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosenItem*/, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  // The eater gets the effect first, whoever it is; sharing needs a player on a floor.
  ApplyPartnerEffect(sequence, user, user, delay);
  if (user->category_ != eActorCategory::Player || user->floorMap_ == nullptr) return;
  CDungeonMap& map = *user->floorMap_;
  for (CActor* partner : map.GetFriends()) {
    // The eater is skipped because the effect has already been queued for him.
    if (partner == nullptr || partner == user || !partner->IsAlive() || partner->HasState(ActorState::Hidden)) continue;
    if (!map.IsObjInRange(user->GetPoints(), partner, 1)) continue;
    ApplyPartnerEffect(sequence, user, partner, delay);
  }
}
