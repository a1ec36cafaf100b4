// PlayerMorlevan's four elements: the fire ball, the water fan, the cry and
// the quake.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/playermorlevan.h"
#include "game/anim/animcontainer.h"
#include "game/attack/barragecommon.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/condition/conditionset.h"
#include "game/condition/conditiontypes.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// The first four texts take the caster's log name; the revival text takes the partner's instead.
constexpr const char* kElemBallKey = "const_g_pszSalamandraBallMessage";
constexpr const char* kElemFanKey = "const_g_pszTriUndineMessage";
constexpr const char* kElemYellKey = "const_g_pszSylphyYellMessage";
constexpr const char* kElemSnoreKey = "const_g_pszGnomeSnoreMessage";
constexpr const char* kElemReviveKey = "const_g_pszReviveTagMessage_0";
// The cry and the quake end their motion after this long.
constexpr float kElemYellSeconds = 0.83f;
// The lead before the cry's screen animation starts, and the padding added to both lengths the
// quake measures.
constexpr float kElemScreenLead = 0.03f;
// A struck actor goes back to idling this long after the blow, and the quake's average line waits
// just as long.
constexpr float kElemHurtIdle = 0.3f;
// Taken off the water's flight time, so that the blow lands a moment before the picture reaches
// the target.
constexpr float kElemFlightEarly = 0.03f;
// Her cry's three voices and her quake's two.
constexpr std::array<int, 3> kElemYellVoices = {8244, 8245, 8247};
constexpr int kElemSnoreVoiceA = 8224;
constexpr int kElemSnoreVoiceB = 8248;
constexpr int16_t kElemSnoreTurns = 2;
constexpr int kElemYellSet = static_cast<int>(eAnim::Sylphy_yell);
constexpr int kElemSnoreSet = static_cast<int>(eAnim::Gnome_snore);
constexpr int kElemAdditive = 3;

// The ball, the fan and the cry all scale with this value, each in its own way: a value of 6 gives
// the ball 6 more cells, the water 2 more (6 / 3) and the cry 2 boons (6 / 4 + 1). Any value but
// zero also lets the ball and the water through walls. The quake does not read it.
uint32_t ElemCannonValue(const CActor* user) {
  return GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), user);
}

// The line shots serve every category, but only the player uses the skill attack motion; the
// others throw with their plain attack.
int ElemLineMotion(const CActor& user) {
  return user.category_ == eActorCategory::Player ? AnimIndex::SkillAttack : AnimIndex::Attack;
}

// The flight's turn by direction, for pictures drawn flying east.
float ElemFlightTurn(int direction) {
  // Direction 2 needs no turn: (2 + 6) & 7 is 0. Each further direction adds an eighth of a
  // circle, so 4 gives 2 * pi / 4, a quarter turn. The mask keeps the result within 0..7 before it
  // is scaled.
  return static_cast<float>((direction + 6) & 7) * std::numbers::pi_v<float> / 4.0f;
}

// Returns the time of arrival, on which the callers time their blows. Without an end cell nothing
// is drawn and the start time comes back, so the blow still has a valid moment.
float ElemPushShotFlight(CAttackMethod& method, const CActor& user, int direction, const CCell* end, eEffectType effect,
                         float scale, float start) {
  if (end == nullptr) return start;
  ProjectileLook look;
  look.effect = EffectTypeOf(effect);
  look.rotation = ElemFlightTurn(direction);
  look.scale = scale;
  return charsteps::PushLineFlight(method, user, direction, end, direction, look, start, kBarrageSecondsPerUnit);
}

void ElemPushHitSteps(CAttackMethod& method, CActor* target, float at) {
  method.PushHurtReaction(target, at);
  method.sequence_->Emplace<CCmdIdleAnim>(target, at + kElemHurtIdle, true);
}

// An empty line means there is no average worth telling, and nothing is logged. The caller sets
// through leastHits from how many hits on a line is wanted; all the elements here pass 1.
void ElemAddAverage(CAttackMethod& method, int64_t sum, int hits, size_t targets, int leastHits, float at) {
  const std::string line = charsteps::AverageLine(sum, hits, targets, leastHits);
  if (!line.empty()) method.PutLogMessage(line, 0, at);
}

bool ElemAdjacent(const CActor& a, const CActor& b) { return CDungeonMap::IsAdjacent(a.GetPoints(), b.GetPoints()); }

