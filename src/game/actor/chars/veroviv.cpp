// The soldiers: their lists by type, the shots along lines, the bayonet's
// conditions, the commander's volley and its time bombs.
#include "game/actor/chars/veroviv.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <numbers>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/warpaction.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/barragecommon.h"
#include "game/attack/strikeattack.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformbomb.h"
#include "game/dungeon/messagelog.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

using Orrin::Primitive::QzPoint;

constexpr const char* kVerovivHitLine = "const_g_pszAttackActionMessage_0";
constexpr const char* kVerovivTotalLine = "const_g_pszAttackActionMessage_1";
constexpr const char* kVerovivStreamLine = "const_g_pszBayonetStream_0";
constexpr const char* kVerovivBombLine = "const_g_pszBombSetup_0";
// A cell is 100 pixels wide, so a bullet takes 0.05 to cross one: a flight of 300 pixels lasts
// 0.15.
constexpr float kVerovivSecondsPerPixel = 0.0005f;
constexpr float kVerovivShotDelay = 0.03f;
constexpr float kVerovivVolleyStep = 0.1f;
constexpr int kVerovivRank5 = 4;  // the rank byte whose bullets fly higher
constexpr float kVerovivRank5Lift = 25.0f;

constexpr SkillRow kVerovivStrikeRows[] = {BasicRow<CStrikeAttack>()};
constexpr SkillRow kVerovivShotRow =
    SkillRowOf<BayonetAttack>(eSkillId::None, eAttackType::Shot, eDamageFormula::Skill, eReachShape::Line, 10, 30);
constexpr SkillRow kVerovivCondRow =
    SkillRowOf<BayonetCondAttack>(eSkillId::None, eAttackType::Shot, eDamageFormula::Fixed, eReachShape::Diamond, 3, 10);
constexpr SkillRow kVerovivShooterRows[] = {kVerovivShotRow};
constexpr SkillRow kVerovivBayonetRows[] = {kVerovivCondRow};
constexpr SkillRow kVerovivBothRows[] = {kVerovivShotRow, kVerovivCondRow};
// Added behind the rows that Veroviv::Setup has laid down for this type. PerformAttack fetches the
// bomb by kBombIndex, so adding, removing or reordering rows in either list moves what that index
// finds.
constexpr SkillRow kVerovivExRows[] = {
    SkillRowOf<BayonetStream>(eSkillId::BayonetStream, eAttackType::Shot, eDamageFormula::Skill, eReachShape::Line,
                              10, 30),
    SkillRowOf<BombSetup>(eSkillId::BombSetup, eAttackType::Skill, eDamageFormula::Normal, eReachShape::SameRoom, 1, 0),
};

// The conditions a bayonet may add, by a draw's low two bits.
constexpr eConditionType kVerovivConditions[] = {eConditionType::Confusion, eConditionType::Slow,
                                                 eConditionType::Soften, eConditionType::Weaken};

// The bullet picture points east; a direction's rotation in radians.
float VerovivRotation(int direction) {
  // Direction 2 gives (2 + 6) % 8 = 0, the picture as drawn; direction 4 gives 2 steps of 45
  // degrees, and direction 0 gives 6.
  return static_cast<float>((direction + 6) % 8) * std::numbers::pi_v<float> / 4.0f;
}

bool VerovivBlocksShots(const CCell* cell) {
  const CLandform* landform = LiveLandformOn(cell);
  // A landform stops a bullet only when neither walkers nor shots may pass it. A cell without a
  // live landform, or one whose landform has no implementation, lets the bullet through.
  return landform != nullptr && landform->GetImpl() != nullptr && !landform->GetImpl()->IsPassable() &&
         !landform->GetImpl()->IsShotPassable();
}

}  // namespace

// --- Veroviv ---

