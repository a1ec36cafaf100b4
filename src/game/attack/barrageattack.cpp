/*
 * Fires four kinds of directional shot, settles their results, then either plays them as timed
 * commands or applies them at once. CanExecute comes first: BeginShot resets the state, FireLine
 * traces a line, and ResolveRecord produces a record per target, which ends up in hitResults_ or,
 * for a burst's splash, in splashResults_. IsVisible and Execute then read those lists, the end
 * cells and the user's facing, so the facing must not change between the calls. The damage itself
 * is applied from Execute, through PushTargetPresentation, which means hit points read while
 * resolving do not yet include the stored records.
 */
#include "game/attack/barrageattack.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <numbers>
#include <string>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/characters.h"
#include "game/attack/barragecommon.h"
#include "game/attack/generalbarrage.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using Orrin::Primitive::QzPoint;

constexpr char kLormiHitLine[] = "const_g_pszAttackActionMessage_0";
// Lormi's own lines for the plain, spread and transmit shots (eVoice).
constexpr int kLormiShotVoice = voiceid::Esker_voice_Warning_001;
constexpr int kLormiSpreadVoice = voiceid::Esker_voice_Warning_002;
constexpr int kLormiTransmitVoice = voiceid::Esker_voice_Warning_003;
constexpr float kLormiOwnVoiceChance = 0.5f;
constexpr float kLormiStandAfterOpening = 0.4f;
constexpr float kLormiStandAfterHit = 0.4f;
// Besides placing the flash, this offset is added to both ends of the projectile's flight, so
// changing it moves the whole trail.
constexpr FloatPoint kLormiMuzzleOffset{50.0f, 0.0f};
constexpr float kLormiMuzzleScale = 1.5f;
constexpr float kLormiSpriteScale = 1.2f;
constexpr int kLormiSpriteLayer = 2;
constexpr float kLormiShortOfEnd = 20.0f;
// The trail: four copies 0.06 s apart, each fainter.
constexpr float kLormiTrailStarts[4] = {0.26f, 0.32f, 0.38f, 0.44f};
// Paired by index with the start times: 100, 80, 60 and 40 per cent of 255. The loop in
// PushProjectileTrail runs over exactly four entries.
constexpr uint8_t kLormiTrailAlpha[4] = {255, 204, 153, 102};
constexpr float kLormiBossPower = 3.0f;
constexpr int8_t kLormiBossWeight = 2;

// A null owner counts as no boss, so the constructors accept one.
bool IsLormiBoss(const CActor* owner) { return owner != nullptr && owner->category_ == eActorCategory::Boss; }

// A boss replaces the weight passed in by its own; range and power go through unchanged.
void SetUpLormiBarrage(CAttackMethod& method, const CActor* owner, int8_t range, float power, int8_t weight) {
  SetUpBarrageMethod(method, range, power, IsLormiBoss(owner) ? kLormiBossWeight : weight);
}


// The actor may be hit by a splash or a passed-on hit: no ally of the user,
// and not guarded against barrages unless sealed.
bool LormiMayCatch(const CActor& actor, const CActor& user) {
  if (actor.IsAllyOf(user)) return false;
  return !actor.HasStable(static_cast<int>(eStableState::BarrageGuard)) ||
         actor.HasCondition(eConditionType::Sealed);
}

bool HasRecordFor(const std::vector<DamageResult>& records, const IGameObj* target) {
  return std::any_of(records.begin(), records.end(),
                     [target](const DamageResult& record) { return record.target == target; });
}

// The deferred counterpart of the direct ApplyDamage call that PushTargetPresentation makes when
// nothing is shown.
void ApplyLormiRecord(IGameObj* target, DamageResult record) {
  if (target != nullptr) target->ApplyDamage(record);
}

}  // namespace

// ---- CBarrageAttack ----

CBarrageAttack::CBarrageAttack(CActor* owner) {
  // Just the plain shot keeps this stronger power: the derived constructors run after this one and
  // set their own power again, whatever the owner's rank.
  const bool strongBoss = IsLormiBoss(owner) && owner->rank_ > 1;
  SetUpLormiBarrage(*this, owner, 10, strongBoss ? kLormiBossPower : 0.75f, 10);
}

