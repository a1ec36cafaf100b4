// The food kinds eaten for an effect of their own (foodkinds.h).
#include "game/item/foodkinds.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/foodsteps.h"
#include "game/item/itemeffects.h"
#include "game/item/orbdata.h"
#include "game/item/trapimpl.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"

namespace {

using T = eConditionType;
using food::PushCondition;
using food::PushHeal;
using food::PushLine;
using food::PushPowerRefill;
using food::PushVitality;

// Skill ids the kinds name themselves.
constexpr int16_t kTripSkillId = 435;  // the mushroom's and the tart's stumble
// Queues what each special food does to its eater on top of the common meal. A Use method turns
// away a null user, feeds him through FeedSatiety or FeedSatietyWith, then pushes heals,
// conditions, messages or deferred calls, all with the same delay. Since pushing only queues, the
// amounts, candidate lists and random draws come from the eater's state before the meal takes
// effect. Helpers that change worn equipment, the floor or identification run later from the
// queue.
constexpr int16_t kEchigoSkillId = 402;
constexpr int16_t kForbiddenFruitSkillId = 403;
constexpr int16_t kMiracleWaffleSkillId = 410;
constexpr int16_t kAutumnParfaitSkillId = 411;
constexpr int16_t kDrustelleSundaySkillId = 412;
constexpr int16_t kWaffleMaxgSkillId = 413;
constexpr int16_t kSoftCreamSkillId = 414;
constexpr int16_t kMiraclePopcornSkillId = 415;
constexpr int16_t kEarthCakeSkillId = 424;
constexpr int16_t kMoonCakeSkillId = 425;
constexpr int16_t kIwawarizakuraSkillId = 431;
constexpr int16_t kSsjMushroomSkillId = 436;
constexpr int16_t kKuwanomiSkillId = 402;
constexpr int16_t kSiroonoireSkillId = 450;

// Draws run from 0 to 99 and are compared with <, so 25 of the 100 values trip.
constexpr uint32_t kTripChance = 25;        // percent
constexpr uint32_t kSiroonoireChance = 10;  // percent
constexpr int kSiroonoireMaxBonus = 20;
constexpr int kBurntEffects = 3;

// Takes one number from the game's shared generator per call, so an added, dropped or reordered
// draw shifts the later random results.
uint32_t FoodPercentDraw() { return GameRandom::Instance().nextUInt32() % 100; }

bool IsPlayer(const CActor* actor) { return actor != nullptr && actor->category_ == eActorCategory::Player; }

bool OnStronghold(const CActor* actor) {
  return actor->floorMap_ != nullptr && actor->floorMap_->floorType_ == eFloorType::Stronghold;
}

CEquipImpl* WornEquip(const CActor& actor, eEquipSlot slot) {
  // An empty slot or an item that is no CEquipImpl comes out as null, which both callers skip.
  return dynamic_cast<CEquipImpl*>(actor.GetEquipment(slot));
}

// One worn piece with room is enough, although SharpenWorn then goes through both slots.
bool CanSharpen(const CActor& actor) {
  for (eEquipSlot slot : {eEquipSlot::Weapon, eEquipSlot::Shield}) {
    const CEquipImpl* equip = WornEquip(actor, slot);
    if (equip != nullptr && equip->aug_ < equip->GetMaxAug()) return true;
  }
  return false;
}

// Runs from the queue, so it looks up the slots again and raises what is worn at that moment.
void SharpenWorn(CActor* actor) {
  for (eEquipSlot slot : {eEquipSlot::Weapon, eEquipSlot::Shield}) {
    if (CEquipImpl* equip = WornEquip(*actor, slot)) equip->SetAug(equip->aug_ + 1);
  }
}

// Has the same parameters as PushGuardUp because PushLuckyPick takes either as a callback; the
// food is not needed here.
void PushSharpen(CCommandController& sequence, CActor* eater, const CFoodImpl& /*food*/, float delay) {
  PushLine(sequence, "const_g_pszSpecialOhagiMessage_2", eater, delay);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&SharpenWorn, eater), delay);
}

void PushGuardUp(CCommandController& sequence, CActor* eater, const CFoodImpl& food, float delay) {
  PushCondition(sequence, nullptr, eater, food.SkillId(), T::Strengthening, -1, delay);
  PushCondition(sequence, nullptr, eater, food.SkillId(), T::Hardening, -1, delay);
}

// The draw is made when the food is used; only a hit queues anything.
void PushTripChance(CCommandController& sequence, CActor* eater, float delay) {
  if (FoodPercentDraw() < kTripChance) PushCondition(sequence, nullptr, eater, kTripSkillId, T::Trip, -1, delay);
}

void PushConditions(CCommandController& sequence, CActor* user, CActor* eater, int16_t skillId,
                    std::initializer_list<T> types, int16_t duration, float delay) {
  for (T type : types) PushCondition(sequence, user, eater, skillId, type, duration, delay);
}

