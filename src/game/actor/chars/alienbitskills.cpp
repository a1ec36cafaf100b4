// The alien bits' four skills: the shot, the silent moves, the split and the
// self-explosion.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdtiming.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/alienbit.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/damagerecords.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using Orrin::Primitive::QzPoint;

// Filled with the user's name, the target's name and the damage, in that order, by both the shot
// and the explosion.
constexpr const char* kHitLine = "const_g_pszAttackActionMessage_0";
constexpr const char* kAverageLine = "const_g_pszAttackActionMessage_2";
// Given to the log for each target's line once the explosion has more than one target. The average
// line then goes out without it.
constexpr int kBacklogOnly = 1;

// The shot's picture turned toward its direction (it is drawn facing west).
float ShotRotation(int direction) {
  // Directions step by 45 degrees, and the +6 makes direction 2 the unturned one: (2 + 6) % 8 = 0.
  // Direction 4 gives 10 % 8 = 2, so two steps or 90 degrees.
  constexpr float kQuarter = std::numbers::pi_v<float> / 4.0f;
  return static_cast<float>((direction + 6) % 8) * kQuarter;
}

// A cell the shot may fly into from `from`.
bool ShotPasses(const CDungeonMap& map, const CCell* from, const CCell* to, bool ignoreWalls) {
  // The null test comes before the wall test, so even a shot that ignores walls ends where there
  // is no neighbour, and a caller may use `to` freely after a true answer.
  if (to == nullptr) return false;
  if (ignoreWalls) return true;
  if (!map.CanReachNeighbour(from, to)) return false;
  const auto* landform = static_cast<const CLandform*>(to->GetObj(eGameObjType::Landform));
  const ILandformImpl* kind = landform != nullptr ? landform->GetImpl() : nullptr;
  // A cell without a landform counts as open. Terrain that cannot be walked on still lets the shot
  // through if it is marked as shot-passable.
  return kind == nullptr || kind->IsPassable() || kind->IsShotPassable();
}

}  // namespace

// --- AlienbitBarrage ---

bool AlienbitBarrage::IsVisible() const {
  // Seeing either end is enough. Otherwise the line is walked cell by cell, so a shot between two
  // unseen actors is still shown when it crosses a cell in view.
  if (IsSeenCell(user_) || IsSeenCell(target_)) return true;
  if (map_ == nullptr || user_ == nullptr) return false;
  const CActor* user = AsActor(user_);
  // Works out the direction without turning the user, since this query must not change the actor.
  // Execute turns the user first and then reads facing_.
  const int direction =
      target_ ? CDungeonMap::GetDirection(user_->GetPoints(), target_->GetPoints()) : (user ? user->facing_ : 0);
  const bool ignoreWalls = (flags_ & MethodFlags::IgnoreWalls) != 0;
  const CCell* cell = map_->GetCellAt(user_->GetPoints());
  for (int step = 0; cell != nullptr && step < range_; ++step) {
    const CCell* next = cell->GetNeighbour(direction);
    if (!ShotPasses(*map_, cell, next, ignoreWalls)) return false;
    if (map_->IsVisible(next->GetPoint(), nullptr)) return true;
    // Nothing beyond the target's cell matters, because the shot ends there.
    if (target_ && next->GetPoint() == target_->GetPoints()) return false;
    cell = next;
  }
  return false;
}

// Runs as a queued call at the impact time with a result computed earlier, so HP, log line and
// death check wait for the picture. A miss still passes through ApplyDamage but writes no line and
// checks no death.
void AlienbitBarrage::Land(IGameObj* target, DamageResult result) {
  target->ApplyDamage(result);
  if (result.hit == 0) return;
  CActor* user = AsActor(user_);
  MessageLog::getInstance().AddMessage(
      FormatConstText(kHitLine, {user ? user->GetLogName() : std::string(), target->GetLogName(), result.damage}));
  // The death check goes to the actor named in the result, if there is one, while the log line
  // names the original target.
  if (CActor* victim = AsActor(result.target ? result.target : target)) {
    CheckDeathAfterDamage(victim, user, attackKind_, GetSkillId());
  }
}

