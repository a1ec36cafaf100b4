// The tag kinds with effects of several steps: levels, swapping places,
// knock-back, lightning, metamorphosis, the remedy, cancelling and lost items.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/dropitemaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorservices.h"
#include "game/battle/battlecontext.h"
#include "game/condition/condition.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/inventory.h"
#include "game/item/itemeffects.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/item/tagkinds.h"
#include "game/sound/soundenums.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using Orrin::Primitive::QzPoint;

constexpr int kThunderEffect = 94;
constexpr float kThunderScale = 2.0f;
constexpr FloatPoint kThunderOffset{50.0f, -10.0f};
constexpr int kThunderBlend = 3;
constexpr int kThunderSe = 35;
// Seconds from the start of the bolt to the moment the damage is applied; animation, voice and
// sound start at the delay itself.
constexpr float kThunderApplyAfter = 0.4f;
constexpr int kRemedyEffect = 42;
constexpr int kRemedySe = 36;
// Equals kSkillBase + 13, the remedy's place in eTagType (584 + 13 = 597), so it must move with
// the enum.
constexpr int16_t kRemedyDeathSkill = 597;
// The two characters a remedy kills, and the condition that keeps them safe.
constexpr uint16_t kRemedyVictims[] = {31, 74};
constexpr int kItemsRow = 0;  // the floor's item list row of ordinary items
constexpr float kLostLineAfter = 0.2f;
// A LostItem pick is drawn again; a table of nothing else gives up after this many.
constexpr int kLostItemRedraws = 64;

int TagStable(eStableState state) { return static_cast<int>(state); }
int TagOrb(eOrbType type) { return static_cast<int>(type); }

std::string TagLogName(CActor* actor) { return actor != nullptr ? actor->GetLogName() : std::string(); }

// Highest level an enemy may be raised from. Without a route hook, or when the hook yields no
// route, the limit is 99.
int TagLevelLimit() {
  const auto& route = ItemServices::getInstance().currentRoute;
  const RouteDesc* desc = route ? route() : nullptr;
  return desc != nullptr ? desc->levelLimit : 99;
}

// The distance scaled by the user's Bagua rate.
int TagBaguaScaled(const CActor* user, int value) {
  // A rate of 0, also used when there is no user, leaves the value as it is. The product is taken
  // in 64 bits and the division drops the fraction: value 25 at rate 50 gives 25 * 150 / 100 = 37.
  const uint32_t rate = user != nullptr ? GetEquippedOrbRate(TagOrb(eOrbType::Bagua), user) : 0;
  return rate != 0 ? static_cast<int>(int64_t{value} * (100 + rate) / 100) : value;
}

}  // namespace

// ---- levels ----

bool CLevelUpTag::ApplyToActor(CCommandController& sequence, CActor* /*user*/, CActor* target, int power,
                               float delay) {
  if (target == nullptr) return false;
  PushAppear(sequence, target, delay);
  // Non-enemies, immune targets and enemies already at the limit get the appear effect alone. The
  // result is still true, because the tag did act on the actor.
  if (target->category_ != eActorCategory::Enemy || target->HasStable(TagStable(eStableState::InvalidLevelChange)) ||
      target->level_ >= TagLevelLimit()) {
    return true;
  }
  const bool lastRank = target->rank_ + 1 >= target->GetStatusRankCount();
  // An enemy with a level, or one with no higher rank left, moves five steps per power; one still
  // climbing ranks moves one step per power. Thrown with 3 uses, a level 4 enemy gets 15, while a
  // level 0 enemy on the first of three ranks gets 3.
  const int amount = target->level_ >= 1 || lastRank ? 5 * power : power;
  // The amount is fixed here, but RaiseLevel runs later and looks at the target's level and rank
  // again to choose its branch.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&CLevelUpTag::RaiseLevel, target, amount), delay);
  return true;
}

void CLevelUpTag::RaiseLevel(CActor* target, int amount) {
  if (target == nullptr) return;
  // The player side rises by one level whatever the amount is.
  if (target->IsPlayerSide()) {
    itemfx::QueueLevelChange(target, 1);
  } else if (target->level_ >= 1 || target->rank_ + 1 < target->GetStatusRankCount()) {
    itemfx::QueueLevelChange(target, amount);
  } else {
    // Level 1 is set directly and counts as the first step, so the queue gets one less. Read on a
    // last-rank enemy at level 0, amount is 5: the level becomes 1 and 4 more are queued.
    target->level_ = 1;
    itemfx::QueueLevelChange(target, amount - 1);
  }
  target->ClearActionPoints();
}