// Must run before any line is fired or facing read. It turns the user first, because callers pick
// the direction from facing_ afterwards, and it rebuilds flags_ and range_ from scratch, so an
// orb's bonus from an earlier shot does not linger.
uint32_t CBarrageAttack::BeginShot(int baseRange, int divisor) {
  if (target_ != nullptr) TurnToward(user_, target_);
  const CActor* user = AsActor(user_);
  const uint32_t cannon = user != nullptr ? GetEquippedOrbValue(OrbId(eOrbType::CannonShot), user) : 0;
  int range = baseRange;
  flags_ = 0;
  if (cannon != 0) {
    // Whole-number division: base 5, divisor 2 and a value of 7 give 5 + 3 = 8. The value is cut
    // to 1000 first, which keeps the conversion to int harmless.
    range = baseRange + static_cast<int>(std::min<uint32_t>(cannon, 1000) / static_cast<uint32_t>(divisor));
    flags_ = MethodFlags::IgnoreWalls;
  }
  // range_ is an 8-bit signed field. Base 10 with a value of 1000 and divisor 1 would give 1010,
  // so the range is capped at 127 before narrowing.
  range_ = static_cast<int8_t>(std::min(range, 127));
  targets_.clear();
  hitResults_.clear();
  hitCount_ = 0;
  endCell_ = nullptr;
  return cannon;
}

bool CBarrageAttack::CanExecute() {
  BeginShot(10, 1);
  const CActor* user = AsActor(user_);
  // The facing is read after BeginShot, which may just have turned the user.
  endCell_ = user != nullptr ? FireLine(user->facing_) : nullptr;
  return true;
}

// Resolves what the trace meets and appends to hitResults_ without clearing it, so several lines
// can be fired into one shot. Call BeginShot first for range_ and flags_, and set power_
// beforehand if it differs between lines. Answers null without a user or a map.
CCell* CBarrageAttack::FireLine(int direction) {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return nullptr;
  std::vector<CActor*> traced;
  CCell* end = map_->TraceLine(traced, user->GetPoints(), direction & 7, range_,
                               (flags_ & MethodFlags::IgnoreWalls) != 0, true, false);
  targets_.assign(traced.begin(), traced.end());
  // The flight is timed from half a cell ahead of the user in the shot's direction, not from the
  // middle of the user's cell.
  const QzPoint at = user->GetPoints();
  const FloatPoint origin{static_cast<float>(at.x * CellPixels) + user->pixelOffset_.x +
                              kBarrageHalfCell * static_cast<float>(DirectionStepX[direction & 7]),
                          static_cast<float>(at.y * CellPixels) +
                              kBarrageHalfCell * static_cast<float>(DirectionStepY[direction & 7])};
  const CDungeonCamera* camera = map_->GetCamera();
  for (CActor* target : traced) {
    FloatPoint point;
    target->CellToPixel(point, target->GetPoints());
    if (camera != nullptr) {
      // A target off screen is hit as the projectile leaves the view.
      const ViewRect view = camera->GetViewRect();
      // std::clamp requires its upper bound not to be below the lower one; the inner max keeps
      // that true even for an empty view.
      point.x = std::clamp(point.x, view.left, std::max(view.left, view.right));
      point.y = std::clamp(point.y, view.top, std::max(view.top, view.bottom));
    }
    // The arrival time counts from kShotStart, so the stored hit time is already relative to the
    // start of the whole presentation.
    ResolveHit(target, FlightArrival(origin, point, kShotStart, kBarrageSecondsPerUnit), false);
  }
  return end;
}

// Builds a record without storing it, so callers choose the list it goes to. power_ must hold the
// value meant for this target before the call, since burst and transmit shots change it between
// records. The target must not be null; ResolveHit checks this for its callers.
DamageResult CBarrageAttack::ResolveRecord(CActor* target, float hitTime, bool forceHit) {
  CActor* user = AsActor(user_);
  const BattleAttack attack = GetBattleAttack();
  BattleContext context;
  context.Init(user, target, &attack);
  const bool hit = forceHit || context.CheckHit(eAttackType::Barrage, 0);
  DamageRequest request;
  request.attacker = user;
  request.target = target;
  request.attackType = attack.attackType;
  request.formula = attack.formula;
  request.stat = eDamageStat::Hp;
  // A miss still goes through OnAttacked below, with zero damage, and still yields a record.
  request.damage = hit ? context.CalcDamage(eDamageFormula::Skill) : 0;
  DamageResult record = DamageResult::Initial(hit, false, GetSkillId(), hitTime);
  target->OnAttacked(record, request);
  // Victim, attacker, hit flag and damage are read back from the record after OnAttacked rather
  // than from the local values, so what the target made of the attack decides whether a death is
  // registered.
  CActor* victim = AsActor(record.target);
  // Damage equal to the remaining hit points is a death: with 30 left, 30 registers and 29 does
  // not. The comparison is per record and does not add up several records for one victim.
  if (victim != nullptr && record.hit != 0 && record.damage >= victim->hp_) {
    RegisterDeathRecord(victim, AsActor(record.attacker), IsSeenCell(victim), static_cast<int>(attack.attackType),
                        GetSkillId(), true, hitTime);
  }
  return record;
}