// The ball's cell catches fire, flares up or is spared.
void ElemIgniteCell(CAttackMethod& method, CActor* user, CCell* cell, float at) {
  // The sound hangs on BurnCell's result, so a spared cell stays silent.
  if (charsteps::BurnCell(method, method.map_, cell, user, at, false)) {
    method.sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0118), at);
  }
}

}  // namespace

bool SalamandraBall::IsVisible() const { return IsSeenCell(user_); }

// The shot is traced first and then settled in one of two forms: unseen, damage and fire apply at
// once; shown, they are queued at times counted from the throw. Both raise the fire chance only
// after a damaging blow and roll after it, so the blow has to stay ahead of the roll.
void SalamandraBall::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  // The trace below runs along facing_, so the turn has to come first; without a target she shoots
  // the way she already faces.
  if (target_ != nullptr) TurnToward(user, target_);
  user->PlayStandAnim(user->facing_);
  const uint32_t v = ElemCannonValue(user);
  // A value of 5 gives a range of 15 and opens walls; a value of 0 leaves the plain 10 and walls
  // stop the ball.
  const morlevanline::Trace shot =
      morlevanline::TraceShot(*map_, *user, user->facing_, kRange + static_cast<int>(v), v != 0);
  const std::string text = FormatConstText(kElemBallKey, {user->GetLogName()});
  CActor* target = shot.target;
  uint32_t chance = kMissFireChance;
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    if (target != nullptr) {
      if (ElemAdjacent(*target, *user)) TurnToward(target, user);
      if (ApplyMethodDamageNow(user, target, this, false, true) > 0) chance = kHitFireChance;
    }
    // The remainder runs from 0 to 99, so a chance of 10 passes on 0 to 9. When the shot stopped
    // in no cell the test ends before the draw, and no random number is used up.
    if (shot.reached != nullptr && GameRandom::Instance().nextUInt32() % 100 < chance) {
      ElemIgniteCell(*this, user, shot.reached, 0.0f);
    }
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  // The pose returns the moment the ball leaves her hand; the sound, the flight and, through the
  // flight, the blow all count from it.
  const float t0 =
      charsteps::PushThrowPose(*this, *user, ElemLineMotion(*user), static_cast<int>(eVoiceGroup::Barrage));
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0687), t0);
  // The picture flies to the cell the trace looked at last, while the fire below uses the cell the
  // ball stopped in. Trace keeps the two apart, so they should not be swapped.
  const float t =
      ElemPushShotFlight(*this, *user, user->facing_, shot.examined, eEffectType::Salamander_ball, 1.5f, t0);
  if (target != nullptr) {
    if (ElemAdjacent(*target, *user)) PushTurnToward(target, user, t);
    PushNotifyPlayerStruck(target, t);
    // The damage is known as soon as the blow is queued, although it is shown only at t. That lets
    // the fire chance be settled here, before playback.
    if (seq.PushMethodDamage(user, target, this, t, false, true) > 0) {
      ElemPushHitSteps(*this, target, t);
      PushHitFlash(target, morlevanline::HitLook(eEffectType::hit_fire, 2.5f, {50.0f, 20.0f}), t);
      seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0688), t);
      chance = kHitFireChance;
    }
  }
  if (shot.reached != nullptr && GameRandom::Instance().nextUInt32() % 100 < chance) {
    ElemIgniteCell(*this, user, shot.reached, t);
  }
}

// Execute fans the shots around facing_ and does not turn her itself, so the turn toward the
// target has to be made here.
bool TriUndine::CanExecute() {
  if (target_ != nullptr) TurnToward(user_, target_);
  return true;
}

bool TriUndine::IsVisible() const { return IsSeenCell(user_); }

