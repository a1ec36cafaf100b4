/*
 * Plans a whole throw in Start and plays it from sequence_. Start checks the item, traces the
 * path, takes the item into flight, lets actors on the way catch it, rolls each hit and settles
 * where the item ends; the Flight struct carries these results between the steps. Catches and hits
 * are decided while planning, but damage, sounds, removal and putting down are queued with a time.
 * So the order of calls in Start is the order of decisions, and the time arguments set what is
 * seen when. Begin and Update only run the sequence.
 */
#include "game/action/throwaction.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/hitpresentation.h"
#include "game/action/itemactionsteps.h"
#include "game/action/itemflight.h"
#include "game/action/itemsequences.h"
#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/damagerecords.h"
#include "game/attack/barragecommon.h"
#include "game/battle/battlecontext.h"
#include "game/battle/battlerandom.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"
#include "game/item/itemthrow.h"
#include "game/item/orbdata.h"
#include "game/item/sukimaimpl.h"
#include "game/item/trapimpl.h"
#include "game/state/textformat.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr char kThrowMessage[] = "const_g_pszThrowMessage_0";
constexpr char kLandedMessage[] = "const_g_pszThrowMessage_1";
constexpr char kThrowLandedCountMessage[] = "const_g_pszThrowMessage_2";
constexpr char kThrowHitMessage[] = "const_g_pszThrowMessage_3";
constexpr char kThrowLostMessage[] = "const_g_pszItemLostMessage_0";
constexpr char kThrowCursedWornMessage[] = "const_g_pszEquipMessage_3";
constexpr char kThrowFixedTrapMessage[] = "const_g_pszTakeMessage_3";
// A throw is no skill.
constexpr int16_t kThrowSkillId = 0;

// Conditions under which an actor in the path lets the item pass untouched.
constexpr eConditionType kNoCatchConditions[] = {eConditionType::Freeze, eConditionType::Scapegoat,
                                                  eConditionType::Sealed, eConditionType::Berserk,
                                                  eConditionType::Sheltered};

FloatPoint Lifted(const FloatPoint& p, float dx, float dy) { return {p.x + dx, p.y + dy}; }

bool SeesCell(const CDungeonMap& map, const QzPoint& cell) { return map.IsVisible(cell, nullptr); }

void UnlockLostBagTrophy(int trophy) {
  if (const auto& unlock = ItemServices::getInstance().unlockTrophy) unlock(trophy);
}

void ChargeUnpaid(const IItemImpl& item) {
  if (item.IsShopItem()) ItemFlight::AddDebtFor(item);
}

void PutDown(CDungeonMap* map, CItem* object, int x, int y) {
  if (map != nullptr && object != nullptr) map->PutGameObj(x, y, object);
}

}  // namespace

// s, q, t0 and t describe the part of the flight that is drawn; p and end describe where the item
// really stops. They differ when the end is out of sight: the drawn flight then finishes early,
// while falling or breaking starts from p.
struct CThrowAction::Flight {
  CItem* object = nullptr;
  std::vector<CActor*> hits;
  bool hasEnd = false;
  QzPoint end;
  float dx = 0.0f;
  float dy = 0.0f;
  bool hasFirst = false;  // a seen cell on the way: the first and the last
  QzPoint first;
  QzPoint last;
  FloatPoint s;  // where the seen flight starts
  FloatPoint p;  // where the whole flight ends
  FloatPoint q;  // where the seen flight ends, at t
  float t0 = 0.0f;
  float t = 0.0f;
  int32_t total = 0;
  int hitCount = 0;
  bool anyHit = false;
  bool intercepted = false;
};

// Inputs are brought into range before they are narrowed to 8 bits: direction 9 becomes 1, a range
// below 0 becomes 0. The base gets no actor; the thrower is recorded by handle instead.
CThrowAction::CThrowAction(CActor* thrower, IItemImpl* item, const QzPoint& start, int direction, int range)
    : ActAction(nullptr),
      thrower_(thrower),
      item_(item),
      direction_(static_cast<int8_t>(direction & 7)),
      range_(static_cast<int8_t>(std::clamp(range, 0, kMaxRange))),
      start_(start) {
  if (thrower != nullptr) actorHandleId_ = thrower->GetHandle();
}