// Misses are stored too, so they can be presented, but are left out of hitCount_. The list can
// therefore be longer than the count, and the average must divide by the count.
void CBarrageAttack::ResolveHit(CActor* target, float hitTime, bool forceHit) {
  if (target == nullptr) return;
  hitResults_.push_back(ResolveRecord(target, hitTime, forceHit));
  if (hitResults_.back().hit != 0) ++hitCount_;
}

std::vector<const CCell*> CBarrageAttack::ShotPath(int direction, const CCell* endCell) const {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return {};
  // The trace ends every shot within its range; without an end only the user's cell counts.
  return BarragePathCells(map_->GetCellAt(user->GetPoints()), direction, endCell, endCell != nullptr ? range_ : 0);
}

// The span's bounds are discarded; PushProjectileTrail looks them up again when it needs them.
bool CBarrageAttack::IsPathSeen(int direction, const CCell* endCell) const {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  int first = -1;
  int last = -1;
  return FindSeenSpan(*map_, ShotPath(direction, endCell), first, last);
}

// Depends on endCell_ from CanExecute. While that is null, just the user's own cell is tested.
bool CBarrageAttack::IsVisible() const {
  const CActor* user = AsActor(user_);
  return user != nullptr && IsPathSeen(user->facing_, endCell_);
}

// Only the Friend category is restricted. The line is traced with walls respected, even when the
// CannonShot orb would let the shot pass them. all_of is true for an empty list, so a line that
// meets nobody is allowed as well.
bool CBarrageAttack::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr || actor->category_ != eActorCategory::Friend) return true;
  if (target == nullptr || map_ == nullptr) return false;
  const int direction = CDungeonMap::GetDirection(actor->GetPoints(), target->GetPoints());
  std::vector<CActor*> met;
  map_->TraceLine(met, actor->GetPoints(), direction, range_, false, true, false);
  return std::all_of(met.begin(), met.end(), [](const CActor* a) { return a->IsHostileSide(); });
}

// Unseen, this leaves a log line and nothing else. Shown, the equipment is hidden for the length
// of the shooting motion and brought back by a second call; without that call it would stay
// hidden.
void CBarrageAttack::PushOpening() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = FormatConstText(kBarrageOpeningKey, {user->GetLogName()});
  if (!shown_ || sequence_ == nullptr) {
    AddLogMessage(text, 0);
    return;
  }
  namespace T = GeneralBarrageTiming;
  const int anim = user->category_ == eActorCategory::Player ? T::kPlayerShotAnim : T::kShotAnim;
  PushLogMessage(text, 0, 0.0f);
  PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, false), 0.0f);
  sequence_->Emplace<CCmdAttackAnim>(user, anim, false, 0.0f);
  sequence_->Emplace<CCmdIdleAnim>(user, kLormiStandAfterOpening, true);
  sequence_->Emplace<CCmdPlaySE>(T::kShotSe, kShotStart);
  // The duration is looked up per facing, by adding facing_ to the base animation number, whereas
  // the animation command above receives the base number alone.
  PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, true), user->GetAnimDuration(anim + user->facing_));
}