// The heal that fills HP up and n more, over the vitality gained.
void PushFullHeal(CCommandController& sequence, CActor* eater, int16_t skillId, int32_t n, float delay) {
  // The missing HP is read before the queued vitality gain has run, so n makes up for it and must
  // match the amount given to PushVitality: 30 of 50 HP with n = 5 heals 25, enough to reach 55.
  PushHeal(sequence, nullptr, eater, skillId, eater->maxHp_ - eater->hp_ + n, delay);
}

// Called from the queue, hence the fresh look at the floor; on a stronghold nothing is revealed.
void RevealFloor(CActor* eater) {
  CDungeonMap* map = eater->floorMap_;
  if (map == nullptr || OnStronghold(eater)) return;
  // The reveal lives in the floor's status: without one nothing changes, so
  // the floor is never left half revealed.
  if (GetFloorStatus() == nullptr) return;
  itemfx::RevealFloorTraps();
  itemfx::LightUpFloor(map);
}

void ForgetIdentified() {
  if (CDungeonItemManager* items = CDungeonItemManager::FindInstance()) items->ForgetAll();
}

}  // namespace

void BakedFood::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  PushHeal(sequence, nullptr, user, SkillId(), 50, delay);
}

void BurntFood::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  std::vector<food::BadEffect> candidates = food::BadEffectCandidates(*user, true, true);
  // With no candidate left even the hurt voice is skipped.
  if (candidates.empty()) return;
  // Shuffling and taking the front picks up to three different entries: five candidates give three
  // effects, two give two.
  ShuffleArray(candidates.data(), static_cast<int>(candidates.size()));
  const size_t count = std::min(candidates.size(), size_t{kBurntEffects});
  for (size_t i = 0; i < count; ++i) food::PushBadEffect(sequence, user, candidates[i], SkillId(), false, false, delay);
  food::PushHurtVoice(sequence, user, delay);
}

void JunkFood::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  const std::vector<food::BadEffect> candidates = food::BadEffectCandidates(*user, false, true);
  // Must come before the pick, since a remainder by a size of 0 is undefined.
  if (candidates.empty()) {
    PushLine(sequence, "const_g_pszJunkWaffleMessage_3", user, delay);
    return;
  }
  const auto pick = candidates[GameRandom::Instance().nextUInt32() % candidates.size()];
  food::PushBadEffect(sequence, user, pick, SkillId(), false, true, delay);
}

void MockFood::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  const std::vector<food::BadEffect> candidates = food::BadEffectCandidates(*user, true, false);
  // Ends here without the hurt voice, and keeps the remainder below from dividing by 0.
  if (candidates.empty()) {
    PushLine(sequence, "const_g_pszMockWaffleMessage_5", user, delay);
    return;
  }
  const auto pick = candidates[GameRandom::Instance().nextUInt32() % candidates.size()];
  food::PushBadEffect(sequence, user, pick, SkillId(), true, false, delay);
  food::PushHurtVoice(sequence, user, delay);
}

void SpecialOhagi::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  // CanSharpen is asked now and handed over with the callback, so an eater whose pieces are both
  // at their maximum reaches PushLuckyPick with false.
  food::PushLuckyPick(sequence, user, *this, CanSharpen(*user), &PushSharpen, delay);
}

void MagicMushroom::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  // The stumble is drawn apart from the lucky pick, so one mushroom can bring both.
  PushTripChance(sequence, user, delay);
  food::PushLuckyPick(sequence, user, *this, CanSharpen(*user), &PushSharpen, delay);
}

void EhimeTart::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  PushTripChance(sequence, user, delay);
  // Holding either condition already is enough to make this false, as PushGuardUp would grant
  // both.
  const bool third = !user->HasCondition(T::Strengthening) && !user->HasCondition(T::Hardening);
  food::PushLuckyPick(sequence, user, *this, third, &PushGuardUp, delay);
}

void EchigoShortCake::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  PushCondition(sequence, nullptr, user, kEchigoSkillId, T::Drunk, 11, delay);
}

void ForbiddenFruit::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  PushConditions(sequence, nullptr, user, kForbiddenFruitSkillId, {T::Strong, T::Strengthening, T::Berserk}, 67, delay);
}

void EarthCake::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  // 15 percent of the maximum HP, rounded down: 70 gives 1050 / 100 = 10, and a maximum below 7
  // gives 0. The product is formed in 64 bits so a large maximum can't overflow.
  PushHeal(sequence, nullptr, user, kEarthCakeSkillId, static_cast<int32_t>(int64_t{user->maxHp_} * 15 / 100), delay);
}

void Iwawarizakura::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  PushCondition(sequence, nullptr, user, kIwawarizakuraSkillId, T::Superhard, 3, delay);
}

void SSJMushroom::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  // Two separate conditions with their own durations, 21 and 3, so PushConditions with its single
  // duration does not fit.
  PushCondition(sequence, nullptr, user, kSsjMushroomSkillId, T::Giant, 21, delay);
  PushCondition(sequence, nullptr, user, kSsjMushroomSkillId, T::Slow, 3, delay);
}

