// The winged boss's four attacks: the fireball, the burning feathers, the
// melting beam and the wing sweep. Each swaps the boss's body for its own
// set while it plays.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/command/cmdactor.h"
#include "game/command/cmdanim.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/chars/bossbramvelle.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/darkmatter.h"
#include "game/actor/chars/screenbody.h"
#include "game/anim/animcontainer.h"
#include "game/battle/battlecontext.h"
#include "game/condition/condition.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/messagelog.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr int kBramvelleAttackSet = static_cast<int>(eAnim::BossBramvelleAttack);
constexpr int kBramvelleCutIn = 23;
// The attack set starts this much before the body swap begins and stops this much after it ends,
// so the two overlap and the boss does not blink out between them.
constexpr float kBramvelleSwapLag = 0.03f;
constexpr float kBramvelleBallLift = 210.0f;
constexpr const char* kFeatherKey = "const_g_pszBossBramvelleMessage_0";
constexpr const char* kMeltKey = "const_g_pszBossBramvelleMessage_1";
constexpr const char* kWingKey = "const_g_pszBossBramvelleMessage_3";
constexpr const char* kBramvelleAverageKey = "const_g_pszAttackActionMessage_2";
constexpr const char* kBramvelleDispelKey = "const_g_szInactivateConditionMessage_0";

float SetDuration(int set) { return CAnimContainer::getInstance().GetDuration(static_cast<unsigned>(set)); }

// The live actors on the diamond around the centre, in scan order.
std::vector<CActor*> BramvelleActorsAround(const CDungeonMap& floor, Orrin::Primitive::QzPoint centre, int radius) {
  // Radius 2 visits rows of 1, 3, 5, 3 and 1 cells, 13 in all. The centre cell is among them, so a
  // caller that doesn't want the actor standing there must filter it out, as BramvelleFoesAround
  // does for the user.
  std::vector<CActor*> out;
  for (int dy = -radius; dy <= radius; ++dy) {
    const int span = radius - std::abs(dy);
    for (int dx = -span; dx <= span; ++dx) {
      // Cells that don't exist, empty cells and dead actors are passed over, so callers get only
      // live, non-null pointers.
      const CCell* cell = floor.GetCell(centre.x + dx, centre.y + dy);
      CActor* actor = cell != nullptr ? AsActor(cell->GetObj(eGameObjType::Actor)) : nullptr;
      if (actor != nullptr && actor->IsAlive()) out.push_back(actor);
    }
  }
  return out;
}

// Scapegoat or Berserk on the other actor makes it a foe whatever side it is on. Only its
// conditions are read, not the user's.
bool IsBramvelleFoe(const CActor& user, const CActor& other) {
  return other.HasCondition(eConditionType::Scapegoat) || other.HasCondition(eConditionType::Berserk) ||
         user.IsHostileTo(other);
}

// The hurt of one struck actor: its motion, voice and return to standing.
void PushBramvelleHurt(CCommandController& sequence, CActor& struck, float at, float until) {
  sequence.Emplace<CCmdDamageAnim>(&struck, false, at);
  sequence.Emplace<CCmdSystemVoice>(&struck, eVoiceGroup::Damage, at);
  sequence.Emplace<CCmdIdleAnim>(&struck, until, true);
}

// A floor effect of the type, or null without a floor's objects.
CEffect* MakeBramvelleEffect(eEffectType type) {
  // Callers must take null as "no picture" and go on, since the damage and landforms don't depend
  // on the effect.
  CGameObjManager* objects = CGameObjManager::FindInstance();
  return objects != nullptr ? objects->CreateEffect(EffectTypeOf(type)) : nullptr;
}

// A one-shot flash of the type on the cell at `at`, scaled 1.5.
void PushBramvelleFlash(CCommandController& sequence, eEffectType type, Orrin::Primitive::QzPoint cell,
                        FloatPoint offset, float at, float speed = 1.0f) {
  CEffect* flash = MakeBramvelleEffect(type);
  if (flash == nullptr) return;
  flash->scaling_ = {1.5f, 1.5f};
  flash->animSpeed_ = speed;
  flash->pixelOffset_ = offset;
  flash->SetPoints(cell);
  sequence.Emplace<CCmdPlayOneShotEffect>(flash, at);
}

