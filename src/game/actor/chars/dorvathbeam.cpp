// The commander's two teleports and its wide beam.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/action/damagesequences.h"
#include "game/action/relocation.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/bossdorvath.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/spellcardsteps.h"
#include "game/battle/battlecontext.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/messagelog.h"
#include "game/script/drawenums.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using Orrin::Primitive::QzPoint;

constexpr const char* kCapeKey = "const_g_pszBossDorvathMessage_0";
constexpr const char* kBeamKey = "const_g_pszBossDorvathMessage_1";
constexpr int kMantSet = static_cast<int>(eAnim::BossDorvathMant);
constexpr int kLastwordSet = static_cast<int>(eAnim::BossDorvath_Lastword);
constexpr int kLastwordHitSet = static_cast<int>(eAnim::BossDorvath_Lastword_Hit01);
// Seconds from the start of the sequence, shared by the command pose and the camera shake so that
// both begin together.
constexpr float kCommandPoseAt = 1.4833333f;
constexpr float kBeamHitAt = 1.9f;
constexpr float kBeamShake = 80.0f;
constexpr float kBeamShakeSeconds = 1.95f;
// The least number of shakes. Execute adds a draw of Range(0, kBeamMoreShakes) to it, so a draw of
// 4 gives 25.
constexpr int kBeamShakes = 21;
constexpr int kBeamMoreShakes = 6;
constexpr float kBeamStrikeLag = 0.1f;
constexpr float kBeamHurt = 0.4f;

// Fixes the second argument, so that a deferred call has only the object to carry.
void FollowWithCamera(const IGameObj* obj) { spellcard::CameraFollow(obj, false); }

// The user's basic attack on the target, as an action of its own.
void QueueBasicAttack(CActor* user, IGameObj* target) {
  CActionManager* actions = CActionManager::GetInstance();
  IActorImpl* behaviour = user != nullptr ? user->GetBehaviour() : nullptr;
  // A null target ends here quietly, which lets the unseen form of ShukuchiCape::Execute pass
  // target_ on without a check of its own.
  if (actions == nullptr || behaviour == nullptr || target == nullptr) return;
  actions->Add(std::make_unique<CAttackAction>(user, target, behaviour->GetAttackMethod(0)));
}

// An empty point counts as unseen; it is tested before it is dereferenced.
bool SeenPoint(const CDungeonMap* map, const std::optional<QzPoint>& point, const IGameObj* user) {
  return map != nullptr && point && map->IsVisible(*point, user);
}

// The cape's presentation up to the landing: the sweep, the set over the
// user, the move at its end, the turn toward the target and the landing
// pose; the seconds at which the landing pose has played.
float PushCapeSweep(CAttackMethod& method, CActor& user, const QzPoint& destination, IGameObj* target) {
  CCommandController& seq = *method.sequence_;
  seq.Emplace<CCmdPlayAnim>(&user, AnimIndex::SkillAttack, false, 0.0f);
  PushPlayAnimation(seq, kMantSet, 0.0f, &user);
  float x = spellcard::SetPlayTime(kMantSet);
  // The move waits until the set has played, so the user stays on the old cell until x. Whatever
  // is computed while the sequence is being built still sees the old position.
  seq.Emplace<CCmdCallFunction>(MakeDelegator(&RelocateActor, &user, destination), x);
  if (target != nullptr) {
    // The direction is taken from the destination and not from the user's own cell, because the
    // user has not moved yet when this line runs.
    seq.Emplace<CCmdSetDirection>(&user, CDungeonMap::GetDirection(destination, target->GetPoints()), x);
  }
  seq.Emplace<CCmdPlayAnim>(&user, AnimIndex::SkillAttack + 1, false, x);
  // With a set of 1.0 seconds and a landing pose of 0.5, the move comes at 1.0 and the idle pose
  // at 1.5. That 1.5 is returned, so a caller can time what follows the landing.
  x += user.GetAnimDuration(AnimIndex::SkillAttack + 1);
  seq.Emplace<CCmdIdleAnim>(&user, x, true);
  return x;
}

