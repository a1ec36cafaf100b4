// PlayerFrelka's icicles: the player's single icicle, the partner's and the volley.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/playerfrelka.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbeffects.h"
#include "game/item/orbdata.h"
#include "game/sound/setypes.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// Fires icicles in three forms: one along the user's facing, one straight at a chosen target, and
// a volley spread over the foes in reach. Each Execute either applies message, damage and
// conditions at once or, when shown, queues them on the sequence. In the shown form PushIcicle
// turns the flight's length into an arrival time, and damage, struck look and conditions are
// queued at that time. Damage and random rolls are worked out while queueing, so later steps can
// depend on them. CanExecute sets the power of the single shot and the volley beforehand, and for
// the volley also the target list.
constexpr const char* kIcicleKey = "const_g_pszBarrageMessage_0";
constexpr const char* kPartnerIcicleKey = "const_g_pszIcicleAttackMessage";
constexpr const char* kVolleyKey = "const_g_pszIcicleMachineGunMessage";
constexpr const char* kTotalKey = "const_g_pszAttackActionMessage_1";
constexpr float kLaunch = 0.15f;
// Makes the flight time follow the distance: 800 pixels take 0.5. The volley's shots fly twice as
// fast.
constexpr float kIcicleSecondsPerPixel = 0.000625f;
constexpr float kVolleySecondsPerPixel = 0.0003125f;
constexpr float kVolleyStep = 0.08f;
// Moves the start of a shot from the middle of a cell toward its edge, in the direction of flight.
constexpr float kHalfCell = 50.0f;
constexpr float kLift = 15.0f;
constexpr float kIcicleScale = 1.3f;
constexpr float kVolleyScale = 0.7f;
// Widens the view for clipping, so that a shot's end is cut beyond the visible edge and not right
// on it.
constexpr float kClipMargin = 64.0f;
constexpr float kIdleAfter = 0.3f;
constexpr uint32_t kIcicleSlowPercent = 20;
constexpr int16_t kIcicleSlowTurns = 3;
constexpr uint32_t kPartnerSlowPercent = 50;
constexpr int16_t kPartnerSlowTurns = 2;
constexpr uint32_t kVolleyConditionPercent = 20;
// The player's skill motion and anyone else's attack motion, by facing.
constexpr int kPlayerShotMotion = AnimIndex::SkillAttack;
// First of a run of motions by direction; the volley adds the direction to this base itself.
constexpr int kOtherShotMotion = AnimIndex::Attack;

struct VolleyCondition {
  eConditionType type;
  int16_t turns;
};
// One entry is drawn evenly after a successful 20 percent roll, so a hit gives a particular
// condition with a chance of 4 percent.
constexpr VolleyCondition kVolleyConditions[] = {{eConditionType::Slow, 3},
                                                  {eConditionType::Freeze, 6},
                                                  {eConditionType::Bind, 4},
                                                  {eConditionType::Weaken, 21},
                                                  {eConditionType::Soften, 21}};

bool Seen(const CDungeonMap* map, const IGameObj* obj) {
  return map != nullptr && obj != nullptr && map->IsVisible(obj->GetPoints(), nullptr);
}

CEffect* NewEffect(eEffectType type) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  return objects != nullptr ? objects->CreateEffect(EffectTypeOf(type)) : nullptr;
}

// The pixel point of a cell for the user's shots: the user's horizontal offset, the lift corrected by its height.
FloatPoint ShotPoint(const CActor& user, const Orrin::Primitive::QzPoint& cell) {
  FloatPoint at;
  user.CellToPixel(at, cell);
  at.y += kLift - user.pixelOffset_.y;
  return at;
}

// Callers either raise this to at least zero or test it for being positive, so a negative value
// cannot shorten the reach or the volley.
int CannonOrb(const CActor& user) {
  return static_cast<int>(GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), &user));
}

// The icicle's turn along facing f: its tip leads.
float IcicleRotation(int f) { return std::fmod(static_cast<float>(f + 4) * std::numbers::pi_v<float> / 4.0f, 2.0f * std::numbers::pi_v<float>); }

