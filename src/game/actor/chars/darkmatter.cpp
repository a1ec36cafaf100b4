/*
 * Gives a caster its looks and two attack methods, a black fire shot and a support charge, and
 * carries both out. A shown use queues its hits, pictures and messages in sequence_, at times
 * counted from the start of the use; otherwise the results are applied at once. The shot works out
 * its flight first, because the landing time places what follows. The charge works on targets_,
 * which CanExecute fills, so that call has to come before IsVisible and Execute.
 */
#include "game/actor/chars/darkmatter.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <string>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/screenactions.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/chars/characters.h"
#include "game/anim/animcontainer.h"
#include "game/condition/condition.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/script/drawenums.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr SkillRow kDarkmatterMethods[] = {
    SkillRowOf<BlackFireBall>(eSkillId::None, eAttackType::Melee, eDamageFormula::Normal, eReachShape::Line, 5, 0),
    SkillRowOf<ChargeInferno>(eSkillId::ChargeInferno, eAttackType::Skill, eDamageFormula::Normal,
                              eReachShape::SameRoom, 1, 10),
};
constexpr const char* kChargeInfernoKey = "const_g_pszChargeInfernoMessage_0";
constexpr const char* kDarkmatterClearedKey = "const_g_pszHealMessage_7";
constexpr int kDarkmatterAnimRows = 33;
constexpr unsigned kDarkmatterHitSet = static_cast<unsigned>(eAnim::DarmMatterMagicHit);
constexpr unsigned kDarkmatterAuraSet = static_cast<unsigned>(eAnim::DarkmatterAura);

// Its one picture in every row: 8 frames at 15 a second, looping, on a 512
// page of 170 cells, 3 by 3.
const AnimDef& DarkmatterPose() {
  // Built on the first call and shared by reference afterwards, so a change to it would reach
  // every row that Setup fills from it.
  static const AnimDef pose = [] {
    AnimDef def;
    def.loops = -1;
    def.pageWidth = 512;
    def.pageHeight = 512;
    def.columns = 3;
    def.rows = 3;
    def.fps = 15;
    def.frameCount = 8;
    // Pictures 0 to 7, all on page 0, so the ninth cell of the 3 by 3 page stays unused. One loop
    // lasts 8 / 15, about 0.53 seconds. The two lists run in parallel and need the same length.
    for (uint16_t i = 0; i < 8; ++i) {
      def.frames.push_back(i);
      def.pages.push_back(0);
    }
    return def;
  }();
  return pose;
}

// Tells ChargeInferno whether clearing would do anything. A type has to be both curable and active
// to count.
bool HasClearableBadCondition(const CActor& actor) {
  for (int type = 0; type < ConditionSet::kTypeCount; ++type) {
    if (Condition::IsCurableBadType(type) && actor.conditions_.IsActive(type)) {
      return true;
    }
  }
  return false;
}

}  // namespace

void Darkmatter::Setup() {
  CActor* owner = GetActor();
  for (int row = 0; row < kDarkmatterAnimRows; ++row) owner->SetAnimation(row, DarkmatterPose());
  ClearAttackMethods();
  AddSkills(*this, kDarkmatterMethods);
}

// ---- BlackFireBall ----

int BlackFireBall::DrawCondition() {
  // The first draw decides whether there is a condition at all: remainders 0 to 4 pass, 5 to 99
  // give -1. The second draw is taken only after a pass, so a use advances the shared generator by
  // one or two steps.
  vx::Random& random = GameRandom::Instance();
  if (random.nextUInt32() % 100 >= kBlackFireConditionChance) return -1;
  return static_cast<int>(kBlackFireConditions[random.nextUInt32() % std::size(kBlackFireConditions)]);
}

// Walks the same line as the shot without turning the user, hence the direction taken from the
// target. The user's facing serves only when there is no target.
bool BlackFireBall::IsVisible() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  if (map_->IsVisible(user->GetPoints(), user)) return true;
  const int direction =
      target_ != nullptr ? CDungeonMap::GetDirection(user->GetPoints(), target_->GetPoints()) : user->facing_;
  const CCell* cell = map_->GetCellAt(user->GetPoints());
  for (int step = 0; step < range_ && cell != nullptr; ++step) {
    cell = cell->GetNeighbour(direction);
    if (cell == nullptr) break;
    // Tested before the stop below, so a seen wall or living actor that ends the walk still makes
    // the use visible.
    if (map_->IsVisible(cell->GetPoint(), user)) return true;
    const CActor* occupant = AsActor(cell->GetObj(eGameObjType::Actor));
    if (cell->IsWall() || (occupant != nullptr && occupant->IsAlive())) break;
  }
  return false;
}

