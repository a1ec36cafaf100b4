// Festrel's straight and V barrages and her enchanted sword.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/festrel.h"
#include "game/attack/barragecommon.h"
#include "game/attack/strikeorbs.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/anim/animcontainer.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/textformat.h"

namespace {

// Runs one straight shot, one pair of shots and one sweep of blows, where CanExecute prepares,
// IsVisible tells whether the player sees any of it and Execute deals the damage. Execute has two
// forms: without shown_ or a sequence it applies damage and conditions on the spot; otherwise it
// pushes them as timed commands on sequence_. The barrages look along their lines in Execute and
// share the flight, motion and struck helpers. The sword takes targets_ from CanExecute and leaves
// its knock-back to a later action. A rule changed in one form has to be changed in the other too.
constexpr const char* kSwordKey = "const_g_pszEnchantedSwordMessage_0";
constexpr float kUserMotionLead = 0.15f;
constexpr float kHitLead = 0.03f;
constexpr float kStruckIdle = 0.3f;
constexpr float kSwordStruckAfter = 0.3f;
constexpr int kSwordCutIn = 66;
constexpr float kHitScale = 1.5f;
constexpr float kHitSpeed = 1.5f;
constexpr FloatPoint kHitOffset{50.0f, 30.0f};
constexpr float kPi = std::numbers::pi_v<float>;

// The shot's look per facing: its turn, its mirror and the frame it holds.
struct ShotLook {
  float rotation;
  float xScale;
  int frame;
};
// Indexed by direction & 7, so the entries must keep the order of the directions. Index 0 is index
// 4 turned half round, both on frame 0; the other six use frame 1, where 1, 2 and 3 mirror 7, 6
// and 5 with the opposite turn.
constexpr ShotLook kShotLooks[DirectionCount] = {
    {kPi, 1.0f, 0},         {-kPi / 4, -1.0f, 1}, {0.0f, -1.0f, 1}, {kPi / 4, -1.0f, 1},
    {0.0f, 1.0f, 0},        {-kPi / 4, 1.0f, 1},  {0.0f, 1.0f, 1},  {kPi / 4, 1.0f, 1},
};

// The value serves twice for the barrages: it is added to their range, and anything but 0 lets
// them through walls. The player's sword gains a quarter of its base power per point from it.
uint32_t CannonShotOf(const CActor& user) { return GetEquippedOrbValue(OrbType(eOrbType::CannonShot), &user); }

// A cell without a landform, or with one that has no implementation, lets shots through; otherwise
// the landform decides.
bool StopsShots(const CCell* cell) {
  const auto* landform = static_cast<const CLandform*>(cell->GetObj(eGameObjType::Landform));
  return landform != nullptr && landform->GetImpl() != nullptr && !landform->GetImpl()->IsBarragePassable();
}

// One shot's flight along the direction to `end` over the part of it the
// player sees, launched at `a`; its arrival (`a` when nothing of it is seen).
float PushShotFlight(CAttackMethod& method, CActor& user, int direction, const CCell* end, float a) {
  if (!method.shown_ || method.sequence_ == nullptr || method.map_ == nullptr || end == nullptr) return a;
  CDungeonMap& map = *method.map_;
  const std::vector<const CCell*> path =
      BarragePathCells(map.GetCellAt(user.GetPoints()), direction, end, map.GetWidth() + map.GetHeight());
  int first = 0;
  int last = 0;
  if (!FindSeenSpan(map, path, first, last)) return a;
  const int d = direction & 7;
  // The flight starts one path cell before the first seen one, moved on by half a cell, so that
  // the shot comes in at the edge of the seen part. With first = 3 it is path[2]; with first = 0
  // the bound keeps the index from going negative.
  const CCell* from = path[static_cast<size_t>(std::max(first - 1, 0))];
  const CCell* to = path[static_cast<size_t>(last)];
  const float dx = static_cast<float>(DirectionStepX[d]) * kBarrageHalfCell;
  const float dy = static_cast<float>(DirectionStepY[d]) * kBarrageHalfCell;
  FloatPoint start;
  user.CellToPixel(start, from->GetPoint());
  start = {start.x + dx, start.y + dy - 15.0f - user.pixelOffset_.y};
  FloatPoint stop;
  user.CellToPixel(stop, to->GetPoint());
  stop = {stop.x, stop.y - (user.pixelOffset_.y + 15.0f)};
  // Where the seen part ends before the shot does, the shot flies half a cell past the last seen
  // cell instead of halting in the middle of it.
  if (to != end) stop = {stop.x + dx, stop.y + dy};
  const float arrival = FlightArrival(start, stop, a, kBarrageSecondsPerUnit);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* shot = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::Festrel_Danmaku)) : nullptr;
  // Without an effect the picture is lost but the arrival still stands, so the damage keeps its
  // time.
  if (shot == nullptr) return arrival;
  shot->drawLayer_ = 2;
  shot->rotation_ = kShotLooks[d].rotation;
  shot->scaling_ = {kShotLooks[d].xScale, 1.0f};
  shot->pixelPos_ = start;
  method.sequence_->Emplace<CCmdPlayEffectPause>(shot, kShotLooks[d].frame, a, arrival);
  method.sequence_->Emplace<CCmdMoveLocation>(shot, start, stop, a, arrival, kBarrageEaseLinear);
  return arrival;
}