// Purely visual: hits and their times were settled in FireLine. The muzzle flash is queued before
// the path is tested, so it plays even if no cell of the path is seen. Spread shots call this once
// per direction.
void CBarrageAttack::PushProjectileTrail(const CCell* endCell, int effectType, int direction) {
  CActor* user = AsActor(user_);
  if (!shown_ || sequence_ == nullptr || user == nullptr || map_ == nullptr) return;
  const int d = direction & 7;
  const float dx = static_cast<float>(DirectionStepX[d]);
  const float dy = static_cast<float>(DirectionStepY[d]);
  CCell* start = map_->GetCellAt(user->GetPoints());
  if (start == nullptr) return;
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    if (CEffect* muzzle = objects->CreateEffect(static_cast<int>(eEffectType::dnmak))) {
      muzzle->scaling_ = {kLormiMuzzleScale, kLormiMuzzleScale};
      muzzle->pixelOffset_ = kLormiMuzzleOffset;
      muzzle->SetPoints(start->GetPoint());
      muzzle->pixelPos_.x += kBarrageHalfCell * dx;
      muzzle->pixelPos_.y += kBarrageHalfCell * dy;
      // One play of the flash (its picture loops).
      const float played = CEffect::GetDuration(static_cast<int>(eEffectType::dnmak));
      sequence_->Emplace<CCmdPlayEffect>(muzzle, false, kShotStart,
                                         played > 0.0f ? kShotStart + played : CCmdPlayEffect::UntilPlayedOut);
    }
  }
  const std::vector<const CCell*> path = ShotPath(d, endCell);
  int firstSeen = -1;
  int lastSeen = -1;
  if (!FindSeenSpan(*map_, path, firstSeen, lastSeen)) return;
  // Starts one cell before the first seen one, so the projectile flies into view instead of
  // appearing at its edge. With the first seen cell at index 4 it starts from index 3; index 0 has
  // no cell before it and is used as it is.
  const CCell* first = path[static_cast<size_t>(firstSeen == 0 ? 0 : firstSeen - 1)];
  const CCell* last = path[static_cast<size_t>(lastSeen)];
  auto pointOf = [](const CCell* cell) {
    return FloatPoint{static_cast<float>(cell->GetColumn() * CellPixels) + kLormiMuzzleOffset.x,
                      static_cast<float>(cell->GetRow() * CellPixels) + kLormiMuzzleOffset.y};
  };
  FloatPoint from = pointOf(first);
  from.x += kBarrageHalfCell * dx;
  from.y += kBarrageHalfCell * dy;
  FloatPoint to = pointOf(last);
  // At the real end of the shot the sprite stops short of the cell's point. If the seen part ends
  // earlier, it flies half a cell further, so it passes out of the last seen cell rather than
  // halting inside it.
  const float along = last == endCell ? -kLormiShortOfEnd : kBarrageHalfCell;
  to.x += along * dx;
  to.y += along * dy;
  // Timed from zero, this is a pure duration that the four copies share. A flight of 0.3 s runs
  // from 0.26 to 0.56 for the first copy and from 0.44 to 0.74 for the last. The first start
  // equals kShotStart, which FireLine counts hit times from; change both together.
  const float flight = FlightArrival(from, to, 0.0f, kBarrageSecondsPerUnit);
  ProjectileLook look;
  look.effect = effectType;
  // Eight directions make a full turn, so a step is 45 degrees: direction 2 gives pi / 2.
  look.rotation = static_cast<float>(d) * std::numbers::pi_v<float> / 4.0f;
  look.scale = kLormiSpriteScale;
  look.drawLayer = kLormiSpriteLayer;
  for (int i = 0; i < 4; ++i) {
    look.alpha = kLormiTrailAlpha[i];
    PushFlyingProjectile(*sequence_, look, from, to, kLormiTrailStarts[i], kLormiTrailStarts[i] + flight);
  }
}

// The trait is tested before the draw, so a user without it takes no random number and uses the
// group voice.
void CBarrageAttack::PushShotVoice(int voiceId) {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // The draw is made whether or not the shot is seen.
  const bool ownLine =
      HasTrait(*user, Trait::SpeaksOwnShotLines) && GameRandom::Instance().chance(kLormiOwnVoiceChance);
  if (sequence_ == nullptr) return;
  if (ownLine) {
    PushCall(MakeDelegator(user, &CActor::PlayVoice, voiceId), 0.0f);
  } else {
    sequence_->Emplace<CCmdSystemVoice>(user, static_cast<int>(eVoiceGroup::Barrage), 0.0f);
  }
}

