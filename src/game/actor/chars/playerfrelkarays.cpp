// PlayerFrelka's frozen rays: the player's three lines and the partner's knock-back beam.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/playerfrelka.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbeffects.h"
#include "game/item/orbdata.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// Both rays announce themselves with this text, filled in with the user's log name alone. The
// total text below also takes the target's name and the summed damage.
constexpr const char* kRayKey = "const_g_pszFrozenRayMessage";
constexpr const char* kTotalKey = "const_g_pszAttackActionMessage_1";
// Start times of the player ray's three hits. The unseen path uses just their number, so adding an
// entry adds a hit to both paths; kLineAt must stay past the last entry for the total to follow
// the hits.
constexpr float kHits[] = {0.1f, 0.2f, 0.3f};
constexpr float kLineAt = 0.4f;
constexpr float kPlayerPoseGap = 0.3f;
constexpr float kPartnerPoseAt = 0.1f;
constexpr float kPartnerPoseGap = 0.7f;
constexpr float kBeamAt = 0.2f;
constexpr float kPartnerHitAt = 0.4f;
constexpr float kPartnerIdleAt = 0.7f;
constexpr uint32_t kSlowPercent = 25;
// The beam's start from the user by facing, and its turn.
constexpr FloatPoint kBeamOffset[8] = {{0, -114}, {45, -112}, {58, -66},  {50, -34},
                                       {0, -26},  {-43, -35}, {-53, -66}, {-42, -112}};

// A missing map or object counts as unseen, so callers can pass either without checking first.
bool Seen(const CDungeonMap* map, const IGameObj* obj) {
  return map != nullptr && obj != nullptr && map->IsVisible(obj->GetPoints(), nullptr);
}

// The result is used in two ways: a value above zero lets the player's lines pass walls, and each
// full three points add a cell of reach. A value of 2 passes walls but adds no reach, while 7 adds
// two cells.
int CannonOrb(const CActor& user) {
  return static_cast<int>(GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), &user));
}

// The cells of a line from the start along the direction, up to `reach`
// steps, stopping at a missing neighbour or, unless walls pass, a blocked one.
template <class Visit>
void WalkLine(const CDungeonMap& map, const CCell* start, int direction, int reach, bool wallsPass, Visit&& visit) {
  // The start cell itself is not visited, and a null start simply ends the walk. A reach of 3
  // visits at most three cells.
  const CCell* cell = start;
  for (int i = 0; i < reach && cell != nullptr; ++i) {
    const CCell* next = cell->GetNeighbour(direction);
    // The test comes before the visit, so a cell behind a blocked step is never handed to the
    // visitor.
    if (next == nullptr || (!wallsPass && !map.CanReachNeighbour(cell, next))) return;
    // A visitor ends the walk by returning true. The target collectors return false to run through
    // everyone on the line; the visibility test returns true at its first seen cell.
    if (visit(*next)) return;
    cell = next;
  }
}

// Gives null for an empty cell and for a dead actor alike, so a corpse neither takes a hit nor
// counts as a target.
CActor* LiveActorOn(const CCell& cell) {
  CActor* actor = AsActor(cell.GetObj(eGameObjType::Actor));
  return actor != nullptr && actor->IsAlive() ? actor : nullptr;
}

// Whether the user's cell or a cell of one of its lines is seen.
bool LinesSeen(const CDungeonMap* map, const CActor* user, std::initializer_list<int> directions, int reach,
               bool wallsPass) {
  if (user == nullptr || map == nullptr) return false;
  if (Seen(map, user)) return true;
  bool seen = false;
  for (int d : directions) {
    // Once a cell is seen the flag stays set, so a later direction visits one more cell at most
    // and skips its map lookup.
    WalkLine(*map, map->GetCellAt(user->GetPoints()), d, reach, wallsPass, [&](const CCell& cell) {
      seen = seen || map->IsVisible(cell.GetPoint(), nullptr);
      return seen;
    });
  }
  return seen;
}