// The shooter's swing when she is seen; when the shots leave.
float PushShooterMotion(CAttackMethod& method, CActor& user) {
  if (!IsSeenCell(&user)) return 0.0f;
  CCommandController& seq = *method.sequence_;
  seq.Emplace<CCmdAttackAnim>(&user, AnimIndex::Attack, false, 0.0f);
  seq.Emplace<CCmdIdleAnim>(&user, user.GetAnimDuration(AnimIndex::Attack + (user.facing_ & 7)), true);
  seq.Emplace<CCmdSystemVoice>(&user, eVoiceGroup::Attack, 0.0f);
  return kUserMotionLead;
}

// A shot's struck target seen at `t`: its flinch, voice, the hit's flash and sound.
void PushShotStruck(CAttackMethod& method, CActor& target, float t) {
  CCommandController& seq = *method.sequence_;
  seq.Emplace<CCmdDamageAnim>(&target, false, t);
  seq.Emplace<CCmdSystemVoice>(&target, eVoiceGroup::Damage, t);
  seq.Emplace<CCmdIdleAnim>(&target, t + kStruckIdle, true);
  method.PushHitFlash(&target, HitFlashLook{.offset = kHitOffset, .scale = kHitScale, .speed = kHitSpeed}, t);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), t);
}

// The number of targets decides, not the number of hits. Three targets with two hits for 10 and 20
// pass total 30, hits 2 and targets 3; a lone target gets no line whatever it took.
void PutAverage(CAttackMethod& method, int64_t total, int hits, size_t targets, float t) {
  const std::string line = charsteps::AverageLine(total, hits, targets, 1);
  if (line.empty() || targets < 2) return;
  method.PutLogMessage(line, 0, t);
}

}  // namespace

// ---- FestrelNormalBarrage ----

bool FestrelNormalBarrage::CanExecute() {
  if (target_ == nullptr) return true;
  // Execute takes the flight's direction from her facing, so she has to be turned to the target
  // first. The turn stays even when the answer below is no.
  TurnToward(user_, target_);
  const CActor* target = AsActor(target_);
  return (target == nullptr || target->IsAlive()) && IsInReach(user_, target_);
}

bool FestrelNormalBarrage::IsVisible() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  if (IsSeenCell(user_)) return true;
  if (target_ != nullptr) return IsSeenCell(target_);
  const uint32_t v = CannonShotOf(*user);
  // The reach Execute sets (range_ keeps the last shot's, which already holds the orb's).
  return charsteps::ShotLineSeen(*map_, map_->GetCellAt(user->GetPoints()), user->facing_ & 7,
                                 static_cast<int>(std::min<uint32_t>(kRange + v, 127)), v != 0);
}

