// The protocol's base answers, turning, struck notices, log lines and the
// shuffle of every attack method.
#include "game/attack/attackmethod.h"

#include "game/command/runningfloor.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/state/gamerandom.h"

namespace {

// Holds the state of one use and the rule calls that act on it. Prepare stores user, target and
// sequence, which IsVisible and TurnToward then read, so it must run before them. TurnToward and
// NotifyPlayerStruck act immediately, whether called directly or from a queued step.
bool IsPlayer(const IGameObj* obj) {
  return obj != nullptr && obj->GetGameObjType() == eGameObjType::Actor &&
         static_cast<const CActor*>(obj)->category_ == eActorCategory::Player;
}

// Whether b is hidden from a's eyes by its stealth.
bool IsHiddenByStealth(const CActor& b) {
  // StealthEx hides in any case, while plain Stealth gives way once the floor is flagged as
  // revealed.
  if (b.HasCondition(eConditionType::StealthEx)) return true;
  return b.HasCondition(eConditionType::Stealth) && (GetFloorFlags() & FloorFlagRevealed) == 0;
}

}  // namespace

CAttackMethod::CAttackMethod() : map_(RunningFloorMap()) {}

CAttackMethod::~CAttackMethod() = default;

void CAttackMethod::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  user_ = user;
  target_ = target;
  sequence_ = sequence;
}

// The running floor wins over the user's own; when neither exists, map_ keeps its earlier value.
void CAttackMethod::TakeFloorMap(const IGameObj* user) {
  if (CDungeonMap* running = RunningFloorMap()) {
    map_ = running;
  } else if (const CActor* actor = AsActor(user); actor != nullptr && actor->floorMap_ != nullptr) {
    map_ = actor->floorMap_;
  }
}

bool CAttackMethod::IsVisible() const {
  // Tested before the map, so the player's own use is shown even when there is no map.
  if (IsPlayer(user_)) return true;
  if (map_ == nullptr) return false;
  auto seen = [this](const IGameObj* obj) { return obj != nullptr && map_->IsVisible(obj->GetPoints(), obj); };
  if (seen(user_) || seen(target_)) return true;
  for (const IGameObj* obj : targets_) {
    if (seen(obj) || IsPlayer(obj)) return true;
  }
  return false;
}

bool CAttackMethod::CanUse(IGameObj* user) const { return AsActor(user) != nullptr; }

bool CAttackMethod::CanTarget(IGameObj*, IGameObj*) const { return true; }

void CAttackMethod::TurnToward(IGameObj* a, IGameObj* b) {
  CActor* turning = AsActor(a);
  if (turning == nullptr || b == nullptr) return;
  // The user is exempt from the blindness and stealth tests, so it turns even towards a target it
  // cannot see.
  if (a != user_) {
    if (const CActor* other = AsActor(b)) {
      if (turning->HasCondition(eConditionType::Blind) || IsHiddenByStealth(*other)) return;
    }
  }
  // An object on the turning actor's own cell gives no direction: the facing stays.
  if (a->GetPoints() == b->GetPoints()) return;
  turning->facing_ = CDungeonMap::GetDirection(a->GetPoints(), b->GetPoints());
}

void CAttackMethod::NotifyPlayerStruck(IGameObj* obj) {
  const CActor* struck = AsActor(obj);
  if (struck == nullptr) return;
  // Stays null for an enemy or for a partner out of view, and then nothing is posted.
  const CActor* told = nullptr;
  if (struck->category_ == eActorCategory::Player) {
    told = struck;
  } else if (struck->category_ == eActorCategory::Friend && map_ != nullptr &&
             map_->IsVisible(struck->GetPoints(), struck)) {
    // A partner's hit is reported to the map's viewer, not to the partner itself.
    told = map_->GetViewer();
  }
  TurnManager* turns = TurnManager::FindInstance();
  if (told == nullptr || turns == nullptr) return;
  turns->GetMessages().Post(eFloorMessage::Stop, told->GetHandle());
}

void CAttackMethod::AddLogMessage(const std::string& text, int param) { MessageLog::getInstance().AddMessage(text, param); }

void CAttackMethod::ShuffleValues(int32_t* values, int count) { ShuffleArray(values, count); }