// A flying icicle from `from` to `to`, played from b to c; the arrival time.
float PushIcicle(CCommandController& sequence, const CActor& user, eEffectType type, float scale, float rotation,
                 FloatPoint from, FloatPoint to, float b, float secondsPerPixel) {
  // A flight 300 pixels across and 400 down is 500 long and at 0.000625 takes 0.3125.
  const float c = b + std::hypot(to.x - from.x, to.y - from.y) * secondsPerPixel;
  // A missing effect drops only the picture; the arrival time is returned all the same, so the hit
  // keeps its moment.
  if (CEffect* icicle = NewEffect(type)) {
    icicle->drawLayer_ = 2;
    icicle->scaling_ = {scale, scale};
    icicle->rotation_ = rotation;
    icicle->SetCellPoints(user.GetPoints());
    icicle->pixelPos_ = from;
    sequence.Emplace<CCmdPlayEffect>(icicle, false, b, c);
    sequence.Emplace<CCmdMoveLocation>(icicle, from, to, b, c, 0);
  }
  return c;
}

// The struck look of an icicle's hit at `c`.
void PushStruck(CAttackMethod& method, CActor& target, eEffectType spark, float speed, eSEType se, float c) {
  // Dereferenced without a test: call this only from the shown form, where sequence_ is known to
  // be set.
  CCommandController& sequence = *method.sequence_;
  sequence.Emplace<CCmdDamageAnim>(&target, false, c);
  sequence.Emplace<CCmdSystemVoice>(&target, eVoiceGroup::Damage, c);
  sequence.Emplace<CCmdIdleAnim>(&target, c + kIdleAfter, true);
  HitFlashLook look;
  look.effectId = EffectTypeOf(spark);
  look.scale = 1.5f;
  look.speed = speed;
  look.offset = {50.0f, 30.0f};
  method.PushHitFlash(&target, look, c);
  sequence.Emplace<CCmdPlaySE>(SETypeOf(se), c);
}

// An icicle's hit worked out at once: the target turned to an adjacent user,
// the damage, and after a hit the roll for Slow.
void IcicleHitNow(CAttackMethod& method, CActor& user, CActor& target, uint32_t slowPercent, int16_t slowTurns) {
  // The turn comes before the damage; a target further away keeps its facing.
  if (CDungeonMap::IsAdjacent(target.GetPoints(), user.GetPoints())) method.TurnToward(&target, &user);
  // The roll is drawn only after real damage, so a miss uses up no random number. With 20 percent
  // the remainders 0 to 19 succeed.
  if (ApplyMethodDamageNow(&user, &target, &method, false, true) > 0 &&
      GameRandom::Instance().nextUInt32() % 100 < slowPercent) {
    ApplyConditionNow(&user, &target, static_cast<eAttackType>(method.attackKind_), method.GetSkillId(),
                      static_cast<int>(eConditionType::Slow), slowTurns, false, false, false, false);
  }
}

}  // namespace

// ---- the player's icicle ----

int IcicleAttack::ReachOf(const CActor& user) { return kReach + std::max(CannonOrb(user), 0); }

// Follows the user's current facing, so the user must be turned before the call. A positive orb
// value lengthens the line and also changes how it is traced.
CActor* IcicleAttack::TraceTarget(const CActor& user) const {
  if (map_ == nullptr) return nullptr;
  std::vector<CActor*> hit;
  map_->TraceLine(hit, user.GetPoints(), user.facing_, ReachOf(user), CannonOrb(user) > 0, true, false);
  // Takes the first living actor in the order of the trace, skipping the user; later ones on the
  // line are not hit.
  for (CActor* actor : hit) {
    if (actor != &user && actor->IsAlive()) return actor;
  }
  return nullptr;
}

bool IcicleAttack::CanExecute() {
  // Settled before Execute, because the damage calls there take the method itself and with it this
  // power.
  power_ = PlayerFrelka::InFreezeTouch(AsActor(user_)) ? kStatePower : kPower;
  return true;
}

// Tests the user, then a set target, and the line of flight only when there is no target; a set
// but unseen target therefore answers no without looking at the line.
bool IcicleAttack::IsVisible() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  if (Seen(map_, user)) return true;
  if (target_ != nullptr) return Seen(map_, target_);
  return charsteps::ShotLineSeen(*map_, map_->GetCellAt(user->GetPoints()), user->facing_, ReachOf(*user),
                                 CannonOrb(*user) > 0);
}

