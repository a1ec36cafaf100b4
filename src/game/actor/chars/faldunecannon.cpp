// Faldune's partner, enemy and boss skills: the covering shot, the call for
// veroviv rabbits, the lunalight charge and the five-lane cannon.
#include "game/actor/chars/faldunecannon.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "game/action/actionmanager.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdanim.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/screenactions.h"
#include "game/action/spawnaction.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/faldune.h"
#include "game/attack/barragecommon.h"
#include "game/attack/spellcardsteps.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using Orrin::Primitive::QzPoint;

// Queues four skills as either a timed sequence or immediate effects. An Execute takes the shown
// path when shown_ is set and sequence_ exists: it pushes animations, sounds, messages and damage
// with start times in seconds. Otherwise it writes the log and applies results at once. Random
// draws common to both paths are made before they split, so a seen and an unseen use advance the
// generator alike. The charge and the cannon are linked through state on the Faldune behaviour:
// one starts the charge, the other finishes it before firing. The summon keeps its used mark there
// too.
constexpr const char* kFalduneSummonKey = "const_g_pszSummonVeroviv_0";
constexpr const char* kFalduneChargeKey = "const_g_pszLunalightCannon_1";
constexpr const char* kFalduneCannonKey = "const_g_pszLunalightCannon_0";
constexpr const char* kFalduneAverageKey = "const_g_pszAttackActionMessage_2";
// Flight time grows with distance: 1000 pixels take 0.5 seconds.
constexpr float kFalduneSecondsPerPixel = 0.0005f;
constexpr float kFalduneShotDelay = 0.03f;
constexpr FloatPoint kFalduneShakePeriods{0.09f, 0.06f};
constexpr float kFalduneShake = 20.0f;
constexpr float kFalduneHitLag = 0.1f;

// Gives null for a null object, a non-actor or an actor whose behaviour is not Faldune, so each
// caller tests the result before touching charge or summon state.
Faldune* FalduneOf(const IGameObj* user) {
  const CActor* actor = AsActor(user);
  return actor != nullptr ? dynamic_cast<Faldune*>(actor->GetBehaviour()) : nullptr;
}

// Her own line instead of the spell group's, one time in two. Drawn in the
// unseen form too, so that both forms leave the generator alike.
bool FalduneVoiceRoll(const CActor& user) {
  // The type test comes first, so an actor of another type uses up no random draw here.
  return user.actorType_ == Faldune::kActorType && GameRandom::Instance().chance(0.5f);
}

// The bullet picture points east; a facing's rotation in radians.
float FalduneRotation(int facing) { return static_cast<float>((facing + 6) % 8) * std::numbers::pi_v<float> / 4.0f; }

// A free function so that the shown charge can queue it as a delayed call. The behaviour is looked
// up when the call runs, and nothing happens if it is not Faldune's.
void FalduneStartCharge(CActor* user) {
  if (Faldune* faldune = FalduneOf(user)) faldune->StartCharge();
}

// Counts the non-null entries of the actor list, with 0 when there is no object manager.
// SummonVeroviv compares the count before and after a spawn to learn whether the spawn took place.
size_t FalduneActorsOnFloor() {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  size_t n = 0;
  if (objects != nullptr) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) n += obj != nullptr ? 1 : 0;
  }
  return n;
}

}  // namespace

// --- CoveringFire ---

// The row's parameters are set after construction: the sight follows its reach.
CoveringFire::CoveringFire(const SkillRow& row) : CharSkill(row) {
  if (row.reach != eReachShape::SameRoom) sightRange_ = kSightRange;
}

// Sets the skill up in code from its owner's category: a boss reaches the whole room, while others
// get a diamond of range 5 and the longer sight range.
CoveringFire::CoveringFire(const SkillRow& row, const CActor& owner) : CharSkill(row) {
  attackKind_ = static_cast<int8_t>(eAttackType::Barrage);
  damageFormula_ = static_cast<int8_t>(eDamageFormula::Skill);
  weight_ = 20;
  if (owner.category_ == eActorCategory::Boss) {
    reachShape_ = eReachShape::SameRoom;
    range_ = 1;
    sightRange_ = 1;
  } else {
    reachShape_ = eReachShape::Diamond;
    range_ = 5;
    sightRange_ = kSightRange;
  }
}