// All three shots are traced before the first blow is dealt, so a target falling to one shot does
// not change where the others stop. After that each shot is settled in the same order: blow first,
// then the puddle roll whose chance depends on it.
void TriUndine::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const uint32_t v = ElemCannonValue(user);
  // Whole thirds only: a value of 7 gives 3 + 2 = 5 cells, while a value of 2 adds no range yet
  // still passes walls.
  const int range = kRange + static_cast<int>(v / 3);
  std::array<morlevanline::Trace, 3> shots;
  std::array<int, 3> directions{};
  // The target list belongs to Execute here, since it follows from the traces; CanExecute leaves
  // it untouched.
  targets_.clear();
  int found = 0;
  for (int k = 0; k < 3; ++k) {
    // The three values are the facing minus one, the facing itself and the facing plus one,
    // wrapped into 0..7. Facing 0 gives 7, 0 and 1. Adding 7 rather than subtracting 1 keeps the
    // sum from going negative.
    directions[static_cast<size_t>(k)] = (user->facing_ + 7 + k) & 7;
    shots[static_cast<size_t>(k)] =
        morlevanline::TraceShot(*map_, *user, directions[static_cast<size_t>(k)], range, v != 0);
    // The shots' targets in shot order; a shot that finds nobody lists none.
    if (CActor* target = shots[static_cast<size_t>(k)].target) {
      targets_.push_back(target);
      ++found;
    }
  }
  // Counts the targets found, not the blows that hurt, so each damage call gets the same flag
  // whatever the earlier ones did.
  const bool several = found > 1;
  const std::string text = FormatConstText(kElemFanKey, {user->GetLogName()});
  int64_t sum = 0;
  int hits = 0;
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    for (const morlevanline::Trace& shot : shots) {
      uint32_t chance = kMissPuddleChance;
      if (CActor* target = shot.target) {
        if (ElemAdjacent(*target, *user)) TurnToward(target, user);
        const int damage = ApplyMethodDamageNow(user, target, this, several, true);
        if (damage > 0) {
          sum += damage;
          ++hits;
          // A chance of 100 passes for any remainder, but the roll below is still drawn, so a hit
          // and a miss use the same number of draws for the puddle.
          chance = 100;
        }
      }
      if (shot.reached != nullptr && GameRandom::Instance().nextUInt32() % 100 < chance) {
        map_->CreateLandform(static_cast<int>(eLandformType::Puddle), shot.reached->GetPoint(), 0);
      }
    }
    ElemAddAverage(*this, sum, hits, static_cast<size_t>(found), 1, 0.0f);
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  const float t0 =
      charsteps::PushThrowPose(*this, *user, ElemLineMotion(*user), static_cast<int>(eVoiceGroup::Barrage));
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0126), t0);
  // Ends up as the latest arrival of the three flights. It caps the times of the blows and puddles
  // and is when the average line appears.
  float last = t0;
  for (int k = 0; k < 3; ++k) {
    const morlevanline::Trace& shot = shots[static_cast<size_t>(k)];
    last = std::max(last, ElemPushShotFlight(*this, *user, directions[static_cast<size_t>(k)], shot.examined,
                                             eEffectType::Tri_undine, 1.75f, t0));
  }
  // Cell coordinates turned into pixels, so that the distance to a target's pixelPos_ can be
  // measured in the same units.
  const FloatPoint from{static_cast<float>(user->GetPoints().x * CellPixels),
                        static_cast<float>(user->GetPoints().y * CellPixels)};
  for (const morlevanline::Trace& shot : shots) {
    uint32_t chance = kMissPuddleChance;
    if (CActor* target = shot.target) {
      // A flight of 0.20 seconds puts the blow at t0 + 0.17, and never later than the last
      // arrival.
      const float h =
          std::min(last, t0 + BarrageDistance(from, target->pixelPos_) * kBarrageSecondsPerUnit - kElemFlightEarly);
      if (ElemAdjacent(*target, *user)) PushTurnToward(target, user, t0);
      PushNotifyPlayerStruck(target, t0);
      const int damage = seq.PushMethodDamage(user, target, this, h, several, true);
      // A negative result counts as no blow: sum, hits and the puddle chance stay as they were.
      if (damage >= 0) {
        // A blow the player watches lands even when it does no harm.
        sum += damage;
        ++hits;
        chance = 100;
        if (IsSeenCell(target)) {
          ElemPushHitSteps(*this, target, h);
          PushHitFlash(target, morlevanline::HitLook(eEffectType::hit_mizu2, 2.5f, {50.0f, 20.0f}, kElemAdditive), h);
          seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0182), h);
        }
      }
    }
    // The roll is made now and only the puddle itself waits for the water to arrive, so the order
    // of random draws does not depend on playback.
    if (shot.reached != nullptr && GameRandom::Instance().nextUInt32() % 100 < chance) {
      const FloatPoint to{static_cast<float>(shot.reached->GetColumn() * CellPixels),
                          static_cast<float>(shot.reached->GetRow() * CellPixels)};
      const float at = std::min(last, t0 + BarrageDistance(from, to) * kBarrageSecondsPerUnit);
      seq.Emplace<CCmdCallFunction>(
          MakeDelegator(map_, &CDungeonMap::CreateLandform, static_cast<int>(eLandformType::Puddle),
                        shot.reached->GetPoint(), 0u),
          at);
    }
  }
  ElemAddAverage(*this, sum, hits, static_cast<size_t>(found), 1, last);
}