void Veroviv::Setup() {
  ClearAttackMethods();
  // The list depends on the actor's type and not on the class, so the commander has to carry the
  // VerovivEX type to get both the shot and the bayonet. Types not named here fall back to the
  // plain strike.
  switch (GetActor()->actorType_) {
    case ActorTypeOf(eActorType::Veroviv2): AddSkills(*this, kVerovivShooterRows); break;
    case ActorTypeOf(eActorType::Veroviv3): AddSkills(*this, kVerovivBayonetRows); break;
    case ActorTypeOf(eActorType::VerovivEX): AddSkills(*this, kVerovivBothRows); break;
    default: AddSkills(*this, kVerovivStrikeRows); break;
  }
}

// --- VerovivEX ---

void VerovivEX::Setup() {
  // Has to run first: it empties the method list, and rows added before it would be lost.
  Veroviv::Setup();
  CActor* owner = GetActor();
  // Two motions in neighbouring slots; BombSetup::Execute plays them one after the other and takes
  // the length of the first as the start of the second.
  owner->SetAnimation(AnimIndex::SkillAttack, charsteps::TimedAnim(AnimIndex::SkillAttack, 20, 8));
  owner->SetAnimation(AnimIndex::SkillAttack + 1, charsteps::TimedAnim(AnimIndex::SkillAttack + 1, 20, 2));
  AddSkills(*this, kVerovivExRows);
}

// Whole percents, rounded down: 151 of 200 gives 75. A maximum of zero or less gives 0, which lies
// under each threshold and so asks for a bomb. The 64-bit operands leave room for the
// multiplication.
int64_t VerovivEX::HpPercent(int64_t hp, int64_t maxHp) { return maxHp > 0 ? hp * 100 / maxHp : 0; }

int VerovivEX::BombThreshold(int bombsSet) {
  // One bomb for each step: at 75 percent, at 50 and at 25. After the third, -1 tells DecideAttack
  // that no more are due.
  if (bombsSet <= 0) return 75;
  if (bombsSet == 1) return 50;
  if (bombsSet == 2) return 25;
  return -1;
}

int VerovivEX::DecideAttack() {
  // Cleared on each decision, so a request that could not be carried out does not leak into a
  // later turn.
  bombRequested_ = false;
  CActor* owner = GetActor();
  // While a bomb is awaited, the floor is searched for either bomb type, whoever set it. As long
  // as one lies there this returns 1 and PerformAttack then refuses, so the commander holds still.
  // Once none is left, the wait ends and the usual decision is taken in the same call.
  if (bombPending_) {
    if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
      for (IGameObj* obj : objects->GetList(eGameObjType::Landform)) {
        const auto* landform = static_cast<const CLandform*>(obj);
        if (landform->IsType(eLandformType::EarthBreakBomb) || landform->IsType(eLandformType::EarthBreakBombRed)) {
          return 1;
        }
      }
    }
    bombPending_ = false;
    return IActorImpl::DecideAttack();
  }
  const int threshold = BombThreshold(bombsSet_);
  if (threshold < 0) return IActorImpl::DecideAttack();
  // With no bomb set, 150 of 200 hit points gives 75 <= 75 and asks for the first. The next needs
  // 50 percent or less, because bombsSet_ has gone up by then.
  if (HpPercent(owner->hp_, owner->maxHp_) <= threshold) {
    bombRequested_ = true;
    return 1;
  }
  return IActorImpl::DecideAttack();
}

bool VerovivEX::PerformAttack() {
  if (bombPending_) return false;
  if (!bombRequested_) return IActorImpl::PerformAttack();
  CAttackMethod* bomb = GetAttackMethod(kBombIndex);
  // Without a method at that index nothing is queued and the wait does not start, so the commander
  // cannot get stuck waiting for a bomb that was never set.
  if (bomb == nullptr) return false;
  CActionManager::GetInstance()->Add(std::make_unique<CAttackAction>(GetActor(), nullptr, bomb));
  // The wait begins when the action is queued. The bomb is made and counted only later, when
  // BombSetup::Execute runs.
  bombPending_ = true;
  bombRequested_ = false;
  return true;
}