// One draw decides both whether a condition comes and which. 300, 301 and 302 leave 0, 1 and 2 in
// the chance test, and 0, 1 and 2 again modulo 3: Freeze for 2 turns, Slow for 3, Bind for 4. As
// 100 and 3 share no factor, passing the chance test does not tie the draw to one condition.
CoveringFire::Rolled CoveringFire::RollCondition(uint32_t draw) {
  if (draw % 100 >= kConditionChance) return {};
  // The same draw picks one of three, in this order.
  constexpr Rolled kFaldCoverConditions[] = {{static_cast<int>(eConditionType::Freeze), 2},
                                             {static_cast<int>(eConditionType::Slow), 3},
                                             {static_cast<int>(eConditionType::Bind), 4}};
  return kFaldCoverConditions[draw % 3];
}

// A NonPlayer user may fire at any time; other categories hold the shot back while FoeBeside finds
// a foe next to them.
bool CoveringFire::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr) return false;
  if (actor->category_ == eActorCategory::NonPlayer) return true;
  return !charsteps::FoeBeside(*actor, charsteps::FloorOf(user, map_));
}

// Only a Friend is restricted: its target must stand next to the map's viewer, so the partner
// covers the viewer rather than itself. Without a floor, viewer or target a Friend has nothing to
// fire at.
bool CoveringFire::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr) return false;
  if (actor->category_ != eActorCategory::Friend) return true;
  const CDungeonMap* floor = charsteps::FloorOf(user, map_);
  const CActor* viewer = floor != nullptr ? floor->GetViewer() : nullptr;
  return viewer != nullptr && target != nullptr && CDungeonMap::IsAdjacent(viewer->GetPoints(), target->GetPoints());
}

bool CoveringFire::IsVisible() const { return IsSeenCell(user_) || (target_ != nullptr && IsSeenCell(target_)); }

