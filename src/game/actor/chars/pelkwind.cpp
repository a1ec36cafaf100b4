// Pelk's whirlwind, the partner's storm beam and the partner's cut-in strike
// that quickens its allies.
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/warpaction.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/action/screenactions.h"
#include "game/actor/chars/pelk.h"
#include "game/attack/skillattack.h"
#include "game/attack/spellcardmethod.h"
#include "game/attack/spellcardsteps.h"
#include "game/attack/strikeorbs.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

using namespace pelkrules;

namespace {

using Orrin::Primitive::QzPoint;

constexpr const char* kWhirlLine = "const_g_pszWindSickleVeilingMessage_0";
constexpr const char* kBoostLine = "const_g_pszTensonKorinMessage_0";
// A slide of 300 pixels therefore takes about 0.25 seconds.
constexpr float kSlideSecondsPerPixel = 0.00083333f;  // 1200 pixels a second
constexpr int kBoostCutIn = 67;
constexpr int kBoostScreenAnim = 218;

// The wind hit on the target's landing cell.
void PushWindFlash(CCommandController& sequence, const QzPoint& cell, float time) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* flash = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::hit_strike)) : nullptr;
  // Without the effect the sound is dropped as well.
  if (flash == nullptr) return;
  flash->scaling_ = {1.5f, 1.5f};
  flash->animSpeed_ = 1.5f;
  flash->pixelOffset_ = {50.0f, 30.0f};
  flash->SetPoints(cell);
  sequence.Emplace<CCmdPlayOneShotEffect>(flash, time);
  sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), time);
}

// The skill motion of a user: the player's two Pelk motions, the card motion
// of any other player, the two skill rows after the cue for the others.
// The time the motion's second part ends.
float PushSkillMotion(CCommandController& sequence, CActor& user, bool cueFirst) {
  // Holds the start of the first motion, and is what the caller gets back: 0 without a cue,
  // otherwise the cue effect's duration.
  float g = 0.0f;
  int first = AnimIndex::SkillAttack;
  int second = AnimIndex::SkillAttack + 1;
  if (user.category_ == eActorCategory::Player) {
    // A player never gets the cue, whatever the caller asked for, so the motion starts at 0.
    cueFirst = false;
    const bool pelk = user.actorType_ == Pelk::kActorType;
    first = pelk ? Pelk::kPlayerSkillMotion : AnimIndex::SpellCardBrandish;
    second = pelk ? Pelk::kPlayerSkillFollow : AnimIndex::SpellCardChant;
  }
  if (cueFirst) {
    PlaySkillSeAndEffect(&user, sequence, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
    g = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
  }
  sequence.Emplace<CCmdPlayAnim>(&user, first, false, g);
  // The second motion follows on the first: with a cue of 0.5 seconds and a first motion of 0.4 it
  // starts at 0.9, while 0.5 is returned.
  sequence.Emplace<CCmdPlayAnim>(&user, second, false, g + user.GetAnimDuration(first));
  return g;
}

}  // namespace

// --- WindSickleVeiling ---

bool WindSickleVeiling::CanExecute() {
  // Emptied first so that a repeated check does not gather the same actors twice. Without a user,
  // map or cell the list stays empty and the skill may still be used.
  targets_.clear();
  CActor* user = AsActor(user_);
  const CCell* cell = user != nullptr && map_ != nullptr ? map_->GetCellAt(user->GetPoints()) : nullptr;
  for (int d = 0; cell != nullptr && d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    CActor* other = next != nullptr ? AsActor(next->GetObj(eGameObjType::Actor)) : nullptr;
    if (other == nullptr || !other->IsAlive()) continue;
    // Only a user on the player's side spares actors that are not hostile; for any other user each
    // living neighbour is a target.
    if (user->IsPlayerSide() && !other->IsHostileSide()) continue;
    targets_.push_back(other);
  }
  return true;
}

