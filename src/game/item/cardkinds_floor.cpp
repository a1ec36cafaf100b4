// The cards acting on the floor and the map: BookOfLight, Neuralyzer,
// GiantRoller and TrapCancellation.
#include <vector>

#include "game/action/cmdcamera.h"
#include "game/action/cmdpresent.h"
#include "game/action/commandcontroller.h"
#include "game/action/deferredcall.h"
#include "game/actor/actor.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/item/cardkinds.h"
#include "game/item/item.h"
#include "game/item/itemeffects.h"
#include "game/item/orbdata.h"

namespace {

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
constexpr float kRumbleSprites[][2] = {{-60.0f, 2.0f}, {0.0f, 3.0f}, {60.0f, 2.0f}};

// The room index of the actor's cell; false when it stands on no cell.
bool CardRoomOf(const CActor* user, int& room) {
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
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&BookOfLight::Apply, user), delay + kLightApplyAt);
  PushUserIdle(sequence, user, delay + length);
}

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
  const float length = PushUserEffect(sequence, user, kForgetEffect, 175.0f, 1.5f, delay + kForgetShownAt);
  const float apply = delay + kForgetShownAt + length;
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&Neuralyzer::Apply, user), apply);
  PushUserIdle(sequence, user, apply);
}

void Neuralyzer::Apply(CActor* user) {
  if (user == nullptr) return;
  const bool lit = (GetFloorFlags() & FloorFlagLit) != 0;
  if (lit || user->FindEquipOrb(static_cast<int>(eOrbType::Recording))) {
    LogNow("const_g_pszNeuralyzerMessage_1", user->GetLogName());
    return;
  }
  LogNow("const_g_pszNeuralyzerMessage_0", user->GetLogName());
  CDungeonMap* map = user->floorMap_;
  if (map == nullptr || user->category_ != eActorCategory::Player) return;
  map->SetAllExplored(0);
  map->MarkExplored(user->GetPoints(), nullptr);
}

// ---- GiantRoller and TrapCancellation ----

void CRoomClearingCard::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  sequence.Emplace<CCmdPlaySE>(kRumbleSe, delay);
  sequence.Emplace<CCmdShakeCamera>(kRumbleShake, kRumbleShakeSeconds, kRumbleShakes, delay, false);
  float length = 0.0f;
  for (const auto& sprite : kRumbleSprites) {
    length = PushUserEffect(sequence, user, kRumbleEffect, sprite[0], sprite[1], delay);
  }
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(this, &CRoomClearingCard::Clear, user), delay);
  // Counted from the start of the sequence, not from the delay.
  PushUserIdle(sequence, user, length + kRumbleIdleAfter);
}

void GiantRoller::Clear(CActor* user) {
  int room = -1;
  CDungeonMap* map = user != nullptr ? user->floorMap_ : nullptr;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (map == nullptr || objects == nullptr || !CardRoomOf(user, room)) return;
  for (IGameObj* obj : CardObjectsOf(*objects, eGameObjType::Landform)) {
    if (InCardRoom(*map, obj, room)) map->RemoveLandform(static_cast<CLandform*>(obj));
  }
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
    if (impl == nullptr || !impl->IsCategory(eItemCategory::Trap) || impl->type_ == TrapTypeWarp) continue;
    if (InCardRoom(*map, obj, room)) map->RemoveItem(object);
  }
  LogNow("const_g_pszTrapCancellationMessage");
}