// Turns the user first, since the facing picks the animation, the muzzle offset and the bullet's
// rotation. The condition is rolled before the hit is known but applied only when damage above 0
// was dealt, so a miss still costs the same draw.
void CoveringFire::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  if (target_ != nullptr) TurnToward(user, target_);
  user->PlayStandAnim(user->facing_);
  const Rolled rolled = RollCondition(GameRandom::Instance().nextUInt32());
  const auto attackKind = static_cast<eAttackType>(attackKind_);
  const bool adjacent = target_ != nullptr && CDungeonMap::IsAdjacent(user->GetPoints(), target_->GetPoints());
  if (!shown_ || sequence_ == nullptr) {
    // With no target the unseen form has nothing to apply. The roll above has already been made,
    // as it is in the shown form.
    if (target_ == nullptr) return;
    if (adjacent) TurnToward(target_, user);
    const int dealt = ApplyMethodDamageNow(user, target_, this, false, true);
    if (dealt > 0 && rolled.condition >= 0) {
      ApplyConditionNow(user, target_, attackKind, GetSkillId(), rolled.condition, rolled.turns, false, false, false,
                        false);
    }
    return;
  }
  CCommandController& seq = *sequence_;
  const int d = user->facing_;
  float t = 0.0f;
  if (IsSeenCell(user)) {
    if (user->category_ == eActorCategory::Player || user->category_ == eActorCategory::Friend) {
      seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + d, false, 0.0f);
      seq.Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(AnimIndex::SkillAttack + d), true);
    } else {
      // Equipment is hidden as the attack animation starts and comes back at 0.4 seconds; the shot
      // itself waits for kFalduneShotDelay. If the user's cell is not seen, this whole step is
      // skipped and t stays 0.
      PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, false), 0.0f);
      seq.Emplace<CCmdAttackAnim>(user, AnimIndex::Attack, false, 0.0f);
      seq.Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(AnimIndex::Attack), true);
      PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, true), 0.4f);
      t = kFalduneShotDelay;
    }
  }
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, t);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0330), t);
  const CCell* from = map_ != nullptr ? map_->GetCellAt(user->GetPoints()) : nullptr;
  const CCell* to = target_ != nullptr && map_ != nullptr ? map_->GetCellAt(target_->GetPoints()) : from;
  if (from != nullptr && to != nullptr) {
    // The bullet starts 50 pixels from the user's aiming point along each axis of the facing, and
    // ends at the same aiming point, 50 across and 15 down, within the target's cell.
    const FloatPoint a{static_cast<float>(from->GetColumn() * CellPixels) + 50.0f +
                           static_cast<float>(DirectionStepX[d]) * 50.0f,
                       static_cast<float>(from->GetRow() * CellPixels) + 15.0f +
                           static_cast<float>(DirectionStepY[d]) * 50.0f};
    const FloatPoint b{static_cast<float>(to->GetColumn() * CellPixels) + 50.0f,
                       static_cast<float>(to->GetRow() * CellPixels) + 15.0f};
    const float arrival = FlightArrival(a, b, t, kFalduneSecondsPerPixel);
    ProjectileLook look;
    look.effect = EffectTypeOf(eEffectType::Faldune_bullet);
    look.rotation = FalduneRotation(d);
    look.drawLayer = 2;
    PushFlyingProjectile(seq, look, a, b, t, arrival);
    // From here t is the moment of impact, so damage, condition, flash and sound all wait for the
    // bullet to land. If either cell is missing, t keeps the firing time.
    t = arrival;
  }
  if (target_ == nullptr) return;
  if (adjacent) PushTurnToward(target_, user, t);
  PushNotifyPlayerStruck(target_, t);
  // The amount comes back while the sequence is still being built, which lets the code decide now
  // whether the condition, flash and hurt reaction are queued at all.
  const int dealt = seq.PushMethodDamage(user, target_, this, t, false, true);
  if (dealt <= 0) return;
  if (rolled.condition >= 0) {
    seq.PushApplyCondition(user, target_, attackKind, GetSkillId(), rolled.condition, rolled.turns, t, false, false,
                           false, false);
  }
  HitFlashLook look;
  look.scale = 1.5f;
  look.speed = 1.5f;
  look.offset = {50.0f, 30.0f};
  PushHitFlash(target_, look, t);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0105), t);
  // The target may be an object other than an actor; only an actor gets the hurt reaction and the
  // return to idle 0.3 seconds later.
  if (CActor* hurt = AsActor(target_)) {
    PushHurtReaction(hurt, t);
    seq.Emplace<CCmdIdleAnim>(hurt, t + 0.3f, true);
  }
}

// --- SummonVeroviv ---

int SummonVeroviv::RabbitsOfLevel(int level) { return std::clamp(level / 25 + 1, 1, kMaxRabbits); }

// Anyone but a boss may call the rabbits only while the summoned mark is unset; a boss may repeat
// the call. At least one neighbouring floor cell must also be open for the user to enter.
bool SummonVeroviv::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr || actor->actorType_ != Faldune::kActorType) return false;
  const Faldune* faldune = FalduneOf(actor);
  if (actor->category_ != eActorCategory::Boss && (faldune == nullptr || faldune->VerovivSummoned())) return false;
  const CDungeonMap* floor = charsteps::FloorOf(user, map_);
  const CCell* at = floor != nullptr ? floor->GetCellAt(actor->GetPoints()) : nullptr;
  if (at == nullptr) return false;
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = at->GetNeighbour(d);
    if (next != nullptr && next->IsFloor() && floor->CanEnter(next, actor, false)) return true;
  }
  return false;
}

// The mark is set here, before Execute, so the call counts as used even if no rabbit finds room.
bool SummonVeroviv::CanExecute() {
  if (Faldune* faldune = FalduneOf(user_)) faldune->SetVerovivSummoned(true);
  return true;
}