// The average line of a use on several targets with several hits; empty otherwise.
std::string BramvelleAverageLine(int total, int hits, size_t targets) {
  // The total is shared among the hits, not the targets, in whole numbers: 50 over 3 hits gives
  // 16. The test for fewer than two hits also keeps the division away from zero.
  if (targets < 2 || hits < 2) return {};
  return FormatConstText(kBramvelleAverageKey, {total / hits});
}

}  // namespace

// WingSwing asks this both to decide whether it can be used and to fill its targets, so the two
// answers follow the same rule.
std::vector<CActor*> BramvelleFoesAround(const CActor& user, Orrin::Primitive::QzPoint centre, int radius) {
  std::vector<CActor*> out;
  if (user.floorMap_ == nullptr) return out;
  for (CActor* actor : BramvelleActorsAround(*user.floorMap_, centre, radius)) {
    if (actor != &user && IsBramvelleFoe(user, *actor)) out.push_back(actor);
  }
  return out;
}

// ---- Kafrizz ----

float Kafrizz::ArrivalTime(bool seen, FloatPoint from, FloatPoint to) {
  // An unseen ball has no flight, so it lands as soon as the throw is over. A seen one takes
  // longer with distance: offsets 300 and 400 pixels apart add 500 times kFlightPerPixel.
  if (!seen) return kThrow;
  return kThrow + kFlightPerPixel * std::hypot(from.x - to.x, from.y - to.y);
}

bool Kafrizz::IsVisible() const { return IsSeenCell(user_) || (target_ != nullptr && IsSeenCell(target_)); }

void Kafrizz::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr) return;
  // The turn must come first: both the choice of ball set and the walk along the ball's way below
  // use the new facing.
  TurnToward(user, target);
  // Unseen, the damage is applied on the spot, so the target is turned and stood up directly
  // instead of through queued steps.
  if (!shown_ || sequence_ == nullptr) {
    TurnToward(target, user);
    target->PlayStandAnim(target->facing_);
    ApplyMethodDamageNow(user, target, this, false, true);
    return;
  }
  // Only the two lower diagonals have a set of their own; every other facing uses the common one.
  eAnim ballSet = eAnim::BramvelleFireBoll;
  if (user->facing_ == static_cast<int>(eDirectionType::SouthWest)) ballSet = eAnim::BramvelleFireBoll_lowerL;
  if (user->facing_ == static_cast<int>(eDirectionType::SouthEast)) ballSet = eAnim::BramvelleFireBoll_lowerR;
  const int ball = static_cast<int>(ballSet);
  const FloatPoint from = ScreenOffsetOf(*user);
  const FloatPoint to = ScreenOffsetOf(*target);
  // Seen when any cell of the ball's way is.
  bool seen = false;
  // Walks from the boss's own cell along its facing and stops before the target's cell, or where
  // there is no further neighbour. The target's cell itself isn't tested. Without a map the way
  // counts as unseen.
  if (map_ != nullptr) {
    const CCell* cell = map_->GetCellAt(user->GetPoints());
    while (cell != nullptr) {
      seen = seen || map_->IsVisible(cell->GetPoint(), user);
      const CCell* next = cell->GetNeighbour(user->facing_);
      if (next == nullptr || next->GetObj(eGameObjType::Actor) == target) break;
      cell = next;
    }
  }
  // Screen y grows downward, so subtracting the lift starts the ball above the boss.
  const FloatPoint lifted{from.x, from.y - kBramvelleBallLift};
  PushPlayScreenAnimationAt(*sequence_, kBramvelleAttackSet, from.x, from.y, 0.0f);
  PushPlayScreenAnimationAt(*sequence_, ball, lifted.x, lifted.y, 0.0f);
  // The one moment everything at the target hangs on: the ball stops, the hit set starts, and the
  // turn, the hurt and the damage all fall at t. A step moved off it would show apart from the
  // blow.
  const float t = ArrivalTime(seen, from, to);
  // The ball flies only when some of its way is seen; otherwise it simply lands.
  if (seen) sequence_->Emplace<CCmdMoveAnimation>(static_cast<unsigned>(ball), lifted, to, kThrow, t, 0);
  PushStopScreenAnimation(*sequence_, ball, t);
  const int hitSet = static_cast<int>(eAnim::Hit_FireBoll);
  PushPlayAnimation(*sequence_, hitSet, t, target);
  const float end = t + SetDuration(hitSet);
  PushNotifyPlayerStruck(target, 0.0f);
  PushTurnToward(target, user, t);
  PushBramvelleHurt(*sequence_, *target, t, end);
  sequence_->PushMethodDamage(user, target, this, t, false, true);
  PushStopScreenAnimation(*sequence_, kBramvelleAttackSet, end + kBramvelleSwapLag);
  PushBodySwap(*sequence_, *user, eAnim::BossBramvelleWait, kBramvelleSwapLag, end);
}