// Deals the damage to the neighbours gathered by CanExecute, then blows the survivors away. The
// unseen form does both at once, the shown form queues them along the length of the whirl effect.
void WindSickleVeiling::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  // Decided by the number of targets, not of hits, so two targets with one hit still log an
  // average.
  const bool several = targets_.size() >= 2;
  int total = 0;
  int damaged = 0;
  if (!shown_ || sequence_ == nullptr) {
    PutLine(kWhirlLine, 0.0f);
    for (IGameObj* target : targets_) {
      const int damage = ApplyMethodDamageNow(user, target, this, several, true);
      if (damage > 0) {
        total += damage;
        ++damaged;
      }
    }
    // Whole-number average over the targets that took damage: 10 and 15 give 12. The check on
    // damaged also keeps the division from dividing by zero.
    if (several && damaged > 0) MessageLog::getInstance().AddMessage(FormatConstText(kAverageLine, {total / damaged}));
    BlowOutTargets();
    return;
  }
  PutLine(kWhirlLine, 0.0f);
  PushSkillMotion(*sequence_, *user, true);
  sequence_->Emplace<CCmdSystemVoice>(user, static_cast<int>(eVoiceGroup::Spell), 0.0f, false, false);
  const int whirl = EffectTypeOf(eEffectType::fx415);
  // The whirl's duration sets the pace of everything below.
  const float m = CEffect::GetDuration(whirl);
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    if (CEffect* wind = objects->CreateEffect(whirl)) {
      wind->drawLayer_ = 2;
      wind->scaling_ = {5.625f, 5.625f};
      wind->pixelOffset_ = {50.0f, -50.0f};
      wind->SetPoints(user->GetPoints());
      sequence_->Emplace<CCmdPlayEffect>(wind, false, 0.0f, m);
    }
  }
  sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0324), 0.0f);
  sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0350), 0.0f);
  sequence_->Emplace<CCmdIdleAnim>(user, m, true);
  // The hits land 0.3 seconds before the whirl ends: with a duration of 1.2 they come at 0.9, and
  // the average and the blow-out at 1.2.
  const float v = m - 0.3f;
  // Reactions and flashes are only for targets on seen cells; the damage loop below takes all
  // targets, seen or not.
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr || !IsSeenCell(target)) continue;
    PushNotifyPlayerStruck(target, 0.0f);
    sequence_->Emplace<CCmdDamageAnim>(target, false, 0.0f);
    sequence_->Emplace<CCmdSystemVoice>(target, static_cast<int>(eVoiceGroup::Damage), v, false, false);
    sequence_->Emplace<CCmdIdleAnim>(target, m, true);
    HitFlashLook look{.effectId = EffectTypeOf(eEffectType::speca_Hit), .offset = {50.0f, 15.0f}, .scale = 1.8f,
                      .speed = 1.0f};
    PushHitFlash(target, look, v);
  }
  for (IGameObj* target : targets_) {
    const int damage = sequence_->PushMethodDamage(user, target, this, v, several, true);
    if (damage > 0) {
      total += damage;
      ++damaged;
    }
  }
  if (several && damaged > 0) sequence_->Emplace<CCmdLogMessage>(FormatConstText(kAverageLine, {total / damaged}), m);
  // Delayed past the damage at v, so that BlowOutTargets finds out who is still alive when it
  // runs.
  PushCall(MakeDelegator(this, &WindSickleVeiling::BlowOutTargets), m);
}

// Checks for life when called, so it must come after the damage. If nobody is left standing, no
// action is added.
void WindSickleVeiling::BlowOutTargets() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  std::vector<IGameObj*> standing;
  for (IGameObj* target : targets_) {
    const CActor* actor = AsActor(target);
    if (actor != nullptr && actor->IsAlive()) standing.push_back(target);
  }
  if (standing.empty()) return;
  auto blow = std::make_unique<CBlowOutAction>(user, user->GetPoints(), standing, false);
  blow->attackKind_ = attackKind_;
  blow->skillId_ = GetSkillId();
  const uint32_t cannon = CannonShot(*user);
  // One cell, plus one for each point of the cannon value up to 100: 3 gives 4 cells, 250 gives
  // 101. Capping before the cast keeps a huge unsigned value from turning negative.
  blow->maxDistance_ = 1 + static_cast<int32_t>(std::min<uint32_t>(cannon, 100));
  CActionManager::GetInstance()->AddAction(std::move(blow));
}

// --- WindStormPartner ---

bool WindStormPartner::CanExecute() {
  // Execute and IsVisible follow the user's facing rather than the target, so this turn is what
  // aims the beam.
  if (target_ != nullptr && user_ != nullptr) TurnToward(user_, target_);
  return true;
}