// Plays or applies one record. Unseen, the turn, the log line and the damage happen immediately
// and the answer is false. Shown, everything is queued at the record's own delay, including the
// damage, so the target's state changes when the projectile arrives and not when Execute runs.
bool CBarrageAttack::PushTargetPresentation(const DamageResult& record, bool backlogOnly, const RecordLook& look) {
  CActor* user = AsActor(user_);
  IGameObj* target = record.target;
  if (user == nullptr || target == nullptr) return false;
  const std::string text =
      FormatConstText(kLormiHitLine, {user->GetLogName(), target->GetLogName(), record.damage});
  // Adjacency is measured now, from the present positions, even though the turn itself may be
  // queued for later.
  const bool turns = !look.splash && CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints());
  const int flag = backlogOnly ? 1 : 0;
  if (!shown_ || sequence_ == nullptr) {
    if (turns) TurnToward(target, user);
    if (record.hit != 0) AddLogMessage(text, flag);
    target->ApplyDamage(record);
    return false;
  }
  const float t = record.delay;
  if (turns) PushTurnToward(target, user, t);
  PushNotifyPlayerStruck(target, t);
  bool seenHit = false;
  if (record.hit != 0) {
    // A hit on an unseen target skips flash and hurt motion but still gets its log line and its
    // damage.
    if (map_ != nullptr && map_->IsVisible(target->GetPoints(), target)) {
      if (!look.splash) {
        HitFlashLook flash;
        flash.effectId = static_cast<int32_t>(eEffectType::hit_strike);
        flash.scale = look.flashScale;
        flash.speed = 1.0f;
        PushHitFlash(target, flash, t);
      }
      PushSeenHurt(target, record, t);
      seenHit = true;
    }
    PushLogMessage(text, flag, t);
  } else {
    PushMissSound(t);
  }
  // Queued for misses as well as hits, after the other commands of this record.
  PushCall(MakeDelegator(&ApplyLormiRecord, target, record), t);
  return seenHit || look.splash;
}

// Uses sequence_ unchecked; PushTargetPresentation calls it after its own null test.
void CBarrageAttack::PushSeenHurt(IGameObj* target, const DamageResult& record, float t) {
  CActor* actor = AsActor(target);
  if (actor != nullptr) {
    PushHurtReaction(actor, t);
  } else {
    sequence_->Emplace<CCmdDamageAnim>(target, false, t);
  }
  sequence_->Emplace<CCmdPlaySE>(GeneralBarrageTiming::kHitSe, t);
  // The damage is still waiting in the queue, so hp_ is the value before this hit. An actor with
  // 30 left that takes 30 gets no return to standing; one that takes 29 stands again 0.4 s after
  // the hit.
  if (actor != nullptr && record.damage < actor->hp_) {
    sequence_->Emplace<CCmdIdleAnim>(target, t + kLormiStandAfterHit, true);
  }
}

// The total grows with hits nobody sees, while the time moves only for records that
// PushTargetPresentation reports. Passing the answer into a second call, as the burst does,
// carries the latest time across both lists.
float CBarrageAttack::PushRecords(const std::vector<DamageResult>& records, const RecordLook& look, bool several,
                                  float latest, uint64_t& total) {
  for (const DamageResult& record : records) {
    if (PushTargetPresentation(record, several, look)) latest = std::max(latest, record.delay);
    // The damage is tested for being positive before the cast, since a negative number would turn
    // into a huge unsigned one.
    if (record.hit != 0 && record.damage > 0) total += static_cast<uint64_t>(record.damage);
  }
  return latest;
}

void CBarrageAttack::PushAverage(uint64_t total, uint32_t count, float at) {
  // Also keeps the division below from dividing by zero.
  if (count < 2) return;
  // The fraction is dropped: 25 damage over 2 hits shows 12.
  const std::string text = FormatConstText(kBarrageAverageKey, {static_cast<int64_t>(total / count)});
  PutLogMessage(text, 0, at);
}

void CBarrageAttack::PushRecordsAndAverage(float scale, bool several) {
  uint64_t total = 0;
  // Starting from kShotStart gives the average line a sensible time even when no record sets one.
  const float at = PushRecords(hitResults_, {.flashScale = scale}, several, kShotStart, total);
  PushAverage(total, hitCount_, at);
}

void CBarrageAttack::Execute() {
  const CActor* user = AsActor(user_);
  PushOpening();
  PushProjectileTrail(endCell_, static_cast<int>(eEffectType::lormi_danmaku_star), user != nullptr ? user->facing_ : 0);
  PushShotVoice(kLormiShotVoice);
  // With more than one hit the single lines are sent with flag 1, while the average line goes out
  // with flag 0.
  PushRecordsAndAverage(1.5f, hitCount_ > 1);
}

// ---- CBurstBarrageAttack ----