std::unique_ptr<CThrowAction> CThrowAction::FromActor(CActor* thrower, IItemImpl* item, int direction,
                                                      int throwAnim) {
  const QzPoint start = thrower != nullptr ? thrower->GetPoints() : QzPoint{-1, -1};
  auto action = std::make_unique<CThrowAction>(thrower, item, start, direction, kActorRange);
  action->throwAnim_ = static_cast<int16_t>(throwAnim < 0 ? kNoThrowAnim : throwAnim);
  return action;
}

void CThrowAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CThrowAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

// The object starts hidden and in flight; a queued ShowObject makes it visible when its time
// comes. The result is null when there is no object manager or no object was created, and callers
// must handle that.
CItem* CThrowAction::MakeFlyingObject(IItemImpl* item) const {
  CGameObjManager* objects = map_->GetPopulation().objects;
  if (objects == nullptr) objects = CGameObjManager::FindInstance();
  CItem* object = objects != nullptr ? objects->CreateItem(item) : nullptr;
  if (object == nullptr) return nullptr;
  object->AttachToMap(map_);
  ItemFlight::TakeOff(*object);
  object->visible_ = 0;
  return object;
}

// Returns false if a pointer is missing or no flying object can be made. A refusal (locked bag,
// placed trap, cursed worn item) returns true with its line queued and leaves the item where it
// is.
bool CThrowAction::Start() {
  sequence_.Clear();
  if (thrower_ == nullptr || item_ == nullptr || map_ == nullptr) return false;
  CDungeonMap& map = *map_;
  IItemImpl& item = *item_;

  if (ItemActionSteps::PushLockedContainerRefusal(sequence_, item)) return true;
  if (const CTrapImpl* trap = AsTrap(item_); trap != nullptr && trap->placed_ != 0) {
    sequence_.Emplace<CCmdLogMessage>(FormatConstText(kThrowFixedTrapMessage, {item.GetLogName()}), 0.0f);
    return true;
  }
  Flight flight;
  // Without a motion there is no throw line and the flight starts at 0. With one, the worn test
  // applies to a player only, and the cursed case must be settled before Unequip.
  if (throwAnim_ >= 0) {
    if (thrower_->category_ == eActorCategory::Player) {
      if (item.HasFlags(ItemStateFlags::Equipped)) {
        if (item.HasFlags(ItemStateFlags::Cursed)) {
          sequence_.Emplace<CCmdLogMessage>(FormatConstText(kThrowCursedWornMessage, {item.GetLogName()}), 0.0f);
          sequence_.Emplace<CCmdPlayJingle>(ItemActionSteps::kCurseJingle, 0.0f);
          return true;
        }
        item.Unequip();
      }
      sequence_.Emplace<CCmdLogMessage>(
          FormatConstText(kThrowMessage, {thrower_->GetLogName(), item.GetLogName()}), 0.0f);
    }
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(thrower_, &CActor::SetEquipmentShown, false), 0.0f);
    sequence_.Emplace<CCmdAttackAnim>(thrower_, throwAnim_, false, 0.0f);
    const float motion = thrower_->GetAnimDuration(throwAnim_);
    sequence_.Emplace<CCmdIdleAnim>(thrower_, motion, true);
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(thrower_, &CActor::SetEquipmentShown, true), motion);
    flight.t0 = kMotionLead;
  }

  // Reach: LongCast flies to the map's edge through walls, a Pygmy throws one cell.
  const bool longCast = thrower_->FindEquipOrb(OrbId(eOrbType::LongCast));
  const int count = longCast                                         ? -1
                    : thrower_->HasCondition(eConditionType::Pygmy) ? 1
                                                                     : range_;
  const bool pierce = item.FindOrb(OrbId(eOrbType::PenetrationActor)) != nullptr;
  // Fills hits with the actors in the way. A null result means the path left the map, and hasEnd
  // then stays false.
  const CCell* endCell = map.TraceLine(flight.hits, start_, direction_, count, longCast, false, pierce);
  flight.hasEnd = endCell != nullptr;
  if (flight.hasEnd) flight.end = endCell->GetPoint();

  // An item on the floor already has a map object, which is used again. Any other item is first
  // detached from its holder and then gets a new one.
  if (item.location_ == eItemLocation::Floor && item.holder_ != nullptr) {
    flight.object = static_cast<CItem*>(item.holder_);
    ItemFlight::TakeOff(*flight.object);
    flight.object->visible_ = 0;
  } else {
    item.Detach();
    flight.object = MakeFlyingObject(item_);
    if (flight.object == nullptr) {
      sequence_.Clear();
      return false;
    }
  }

  // BuildFlight must come first: FindInterceptor reads s, q and t from it and then shortens the
  // flight. An item that leaves the map is not offered to anyone.
  BuildFlight(flight);
  if (flight.hasEnd) FindInterceptor(flight);
  // A catcher that took the item (into its bag, or used it up) let the
  // flying object go with it: there is nothing left to fly.
  const bool taken = flight.intercepted && (flight.object->IsReleased() || flight.object->GetImpl() != item_);

  IGameObj* shown = flight.object;
  if (!taken) {
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::ShowObject, shown), flight.t0);
    sequence_.Emplace<CCmdMoveLocation>(flight.object, flight.s, flight.q, flight.t0, flight.t, kBarrageEaseLinear);
  }
  sequence_.Emplace<CCmdPlaySE>(kFlightSound, flight.t0);
  if (!taken && item.IsCategory(eItemCategory::Trap)) {
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::ApplyTrapRule, flight.object), flight.t);
  }

  const bool multi = flight.hits.size() > 1;
  for (CActor* target : flight.hits) {
    // A target out of sight could be reached later than the drawn flight lasts; the minimum keeps
    // his hit from playing after it.
    const float at =
        std::min(FlightArrival(flight.s, target->pixelPos_, flight.t0, kShotSecondsPerUnit), flight.t);
    if (HitActor(target, at, multi, flight.total)) {
      flight.anyHit = true;
      ++flight.hitCount;
    } else {
      sequence_.Emplace<CCmdPlaySE>(kMissSound, at);
    }
  }
  // Hits without damage count too: 50 in total over 3 hits logs 16. The tests on total and
  // hitCount avoid an average of nothing and a division by 0.
  if (multi && flight.total != 0 && flight.hitCount > 0) {
    const uint32_t average = static_cast<uint32_t>(flight.total) / static_cast<uint32_t>(flight.hitCount);
    sequence_.Emplace<CCmdLogMessage>(FormatConstText(kBarrageAverageKey, {std::to_string(average)}), flight.t);
  }

  // Off the map the item is lost, on the map EndFlight decides, and a caught item that was not
  // taken drops at the catcher's cell. If the catcher took it, nothing more happens to it here.
  if (!flight.intercepted) {
    if (!flight.hasEnd) {
      sequence_.Emplace<CCmdLogMessage>(FormatConstText(kThrowLostMessage, {item.GetLogName()}), flight.t);
      sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&CThrowAction::RemoveThrownObject, flight.object), flight.t);
      ChargeUnpaid(item);
      if (item.IsCategory(eItemCategory::Sukima)) UnlockLostBagTrophy(kLostBagTrophy);
      return true;
    }
    // False comes from a shelter bag that struck somebody; the shoplifting check is skipped then,
    // as it is for an item lost off the map.
    if (!EndFlight(flight)) return true;
  } else if (!taken) {
    // Caught but let be: it comes down at the catcher's feet, not left in the air.
    flight.p = flight.q;
    LandNearEnd(flight);
  }
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::CheckShoplifting), flight.t);
  return true;
}