void VerovivEX::OnDamaged(const DamageResult& result) {
  Veroviv::OnDamaged(result);
  // Damage carrying the bomb's skill id shows that a bomb has gone off, so the wait ends here
  // without the search of the floor.
  if (result.skillId == CEarthBreakBombImpl::kSkillId) bombPending_ = false;
}

void VerovivEX::OnUpdate(float dt) {
  Veroviv::OnUpdate(dt);
  CActor* owner = GetActor();
  // Checked after the base update, so a walking motion set there is replaced too. Only the eight
  // walk directions are swapped for the hold; hurt, attack and other motions play on.
  if (bombPending_ && owner->curAnim_ >= AnimIndex::Walk && owner->curAnim_ < AnimIndex::Walk + DirectionCount) {
    owner->SetAnim(kHoldAnim);
  }
}

// --- VerovivShot ---

VerovivShot::Trace VerovivShot::TraceShot() const {
  // Follows the bullet cell by cell along the user's facing and keeps the part of its way that can
  // be seen. Both ends stay null when no cell on the way is visible, which BulletPoints reports as
  // false.
  Trace out;
  const CActor* user = AsActor(user_);
  const CCell* cell = user != nullptr && map_ != nullptr ? map_->GetCellAt(user->GetPoints()) : nullptr;
  if (cell == nullptr) return out;
  const int d = user->facing_;
  const CCell* previous = cell;
  for (int steps = range_;;) {
    if (map_->IsVisible(cell->GetPoint(), user)) {
      out.lastShown = cell;
      // The start is taken one cell before the first visible one, so a bullet coming out of the
      // dark flies into view. If the user's own cell is visible, it is the start itself.
      if (out.firstShown == nullptr) out.firstShown = previous;
    }
    const CCell* next = cell->GetNeighbour(d);
    if (next == nullptr) break;
    if ((flags_ & MethodFlags::IgnoreWalls) == 0) {
      if (!map_->CanReachNeighbour(cell, next) || VerovivBlocksShots(next)) break;
    }
    // The walk stops one cell short of the target, and BulletPoints adds the missing step, so the
    // picture ends on the target's cell.
    if (target_ != nullptr && next->GetObj(eGameObjType::Actor) == target_) break;
    // Counted before moving, which leaves the last cell one short as well: with range 3 on open
    // floor the walk ends 2 cells out, and the extra step in BulletPoints brings the bullet to the
    // third.
    if (--steps <= 0) break;
    previous = cell;
    cell = next;
  }
  return out;
}

bool VerovivShot::BulletPoints(const Trace& trace, FloatPoint& from, FloatPoint& to) const {
  const CActor* user = AsActor(user_);
  // On false, `from` and `to` are left untouched; BayonetStream relies on this to keep the points
  // it has filled in beforehand.
  if (trace.firstShown == nullptr || trace.lastShown == nullptr || user == nullptr) return false;
  const int d = user->facing_;
  const float dx = static_cast<float>(DirectionStepX[d]);
  const float dy = static_cast<float>(DirectionStepY[d]);
  const QzPoint a = trace.firstShown->GetPoint();
  const QzPoint b = trace.lastShown->GetPoint();
  const float lift = user->rank_ == kVerovivRank5 ? kVerovivRank5Lift : 0.0f;
  // The bullet starts at the edge of the first cell and ends in the middle of the cell after the
  // last. From (2, 3) to (4, 3) with a step of (1, 0), this is (300, 315) to (550, 315); at the
  // lifted rank both heights become 290.
  from = {static_cast<float>(a.x) * 100.0f + dx * 50.0f + 50.0f, static_cast<float>(a.y) * 100.0f + dy * 50.0f + 15.0f - lift};
  to = {(static_cast<float>(b.x) + dx) * 100.0f + 50.0f, (static_cast<float>(b.y) + dy) * 100.0f + 15.0f - lift};
  return true;
}