// The beam counts as visible if the user's cell is seen, or a cell along its line up to the first
// actor it would strike.
bool WindStormPartner::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  const CCell* cell = map_->GetCellAt(user->GetPoints());
  for (int step = 0; cell != nullptr && step < range_; ++step) {
    cell = cell->GetNeighbour(user->facing_);
    if (cell == nullptr) return false;
    // Tested before the occupant ends the search, so a first target standing on a seen cell still
    // makes the beam visible.
    if (map_->IsVisible(cell->GetPoint(), nullptr)) return true;
    const CActor* occupant = AsActor(cell->GetObj(eGameObjType::Actor));
    if (occupant != nullptr && occupant->IsAlive() &&
        (IsStrictlyHostile(*user, *occupant) || occupant->HasCondition(eConditionType::Scapegoat))) {
      return false;
    }
  }
  return false;
}

// Settles one slid actor on the map, at once in the unseen form and through a delayed call in the
// shown one. An actor that has died by then stays where it was.
void WindStormPartner::PlaceSlidActor(CActor* actor, const CCell* cell) {
  if (actor == nullptr || cell == nullptr || map_ == nullptr || !actor->IsAlive()) return;
  // Asked before the actor is put there, since afterwards the actor itself would be the cell's
  // occupant.
  const bool stands = map_->CanEnter(cell, actor, false);
  map_->PutGameObj(cell->GetColumn(), cell->GetRow(), actor);
  actor->UpdateCurrentRoom();
  if (actor->category_ == eActorCategory::Player) map_->UpdateVisualDimness();
  if (actor->IsPlayerSide()) map_->MarkExplored(cell->GetPoint(), nullptr);
  if (TurnManager* turns = TurnManager::FindInstance()) turns->GetRunner().AddActedActor(actor);
  // The actor is placed first even on a cell it cannot stand on, and then warps away from there.
  if (!stands) CActionManager::GetInstance()->AddAction(std::make_unique<CWarpAction>(actor));
}

namespace {

// One target of the beam with the cell it stands on and the cell its slide ends on. The pointers
// are borrowed, not owned.
struct Slid {
  CActor* actor = nullptr;
  const CCell* from = nullptr;
  const CCell* to = nullptr;  // null: it does not move
};

// The blocked cell is where the actor ahead comes to rest. It has to be passed in, because the
// slid actors are off the map during the search and the cell looks empty.
bool SlideEnters(const CCell* next, const CCell* blocked) {
  if (next == nullptr || next == blocked || IsWallCell(next) || next->GetObj(eGameObjType::Actor) != nullptr) {
    return false;
  }
  const auto* landform = static_cast<const CLandform*>(next->GetObj(eGameObjType::Landform));
  const ILandformImpl* kind = landform != nullptr ? landform->GetImpl() : nullptr;
  // A landform must let both shots and walkers through, while a cell without one is free.
  return kind == nullptr || (kind->IsShotPassable() && kind->IsPassable());
}

}  // namespace

