// BossFrelka's projectiles: the frozen ray, the ice block and the icicle volley.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/command/cmdcamera.h"
#include "game/actor/chars/bossfrelka.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/spellcardsteps.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// Filled with user, target and the damage of one hit; the ray and the ice block share it. The next
// key takes the same three places, but with the volley's summed damage on one target.
constexpr const char* kFrelkaHitLineKey = "const_g_pszAttackActionMessage_0";
constexpr const char* kFrelkaTotalLineKey = "const_g_pszAttackActionMessage_1";
constexpr const char* kFrelkaVolleyKey = "const_g_pszIcicleMachineGunMessage";

// The beam: where it leaves the user, by direction, and how it is drawn.
constexpr FloatPoint kRayOffset[8] = {{0, -114}, {45, -112}, {58, -66},  {50, -34},
                                      {0, -26},  {-43, -35}, {-53, -66}, {-42, -112}};
constexpr FloatPoint kRayCentre{0.7265625f, 0.5f};
constexpr FloatPoint kRayScale{8.0f, 2.5f};
constexpr float kRayMaterialScale = 10.0f;
constexpr float kRayStart = 0.2f;
constexpr float kRayHeldPose = 0.3f;
// Equal to kRayStart, so the hit time, effect length plus this, is the moment a beam begun at
// kRayStart has run its length. Change one without the other and hits land early or late.
constexpr float kRayTail = 0.2f;
constexpr float kRayHitLift = 85.0f;
constexpr float kRayHitScale = 1.8f;
constexpr int kRayKnockCells = 5;

constexpr float kIceLift = 155.8f;
constexpr float kIceTargetLift = 85.0f;
constexpr float kIceScale = 1.3f;
constexpr float kIceHeldPose = 0.75f;
constexpr float kIceRise = 0.5f;
// Seconds for each pixel, so a smaller number is a faster block: 0.0005 is 2000 pixels a second.
// The icicles' 0.000625 is 1600.
constexpr float kIceSecondsPerPixel = 0.0005f;

constexpr float kIcicleStep = 0.15f;
constexpr float kIcicleSecondsPerPixel = 0.000625f;
constexpr float kIcicleLift = 15.0f;
constexpr float kIcicleScale = 0.7f;
constexpr float kIcicleMargin = 64.0f;
constexpr float kIcicleIdle = 0.3f;
constexpr float kIcicleHitScale = 1.5f;
constexpr FloatPoint kIcicleHitOffset{50.0f, 30.0f};

CActor* FrelkaUser(const CAttackMethod& m) { return AsActor(m.user_); }

// Without a map or an object the answer is no, which sends FrozenRay::Execute down the branch that
// applies the damage directly.
bool FrelkaSees(const CDungeonMap* map, const IGameObj* obj) {
  return map != nullptr && obj != nullptr && map->IsVisible(obj->GetPoints(), nullptr);
}

// The pixel point above an object where flashes and blocks land.
FloatPoint AboveOf(const IGameObj& obj, float lift) { return {obj.pixelPos_.x, obj.pixelPos_.y - lift}; }

// May return null, so callers guard only the picture with it. Times come from CEffect::GetDuration
// or from distances, never from the effect object, and a missing picture does not shift the rest
// of the sequence.
CEffect* MakeFrelkaEffect(eEffectType type) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  return objects != nullptr ? objects->CreateEffect(EffectTypeOf(type)) : nullptr;
}

// A pair's target and the damage its icicles or stars dealt.
struct VolleyTotal {
  CActor* target = nullptr;
  // Wider than one hit's int, as the damage of several shots is summed here.
  int64_t total = 0;
};

}  // namespace

// ---- Frozen ray ----

int FrozenRay::Direction() const {
  // CanExecute picks the cells with this and Execute aims the picture with it, so the two agree
  // only while neither user nor target has moved or turned in between. Without a target the user's
  // facing decides.
  const CActor* user = FrelkaUser(*this);
  if (user == nullptr) return 0;
  return target_ != nullptr ? CDungeonMap::GetDirection(user->GetPoints(), target_->GetPoints()) : user->facing_;
}