float VerovivShot::PushBullet(FloatPoint from, FloatPoint to, float t) {
  const CActor* user = AsActor(user_);
  // Worked out before the sequence is tested, so the caller gets its arrival time even when there
  // is nothing to draw on.
  const float arrival = FlightArrival(from, to, t, kVerovivSecondsPerPixel);
  if (sequence_ == nullptr) return arrival;
  ProjectileLook look;
  look.effect = EffectTypeOf(eEffectType::Faldune_bullet);
  look.rotation = VerovivRotation(user != nullptr ? user->facing_ : 0);
  PushFlyingProjectile(*sequence_, look, from, to, t, arrival);
  return arrival;
}

float VerovivShot::PushShooter() {
  CActor* user = AsActor(user_);
  float t = 0.0f;
  // Uses sequence_ without a test, so callers must have left for the immediate form first. An
  // unseen shooter gives only the sound, at 0; a seen one also moves, with its equipment hidden
  // until 0.4, and the shot starts kVerovivShotDelay later.
  if (IsSeenCell(user)) {
    PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, false), 0.0f);
    sequence_->Emplace<CCmdAttackAnim>(user, AnimIndex::Attack, false, 0.0f);
    sequence_->Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(AnimIndex::Attack), true);
    PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, true), 0.4f);
    sequence_->Emplace<CCmdSystemVoice>(user, static_cast<int>(eVoiceGroup::Attack), 0.0f, false, false);
    t = kVerovivShotDelay;
  }
  sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0330), t);
  return t;
}

void VerovivShot::PushHitShow(IGameObj* target, float t, bool critical) {
  HitFlashLook look;
  if (critical) {
    PushCriticalShake(DrawShakeCount(), t);
    sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0113), t);
    look.effectId = EffectTypeOf(eEffectType::Critical);
    look.scale = 2.5f;
    look.speed = 1.0f;
  } else {
    sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0105), t);
  }
  PushHitFlash(target, look, t);
  // Landforms get the flash and the sound only; an actor also flinches and stands again 0.3 later.
  if (CActor* hurt = AsActor(target)) {
    PushHurtReaction(hurt, t);
    sequence_->Emplace<CCmdIdleAnim>(hurt, t + 0.3f, true);
  }
}

bool VerovivShot::LineVisible() const {
  // Either end being seen is enough, and the walk along the line is spared.
  if (IsSeenCell(user_) || (target_ != nullptr && IsSeenCell(target_))) return true;
  const CActor* user = AsActor(user_);
  const CCell* cell = user != nullptr && map_ != nullptr ? map_->GetCellAt(user->GetPoints()) : nullptr;
  if (cell == nullptr) return false;
  // Taken from the positions and not from facing_, because the user may not have turned toward the
  // target yet.
  const int d = target_ != nullptr ? CDungeonMap::GetDirection(user->GetPoints(), target_->GetPoints()) : user->facing_;
  int n = range_;
  for (const CCell* next = cell->GetNeighbour(d); next != nullptr; next = next->GetNeighbour(d)) {
    // Visibility is tested before the blocking tests, so the cell that stops the shot still counts
    // when it can be seen.
    if (map_->IsVisible(next->GetPoint(), user)) return true;
    if (--n <= 0) return false;
    if (target_ != nullptr && next->GetObj(eGameObjType::Actor) == target_) return false;
    if ((flags_ & MethodFlags::IgnoreWalls) == 0) {
      // CanReachNeighbour needs the cell the bullet comes from, which is why `cell` follows one
      // step behind `next`.
      if (VerovivBlocksShots(next) || !map_->CanReachNeighbour(cell, next)) return false;
    }
    cell = next;
  }
  return false;
}

int8_t VerovivShot::CriticalAgainst(const IGameObj* target) const {
  const CActor* user = AsActor(user_);
  const CActor* t = AsActor(target);
  // A floating target is always given a rate of 100 unless the user is Sealed; in all other cases,
  // including a target that is not an actor, the rate is 0.
  return t != nullptr && user != nullptr && t->HasCondition(eConditionType::Float) &&
                 !user->HasCondition(eConditionType::Sealed)
             ? 100
             : 0;
}