bool CLevelDownTag::ApplyToActor(CCommandController& sequence, CActor* /*user*/, CActor* target, int power,
                                 float delay) {
  if (target == nullptr) return false;
  PushAppear(sequence, target, delay);
  // Level 1 is turned away here for any category, as there is no lower level to go to. Enemies
  // below level 1 pass, since they can still lose rank.
  if (target->category_ == eActorCategory::NonPlayer || target->category_ == eActorCategory::Boss ||
      target->HasStable(TagStable(eStableState::InvalidLevelChange)) ||
      target->FindEquipOrb(TagOrb(eOrbType::AntiLeveldown)) || target->level_ == 1) {
    return true;
  }
  int amount = power;
  if (target->category_ == eActorCategory::Enemy) {
    // An enemy without a level is graded by rank, and rank 0 is the bottom. Above that it loses
    // one step per power, and with a level it loses five: power 2 takes 2 from a level 0 enemy on
    // rank 2, and 10 from a level 12 enemy. Other categories lose the plain power.
    if (target->level_ <= 0 && target->rank_ == 0) return true;
    if (target->level_ >= 1) amount = 5 * power;
  }
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&CLevelDownTag::LowerLevel, target, amount), delay);
  return true;
}

void CLevelDownTag::LowerLevel(CActor* target, int amount) {
  if (target == nullptr) return;
  itemfx::QueueLevelChange(target, -amount);
  target->ClearActionPoints();
}

// ---- places ----

bool CReplaceTag::ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int /*power*/,
                               float delay) {
  if (target == nullptr) return false;
  // With nobody to swap with, or a target that cannot be moved, the tag just shows itself on the
  // target.
  if (target == user || user == nullptr || target->HasStable(TagStable(eStableState::InvalidMove))) {
    PushAppear(sequence, target, delay);
    return true;
  }
  // The swap waits for the delay, so until then both actors stand on their old cells. Both appear
  // effects are forced and so play wherever the viewer is looking.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&CReplaceTag::SwapPlaces, user, target), delay);
  PushAppear(sequence, user, delay, true);
  PushAppear(sequence, target, delay, true);
  return true;
}

void CReplaceTag::SwapPlaces(CActor* user, CActor* target) {
  CDungeonMap* map = user != nullptr ? user->floorMap_ : nullptr;
  // The pointers and the map are tested when the deferred call runs. If the map refuses the swap,
  // nothing below happens: no position update, no turn entry and no shopkeeper warning.
  if (map == nullptr || target == nullptr || !map->SwapGameObjs(user, target)) return;
  // The swap exchanges cells; the pixel positions are kept separately and must be recomputed from
  // the new cells, or both actors would still be drawn at their old places.
  user->CellToPixel(user->pixelPos_, user->GetPoints());
  target->CellToPixel(target->pixelPos_, target->GetPoints());
  if (TurnManager* turns = TurnManager::FindInstance()) {
    turns->GetRunner().AddActedActor(user);
    turns->GetRunner().AddActedActor(target);
  }
  // The warning plays at once when called, so it belongs in this deferred step, after the swap has
  // succeeded, and not in ApplyToActor.
  WarnIfShopkeeper(target);
}

bool CBlowOutTag::ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) {
  if (target == nullptr) return false;
  // A read tag pushes along the reader's facing, held to the eight directions 0..7; without a user
  // it is direction 0. Power 1 gives a distance of 10.
  const int direction = user != nullptr ? std::clamp(user->facing_, 0, 7) : 0;
  KnockBack(sequence, user, target, direction, 10 * power, delay);
  return true;
}

// Replaces the base's throw handling so that the push follows the low three bits of the throw
// flags and not the thrower's facing. A target that is no actor is ignored. With 4 uses left the
// distance is 40.
void CBlowOutTag::OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t throwFlags,
                             float delay) {
  // The throw hands over its direction.
  if (CActor* actor = AsActor(target)) KnockBack(sequence, thrower, actor, throwFlags & 7, 10 * uses_, delay);
}