void CThrowAction::BuildFlight(Flight& flight) const {
  const CDungeonMap& map = *map_;
  flight.dx = static_cast<float>(DirectionStepX[direction_]);
  flight.dy = static_cast<float>(DirectionStepY[direction_]);
  // The seen span of the way, from the start cell to the end (or the edge).
  bool hasLast = false;
  // The end cell is examined before the break, so it can be the last seen cell. With no end the
  // walk runs on to the map's edge.
  for (const CCell* cell = map.GetCellAt(start_); cell != nullptr; cell = cell->GetNeighbour(direction_)) {
    const QzPoint at = cell->GetPoint();
    if (SeesCell(map, at)) {
      if (!flight.hasFirst) {
        flight.hasFirst = true;
        flight.first = at;
      }
      flight.last = at;
      hasLast = true;
    }
    if (flight.hasEnd && at == flight.end) break;
  }
  CItem& object = *flight.object;
  FloatPoint pixel;
  if (flight.hasFirst) {
    object.CellToPixel(pixel, flight.first);
    // The start is raised by kFlightHeight and moved as far forward: for step (1, 0) it is (x +
    // kFlightHeight, y - kFlightHeight).
    flight.s = Lifted(pixel, flight.dx * kFlightHeight, flight.dy * kFlightHeight - kFlightHeight);
  } else {
    thrower_->CellToPixel(pixel, start_);
    flight.s = Lifted(pixel, 0.0f, -kFlightHeight);
  }
  if (flight.hasEnd) {
    object.CellToPixel(pixel, flight.end);
    flight.p = Lifted(pixel, 0.0f, -kFlightHeight);
  } else {
    object.CellToPixel(pixel, start_);
    flight.p = Lifted(pixel, flight.dx * kPastEdge, flight.dy * kPastEdge - kFlightHeight);
  }
  // The default is a flight of no length and no time. It stands when fewer than two different
  // cells are seen, for then there is no way to draw.
  flight.q = flight.s;
  flight.t = flight.t0;
  if (flight.hasFirst && hasLast && !(flight.first == flight.last)) {
    object.CellToPixel(pixel, flight.last);
    flight.q = Lifted(pixel, 0.0f, -kFlightHeight);
    // The item leaves the viewer's sight before its end, so it is drawn a little past the last
    // seen cell instead of stopping on it.
    if (!flight.hasEnd || !(flight.last == flight.end)) {
      flight.q = Lifted(flight.q, flight.dx * kPastLastSeen, flight.dy * kPastLastSeen);
    }
    flight.t = FlightArrival(flight.s, flight.q, flight.t0, kShotSecondsPerUnit);
  }
}