int VerovivShot::LandHit(IGameObj* target, float t, bool quiet, int16_t deathSkillId, bool* hit) {
  CActor* user = AsActor(user_);
  bool critical = false;
  DamageResult result = ComputeMethodHit(user, target, *this, true, kNoSwingSlot, quiet, t, &critical);
  // The result may name another object than the one aimed at; damage, line, death check and flash
  // all follow that one.
  IGameObj* struck = result.target != nullptr ? result.target : target;
  const bool shown = shown_ && sequence_ != nullptr;
  if (shown) {
    // The damage is passed on before the miss test, so the struck object also gets the result of a
    // miss.
    PushCall(MakeDelegator(struck, &IGameObj::ApplyDamage, result), t);
  } else {
    struck->ApplyDamage(result);
  }
  if (hit != nullptr) *hit = result.hit != 0;
  if (result.hit == 0) return 0;
  const std::string line = FormatConstText(kVerovivHitLine, {LogNameOf(user), LogNameOf(struck), result.damage});
  CActor* victim = AsActor(struck);
  if (shown) {
    sequence_->Emplace<CCmdLogMessage>(line, t, quiet ? 1 : 0);
    if (victim != nullptr) {
      // Queued after the damage for the same moment, since the check has to see the hit points
      // that the hit leaves. A struck landform has no such check.
      PushCall(MakeDelegator(&CheckDeathAfterDamage, victim, user, static_cast<int>(attackKind_), deathSkillId), t);
    }
    if (IsSeenCell(struck)) PushHitShow(struck, t, critical);
  } else {
    MessageLog::getInstance().AddMessage(line, quiet ? 1 : 0);
    if (victim != nullptr) CheckDeathAfterDamage(victim, user, attackKind_, deathSkillId);
  }
  // Never negative, so the volley's total cannot be lowered by a single hit.
  return std::max(0, result.damage);
}

// --- BayonetAttack ---

void BayonetAttack::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // The turn has to come before TraceShot, which follows facing_ and would otherwise trace the old
  // direction.
  if (target_ != nullptr) TurnToward(user, target_);
  user->PlayStandAnim(user->facing_);
  if (map_ == nullptr || map_->GetCellAt(user->GetPoints()) == nullptr) return;
  const Trace trace = TraceShot();
  // Set anew for each shot and before LandHit, whose computation is given this method; a rate left
  // over from an earlier target would otherwise still count.
  criticalRate_ = target_ != nullptr ? CriticalAgainst(target_) : 0;
  const bool adjacent = target_ != nullptr && CDungeonMap::IsAdjacent(user->GetPoints(), target_->GetPoints());
  if (!shown_ || sequence_ == nullptr) {
    // A shot without a target changes nothing on the floor, so the immediate form has nothing left
    // to do. The shown form still plays the shooter and the bullet.
    if (target_ == nullptr) return;
    if (adjacent) TurnToward(target_, user);
    LandHit(target_, 0.0f, false, GetSkillId(), nullptr);
    return;
  }
  if (adjacent) PushTurnToward(target_, user, 0.0f);
  if (target_ != nullptr) PushNotifyPlayerStruck(target_, 0.0f);
  float t = PushShooter();
  FloatPoint from;
  FloatPoint to;
  // If no part of the way is visible there is no bullet, and `t` stays at the moment of the shot,
  // so the hit lands without flight time.
  if (BulletPoints(trace, from, to)) t = PushBullet(from, to, t);
  if (target_ == nullptr) return;
  LandHit(target_, t, false, GetSkillId(), nullptr);
}

// --- BayonetCondAttack ---

bool BayonetCondAttack::IsVisible() const {
  return IsSeenCell(user_) || (target_ != nullptr && IsSeenCell(target_));
}