void IcicleAttack::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // target_ only decides the facing. Who is hit comes from the trace below, which may meet another
  // actor first.
  TurnToward(user_, target_);
  user->PlayStandAnim(user->facing_);
  // Replaced with the traced actor alone, or left empty when the line meets nobody; the shot is
  // fired in both cases.
  targets_.clear();
  CActor* target = TraceTarget(*user);
  if (target != nullptr) targets_.push_back(target);
  const std::string message = FormatConstText(kIcicleKey, {user->GetLogName()});
  const int slow = static_cast<int>(eConditionType::Slow);
  const auto kind = static_cast<eAttackType>(attackKind_);
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(message, 0);
    if (target != nullptr) IcicleHitNow(*this, *user, *target, kIcicleSlowPercent, kIcicleSlowTurns);
    return;
  }
  CCommandController& sequence = *sequence_;
  sequence.Emplace<CCmdLogMessage>(message, 0.0f, 0);
  float b = 0.0f;
  // An unseen user gets no pose, and then the launch delay falls away too, so the shot starts at
  // zero.
  if (Seen(map_, user)) {
    charsteps::PushThrowPose(*this, *user,
                             user->category_ == eActorCategory::Player ? kPlayerShotMotion : kOtherShotMotion);
    b = kLaunch;
  }
  sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0108), b);
  // The seen stretch of the flight, from the cell before the first seen one to the last seen one.
  const int f = user->facing_;
  // The user's own cell is just a filler without a target; the loop below compares against it only
  // when there is one.
  const Orrin::Primitive::QzPoint end = target != nullptr ? target->GetPoints() : user->GetPoints();
  std::vector<Orrin::Primitive::QzPoint> cells{user->GetPoints()};
  if (const CCell* cell = map_ != nullptr ? map_->GetCellAt(user->GetPoints()) : nullptr) {
    // Walks cell by cell and stops at the target, at the full reach or where no neighbour exists,
    // whichever comes first. The user's cell is already in the list at index 0.
    for (int i = 0; i < ReachOf(*user) && (target == nullptr || cells.back() != end); ++i) {
      cell = cell->GetNeighbour(f);
      if (cell == nullptr) break;
      cells.push_back(cell->GetPoint());
    }
  }
  // Stays -1 when no cell of the path is visible. An unseen gap between the first and last seen
  // cell is still flown through.
  int first = -1;
  int last = -1;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (map_ != nullptr && map_->IsVisible(cells[i], nullptr)) {
      if (first < 0) first = static_cast<int>(i);
      last = static_cast<int>(i);
    }
  }
  // With nothing to show there is no flight, and the hit lands at launch time.
  float c = b;
  if (first >= 0) {
    // Steps back one cell so that the icicle comes in from the unseen side: with cells 2 to 4
    // seen, it starts from cell 1 and ends at cell 4. If cell 0 is seen, it starts there.
    const size_t a = first > 0 ? static_cast<size_t>(first - 1) : 0;
    const CCell* from = map_->GetCellAt(cells[a]);
    FloatPoint start = ShotPoint(*user, cells[a]);
    if (from != nullptr) {
      // Neighbouring cells differ by -1, 0 or 1, so this shifts the start by 50 pixels at most. A
      // path of a single cell has no next one and gets no shift.
      start.x += kHalfCell * static_cast<float>(cells.size() > a + 1 ? cells[a + 1].x - cells[a].x : 0);
      start.y += kHalfCell * static_cast<float>(cells.size() > a + 1 ? cells[a + 1].y - cells[a].y : 0);
    }
    c = PushIcicle(sequence, *user, eEffectType::Icicle_attack_bullet, kIcicleScale, IcicleRotation(f), start,
                   ShotPoint(*user, cells[static_cast<size_t>(last)]), b, kIcicleSecondsPerPixel);
  }
  if (target == nullptr) return;
  // Queued for the arrival, so an adjacent target turns when it is hit and not while the icicle
  // flies.
  if (CDungeonMap::IsAdjacent(target->GetPoints(), user->GetPoints())) PushTurnToward(target, user, c);
  PushNotifyPlayerStruck(target, c);
  // Returns the damage at once; without any, neither the roll for Slow nor the struck look
  // follows.
  if (sequence.PushMethodDamage(user, target, this, c, false, true) > 0) {
    if (GameRandom::Instance().nextUInt32() % 100 < kIcicleSlowPercent) {
      sequence.PushApplyCondition(user, target, kind, GetSkillId(), slow, kIcicleSlowTurns, c, false, false, false,
                                  false);
    }
    PushStruck(*this, *target, eEffectType::hit_yuki, 1.5f, eSEType::SE0300, c);
  }
}

// ---- the partner's icicle ----