// Offers the item to the actors in the way, in the order of hits, and stops at the first who takes
// it. The flight is then cut short at his cell.
void CThrowAction::FindInterceptor(Flight& flight) {
  const CDungeonMap& map = *map_;
  const int seenFrom = flight.hasFirst ? CDungeonMap::GetDistance(start_, flight.first) : 0;
  for (size_t i = 0; i < flight.hits.size(); ++i) {
    CActor* actor = flight.hits[i];
    const QzPoint cell = actor->GetPoints();
    const int distance = CDungeonMap::GetDistance(start_, cell);
    FloatPoint meet;
    float at;
    // An actor in sight is met at his own cell. One out of sight is met where the drawn part
    // begins or ends: with seenFrom 3, an actor 2 cells away uses s and t0, one hidden at 5 uses q
    // and t.
    if (SeesCell(map, cell)) {
      FloatPoint pixel;
      actor->CellToPixel(pixel, cell);
      meet = Lifted(pixel, 0.0f, -kFlightHeight);
      at = FlightArrival(flight.s, meet, flight.t0, kShotSecondsPerUnit);
    } else if (distance < seenFrom) {
      meet = flight.s;
      at = flight.t0;
    } else {
      meet = flight.q;
      at = flight.t;
    }
    const bool passes = std::any_of(std::begin(kNoCatchConditions), std::end(kNoCatchConditions),
                                    [actor](eConditionType c) { return actor->HasCondition(c); });
    // These conditions only withhold the offer. The actor stays in hits, so Start still tests
    // whether the item strikes him.
    if (passes) continue;
    IActorImpl* behaviour = actor->GetBehaviour();
    // The behaviour gets the range that is left, 6 for range 10 at distance 4, and may queue its
    // own steps. With LongCast the value can fall below 0.
    if (behaviour == nullptr || !behaviour->OnItemHit(sequence_, item_, range_ - distance, at)) continue;
    flight.t = at;
    flight.q = meet;
    flight.end = cell;
    // Drops the catcher and everyone behind him from the targets: with three in the way and the
    // second catching, i is 1 and one is left to strike.
    flight.hits.resize(i);
    flight.intercepted = true;
    return;
  }
}