void AlienbitBarrage::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  // Must come before facing_ is read below: the direction of flight is simply the way the user
  // faces after this turn.
  if (target_) TurnToward(user, target_);
  user->PlayStandAnim(user->facing_);
  const int direction = user->facing_;
  CActor* target = AsActor(target_);
  // Set anew on each use, either 100 or 0, and before both damage paths, so no rate is left over
  // from the previous target.
  criticalRate_ = static_cast<int8_t>(
      target && target->HasCondition(eConditionType::Float) && !user->HasCondition(eConditionType::Sealed) ? 100 : 0);
  const bool adjacent = target_ && CDungeonMap::IsAdjacent(user->GetPoints(), target_->GetPoints());

  // Without a sequence the hit is applied on the spot and nothing is queued. With no target there
  // is nothing to apply.
  if (!shown_ || sequence_ == nullptr) {
    if (target_ == nullptr) return;
    if (adjacent) TurnToward(target_, user);
    ApplyMethodDamageNow(user, target_, this, false, true);
    return;
  }

  // The stretch of the line the viewer sees places the flying shot.
  const bool ignoreWalls = (flags_ & MethodFlags::IgnoreWalls) != 0;
  // Walks the line from the user's own cell and stops before the target, at a wall or at the
  // range. firstSeen and lastSeen are set together, so either both are null or both are valid.
  const CCell* cell = map_->GetCellAt(user->GetPoints());
  const CCell* firstSeen = nullptr;
  const CCell* lastSeen = nullptr;
  if (cell && map_->IsVisible(cell->GetPoint(), nullptr)) firstSeen = lastSeen = cell;
  for (int step = 1; cell != nullptr && step < range_; ++step) {
    const CCell* next = cell->GetNeighbour(direction);
    if (next == nullptr || (target_ && next->GetPoint() == target_->GetPoints())) break;
    if (!ShotPasses(*map_, cell, next, ignoreWalls)) break;
    if (map_->IsVisible(next->GetPoint(), nullptr)) {
      // Takes the cell before the first seen one, so the shot flies into view from outside. With
      // cells 3 and 4 on the line and only 4 visible, firstSeen is 3 and lastSeen is 4.
      if (firstSeen == nullptr) firstSeen = cell;
      lastSeen = next;
    }
    cell = next;
  }

  if (adjacent) PushTurnToward(target_, user, 0.0f);
  PushNotifyPlayerStruck(target_, 0.0f);
  // Start time of the shot. It stays 0 when the user is out of view, as there is no attack motion
  // to wait for.
  float a = 0.0f;
  if (IsSeenCell(user)) {
    PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, false), 0.0f);
    sequence_->Emplace<CCmdAttackAnim>(user, AnimIndex::Attack, false, 0.0f);
    sequence_->Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(AnimIndex::Attack), true);
    PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, true), 0.4f);
    sequence_->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Attack, 0.0f, false, false);
    a = 0.03f;
  }
  sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0330), a);
  // Falls back to the start time when no part of the line is seen or no effect can be made, so the
  // damage lands even without a flying picture.
  float impact = a;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (firstSeen && lastSeen && objects) {
    const QzPoint step{DirectionStepX[direction], DirectionStepY[direction]};
    const QzPoint f = firstSeen->GetPoint();
    const QzPoint l = lastSeen->GetPoint();
    // Cells are 100 units wide. The start is half a step ahead of firstSeen's centre, the end a
    // full step past lastSeen. Flying along x from cell 3 to cell 5: from.x = (6 + 1) * 50 + 50 =
    // 400, the border of cells 3 and 4, and to.x = (5 + 1) * 100 + 50 = 650, the centre of cell 6.
    const FloatPoint from{static_cast<float>((2 * f.x + step.x) * 50 + 50), static_cast<float>((2 * f.y + step.y) * 50 - 15)};
    const FloatPoint to{static_cast<float>((l.x + step.x) * 100 + 50), static_cast<float>((l.y + step.y) * 100 - 15)};
    if (CEffect* shot = objects->CreateEffect(EffectTypeOf(eEffectType::fx411))) {
      shot->rotation_ = ShotRotation(direction);
      shot->playOnce_ = 0;
      shot->pixelPos_ = from;
      const float distance = std::hypot(to.x - from.x, to.y - from.y);
      // Flight time grows with distance, which keeps the speed constant: 250 units take 0.125 s,
      // so with a start at 0.03 the impact is at 0.155.
      impact = a + kSecondsPerUnit * distance;
      sequence_->Emplace<CCmdPlayEffect>(shot, false, a, impact);
      sequence_->Emplace<CCmdMoveLocation>(shot, from, to, a, impact, static_cast<int>(eCmdEasing::Linear));
    }
  }
  if (target_ == nullptr) return;
  bool critical = false;
  // The hit is decided now, although it lands later: Land needs the finished result, and the
  // critical flag picks the look queued below.
  DamageResult result = ComputeMethodHit(user, target_, *this, true, kNoSwingSlot, false, impact, &critical);
  PushCall(MakeDelegator(this, &AlienbitBarrage::Land, target_, result), impact);
  // Land is already queued at this point, so leaving here skips only the flash, the sound and the
  // hurt motion.
  if (result.hit == 0 || !IsSeenCell(target_)) return;
  HitFlashLook look;
  look.follow = true;
  look.offset = {50.0f, 30.0f};
  if (critical) {
    PushCriticalShake(DrawShakeCount(), impact);
    sequence_->Emplace<CCmdPlaySE>(CStrikeAttack::kCriticalHit.seId, impact);
    look.effectId = CStrikeAttack::kCriticalHit.look.effectId;
    look.scale = 2.5f;
  } else {
    sequence_->Emplace<CCmdPlaySE>(CStrikeAttack::kNormalHit.seId, impact);
    look.effectId = 418;
    look.scale = 1.0f;
  }
  PushHitFlash(target_, look, impact);
  if (CActor* hurt = AsActor(target_)) {
    PushHurtReaction(hurt, impact);
    sequence_->Emplace<CCmdIdleAnim>(hurt, impact + 0.3f, true);
  }
}

