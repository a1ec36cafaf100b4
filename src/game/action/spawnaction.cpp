/*
 * Places a new actor on the floor and, if the viewer can see it, covers its arrival with a puff
 * and a sound. Start does the spawning itself and fills the sequence only for a seen arrival;
 * Begin and Update then run that sequence, whose deferred step makes the actor visible.
 */
#include "game/action/spawnaction.h"

#include <algorithm>

#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"

namespace {

constexpr float kPuffSpeed = 1.5f;
constexpr float kPuffScale = 2.0f;
constexpr FloatPoint kPuffOffset{50.0f, 25.0f};

// Clamps before narrowing: 300 becomes 255 and -5 becomes 0, where a plain cast would wrap them to
// 44 and 251.
uint8_t ToByte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

bool ShowActor(CActor* actor) {
  actor->visible_ = 1;
  return false;
}

}  // namespace

CSpawnAction::CSpawnAction(int actorType, int category, int rank, int level, const Orrin::Primitive::QzPoint& cell,
                           bool summoned)
    : actorType_(actorType),
      category_(ToByte(category)),
      rank_(ToByte(rank)),
      level_(ToByte(level)),
      summoned_(summoned),
      cell_(cell) {}

bool CSpawnAction::Start() {
  sequence_.Clear();
  shown_ = true;  // a refusal below leaves it set
  if (map_ == nullptr) return false;
  IGameObj* made = nullptr;
  if (category_ == static_cast<uint8_t>(eActorCategory::Enemy)) {
    made = map_->SpawnEnemy(actorType_, rank_, level_, cell_);
  } else {
    made = map_->SpawnActor(category_, actorType_, rank_, level_, cell_, 0);
  }
  if (made == nullptr) return false;
  spawned_ = AsActor(made);
  // The spawner may return an object that is not an actor; it then has no state flags or tactics
  // to set.
  if (summoned_ && spawned_ != nullptr) {
    spawned_->stateFlags_ |= ActorState::Summoned;
    spawned_->partnerTactics_ = kFreeTactics;
  }
  shown_ = map_->IsVisible(made->GetPoints(), made);
  if (!shown_) return false;  // done unseen: the cleared shown flag tells the manager
  made->visible_ = 0;
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    // The puff is optional: without a manager or an effect the sound still plays and the actor
    // still appears on time.
    if (CEffect* puff = objects->CreateEffect(static_cast<int>(eEffectType::Effect_LvUpSmoke))) {
      puff->animSpeed_ = kPuffSpeed;
      puff->scaling_ = {kPuffScale, kPuffScale};
      puff->pixelOffset_ = kPuffOffset;
      puff->SetFollowed(made);
      sequence_.Emplace<CCmdPlayOneShotEffect>(puff, 0.0f);
    }
  }
  sequence_.Emplace<CCmdPlaySE>(kPuffSe, 0.0f);
  if (spawned_ != nullptr) {
    // Undoes the hiding above; if this step did not run, the actor would stay on the floor unseen.
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ShowActor, spawned_), kShowDelay);
  } else {
    // The deferred call takes a CActor, so any other object is shown again at once.
    made->visible_ = 1;
  }
  return true;
}

void CSpawnAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CSpawnAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}