void BayonetCondAttack::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  if (target_ != nullptr) TurnToward(user, target_);
  user->PlayStandAnim(user->facing_);
  const bool adjacent = target_ != nullptr && CDungeonMap::IsAdjacent(user->GetPoints(), target_->GetPoints());
  // This method's formula is Fixed, so the value has to be ready in fixedDamage_ before the damage
  // is computed. It is worked out for this pair with the Normal formula and held between 0 and the
  // largest int32_t.
  const auto setValue = [&] {
    BattleContext context;
    const BattleAttack attack = GetBattleAttack();
    context.Init(user, target_, &attack);
    fixedDamage_ = static_cast<int32_t>(std::clamp<int64_t>(context.CalcDamage(eDamageFormula::Normal), 0, INT32_MAX));
  };
  const auto drawCondition = [] {
    // The mask yields 0 to 3, matching the four entries of kVerovivConditions; a longer or shorter
    // list needs another draw.
    return static_cast<int>(kVerovivConditions[GameRandom::Instance().nextUInt32() & 3u]);
  };
  if (!shown_ || sequence_ == nullptr) {
    if (target_ == nullptr) return;
    if (adjacent) TurnToward(target_, user);
    setValue();
    const int dealt = ApplyMethodDamageNow(user, target_, this, false, true);
    // A condition needs damage above zero, and only then is the chance drawn. A second draw
    // chooses the condition, in the same order as in the shown form.
    if (dealt > 0 && GameRandom::Instance().nextUInt32() % 100 < kConditionChance) {
      ApplyConditionNow(user, target_, eAttackType::Shot, GetSkillId(), drawCondition(), -1, false, false, false, false);
    }
    return;
  }
  float t = PushShooter();
  const CCell* from = map_ != nullptr ? map_->GetCellAt(user->GetPoints()) : nullptr;
  const CCell* to = target_ != nullptr && map_ != nullptr ? map_->GetCellAt(target_->GetPoints()) : from;
  if (from != nullptr && to != nullptr) {
    const int d = user->facing_;
    const float lift = user->rank_ == kVerovivRank5 ? kVerovivRank5Lift : 0.0f;
    FloatPoint a;
    user->CellToPixel(a, from->GetPoint());
    // Only the x from CellToPixel is kept; the height is rebuilt with the same offset and lift
    // that BulletPoints uses, so both attacks' bullets fly at one level.
    a = {a.x + static_cast<float>(DirectionStepX[d]) * 50.0f,
         static_cast<float>(from->GetPoint().y) * 100.0f + static_cast<float>(DirectionStepY[d]) * 50.0f + 15.0f - lift};
    FloatPoint b;
    user->CellToPixel(b, to->GetPoint());
    b.y = static_cast<float>(to->GetPoint().y) * 100.0f + 15.0f - lift;
    t = PushBullet(a, b, t);
  }
  if (target_ == nullptr) return;
  if (adjacent) PushTurnToward(target_, user, t);
  PushNotifyPlayerStruck(target_, t);
  setValue();
  // The amount is known while the sequence is built, although the damage lands at `t`. With
  // nothing dealt, the condition, flash and hurt motion are all left out.
  const int dealt = sequence_->PushMethodDamage(user, target_, this, t, false, true);
  if (dealt <= 0) return;
  if (GameRandom::Instance().nextUInt32() % 100 < kConditionChance) {
    sequence_->PushApplyCondition(user, target_, eAttackType::Shot, GetSkillId(), drawCondition(), -1, t, false, false,
                                  false, false);
  }
  HitFlashLook look;
  PushHitFlash(target_, look, t);
  sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0105), t);
  if (CActor* hurt = AsActor(target_)) {
    PushHurtReaction(hurt, t);
    sequence_->Emplace<CCmdIdleAnim>(hurt, t + 0.3f, true);
  }
}

// --- BayonetStream ---

int BayonetStream::ShotCount(int64_t hp, int64_t maxHp) {
  if (maxHp <= 0) return 12;
  // The fewer hit points are left, the more shots: full health gives 12 - 10 = 2, half gives 7,
  // and under a tenth gives 12. Without a valid maximum it is 12 too.
  return static_cast<int>(std::clamp<int64_t>(12 - hp * 10 / maxHp, 2, 12));
}