// --- AlienbitCStrike ---

void AlienbitCStrike::Execute() {
  // Makes the basic-attack entry do nothing here, as only the skill kind goes on. Neither kind
  // deals damage or queues a command.
  if (attackKind_ != static_cast<int8_t>(eAttackType::Skill) || !IsAlienbitC(user_)) return;
  auto* behaviour = dynamic_cast<Alienbit*>(AsActor(user_)->GetBehaviour());
  // Half of the uses arm the split. The flag lives on the behaviour and not on this method,
  // because the behaviour decides the later attack.
  if (behaviour != nullptr && GameRandom::Instance().chance(0.5f)) behaviour->splitRequest_ = true;
}

// --- AlienbitDivision ---

namespace {

// The ground neighbours of the user's cell it may enter, in direction order.
std::vector<const CCell*> DivisionCells(const CDungeonMap& map, const CActor& user) {
  // Stays empty when the user stands on no valid cell, which callers treat the same as having no
  // free neighbour.
  std::vector<const CCell*> out;
  const CCell* cell = map.GetCellAt(user.GetPoints());
  for (int d = 0; cell != nullptr && d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    if (next != nullptr && next->IsFloor() && map.CanEnter(next, &user, false)) out.push_back(next);
  }
  return out;
}

}  // namespace

bool AlienbitDivision::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  // Prefers the floor the actor stands on and falls back to the method's own map, so the question
  // can be asked before map_ is set.
  const CDungeonMap* floor = actor && actor->floorMap_ ? actor->floorMap_ : map_;
  return actor != nullptr && floor != nullptr && !DivisionCells(*floor, *actor).empty();
}

bool AlienbitDivision::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  const CCell* cell = map_ && user_ ? map_->GetCellAt(user_->GetPoints()) : nullptr;
  // Any seen neighbour counts, free or not, because the cell the copy will take is not chosen
  // until Execute.
  for (int d = 0; cell != nullptr && d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    if (next && map_->IsVisible(next->GetPoint(), nullptr)) return true;
  }
  return false;
}