// Settles who is struck and for how much before anything is shown; Execute only plays the results
// back. results_[i] belongs to targets_[i], so the two lists must be cleared and filled together.
// An empty line of cells still counts as executable.
bool FrozenRay::CanExecute() {
  targets_.clear();
  results_.clear();
  CActor* user = FrelkaUser(*this);
  if (user == nullptr || map_ == nullptr) return true;
  const int d = Direction();
  const CCell* cell = map_->GetCellAt(user->GetPoints());
  // The walk starts on the neighbour, not the user's own cell, and ends after kReach cells or
  // where the map has no further one. An actor in the line does not shield those behind it.
  for (int step = 0; step < kReach && cell != nullptr; ++step) {
    cell = cell->GetNeighbour(d);
    if (cell == nullptr) break;
    CActor* standing = AsActor(cell->GetObj(eGameObjType::Actor));
    if (standing != nullptr && standing != user && standing->IsAlive() &&
        standing->actorType_ != ActorTypeOf(eActorType::PlayerFrelka)) {
      targets_.push_back(standing);
    }
  }
  // A second pass, because each result is told whether more than one actor is struck. Computed
  // during the walk, the first of three would be treated as a lone target.
  for (IGameObj* obj : targets_) {
    results_.push_back(FrelkaHitOf(*user, *AsActor(obj), *this, eDamageFormula::Skill, false, targets_.size() > 1,
                                   FrelkaSees(map_, obj)));
  }
  return true;
}