// Execute picks from this table by index. Its length is tied to the cap of 7 in BoonCount and to
// the seven shuffled indices, so all three have to change together.
const std::array<SylphyYell::Boon, 7>& SylphyYell::Boons() {
  static constexpr std::array<Boon, 7> kBoons = {{
      {static_cast<int>(eConditionType::Strong), 6},
      {static_cast<int>(eConditionType::Quick), 4},
      {static_cast<int>(eConditionType::Regenerate), 6},
      {static_cast<int>(eConditionType::Strengthening), 6},
      {static_cast<int>(eConditionType::Hardening), 6},
      {static_cast<int>(eConditionType::Invincible), 6},
      {static_cast<int>(eConditionType::Float), 21},
  }};
  return kBoons;
}

// Values 0 to 3 give one boon, 4 to 7 two, and 23 gives 23 / 4 + 1 = 6. From 24 the cap of 7
// holds, which keeps Execute inside its shuffled list.
int SylphyYell::BoonCount(uint32_t orbValue) { return static_cast<int>(std::min<uint32_t>(orbValue / 4 + 1, 7)); }

// Reach is the sum of the column and row distances: with a range of 2 an ally one step diagonally
// away counts (1 + 1), one at 2 and 1 does not. An empty list still allows the cry, because
// Execute may have a fallen partner to bring back.
bool SylphyYell::CanExecute() {
  targets_.clear();
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return true;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return true;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    if (other == nullptr || !other->IsAlive() || !user->IsAllyOf(*other)) continue;
    const int dx = other->GetPoints().x - user->GetPoints().x;
    const int dy = other->GetPoints().y - user->GetPoints().y;
    if (std::abs(dx) + std::abs(dy) <= range_) targets_.push_back(other);
  }
  return true;
}

bool SylphyYell::IsVisible() const { return CharSkill::IsVisible(); }

// Static, so that the shown cry can queue it with the partner and the cell already bound. It works
// on the partner's own floor and does nothing when there is none.
void SylphyYell::Revive(CActor* partner, Orrin::Primitive::QzPoint cell) {
  if (partner == nullptr || partner->floorMap_ == nullptr) return;
  partner->facing_ = 4;
  partner->PlayStandAnim(4);
  // The old conditions go before the level is set again, and hit points are filled last, so they
  // follow whatever maximum SetLevel leaves. A negative maximum is taken as 0.
  partner->conditions_.RemoveAll();
  partner->SetLevel(partner->level_);
  partner->hp_ = std::max(partner->maxHp_, 0);
  partner->ClearActionPoints();
  // A destination chosen before the fall would otherwise still steer the partner from its new
  // place.
  if (IActorImpl* behaviour = partner->GetBehaviour()) behaviour->SetWanderCell(nullptr);
  partner->floorMap_->PutGameObj(cell.x, cell.y, partner);
  MessageLog::getInstance().AddMessage(FormatConstText(kElemReviveKey, {partner->GetLogName()}));
}