// The average line of a ray over several targets, once one was damaged: a
// step at `at` when shown, else at once.
void PutAverageLine(CAttackMethod& method, bool shown, int64_t sum, int damaged, float at) {
  // Takes both the number of targets damaged and the number caught, since a target that was missed
  // stays in targets_ but adds nothing to the sum.
  const std::string average = charsteps::AverageLine(sum, damaged, method.targets_.size(), 1);
  if (average.empty() || method.targets_.size() < 2) return;
  if (shown) {
    method.sequence_->Emplace<CCmdLogMessage>(average, at, 0);
  } else {
    MessageLog::getInstance().AddMessage(average, 0);
  }
}

// The struck look of a beam hit at `d`.
void PushBeamStruck(CAttackMethod& method, CActor& target, eEffectType spark, float scale, FloatPoint offset,
                    float speed, eSEType se, float d, float idle) {
  // Both `d` and `idle` are times in the sequence; `idle` is not a delay after `d`. The player's
  // ray passes d + 0.3, so its hit at 0.2 asks for the idle pose at 0.5.
  CCommandController& sequence = *method.sequence_;
  sequence.Emplace<CCmdDamageAnim>(&target, false, d);
  sequence.Emplace<CCmdSystemVoice>(&target, eVoiceGroup::Damage, d);
  sequence.Emplace<CCmdIdleAnim>(&target, idle, true);
  // Without a manager or an effect only the spark is left out; the damage pose, voice and sound
  // are still pushed.
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    if (CEffect* hit = objects->CreateEffect(EffectTypeOf(spark))) {
      hit->scaling_ = {scale, scale};
      hit->animSpeed_ = speed;
      hit->pixelOffset_ = offset;
      hit->SetPoints(target.GetPoints());
      charsteps::PushEffectPlayedOnce(sequence, hit, d);
    }
  }
  sequence.Emplace<CCmdPlaySE>(SETypeOf(se), d);
}

// The user's gear hidden for the pose and shown again at `until`.
void PushGearHidden(CAttackMethod& method, CActor& user, float until) {
  // Hiding and showing must stay a pair: if the second call were dropped, the gear would stay
  // hidden after the pose. The idle pose returns at the same moment as the gear.
  method.sequence_->Emplace<CCmdCallFunction>(MakeDelegator(&user, &CActor::SetEquipmentShown, false), 0.0f);
  method.sequence_->Emplace<CCmdIdleAnim>(&user, until, true);
  method.sequence_->Emplace<CCmdCallFunction>(MakeDelegator(&user, &CActor::SetEquipmentShown, true), until);
  method.sequence_->Emplace<CCmdSystemVoice>(&user, eVoiceGroup::Barrage, 0.0f);
}

// The ray's pose: for her own form the two poses of her facing (the attack
// step adds the facing, so facing f plays first + 2f and first + 2f + 1),
// the second `gap` after the first ends; anyone else's attack motion. The
// gear hidden until it ends, the attack voice.
void PushRayPose(CAttackMethod& method, CActor& user, eActorCategory ownForm, int first, float startAt, float gap) {
  CCommandController& sequence = *method.sequence_;
  // The mask keeps the facing within 0 to 7, as the record arithmetic below needs.
  const int f = user.facing_ & 7;
  float end = 0.0f;
  if (user.category_ == ownForm) {
    // For facing 2 the step is given first + 2 and adds 2 again, which plays first + 4. The
    // duration below is asked for that same record, first + 2 * 2, because GetAnimDuration is
    // given the full index.
    sequence.Emplace<CCmdAttackAnim>(&user, first + f, false, startAt);
    // This start time is the first pose's length plus `gap`; startAt does not enter into it.
    const float second = user.GetAnimDuration(first + 2 * f) + gap;
    sequence.Emplace<CCmdAttackAnim>(&user, first + 1 + f, false, second);
    end = user.GetAnimDuration(first + 2 * f + 1) + second;
  } else {
    // Here `first`, `startAt` and `gap` are ignored and the motion begins at zero. The gear comes
    // back after this one motion's length.
    sequence.Emplace<CCmdAttackAnim>(&user, AnimIndex::Attack, false, 0.0f);
    end = user.GetAnimDuration(AnimIndex::Attack + f);
  }
  PushGearHidden(method, user, end);
}

}  // namespace

// ---- the player's ray ----

int FrozenRayPlayer::ReachOf(const CActor& user) { return kReach + std::max(CannonOrb(user), 0) / 3; }

