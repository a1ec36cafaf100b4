// The cards acting on the floor and the map: BookOfLight, Neuralyzer,
// GiantRoller, TrapCancellation, ClearFloorCondition, WallOfBerlin and
// KingsField.
#include <array>
#include <vector>

#include "game/command/cmdcamera.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/action/itemflight.h"
#include "game/actor/actor.h"
#include "game/anim/animcontainer.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/itemtable.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/item/cardkinds.h"
#include "game/item/item.h"
#include "game/item/itemeffects.h"
#include "game/item/orbdata.h"
#include "game/item/trapimpl.h"
#include "game/sound/voicetables.h"
#include "game/state/consttext.h"
#include "game/state/gamerandom.h"

namespace {

// These offsets are added to the delay handed to Use. With a delay of 1.0 the echo sounds at
// 1.5667 and the floor lights up at 2.3333, so the change falls while the effect is playing, not
// at its start.
constexpr int kLightEffect = 217;
constexpr float kLightLift = 131.0f;
constexpr float kLightScale = 12.0f;
constexpr int kLightSound = 232;
constexpr int kLightEchoSound = 233;
constexpr float kLightEchoAt = 0.5667f;
constexpr float kLightApplyAt = 1.3333f;
constexpr int kFlashEffect = 12;
constexpr int kForgetEffect = 13;
constexpr int kForgetSound = 227;
constexpr float kForgetSoundAt = 0.7f;
constexpr float kForgetShownAt = 1.4667f;
constexpr int kRumbleSe = 228;
constexpr float kRumbleShake = 120.0f;
constexpr float kRumbleShakeSeconds = 0.47f;
constexpr int kRumbleShakes = 5;
constexpr int kRumbleEffect = 79;
constexpr float kRumbleIdleAfter = 0.4667f;
// Each row is the lift and then the scale handed to PushUserEffect, so the middle burst is the
// larger one.
constexpr float kRumbleSprites[][2] = {{-60.0f, 2.0f}, {0.0f, 3.0f}, {60.0f, 2.0f}};
// ClearFloorCondition keeps these floor flags: the theft, the lit floor, the
// one monster house and the bits 0x2, 0x4000 and 0x8000.
constexpr uint16_t kKeptFloorFlags = 0xC40B;
constexpr std::array<unsigned, 5> kFloorAnimationSets = {65, 66, 278, 276, 280};
// WallOfBerlin's extra staircase.
constexpr int kFakeStair = 3;
constexpr int kHallGreetingVoice = 0;
constexpr int kHallWarningVoice = 8;
// KingsField.
constexpr int kTrapRainSound = 23;
constexpr int kTrapRainEffect = 146;
constexpr float kTrapRainAt = 1.4333f;
constexpr int kTrapRainLeast = 30;
constexpr int kTrapRainMost = 40;
// Each row is the scale and then an extra delay, a different order from kRumbleSprites. The three
// bursts grow from 2 to 4 and start 0.15 apart.
constexpr float kTrapRainSprites[][2] = {{2.0f, 0.0f}, {3.0f, 0.15f}, {4.0f, 0.3f}};

// The room index of the actor's cell; false when it stands on no cell.
bool CardRoomOf(const CActor* user, int& room) {
  // A null user, a user without a map and a position without a cell all end at the same null
  // check, and room is then left as the caller set it.
  const CDungeonMap* map = user != nullptr ? user->floorMap_ : nullptr;
  const CCell* cell = map != nullptr ? map->GetCellAt(user->GetPoints()) : nullptr;
  if (cell == nullptr) return false;
  room = cell->GetRoomIndex();
  return true;
}

// The floor's objects of the kind, copied: removing changes the list.
std::vector<IGameObj*> CardObjectsOf(const CGameObjManager& objects, eGameObjType type) {
  std::vector<IGameObj*> out;
  for (IGameObj* obj : objects.GetList(type)) out.push_back(obj);
  return out;
}

// An object whose position has no cell counts as outside the room. Only the indexes are compared,
// so room must come from a successful CardRoomOf on the same map.
bool InCardRoom(const CDungeonMap& map, const IGameObj* obj, int room) {
  const CCell* cell = map.GetCellAt(obj->GetPoints());
  return cell != nullptr && cell->GetRoomIndex() == room;
}

}  // namespace