// A cell for the fallen partner is settled first, then the revival is applied or queued, and only
// then are the boons handed out. That order matters because Revive clears all conditions and would
// wipe boons given earlier.
void SylphyYell::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const int count = BoonCount(ElemCannonValue(user));
  const std::string text = FormatConstText(kElemYellKey, {user->GetLogName()});
  const bool shown = shown_ && sequence_ != nullptr;
  // The fallen partner comes back wherever it lay.
  CActor* fallen = nullptr;
  Orrin::Primitive::QzPoint at{};
  if (!map_->GetFriends().empty()) {
    CActor* first = map_->GetFriends().front();
    // The larger side of the map lets the search around her cover the whole floor. Only if it
    // finds nothing is a random room cell tried; if that fails too, the partner stays fallen and
    // the cry goes on without it.
    const int radius = std::max(map_->GetWidth(), map_->GetHeight());
    if (first != nullptr && !first->IsAlive() &&
        (map_->FindFreeCellAround(at, first, radius, user->GetPoints(), false) ||
         map_->FindRandomRoomCell(at, first, 0))) {
      fallen = first;
    }
  }
  // The voice is drawn unseen too, so that both forms draw alike.
  const int voice = kElemYellVoices[GameRandom::Instance().nextUInt32() % kElemYellVoices.size()];
  if (!shown) {
    MessageLog::getInstance().AddMessage(text);
    if (fallen != nullptr) {
      Revive(fallen, at);
      // CanExecute passed the partner over because it was not alive, so it is added here to get
      // its share of the boons.
      targets_.push_back(fallen);
    }
  } else {
    CCommandController& seq = *sequence_;
    seq.Emplace<CCmdLogMessage>(text, 0.0f);
    seq.Emplace<CCmdPlayAnim>(user, PlayerMorlevan::MotionIndex(*user, 4), false, 0.0f);
    seq.Emplace<CCmdCallFunction>(MakeDelegator(user, &CActor::PlayVoice, voice), 0.0f);
    PushPlayAnimation(seq, kElemYellSet, kElemScreenLead, user);
    seq.Emplace<CCmdIdleAnim>(user, kElemYellSeconds, true);
    if (fallen != nullptr) {
      // The partner stays fallen until this call plays, though its cell is already chosen; the
      // smoke and the sound are set for the same moment.
      seq.Emplace<CCmdCallFunction>(MakeDelegator(&SylphyYell::Revive, fallen, at), kElemYellSeconds);
      targets_.push_back(fallen);
      if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
        if (CEffect* smoke = objects->CreateEffect(EffectTypeOf(eEffectType::Effect_LvUpSmoke))) {
          smoke->animSpeed_ = 1.5f;
          smoke->scaling_ = {2.0f, 2.0f};
          smoke->pixelOffset_ = {50.0f, 25.0f};
          smoke->SetPoints(at);
          seq.Emplace<CCmdPlayOneShotEffect>(smoke, kElemYellSeconds);
        }
      }
      seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0116), kElemYellSeconds);
    }
  }
  const auto& boons = Boons();
  const auto kind = eAttackType::Skill;
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    // Shuffled anew for each target, so allies may get different boons. Taking the first entries
    // of a shuffled list rules out repeats: an order starting 5, 0, 6 with a count of 3 gives
    // Invincible, Strong and Float.
    std::array<int, 7> order = {0, 1, 2, 3, 4, 5, 6};
    ShuffleArray(order.data(), static_cast<int>(order.size()));
    if (shown) {
      PushNotifyPlayerStruck(target, 0.0f);
      sequence_->Emplace<CCmdIdleAnim>(target, kElemYellSeconds, true);
    }
    // The fallen partner takes its boons once it is back on its feet.
    const bool revived = target == fallen;
    // Three routes: unseen applies at once and shown goes through the sequence, but a revived
    // partner's boons are deferred calls queued after Revive for the same moment, so that they are
    // applied only when they run.
    const auto give = [&](int condition, int16_t turns) {
      if (shown && revived) {
        sequence_->Emplace<CCmdCallFunction>(
            MakeDelegator(&ApplyConditionNow, user, static_cast<IGameObj*>(target), kind, GetSkillId(), condition,
                          turns, false, false, false, false),
            kElemYellSeconds);
      } else if (shown) {
        sequence_->PushApplyCondition(user, target, kind, GetSkillId(), condition, turns, kElemYellSeconds, false,
                                      false, false, false);
      } else {
        ApplyConditionNow(user, target, kind, GetSkillId(), condition, turns, false, false, false, false);
      }
    };
    // Revival is not in the boon table, so it comes on top of the count and each target gets it.
    give(static_cast<int>(eConditionType::Revival), -1);
    for (int i = 0; i < count; ++i) {
      const Boon& boon = boons[static_cast<size_t>(order[static_cast<size_t>(i)])];
      give(boon.condition, boon.turns);
    }
  }
}

// Only the hostile side is taken, and a caster of the Friend category also spares those who are on
// the player's side. Floating actors are left out here, so Execute does not test for them. The
// quake may go off with nobody in reach.
bool GnomeSnore::CanExecute() {
  charsteps::CollectLiveInReach(*this, [this](const CActor& other) {
    const CActor* user = AsActor(user_);
    if (!other.IsHostileSide()) return false;
    if (user != nullptr && user->category_ == eActorCategory::Friend && other.IsPlayerSide()) return false;
    return !other.HasCondition(eConditionType::Float);
  });
  return true;
}

