/*
 * Brings an actor back on a suitable cell, with or without a show. Start has FindReviveCell choose
 * and reserve the cell, then decides whether the revival can be seen. Unseen, it calls ApplyRevive
 * at once and returns false; seen, it fills sequence_ with a fade-out at the old cell, the
 * ApplyRevive call and the appearance at the new cell, which Begin and Update then play. These
 * steps share cell_: the reservation set on it is lifted in ApplyRevive, so that call has to
 * follow once a cell is chosen.
 */
#include "game/action/reviveaction.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/action/actionmanager.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/command/runningfloor.h"
#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effectdurations.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/state/textformat.h"

namespace {

using Orrin::Primitive::QzPoint;

// The look of a burst kind.
struct BurstLook {
  eEffectType effect;
  FloatPoint scaling;
  FloatPoint centre;
  int sound;
  float length;
};

constexpr FloatPoint kBurstOffset{50.0f, 25.0f};
// Voice groups of a revival.
constexpr int kPlayerReviveVoice = 9;
constexpr int kReviveVoice = 10;
// Where the killer's neighbours are tried, from its facing: behind it first, in front of it last.
constexpr int kBesideKillerOrder[] = {4, 5, 3, 6, 2, 7, 1, 0};
constexpr int kNearPlaceRadius = 4;
// The player's controller is told of its revival.
constexpr int kSouth = 4;

// Anything but Flame gets the smoke, Burst::None included, so a caller that wants no burst has to
// test for None first, as Start does for outEffect_.
BurstLook LookOf(CReviveAction::Burst kind) {
  if (kind == CReviveAction::Burst::Flame) {
    return {eEffectType::enjou, {4.0f, 4.0f}, {0.5f, 0.75f}, 18, Orrin::Tables::g_reviveFlameEffectTime};
  }
  return {eEffectType::Effect_LvUpSmoke, {2.0f, 2.0f}, {0.5f, 0.5f}, 21, Orrin::Tables::g_reviveSmokeEffectTime};
}

// The burst effect on a cell.
CEffect* BurstAt(const BurstLook& look, const QzPoint& cell) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(static_cast<int>(look.effect)) : nullptr;
  if (effect == nullptr) return nullptr;
  effect->scaling_ = look.scaling;
  effect->centre_ = look.centre;
  effect->pixelOffset_ = kBurstOffset;
  effect->SetPoints(cell);
  return effect;
}

}  // namespace

// The map is the actor's own floor, or the running floor when it has none, and is settled here
// once for all later steps. Without a killer faceKiller_ becomes false whatever was passed, so
// QueueAmuletRevive can ask for facing even with a null killer.
CReviveAction::CReviveAction(CActor* actor, IGameObj* killer, bool faceKiller, bool plainMessage)
    : reviveMap_(actor != nullptr && actor->floorMap_ != nullptr ? actor->floorMap_ : RunningFloorMap()),
      revived_(actor),
      killer_(killer),
      faceKiller_(faceKiller && killer != nullptr),
      plainMessage_(plainMessage) {
  // The action names the revived actor by its handle only.
  actorHandleId_ = actor != nullptr ? actor->GetHandle() : -1;
}

CReviveAction::CReviveAction(CActor* actor, IGameObj* place, bool nearPlace, float hpRatio)
    : reviveMap_(actor != nullptr && actor->floorMap_ != nullptr ? actor->floorMap_ : RunningFloorMap()),
      revived_(actor),
      place_(place),
      hpRatio_(hpRatio),
      nearPlace_(nearPlace) {
  actorHandleId_ = actor != nullptr ? actor->GetHandle() : -1;
}

bool CReviveAction::QueueAmuletRevive(CActor& victim, CActor* killer) {
  return CActionManager::GetInstance()->AddAction(std::make_unique<CReviveAction>(&victim, killer, true, true));
}