// First works out how far each target slides, then strikes it twice: with the skill's own damage,
// and with the fixed wind damage once it has slid. The unseen form applies this at once, the shown
// form queues it.
void WindStormPartner::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const int direction = user->facing_;
  // The line's targets, nearest first, lifted off the map while the slides
  // are worked out so that they do not block one another.
  std::vector<Slid> slid;
  targets_.clear();
  const CCell* cell = map_->GetCellAt(user->GetPoints());
  for (int step = 0; cell != nullptr && step < range_; ++step) {
    cell = cell->GetNeighbour(direction);
    if (cell == nullptr) break;
    CActor* occupant = AsActor(cell->GetObj(eGameObjType::Actor));
    // Skipped actors do not end the line, and neither do targets; the beam passes through to its
    // full range.
    if (occupant == nullptr || !occupant->IsAlive() || occupant->IsExcludedAsTarget()) continue;
    if (!IsStrictlyHostile(*user, *occupant) && !occupant->HasCondition(eConditionType::Scapegoat)) continue;
    slid.push_back({occupant, cell, nullptr});
    targets_.push_back(occupant);
  }
  // Must be matched by the PutGameObj loop below. A return between the two would leave the targets
  // off the map.
  for (const Slid& s : slid) map_->UnlinkGameObj(s.actor);
  const CCell* blocked = nullptr;
  // Farthest first, as each stop limits the one behind. With targets on cells 2 and 3 and a wall
  // on cell 6, the far one slides to 5 and the near one to 4.
  for (auto it = slid.rbegin(); it != slid.rend(); ++it) {
    const CCell* at = it->from;
    for (const CCell* next = at->GetNeighbour(direction); SlideEnters(next, blocked);
         next = next->GetNeighbour(direction)) {
      at = next;
    }
    it->to = at != it->from ? at : nullptr;
    blocked = at;
  }
  // Back on their old cells, so that the damage and the pictures below start from where the
  // targets really stand.
  for (const Slid& s : slid) map_->PutGameObj(s.from->GetColumn(), s.from->GetRow(), s.actor);

  const bool several = slid.size() >= 2;
  int total = 0;
  int counted = 0;
  const float wind = static_cast<float>(fixedDamage_);
  if (!shown_ || sequence_ == nullptr) {
    PutLine(kStormLine, 0.0f);
    // Farthest first again: each target is moved on the map straight away and so clears the way
    // for the next.
    for (auto it = slid.rbegin(); it != slid.rend(); ++it) {
      CActor* target = it->actor;
      if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) TurnToward(target, user);
      // A member that changes with each target, so it must be set before the damage call that is
      // handed this skill.
      criticalRate_ = CriticalOn(*user, *target);
      const int damage = ApplyMethodDamageNow(user, target, this, several, true);
      if (damage > 0) {
        total += damage;
        ++counted;
      }
      if (it->to != nullptr) PlaceSlidActor(target, it->to);
      int32_t dealt = 0;
      if (ApplyComputedDamageNow(user, target, eAttackType::Skill, GetSkillId(), wind, several, &dealt)) {
        total += fixedDamage_;
        // Each target counts once, however many of its two hits land. A first hit of 20 and a wind
        // hit of 10 add 30 to the total and one to the count.
        if (damage <= 0) ++counted;
      }
    }
    if (several && counted > 0) MessageLog::getInstance().AddMessage(FormatConstText(kAverageLine, {total / counted}));
    return;
  }

  const float f = OpeningPose(*user, user->category_ == eActorCategory::Player ? AnimIndex::SkillAttack
                                                                                : AnimIndex::Attack,
                              -1.0f, static_cast<int>(eVoiceGroup::Attack));
  PutLine(kStormLine, f);
  sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0168), f);
  // The time when the whole beam is over; the flight and each drawn slide can push it back.
  float e = f;
  // The flight is drawn only along the seen part of the line. If nothing of it is seen, the end
  // time stays at f for now.
  const Stretch seen = SeenStretch(map_->GetCellAt(user->GetPoints()), direction, nullptr);
  if (seen.Drawn()) {
    const float dx = static_cast<float>(DirectionStepX[direction]) * 50.0f;
    const float dy = static_cast<float>(DirectionStepY[direction]) * 50.0f;
    const float lift = user->pixelOffset_.y;
    e = std::max(f, PushFlight(EffectTypeOf(eEffectType::fx261), PixelAt(*seen.first, {dx, dy - lift}),
                               PixelAt(*seen.last, {0.0f, -lift}), StormRotation(direction), {3.0f, 3.0f}, 1.0f, f));
  }
  FloatPoint origin;
  user->CellToPixel(origin, user->GetPoints());
  for (auto it = slid.rbegin(); it != slid.rend(); ++it) {
    CActor* target = it->actor;
    FloatPoint at;
    target->CellToPixel(at, target->GetPoints());
    // The hit comes when the beam has covered the distance, plus 0.05 seconds, but no later than
    // the end time known so far.
    const float t = std::min(e, f + Length(at, origin) * kSecondsPerPixel + 0.05f);
    if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) PushTurnToward(target, user, f);
    PushNotifyPlayerStruck(target, f);
    PushHurtReaction(target, t);
    criticalRate_ = CriticalOn(*user, *target);
    const int damage = sequence_->PushMethodDamage(user, target, this, t, several, true);
    if (damage > 0) {
      total += damage;
      ++counted;
    }
    // Zero damage still shows the impact; a negative result does not.
    if (damage >= 0 && IsSeenCell(target)) PushImpact(*target, t, criticalRate_ == 100);
    // The time of the wind hit. It stays at the first hit's time unless a slide is drawn.
    float s = t;
    if (it->to != nullptr) {
      const Stretch path = SeenStretch(it->from, direction, it->to);
      // The slide's stretch starts beyond the target's own cell.
      const CCell* first = path.first == it->from && !map_->IsVisible(it->from->GetPoint(), nullptr)
                               ? it->from->GetNeighbour(direction)
                               : path.first;
      if (path.Drawn() && first != nullptr) {
        FloatPoint a;
        FloatPoint b;
        target->CellToPixel(a, first->GetPoint());
        target->CellToPixel(b, path.last->GetPoint());
        s = t + Length(a, b) * kSlideSecondsPerPixel;
        sequence_->Emplace<CCmdMoveLocation>(target, a, b, t, s, static_cast<int>(eCmdEasing::Linear));
        e = std::max(e, s);
      }
    }
    // The wind hit is dealt whether or not the slide could be drawn; only its flash depends on the
    // landing cell being seen.
    int32_t dealt = 0;
    if (sequence_->PushComputedDamage(user, target, eAttackType::Skill, GetSkillId(), wind, s, several, &dealt)) {
      total += fixedDamage_;
      if (damage <= 0) ++counted;
      const CCell* landing = it->to != nullptr ? it->to : it->from;
      if (map_->IsVisible(landing->GetPoint(), nullptr)) PushWindFlash(*sequence_, landing->GetPoint(), s);
    }
    sequence_->Emplace<CCmdIdleAnim>(target, s + 0.3f, true);
  }
  for (const Slid& s : slid) {
    // So far only the pictures have slid. The map positions change here, at the common end time,
    // and PlaceSlidActor passes over those who died.
    if (s.to != nullptr) PushCall(MakeDelegator(this, &WindStormPartner::PlaceSlidActor, s.actor, s.to), e);
  }
  if (several && counted > 0) sequence_->Emplace<CCmdLogMessage>(FormatConstText(kAverageLine, {total / counted}), e);
}