// Takes the lines to either side of the facing and the one straight ahead, in that order, which is
// also the order in which targets are hit. Every living actor but the user is taken, friend or
// foe.
std::vector<IGameObj*> FrozenRayPlayer::CollectTargets(const CActor& user) const {
  std::vector<IGameObj*> out;
  if (map_ == nullptr) return out;
  const CCell* start = map_->GetCellAt(user.GetPoints());
  const bool walls = CannonOrb(user) > 0;
  const int f = user.facing_ & 7;
  // Adding 7 modulo 8 is one step back round the compass without going negative: facing 0 gives
  // directions 7, 0 and 1.
  for (int d : {(f + 7) % 8, f, (f + 1) % 8}) {
    WalkLine(*map_, start, d, ReachOf(user), walls, [&](const CCell& cell) {
      if (CActor* actor = LiveActorOn(cell); actor != nullptr && actor != &user) out.push_back(actor);
      return false;
    });
  }
  return out;
}

// Never refuses, but has to run before Execute: it turns the user, and the lines are taken from
// that facing, and it sets the power the hits use.
bool FrozenRayPlayer::CanExecute() {
  if (target_ != nullptr) TurnToward(user_, target_);
  // The power is settled here, so a change of the Freeze Touch state after this point does not
  // alter this ray.
  power_ = PlayerFrelka::InFreezeTouch(AsActor(user_)) ? kStatePower : kPower;
  return true;
}

bool FrozenRayPlayer::IsVisible() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr) return false;
  const int f = user->facing_ & 7;
  // These directions, reach and wall rule must match CollectTargets, or the ray could be judged
  // unseen while it strikes someone in view.
  return LinesSeen(map_, user, {(f + 7) % 8, f, (f + 1) % 8}, ReachOf(*user), CannonOrb(*user) > 0);
}

void FrozenRayPlayer::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // The list is stored in the member because PutAverageLine reads its size after the hits.
  targets_ = CollectTargets(*user);
  const bool several = targets_.size() > 1;
  // With two or more targets each one's total line is flagged for the backlog, and the average
  // line at the end is written with flag 0. A single target's total keeps flag 0, since no average
  // follows it.
  const int lineFlag = several ? MessageLog::kBacklogOnly : 0;
  const std::string message = FormatConstText(kRayKey, {user->GetLogName()});
  const int slow = static_cast<int>(eConditionType::Slow);
  const auto kind = static_cast<eAttackType>(attackKind_);
  const int f = user->facing_ & 7;
  const bool shown = shown_ && sequence_ != nullptr;
  if (shown) {
    CCommandController& sequence = *sequence_;
    sequence.Emplace<CCmdLogMessage>(message, 0.0f, 0);
    // Only the pose depends on the user's own cell being seen. The beam animation is pushed
    // regardless, as the ray may be shown for the sake of a cell further along.
    if (Seen(map_, user)) {
      PushRayPose(*this, *user, eActorCategory::Player,
                  PlayerFrelka::kPlayerSpecialAnim + PlayerFrelka::kRayPoseOffset, 0.0f, kPlayerPoseGap);
    }
    // The facing is added to the first beam's number, so the eight beam animations must stay
    // consecutive and in facing order.
    PushPlayAnimation(sequence, static_cast<int>(eAnim::Freezing_beam_1) + f, 0.0f, user);
  } else {
    MessageLog::getInstance().AddMessage(message, 0);
  }
  int64_t sum = 0;
  int damaged = 0;
  for (IGameObj* obj : targets_) {
    // Needs no null check: CollectTargets puts in nothing but actors it has already tested.
    CActor* target = AsActor(obj);
    const bool adjacent = CDungeonMap::IsAdjacent(target->GetPoints(), user->GetPoints());
    int64_t total = 0;
    if (shown) {
      if (adjacent) PushTurnToward(target, user, kHits[0]);
      PushNotifyPlayerStruck(target, kHits[0]);
      for (float d : kHits) {
        const int damage = sequence_->PushMethodDamage(user, target, this, d, true, true);
        // A hit without damage skips its struck look but not the hits after it; damage of 0, 12
        // and 9 gives a total of 21 and two sparks.
        if (damage <= 0) continue;
        total += damage;
        PushBeamStruck(*this, *target, eEffectType::hit_strike, 1.5f, {50.0f, 30.0f}, 1.5f, eSEType::SE0100, d,
                       d + 0.3f);
      }
    } else {
      if (adjacent) TurnToward(target, user);
      // Makes the same number of hits as the shown path, applied at once with no times.
      for (size_t h = 0; h < std::size(kHits); ++h) {
        const int damage = ApplyMethodDamageNow(user, target, this, true, true);
        if (damage > 0) total += damage;
      }
    }
    if (total > 0) {
      const std::string line = FormatConstText(kTotalKey, {user->GetLogName(), target->GetLogName(), total});
      if (shown) {
        sequence_->Emplace<CCmdLogMessage>(line, kLineAt, lineFlag);
      } else {
        MessageLog::getInstance().AddMessage(line, lineFlag);
      }
      sum += total;
      ++damaged;
    } else if (shown) {
      // Kept as it stands: a target the seen ray missed three times is not
      // rolled for Slow, the unseen one still is.
      continue;
    }
    // The remainder runs from 0 to 99 and 0 to 24 succeed, which gives 25 in 100. One roll is made
    // per target, not per hit.
    if (GameRandom::Instance().nextUInt32() % 100 < kSlowPercent) {
      if (shown) {
        sequence_->PushApplyCondition(user, target, kind, GetSkillId(), slow, -1, kLineAt, false, false, false,
                                      false);
      } else {
        ApplyConditionNow(user, target, kind, GetSkillId(), slow, -1, false, false, false, false);
      }
    }
  }
  PutAverageLine(*this, shown, sum, damaged, kLineAt);
}