// The target must not be null; both callers check it first. The user may be null when the distance
// is scaled, which then leaves it unchanged.
void CBlowOutTag::KnockBack(CCommandController& sequence, CActor* user, CActor* target, int direction, int distance,
                            float delay) {
  const IItemImpl* shield = target->GetEquipment(eEquipSlot::Shield);
  // One Heavy orb is not enough: the shield must carry it in all its slots to hold the target in
  // place.
  const bool heavy = shield != nullptr && shield->IsCategory(eItemCategory::Shield) &&
                     shield->HasOrbInAllSlots(TagOrb(eOrbType::Heavy));
  if (target->HasStable(TagStable(eStableState::InvalidBlow)) || heavy) {
    PushAppear(sequence, target, delay);
    return;
  }
  // One scaled number serves as both reach and collision damage. Distance 10 with a Bagua rate of
  // 50 gives at most 15 cells and 15 collision damage.
  const int d = TagBaguaScaled(user, distance);
  {
    // The knock-back is an action of its own, handed to the action manager and not to the
    // sequence, so the delay times just the appear effect of a refused push. The manager must
    // exist here.
    CActionManager* actions = CActionManager::GetInstance();
    auto blow = std::make_unique<CBlowOutAction>(user, target, direction, false);
    blow->attackKind_ = kAttackKind;
    blow->skillId_ = GetSkillId();
    blow->maxDistance_ = d;
    blow->collisionDamage_ = d;
    blow->wallDamage_ = true;
    blow->turbulentAir_ = true;
    actions->AddAction(std::move(blow));
  }
  WarnIfShopkeeper(target);
}

// ---- lightning ----

bool CThunderBoltTag::ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power,
                                   float delay) {
  if (target == nullptr) return false;
  // The roll lies between 20 and 30 per power and is scaled afterwards: power 2 rolls 40 to 60,
  // which a Bagua rate of 50 turns into 60 to 90.
  const int value = TagBaguaScaled(user, GameRandom::Range(20 * power, 30 * power));
  BattleContext context;
  context.InitForItem(user, target, this);
  DamageRequest request;
  request.attacker = user;
  request.target = target;
  request.attackType = static_cast<eAttackType>(kAttackKind);
  request.formula = eDamageFormula::Fixed;
  request.stat = eDamageStat::Hp;
  request.damage = context.CalcFixedDamageValue(static_cast<float>(value));
  // The initial result is not given the damage; OnAttacked works it out from the request. It must
  // run before result.damage is read for the lethal test, the deferred damage and the log line.
  DamageResult result = DamageResult::Initial(true, false, GetSkillId(), delay);
  target->OnAttacked(result, request);
  // The target's hp is still untouched here, as the damage is applied later, so death is
  // predicted. Damage equal to hp kills: 30 hp against 30 leaves 0, while 29 leaves 1 and the
  // target lives. The 64-bit subtraction cannot overflow.
  const bool lethal = int64_t{target->hp_} - result.damage < 1;
  const bool visible = IsSeenCell(target);
  // Time of the log line and of the death. Where the cell is seen it moves to the end of the bolt
  // effect; unseen, there is nothing to wait for.
  float t = delay;
  if (visible) {
    sequence.Emplace<CCmdDamageAnim>(target, false, delay);
    t = delay + CEffect::GetDuration(kThunderEffect);
    CGameObjManager* objects = CGameObjManager::FindInstance();
    // Without an object manager or an effect the bolt is left out, and the rest of the strike goes
    // on with the same times.
    if (CEffect* bolt = objects != nullptr ? objects->CreateEffect(kThunderEffect) : nullptr) {
      bolt->scaling_ = {kThunderScale, kThunderScale};
      bolt->pixelOffset_ = kThunderOffset;
      bolt->blendMode_ = kThunderBlend;
      bolt->SetPoints(target->GetPoints());
      sequence.Emplace<CCmdPlayEffect>(bolt, false, delay, t);
    }
    sequence.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, delay);
    // Only a survivor goes back to its idle motion; a dying target is left to the death record
    // below.
    if (!lethal) sequence.Emplace<CCmdIdleAnim>(target, t, true);
  }
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(target, &CActor::ApplyDamage, result), delay + kThunderApplyAfter);
  sequence.Emplace<CCmdPlaySE>(kThunderSe, delay);
  sequence.Emplace<CCmdLogMessage>(
      FormatConstText("const_g_pszThunderBoltTagMessage_0", {TagLogName(user), target->GetLogName(), result.damage}),
      t);
  if (lethal) RegisterDeathRecord(target, user, visible, kAttackKind, GetSkillId(), true, t);
  return true;
}

// ---- metamorphosis ----