// ---- CaloricFeather ----

float CaloricFeather::FeatherRotation(float dx, float dy) { return charsteps::TipLeadingRotation(dx, dy); }

// The cells are chosen here because both IsVisible and Execute read them, and the random draws are
// then the same whether or not the attack is shown. Without a user or map the list stays empty and
// the use still goes ahead.
bool CaloricFeather::CanExecute() {
  cells_.clear();
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return true;
  const IGameObj* centre = target_ != nullptr ? target_ : user_;
  // Both loops test the cap, as stopping only the inner one would let the next row start again.
  // The scan runs from the top row down, so the cap cuts off the lower cells first.
  for (int dy = -kNearRadius; dy <= kNearRadius && cells_.size() < kNearMost; ++dy) {
    const int span = kNearRadius - std::abs(dy);
    for (int dx = -span; dx <= span && cells_.size() < kNearMost; ++dx) {
      CCell* cell = map_->GetCell(centre->GetPoints().x + dx, centre->GetPoints().y + dy);
      if (cell == nullptr || cell->GetPoint() == user->GetPoints() || !cell->IsFloor()) continue;
      // Near cells that already carry a landform are left alone.
      if (cell->GetObj(eGameObjType::Landform) != nullptr) continue;
      cells_.push_back(cell);
    }
  }
  for (int i = 0; i < kRoomPicks; ++i) {
    Orrin::Primitive::QzPoint at;
    // A failed draw, or one that gives the boss's own cell, is dropped without another try, so
    // fewer than kRoomPicks cells may be added.
    if (!map_->FindRandomRoomCell(at, user, 0) || at == user->GetPoints()) continue;
    if (CCell* cell = map_->GetCellAt(at)) cells_.push_back(cell);
  }
  // Execute gives a flying feather only to the first cells of the list, so the shuffle decides
  // whether near or far cells get them.
  if (!cells_.empty()) ShuffleArray(cells_.data(), static_cast<int>(cells_.size()));
  return true;
}

// Reads cells_, so the answer holds only after CanExecute has filled it for this use.
bool CaloricFeather::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  if (map_ == nullptr) return false;
  for (const CCell* cell : cells_) {
    if (map_->IsVisible(cell->GetPoint(), user_)) return true;
  }
  return false;
}