void FestrelNormalBarrage::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  // Set afresh on each run, so that a counter's half power does not carry over to her next
  // ordinary shot.
  power_ = counter_ ? 0.5f : 1.0f;
  const uint32_t v = CannonShotOf(*user);
  // Built from kRange and not from the old range_, which would grow by the orb's value with each
  // shot. 127 is the most an int8_t holds: an orb value of 3 gives 13, one of 200 gives 127.
  range_ = static_cast<int8_t>(std::min<uint32_t>(kRange + v, 127));
  CActor* target = AsActor(target_);
  // A given target ends the flight on its own cell. Otherwise the trace yields the end cell and
  // the actors met, of whom the first is struck.
  const CCell* end = target != nullptr ? map_->GetCellAt(target->GetPoints()) : nullptr;
  if (target == nullptr) {
    std::vector<CActor*> met;
    end = map_->TraceLine(met, user->GetPoints(), user->facing_ & 7, range_, v != 0, true, false);
    if (!met.empty()) target = met.front();
  }
  const std::string text = FormatConstText(kBarrageOpeningKey, {user->GetLogName()});
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    if (target == nullptr) return;
    if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) TurnToward(target, user);
    (void)ApplyMethodDamageNow(user, target, this, false, true);
    return;
  }
  const float a = PushShooterMotion(*this, *user);
  sequence_->Emplace<CCmdLogMessage>(text, a, 0);
  sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0238), a);
  const float t = PushShotFlight(*this, *user, user->facing_ & 7, end, a);
  // The flight is pushed by now, so a shot that meets nobody is still announced and seen to fly.
  if (target == nullptr) return;
  if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) PushTurnToward(target, user, t);
  PushNotifyPlayerStruck(target, t);
  if (sequence_->PushMethodDamage(user, target, this, t, false, true) > 0 && IsSeenCell(target)) {
    PushShotStruck(*this, *target, t);
  }
}

// ---- FestrelVBarrage ----

bool FestrelVBarrage::CanExecute() {
  // Execute derives both lines from her facing, so the turn has to come before it. The targets are
  // gathered there too, and the shots may go off with nobody on the lines.
  if (target_ != nullptr) TurnToward(user_, target_);
  return true;
}

// Walks from her cell and appends to targets_ without clearing it, so that two calls build one
// list. Allies are collected as well as foes; she herself and the dead are not. end stays null
// when there is no neighbour to step to.
void FestrelVBarrage::CollectLine(int direction, int range, bool wallsPass, const CCell*& end) {
  const CCell* at = map_->GetCellAt(user_->GetPoints());
  end = nullptr;
  for (int step = 0; at != nullptr && step < range; ++step) {
    const CCell* next = at->GetNeighbour(direction & 7);
    if (next == nullptr) break;
    // Moved on before the wall test: a shot that a wall stops still flies toward the cell behind
    // it, though an actor there is not collected.
    end = next;
    if (!wallsPass && !map_->CanReachNeighbour(at, next)) break;
    CActor* actor = AsActor(next->GetObj(eGameObjType::Actor));
    if (actor != nullptr && actor->IsAlive() && actor != user_) targets_.push_back(actor);
    // Tested after the actor, so one standing on the stopping landform is still struck. This stop
    // holds with CannonShot as well.
    if (StopsShots(next)) break;
    at = next;
  }
}

bool FestrelVBarrage::IsVisible() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  if (IsSeenCell(user_)) return true;
  const bool wallsPass = user->FindEquipOrb(OrbType(eOrbType::CannonShot));
  const int reach = static_cast<int>(std::min<uint32_t>(kRange + CannonShotOf(*user), 127));
  const CCell* at = map_->GetCellAt(user->GetPoints());
  for (int side : {-1, 1}) {
    if (charsteps::ShotLineSeen(*map_, at, (user->facing_ + side + DirectionCount) & 7, reach, wallsPass)) {
      return true;
    }
  }
  return false;
}