// Queues timed commands when shown, or acts at once when not. The choice is also made per target:
// in a shown ray, an actor out of sight still takes its damage directly, without waiting for the
// beam.
void FrozenRay::Execute() {
  CActor* user = FrelkaUser(*this);
  if (user == nullptr) return;
  const bool shown = shown_ && sequence_ != nullptr;
  const int d = Direction();
  const bool several = targets_.size() > 1;
  // With several targets the single lines go to the backlog only, and the average line pushed
  // after the loop stands for them.
  const int lineFlag = several ? MessageLog::kBacklogOnly : 0;
  const float r = CEffect::GetDuration(EffectTypeOf(eEffectType::Frozen_ray)) + kRayTail;
  const float h = CEffect::GetDuration(EffectTypeOf(eEffectType::speca_Hit));
  if (shown) {
    CCommandController& sequence = *sequence_;
    for (IGameObj* obj : targets_) {
      sequence.Emplace<CCmdIdleAnim>(obj, 0.0f, true);
      PushNotifyPlayerStruck(obj, 0.0f);
    }
    // The rows for this direction are written before the commands that name row and row + 1 are
    // queued: first the strike, then the held pose, which lasts until the idle command at r.
    WriteFrelkaRows(*user, DefaultAnimDef(AnimIndex::Attack + d), DefaultAnimDef(AnimIndex::Idle + d));
    const int row = FrelkaSkillRow(*user);
    sequence.Emplace<CCmdCallFunction>(
        MakeDelegator(&spellcard::CameraFollow, static_cast<const IGameObj*>(user), true), 0.0f);
    sequence.Emplace<CCmdPlayAnim>(user, row, false, 0.0f);
    sequence.Emplace<CCmdPlayAnim>(user, row + 1, false, kRayHeldPose);
  }
  // The voice's draw comes in both forms, so that both draw alike.
  const bool ownVoice = GameRandom::Instance().chance(0.5f);
  if (shown) {
    CCommandController& sequence = *sequence_;
    if (ownVoice) {
      spellcard::PushVoice(sequence, user, voiceid::Brisa_voice_Spell_003);
    } else {
      spellcard::PushShout(sequence, user, 0.0f);
    }
    // Directions 0, 1 and 7 are the upward ones, those with the highest starts in kRayOffset; the
    // beam and its glow must share the layer.
    const int layer = d == 0 || d == 1 || d == 7 ? 1 : 2;
    const FloatPoint from{user->pixelPos_.x + kRayOffset[d].x, user->pixelPos_.y + kRayOffset[d].y};
    const Orrin::Primitive::QzPoint above{user->GetPoints().x, user->GetPoints().y - 1};
    // An eighth of a turn per direction, shifted by two: direction 0 gives a quarter turn, 6 gives
    // a full turn that fmod brings back to 0, and 7 gives an eighth.
    const float rotation = std::fmod(static_cast<float>(d + 2) * std::numbers::pi_v<float> / 4.0f,
                                     2.0f * std::numbers::pi_v<float>);
    if (CEffect* beam = MakeFrelkaEffect(eEffectType::Frozen_ray)) {
      beam->centre_ = kRayCentre;
      beam->scaling_ = kRayScale;
      beam->rotation_ = rotation;
      beam->drawLayer_ = layer;
      beam->SetCellPoints(above);
      // Set after SetCellPoints, so that the exact starting pixel has the last word over the cell.
      // The other effects here keep the same order.
      beam->pixelPos_ = from;
      sequence.Emplace<CCmdPlayOneShotEffect>(beam, kRayStart);
    }
    if (CEffect* glow = MakeFrelkaEffect(eEffectType::Frozen_ray_material)) {
      glow->centre_ = {0.5f, 0.5f};
      glow->scaling_ = {kRayMaterialScale, kRayMaterialScale};
      glow->blendMode_ = static_cast<int32_t>(eBlendMode::Additive);
      glow->drawLayer_ = layer;
      glow->SetCellPoints(above);
      glow->pixelPos_ = from;
      sequence.Emplace<CCmdPlayOneShotEffect>(glow, kRayStart);
    }
    sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0344), kRayStart);
    sequence.Emplace<CCmdIdleAnim>(user, r, true);
    for (IGameObj* obj : targets_) {
      if (FrelkaSees(map_, obj)) sequence.Emplace<CCmdDamageAnim>(obj, false, 1.0f / 3.0f);
    }
    const IGameObj* viewer = map_ != nullptr ? map_->GetViewer() : nullptr;
    // Counterpart of the CameraFollow call at time 0: at r the call names the map's viewer in
    // place of the user.
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&spellcard::CameraFollow, viewer, false), r);
  }
  int64_t total = 0;
  int hits = 0;
  bool anySeen = false;
  for (size_t i = 0; i < targets_.size(); ++i) {
    CActor* target = AsActor(targets_[i]);
    const DamageResult& result = results_[i];
    const bool seen = shown && FrelkaSees(map_, target);
    anySeen = anySeen || seen;
    if (seen) {
      CCommandController& sequence = *sequence_;
      if (CEffect* flash = MakeFrelkaEffect(eEffectType::speca_Hit)) {
        flash->SetCellPoints(target->GetPoints());
        flash->pixelPos_ = AboveOf(*target, kRayHitLift);
        flash->centre_ = {0.5f, 0.5f};
        flash->scaling_ = {kRayHitScale, kRayHitScale};
        sequence.Emplace<CCmdPlayOneShotEffect>(flash, r);
      }
      sequence.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, r);
      sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0343), r);
      // Damage goes ahead of the item freeze at the same time r, the order the direct branch below
      // has as well.
      PushCall(MakeDelegator(static_cast<IGameObj*>(target), &IGameObj::ApplyDamage, result), r);
      PushCall(MakeDelegator(&FrozenRay::FreezeItems, target), r);
    } else {
      target->ApplyDamage(result);
      FreezeItems(target);
    }
    // Misses and zero damage leave no line and stay out of the average. With 30, a miss and 50,
    // total is 80 and hits is 2, not 3. The freeze above has been handled by then.
    if (result.hit == 0 || result.damage <= 0) continue;
    total += result.damage;
    ++hits;
    PutLogMessage(FormatConstText(kFrelkaHitLineKey, {user->GetLogName(), target->GetLogName(), result.damage}),
                  lineFlag, r);
  }
  // Goes by the number of targets, not of hits: one hit among two targets still needs this line,
  // since its own went to the backlog only.
  if (several && hits > 0) PutLogMessage(spellcard::AverageLine(total, hits), 0, r);
  // anySeen can be true only when shown is, so sequence_ is not null here. The wait covers the hit
  // flash, which starts at r and runs for h.
  if (anySeen) sequence_->Emplace<CCmdWait>(h + r, true);
  if (targets_.empty()) return;
  // The knock-back comes after every hit and freeze, seen or not, so that
  // both forms draw alike.
  if (shown) {
    PushCall(MakeDelegator(this, &FrozenRay::BlowOutTargets), r);
  } else {
    BlowOutTargets();
  }
}