// ---- BookOfLight ----

void BookOfLight::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  const float length = PushUserEffect(sequence, user, kLightEffect, kLightLift, kLightScale, delay);
  sequence.Emplace<CCmdPlaySE>(kLightSound, delay);
  sequence.Emplace<CCmdPlaySE>(kLightEchoSound, delay + kLightEchoAt);
  // Only the user is bound, not the card, so Apply has nothing of the card's own state to work
  // with.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&BookOfLight::Apply, user), delay + kLightApplyAt);
  PushUserIdle(sequence, user, delay + length);
}

// Without a user the two conditions are skipped, but LightUpFloor is still called, with a null
// map.
void BookOfLight::Apply(CActor* user) {
  if (user != nullptr) {
    user->conditions_.Remove(static_cast<int>(eConditionType::Amnesia));
    user->conditions_.Remove(static_cast<int>(eConditionType::Blind));
  }
  itemfx::LightUpFloor(user != nullptr ? user->floorMap_ : nullptr);
}

// ---- Neuralyzer ----

void Neuralyzer::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  PushUserEffect(sequence, user, kFlashEffect, 85.0f, 5.0f, delay);
  sequence.Emplace<CCmdPlaySE>(kForgetSound, delay + kForgetSoundAt);
  // The length kept is that of this second effect, which starts 1.4667 after the delay. If it
  // lasts 1.0, Apply and the return to idle both fall at delay + 2.4667. The flash's own length is
  // not used.
  const float length = PushUserEffect(sequence, user, kForgetEffect, 175.0f, 1.5f, delay + kForgetShownAt);
  const float apply = delay + kForgetShownAt + length;
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&Neuralyzer::Apply, user), apply);
  PushUserIdle(sequence, user, apply);
}

void Neuralyzer::Apply(CActor* user) {
  if (user == nullptr) return;
  const bool lit = (GetFloorFlags() & FloorFlagLit) != 0;
  // A lit floor or an equipped Recording orb each prevents the forgetting. The card then only logs
  // its other message and the explored map stays as it was.
  if (lit || user->FindEquipOrb(static_cast<int>(eOrbType::Recording))) {
    LogNow("const_g_pszNeuralyzerMessage_1", user->GetLogName());
    return;
  }
  LogNow("const_g_pszNeuralyzerMessage_0", user->GetLogName());
  CDungeonMap* map = user->floorMap_;
  // The success line has already been logged here, so an actor that is not the player gets the
  // message while the map stays untouched.
  if (map == nullptr || user->category_ != eActorCategory::Player) return;
  // The order matters: everything is forgotten first, then the user's own surroundings are marked
  // again. Swapped, the reset would wipe that mark too.
  map->SetAllExplored(0);
  map->MarkExplored(user->GetPoints(), nullptr);
}

// ---- GiantRoller and TrapCancellation ----

void CRoomClearingCard::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  sequence.Emplace<CCmdPlaySE>(kRumbleSe, delay);
  sequence.Emplace<CCmdShakeCamera>(kRumbleShake, kRumbleShakeSeconds, kRumbleShakes, delay, false);
  // Overwritten on each pass, so the last row of kRumbleSprites decides the length used for the
  // idle step below.
  float length = 0.0f;
  for (const auto& sprite : kRumbleSprites) {
    length = PushUserEffect(sequence, user, kRumbleEffect, sprite[0], sprite[1], delay);
  }
  // Bound to this card so that the Clear of the derived card runs. The card therefore has to exist
  // until the sequence makes the call.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(this, &CRoomClearingCard::Clear, user), delay);
  // Counted from the start of the sequence, not from the delay.
  PushUserIdle(sequence, user, length + kRumbleIdleAfter);
}