void CaloricFeather::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  user->PlayStandAnim(user->facing_);
  const std::string line = FormatConstText(kFeatherKey, {user->GetLogName()});
  constexpr int kFeatherLandform = static_cast<int>(eLandformType::CaloricFeather);
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(line);
    // Unseen, the same cells get their landforms straight away.
    for (CCell* cell : cells_) map_->CreateLandform(kFeatherLandform, cell->GetPoint(), 0);
    return;
  }
  PushLogMessage(line, 0, 0.0f);
  PushPlayAnimation(*sequence_, kBramvelleAttackSet, 0.0f, user);
  PushNotifyPlayerStruck(target_, 0.0f);
  // The feathers land at 0.5 s when the boss's own cell is seen and at 0.7 s when only some target
  // cell is. The flights, flashes, landforms and sound all share this time.
  const float land = IsSeenCell(user) ? 0.5f : 0.7f;
  FloatPoint home;
  user->CellToPixel(home, user->GetPoints());
  for (size_t k = 0; k < cells_.size(); ++k) {
    CCell* cell = cells_[k];
    // Cells past the table of starts get no feather and no flash, but their landform is still
    // created below, so the table limits the show and not the effect of the attack.
    if (k < std::size(kFeatherStarts)) {
      const FloatPoint start{home.x + kFeatherStarts[k].x, home.y + kFeatherStarts[k].y};
      FloatPoint end;
      user->CellToPixel(end, cell->GetPoint());
      if (CEffect* feather = MakeBramvelleEffect(eEffectType::BramvelleFeatherAttack)) {
        // The start is the boss's pixel place plus the table's offset, and the rotation is taken
        // from the whole way, end less start, so the feather points along its flight.
        feather->drawLayer_ = 2;
        feather->rotation_ = FeatherRotation(end.x - start.x, end.y - start.y);
        feather->pixelPos_ = start;
        // The effect lives for the same span as its move, from launch to landing, so it vanishes
        // as it arrives.
        sequence_->Emplace<CCmdPlayEffect>(feather, false, kFeatherLaunch, land);
        sequence_->Emplace<CCmdMoveLocation>(feather, start, end, kFeatherLaunch, land, 0);
      }
      PushBramvelleFlash(*sequence_, eEffectType::BramvelleFeatherBurn, cell->GetPoint(), {50.0f, 30.0f}, land);
    }
    // The point is read now and the landform made when the feathers land, so the ground doesn't
    // change before they get there.
    sequence_->Emplace<CCmdCallFunction>(
        MakeDelegator(map_, &CDungeonMap::CreateLandform, kFeatherLandform, cell->GetPoint(), 0u), land);
  }
  sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0228), land);
  PushStopScreenAnimation(*sequence_, kBramvelleAttackSet, land + kBramvelleSwapLag);
  PushBodySwap(*sequence_, *user, eAnim::BossBramvelleWait, kBramvelleSwapLag, land);
}

// ---- MeltRay ----

bool MeltRay::Burns(const CActor& user, const CActor& target) {
  // Only kin that are no foes escape the burn, and Execute heals those instead. A Worbisk on the
  // boss's side is healed; the same Worbisk under Berserk counts as a foe and burns. Anyone who
  // isn't kin burns, hostile or not.
  const bool kin = target.actorType_ == BossBramvelle::kActorType || target.actorType_ == Darkmatter::kActorType ||
                   target.actorType_ == ActorTypeOf(eActorType::Worbisk);
  return IsBramvelleFoe(user, target) || !kin;
}

bool MeltRay::CanExecute() {
  targets_.clear();
  // 13 is the cell count of a diamond of radius 2. It only saves regrowth; a longer list still
  // fits.
  targets_.reserve(13);
  if (map_ == nullptr) return true;
  const IGameObj* centre = target_ != nullptr ? target_ : user_;
  // Takes friend and foe alike, because Execute sorts them into burnt and healed.
  for (CActor* actor : BramvelleActorsAround(*map_, centre->GetPoints(), kRadius)) targets_.push_back(actor);
  return true;
}

void MeltRay::DispelConditions(CActor* target) {
  if (target != nullptr) charsteps::DispelGoodConditions(*target, kBramvelleDispelKey, false);
}