bool CMetamorphoseTag::ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power,
                                    float delay) {
  if (target == nullptr) return false;
  PushAppear(sequence, target, delay);
  if (target->HasStable(TagStable(eStableState::InvalidMetamorphose)) || target->category_ == eActorCategory::Boss) {
    return true;
  }
  // Actors that are not enemies are not changed into another type but made Pygmy for 10 turns per
  // power. The cap keeps the count within int16_t before the cast.
  if (target->category_ != eActorCategory::Enemy) {
    const int turns = std::min(10 * power, 32767);
    PushCondition(sequence, user, target, static_cast<int>(eConditionType::Pygmy), static_cast<int16_t>(turns),
                  delay);
    return true;
  }
  if (IsShopkeeper(target) || target->floorMap_ == nullptr) return true;
  const FloorPopulation& population = target->floorMap_->GetPopulation();
  const DungeonDescSet* desc = population.desc;
  if (desc == nullptr) return true;
  // The run may exclude one actor type from the draw; -1 stands for no exclusion.
  const int banned = population.game != nullptr ? population.game->run.excludedActorType : -1;
  // Weighted draw over the floor's enemy list. Both loops must skip the same type, or the roll and
  // the running sum would no longer match. Weights 5, 3 (excluded) and 2 give a total of 7: rolls
  // 0 to 4 pick the first entry, 5 and 6 the third.
  int64_t total = 0;
  for (int i = 0; i < desc->GetFloorEnemyCount(); ++i) {
    const FloorActorEntry& e = desc->GetFloorEnemy(i);
    if (e.actorType != banned) total += e.weight;
  }
  // An empty list, or one without weight, leaves the target as it is and keeps the modulo below
  // from dividing by zero.
  if (total < 1) return true;
  const int64_t r = GameRandom::Instance().nextUInt32() % static_cast<uint64_t>(total);
  int64_t sum = 0;
  for (int i = 0; i < desc->GetFloorEnemyCount(); ++i) {
    const FloorActorEntry& e = desc->GetFloorEnemy(i);
    if (e.actorType == banned) continue;
    sum += e.weight;
    if (r >= sum) continue;
    // The name is taken before the deferred change, so the log line tells the name the target had
    // until then.
    const std::string name = target->GetLogName();
    sequence.Emplace<CCmdCallFunction>(
        MakeDelegator(&CMetamorphoseTag::Transform, target, e.actorType, e.rank, e.level), delay);
    sequence.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszMetamorphoseMessage_0", {name}), delay);
    break;
  }
  return true;
}

void CMetamorphoseTag::Transform(CActor* target, int type, int rank, int level) {
  // The argument order differs: Transform takes type, rank, level, while Metamorphose wants rank,
  // level, type.
  if (target != nullptr) target->Metamorphose(rank, level, type);
}

// ---- the remedy ----

void CUniversalRemedyTag::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosenItem*/, float delay) {
  ApplyToActor(sequence, user, user, 1, delay);
}

bool CUniversalRemedyTag::ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int /*power*/,
                                       float delay) {
  if (target == nullptr) return false;
  const bool victim = std::find(std::begin(kRemedyVictims), std::end(kRemedyVictims), target->actorType_) !=
                      std::end(kRemedyVictims);
  // Being a boss protects a victim type as well as being Sealed does. An actor spared in this way
  // is healed like any other.
  const bool lethal =
      victim && target->category_ != eActorCategory::Boss && !target->HasCondition(eConditionType::Sealed);
  bool powerShort = false;
  bool cure = false;
  if (!lethal) {
    powerShort = target->effPower_ < target->effMaxPower_;
    cure = target->HasCondition(eConditionType::Flower);
    // Stops at the first condition worth curing, since one is enough to know. Conditions tied to
    // the floor do not count. Flower is tested on its own above, and is also removed by its own
    // call below.
    for (int type = 0; type < ConditionTypeCount && !cure; ++type) {
      cure = target->conditions_.IsActive(type) && Condition::IsBadType(type) && !Condition::IsFloorPersistent(type);
    }
  }
  const bool visible = IsSeenCell(target);
  if (visible) {
    itemfx::QueueHeldEffect(sequence, *target, {kRemedyEffect, 2.0f, 50.0f, 25.0f}, delay);
    sequence.Emplace<CCmdPlaySE>(kRemedySe, delay);
  }
  if (lethal) {
    sequence.Emplace<CCmdDamageAnim>(target, false, delay);
    RegisterDeathRecord(target, user, visible, kAttackKind, kRemedyDeathSkill, true, delay);
    sequence.Emplace<CCmdLogMessage>(
        FormatConstText("const_g_pszUniversalRemedyTagMessage_0", {target->GetLogName()}), delay);
    return true;
  }
  // A healthy target sees the effect and hears the sound, but gets no recovery steps and no log
  // line.
  if (!powerShort && !cure) return true;
  // All three recovery steps are queued whether power, conditions or both were at fault; the two
  // flags decide just which lines are logged.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(target, &CActor::ClearBadConditions), delay);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&CUniversalRemedyTag::RemoveFlower, target), delay);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&CUniversalRemedyTag::RestorePower, target), delay);
  sequence.Emplace<CCmdDamageAnim>(target, false, delay);
  sequence.Emplace<CCmdIdleAnim>(target, delay, true);
  if (powerShort) {
    sequence.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszHealMessage_6", {target->GetLogName()}), delay);
  }
  if (cure) {
    sequence.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszHealMessage_7", {target->GetLogName()}), delay);
  }
  return true;
}