void GiantRoller::Clear(CActor* user) {
  int room = -1;
  CDungeonMap* map = user != nullptr ? user->floorMap_ : nullptr;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  // Every precondition is tested before anything is removed. If one fails, the card ends silently,
  // without its message.
  if (map == nullptr || objects == nullptr || !CardRoomOf(user, room)) return;
  for (IGameObj* obj : CardObjectsOf(*objects, eGameObjType::Landform)) {
    if (InCardRoom(*map, obj, room)) map->RemoveLandform(static_cast<CLandform*>(obj));
  }
  // Logged even when the room held no landform to remove.
  LogNow("const_g_pszGiantRollerMessage");
}

void TrapCancellation::Clear(CActor* user) {
  int room = -1;
  CDungeonMap* map = user != nullptr ? user->floorMap_ : nullptr;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (map == nullptr || objects == nullptr || !CardRoomOf(user, room)) return;
  for (IGameObj* obj : CardObjectsOf(*objects, eGameObjType::Item)) {
    auto* object = static_cast<CItem*>(obj);
    const IItemImpl* impl = object->GetImpl();
    // The null test has to come first, as the other two read impl. Warp traps are left in place,
    // as is everything that is not a trap.
    if (impl == nullptr || !impl->IsCategory(eItemCategory::Trap) || impl->type_ == TrapTypeWarp) continue;
    if (InCardRoom(*map, obj, room)) map->RemoveItem(object);
  }
  LogNow("const_g_pszTrapCancellationMessage");
}

// ---- ClearFloorCondition ----

void ClearFloorCondition::Clear(CActor* /*user*/) {
  // Works on the whole floor and needs no user. Without a run record the flag changes are skipped,
  // but traps are still hidden and the animations still stopped.
  DungeonRunRecord* status = GetFloorStatus();
  if (status != nullptr) status->floorState.floorRuleFlags &= static_cast<uint16_t>(~FloorFlagRevealed);
  if (const CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Item)) {
      // The cast gives null both for an item without an implementation and for one that is not a
      // trap, so one test below covers both. Nothing is removed from the list, so it is walked
      // without a copy.
      auto* trap = dynamic_cast<CTrapImpl*>(static_cast<CItem*>(obj)->GetImpl());
      if (trap != nullptr && trap->type_ != static_cast<int>(eTrapType::Warp) && trap->type_ != static_cast<int>(eTrapType::Stair)) trap->SetDetected(false);
    }
  }
  // The mask drops every bit outside kKeptFloorFlags. For example, 0x0412 becomes 0x0402: 0x0400
  // and 0x2 survive and 0x10 goes.
  if (status != nullptr) status->floorState.floorRuleFlags &= kKeptFloorFlags;
  for (unsigned set : kFloorAnimationSets) CAnimContainer::getInstance().Stop(set);
  LogNow("const_g_pszClearFloorConditionMessage");
}

// ---- WallOfBerlin ----

void WallOfBerlin::Use(CCommandController& sequence, CActor* user, IItemImpl* chosen, float delay) {
  const CDungeonMap* map = user != nullptr ? user->floorMap_ : nullptr;
  // On any floor type but Normal the card has no effect, and Clear is never queued from here.
  if (map == nullptr || map->floorType_ != eFloorType::Normal) {
    PushNoEffect(sequence, user, delay);
    return;
  }
  CRoomClearingCard::Use(sequence, user, chosen, delay);
}