// The cells of the three lines of the beam from the user in the direction,
// each to the floor's edge.
std::vector<CActor*> BeamFoes(const CDungeonMap& map, const CActor& user, int direction) {
  std::vector<CActor*> out;
  // The mask keeps the row index within 0 to 7, so a direction of 9 would read row 1. Each offset
  // is relative to the user's cell and gives the first cell of one line.
  for (const QzPoint& offset : AbsoluteCommands::kLineStarts[static_cast<size_t>(direction & 7)]) {
    const CCell* cell = map.GetCell(user.GetPoints().x + offset.x, user.GetPoints().y + offset.y);
    // The walk ends only where there is no further cell. A foe does not stop it, so those standing
    // behind one another are all collected; a start cell off the map skips its line.
    for (; cell != nullptr; cell = cell->GetNeighbour(direction)) {
      CActor* actor = AsActor(cell->GetObj(eGameObjType::Actor));
      if (actor != nullptr && actor != &user && actor->IsAlive() && user.IsHostileTo(*actor)) out.push_back(actor);
    }
  }
  return out;
}

}  // namespace

// ---- ShukuchiCape ----

bool ShukuchiCape::CanUse(IGameObj* user) const {
  // Asks only whether some cell beside the user can be entered. The landing cell is chosen later,
  // in CanExecute, and there around the target, so a true here does not promise that a destination
  // will be found.
  const CActor* actor = AsActor(user);
  const CDungeonMap* map = charsteps::FloorOf(user, map_);
  const CCell* cell = actor != nullptr && map != nullptr ? map->GetCellAt(actor->GetPoints()) : nullptr;
  if (cell == nullptr) return false;
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    if (next != nullptr && map->CanEnter(next, actor, false)) return true;
  }
  return false;
}

// Chooses destination_, which IsVisible and Execute then read, so it has to run before them. The
// old value is cleared first, and a failed attempt therefore leaves no earlier destination behind.
bool ShukuchiCape::CanExecute() {
  destination_.reset();
  if (map_ == nullptr || user_ == nullptr) return false;
  // Without a target the cape goes to a random room cell, and the result is false when none is
  // found.
  if (target_ == nullptr) {
    QzPoint cell;
    if (map_->FindRandomRoomCell(cell, user_, 0)) destination_ = cell;
    return destination_.has_value();
  }
  const CCell* around = map_->GetCellAt(target_->GetPoints());
  if (around == nullptr) return false;
  std::vector<QzPoint> cells;
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = around->GetNeighbour(d);
    if (next != nullptr && map_->CanEnter(next, user_, false)) cells.push_back(next->GetPoint());
  }
  // Besides reporting that the target is hemmed in, this keeps the remainder below from dividing
  // by zero.
  if (cells.empty()) return false;
  // The remainder turns the draw into an index: with 5 free cells, a draw of 13 picks index 3.
  destination_ = cells[GameRandom::Instance().nextUInt32() % cells.size()];
  return true;
}

// Seeing any one of the three places is enough: where the user stands, where the target stands or
// where the user will land.
bool ShukuchiCape::IsVisible() const {
  return IsSeenCell(user_) || (target_ != nullptr && IsSeenCell(target_)) || SeenPoint(map_, destination_, user_);
}

void ShukuchiCape::Execute() {
  CActor* user = AsActor(user_);
  // Without a destination from CanExecute nothing happens, not even the message.
  if (user == nullptr || !destination_) return;
  // Queued without a target, it only moves: the turn and the strike need one.
  if (target_ != nullptr) TurnToward(user, target_);
  const std::string text = FormatConstText(kCapeKey, {user->GetLogName()});
  const bool dorvath = user->actorType_ == BossDorvath::kActorType;
  if (!shown_ || sequence_ == nullptr) {
    if (dorvath) (void)GameRandom::Instance().nextUInt32();  // the seen form's voice draw
    MessageLog::getInstance().AddMessage(text);
    // The move is made at once here, and the turn is repeated after it because the direction to
    // the target has changed with the cell.
    RelocateActor(user, *destination_);
    if (target_ != nullptr) TurnToward(user, target_);
    QueueBasicAttack(user, target_);
    return;
  }
  CCommandController& seq = *sequence_;
  PushLogMessage(text, 0, 0.0f);
  PushNotifyPlayerStruck(target_, 0.0f);
  if (dorvath) {
    // The lowest bit of a single draw picks the line. The unseen form spends one draw as well, so
    // the random sequence goes on alike in both forms.
    const int voice = (GameRandom::Instance().nextUInt32() & 1u) != 0 ? voiceid::Fenna_Chapter_08_027
                                                                      : voiceid::Fenna_Chapter_08_026;
    PushCall(MakeDelegator(user, &CActor::PlayVoice, voice), 0.0f);
  } else {
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  }
  const float x = PushCapeSweep(*this, *user, *destination_, target_);
  // The attack is queued only when the landing pose has played. Queued while the sequence is being
  // built, it would not wait for the move.
  if (target_ != nullptr) PushCall(MakeDelegator(&QueueBasicAttack, user, target_), x);
}