void AlienbitDivision::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  // Collected again instead of relying on CanUse, and an empty list ends the split before anything
  // is queued.
  std::vector<const CCell*> cells = DivisionCells(*map_, *user);
  if (cells.empty()) return;
  // Shuffles indices into the cell list. The loop below tries them in that order until a spawn
  // succeeds, so one refused cell does not spoil the split.
  std::vector<int32_t> order(cells.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
  ShuffleValues(order.data(), static_cast<int>(order.size()));
  const bool shown = shown_ && sequence_ != nullptr;
  float b = 0.0f;
  float c = 0.0f;
  if (shown) {
    PushNotifyPlayerStruck(target_, 0.0f);
    sequence_->Emplace<CCmdPlayAnim>(user, charsteps::kSkillMotion, false, 0.0f);
    sequence_->Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(charsteps::kSkillMotion), true);
    sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0162), 0.0f);
    // The copy appears halfway through the user's motion and has settled when its own ends. With
    // motions of 0.8 s and 0.6 s, b is 0.4 and c is 1.0.
    b = user->GetAnimDuration(charsteps::kSkillMotion) / 2.0f;
    c = b + user->GetAnimDuration(kSplitMotion);
  }
  // Later tests override earlier ones: a boss gives a boss copy, and any user on the player's side
  // gives a Friend, even if the user is not one itself.
  int category = static_cast<int>(eActorCategory::Enemy);
  if (user->IsPlayerSide()) category = static_cast<int>(eActorCategory::Friend);
  if (user->category_ == eActorCategory::Boss) category = static_cast<int>(eActorCategory::Boss);
  CActor* copy = nullptr;
  for (int32_t index : order) {
    copy = map_->SpawnActor(category, user->actorType_, user->rank_, user->level_,
                            cells[static_cast<size_t>(index)]->GetPoint(), 0);
    if (copy != nullptr) break;
  }
  if (copy == nullptr) return;
  // Set before the unshown path returns, so the copy is marked and tied to its summoner either
  // way. The link is a handle, not a pointer.
  copy->stateFlags_ |= ActorState::Summoned;
  copy->summoner_ = user->GetHandle();
  copy->partnerTactics_ = 2;
  if (!shown) return;
  // The copy already stands on its cell for the game's rules. Only its picture is hidden until b
  // and then slid out from the user.
  copy->visible_ = 0;
  sequence_->Emplace<CCmdSetVisibility>(copy, true, b);
  sequence_->Emplace<CCmdPlayAnim>(copy, kSplitMotion, false, b);
  sequence_->Emplace<CCmdIdleAnim>(copy, c, true);
  // The target position has to be read before pixelPos_ is overwritten with the user's, or the
  // copy would have nowhere to slide to.
  const FloatPoint to = copy->pixelPos_;
  const FloatPoint from = user->pixelPos_;
  copy->pixelPos_ = from;
  sequence_->Emplace<CCmdMoveLocation>(copy, from, to, b, c, static_cast<int>(eCmdEasing::QuadOut));
}

// --- AlienbitExplosion ---

bool AlienbitExplosion::CanExecute() {
  // Builds the list that Execute walks, so it has to run first. Clearing it keeps targets of an
  // earlier call out, also when there is no user. An empty list is no refusal: the user still
  // blows up.
  targets_.clear();
  CActor* user = AsActor(user_);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (user == nullptr || objects == nullptr) return true;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    if (other == nullptr || other == user || !other->IsAlive() || !IsInReach(user, other)) continue;
    // An enemy-side user spares its own side except for other Cs, which lets the chain spread. A
    // user on any other side hits everyone in reach, its own allies included.
    if (user->IsHostileSide() && other->IsHostileSide() && !IsAlienbitC(other)) continue;
    targets_.push_back(other);
  }
  return true;
}

void AlienbitExplosion::Vanish(CActor* user) {
  if (user == nullptr) return;
  // HP is set by hand, without ApplyDamage or CheckDeathAfterDamage, so this end does not run
  // through the steps a killed target gets. An actor without a floor only loses its HP.
  user->hp_ = 0;
  if (user->floorMap_ != nullptr) user->floorMap_->DestroyGameObj(user);
}