CBurstBarrageAttack::CBurstBarrageAttack(CActor* owner) : CBarrageAttack(owner) {
  SetUpLormiBarrage(*this, owner, 10, kShotPower, 5);
}

// Resolves the direct shot first and then one ring of neighbours around what it hit. The splash
// goes to its own list, which the outer loop does not read, so a splash does not cause further
// splashes.
bool CBurstBarrageAttack::CanExecute() {
  BeginShot(10, 1);
  splashResults_.clear();
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return true;
  // Set anew for each shot because the previous one left power_ at the splash value. The second
  // assignment must wait until FireLine has resolved the direct hits.
  power_ = kShotPower;
  endCell_ = FireLine(user->facing_);
  power_ = kSplashPower;
  for (size_t i = 0; i < hitResults_.size(); ++i) {
    const DamageResult centre = hitResults_[i];
    // A missed target makes no splash.
    if (centre.hit == 0 || centre.target == nullptr) continue;
    const CCell* cell = map_->GetCellAt(centre.target->GetPoints());
    for (int d = 0; d < 8 && cell != nullptr; ++d) {
      const CCell* beside = cell->GetNeighbour(d);
      CActor* actor = beside != nullptr ? AsActor(beside->GetObj(eGameObjType::Actor)) : nullptr;
      if (actor == nullptr || !LormiMayCatch(*actor, *user)) continue;
      // An actor beside two struck targets is splashed once. One that the shot itself missed
      // already has a record, so it is not splashed either.
      if (HasRecordFor(hitResults_, actor) || HasRecordFor(splashResults_, actor)) continue;
      // No hit roll is made, and the time follows the centre's: a hit at 0.5 s splashes at 0.7 s.
      // Calling ResolveRecord directly leaves hitCount_ untouched.
      splashResults_.push_back(ResolveRecord(actor, centre.delay + kSplashDelay, true));
    }
  }
  return true;
}

void CBurstBarrageAttack::Execute() {
  CActor* user = AsActor(user_);
  PushOpening();
  PushProjectileTrail(endCell_, static_cast<int>(eEffectType::lormi_danmaku_frog), user != nullptr ? user->facing_ : 0);
  if (sequence_ != nullptr && user != nullptr) {
    sequence_->Emplace<CCmdSystemVoice>(user, static_cast<int>(eVoiceGroup::Barrage), 0.0f);
  }
  // Splash records are not in hitCount_, so they are added here: one hit with three splashes makes
  // 4, for both the log flag and the average.
  const uint32_t n = hitCount_ + static_cast<uint32_t>(splashResults_.size());
  const bool several = n > 1;
  // The shot's own hits first, then the splash around them, then the average of all.
  uint64_t total = 0;
  float latest = PushRecords(hitResults_, {.flashScale = 3.5f}, several, kShotStart, total);
  // Continues from the time and total of the direct hits, so the average line waits for whichever
  // comes last.
  latest = PushRecords(splashResults_, {.splash = true}, several, latest, total);
  PushAverage(total, n, latest);
}

// ---- CSpreadBarrageAttack ----

CSpreadBarrageAttack::CSpreadBarrageAttack(CActor* owner) : CBarrageAttack(owner) {
  SetUpLormiBarrage(*this, owner, 5, 1.25f, 5);
}

// Adding 6 is a step back by 2 that stays non-negative before the mask. Facing 6 gives 6, 0, 4, 1,
// 3. CanExecute, IsVisible and Execute rely on the same order, as endCells_ is matched to it by
// index.
std::array<int, 5> CSpreadBarrageAttack::Directions(int facing) {
  const int f = facing & 7;
  return {f, (f + 2) & 7, (f + 6) & 7, (f + 3) & 7, (f + 5) & 7};
}

bool CSpreadBarrageAttack::CanExecute() {
  BeginShot(5, 2);
  // Without a user the cells stay null instead of keeping those of an earlier shot.
  endCells_.fill(nullptr);
  const CActor* user = AsActor(user_);
  if (user == nullptr) return true;
  const std::array<int, 5> directions = Directions(user->facing_);
  // All five lines append to the same hitResults_, so hit count and average cover the whole
  // spread.
  for (size_t i = 0; i < directions.size(); ++i) endCells_[i] = FireLine(directions[i]);
  return true;
}