// In the shown form this runs at r through a delegator on this object, so the method must still
// exist then and targets_ must be as CanExecute left it. The knock-back itself is handed to the
// action manager as one action for the whole list.
void FrozenRay::BlowOutTargets() {
  CActor* user = FrelkaUser(*this);
  CActionManager* actions = CActionManager::GetInstance();
  if (user == nullptr || actions == nullptr || targets_.empty()) return;
  auto blow = std::make_unique<CBlowOutAction>(user, user->GetPoints(), targets_, false);
  blow->maxDistance_ = kRayKnockCells;
  blow->wallDamage_ = true;
  blow->orbLoss_ = true;
  blow->attackKind_ = static_cast<int32_t>(eAttackType::Skill);
  blow->skillId_ = GetSkillId();
  actions->AddAction(std::move(blow));
}

void FrozenRay::FreezeItems(CActor* target) {
  if (target != nullptr && target->category_ == eActorCategory::Player) FreezeRandomInventoryItems(*target);
}

// ---- Ice block ----

float IceMass::FlightTime(float pixels) { return pixels * kIceSecondsPerPixel + kIceRise; }

// Clears the last roll, as Execute and AfterHit both read result_.hit. If CanExecute leaves early
// for want of a target, the block then counts as a miss and not as a repeat of the previous hit.
void IceMass::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  CharSkill::Prepare(user, target, sequence);
  result_.attacker = nullptr;
  result_.target = nullptr;
  result_.hit = 0;
}

bool IceMass::CanExecute() {
  targets_.clear();
  CActor* user = FrelkaUser(*this);
  CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr) return true;
  targets_.push_back(target);
  // Set before the hit is computed, which is handed this method. Both cases assign it, so the
  // bonus against a floating target does not linger into the next use.
  power_ = target->HasCondition(eConditionType::Float) ? kFloatPower : 1.0f;
  result_ = FrelkaHitOf(*user, *target, *this, eDamageFormula::Skill, true, false, FrelkaSees(map_, target));
  return true;
}