void CUniversalRemedyTag::RemoveFlower(CActor* target) {
  if (target != nullptr) target->conditions_.Remove(static_cast<int>(eConditionType::Flower));
}

void CUniversalRemedyTag::RestorePower(CActor* target) {
  if (target != nullptr) itemfx::SetPowerAndRecalc(target, target->maxPower_);
}

// ---- cancelling ----

bool CAllcancelTag::ApplyToItem(CCommandController& sequence, CActor* user, IGameObj* object) {
  if (object == nullptr || user == nullptr || user->floorMap_ == nullptr) return false;
  CDungeonMap* map = user->floorMap_;
  // The type is tested before the cast, so at most one of the two pointers is set. Anything else
  // on the way is left alone.
  auto* item = object->GetGameObjType() == eGameObjType::Item ? static_cast<CItem*>(object) : nullptr;
  auto* landform = object->GetGameObjType() == eGameObjType::Landform ? static_cast<CLandform*>(object) : nullptr;
  // Ordinary items are passed over unharmed; among items, only those of category Trap are removed.
  if (item != nullptr && (item->GetImpl() == nullptr || !item->GetImpl()->IsCategory(eItemCategory::Trap))) {
    return false;
  }
  if (item == nullptr && landform == nullptr) return false;
  // In sight of the user, the object vanishes as the magic arrives: at 40 pixels that is 0.2 + 40
  // * 0.0005 = 0.22 s. Out of sight it goes at time 0.
  const float time = map->IsVisible(object->GetPoints(), user) ? FlightTime(*user, object->GetPoints()) : 0.0f;
  PushAppear(sequence, object, time);
  if (item != nullptr) {
    // The removal is deferred, so the map does not change under the flight's walk, which calls
    // this for the objects it passes.
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(map, &CDungeonMap::RemoveItem, item), time);
  } else {
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(map, &CDungeonMap::RemoveLandform, landform), time);
  }
  return true;
}

bool CAllcancelTag::ApplyToActor(CCommandController& sequence, CActor* /*user*/, CActor* target, int /*power*/,
                                 float delay) {
  if (target == nullptr) return false;
  PushAppear(sequence, target, delay);
  if (!target->HasStable(TagStable(eStableState::InvalidAllcancel))) {
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(target, &CActor::ClearGoodConditions), delay);
  }
  return true;
}

// ---- lost items ----

void CLostItemTag::DropToCell(IItemImpl* item, QzPoint cell) {
  // The item stays with its holder until this deferred call. It is detached first, so that it is
  // not in the bag and on the floor at once when the drop action takes it over.
  if (item == nullptr) return;
  item->Detach();
  CActionManager::GetInstance()->AddAction(std::make_unique<CDropItemAction>(cell, item, 0.0f));
}