// The order of the cases matters: a landform may take the item before anything else, then come
// bags, fragile items, items used up by a hit, and at last the plain landing.
bool CThrowAction::EndFlight(Flight& flight) {
  CDungeonMap& map = *map_;
  IItemImpl& item = *item_;
  // An end inside a wall moves one cell back: a throw with step (1, 0) into a wall at (8, 5) ends
  // at (7, 5).
  if (const CCell* cell = map.GetCellAt(flight.end); cell != nullptr && cell->IsWall()) {
    if (const CCell* back = cell->GetNeighbour(CDungeonMap::GetOppositeDirection(direction_))) {
      flight.end = back->GetPoint();
    }
  }
  const CCell* endCell = map.GetCellAt(flight.end);
  auto* landform = endCell != nullptr ? static_cast<CLandform*>(endCell->GetObj(eGameObjType::Landform)) : nullptr;
  if (landform != nullptr && landform->GetImpl() != nullptr && landform->GetImpl()->CatchesThrownItems()) {
    const int left = range_ - CDungeonMap::GetDistance(start_, landform->GetPoints());
    // A landform that does not take the item (a used blacksmith) lets it land as usual.
    if (landform->CatchThrownItem(sequence_, flight.object, thrower_, left, flight.t)) return true;
  }
  // A bag bursts when it strikes somebody or finds nobody in its way. If it missed everyone, it
  // goes on to the rules below.
  if (item.IsCategory(eItemCategory::Sukima) && (flight.anyHit || flight.hits.empty())) return ShatterBag(flight);
  if (item.FindOrb(OrbId(eOrbType::Fragile)) != nullptr) {
    // A fragile item that missed everybody in its way comes down whole.
    if (flight.anyHit || flight.hits.empty()) BreakItem(flight);
    else LandNearEnd(flight);
    return true;
  }
  // A hit uses the item up. Only equipment with a Boomerang orb comes down again after one.
  const bool boomerang = item.IsEquipment() && item.FindOrb(OrbId(eOrbType::Boomerang)) != nullptr;
  if (flight.anyHit && !boomerang) {
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&CThrowAction::RemoveThrownObject, flight.object), flight.t);
    ChargeUnpaid(item);
    return true;
  }
  LandNearEnd(flight);
  return true;
}

bool CThrowAction::ShatterBag(Flight& flight) {
  CDungeonMap& map = *map_;
  IItemImpl& bag = *item_;
  // This type is used up by a hit without spilling its contents, and the false tells Start to stop
  // there.
  if (bag.type_ == kShelterBagType && flight.anyHit) {
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&CThrowAction::RemoveThrownObject, flight.object), flight.t);
    ChargeUnpaid(bag);
    return false;
  }
  const float spill = flight.t + ItemSequences::kScatterStart;
  CSukimaImpl* sukima = AsSukima(item_);
  if (sukima != nullptr) {
    sukima->OnShatter(sequence_, thrower_, flight.end, spill);
    // Counted after OnShatter, which gets the bag first. RemoveAt(0) shortens the bag at once, so
    // the loop is bounded by the old count and also watches the live one.
    const int held = sukima->GetCount();
    int index = 0;
    int landed = 0;
    for (int n = 0; n < held && sukima->GetCount() > 0; ++n) {
      IItemImpl* content = sukima->RemoveAt(0);
      if (content == nullptr) break;
      QzPoint spot;
      // The same index goes into each call, so it has to live outside the loop.
      const bool found = ItemSequences::NextScatterCell(map, *content, flight.end, index, spot, flight.object);
      // A cursed bag passes its curse on, except to blessed contents and those that cannot be
      // cursed.
      if (bag.HasFlags(ItemStateFlags::Cursed) && !content->HasFlags(ItemStateFlags::Blessed) &&
          content->IsCurseable()) {
        content->flags_ |= ItemStateFlags::Cursed;
      }
      CItem* object = MakeFlyingObject(content);
      // Without a map object the content cannot land, so it is charged if unpaid and then deleted.
      if (object == nullptr) {
        if (content->IsShopItem()) ItemFlight::AddDebtFor(*content);
        if (CDungeonItemManager* items = ItemFlight::ItemsOf(map_)) items->DeleteItem(content, true);
        continue;
      }
      IGameObj* shown = object;
      sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::ShowObject, shown), spill);
      if (found) {
        LandItem(object, spot, flight.p, spill, held > 1);
        ++landed;
        ItemFlight::ChargeIfLeftShop(map, *content, spot.x, spot.y);
        if (content->IsCategory(eItemCategory::Trap)) ItemFlight::ApplyTrapRule(object);
      } else {
        LoseItem(object, flight.end, flight.p, spill, false);
        ChargeUnpaid(*content);
      }
    }
    if (landed > 0) {
      sequence_.Emplace<CCmdLogMessage>(FormatConstText(kThrowLandedCountMessage, {std::to_string(landed)}),
                                        spill + kLandTime);
    }
  }
  BreakItem(flight);
  return true;
}