// Both forms keep one order: damage, then Slow, then AfterHit. The shown form spreads it over
// time, with damage when the block arrives and the other two once the shatter has played.
void IceMass::Execute() {
  CActor* user = FrelkaUser(*this);
  CActor* target = targets_.empty() ? nullptr : AsActor(targets_.front());
  if (user == nullptr) return;
  const int slow = static_cast<int>(eConditionType::Slow);
  if (!shown_ || sequence_ == nullptr) {
    if (target == nullptr) return;
    target->ApplyDamage(result_);
    ApplyConditionNow(user, target, eAttackType::Skill, GetSkillId(), slow, -1, false, false, false, false);
    AfterHit(target);
    return;
  }
  CCommandController& sequence = *sequence_;
  WriteFrelkaRows(*user, FrelkaCastPose(), FrelkaHeldCastPose());
  const int row = FrelkaSkillRow(*user);
  sequence.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
  sequence.Emplace<CCmdPlayAnim>(user, row, false, 0.0f);
  sequence.Emplace<CCmdPlayAnim>(user, row + 1, false, kIceHeldPose);
  if (target != nullptr) {
    sequence.Emplace<CCmdIdleAnim>(target, 0.0f, true);
    PushNotifyPlayerStruck(target, 0.0f);
  }
  const FloatPoint start = AboveOf(*user, kIceLift);
  CEffect* block = MakeFrelkaEffect(eEffectType::Hyokai);
  if (block != nullptr) {
    block->centre_ = {0.5f, 0.5f};
    block->scaling_ = {kIceScale, kIceScale};
    block->drawLayer_ = 2;
    block->SetCellPoints(user->GetPoints());
    block->pixelPos_ = start;
  }
  sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0342), 0.0f);
  // Without a target the block only hangs above the user for kIceRise seconds and nothing else is
  // queued.
  if (target == nullptr) {
    if (block != nullptr) sequence.Emplace<CCmdPlayEffect>(block, false, 0.0f, kIceRise);
    return;
  }
  const FloatPoint end = AboveOf(*target, kIceTargetLift);
  // The arrival time includes the rise: 400 pixels give 400 * 0.0005 + 0.5 = 0.7 seconds. The
  // block stays still for the first 0.5 and crosses the distance in the remaining 0.2.
  const float arrival = FlightTime(std::hypot(end.x - start.x, end.y - start.y));
  if (block != nullptr) {
    sequence.Emplace<CCmdPlayEffect>(block, false, 0.0f, arrival);
    sequence.Emplace<CCmdMoveLocation>(block, start, end, kIceRise, arrival, 0);
  }
  if (CEffect* shatter = MakeFrelkaEffect(eEffectType::Hit_hyokai)) {
    shatter->centre_ = {0.5f, 0.5f};
    shatter->scaling_ = {kIceScale, kIceScale};
    shatter->SetCellPoints(target->GetPoints());
    shatter->pixelPos_ = end;
    // The effect is made now, while the sequence is being built, so it stays hidden until the
    // block arrives.
    shatter->visible_ = 0;
    sequence.Emplace<CCmdSetVisibility>(shatter, true, arrival);
    sequence.Emplace<CCmdPlayOneShotEffect>(shatter, arrival);
  }
  sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0343), arrival);
  if (result_.hit != 0) {
    sequence.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, arrival);
    sequence.Emplace<CCmdDamageAnim>(target, false, arrival);
  }
  PushCall(MakeDelegator(static_cast<IGameObj*>(target), &IGameObj::ApplyDamage, result_), arrival);
  const float after = CEffect::GetDuration(EffectTypeOf(eEffectType::Hit_hyokai)) + arrival;
  sequence.PushApplyCondition(user, target, eAttackType::Skill, GetSkillId(), slow, -1, after, false, false, false,
                              false);
  // Runs later and reads result_ then, so neither this object nor its result may be replaced
  // before the sequence reaches this point.
  PushCall(MakeDelegator(this, &IceMass::AfterHit, target), after);
}

// The closing step of both forms. Only a hit brings the log line, the item freeze and the end of
// Float, but the user returns to standing after a miss too, since she is still in the cast pose.
void IceMass::AfterHit(CActor* target) {
  CActor* user = FrelkaUser(*this);
  if (user == nullptr || target == nullptr) return;
  if (result_.hit != 0) {
    MessageLog::getInstance().AddMessage(
        FormatConstText(kFrelkaHitLineKey, {user->GetLogName(), target->GetLogName(), result_.damage}));
    if (target->category_ == eActorCategory::Player) FreezeRandomInventoryItems(*target);
    // Relies on the damage having been applied earlier. Float is taken off only here, after
    // CanExecute has used it for power_; a target that died gets a death record instead.
    if (target->IsAlive()) {
      target->conditions_.Remove(static_cast<int>(eConditionType::Float));
      target->PlayStandAnim(target->facing_);
    } else {
      RegisterDeathRecord(target, user, FrelkaSees(map_, target), static_cast<int>(eAttackType::Skill), GetSkillId());
    }
  }
  user->PlayStandAnim(user->facing_);
}

// ---- Icicle volley ----