void FestrelVBarrage::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const uint32_t v = CannonShotOf(*user);
  range_ = static_cast<int8_t>(std::min<uint32_t>(kRange + v, 127));
  targets_.clear();
  // The lines lie one step to either side of the facing. Adding DirectionCount keeps the sum from
  // going negative: facing 0 gives 7 and 1.
  const int lines[2] = {(user->facing_ + DirectionCount - 1) & 7, (user->facing_ + 1) & 7};
  const CCell* ends[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) CollectLine(lines[i], range_, v != 0, ends[i]);
  const size_t n = targets_.size();
  const bool several = n > 1;
  const std::string text = FormatConstText(kBarrageOpeningKey, {user->GetLogName()});
  int64_t total = 0;
  int hits = 0;
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    // The loop runs over a copy, so a call that changes targets_ cannot break it. Soften is
    // applied after the damage, and not at all when there was none.
    for (IGameObj* obj : std::vector<IGameObj*>(targets_)) {
      CActor* target = AsActor(obj);
      if (target == nullptr) continue;
      if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) TurnToward(target, user);
      const int dealt = ApplyMethodDamageNow(user, target, this, several, true);
      if (dealt <= 0) continue;
      total += dealt;
      ++hits;
      (void)ApplyConditionNow(user, target, eAttackType::Barrage, GetSkillId(),
                              static_cast<int>(eConditionType::Soften), -1, false, several, false, false);
    }
    PutAverage(*this, total, hits, n, 0.0f);
    return;
  }
  const float a = PushShooterMotion(*this, *user);
  sequence_->Emplace<CCmdLogMessage>(text, a, 0);
  sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0238), a);
  float latest = a;
  for (int i = 0; i < 2; ++i) latest = std::max(latest, PushShotFlight(*this, *user, lines[i], ends[i], a));
  FloatPoint from;
  user->CellToPixel(from, user->GetPoints());
  for (IGameObj* obj : std::vector<IGameObj*>(targets_)) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    // The hit time follows from the target's own distance, so near targets flinch before far ones.
    // The later of the two arrivals is the upper bound, which keeps a hit from coming after both
    // flights are over: with latest at 0.6, a computed 0.8 becomes 0.6.
    const float h = std::min(BarrageDistance(from, target->pixelPos_) * kBarrageSecondsPerUnit + a - kHitLead, latest);
    if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) PushTurnToward(target, user, a);
    PushNotifyPlayerStruck(target, a);
    const int dealt = sequence_->PushMethodDamage(user, target, this, h, several, true);
    if (dealt < 0) continue;
    total += dealt;
    ++hits;
    if (dealt > 0) {
      (void)sequence_->PushApplyCondition(user, target, eAttackType::Barrage, GetSkillId(),
                                          static_cast<int>(eConditionType::Soften), -1, h, false, several, false,
                                          false);
    }
    if (IsSeenCell(target)) PushShotStruck(*this, *target, h);
  }
  PutAverage(*this, total, hits, n, latest);
}

// ---- EnchantedSword ----

EnchantedSword::EnchantedSword(const SkillRow& row)
    : CharSkill(row), playerForm_(row.formula == eDamageFormula::Skill) {
  // The row's formula picks the form: Skill is the player's, at 1.0 until CanExecute adds the
  // orb's share; any other formula gives the partner's fixed 2.0.
  power_ = playerForm_ ? 1.0f : 2.0f;
}

// Gathers the targets that IsVisible and Execute rely on, so it has to run before them. Without a
// user the list is emptied, or IsVisible would judge by the targets of the last run.
bool EnchantedSword::CanExecute() {
  const CActor* user = AsActor(user_);
  if (user == nullptr) {
    targets_.clear();
    return true;
  }
  charsteps::CollectLiveInReach(*this, [user](const CActor& other) { return charsteps::AreFoes(*user, other); });
  // Worked out from 1.0 each time, so it does not build up over uses: an orb value of 2 gives 1.5,
  // none gives 1.0.
  if (playerForm_) power_ = 1.0f + 0.25f * static_cast<float>(CannonShotOf(*user));
  return true;
}

bool EnchantedSword::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  return std::any_of(targets_.begin(), targets_.end(), [](const IGameObj* t) { return IsSeenCell(t); });
}