// ---- ShukuchiCapeDefection ----

bool ShukuchiCapeDefection::CanExecute() {
  destination_.reset();
  if (map_ == nullptr || user_ == nullptr || target_ == nullptr) return false;
  const QzPoint aim = target_->GetPoints();
  // The room searched is the target's, or the user's when the target is in none, or else room 0.
  int room = map_->GetRoomIndex(aim.x, aim.y);
  if (room < 0) room = map_->GetRoomIndex(user_->GetPoints().x, user_->GetPoints().y);
  if (room < 0) room = 0;
  // Also covers a floor without rooms: the fallback room 0 is then not below a count of 0, and no
  // rectangle is asked for.
  if (room >= map_->GetRoomCount()) return false;
  const BossDorvath* boss = DorvathOf(user_);
  // Only a Dorvath with lineUp_ set limits the landing to cells on a clear line to the target.
  // Other users take any cell that is far enough away.
  const bool lined = boss != nullptr && boss->lineUp_;
  RoomRect rect;
  map_->GetRoomRect(room, rect);
  std::vector<QzPoint> cells;
  // Both edges of the rectangle are included, so top 2 and bottom 4 cover three rows.
  for (int row = rect.top; row <= rect.bottom; ++row) {
    for (int col = rect.left; col <= rect.right; ++col) {
      const CCell* cell = map_->GetCell(col, row);
      if (cell == nullptr || CDungeonMap::GetDistance(cell->GetPoint(), aim) < kLeastDistance) continue;
      if (lined && !IsOnClearLine(cell->GetPoint(), aim)) continue;
      if (!map_->CanEnter(cell, user_, false)) continue;
      cells.push_back(cell->GetPoint());
    }
  }
  if (cells.empty()) return false;
  destination_ = cells[GameRandom::Instance().nextUInt32() % cells.size()];
  return true;
}

bool ShukuchiCapeDefection::IsVisible() const {
  return IsSeenCell(user_) || (target_ != nullptr && IsSeenCell(target_)) || SeenPoint(map_, destination_, user_);
}

void ShukuchiCapeDefection::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || !destination_) return;
  // target_ needs no check of its own here as long as CanExecute has run, since that refuses a
  // null target.
  TurnToward(user, target_);
  if (!shown_ || sequence_ == nullptr) {
    RelocateActor(user, *destination_);
    TurnToward(user, target_);
    return;
  }
  PushNotifyPlayerStruck(target_, 0.0f);
  // The returned time is dropped because nothing follows the landing: unlike ShukuchiCape, this
  // move queues no attack and logs no message.
  PushCapeSweep(*this, *user, *destination_, target_);
}

// ---- AbsoluteCommands ----

bool AbsoluteCommands::IsVisible() const {
  // Looks only at the user and the chosen target. Other foes caught in the beam do not make it
  // visible.
  return IsSeenCell(user_) || (target_ != nullptr && IsSeenCell(target_));
}

int64_t AbsoluteCommands::ValueAgainst(CActor& user, CActor& target) const {
  const BattleAttack attack = GetBattleAttack();
  BattleContext context;
  context.Init(&user, &target, &attack);
  // The sum is made in 64 bits so that it cannot wrap before the clamp. With skill damage 40 and a
  // maximum HP of 201 it is 40 + 100 = 140, and 70 for a Dorvath without fullPower_.
  int64_t value = context.CalcDamage(eDamageFormula::Skill) + int64_t{target.maxHp_} / 2;
  const BossDorvath* boss = DorvathOf(&user);
  if (boss != nullptr && !boss->fullPower_) value /= 2;
  // The upper bound is what lets Execute narrow the result to int32_t without changing it.
  return std::clamp<int64_t>(value, 0, INT32_MAX);
}