void CThrowAction::BreakItem(Flight& flight) {
  CDungeonMap& map = *map_;
  if (SeesCell(map, flight.end)) {
    CGameObjManager* objects = map.GetPopulation().objects;
    if (objects == nullptr) objects = CGameObjManager::FindInstance();
    if (CEffect* effect = objects != nullptr ? objects->CreateEffect(ItemSequences::kBreakEffect) : nullptr) {
      effect->SetPoints(flight.end);
      effect->pixelPos_ = {flight.p.x, flight.p.y - ItemSequences::kBreakEffectLift};
      sequence_.Emplace<CCmdPlayEffect>(effect, false, flight.t, CCmdPlayEffect::UntilPlayedOut);
    }
  }
  sequence_.Emplace<CCmdPlaySE>(kBreakSound, flight.t);
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&CThrowAction::RemoveThrownObject, flight.object), flight.t);
  ChargeUnpaid(*item_);
}

void CThrowAction::LandNearEnd(Flight& flight) {
  CDungeonMap& map = *map_;
  QzPoint cell;
  if (map.FindItemDropCell(cell, item_, flight.end)) {
    LandItem(flight.object, cell, flight.p, flight.t, false);
    ItemFlight::ChargeIfLeftShop(map, *item_, cell.x, cell.y);
  } else {
    LoseItem(flight.object, flight.end, flight.p, flight.t, false);
    ChargeUnpaid(*item_);
  }
}

// Rolls the hit now and queues its results for the given time. True means struck, even with damage
// 0 or an item that deals none; on false Start plays the miss sound.
bool CThrowAction::HitActor(CActor* target, float time, bool multi, int32_t& total) {
  if (target == nullptr || map_ == nullptr) return false;
  CDungeonMap& map = *map_;
  IItemImpl& item = *item_;
  const QzPoint cell = target->GetPoints();
  const bool seen = SeesCell(map, cell);

  DamageRequest request;
  request.attacker = thrower_;
  request.target = target;
  request.attackType = eAttackType::Throw;
  request.formula = eDamageFormula::Item;
  request.stat = eDamageStat::Hp;
  request.singleHit = 1;
  DamageResult result = DamageResult::Initial(false, multi, kThrowSkillId, time);
  result.attacker = thrower_;
  result.target = target;
  result.targetVisible = seen ? 1 : 0;

  bool dealsDamage = true;
  // A disguised item does not use its own damage rule: it asks for 1 damage and makes a plain hit
  // check. PushReleaseMimic follows further down if it struck.
  if (item.IsDisguised()) {
    request.damage = 1;
    BattleContext context;
    context.InitForItem(thrower_, target, item_);
    result.hit = context.CheckHit(eAttackType::Throw, -1) ? 1 : 0;
  } else {
    ItemThrowHit hit;
    hit.thrower = thrower_;
    hit.target = target;
    dealsDamage = item.CalcThrowDamage(hit);
    result.hit = hit.hit ? 1 : 0;
    request.damage = hit.damage;
    request.heal = hit.heal;
  }
  // A Catch orb snatches the item out of the air.
  if (result.hit != 0 && target->RollOrbRate(OrbId(eOrbType::Catch))) result.hit = 0;
  // Called for misses too, and after the Catch roll, so that the target is told the final outcome.
  // It must precede the reads of result.damage below.
  target->OnAttacked(result, request);

  if (result.hit == 0) {
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(static_cast<IGameObj*>(target), &IGameObj::ApplyDamage, result),
                                        time);
    return false;
  }
  // The item works through its own effect instead of damage. Nothing is added to total, but the
  // hit still counts in hitCount.
  if (!dealsDamage) {
    item.OnThrowHit(sequence_, thrower_, target, static_cast<uint8_t>(direction_), time);
    return true;
  }
  total += result.damage;
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(static_cast<IGameObj*>(target), &IGameObj::ApplyDamage, result),
                                      time);
  if (seen) PushHitPresentation(sequence_, target, result.damage, time, kStandDelay);
  if (result.damage > 0) {
    sequence_.Emplace<CCmdLogMessage>(
        FormatConstText(kThrowHitMessage, {thrower_->GetLogName(), item.GetLogName(), target->GetLogName(),
                                      std::to_string(result.damage)}),
        time, multi ? 1 : 0);
    // Queued behind ApplyDamage for the same time, since it has to look at the target after the
    // damage.
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&CheckDeathAfterDamage, target, thrower_,
                                                      static_cast<int>(eAttackType::Throw), kThrowSkillId),
                                        time);
  }
  if (item.IsDisguised()) ItemSequences::PushReleaseMimic(sequence_, map, item_, cell, time);
  return true;
}