bool GnomeSnore::IsVisible() const { return CharSkill::IsVisible(); }

void GnomeSnore::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const bool several = targets_.size() > 1;
  const std::string text = FormatConstText(kElemSnoreKey, {user->GetLogName()});
  const auto kind = eAttackType::Skill;
  const int freeze = static_cast<int>(eConditionType::Freeze);
  const int bind = static_cast<int>(eConditionType::Bind);
  int64_t sum = 0;
  int hits = 0;
  // The voice is drawn unseen too, so that both forms draw alike.
  const bool firstVoice = GameRandom::Instance().chance(0.5f);
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    for (IGameObj* obj : targets_) {
      CActor* target = AsActor(obj);
      const int damage = ApplyMethodDamageNow(user, target, this, several, true);
      if (damage > 0) {
        sum += damage;
        ++hits;
        // The coin is tossed only for a target that was hurt; an unharmed one gets neither
        // condition and uses no draw for it.
        const int condition = GameRandom::Instance().chance(0.5f) ? freeze : bind;
        ApplyConditionNow(user, target, kind, GetSkillId(), condition, kElemSnoreTurns, false, several, false, false);
      }
      if (ElemAdjacent(*target, *user)) {
        TurnToward(target, user);
        // Standing up again is only for the living, so a target killed by the quake keeps its
        // fallen look.
        if (target->IsAlive()) target->PlayStandAnim(target->facing_);
      }
    }
    ElemAddAverage(*this, sum, hits, targets_.size(), 1, 0.0f);
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  // Stays 0 when her cell is out of sight: her motion and the shaking are skipped and the blows
  // land at once.
  float t = 0.0f;
  if (IsSeenCell(user)) {
    seq.Emplace<CCmdCallFunction>(MakeDelegator(&charsteps::FollowActor, map_, static_cast<const IGameObj*>(user)),
                                  0.0f);
    const int motion = PlayerMorlevan::MotionIndex(*user, 5);
    seq.Emplace<CCmdPlayAnim>(user, motion, false, 0.0f);
    const int voice = firstVoice ? kElemSnoreVoiceA : kElemSnoreVoiceB;
    seq.Emplace<CCmdCallFunction>(MakeDelegator(user, &CActor::PlayVoice, voice), 0.0f);
    PushPlayAnimation(seq, kElemSnoreSet, 0.0f, user);
    // w is the length of the screen animation and d that of her motion, both padded. With w at
    // 1.20 and d at 0.90 the blows land at 1.00, while she idles and the camera goes back to the
    // viewer at 1.20, the longer of the two.
    const float w = CAnimContainer::getInstance().GetDuration(static_cast<unsigned>(kElemSnoreSet)) + kElemScreenLead;
    const float d = user->GetAnimDuration(motion) + kElemScreenLead;
    seq.Emplace<CCmdAnimationShakeCamera>(user->pixelPos_, 50.0f, FloatPoint{0.09f, 0.06f}, d, std::max(w, d), true,
                                          true, 0.0f);
    charsteps::PushFollowViewer(seq, map_, std::max(w, d));
    seq.Emplace<CCmdIdleAnim>(user, std::max(w, d), true);
    t = d + 0.1f;
  }
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    const int damage = seq.PushMethodDamage(user, target, this, t, several, true);
    PushNotifyPlayerStruck(target, 0.0f);
    if (ElemAdjacent(*target, *user)) PushTurnToward(target, user, t);
    if (damage > 0) {
      sum += damage;
      ++hits;
      ElemPushHitSteps(*this, target, t);
      const int condition = GameRandom::Instance().chance(0.5f) ? freeze : bind;
      seq.PushApplyCondition(user, target, kind, GetSkillId(), condition, kElemSnoreTurns, t, false, several, false,
                             false);
    }
    // Outside the damage test on purpose of the look: the earth flash appears on unharmed targets
    // too, while the hurt reaction does not.
    PushHitFlash(target, morlevanline::HitLook(eEffectType::hit_tsuchi, 2.0f, {50.0f, 15.0f}), t);
  }
  ElemAddAverage(*this, sum, hits, targets_.size(), 1, t + kElemHurtIdle);
}