// --- TensonKorinPartner ---

bool TensonKorinPartner::CanExecute() {
  // Sorts the living actors in reach into two lists that Execute and IsVisible read, so it has to
  // run before them.
  targets_.clear();
  allies_.clear();
  CActor* user = AsActor(user_);
  if (user == nullptr) return true;
  std::vector<CActor*> everyone = CollectLiveActors(user, false);
  // The user goes in front and, if in reach, becomes the first of the allies.
  everyone.insert(everyone.begin(), user);
  for (CActor* actor : everyone) {
    if (!actor->IsAlive() || !IsInReach(user, actor)) continue;
    // Scapegoat makes even an ally a target, and it is then left out of the quickening. Actors
    // that are neither hostile nor allied end up in neither list.
    if (actor != user && (IsStrictlyHostile(*user, *actor) || actor->HasCondition(eConditionType::Scapegoat))) {
      targets_.push_back(actor);
    } else if (actor == user || user->IsAllyOf(*actor)) {
      allies_.push_back(actor);
    }
  }
  return true;
}

// A seen ally is enough, even when the base check finds nothing to show.
bool TensonKorinPartner::IsVisible() const {
  if (CharSkill::IsVisible()) return true;
  return std::any_of(allies_.begin(), allies_.end(), [](const CActor* a) { return IsSeenCell(a); });
}