bool CLostItemTag::ApplyToActor(CCommandController& sequence, CActor* /*user*/, CActor* target, int power,
                                float delay) {
  if (target == nullptr) return false;
  PushAppear(sequence, target, delay);
  vx::Random& random = GameRandom::Instance();
  CDungeonMap* map = target->floorMap_;
  if (target->category_ == eActorCategory::Player) {
    // The LostRes rate is a percentage to lose nothing at all: a rate of 30 saves the bag on rolls
    // 0 to 29, and a rate of 0 never does.
    if (random.nextUInt32() % 100u < GetEquippedOrbRate(TagOrb(eOrbType::LostRes), target)) return true;
    std::vector<IItemImpl*> items;
    if (target->inventory_ != nullptr) {
      for (IItemImpl* item : target->inventory_->Items()) {
        if (item != nullptr && !item->HasFlags(ItemStateFlags::Equipped)) items.push_back(item);
      }
    }
    const size_t n = items.size();
    // A full shuffle of the unequipped items. The first entries are then a random choice without
    // repeats, so no item is dropped twice.
    for (size_t j = 0; j + 1 < n; ++j) {
      const size_t w = random.nextUInt32() % (n - j);
      if (w != 0) std::swap(items[j], items[j + w]);
    }
    // Three items per power, but no more than there are: power 2 with 5 loose items loses 5. A
    // negative power is raised to 0 before the cast, which would otherwise turn it into a huge
    // count.
    const size_t lost = std::min(static_cast<size_t>(3 * std::max(power, 0)), n);
    for (size_t i = 0; i < lost && map != nullptr; ++i) {
      // The room is drawn anew for each item. Where no valid room comes up, or the room has no
      // cell that takes the item, that item stays in the bag.
      const int room = map->GetRandomRoomIndex();
      if (room < 0 || room >= map->GetRoomCount()) continue;
      const DungeonRoom& rect = map->GetRoom(room);
      std::vector<QzPoint> cells;
      for (int row = rect.top; row <= rect.bottom; ++row) {
        for (int col = rect.left; col <= rect.right; ++col) {
          if (map->CanPlaceItem(map->GetCell(col, row), items[i])) cells.push_back({col, row});
        }
      }
      if (cells.empty()) continue;
      const QzPoint cell = cells[random.nextUInt32() % cells.size()];
      sequence.Emplace<CCmdCallFunction>(MakeDelegator(&CLostItemTag::DropToCell, items[i], cell), delay);
    }
    if (n != 0) {
      sequence.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszItemDropTagMessage_1", {target->GetLogName()}),
                                       delay + kLostLineAfter);
    }
    return true;
  }
  // The DroppedItem mark limits an actor to one such drop. Friends and non-players give none.
  if (target->category_ == eActorCategory::Friend || target->category_ == eActorCategory::NonPlayer ||
      target->HasState(ActorState::DroppedItem)) {
    return true;
  }
  if (IsSeenCell(target)) sequence.Emplace<CCmdIdleAnim>(target, delay, true);
  const auto& drops = ActorServices::getInstance().floorDrops;
  const std::optional<FloorDropRules> rules = drops ? drops() : std::nullopt;
  // A drawn lost-item tag is drawn again, a bounded number of times.
  const auto drawEntry = [&]() -> std::optional<ItemTableEntry> {
    for (int attempt = 0; attempt < kLostItemRedraws; ++attempt) {
      std::optional<ItemTableEntry> drawn;
      // Chance in percent of the target's own drop: 20 at power 1, 40 at power 3, and certain from
      // power 9. If the roll fails or the target has no entry, the floor's list is tried; with
      // neither, the draw ends empty.
      const uint32_t chance = static_cast<uint32_t>(10 * std::max(power, 0) + 10);
      if (random.nextUInt32() % 100u < chance) drawn = target->PickOwnDropEntry();
      if (!drawn && rules && rules->pick) {
        if (const ItemTableEntry* picked = rules->pick(kItemsRow)) drawn = *picked;
      }
      if (!drawn) return std::nullopt;
      const bool lostTag = drawn->category == static_cast<int>(eItemCategory::Tag) &&
                           drawn->type == static_cast<int>(eTagType::LostItem);
      if (!lostTag) return drawn;
    }
    return std::nullopt;
  };
  const std::optional<ItemTableEntry> entry = drawEntry();
  if (!entry) return true;
  const ActorServices& services = ActorServices::getInstance();
  // The item is made now although it falls later, because the log line needs its name. It may be
  // cursed before that name is read.
  IItemImpl* item = services.createFromItemDesc ? services.createFromItemDesc(*entry) : nullptr;
  if (item == nullptr) return true;
  if (services.applyRandomCurse) services.applyRandomCurse(item);
  sequence.Emplace<CCmdLogMessage>(
      FormatConstText("const_g_pszItemDropTagMessage_0", {target->GetLogName(), item->GetLogName()}), delay);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&CLostItemTag::DropToCell, item, target->GetPoints()), delay);
  // Set at once, and only when an item was really made, so a failed draw leaves the actor able to
  // drop something another time.
  target->stateFlags_ |= ActorState::DroppedItem;
  return true;
}