// ---- the partner's ray ----

std::vector<IGameObj*> FrozenRayParter::CollectTargets(const CActor& user) const {
  std::vector<IGameObj*> out;
  if (map_ == nullptr) return out;
  // Follows a single line ahead and never passes walls, whatever orb the user wears.
  WalkLine(*map_, map_->GetCellAt(user.GetPoints()), user.facing_ & 7, kReach, false, [&](const CCell& cell) {
    CActor* actor = LiveActorOn(cell);
    // Unlike the player's ray this one spares non-foes, except those carrying the Scapegoat
    // condition, who are struck whichever side they are on.
    if (actor != nullptr && actor != &user &&
        (charsteps::AreFoes(user, *actor) || actor->HasCondition(eConditionType::Scapegoat))) {
      out.push_back(actor);
    }
    return false;
  });
  return out;
}

bool FrozenRayParter::CanExecute() {
  // Must come before Execute, which takes the line, the beam's start and its rotation from the
  // facing. Without a target the facing is left alone.
  if (target_ != nullptr) TurnToward(user_, target_);
  return true;
}

bool FrozenRayParter::IsVisible() const {
  const CActor* user = AsActor(user_);
  return user != nullptr && LinesSeen(map_, user, {user->facing_ & 7}, kReach, false);
}