void BayonetStream::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  if (target_ != nullptr) TurnToward(user, target_);
  user->PlayStandAnim(user->facing_);
  if (map_ == nullptr || map_->GetCellAt(user->GetPoints()) == nullptr) return;
  const Trace trace = TraceShot();
  criticalRate_ = target_ != nullptr ? CriticalAgainst(target_) : 0;
  const int count = ShotCount(user->hp_, user->maxHp_);
  // Each shot weakens as their number grows, but the volley as a whole gains: 2 shots at 0.6 make
  // 1.2, and 12 shots at about 0.18 make 2.2.
  power_ = 1.0f / static_cast<float>(count) + 0.1f;
  const std::string text = FormatConstText(kVerovivStreamLine, {LogNameOf(user)});
  const bool adjacent = target_ != nullptr && CDungeonMap::IsAdjacent(user->GetPoints(), target_->GetPoints());
  int64_t total = 0;
  IGameObj* struck = target_;
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    if (target_ == nullptr) return;
    if (adjacent) TurnToward(target_, user);
    for (int i = 0; i < count; ++i) {
      const int damage = ApplyMethodDamageNow(user, target_, this, true, true);
      // Misses and negative amounts are left out of the sum, so the total line appears only when
      // something was dealt.
      if (damage > 0) total += damage;
    }
    if (total > 0) {
      MessageLog::getInstance().AddMessage(FormatConstText(
          kVerovivTotalLine, {LogNameOf(user), LogNameOf(target_), static_cast<int>(std::min<int64_t>(total, INT32_MAX))}));
    }
    return;
  }
  sequence_->Emplace<CCmdLogMessage>(text, 0.0f);
  if (adjacent) PushTurnToward(target_, user, 0.0f);
  if (target_ != nullptr) PushNotifyPlayerStruck(target_, 0.0f);
  PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, false), 0.0f);
  for (int i = 0; i < count; ++i) {
    sequence_->Emplace<CCmdAttackAnim>(user, AnimIndex::Attack, false, kVerovivVolleyStep * static_cast<float>(i));
    sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0330), kVerovivVolleyStep * static_cast<float>(i));
  }
  // The start of the last shot: 7 shots give 0.6. The idle motion and the return of the equipment
  // are counted from here, so they wait for the whole volley.
  const float last = kVerovivVolleyStep * static_cast<float>(count - 1);
  sequence_->Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(AnimIndex::Attack) + last, true);
  PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, true), user->GetAnimDuration(AnimIndex::Attack) + last);
  sequence_->Emplace<CCmdSystemVoice>(user, static_cast<int>(eVoiceGroup::Attack), 0.0f, false, false);
  // Both points are filled first because BulletPoints leaves them alone when nothing on the way is
  // visible; the flight time below needs usable ones in that case too.
  FloatPoint from = user->pixelPos_;
  FloatPoint to = target_ != nullptr ? target_->pixelPos_ : user->pixelPos_;
  BulletPoints(trace, from, to);
  const float flight = BarrageDistance(from, to) * kVerovivSecondsPerPixel;
  float arrival = 0.0f;
  for (int i = 0; i < count; ++i) {
    const float start = kVerovivShotDelay + kVerovivVolleyStep * static_cast<float>(i);
    // The flight time is the same for each bullet, so the hits come one volley step apart. After
    // the loop `arrival` holds the last one, which is where the total line is placed; ShotCount
    // gives at least 2, so it is always set.
    arrival = start + flight;
    PushBullet(from, to, start);
    if (struck == nullptr) continue;
    // The quiet flag keeps the single hits' lines apart from the plain ones, and the sum is
    // reported once at the end.
    total += LandHit(struck, arrival, true, GetSkillId(), nullptr);
  }
  if (total >= 1 && target_ != nullptr) {
    sequence_->Emplace<CCmdLogMessage>(
        FormatConstText(kVerovivTotalLine,
                        {LogNameOf(user), LogNameOf(target_), static_cast<int>(std::min<int64_t>(total, INT32_MAX))}),
        arrival);
  }
}