// Returns the moment the object is down, which callers use to time what follows. If neither end is
// in sight there is no arc, and that moment is the time passed in.
float CThrowAction::PushArcDown(CItem* object, const QzPoint& cell, const FloatPoint& from, float time) {
  // Turns pixels back into a cell at 100 per cell: (450, 250) gives (4, 2).
  const QzPoint fromCell{static_cast<int>(from.x / 100.0f), static_cast<int>(from.y / 100.0f)};
  if (!SeesCell(*map_, cell) && !SeesCell(*map_, fromCell)) return time;
  FloatPoint to;
  object->CellToPixel(to, cell);
  sequence_.Emplace<CCmdParabolicMove>(object, from, to, ItemFlight::kArcHeight, time, time + kLandTime);
  return time + kLandTime;
}

void CThrowAction::LandItem(CItem* object, const QzPoint& cell, const FloatPoint& from, float time, bool quiet) {
  if (object == nullptr || map_ == nullptr) return;
  CDungeonMap& map = *map_;
  const float landed = PushArcDown(object, cell, from, time);
  sequence_.Emplace<CCmdLogMessage>(FormatConstText(kLandedMessage, {object->GetLogName()}), landed, quiet ? 1 : 0);
  IGameObj* flying = object;
  // The object joins its cell when the arc ends, and only then stops flying and changes layer.
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&PutDown, map_, object, cell.x, cell.y), landed);
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::ClearFlying, flying), landed);
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::SetGroundLayer, flying), landed);
  const CCell* target = map.GetCellAt(cell);
  if (IGameObj* landform = target != nullptr ? target->GetObj(eGameObjType::Landform) : nullptr) {
    static_cast<CLandform*>(landform)->AffectObject(object);
  }
}

void CThrowAction::LoseItem(CItem* object, const QzPoint& cell, const FloatPoint& from, float time, bool quiet) {
  if (object == nullptr || map_ == nullptr) return;
  const float gone = PushArcDown(object, cell, from, time);
  sequence_.Emplace<CCmdLogMessage>(FormatConstText(kThrowLostMessage, {object->GetLogName()}), gone, quiet ? 1 : 0);
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&CThrowAction::RemoveThrownObject, object), gone);
}

void CThrowAction::RemoveThrownObject(CItem* object) {
  // A queued removal may run after the object has already been released, and must then do nothing.
  if (object == nullptr || object->IsReleased()) return;
  object->DestroyImpl();
  if (CDungeonMap* map = object->GetMap()) map->UnlinkGameObj(object);
  // Released last, because the steps above still use the object.
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) objects->Release(object);
}