// The skill also counts as seen when just a neighbouring cell is in view, because rabbits may
// appear there while the user stays out of sight.
bool SummonVeroviv::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  const CCell* at = user_ != nullptr && map_ != nullptr ? map_->GetCellAt(user_->GetPoints()) : nullptr;
  if (at == nullptr) return false;
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = at->GetNeighbour(d);
    if (next != nullptr && map_->IsVisible(next->GetPoint(), user_)) return true;
  }
  return false;
}

// Collects the neighbouring floor cells, announces the call, then tries the cells in random order
// until enough rabbits have appeared or the cells run out. Occupied cells are not filtered out
// here; the actor count in the loop deals with them.
void SummonVeroviv::Execute() {
  CActor* user = AsActor(user_);
  CDungeonMap* floor = charsteps::FloorOf(user_, map_);
  const CCell* at = user != nullptr && floor != nullptr ? floor->GetCellAt(user->GetPoints()) : nullptr;
  if (at == nullptr) return;
  std::vector<QzPoint> cells;
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = at->GetNeighbour(d);
    if (next != nullptr && next->IsFloor()) cells.push_back(next->GetPoint());
  }
  if (cells.empty()) return;
  const std::string text = FormatConstText(kFalduneSummonKey, {user->GetLogName()});
  const bool ownVoice = FalduneVoiceRoll(*user);
  // The second draw is made only when her own line was chosen. It happens before the shown test,
  // so both forms draw equally often.
  const int voice = ownVoice && (GameRandom::Instance().nextUInt32() & 1u) != 0 ? kVoiceB : kVoiceA;
  if (shown_ && sequence_ != nullptr) {
    sequence_->Emplace<CCmdLogMessage>(text, 0.0f);
    PushNotifyPlayerStruck(floor->GetViewer(), 0.0f);
    if (ownVoice) {
      PushCall(MakeDelegator(user, &CActor::PlayVoice, voice), 0.0f);
    } else {
      sequence_->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
    }
  } else {
    MessageLog::getInstance().AddMessage(text);
  }
  std::vector<int32_t> order(cells.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
  // Shuffling indices leaves the cell list untouched and gives each cell at most one try.
  ShuffleValues(order.data(), static_cast<int>(order.size()));
  CActionManager* actions = CActionManager::GetInstance();
  if (actions == nullptr) return;
  int n = RabbitsOfLevel(user->level_);
  for (int32_t index : order) {
    const int type = GameRandom::Instance().chance(0.5f) ? ActorTypeOf(eActorType::Veroviv2)
                                                         : ActorTypeOf(eActorType::Veroviv3);
    // The count must be taken right before the action is added. The comparison after it relies on
    // the rabbit being in the actor list by the time AddConcurrentAction returns.
    const size_t before = FalduneActorsOnFloor();
    actions->AddConcurrentAction(std::make_unique<CSpawnAction>(type, static_cast<int>(user->category_), user->rank_,
                                                                user->level_ & 0xFF, cells[static_cast<size_t>(index)],
                                                                true));
    // A soldier that found no room is not counted; the next cell is tried.
    if (FalduneActorsOnFloor() <= before) continue;
    // n is the number still owed, including the rabbit just placed. Starting from 3, successes
    // lower it to 2 and then 1, and the third success ends the loop.
    if (n < 2) break;
    --n;
  }
}

// --- LunalightCharge ---

bool LunalightCharge::CanUse(IGameObj* user) const {
  const Faldune* faldune = FalduneOf(user);
  return faldune != nullptr && faldune->CanStartCharge();
}

bool LunalightCharge::IsVisible() const { return IsSeenCell(user_); }