bool IcicleAttackPartner::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr || !CAttackMethod::CanUse(user)) return false;
  // The actor's own map takes precedence and the method's map is the fallback. A foe beside the
  // user rules the skill out.
  const CDungeonMap* map = actor->floorMap_ != nullptr ? actor->floorMap_ : map_;
  return !charsteps::FoeBeside(*actor, map);
}

bool IcicleAttackPartner::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* actor = AsActor(user);
  if (AsActor(target) == nullptr || actor == nullptr) return false;
  // The extra condition holds for friends only: their target must stand next to the map's viewer,
  // and without a map or viewer there is no valid target. Others follow the base rule alone.
  if (actor->category_ != eActorCategory::Friend) return CAttackMethod::CanTarget(user, target);
  const CDungeonMap* map = actor->floorMap_ != nullptr ? actor->floorMap_ : map_;
  const CActor* viewer = map != nullptr ? map->GetViewer() : nullptr;
  return viewer != nullptr && CDungeonMap::IsAdjacent(viewer->GetPoints(), target->GetPoints()) &&
         CAttackMethod::CanTarget(user, target);
}

// Flies straight to target_ without tracing a line, so actors in between are neither looked for
// nor hit.
void IcicleAttackPartner::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr) return;
  TurnToward(user_, target_);
  const std::string message = FormatConstText(kPartnerIcicleKey, {user->GetLogName()});
  const int slow = static_cast<int>(eConditionType::Slow);
  const auto kind = static_cast<eAttackType>(attackKind_);
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(message, 0);
    if (target != nullptr) IcicleHitNow(*this, *user, *target, kPartnerSlowPercent, kPartnerSlowTurns);
    return;
  }
  CCommandController& sequence = *sequence_;
  float b = 0.0f;
  if (Seen(map_, user)) {
    charsteps::PushThrowPose(*this, *user, kOtherShotMotion);
    b = kLaunch;
  }
  sequence.Emplace<CCmdLogMessage>(message, b, 0);
  sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0108), b);
  // Pose, message and sound are already queued by now, so a shot without a target shows these but
  // no icicle.
  if (target == nullptr) return;
  const int f = user->facing_;
  FloatPoint start = ShotPoint(*user, user->GetPoints());
  const Orrin::Primitive::QzPoint step = target->GetPoints();
  // Reduces the distance to its sign: from (4, 5) to (7, 3) gives 1 and -1, which shifts the start
  // by 50 pixels right and -50 in y.
  const int sx = step.x > user->GetPoints().x ? 1 : (step.x < user->GetPoints().x ? -1 : 0);
  const int sy = step.y > user->GetPoints().y ? 1 : (step.y < user->GetPoints().y ? -1 : 0);
  start.x += kHalfCell * static_cast<float>(sx);
  start.y += kHalfCell * static_cast<float>(sy);
  const float c = PushIcicle(sequence, *user, eEffectType::Icicle_attack_bullet, kIcicleScale, IcicleRotation(f),
                             start, ShotPoint(*user, target->GetPoints()), b, kIcicleSecondsPerPixel);
  if (CDungeonMap::IsAdjacent(target->GetPoints(), user->GetPoints())) PushTurnToward(target, user, c);
  PushNotifyPlayerStruck(target, c);
  if (sequence.PushMethodDamage(user, target, this, c, false, true) > 0) {
    PushStruck(*this, *target, eEffectType::hit_yuki, 1.5f, eSEType::SE0300, c);
    if (GameRandom::Instance().nextUInt32() % 100 < kPartnerSlowPercent) {
      sequence.PushApplyCondition(user, target, kind, GetSkillId(), slow, kPartnerSlowTurns, c, false, false, false,
                                  false);
    }
  }
}

// ---- the volley ----

bool IcicleMachineGunPlayer::CanExecute() {
  // Turns the user toward the target first, so the facing is settled before the reach is tested
  // for each actor.
  CActor* user = AsActor(user_);
  if (user == nullptr) return true;
  if (target_ != nullptr) TurnToward(user, target_);
  targets_.clear();
  if (const CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      CActor* other = AsActor(obj);
      if (other == nullptr || other == user || !other->IsAlive() || !IsInReach(user, other)) continue;
      // Users of these four categories hit only their foes; a user of any other category hits
      // every living actor in reach except itself.
      const bool sided = user->category_ == eActorCategory::Player || user->category_ == eActorCategory::Friend ||
                         user->category_ == eActorCategory::Enemy || user->category_ == eActorCategory::Boss;
      if (sided && !charsteps::AreFoes(*user, *other)) continue;
      targets_.push_back(other);
    }
  }
  power_ = PlayerFrelka::InFreezeTouch(user) ? kStatePower : kPower;
  return true;
}