void EnchantedSword::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = FormatConstText(kSwordKey, {user->GetLogName()});
  const std::vector<IGameObj*> listed = targets_;
  const bool several = listed.size() > 1;
  // From here on the user's category decides and not playerForm_: the player weakens those she
  // damages, any other user knocks the targets back.
  const bool byPlayer = user->category_ == eActorCategory::Player;
  int64_t total = 0;
  int hits = 0;
  if (!shown_ || sequence_ == nullptr) {
    // The partner's cut-in draw is made unseen too, so that both forms leave the generator alike.
    if (!byPlayer) (void)ShouldPlayCutInOnce(kSwordCutIn);
    MessageLog::getInstance().AddMessage(text);
    for (IGameObj* obj : listed) {
      CActor* target = AsActor(obj);
      if (target == nullptr) continue;
      const int dealt = ApplyMethodDamageNow(user, target, this, several, true);
      if (dealt <= 0) continue;
      total += dealt;
      ++hits;
      if (byPlayer) {
        (void)ApplyConditionNow(user, target, eAttackType::Skill, GetSkillId(),
                                static_cast<int>(eConditionType::Weaken), -1, false, several, false, false);
      }
    }
    PutAverage(*this, total, hits, listed.size(), 0.0f);
    if (!byPlayer) KnockBackTargets();
    return;
  }
  CCommandController& seq = *sequence_;
  if (!byPlayer && ShouldPlayCutInOnce(kSwordCutIn)) seq.Emplace<CCmdPlayCutIn>(kSwordCutIn, 0.0f, true);
  seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  float d = 0.0f;
  if (IsSeenCell(user)) {
    const int pose = byPlayer ? Festrel::kSwordPose : AnimIndex::SkillAttack + 2;
    seq.Emplace<CCmdPlayAnim>(user, pose, false, d);
    seq.Emplace<CCmdIdleAnim>(user, d + user->GetAnimDuration(pose), true);
  }
  PushCall(MakeDelegator(&charsteps::FollowActor, map_, static_cast<const IGameObj*>(user)), d);
  const int set = static_cast<int>(eAnim::RevozaCorthemane);
  PushPlayAnimation(seq, set, d, user);
  // The blow falls when the animation ends. With a set of 2.0 the view goes back to the viewer and
  // the damage lands at 2.0, and f, the end of the flinch, comes to 2.3.
  d += CAnimContainer::getInstance().GetDuration(set);
  charsteps::PushFollowViewer(seq, map_, d);
  const float f = d + kSwordStruckAfter;
  for (IGameObj* obj : listed) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    const int dealt = seq.PushMethodDamage(user, target, this, d, several, true);
    if (dealt > 0) {
      total += dealt;
      ++hits;
      if (byPlayer) {
        (void)seq.PushApplyCondition(user, target, eAttackType::Skill, GetSkillId(),
                                     static_cast<int>(eConditionType::Weaken), -1, d, false, several, false, false);
      }
    }
    PushNotifyPlayerStruck(target, 0.0f);
    if (dealt <= 0 || !IsSeenCell(target)) continue;
    seq.Emplace<CCmdDamageAnim>(target, false, d);
    seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, d);
    seq.Emplace<CCmdIdleAnim>(target, f, true);
    if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
      if (CEffect* hit = objects->CreateEffect(EffectTypeOf(eEffectType::ObrekHitEffect))) {
        hit->scaling_ = {kHitScale, kHitScale};
        hit->pixelOffset_ = kHitOffset;
        hit->SetPoints(target->GetPoints());
        charsteps::PushEffectPlayedOnce(seq, hit, d);
      }
    }
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0176), d);
  }
  PutAverage(*this, total, hits, listed.size(), d);
  // Deferred so that the targets are thrown after their flinch has played. The call reads user_
  // and targets_ when it runs, so both must still hold this attack's values then.
  if (!byPlayer) PushCall(MakeDelegator(this, &EnchantedSword::KnockBackTargets), f);
}

// Hands the throw to the action manager as an action of its own, with her cell as the origin. It
// passes targets_ as it stands, including a target that took no damage; an empty list adds no
// action.
void EnchantedSword::KnockBackTargets() {
  CActor* user = AsActor(user_);
  CActionManager* actions = CActionManager::GetInstance();
  if (user == nullptr || actions == nullptr || targets_.empty()) return;
  auto blow = std::make_unique<CBlowOutAction>(user, user->GetPoints(), targets_, false);
  blow->attackKind_ = attackKind_;
  blow->maxDistance_ = kKnockCells;
  blow->skillId_ = GetSkillId();
  actions->Add(std::move(blow));
}