// Both forms end in FalduneStartCharge. Unseen, it runs at once; shown, it is queued for the end
// of the charging animation, so her state changes only when the sequence gets there.
void LunalightCharge::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  if (target_ != nullptr) TurnToward(user, target_);
  const std::string text = FormatConstText(kFalduneChargeKey, {user->GetLogName()});
  const bool ownVoice = FalduneVoiceRoll(*user);
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    FalduneStartCharge(user);
    return;
  }
  CCommandController& seq = *sequence_;
  CDungeonMap* floor = charsteps::FloorOf(user, map_);
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  PushCall(MakeDelegator(&charsteps::FollowActor, floor, user), 0.0f);
  seq.Emplace<CCmdPlayAnim>(user, Faldune::kChargingAnim, false, 0.0f);
  if (ownVoice) {
    PushCall(MakeDelegator(user, &CActor::PlayVoice, kVoice), 0.0f);
  } else {
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  }
  const int set = static_cast<int>(eAnim::SuperMicroWave);
  PushPlayAnimation(seq, set, 0.0f, user);
  const float x = spellcard::SetPlayTime(set);
  // The charge begins at the same time as the camera goes back to the viewer, once the whole
  // animation set has played.
  PushCall(MakeDelegator(&FalduneStartCharge, user), x);
  PushCall(MakeDelegator(&charsteps::FollowViewer, floor), x);
}

// --- LunalightCannon ---

std::array<QzPoint, LunalightCannon::kLaneCount> LunalightCannon::LaneStarts(int facing) {
  static constexpr std::array<std::array<QzPoint, kLaneCount>, DirectionCount> kStarts = {{
      {{{0, -1}, {-1, -1}, {1, -1}, {-2, -1}, {2, -1}}},  // North
      {{{1, -1}, {0, -1}, {1, 0}, {0, -2}, {2, 0}}},      // NorthEast
      {{{1, 0}, {1, -1}, {1, 1}, {1, -2}, {1, 2}}},       // East
      {{{1, 1}, {1, 0}, {0, 1}, {2, 0}, {0, 2}}},         // SouthEast
      {{{0, 1}, {-1, 1}, {1, 1}, {-2, 1}, {2, 1}}},       // South
      {{{-1, 1}, {-1, 0}, {0, 1}, {-2, 0}, {0, 2}}},      // SouthWest
      {{{-1, 0}, {-1, -1}, {-1, 1}, {-1, -2}, {-1, 2}}},  // West
      {{{-1, -1}, {0, -1}, {-1, 0}, {0, -2}, {-2, 0}}},   // NorthWest
  }};
  // The mask keeps the index within the eight rows.
  return kStarts[static_cast<size_t>(facing & 7)];
}

// Lists living actors lane by lane, centre first and near to far within a lane; Execute strikes
// them in that order. The user is left out.
std::vector<CActor*> LunalightCannon::LaneTargets(const CDungeonMap& floor, const CActor& user) {
  std::vector<CActor*> out;
  const QzPoint at = user.GetPoints();
  const int d = user.facing_ & 7;
  const bool playerSide = user.category_ == eActorCategory::Player || user.category_ == eActorCategory::Friend;
  for (const QzPoint& start : LaneStarts(d)) {
    // Walls do not stop a lane: it runs on through the cells to the edge.
    for (const CCell* cell = floor.GetCell(at.x + start.x, at.y + start.y); cell != nullptr;
         cell = cell->GetNeighbour(d)) {
      CActor* actor = AsActor(cell->GetObj(eGameObjType::Actor));
      if (actor == nullptr || actor == &user || !actor->IsAlive()) continue;
      // The player's side hits only enemies and bosses. An enemy or boss user has no such filter
      // and strikes everyone on the lanes, its own side included.
      if (playerSide && actor->category_ != eActorCategory::Enemy && actor->category_ != eActorCategory::Boss) continue;
      // An actor met on a second cell is not listed again, so it is struck once.
      if (std::find(out.begin(), out.end(), actor) == out.end()) out.push_back(actor);
    }
  }
  return out;
}