bool IcicleMachineGunPlayer::IsVisible() const {
  if (Seen(map_, user_)) return true;
  return std::any_of(targets_.begin(), targets_.end(), [this](const IGameObj* t) { return Seen(map_, t); });
}

// Returns one index into targets_ per shot, spread as evenly as possible. With 8 shots and 3
// targets, two full rounds use 6, and the remaining 2 go to two different targets, so each gets 2
// or 3. The list is empty only when there are no targets or no shots.
std::vector<int> IcicleMachineGunPlayer::ShotOrder(int shots) const {
  std::vector<int> order;
  const int n = static_cast<int>(targets_.size());
  if (n == 0) return order;
  int left = shots;
  for (; left >= n; left -= n) {
    for (int i = 0; i < n; ++i) order.push_back(i);
  }
  if (left > 0) {
    std::vector<int> extra(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) extra[static_cast<size_t>(i)] = i;
    // Shuffled before the cut, so the left-over shots do not always favour the targets at the
    // front of the list.
    ShuffleArray(extra.data(), n);
    order.insert(order.end(), extra.begin(), extra.begin() + left);
  }
  // Mixes the rounds as well, so the shots do not sweep the targets in a fixed order.
  ShuffleArray(order.data(), static_cast<int>(order.size()));
  return order;
}