void AlienbitExplosion::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // Marked before any damage is dealt, so a counter explosion that reaches this actor during the
  // loop finds it already spent.
  if (auto* self = dynamic_cast<Alienbit*>(user->GetBehaviour())) self->exploded_ = true;
  const bool shown = shown_ && sequence_ != nullptr;
  // One moment for all damage, log lines and death checks. The picture runs fuse at 0, blast at
  // 0.2, damage at 0.4 and removal at 0.7.
  const float t = shown ? 0.4f : 0.0f;
  if (shown) {
    sequence_->Emplace<CCmdPlayAnim>(user, charsteps::kSkillMotion, false, 0.0f);
    sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0163), 0.0f);  // the fuse
    sequence_->Emplace<CCmdSetVisibility>(user, false, 0.2f);
    HitFlashLook blast;
    blast.effectId = EffectTypeOf(eEffectType::fx410);
    blast.scale = 1.273f;
    blast.offset = {50.0f, -40.0f};
    blast.follow = true;
    PushHitFlash(user, blast, 0.2f);
    sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0186), 0.2f);  // the blast
    // Copies the blast, so the ring shares its offset and follows the user too. Only the effect
    // and the scale differ.
    HitFlashLook ring = blast;
    ring.effectId = EffectTypeOf(eEffectType::fx413);  // its ring
    ring.scale = 2.5f;
    PushHitFlash(user, ring, 0.2f);
  }
  // Counts the actors in reach, not those hurt: with two targets and one miss, the remaining hit
  // still gets the backlog flag and an average line.
  const bool several = targets_.size() > 1;
  const int lineFlag = several ? kBacklogOnly : 0;
  int64_t sum = 0;
  int hits = 0;
  const BattleAttack attack = GetBattleAttack();
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    BattleContext context;
    context.Init(user, target, &attack);
    DamageRequest request;
    request.attacker = user;
    request.target = target;
    request.attackType = static_cast<eAttackType>(attackKind_);
    request.formula = eDamageFormula::Ratio;
    request.stat = eDamageStat::Hp;
    if (IsAlienbitC(target)) {
      // Another C loses a tenth of its current HP, rounded down but at least 1 while it has more
      // than 1: 57 asks for 5, 7 asks for 1, and 1 asks for 0. The request thus never takes its
      // last HP, and a living C can answer with its own explosion.
      request.damage = target->hp_ / 10;
      if (request.damage == 0 && target->hp_ > 1) request.damage = 1;
    } else {
      request.damage = context.CalcRatioDamageValue(kRatioPercent);
    }
    DamageResult result = DamageResult::Initial(true, several, GetSkillId(), t);
    // The result is settled here for both paths. When shown, only its application is delayed to t.
    target->OnAttacked(result, request);
    if (shown) {
      PushCall(MakeDelegator(static_cast<IGameObj*>(target), &IGameObj::ApplyDamage, result), t);
    } else {
      target->ApplyDamage(result);
    }
    const bool landed = result.hit != 0 && result.damage > 0;
    if (landed) {
      const std::string line = FormatConstText(kHitLine, {user->GetLogName(), target->GetLogName(), result.damage});
      if (shown) {
        sequence_->Emplace<CCmdLogMessage>(line, t, lineFlag);
        // Queued after the damage for the same moment, in the order the direct branch uses: the
        // check has to see the reduced HP.
        PushCall(MakeDelegator(&CheckDeathAfterDamage, target, user, static_cast<int>(attackKind_),
                               GetSkillId()),
                 t);
      } else {
        MessageLog::getInstance().AddMessage(line, lineFlag);
        CheckDeathAfterDamage(target, user, attackKind_, GetSkillId());
      }
      sum += result.damage;
      ++hits;
    }
    bool conditioned = false;
    // Rolled whether or not the damage landed. The values 0 to 24 of 100 succeed. For a C the
    // first test stops the expression, so no random number is drawn.
    if (!IsAlienbitC(target) && GameRandom::Instance().nextUInt32() % 100 < kConditionChance) {
      static constexpr eConditionType kPicks[] = {eConditionType::Confusion, eConditionType::Flower,
                                                  eConditionType::Sleep};
      const int condition = static_cast<int>(kPicks[GameRandom::Instance().nextUInt32() % 3]);
      conditioned = shown ? sequence_->PushApplyCondition(user, target, eAttackType::Skill, GetSkillId(), condition, -1,
                                                          0.4f, false, several, false, false)
                          : ApplyConditionNow(user, target, eAttackType::Skill, GetSkillId(), condition, -1, false,
                                              several, false, false);
    }
    if (shown) {
      PushNotifyPlayerStruck(target, 0.0f);
      if (IsSeenCell(target)) {
        // The hurt motion needs real damage or a condition, while the flash and sound below play
        // on each target in view, even one that was missed.
        if (landed || conditioned) {
          sequence_->Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, 0.4f, false, false);
          sequence_->Emplace<CCmdDamageAnim>(target, false, 0.4f);
          sequence_->Emplace<CCmdIdleAnim>(target, 0.7f, true);
        }
        HitFlashLook look;
        look.effectId = EffectTypeOf(eEffectType::hit_mizu2);
        look.offset = {50.0f, 20.0f};
        look.follow = true;
        PushHitFlash(target, look, 0.4f);
        sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0616), 0.4f);
      }
    }
  }
  // The hits test also guards the division. Hits of 10, 12 and 15 give 37 / 3 = 12, rounded down;
  // misses and zero damage do not pull the average down.
  if (several && hits > 0) {
    const std::string line = FormatConstText(kAverageLine, {static_cast<int>(sum / hits)});
    if (shown) {
      sequence_->Emplace<CCmdLogMessage>(line, t);
    } else {
      MessageLog::getInstance().AddMessage(line);
    }
  }
  if (shown) {
    // Comes after the damage and the death checks at 0.4, which still name the user as the
    // attacker.
    PushCall(MakeDelegator(&AlienbitExplosion::Vanish, user), 0.7f);
  } else {
    Vanish(user);
  }
}