void MeltRay::Execute() {
  CActor* user = AsActor(user_);
  // Damage and healing both go through the sequence, so it is required here, and shown_ is not
  // asked.
  if (user == nullptr || sequence_ == nullptr) return;
  if (target_ != nullptr) TurnToward(user, target_);
  CActor* viewer = map_ != nullptr ? map_->GetViewer() : nullptr;
  const FloatPoint p = user->pixelPos_;
  // Without a target q equals p, so the pan has no distance and the boss's set is carried nowhere.
  const FloatPoint q = target_ != nullptr ? target_->pixelPos_ : p;
  constexpr int kSmooth = 1;
  PushLogMessage(FormatConstText(kMeltKey, {user->GetLogName()}), 0, 0.0f);
  sequence_->Emplace<CCmdMoveCamera>(nullptr, p, 0.0f, 0.8f, kSmooth);
  // e is when the attack begins: 0.8 after the camera has reached the boss, or 0 when a cut-in
  // plays.
  float e = 0.8f;
  if (ShouldPlayCutIn(kBramvelleCutIn)) {
    sequence_->Emplace<CCmdPlayCutIn>(kBramvelleCutIn, 0.8f, true);
    e = 0.0f;
  }
  const int attackSet = static_cast<int>(eAnim::BramvelleMeltRay_Attack);
  const int hitSet = static_cast<int>(eAnim::BramvelleMeltRay_Hit);
  PushPlayAnimation(*sequence_, kBramvelleAttackSet, e, nullptr);
  const float e2 = e + 0.18181819f;
  PushPlayAnimation(*sequence_, attackSet, e2, nullptr);
  // The camera pans from the boss to the target; the boss's set is carried
  // back by as much so that it stays over the boss.
  const float a = e2 + 1.9666667f;
  // Without a cut-in the times run e = 0.8, e2 about 0.98, a about 2.95, b about 3.75, b2 about
  // 3.88 and s about 5.55. With one, each is 0.8 less.
  const float b = a + 0.8f;
  // With the boss at (100, 200) and the target at (400, 260) the camera moves by (300, 60) and the
  // set by (-300, -60). Both moves need the same span and smoothing, or the set would slide off
  // the boss on the way.
  const FloatPoint behind{p.x - q.x, p.y - q.y};
  sequence_->Emplace<CCmdMoveCamera>(target_, p, q, a, b, kSmooth);
  sequence_->Emplace<CCmdMoveAnimation>(static_cast<unsigned>(kBramvelleAttackSet), FloatPoint{0.0f, 0.0f}, behind,
                                        a, b, kSmooth);
  PushStopScreenAnimation(*sequence_, attackSet, b + kBramvelleSwapLag);
  PushPlayAnimation(*sequence_, hitSet, b, nullptr);
  const float b2 = b + 0.13333334f;
  const float s = b2 + 1.6666666f;
  constexpr float kShake = 80.0f;
  constexpr FloatPoint kShakePeriods{0.09f, 0.06f};
  // The camera and both sets shake with the same strength, periods and span, so they move as one.
  sequence_->Emplace<CCmdAnimationShakeCamera>(q, kShake, kShakePeriods, b2, s, true, true, 0.0f);
  sequence_->Emplace<CCmdShakeAnimation>(static_cast<unsigned>(hitSet), FloatPoint{0.0f, 0.0f}, kShake,
                                         kShakePeriods, b2, s, true, true, 0.0f);
  // Its base is where the pan left the set; a base of zero would throw it back to its place before
  // the pan.
  sequence_->Emplace<CCmdShakeAnimation>(static_cast<unsigned>(kBramvelleAttackSet), behind, kShake, kShakePeriods,
                                         b2, s, true, true, 0.0f);
  const float d = b2 + SetDuration(hitSet);
  PushStopScreenAnimation(*sequence_, kBramvelleAttackSet, d);
  PushBodySwap(*sequence_, *user, eAnim::BossBramvelleWait, e + kBramvelleSwapLag, d - kBramvelleSwapLag);
  // g is when the camera is the viewer's again: 0.8 later if it has to travel back, at d if the
  // target is the viewer or there is none.
  float g = d;
  if (viewer != nullptr && target_ != viewer) {
    sequence_->Emplace<CCmdMoveCamera>(viewer, q, viewer->pixelPos_, d, d + 0.8f, kSmooth);
    g = d + 0.8f;
  }
  sequence_->Emplace<CCmdCallFunction>(MakeDelegator(&charsteps::FollowViewer, map_), g);
  // The burn lands as the flames end, when the hit set does.
  const float h = std::max(d - CEffect::GetDuration(EffectTypeOf(eEffectType::hibashira)), 0.0f);
  // N: the live casters on the floor.
  const int32_t casters = LiveDarkmatterCount();
  const BattleAttack attack = GetBattleAttack();
  const bool several = targets_.size() >= 2;
  int total = 0;
  int hits = 0;
  for (IGameObj* obj : targets_) {
    CActor* v = AsActor(obj);
    BattleContext context;
    context.Init(user, v, &attack);
    const int64_t skill = context.CalcDamage(eDamageFormula::Skill);
    const int64_t normal = context.CalcDamage(eDamageFormula::Normal);
    // Added up in 64 bits and capped before the narrowing, so a huge sum can't turn negative. With
    // skill 30, normal 20 and 3 casters it is 50 + kBase + 3 * kPerDarkmatter.
    const int64_t amount = std::min<int64_t>(skill + normal + kBase + kPerDarkmatter * int64_t{casters}, INT32_MAX);
    int dealt = 0;
    if (Burns(*user, *v)) {
      // Each target has its own amount, so this has to be set just before the push that hands over
      // this method.
      fixedDamage_ = static_cast<int32_t>(amount);
      dealt = sequence_->PushMethodDamage(user, v, this, h, several, true);
      // Stripped hit or miss.
      sequence_->Emplace<CCmdCallFunction>(MakeDelegator(this, &MeltRay::DispelConditions, v), h);
    } else {
      // The healing uses the same amount. dealt stays 0, so a healed actor shows no hurt and
      // doesn't enter the average.
      sequence_->PushFixedHeal(user, v, eAttackType::Skill, GetSkillId(), static_cast<int32_t>(amount), h, several);
    }
    PushNotifyPlayerStruck(v, 0.0f);
    v->PlayStandAnim(v->facing_);
    if (dealt > 0) {
      total += dealt;
      ++hits;
      PushBramvelleHurt(*sequence_, *v, b2, d);
      PushBramvelleFlash(*sequence_, eEffectType::hibashira, v->GetPoints(), {50.0f, 25.0f}, h);
      sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0118), h);
    }
  }
  // Healed actors count as targets but not as hits: of three targets, two burnt for 40 and 60 and
  // one healed, the line says 50.
  if (const std::string line = BramvelleAverageLine(total, hits, targets_.size()); !line.empty()) {
    PutLogMessage(line, 0, g);
  }
}