void IcicleMachineGunPlayer::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const int shots = kShots + std::max(CannonOrb(*user), 0);
  const std::vector<int> order = ShotOrder(shots);
  // Runs parallel to targets_: the same index from the shot order addresses both, so the target
  // list must not change during Execute.
  std::vector<int64_t> totals(targets_.size(), 0);
  const std::string message = FormatConstText(kVolleyKey, {user->GetLogName()});
  const auto kind = static_cast<eAttackType>(attackKind_);
  // One shot's condition roll after a hit; the second draw picks the condition.
  const auto rollCondition = [](bool& give, size_t& pick) {
    // The second number is drawn only after a success, and pick keeps its value otherwise; callers
    // read it only when give is set.
    give = GameRandom::Instance().nextUInt32() % 100 < kVolleyConditionPercent;
    if (give) pick = GameRandom::Instance().nextUInt32() % std::size(kVolleyConditions);
  };
  const auto totalLines = [&](bool shown, float at) {
    for (size_t i = 0; i < targets_.size(); ++i) {
      // A target without any damage gets no total line. The lines come in list order, not in order
      // of the shots.
      if (totals[i] <= 0) continue;
      const std::string line =
          FormatConstText(kTotalKey, {user->GetLogName(), targets_[i]->GetLogName(), totals[i]});
      if (shown) {
        sequence_->Emplace<CCmdLogMessage>(line, at, 0);
      } else {
        MessageLog::getInstance().AddMessage(line, 0);
      }
    }
  };
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(message, 0);
    for (int shot : order) {
      CActor* target = AsActor(targets_[static_cast<size_t>(shot)]);
      target->PlayStandAnim(target->facing_);
      const int damage = ApplyMethodDamageNow(user, target, this, true, true);
      // A shot without damage adds nothing to the total and also skips the condition roll.
      if (damage <= 0) continue;
      totals[static_cast<size_t>(shot)] += damage;
      bool give = false;
      size_t pick = 0;
      rollCondition(give, pick);
      if (give) {
        ApplyConditionNow(user, target, kind, GetSkillId(), static_cast<int>(kVolleyConditions[pick].type),
                          kVolleyConditions[pick].turns, false, false, false, false);
      }
    }
    totalLines(false, 0.0f);
    return;
  }
  CCommandController& sequence = *sequence_;
  sequence.Emplace<CCmdLogMessage>(message, 0.0f, 0);
  // Firing speed and hidden equipment last for the whole volley; the calls queued at b after the
  // loop end both.
  PushCall(MakeDelegator(static_cast<IGameObj*>(user), &IGameObj::SetAnimSpeed, kFiringAnimSpeed), 0.0f);
  PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, false), 0.0f);
  const CDungeonCamera* camera = RunningDungeonCamera();
  ViewRect view = camera != nullptr ? camera->GetViewRect() : ViewRect{};
  view.left -= kClipMargin;
  view.top -= kClipMargin;
  view.right += kClipMargin;
  view.bottom += kClipMargin;
  const int motion = user->category_ == eActorCategory::Player ? kPlayerShotMotion : kOtherShotMotion;
  // t is when the current shot's pose starts, b when the user may go idle, and lastHit the latest
  // arrival so far.
  float t = 0.0f;
  float b = 0.0f;
  float lastHit = 0.0f;
  if (order.empty()) {
    PushCall(MakeDelegator(user, &CActor::PlayVoice, voiceid::Brisa_voice_Damage_003), 0.0f);
  } else {
    sequence.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
  }
  // Without targets the full number of shots is still fired, at the cell in front of the user.
  const size_t fired = order.empty() ? static_cast<size_t>(shots) : order.size();
  for (size_t s = 0; s < fired; ++s) {
    CActor* target = order.empty() ? nullptr : AsActor(targets_[static_cast<size_t>(order[s])]);
    // The mask keeps the facing within the eight entries of the step tables.
    const Orrin::Primitive::QzPoint aim =
        target != nullptr ? target->GetPoints()
                          : Orrin::Primitive::QzPoint{user->GetPoints().x + DirectionStepX[user->facing_ & 7],
                                                      user->GetPoints().y + DirectionStepY[user->facing_ & 7]};
    if (target != nullptr) PushNotifyPlayerStruck(target, 0.0f);
    // Each shot is posed toward its own target, while the user's facing_ itself stays as it was.
    const int g = target != nullptr ? CDungeonMap::GetDirection(user->GetPoints(), aim) : user->facing_;
    sequence.Emplace<CCmdPlayAnim>(user, motion + g, false, t);
    // Overwritten with each shot, so after the loop it is half a motion past the start of the last
    // pose.
    b = t + user->GetAnimDuration(motion + g) / 2.0f;
    // The next pose starts as this shot leaves: shot 0 poses at 0 and flies at 0.08, shot 1 poses
    // at 0.08 and flies at 0.16.
    const float fly = t + kVolleyStep;
    sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0342), fly);
    // Remains the arrival time if a cell is missing from the map; the shot is then not drawn, but
    // its hit still counts.
    float n = fly;
    if (map_ != nullptr && map_->GetCellAt(user->GetPoints()) != nullptr && map_->GetCellAt(aim) != nullptr) {
      const FloatPoint start = ShotPoint(*user, user->GetPoints());
      FloatPoint end = ShotPoint(*user, aim);
      // The shortened path also brings the arrival forward, so damage to a target outside the view
      // is queued earlier. Without a camera the full path is kept.
      if (camera != nullptr) end = charsteps::ClipOntoView(start, end, view);
      // Taken from the pixel path and not from one of eight directions, since targets may stand at
      // any angle. A shot straight to the right has angle 0 and so a quarter turn.
      const float rotation = std::atan2(end.y - start.y, end.x - start.x) + std::numbers::pi_v<float> / 2.0f;
      n = PushIcicle(sequence, *user, eEffectType::FrelkaShot_1, kVolleyScale, rotation, start, end, fly,
                     kVolleySecondsPerPixel);
    }
    t = fly;
    // A later shot at a near target may land before an earlier one at a far target, so the maximum
    // is kept and not the last value.
    lastHit = std::max(lastHit, n);
    if (target == nullptr) continue;
    const int damage = sequence.PushMethodDamage(user, target, this, n, true, true);
    if (damage <= 0) continue;
    PushStruck(*this, *target, eEffectType::hit_strike, 1.5f, eSEType::SE0100, n);
    totals[static_cast<size_t>(order[s])] += damage;
    bool give = false;
    size_t pick = 0;
    rollCondition(give, pick);
    if (give) {
      sequence.PushApplyCondition(user, target, kind, GetSkillId(), static_cast<int>(kVolleyConditions[pick].type),
                                  kVolleyConditions[pick].turns, n, false, false, false, false);
    }
  }
  // Tied to the user's last pose and not to the last hit, so the user may be idle again while
  // shots are still in the air.
  PushCall(MakeDelegator(user, &CActor::UpdateWalkAnimSpeed), b);
  sequence.Emplace<CCmdIdleAnim>(user, b, true);
  PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, true), b);
  // Waits for the latest arrival, so no total appears before the hits it adds up.
  totalLines(true, lastHit);
}