int IcicleMachineGun::ShotCount(int rank, int64_t hp, int64_t maxHp) {
  // Avoids dividing by zero. Otherwise up to ten shots per rank are added in proportion to lost
  // HP, rounded by the added half of maxHp: rank 1 with 75 of 100 HP gives 10 + (50 + 250) / 100 =
  // 13. HP above the maximum counts as unhurt.
  if (maxHp <= 0) return 10;
  const int64_t hurt = std::max<int64_t>(maxHp - hp, 0);
  return static_cast<int>(10 + (maxHp / 2 + 10 * int64_t{rank} * hurt) / maxHp);
}

// targets_ is filled by CanExecute, so before that call the answer rests on the user alone, or on
// a list left from the last use.
bool IcicleMachineGun::IsVisible() const {
  if (FrelkaSees(map_, user_)) return true;
  return std::any_of(targets_.begin(), targets_.end(), [this](const IGameObj* t) { return FrelkaSees(map_, t); });
}

bool IcicleMachineGun::CanExecute() {
  CActor* user = FrelkaUser(*this);
  if (user == nullptr) return true;
  if (target_ != nullptr) TurnToward(user, target_);
  targets_.clear();
  if (const CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      CActor* other = AsActor(obj);
      if (other == nullptr || other == user || !other->IsAlive()) continue;
      // A NonPlayer user skips the foe test and so takes in any other living actor within reach;
      // users of other categories strike foes only.
      if (user->category_ != eActorCategory::NonPlayer && !charsteps::AreFoes(*user, *other)) continue;
      if (IsInReach(user, other)) targets_.push_back(other);
    }
  }
  return true;
}