CCell* CReviveAction::FindReviveCell() {
  CDungeonMap* map = reviveMap_;
  if (map == nullptr || revived_ == nullptr) return nullptr;
  CCell* found = nullptr;
  const CActor* killer = AsActor(killer_);
  if (faceKiller_ && killer != nullptr && killer->IsAlive()) {
    const CCell* around = map->GetCellAt(killer->GetPoints());
    // Directions run from 0 to 7 and wrap with & 7: for a killer facing 6 the first try is (6 + 4)
    // & 7 = 2, the cell behind it. The first neighbour the actor can enter wins; if there is none,
    // the search goes on below.
    for (int turn : kBesideKillerOrder) {
      CCell* cell = around != nullptr ? around->GetNeighbour((killer->facing_ + turn) & 7) : nullptr;
      if (cell != nullptr && map->CanEnter(cell, revived_, false)) {
        found = cell;
        break;
      }
    }
  }
  QzPoint point;
  // With nearPlace_ and a place, the actor's own cell is not tried: the search covers radius 4
  // around the place, then a random room cell. Otherwise the own cell comes first and a random
  // room cell second.
  if (found == nullptr && nearPlace_ && place_ != nullptr) {
    if (map->FindFreeCellAround(point, revived_, kNearPlaceRadius, place_->GetPoints(), false) ||
        map->FindRandomRoomCell(point, revived_, 0)) {
      found = map->GetCellAt(point);
    }
  } else if (found == nullptr) {
    CCell* own = map->GetCellAt(revived_->GetPoints());
    if (own != nullptr && map->CanEnter(own, revived_, true)) {
      found = own;
    } else if (map->FindRandomRoomCell(point, revived_, 0)) {
      found = map->GetCellAt(point);
    }
  }
  if (found != nullptr) found->workFlags_ |= WorkReserved;
  return found;
}

void CReviveAction::PushAppearEffect(CActor* actor, float delay) {
  if (actor == nullptr || cell_ == nullptr) return;
  const BurstLook look = LookOf(inEffect_);
  if (CEffect* effect = BurstAt(look, cell_->GetPoint())) {
    sequence_.Emplace<CCmdPlayEffect>(effect, false, delay, delay + look.length);
  }
  sequence_.Emplace<CCmdPlaySE>(look.sound, delay);
  // The actor still stands on its old cell when this is queued, so the direction is worked out
  // from cell_, where it is going to stand.
  if (faceKiller_ && killer_ != nullptr) {
    sequence_.Emplace<CCmdSetDirection>(actor, CDungeonMap::GetDirection(cell_->GetPoint(), killer_->GetPoints()),
                                        delay);
  }
  sequence_.Emplace<CCmdIdleAnim>(actor, delay, false);
  sequence_.Emplace<CCmdSetAlpha>(actor, 0, 255, delay, delay + look.length);
}

bool CReviveAction::Start() {
  sequence_.Clear();
  if (revived_ == nullptr) return false;
  cell_ = FindReviveCell();
  if (cell_ == nullptr) return false;
  CDungeonMap* map = reviveMap_;
  // Being visible at one end is enough, either where the actor is now or where it will appear; the
  // player's revival is shown in any case.
  shown_ = revived_->category_ == eActorCategory::Player || IsSeenCell(revived_) ||
           map->IsVisible(cell_->GetPoint(), revived_);
  if (!shown_) {
    ApplyRevive(revived_);
    revived_->facing_ = kSouth;
    revived_->PlayStandAnim(kSouth);
    revived_->alpha_ = 255;
  } else {
    // The joint between the two halves: at this time the old look has faded to alpha 0,
    // ApplyRevive moves the actor, and the appearance begins. The jump from cell to cell thus
    // falls where the actor is fully transparent.
    const float fade = Orrin::Tables::g_reviveSmokeEffectSixth;
    if (outEffect_ != Burst::None) {
      const BurstLook look = LookOf(outEffect_);
      if (CEffect* effect = BurstAt(look, revived_->GetPoints())) {
        sequence_.Emplace<CCmdPlayEffect>(effect, false, 0.0f, look.length);
      }
      sequence_.Emplace<CCmdPlaySE>(look.sound, 0.0f);
    }
    sequence_.Emplace<CCmdSetAlpha>(revived_, 255, 0, 0.0f, fade);
    PushAppearEffect(revived_, fade);
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CReviveAction::ApplyRevive, revived_), fade);
  }
  revived_->ClearActionPoints();
  return shown_;
}