void MoonCake::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  PushVitality(sequence, user, 3, delay);
  PushCondition(sequence, nullptr, user, kMoonCakeSkillId, T::Sleep, -1, delay);
}

void AutumnSisterParfait::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  PushVitality(sequence, user, 5, delay);
  PushCondition(sequence, user, user, kAutumnParfaitSkillId, T::StandLongUse, -1, delay);
  // The event flag makes this a one-time line. It is set at once while the line waits in the
  // queue, so a second parfait eaten meanwhile adds none.
  if (!food::TestItemEvent(GameData::kItemEventFirstHint)) {
    PushLine(sequence, "const_g_pszSpecialOhagiMessage_0", user, delay);
    food::SetItemEvent(GameData::kItemEventFirstHint);
  }
}

void MiracleWaffleDX::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  PushPowerRefill(sequence, user, 2, delay);
  PushVitality(sequence, user, 5, delay);
  PushConditions(sequence, user, user, kMiracleWaffleSkillId, {T::Quick, T::Float, T::Activity}, -1, delay);
}

void WaffleMAXG::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  PushVitality(sequence, user, 5, delay);
  // The 5 repeats the vitality gain pushed just above, so the heal covers the raised maximum too.
  PushFullHeal(sequence, user, kWaffleMaxgSkillId, 5, delay);
  PushPowerRefill(sequence, user, 2, delay);
  PushConditions(sequence, user, user, kWaffleMaxgSkillId, {T::Strong, T::Strengthening}, -1, delay);
}

void SoftCreamMadeinDWS::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  PushVitality(sequence, user, 6, delay);
  // Goes with the 6 given to PushVitality; change the two together.
  PushFullHeal(sequence, user, kSoftCreamSkillId, 6, delay);
  PushPowerRefill(sequence, user, 1, delay);
  PushConditions(sequence, user, user, kSoftCreamSkillId, {T::Quick2, T::Berserk}, -1, delay);
}

void MiraclePopcorn::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  PushVitality(sequence, user, 6, delay);
  PushFullHeal(sequence, user, kMiraclePopcornSkillId, 6, delay);
  PushPowerRefill(sequence, user, 1, delay);
  PushConditions(sequence, user, user, kMiraclePopcornSkillId, {T::Strong, T::Strengthening, T::Hardening, T::Quick},
                 -1, delay);
}

void DrustelleSunday::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  PushVitality(sequence, user, 10, delay);
  // With 80 of 100 HP the heal is 20 + 10 = 30, which fills the maximum once the vitality gain has
  // made it 110.
  PushFullHeal(sequence, user, kDrustelleSundaySkillId, 10, delay);
  PushPowerRefill(sequence, user, 0, delay);
  PushConditions(sequence, user, user, kDrustelleSundaySkillId, {T::Hardening, T::MightyGuard}, -1, delay);
}

void KuwanomiSweetDX::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  // Queued ahead of the two new conditions, so the clean-up comes before they arrive.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(user, &CActor::ClearBadConditions), delay);
  PushConditions(sequence, nullptr, user, kKuwanomiSkillId, {T::Regenerate, T::Hardening}, -1, delay);
  // The delegate keeps the user's pointer and looks up his floor only when it runs.
  if (IsPlayer(user)) sequence.Emplace<CCmdCallFunction>(MakeDelegator(&RevealFloor, user), delay);
}

void GoldenLeafSweet::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  if (user == nullptr) return;
  FeedSatiety(sequence, user, delay);
  if (IsPlayer(user)) {
    // A worn Recording orb keeps the identification and changes the line; for anyone but the
    // player neither happens.
    if (user->FindEquipOrb(static_cast<int>(eOrbType::Recording))) {
      PushLine(sequence, "const_g_pszForgettingTrapMessage_1", user, delay);
    } else {
      sequence.Emplace<CCmdCallFunction>(MakeDelegator(&ForgetIdentified), delay);
      PushLine(sequence, "const_g_pszForgettingTrapMessage_0", user, delay);
    }
  }
  // On a stronghold the meal and the forgetting still count; only the event and its line are left
  // out.
  if (OnStronghold(user)) return;
  food::SetItemEvent(GameData::kItemEventGoldenLeaf);
  PushLine(sequence, "const_g_pszGoldenLeafSweetMessage_0", user, delay);
}

void Siroonoire::Use(CCommandController& sequence, CActor* user, IItemImpl*, float delay) {
  // Checked before the draw, so a null or non-player user costs no random number.
  if (!IsPlayer(user)) return;
  const bool lucky = FoodPercentDraw() < kSiroonoireChance;
  // Drawn first because the bonus is part of the meal: with the table's maximum gain of 5 a lucky
  // one asks for 25, still capped by kMaxActorSatiety.
  FeedSatietyWith(sequence, user, delay, lucky ? kSiroonoireMaxBonus : 0);
  // The slowness comes with the luck, even if the cap has left no room for the bonus.
  if (lucky) PushCondition(sequence, nullptr, user, kSiroonoireSkillId, T::Slow, -1, delay);
}
