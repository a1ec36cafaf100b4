// Suvanne's list, her room guard and her sure critical strike.
#include "game/actor/chars/suvanne.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/cellmoveaction.h"
#include "game/action/damagesequences.h"
#include "game/action/warpaction.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorparams.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/damagerecords.h"
#include "game/attack/skillattack.h"
#include "game/attack/strikeattack.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// AddSkills gives the methods their indices from this order, with the basic strike at 0.
// kCriticalIndex depends on it, so a row put in front of the critical must move that constant too.
constexpr SkillRow kSuvanneMethods[] = {
    BasicRow<CStrikeAttack>(),
    SkillRowOf<CriticalStrikeSuvanne>(eSkillId::CriticalStrikeSuvanne, eAttackType::Melee, eDamageFormula::Normal,
                                      eReachShape::Adjacent, 1, 0),
};
constexpr int kCriticalIndex = 1;
// The critical strike's weight for an enemy or a boss by rank; anyone else
// takes rank x 10 + 5.
constexpr std::array<int8_t, 6> kEnemyCriticalWeight{25, 25, 25, 30, 35, 0};

constexpr const char* kBlockingKey = "const_g_pszBlockingMessage_0";
constexpr const char* kCriticalKey = "const_g_pszCriticalStrikeMessage_0";
// Seconds between the start of the swing and the hit. If the opening effect lasted 0.5 s, the hit
// and everything tied to it would fall at 0.66 s.
constexpr float kStrikeAfterCue = 0.16f;
constexpr float kStruckIdle = 0.3f;
constexpr float kShake = 80.0f;
constexpr float kShakeSeconds = 0.36f;
constexpr float kCriticalScale = 2.5f;
constexpr FloatPoint kCriticalOffset{50.0f, 30.0f};

// A negative room index means a cell outside all rooms. The same test judges the cell she stands
// on and the cell she would step to.
bool InRoom(const CDungeonMap& map, const Orrin::Primitive::QzPoint& at) { return map.GetRoomIndex(at.x, at.y) >= 0; }

}  // namespace

// The old methods go first, so that a repeated setup does not pile up a second copy. The
// critical's weight can be set only once AddSkills has made the method.
void Suvanne::Setup() {
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "Suvanne", kActorType);
  ClearAttackMethods();
  AddSkills(*this, kSuvanneMethods);
  CAttackMethod* critical = GetAttackMethod(kCriticalIndex);
  const bool hostile = owner->IsHostileSide();
  // An ally of rank 3 gets 3 x 10 + 5 = 35. Rank 13 would give 135, which does not fit the int8_t
  // weight, hence the cap at 127.
  critical->weight_ = hostile ? charsteps::RankEntry(kEnemyCriticalWeight, owner->rank_, "CriticalStrikeSuvanne",
                                                     kActorType)
                              : static_cast<int8_t>(std::min(owner->rank_ * 10 + 5, 127));
}

// True means that a warp has been queued and the caller has nothing more to do. Without a map or
// an action manager the answer is false, as it is in a room, so callers still have to check both
// for themselves.
bool Suvanne::WarpedFromCorridor() {
  CActor* owner = GetActor();
  CDungeonMap* map = Floor();
  CActionManager* actions = CActionManager::GetInstance();
  if (map == nullptr || actions == nullptr || InRoom(*map, owner->GetPoints())) return false;
  actions->Add(std::make_unique<CWarpAction>(owner));
  return true;
}

// The corridor check comes before the usual attack choice, so outside a room she warps even with a
// target in reach.
bool Suvanne::PerformAttack() {
  if (WarpedFromCorridor()) return true;
  return IActorImpl::PerformAttack();
}

// Past the corridor check she moves in one of two ways: toward what she remembers, or at random.
// False means that no step was queued.
bool Suvanne::MoveStep() {
  if (WarpedFromCorridor()) return true;
  CActor* owner = GetActor();
  CDungeonMap* map = Floor();
  CActionManager* actions = CActionManager::GetInstance();
  if (map == nullptr || actions == nullptr) return false;
  const CCell* step = nullptr;
  if (GetRememberedTarget() >= 0 || GetRememberedCell() != nullptr) {
    step = GetMoveAI().StepToward(GetMoveDestination());
    // A step that would leave the room is dropped and not replaced by another, so she waits inside
    // while her target is beyond the doorway.
    if (step == nullptr || !InRoom(*map, step->GetPoint())) return false;
  } else {
    const CCell* at = map->GetCellAt(owner->GetPoints());
    if (at == nullptr) return false;
    std::vector<const CCell*> open;
    for (int d = 0; d < DirectionCount; ++d) {
      const CCell* next = at->GetNeighbour(d);
      // CanMoveStep takes the destination first and the starting cell second.
      if (next != nullptr && map->CanMoveStep(next, at, owner, false) && InRoom(*map, next->GetPoint())) {
        open.push_back(next);
      }
    }
    // This must come before the draw, since a modulo by zero is undefined.
    if (open.empty()) return false;
    // With three open cells a draw of 7 gives 7 % 3 = 1, the second cell collected.
    step = open[GameRandom::Instance().nextUInt32() % open.size()];
  }
  return actions->Add(std::make_unique<CCellMoveAction>(owner, step->GetPoint())) != ActionAdded::Refused;
}