// Works out one target's damage and leaves it in fixedDamage_ for the next damage call. It makes a
// random draw each time, so calling it more often would shift later draws.
void TensonKorinPartner::SetTargetValue(CActor& user, IGameObj& target) {
  BattleContext context;
  const BattleAttack attack = GetBattleAttack();
  context.Init(&user, &target, &attack);
  int64_t value = RandomFacade::Instance().Range(10, 20) + context.CalcDamage(eDamageFormula::Skill);
  const uint32_t bagua = GetEquippedOrbRate(OrbType(eOrbType::Bagua), &user);
  // The orb's rate adds a percentage: 50 with a rate of 20 becomes 50 * 120 / 100 = 60.
  if (bagua != 0) value = value * (100 + static_cast<int64_t>(bagua)) / 100;
  // The sum is kept in 64 bits and clamped here, so a large value stops at the 32-bit maximum
  // instead of wrapping.
  fixedDamage_ = static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

// Strikes the targets first and quickens the allies afterwards, in both forms.
void TensonKorinPartner::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const bool several = targets_.size() >= 2;
  int total = 0;
  int damaged = 0;
  // Kept so that it can be put back. While the formula is Fixed, the damage calls take the value
  // SetTargetValue has just stored; each way out after this point has to restore the old formula.
  const int8_t formula = damageFormula_;
  damageFormula_ = static_cast<int8_t>(eDamageFormula::Fixed);
  // The cut-in's draw is made unseen too, so that both forms draw alike.
  const bool cutIn = ShouldPlayCutInOnce(kBoostCutIn);
  if (!shown_ || sequence_ == nullptr) {
    PutLine(kBoostLine, 0.0f);
    for (IGameObj* target : targets_) {
      // Must come directly before the target's own damage call, as each target overwrites the same
      // field.
      SetTargetValue(*user, *target);
      const int damage = ApplyMethodDamageNow(user, target, this, several, true);
      if (damage > 0) {
        total += damage;
        ++damaged;
      }
    }
    // Unlike the other two skills, this one logs an average only when at least two targets were
    // really hurt.
    if (several && damaged >= 2) MessageLog::getInstance().AddMessage(FormatConstText(kAverageLine, {total / damaged}));
    for (CActor* ally : allies_) {
      // The user is among the allies and is quickened too.
      ApplyConditionNow(user, ally, eAttackType::Skill, GetSkillId(), static_cast<int>(eConditionType::Quick),
                        kQuickTurns, false, false, false, false);
    }
    damageFormula_ = formula;
    return;
  }
  if (cutIn) sequence_->Emplace<CCmdPlayCutIn>(kBoostCutIn, 0.0f, true);
  PutLine(kBoostLine, 0.0f);
  // The camera follows the user from the start and is handed to the floor's viewer at the moment
  // of the hits.
  PushCall(MakeDelegator(&spellcard::CameraFollow, static_cast<const IGameObj*>(user), true), 0.0f);
  // At first the start of the skill motion, which is where the screen animation begins. Only a
  // user on the hostile side asks for the cue.
  float g = PushSkillMotion(*sequence_, *user, user->IsHostileSide());
  PushCall(MakeDelegator(user, &CActor::PlayVoice, voiceid::Fenna_Chapter_10_052), 0.0f);
  PushPlayAnimation(*sequence_, kBoostScreenAnim, g, nullptr);
  // From here on g is the end of the screen animation and the time of the hits: a cue of 0.5
  // seconds and an animation of 2 give 2.5, and l becomes 2.9.
  g += spellcard::SetPlayTime(kBoostScreenAnim);
  sequence_->Emplace<CCmdIdleAnim>(user, g, true);
  // The user's own floor comes first; the skill's map is the fallback.
  const CDungeonMap* floor = user->floorMap_ != nullptr ? user->floorMap_ : map_;
  const IGameObj* viewer = floor != nullptr ? floor->GetViewer() : nullptr;
  PushCall(MakeDelegator(&spellcard::CameraFollow, viewer, false), g);
  const float l = g + 0.4f;
  for (IGameObj* obj : targets_) {
    PushNotifyPlayerStruck(obj, 0.0f);
    SetTargetValue(*user, *obj);
    const int damage = sequence_->PushMethodDamage(user, obj, this, g, several, true);
    CActor* target = AsActor(obj);
    // Targets that took no damage get no reaction, flash or sound and stay out of the average.
    if (damage <= 0 || target == nullptr) continue;
    total += damage;
    ++damaged;
    PushHurtReaction(target, g);
    sequence_->Emplace<CCmdIdleAnim>(target, l, true);
    HitFlashLook look{.effectId = EffectTypeOf(eEffectType::speca_Hit), .offset = {50.0f, 15.0f}, .scale = 1.8f,
                      .speed = 1.0f};
    PushHitFlash(target, look, g);
    sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0610), g);
  }
  if (several && damaged >= 2) sequence_->Emplace<CCmdLogMessage>(FormatConstText(kAverageLine, {total / damaged}), l);
  // Queued at l, 0.4 seconds after the hits, when the struck targets return to their idle pose.
  for (CActor* ally : allies_) {
    sequence_->PushApplyCondition(user, ally, eAttackType::Skill, GetSkillId(), static_cast<int>(eConditionType::Quick),
                                  kQuickTurns, l, false, false, false, false);
  }
  damageFormula_ = formula;
}