// Follows the user's facing, so the user has to be turned to the target beforehand. With range 5,
// every cell seen and nothing in the way, a user at x 2 shooting toward higher x gets a flight
// from 2 to 6; with the target at x 5 the walk stops early and the flight ends at 4.
BlackFireFlight BlackFireBall::Flight() const {
  BlackFireFlight flight;
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return flight;
  const CCell* before = nullptr;
  const CCell* cell = map_->GetCellAt(user->GetPoints());
  for (int step = 0; step < range_ - 1 && cell != nullptr; ++step) {
    const CCell* next = cell->GetNeighbour(user->facing_);
    if (next == nullptr || next->IsWall() || (target_ != nullptr && next->GetObj(eGameObjType::Actor) == target_)) {
      break;
    }
    // Sight is asked of the cell being left, not the one entered. The start is set once while the
    // end moves on with each seen cell, so an unseen gap in the middle is flown over as well.
    if (map_->IsVisible(cell->GetPoint(), user)) {
      if (!flight.found) flight.from = before != nullptr ? before->GetPoint() : cell->GetPoint();
      flight.found = true;
      flight.to = next->GetPoint();
    }
    before = cell;
    cell = next;
  }
  return flight;
}

// Cells are 100 pixels wide and high. The point is centred across the cell but sits near its top
// edge: cell (3, 2) gives (350, 215).
FloatPoint BlackFireBall::FlightPixel(Orrin::Primitive::QzPoint cell) {
  return {static_cast<float>(cell.x) * 100.0f + 50.0f, static_cast<float>(cell.y) * 100.0f + 15.0f};
}

float BlackFireBall::HitTime(const BlackFireFlight& flight) {
  if (!flight.found) return 0.0f;
  const FloatPoint from = FlightPixel(flight.from);
  const FloatPoint to = FlightPixel(flight.to);
  return kLaunch + kFlightPerPixel * std::hypot(to.x - from.x, to.y - from.y);
}

void BlackFireBall::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr) return;
  // Has to come before Flight, which walks along facing_.
  if (target != nullptr) TurnToward(user, target);
  // Drawn on every use, seen or not, hit or miss.
  const int condition = DrawCondition();
  const bool shown = shown_ && sequence_ != nullptr;
  const BlackFireFlight flight = Flight();
  const float hit = HitTime(flight);
  if (shown && flight.found) {
    CGameObjManager* objects = CGameObjManager::FindInstance();
    // Without a manager or an effect only the picture is lost; the damage below keeps its landing
    // time.
    if (CEffect* fire = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::lidro_magic)) : nullptr) {
      const FloatPoint from = FlightPixel(flight.from);
      fire->drawLayer_ = 2;
      fire->scaling_ = {1.5f, 1.5f};
      // North points up the screen; each facing turns an eighth further.
      fire->rotation_ = static_cast<float>((user->facing_ + 6) % 8) * std::numbers::pi_v<float> / 4.0f;
      fire->pixelPos_ = from;
      sequence_->Emplace<CCmdPlayEffect>(fire, false, 0.0f, hit);
      sequence_->Emplace<CCmdMoveLocation>(fire, from, FlightPixel(flight.to), kLaunch, hit, 0);
    }
  }
  // A shot at nobody still turns up as a picture and has taken its condition draw, but there is
  // nothing more to apply.
  if (target == nullptr) return;
  if (!shown) {
    ApplyMethodDamageNow(user, target, this, false, true);
    if (condition >= 0) {
      ApplyConditionNow(user, target, eAttackType::Melee, 0, condition, -1, false, false, false, false);
    }
    return;
  }
  const float hitEnd = hit + CAnimContainer::getInstance().GetDuration(kDarkmatterHitSet);
  PushNotifyPlayerStruck(target, 0.0f);
  if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) PushTurnToward(target, user, hit);
  PushPlayAnimation(*sequence_, static_cast<int>(kDarkmatterHitSet), hit, target);
  // The amount comes back while the command is being queued, which lets the code below choose the
  // target's reaction in advance.
  const int damage = sequence_->PushMethodDamage(user, target, this, hit, false, true);
  if (condition >= 0) {
    sequence_->PushApplyCondition(user, target, eAttackType::Melee, 0, condition, -1, hit, false, false, false,
                                  false);
  }
  // The hurt shows whenever something landed, the condition alone included.
  if (damage > 0 || condition >= 0) {
    target->PlayStandAnim(target->facing_);
    // Only the reaction depends on sight. Damage and condition are already queued by now, so an
    // unseen target suffers them all the same.
    if (map_ != nullptr && map_->IsVisible(target->GetPoints(), target)) {
      sequence_->Emplace<CCmdDamageAnim>(target, false, hit);
      sequence_->Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, hit);
      sequence_->Emplace<CCmdIdleAnim>(target, hitEnd, true);
    }
  }
}