// Hits with another formula, such as a normal strike, go through unchanged, and so do skill hits
// while her actions are restricted. A blocked hit loses its damage, but the other fields of the
// result stay as they were.
void Suvanne::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  if (IsActionRestricted() || request.formula != eDamageFormula::Skill) return;
  MessageLog::getInstance().AddMessage(FormatConstText(kBlockingKey, {GetActor()->GetLogName()}));
  result.damage = 0;
}

// ---- CriticalStrikeSuvanne ----

bool CriticalStrikeSuvanne::IsVisible() const { return IsSeenCell(user_) || (target_ != nullptr && IsSeenCell(target_)); }

// Works in one of two ways. Unseen, or without a sequence, the message and damage happen at once.
// Otherwise each part is queued with its start time in seconds, counted from the start of the
// sequence.
void CriticalStrikeSuvanne::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  CActor* target = AsActor(target_);
  if (target != nullptr) TurnToward(user, target);
  const std::string text = FormatConstText(kCriticalKey, {user->GetLogName()});
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    if (target == nullptr) return;
    TurnToward(target, user);
    target->PlayStandAnim(target->facing_);
    // The shake's draw of the seen form is made here too, so that both leave the generator alike.
    if (ApplyMethodDamageNow(user, target, this, false, true) > 0) (void)DrawShakeCount();
    return;
  }
  CCommandController& seq = *sequence_;
  // The activation effect plays alone first; d0 is its length and the moment the swing begins.
  const float d0 = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
  seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
  PushNotifyPlayerStruck(target, 0.0f);
  // Her equipment is hidden for the swing and shown again at d1. The two calls belong together:
  // without the second she would stay without her gear on screen.
  seq.Emplace<CCmdCallFunction>(MakeDelegator(user, &CActor::SetEquipmentShown, false), d0);
  seq.Emplace<CCmdAttackAnim>(user, AnimIndex::Attack, false, d0);
  // The mask keeps the direction within the eight attack records: a facing of 9 would read record
  // 1. d1 is when that animation ends.
  const float d1 = d0 + user->GetAnimDuration(AnimIndex::Attack + (user->facing_ & 7));
  seq.Emplace<CCmdIdleAnim>(user, d1, true);
  seq.Emplace<CCmdCallFunction>(MakeDelegator(user, &CActor::SetEquipmentShown, true), d1);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Attack, d0);
  seq.Emplace<CCmdRushMove>(user, d0);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0103), d0);
  // With no target the swing, voice and sound still play; only the part about being struck is left
  // out.
  if (target == nullptr) return;
  const float t = d0 + kStrikeAfterCue;
  PushTurnToward(target, user, t);
  // A hit without damage ends here, with no flinch, shake or spark. The unseen branch uses the
  // same test before its draw, which keeps the random generator in step on both routes.
  if (seq.PushMethodDamage(user, target, this, t, false, true) <= 0) return;
  seq.Emplace<CCmdDamageAnim>(target, false, t);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, t);
  seq.Emplace<CCmdIdleAnim>(target, t + kStruckIdle, true);
  seq.Emplace<CCmdShakeCamera>(kShake, kShakeSeconds, DrawShakeCount(), t, false);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0113), t);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // The spark is decoration: without an object manager, or if no effect is made, the strike is
  // complete without it.
  if (CEffect* spark = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::Critical)) : nullptr) {
    spark->scaling_ = {kCriticalScale, kCriticalScale};
    spark->pixelOffset_ = kCriticalOffset;
    spark->SetPoints(target->GetPoints());
    seq.Emplace<CCmdPlayEffect>(spark, false, t, t + CEffect::GetDuration(EffectTypeOf(eEffectType::Critical)));
  }
}