// Strikes each target once and then knocks all of them back, with the knock-back held until the
// hits have played when the ray is shown.
void FrozenRayParter::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  targets_ = CollectTargets(*user);
  const bool several = targets_.size() > 1;
  const std::string message = FormatConstText(kRayKey, {user->GetLogName()});
  const int f = user->facing_ & 7;
  const bool shown = shown_ && sequence_ != nullptr;
  if (shown) {
    CCommandController& sequence = *sequence_;
    sequence.Emplace<CCmdLogMessage>(message, 0.0f, 0);
    if (Seen(map_, user)) {
      PushRayPose(*this, *user, eActorCategory::Friend,
                  PlayerFrelka::kPartnerSpecialAnim + PlayerFrelka::kRayPoseOffset, kPartnerPoseAt, kPartnerPoseGap);
    }
    charsteps::FollowActor(map_, user);
    // The three facings that point up the screen (7, 0 and 1) use layer 1 and the other five layer
    // 2; beam and glow share the choice.
    const int layer = f == 0 || f == 1 || f == 7 ? 1 : 2;
    const FloatPoint from{user->pixelPos_.x + kBeamOffset[f].x, user->pixelPos_.y + kBeamOffset[f].y};
    const Orrin::Primitive::QzPoint above{user->GetPoints().x, user->GetPoints().y - 1};
    // Turns an eighth of a circle per facing, starting from a quarter: facing 0 gives 90 degrees,
    // facing 6 gives 360, which wraps to 0, and facing 7 gives 45.
    const float rotation = std::fmod(static_cast<float>(f + 2) * std::numbers::pi_v<float> / 4.0f,
                                     2.0f * std::numbers::pi_v<float>);
    if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
      if (CEffect* beam = objects->CreateEffect(EffectTypeOf(eEffectType::Frozen_ray))) {
        beam->centre_ = {0.7265625f, 0.5f};
        beam->scaling_ = {8.0f, 2.5f};
        beam->rotation_ = rotation;
        beam->drawLayer_ = layer;
        beam->SetCellPoints(above);
        // Written after SetCellPoints, so the exact start from the offset table is what stands.
        // The glow below keeps the same order.
        beam->pixelPos_ = from;
        sequence.Emplace<CCmdPlayOneShotEffect>(beam, kBeamAt);
      }
      if (CEffect* glow = objects->CreateEffect(EffectTypeOf(eEffectType::Frozen_ray_material))) {
        glow->centre_ = {0.5f, 0.5f};
        glow->scaling_ = {10.0f, 10.0f};
        glow->blendMode_ = static_cast<int32_t>(eBlendMode::Additive);
        glow->drawLayer_ = layer;
        glow->SetCellPoints(above);
        glow->pixelPos_ = from;
        sequence.Emplace<CCmdPlayOneShotEffect>(glow, kBeamAt);
      }
    }
    sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0344), kBeamAt);
    // The beam starts at kBeamAt, so its end is its own duration plus that delay.
    charsteps::PushFollowViewer(sequence, map_,
                                CEffect::GetDuration(EffectTypeOf(eEffectType::Frozen_ray)) + kBeamAt);
  } else {
    MessageLog::getInstance().AddMessage(message, 0);
  }
  int64_t sum = 0;
  int damaged = 0;
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    const bool adjacent = CDungeonMap::IsAdjacent(target->GetPoints(), user->GetPoints());
    int damage = 0;
    if (shown) {
      if (adjacent) PushTurnToward(target, user, kPartnerHitAt);
      PushNotifyPlayerStruck(target, kPartnerHitAt);
      // Passes `several` where the player's ray passes true; this ray writes no total line of its
      // own for a target.
      damage = sequence_->PushMethodDamage(user, target, this, kPartnerHitAt, several, true);
      if (damage > 0) {
        PushBeamStruck(*this, *target, eEffectType::speca_Hit, 1.8f, {50.0f, 15.0f}, 1.0f, eSEType::SE0343,
                       kPartnerHitAt, kPartnerIdleAt);
      }
    } else {
      if (adjacent) TurnToward(target, user);
      damage = ApplyMethodDamageNow(user, target, this, several, true);
    }
    // A miss is left out of the average but the target stays in targets_, so it is still knocked
    // back.
    if (damage > 0) {
      sum += damage;
      ++damaged;
    }
  }
  PutAverageLine(*this, shown, sum, damaged, kPartnerIdleAt);
  if (targets_.empty()) return;
  if (shown) {
    // Runs at 0.7, after the hit at 0.4. The call reads targets_ only then, so the list must stay
    // untouched until it has run.
    PushCall(MakeDelegator(this, &FrozenRayParter::BlowOutTargets), kPartnerIdleAt);
  } else {
    BlowOutTargets();
  }
}

void FrozenRayParter::BlowOutTargets() {
  CActor* user = AsActor(user_);
  CActionManager* actions = CActionManager::GetInstance();
  // The user is looked up and checked again because this may run as a later step and not straight
  // from Execute.
  if (user == nullptr || actions == nullptr || targets_.empty()) return;
  auto blow = std::make_unique<CBlowOutAction>(user, user->GetPoints(), targets_, false);
  blow->maxDistance_ = kKnockCells;
  blow->wallDamage_ = true;
  blow->attackKind_ = static_cast<int32_t>(eAttackType::Barrage);
  blow->skillId_ = GetSkillId();
  // Ownership passes to the action manager here, so every setting has to be made before this line.
  // The push itself runs as an action of its own.
  actions->AddAction(std::move(blow));
}