// The lower her HP, the stronger the cannon: 40 of 100 HP gives 2.5, unless kMaxHpFactor is lower.
// HP of 0 or less takes the cap directly, which avoids dividing by zero.
double LunalightCannon::HpFactor(int64_t hp, int64_t maxHp) {
  if (hp <= 0) return kMaxHpFactor;
  return std::min(static_cast<double>(maxHp) / static_cast<double>(hp), kMaxHpFactor);
}

// Adds twice the level, a tenth of the turn count, the scaled skill damage and 20, then raises the
// sum by the orb's percentage. Level 50, turn 1234, damage 100, factor 2 and rate 20 give 100 +
// 123 + 200 + 20 = 443, then 443 * 120 / 100 = 531, rounded down.
int32_t LunalightCannon::CannonValue(int level, int32_t turns, int64_t skillDamage, double hpFactor,
                                     uint32_t baguaRate) {
  // The cap is applied while the value is still a double, since converting one too large for the
  // integer type would be undefined.
  const double scaled = std::min(static_cast<double>(skillDamage) * hpFactor, 1000000000.0);
  int64_t value = 2 * static_cast<int64_t>(level) + turns / 10 + static_cast<int64_t>(scaled) + 20;
  if (baguaRate != 0) value = value * (static_cast<int64_t>(baguaRate) + 100) / 100;
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

bool LunalightCannon::CanUse(IGameObj* user) const {
  const Faldune* faldune = FalduneOf(user);
  return faldune != nullptr && faldune->CanFireCannon();
}

// Ends the charge before the shot, so it is spent even when the lanes are empty. The targets are
// fixed here from the user's present facing, and Execute works from this list alone.
bool LunalightCannon::CanExecute() {
  if (Faldune* faldune = FalduneOf(user_)) faldune->FinishCharge();
  targets_.clear();
  const CActor* user = AsActor(user_);
  const CDungeonMap* floor = charsteps::FloorOf(user_, map_);
  if (user != nullptr && floor != nullptr) {
    for (CActor* actor : LaneTargets(*floor, *user)) targets_.push_back(actor);
  }
  return true;
}

// The turn count, orb rate and HP factor are read once before the first hit, so all targets are
// measured against the same state of the user. Only the skill damage is worked out per target.
void LunalightCannon::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  TurnManager* turnManager = TurnManager::FindInstance();
  const int32_t turns = turnManager != nullptr ? turnManager->GetTurnCounter() : 0;
  const uint32_t bagua = GetEquippedOrbRate(static_cast<int32_t>(eOrbType::Bagua), user);
  const double factor = HpFactor(user->hp_, user->maxHp_);
  const BattleAttack attack = GetBattleAttack();
  // Writes this target's value into fixedDamage_, which all targets share. It must run right
  // before the damage call for the same target, or that call would work with the previous one's
  // value.
  const auto setValue = [&](IGameObj* target) {
    BattleContext context;
    context.Init(user, target, &attack);
    fixedDamage_ = CannonValue(user->level_, turns, context.CalcDamage(eDamageFormula::Skill), factor, bagua);
  };
  const std::string text = FormatConstText(kFalduneCannonKey, {user->GetLogName()});
  const bool several = targets_.size() > 1;
  int64_t total = 0;
  int hits = 0;
  // Divides by hits, so it may be called only after at least one hit; both callers ask for more
  // than one. Hits of 300 and 500 with a third target unhurt average 400, because the unhurt one
  // is not counted.
  const auto average = [&] {
    return FormatConstText(kFalduneAverageKey, {static_cast<int>(std::min<int64_t>(total / hits, INT32_MAX))});
  };
  const bool cutIn = ShouldPlayCutInOnce(kCutIn);
  const bool ownVoice = FalduneVoiceRoll(*user);
  // The mask gives an index from 0 to 3, so kVoices needs at least four entries. The draw is made
  // only for her own line.
  const int voice = ownVoice ? kVoices[GameRandom::Instance().nextUInt32() & 3u] : 0;
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    for (IGameObj* target : targets_) {
      setValue(target);
      const int dealt = ApplyMethodDamageNow(user, target, this, several, true);
      if (dealt > 0) {
        total += dealt;
        ++hits;
      }
    }
    if (several && hits > 1) MessageLog::getInstance().AddMessage(average());
    return;
  }
  CCommandController& seq = *sequence_;
  CDungeonMap* floor = charsteps::FloorOf(user, map_);
  const int d = user->facing_ & 7;
  if (cutIn) seq.Emplace<CCmdPlayCutIn>(kCutIn, 0.0f, true);
  PushNotifyPlayerStruck(floor != nullptr ? floor->GetViewer() : nullptr, 0.0f);
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  PushCall(MakeDelegator(&charsteps::FollowActor, floor, user), 0.0f);
  // The facing is added to the first set's number, so the eight directions' sets must stay
  // consecutive and in facing order.
  const int set = static_cast<int>(eAnim::SatelliteCanon_01) + d;
  PushPlayAnimation(seq, set, 0.0f, user);
  const float t = spellcard::SetPlayTime(set);
  // Splits the shaking into a main part and a last second: a set of 3 seconds shakes from 0 to 2
  // and then from 2 to 3. For a set shorter than a second the floor of 0 leaves only the second
  // part.
  const float u = std::max(t - 1.0f, 0.0f);
  const FloatPoint at = user->pixelPos_;
  seq.Emplace<CCmdAnimationShakeCamera>(at, kFalduneShake, kFalduneShakePeriods, 0.0f, u, false, true, 0.0f);
  seq.Emplace<CCmdAnimationShakeCamera>(at, kFalduneShake, kFalduneShakePeriods, u, t, true, true, 0.0f);
  seq.Emplace<CCmdShakeAnimation>(static_cast<unsigned>(set), FloatPoint{0.0f, 0.0f}, kFalduneShake,
                                  kFalduneShakePeriods, 0.0f, u, false, true, 0.0f);
  seq.Emplace<CCmdShakeAnimation>(static_cast<unsigned>(set), FloatPoint{0.0f, 0.0f}, kFalduneShake,
                                  kFalduneShakePeriods, u, t, true, true, 0.0f);
  seq.Emplace<CCmdPlayAnim>(user, Faldune::kCannonAnim + d, false, 0.0f);
  seq.Emplace<CCmdIdleAnim>(user, t, true);
  if (ownVoice) {
    PushCall(MakeDelegator(user, &CActor::PlayVoice, voice), 0.0f);
  } else {
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  }
  seq.Emplace<CCmdCallFunction>(MakeDelegator(&charsteps::FollowViewer, floor), t);
  const int hitEffect = EffectTypeOf(eEffectType::speca_Hit);
  const float l = CEffect::GetDuration(hitEffect);
  // Hits land 0.1 seconds after the animation set ends, while l, the hit effect's length, sets
  // when the struck actors return to idle.
  const float hitAt = t + kFalduneHitLag;
  for (IGameObj* target : targets_) {
    CActor* struck = AsActor(target);
    if (struck != nullptr) seq.Emplace<CCmdDamageAnim>(struck, false, 0.0f);
    setValue(target);
    const int dealt = seq.PushMethodDamage(user, target, this, hitAt, several, true);
    if (struck != nullptr) {
      seq.Emplace<CCmdSystemVoice>(struck, eVoiceGroup::Damage, hitAt);
      seq.Emplace<CCmdIdleAnim>(struck, t + l, true);
    }
    // A target that took no damage still gets the damage animation, voice and return to idle
    // queued above, but no flash or hit sound, and it stays out of the average.
    if (dealt <= 0) continue;
    total += dealt;
    ++hits;
    HitFlashLook look;
    look.effectId = hitEffect;
    look.scale = 1.8f;
    look.offset = {50.0f, 15.0f};
    PushHitFlash(target, look, hitAt);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0610), hitAt);
  }
  // The average is logged once the hit effects have run their length, and only if two or more
  // targets were really hurt.
  if (several && hits > 1) seq.Emplace<CCmdLogMessage>(average(), t + l);
}