// ---- ChargeInferno ----

bool ChargeInferno::IsChargedKin(const CActor& actor) {
  // Kinship goes by type alone; allegiance is not asked. Darkmatter is not among the types, so
  // these casters do not charge one another.
  return actor.actorType_ == ActorTypeOf(eActorType::BossBramvelle) ||
         actor.actorType_ == ActorTypeOf(eActorType::Worbisk);
}

// Widened to 64 bits because eight times a large maximum would overflow 32. Division cuts off
// fractions: a maximum of 250 gives bounds of 12 and 20, and one of 12 or less gives 0 for both.
int32_t ChargeInferno::DrawHeal(int32_t maxHp) {
  const int64_t hp = maxHp;
  return GameRandom::Range(static_cast<int32_t>(hp * 5 / 100), static_cast<int32_t>(hp * 8 / 100));
}

// Rebuilds the target list from scratch, so repeated calls do not pile up entries. The answer is
// true even with an empty list: the charge then shows its message and aura and affects nobody.
bool ChargeInferno::CanExecute() {
  targets_.clear();
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return true;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    if (other == nullptr || other == user_ || !other->IsAlive() || !IsChargedKin(*other)) continue;
    if (IsInReach(user_, other)) targets_.push_back(other);
  }
  return true;
}

bool ChargeInferno::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  for (IGameObj* obj : targets_) {
    if (IsSeenCell(obj)) return true;
  }
  return false;
}

void ChargeInferno::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const bool shown = shown_ && sequence_ != nullptr;
  const std::string line = FormatConstText(kChargeInfernoKey, {user->GetLogName()});
  // Stays 0 when the user is out of sight, so seen kin react at once; otherwise the effects wait
  // for the aura to end.
  float at = 0.0f;
  if (shown) {
    PushLogMessage(line, 0, 0.0f);
    if (IsSeenCell(user)) {
      PushPlayAnimation(*sequence_, static_cast<int>(kDarkmatterAuraSet), 0.0f, user);
      at = CAnimContainer::getInstance().GetDuration(kDarkmatterAuraSet);
    }
  } else {
    MessageLog::getInstance().AddMessage(line);
  }
  const int16_t skill = GetSkillId();
  vx::Random& random = GameRandom::Instance();
  for (IGameObj* obj : targets_) {
    CActor* kin = AsActor(obj);
    // Clearing, outcome 2, can come up only for kin with something to clear; the others get a heal
    // or a gift at even odds. CanExecute stored only actors in the list, so kin is used without a
    // null test.
    const uint32_t outcome = HasClearableBadCondition(*kin) ? random.nextUInt32() % 3 : random.nextUInt32() & 1;
    if (outcome == 0) {
      const int32_t amount = DrawHeal(kin->maxHp_);
      if (shown) sequence_->PushFixedHeal(user, kin, eAttackType::Skill, skill, amount, at, false);
      else ApplyFixedHealNow(user, kin, eAttackType::Skill, skill, amount, false);
    } else if (outcome == 1) {
      // The mask fits a list of exactly four gifts; a list of another length needs another way to
      // pick.
      const int gift = static_cast<int>(kChargeInfernoGifts[random.nextUInt32() & 3]);
      if (shown) {
        sequence_->PushApplyCondition(user, kin, eAttackType::Skill, skill, gift, -1, at, false, false, false, false);
      } else {
        ApplyConditionNow(user, kin, eAttackType::Skill, skill, gift, -1, false, false, false, false);
      }
    } else {
      const std::string cleared = FormatConstText(kDarkmatterClearedKey, {kin->GetLogName()});
      if (shown) {
        // The bad conditions stay until the aura ends, and the message is queued for that same
        // moment.
        sequence_->Emplace<CCmdCallFunction>(MakeDelegator(kin, &CActor::ClearBadConditions), at);
        PushLogMessage(cleared, 0, at);
      } else {
        kin->ClearBadConditions();
        MessageLog::getInstance().AddMessage(cleared);
      }
    }
  }
}