void IcicleMachineGun::Execute() {
  CActor* user = FrelkaUser(*this);
  if (user == nullptr) return;
  int n = ShotCount(user->rank_, user->hp_, user->maxHp_);
  std::vector<VolleyTotal> pairs;
  for (IGameObj* obj : targets_) pairs.push_back({AsActor(obj), 0});
  // Points into pairs, so pairs must not grow from here on. Several shots at one target share its
  // entry, which is how the damage adds up.
  std::vector<VolleyTotal*> shots;
  const int count = static_cast<int>(pairs.size());
  // Needed for more than speed: with no targets the loop below would subtract 0 from n forever.
  if (count > 0) {
    while (n >= count) {
      for (VolleyTotal& pair : pairs) shots.push_back(&pair);
      n -= count;
    }
    // The remainder goes to different targets, as each stands in extra once. 13 shots at 5 targets
    // make two full rounds, then one more for 3 drawn at random, so shares differ by at most one.
    if (n > 0) {
      std::vector<VolleyTotal*> extra;
      for (VolleyTotal& pair : pairs) extra.push_back(&pair);
      ShuffleArray(extra.data(), count);
      shots.insert(shots.end(), extra.begin(), extra.begin() + n);
    }
    // Mixes the firing order without changing the shares. Dealing and shuffling come before the
    // split into shown and unshown, so both forms make these draws.
    ShuffleArray(shots.data(), static_cast<int>(shots.size()));
  }
  const std::string opening = FormatConstText(kFrelkaVolleyKey, {user->GetLogName()});
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(opening);
    for (VolleyTotal* shot : shots) {
      shot->target->PlayStandAnim(shot->target->facing_);
      const int damage = ApplyMethodDamageNow(user, shot->target, this, true, true);
      if (damage > 0) shot->total += damage;
    }
    for (const VolleyTotal& pair : pairs) {
      if (pair.total <= 0) continue;
      MessageLog::getInstance().AddMessage(
          FormatConstText(kFrelkaTotalLineKey, {user->GetLogName(), pair.target->GetLogName(), pair.total}));
    }
    return;
  }
  CCommandController& sequence = *sequence_;
  sequence.Emplace<CCmdLogMessage>(opening, 0.0f);
  sequence.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
  const CDungeonCamera* camera = RunningDungeonCamera();
  ViewRect view = camera != nullptr ? camera->GetViewRect() : ViewRect{};
  // Widened on each side, so that a flight cut short by ClipOntoView ends beyond the picture's
  // edge and not visibly on it. Without a camera the rectangle is not used.
  view.left -= kIcicleMargin;
  view.top -= kIcicleMargin;
  view.right += kIcicleMargin;
  view.bottom += kIcicleMargin;
  float t = 0.0f;
  float lastHit = 0.0f;
  float motionEnd = 0.0f;
  for (VolleyTotal* shot : shots) {
    CActor* target = shot->target;
    PushNotifyPlayerStruck(target, 0.0f);
    const int d = CDungeonMap::GetDirection(user->GetPoints(), target->GetPoints());
    sequence.Emplace<CCmdPlayAnim>(user, AnimIndex::Attack + d, false, t);
    motionEnd = std::max(motionEnd, t + user->GetAnimDuration(AnimIndex::Attack + d));
    // Advanced between the throwing motion and the icicle: the first motion starts at 0 and its
    // icicle leaves at 0.15, just when the second motion starts.
    t += kIcicleStep;
    sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0342), t);
    const bool cells = map_ != nullptr && map_->GetCellAt(user->GetPoints()) != nullptr &&
                       map_->GetCellAt(target->GetPoints()) != nullptr;
    float hit = t;
    if (cells) {
      const float ox = user->pixelOffset_.x;
      const FloatPoint start{static_cast<float>(user->GetPoints().x * CellPixels) + ox,
                             static_cast<float>(user->GetPoints().y * CellPixels) + kIcicleLift};
      FloatPoint end{static_cast<float>(target->GetPoints().x * CellPixels) + ox,
                     static_cast<float>(target->GetPoints().y * CellPixels) + kIcicleLift};
      if (camera != nullptr) end = charsteps::ClipOntoView(start, end, view);
      // Measured after clipping, so a target far outside the view is not waited for over its full
      // distance. An icicle leaving at 0.15 with 480 pixels to go hits at 0.15 + 0.3 = 0.45.
      hit = t + std::hypot(end.x - start.x, end.y - start.y) * kIcicleSecondsPerPixel;
      if (CEffect* icicle = MakeFrelkaEffect(eEffectType::FrelkaShot_1)) {
        icicle->drawLayer_ = 2;
        icicle->scaling_ = {kIcicleScale, kIcicleScale};
        // The quarter turn suits a picture that points up when unrotated: a flight straight up has
        // the angle -pi/2 and ends with rotation 0.
        icicle->rotation_ = std::atan2(end.y - start.y, end.x - start.x) + std::numbers::pi_v<float> / 2.0f;
        icicle->SetCellPoints(user->GetPoints());
        icicle->pixelPos_ = start;
        sequence.Emplace<CCmdPlayEffect>(icicle, false, t, hit);
        sequence.Emplace<CCmdMoveLocation>(icicle, start, end, t, hit, 0);
      }
    }
    // The damage is known as soon as it is queued, so the reactions and the totals can be settled
    // while the sequence is still being built.
    const int damage = sequence.PushMethodDamage(user, target, this, hit, true, true);
    if (damage > 0) {
      sequence.Emplace<CCmdDamageAnim>(target, false, hit);
      sequence.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, hit);
      sequence.Emplace<CCmdIdleAnim>(target, hit + kIcicleIdle, true);
      HitFlashLook look;
      look.effectId = EffectTypeOf(eEffectType::hit_strike);
      look.scale = kIcicleHitScale;
      look.offset = kIcicleHitOffset;
      PushHitFlash(target, look, hit);
      sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), hit);
      shot->total += damage;
    }
    // The last shot need not land last: one leaving at 0.15 over 480 pixels hits at 0.45, the next
    // at 0.30 over 80 pixels at 0.35. The total lines must wait for the latest.
    lastHit = std::max(lastHit, hit);
  }
  sequence.Emplace<CCmdIdleAnim>(user, motionEnd, true);
  for (const VolleyTotal& pair : pairs) {
    if (pair.total <= 0) continue;
    sequence.Emplace<CCmdLogMessage>(
        FormatConstText(kFrelkaTotalLineKey, {user->GetLogName(), pair.target->GetLogName(), pair.total}), lastHit);
  }
}