void AbsoluteCommands::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  if (target_ != nullptr) TurnToward(user, target_);
  // Read after the turn, so the beam points at the target where there is one. The same 0 to 7
  // picks the lines, the command pose and the hit set.
  const int d = user->facing_ & 7;
  // The list is rebuilt from the beam's own cells, so target_ is struck only if it stands on one
  // of the three lines.
  targets_.clear();
  if (map_ != nullptr) {
    for (CActor* foe : BeamFoes(*map_, *user, d)) targets_.push_back(foe);
  }
  const bool several = targets_.size() >= 2;
  const std::string text = FormatConstText(kBeamKey, {user->GetLogName()});
  BossDorvath* boss = DorvathOf(user);
  int64_t total = 0;
  int hits = 0;
  if (!shown_ || sequence_ == nullptr) {
    // The seen form's draws: the cut-in's and the shake count's.
    (void)ShouldPlayCutIn(kCutIn);
    (void)GameRandom::Range(0, kBeamMoreShakes);
    MessageLog::getInstance().AddMessage(text);
    for (IGameObj* obj : targets_) {
      CActor* foe = AsActor(obj);
      // fixedDamage_ is a single field used for all foes in turn, so it must be set again right
      // before each damage call.
      fixedDamage_ = static_cast<int32_t>(ValueAgainst(*user, *foe));
      const int dealt = ApplyMethodDamageNow(user, foe, this, several, true);
      // Blows that deal nothing are left out of both figures, so hits can be smaller than the
      // number of targets.
      if (dealt > 0) total += dealt, ++hits;
    }
    if (const std::string line = charsteps::AverageLine(total, hits, targets_.size(), 2); !line.empty()) {
      MessageLog::getInstance().AddMessage(line);
    }
    // Cleared only after the loop, because ValueAgainst reads it for each foe; clearing it earlier
    // would halve the damage to the rest.
    if (boss != nullptr) boss->fullPower_ = false;
    return;
  }
  CCommandController& seq = *sequence_;
  PushLogMessage(text, 0, 0.0f);
  PushCall(MakeDelegator(&FollowWithCamera, static_cast<const IGameObj*>(user)), 0.0f);
  if (ShouldPlayCutIn(kCutIn)) seq.Emplace<CCmdPlayCutIn>(kCutIn, 0.0f, true);
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 4, false, 0.0f);
  // The poses for the directions lie one after another, so a facing of 3 plays kCommandPose + 3.
  // The hit set below is chosen the same way.
  seq.Emplace<CCmdPlayAnim>(user, BossDorvath::kCommandPose + d, false, kCommandPoseAt);
  PushPlayAnimation(seq, kLastwordSet, 0.0f, nullptr);
  PushPlayAnimation(seq, kLastwordHitSet + d, kBeamHitAt, nullptr);
  if (user->actorType_ == BossDorvath::kActorType) {
    PushCall(MakeDelegator(user, &CActor::PlayVoice, voiceid::Fenna_Chapter_08_022), 0.0f);
  } else {
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  }
  seq.Emplace<CCmdShakeCamera>(kBeamShake, kBeamShakeSeconds, kBeamShakes + GameRandom::Range(0, kBeamMoreShakes),
                               kCommandPoseAt, false);
  const float m = spellcard::SetPlayTime(kLastwordSet);
  seq.Emplace<CCmdIdleAnim>(user, m, true);
  PushCall(MakeDelegator(&charsteps::FollowViewer, map_), m);
  const float t = m + kBeamStrikeLag;
  for (IGameObj* obj : targets_) {
    CActor* foe = AsActor(obj);
    PushNotifyPlayerStruck(foe, 0.0f);
    fixedDamage_ = static_cast<int32_t>(ValueAgainst(*user, *foe));
    // The amount dealt is already known while the sequence is being built, although the blow is
    // shown at t. That is why the total can be summed in this loop.
    const int dealt = seq.PushMethodDamage(user, foe, this, t, several, true);
    // A foe that takes no damage shows no hurt motion and gives no cry.
    if (dealt <= 0) continue;
    seq.Emplace<CCmdDamageAnim>(foe, false, t);
    seq.Emplace<CCmdSystemVoice>(foe, eVoiceGroup::Damage, t);
    seq.Emplace<CCmdIdleAnim>(foe, t + kBeamHurt, true);
    total += dealt;
    ++hits;
  }
  if (const std::string line = charsteps::AverageLine(total, hits, targets_.size(), 2); !line.empty()) {
    PushLogMessage(line, 0, t + kBeamHurt);
  }
  if (boss != nullptr) boss->fullPower_ = false;
}