void CReviveAction::ApplyRevive(CActor* actor) {
  if (actor == nullptr) return;
  CDungeonMap* map = reviveMap_;
  GameData* game = GameServices::getInstance().gameData;
  if (actor->category_ == eActorCategory::Player) {
    actor->PlaySystemVoice(kPlayerReviveVoice);
    if (CharacterPlayRecord* record = game != nullptr ? game->CurrentPlayRecord() : nullptr) {
      AddRecordCount(record->revivals);
    }
  } else {
    actor->PlaySystemVoice(kReviveVoice);
  }
  TurnManager* turns = TurnManager::FindInstance();
  if (cell_ != nullptr && map != nullptr) {
    cell_->workFlags_ &= static_cast<uint8_t>(~WorkReserved);
    const QzPoint old = actor->GetPoints();
    const QzPoint to = cell_->GetPoint();
    map->PutGameObj(to.x, to.y, actor);
    actor->CellToPixel(actor->pixelPos_, to);
    // Reviving on the same cell is no step, so only a real change of cell lists the actor among
    // the turn's movers.
    if ((old.x != to.x || old.y != to.y) && turns != nullptr) turns->GetRunner().AddActedActor(actor);
  }
  for (int type = 0; type < ConditionTypeCount; ++type) {
    if (type != static_cast<int>(eConditionType::Revival)) actor->conditions_.Remove(type);
  }
  // The share is taken from maxHp_ before SetLevel runs and rounded to the nearest whole number,
  // halves away from zero: 75 at a ratio of 0.5 gives 38. The clamp then reads maxHp_ as SetLevel
  // left it, and the inner max keeps the upper bound from dropping below 0, which std::clamp does
  // not allow.
  const auto hp = static_cast<int32_t>(std::lround(static_cast<double>(actor->maxHp_) * hpRatio_));
  actor->SetLevel(actor->level_);
  actor->hp_ = std::clamp(hp, 0, std::max(actor->maxHp_, 0));
  if (IActorImpl* behaviour = actor->GetBehaviour()) behaviour->SetWanderCell(nullptr);
  if (actor->category_ == eActorCategory::Player) {
    // A room rule set in the turn manager takes precedence; without one the room index is read
    // from the map. Either way this comes after the move, so it goes by the new cell.
    if (turns != nullptr && turns->GetRules().updateCurrentRoom) {
      turns->GetRules().updateCurrentRoom(*actor);
    } else if (map != nullptr) {
      actor->room_ = static_cast<int16_t>(map->GetRoomIndex(actor->GetPoints().x, actor->GetPoints().y));
    }
    if (map != nullptr) map->UpdateVisualDimness();
    if (turns != nullptr) turns->GetMessages().Post(eFloorMessage::Stop, actor->GetHandle());
  }
  if (actor->IsPlayerSide() && map != nullptr) map->MarkExplored(actor->GetPoints(), nullptr);
  if (const CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      const CActor* other = AsActor(obj);
      if (other != nullptr && other->GetBehaviour() != nullptr) other->GetBehaviour()->ForgetTarget(actor);
    }
  }
  MessageLog::getInstance().AddMessage(plainMessage_
                                           ? FormatConstText("const_g_pszReviveMessage_0", {})
                                           : FormatConstText("const_g_pszReviveTagMessage_0", {actor->GetLogName()}),
                                       0);
  if (turns != nullptr) turns->GetRunner().ClearReactions();
}

void CReviveAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CReviveAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}
