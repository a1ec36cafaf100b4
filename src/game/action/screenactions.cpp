#include "game/action/screenactions.h"

#include <memory>

#include "game/action/actionmanager.h"
#include "game/action/cmdactor.h"
#include "game/action/cmdcamera.h"
#include "game/action/cmdpresent.h"
#include "game/action/deferredcall.h"
#include "game/action/presentationactions.h"
#include "game/action/runningfloor.h"
#include "game/actor/actor.h"
#include "game/anim/animcontainer.h"
#include "game/dungeon/animationobjectlist.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "vx/system/logging.h"

namespace {

bool IsScreenAnimation(int set) { return set >= 0 && set < kFirstIgnoredScreenAnimation; }

void PlayScreenAnimationAt(int set, float x, float y) {
  CAnimContainer::getInstance().Play(static_cast<unsigned>(set), x, y);
}

// The message the victim's controller takes as "stop running".
constexpr int16_t kJudgementMessageKind = -1;

}  // namespace

bool PlayScreenAnimation(int set, IGameObj* object, bool now, const char* caller) {
  if (!IsScreenAnimation(set)) {
    VX_LOG_WARNING << caller << ": screen animation " << set << " ignored (sets 0 to "
                   << kFirstIgnoredScreenAnimation - 1 << ")";
    return false;
  }
  if (now) {
    PlayScreenAnimationAt(set, 0.0f, 0.0f);
    return true;
  }
  return CActionManager::GetInstance()->AddConcurrentAction(std::make_unique<CPlayAnimationAction>(set, object));
}

void PushPlayAnimation(CCommandController& sequence, int set, float delay, IGameObj* object) {
  float x = 0.0f;
  float y = 0.0f;
  if (object != nullptr) {
    const FloatPoint at = ScreenAnimationOffset(RunningDungeonCamera(), object->pixelPos_);
    x = at.x;
    y = at.y;
  }
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&PlayScreenAnimationAt, set, x, y), delay);
}

// ---- focus ----

bool CFocusAction::Start() {
  sequence_.Clear();
  if (!IsFloorAnimationPosition(point_.x, point_.y)) {
    VX_LOG_WARNING << "Focus: point (" << point_.x << ", " << point_.y << ") refused (not a map position)";
    return false;
  }
  CActor* player = map_ != nullptr ? map_->GetViewer() : nullptr;
  if (player == nullptr) {
    VX_LOG_WARNING << "Focus: no player on the floor to return to";
    return false;
  }
  const FloatPoint home = player->pixelPos_;
  if (CDungeonCamera* camera = RunningDungeonCamera()) camera->SetPosition(home.x, home.y);
  const auto smooth = static_cast<int>(eCmdEasing::Smooth);
  sequence_.Emplace<CCmdMoveCamera>(nullptr, point_, 0.0f, kArrive, smooth);
  sequence_.Emplace<CCmdMoveCamera>(player, point_, home, kLeave, kBack, smooth);
  return true;
}

void CFocusAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CFocusAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

// ---- screen animation ----

CPlayAnimationAction::CPlayAnimationAction(int set, IGameObj* object) : set_(set), object_(object) {
  if (object != nullptr) actorHandleId_ = object->GetHandle();
}

bool CPlayAnimationAction::Start() {
  sequence_.Clear();
  if (!IsScreenAnimation(set_)) {
    VX_LOG_WARNING << "Screen animation action: set " << set_ << " refused";
    return false;
  }
  return true;
}

void CPlayAnimationAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
  PushPlayAnimation(sequence_, set_, 0.0f, object_);
  sequence_.Emplace<CCmdWait>(CAnimContainer::getInstance().GetDuration(static_cast<unsigned>(set_)), true);
}

bool CPlayAnimationAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

// ---- gacha ----

bool CGachaAnimationAction::Start() {
  elapsed_ = 0.0f;
  if (ids_.empty()) {
    VX_LOG_WARNING << "Gacha presentation: an empty list of ids refused";
    return false;
  }
  CAnimContainer::getInstance().PlayScript(PresentationScript::Gacha, std::vector<int>(ids_.begin(), ids_.end()),
                                           0.0f, 0.0f);
  return true;
}

bool CGachaAnimationAction::Update(float) {
  CAnimContainer& anims = CAnimContainer::getInstance();
  if (PresentationConfirmPressed()) {
    if (anims.GetScriptTime() >= kSkipSeconds) {
      anims.ClearScript();
      return true;
    }
    // Jumps without the sounds of the span skipped.
    CAnimSet& presentation = anims.GetScriptedSet();
    if (presentation.IsPlaying()) presentation.Update(kSkipSeconds, {});
  }
  return !anims.IsScriptPlaying();
}

// ---- judgement ----

CJudgementAction::CJudgementAction(CActor* victim) : ActAction(victim) {
  map_ = RunningFloorMap();
  shown_ = true;
}

bool CJudgementAction::Start() {
  sequence_.Clear();
  if (actor_ == nullptr) {
    VX_LOG_WARNING << "Judgement: no victim";
    return false;
  }
  if (TurnManager* turns = TurnManager::FindInstance()) {
    turns->GetMessages().Post(kJudgementMessageKind, actor_->GetHandle(), 0, 0, 0);
  }
  sequence_.Emplace<CCmdIdleAnim>(actor_, 0.0f, true);
  sequence_.Emplace<CCmdDamageAnim>(actor_, false, 1.8f);
  PushPlayAnimation(sequence_, kScreenAnimation, 0.0f, nullptr);
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CJudgementAction::RegisterJudgementDeath),
                                      CAnimContainer::getInstance().GetDuration(kScreenAnimation));
  return shown_;
}

void CJudgementAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CJudgementAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

void CJudgementAction::RegisterJudgementDeath() {
  if (actor_ == nullptr) return;
  actor_->hp_ = 0;
  TurnManager* turns = TurnManager::FindInstance();
  if (turns == nullptr) return;
  DeadInfo info;
  info.victim = actor_;
  info.visible = 1;
  info.attackType = kDeathCause;
  info.skillId = kDeathSkill;
  info.awardsExperience = 1;
  info.noRevival = 1;
  turns->GetRunner().RegisterDeath(info);
}

// ---- orb invocation ----

COrbInvokeAction::COrbInvokeAction(CActor* wearer, int orbType, SpecialOrbEffect effect)
    : ActAction(wearer), orbType_(orbType), effect_(std::move(effect)) {}

bool COrbInvokeAction::Start() {
  sequence_.Clear();
  if (actor_ == nullptr) return false;
  sequence_.Emplace<CCmdIdleAnim>(actor_, 0.0f, true);
  if (effect_) effect_(sequence_, actor_, orbType_, 0.0f);
  return true;
}

void COrbInvokeAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool COrbInvokeAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}