void WallOfBerlin::Clear(CActor* user) {
  using Orrin::Primitive::QzPoint;
  CDungeonMap* map = user != nullptr ? user->floorMap_ : nullptr;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  // A map that is not null also proves that user is not null, which the shop test at the end
  // relies on.
  if (map == nullptr || objects == nullptr) return;
  // The two lists run in parallel: places[i] is where stairs[i] stood when it was collected. Each
  // push to one needs a push to the other.
  std::vector<IGameObj*> stairs;
  std::vector<QzPoint> places;
  for (IGameObj* obj : CardObjectsOf(*objects, eGameObjType::Item)) {
    const IItemImpl* impl = static_cast<CItem*>(obj)->GetImpl();
    if (impl == nullptr || !impl->IsCategory(eItemCategory::Stair)) continue;
    stairs.push_back(obj);
    places.push_back(obj->GetPoints());
  }
  // The position is read back from the created item, because {-1, -1} names no real cell. If
  // creation fails, the real staircases are still shuffled among themselves.
  if (CItem* fake = map->CreateItemByType(static_cast<int>(eItemCategory::Stair), kFakeStair, QzPoint{-1, -1}, 0)) {
    stairs.push_back(fake);
    places.push_back(fake->GetPoints());
  }
  // The real staircases and the fake one trade places at random.
  for (IGameObj* stair : stairs) map->UnlinkGameObj(stair);
  // Only the staircases are shuffled, while places keeps its order. With A at (3, 4) and the fake
  // F at (10, 7), the order F, A puts F at (3, 4) and A at (10, 7). All are unlinked beforehand,
  // so none is put on a cell another one still holds.
  ShuffleArray(stairs.data(), static_cast<int>(stairs.size()));
  for (size_t i = 0; i < stairs.size(); ++i) map->PutGameObj(places[i].x, places[i].y, stairs[i]);
  map->MakeOneBigRoom();
  map->SetAllExplored(1);
  LogNow("const_g_pszWallOfBerlinMessage_0");
  // Who cannot stand in the open any more is sealed.
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* actor = AsActor(obj);
    // A terrain value above 0 spares the actor. The rest get the Sealed condition, followed by a
    // recalculation so that their status takes it into account.
    if (actor == nullptr || actor->GetTerrainValue(1) > 0) continue;
    actor->conditions_.Add(static_cast<int>(eConditionType::Sealed), -1, true);
    actor->RecalcStatus();
  }
  // Tested after the floor has become one big room, with the user's position at that moment.
  // Inside a shop, the greeting, the logged warning and the warning voice follow in that order.
  if (!ItemFlight::IsOutsideShop(*map, user->GetPoints().x, user->GetPoints().y)) {
    PlayShopVoice(kHallGreetingVoice);
    MessageLog::getInstance().AddMessage(GetConstText("const_g_pszShopMessage_Warning"));
    PlayShopVoice(kHallWarningVoice);
  }
}

// ---- KingsField ----

void KingsField::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  sequence.Emplace<CCmdPlaySE>(kTrapRainSound, delay);
  for (const auto& sprite : kTrapRainSprites) {
    PushUserEffect(sequence, user, kTrapRainEffect, 28.0f, sprite[0], delay + sprite[1]);
  }
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&KingsField::Apply, user), delay + kTrapRainAt);
  // Idle begins at the same time as Apply. The lengths of the three bursts are not taken into
  // account.
  PushUserIdle(sequence, user, delay + kTrapRainAt);
}

void KingsField::Apply(CActor* user) {
  CDungeonMap* map = user != nullptr ? user->floorMap_ : nullptr;
  // A missing user, map or description leaves desc null. No trap is then made, but the message at
  // the end is still logged.
  const DungeonDescSet* desc = map != nullptr ? map->GetPopulation().desc : nullptr;
  if (desc != nullptr) {
    const int count = GameRandom::Range(kTrapRainLeast, kTrapRainMost);
    // Each round picks its own trap, so kinds can repeat. A round whose pick or placement fails is
    // not repeated, which makes count an upper limit on the traps added.
    for (int i = 0; i < count; ++i) {
      // A trap that finds no cell is dropped by the placement.
      if (const ItemTableEntry* entry = desc->PickCategoryItem(static_cast<int>(eStockRow::Traps))) {
        map->CreateItem(*entry, Orrin::Primitive::QzPoint{-1, -1}, 0);
      }
    }
  }
  LogNow("const_g_pszKingsFieldMessage_0");
}