// ---- WingSwing ----

bool WingSwing::CanUse(IGameObj* user) const {
  // Not usable without a foe in reach, so the sweep isn't spent on empty air.
  const CActor* actor = AsActor(user);
  return actor != nullptr && !BramvelleFoesAround(*actor, actor->GetPoints(), kRadius).empty();
}

bool WingSwing::CanExecute() {
  targets_.clear();
  if (const CActor* user = AsActor(user_)) {
    for (CActor* foe : BramvelleFoesAround(*user, user->GetPoints(), kRadius)) targets_.push_back(foe);
  }
  return true;
}

void WingSwing::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  const int wingSet = static_cast<int>(eAnim::BossBramvelleWingAttack);
  // The wing set's length times the whole attack: the body returns near x and the struck actors
  // stand up again at x.
  const float x = SetDuration(wingSet);
  PushLogMessage(FormatConstText(kWingKey, {user->GetLogName()}), 0, 0.0f);
  if (ShouldPlayCutIn(kBramvelleCutIn)) sequence_->Emplace<CCmdPlayCutIn>(kBramvelleCutIn, 0.0f, true);
  PushPlayAnimation(*sequence_, wingSet, 0.0f, user);
  PushBodySwap(*sequence_, *user, eAnim::BossBramvelleWait, kBramvelleSwapLag, x - kBramvelleSwapLag);
  constexpr float kStrike = 0.3f;
  const bool several = targets_.size() >= 2;
  int total = 0;
  int hits = 0;
  for (IGameObj* obj : targets_) {
    CActor* v = AsActor(obj);
    // Each target takes its damage whether or not its cell is seen; the test below holds back only
    // the hurt, flash and sound.
    const int dealt = sequence_->PushMethodDamage(user, v, this, kStrike, several, true);
    PushNotifyPlayerStruck(v, 0.0f);
    PushTurnToward(v, user, kStrike);
    if (dealt > 0) {
      total += dealt;
      ++hits;
      if (IsSeenCell(v)) {
        PushBramvelleHurt(*sequence_, *v, kStrike, x);
        PushBramvelleFlash(*sequence_, eEffectType::hit_strike, v->GetPoints(), {50.0f, 30.0f}, kStrike, 1.5f);
        sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), kStrike);
      }
    }
  }
  if (const std::string line = BramvelleAverageLine(total, hits, targets_.size()); !line.empty()) {
    PutLogMessage(line, 0, 0.0f);
  }
}