// One seen line is enough. The base version would not do, because endCell_ stays null for this
// attack.
bool CSpreadBarrageAttack::IsVisible() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr) return false;
  const std::array<int, 5> directions = Directions(user->facing_);
  for (size_t i = 0; i < directions.size(); ++i) {
    if (IsPathSeen(directions[i], endCells_[i])) return true;
  }
  return false;
}

void CSpreadBarrageAttack::Execute() {
  const CActor* user = AsActor(user_);
  PushOpening();
  // One voice for the whole spread, outside the loop, so at most one draw is made.
  PushShotVoice(kLormiSpreadVoice);
  if (user != nullptr) {
    const std::array<int, 5> directions = Directions(user->facing_);
    for (size_t i = 0; i < directions.size(); ++i) {
      PushProjectileTrail(endCells_[i], static_cast<int>(eEffectType::lormi_danmaku_star), directions[i]);
    }
  }
  PushRecordsAndAverage(1.5f, hitCount_ > 1);
}

// ---- CTransmitBarrageAttack ----

CTransmitBarrageAttack::CTransmitBarrageAttack(CActor* owner) : CBarrageAttack(owner) {
  SetUpLormiBarrage(*this, owner, 3, 1.0f, 5);
}

// The chain is a breadth-first walk. Direct hits enter as generation 0, and a first-in, first-out
// queue handles nearer generations before later ones, so an actor is reached over the fewest links
// and with the least loss of power.
bool CTransmitBarrageAttack::CanExecute() {
  const uint32_t cannon = BeginShot(3, 3);
  // A value of 4 lowers the loss per link from 0.1 to 0.06; from 10 upward it is zero and links
  // keep full power.
  decay_ = cannon != 0 ? std::max(0.1f - static_cast<float>(std::min<uint32_t>(cannon, 100)) * 0.01f, 0.0f) : 0.1f;
  // The previous chain may have left a reduced value here, which would weaken the direct hit.
  power_ = 1.0f;
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return true;
  endCell_ = FireLine(user->facing_);

  struct Link {
    CActor* actor;
    float time;
    int generation;
  };
  std::deque<Link> queue;
  // The queue is filled completely before the chain starts, because ResolveHit appends to
  // hitResults_ and could invalidate the iterators of this loop.
  for (const DamageResult& record : hitResults_) {
    CActor* actor = AsActor(record.target);
    if (record.hit != 0 && actor != nullptr) queue.push_back({actor, record.delay, 0});
  }
  while (!queue.empty()) {
    // Copied, since pop_front destroys the element.
    const Link node = queue.front();
    queue.pop_front();
    const CCell* cell = map_->GetCellAt(node.actor->GetPoints());
    for (int d = 0; d < 8 && cell != nullptr; ++d) {
      const CCell* beside = cell->GetNeighbour(d);
      CActor* actor = beside != nullptr ? AsActor(beside->GetObj(eGameObjType::Actor)) : nullptr;
      // Actors of the NonPlayer category do not pass the hit on; the burst's splash has no such
      // test.
      if (actor == nullptr || actor == node.actor || actor->category_ == eActorCategory::NonPlayer) continue;
      // The search through earlier records, misses included, is what stops two neighbours from
      // passing the hit back and forth.
      if (!LormiMayCatch(*actor, *user) || HasRecordFor(hitResults_, actor)) continue;
      const int generation = node.generation + 1;
      // Unseen links add no delay, so the presentation does not wait for something that cannot be
      // watched.
      const float time = map_->IsVisible(actor->GetPoints(), actor) ? node.time + kLinkDelay : node.time;
      // With a decay of 0.1, generation 1 has 0.9 and generation 2 has 0.8; later ones stay at
      // that floor. This must be set before ResolveHit, which computes the damage.
      power_ = std::max(1.0f - static_cast<float>(generation) * decay_, kLeastLinkPower);
      ResolveHit(actor, time, true);
      queue.push_back({actor, time, generation});
    }
  }
  return true;
}

void CTransmitBarrageAttack::Execute() {
  const CActor* user = AsActor(user_);
  PushOpening();
  PushProjectileTrail(endCell_, static_cast<int>(eEffectType::lormi_danmaku_frog), user != nullptr ? user->facing_ : 0);
  PushShotVoice(kLormiTransmitVoice);
  // Links went through ResolveHit, so hitCount_ and hitResults_ already contain them and no second
  // list is needed.
  PushRecordsAndAverage(1.5f, hitCount_ > 1);
}