// --- BombSetup ---

bool BombSetup::IsVisible() const { return IsSeenCell(user_); }

void BombSetup::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const bool shown = shown_ && sequence_ != nullptr;
  const std::string text = FormatConstText(kVerovivBombLine, {LogNameOf(user)});
  if (shown) {
    sequence_->Emplace<CCmdLogMessage>(text, 0.0f);
  } else {
    MessageLog::getInstance().AddMessage(text);
  }
  int16_t number = 0;
  if (auto* commander = dynamic_cast<VerovivEX*>(user->GetBehaviour())) {
    // Counted before the bomb is made, so DecideAttack moves on to the next threshold even if no
    // cell is found for it. A user with another behaviour gets the number 0.
    commander->bombsSet_ = static_cast<int16_t>(commander->bombsSet_ + 1);
    number = commander->bombsSet_;
  }
  const int fuse = RandomFacade::Instance().Range(2, 5);
  eLandformType type = eLandformType::EarthBreakBomb;
  // The red type is possible only for fuses of 3 or less, and then in half of the cases; longer
  // fuses make no second draw.
  if (fuse <= 3 && GameRandom::Instance().chance(0.5f)) type = eLandformType::EarthBreakBombRed;
  CDungeonMap* floor = user->floorMap_ != nullptr ? user->floorMap_ : map_;
  if (floor != nullptr) {
    // Made off the floor, then laid on a random free cell of the nearest ring
    // round the user: never first on some other random cell of the floor.
    CLandform* bomb = floor->CreateLandform(static_cast<int>(type), {-1, -1}, PlaceExact);
    QzPoint at;
    if (bomb == nullptr) {
      VX_LOG_WARNING << "BombSetup: actor type " << user->actorType_ << " could not make its time bomb (landform "
                     << static_cast<int>(type) << ")";
    } else if (!floor->FindFreeCellAround(at, bomb, std::max(floor->GetWidth(), floor->GetHeight()), user->GetPoints(),
                                          false)) {
      VX_LOG_WARNING << "BombSetup: no free cell round actor type " << user->actorType_ << " at " << user->GetPoints().x
                     << "," << user->GetPoints().y << " for its time bomb";
      // The bomb already exists off the floor, so it has to be taken away again when it finds no
      // place.
      floor->RemoveLandform(bomb);
    } else {
      floor->PutGameObj(at.x, at.y, bomb);
      // Armed only once it lies on its cell, with the user, the fuse and its number in the
      // commander's count.
      if (auto* impl = dynamic_cast<CEarthBreakBombImpl*>(bomb->GetImpl())) {
        impl->Arm(user, static_cast<int16_t>(fuse), number);
      }
    }
  }
  if (shown) {
    sequence_->Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, 0.0f);
    sequence_->Emplace<CCmdSystemVoice>(user, static_cast<int>(eVoiceGroup::Spell), 0.0f, false, false);
    const float d = user->GetAnimDuration(AnimIndex::SkillAttack);
    // The second motion starts when the first ends, and the Hardening below is timed to the same
    // moment.
    sequence_->Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 1, false, d);
    sequence_->PushApplyCondition(user, user, eAttackType::Skill, GetSkillId(), static_cast<int>(eConditionType::Hardening),
                                  -1, d, false, false, false, false);
  } else {
    ApplyConditionNow(user, user, eAttackType::Skill, GetSkillId(), static_cast<int>(eConditionType::Hardening), -1,
                      false, false, false, false);
  }
  // Queued last and in both forms, so the bomb is laid round the place the user is about to leave.
  // The warp and the Hardening come even when no bomb could be placed.
  CActionManager::GetInstance()->Add(std::make_unique<CWarpAction>(user));
}
