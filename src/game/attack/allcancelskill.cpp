// The all-cancel skill: its target rule, the use line, the throw and the
// projectile, and the removal of the good conditions.
#include "game/attack/allcancelskill.h"

#include <numbers>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/action/useitemaction.h"
#include "game/actor/actor.h"
#include "game/attack/barragecommon.h"
#include "game/condition/condition.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/item.h"
#include "game/item/itemdescqueries.h"
#include "game/item/itemtext.h"
#include "game/sound/soundenums.h"
#include "game/state/textformat.h"

namespace {

// Plays the use out in one of two ways: applied at once when it is not shown, or queued as timed
// steps in which the removal waits for the projectile. Prepare has to run first, since Execute,
// UseMessage and PushProjectile read the user, target, sequence and map it stores. CanTarget and
// RemoveGoodConditions share one removability test, so what makes a target eligible is what gets
// stripped. On the shown path the throw's release time goes into PushProjectile, and the arrival
// it answers times every step on the target.
constexpr int8_t kAllcancelAttackKind = 10;  // a cause that always hits
constexpr char kAllcancelTagIcon[] = "6";
constexpr int kAllcancelThrowAnim = 8;        // Attack_N; the facing is added
constexpr int kAllcancelPlayerThrowAnim = 25;  // SkillAttack1
constexpr int kAllcancelThrowSe = 6;           // SE0101
constexpr float kAllcancelThrowRelease = 0.15f;
constexpr float kAllcancelShotLift = 15.0f;
constexpr int32_t kAllcancelLayer = 2;
constexpr float kAllcancelPi = std::numbers::pi_v<float>;
// The projectile's look by the user's facing, north first, clockwise.
constexpr int32_t kAllcancelEffect[8] = {
    static_cast<int32_t>(eEffectType::fx149), static_cast<int32_t>(eEffectType::fx150),
    static_cast<int32_t>(eEffectType::fx151), static_cast<int32_t>(eEffectType::fx150),
    static_cast<int32_t>(eEffectType::fx149), static_cast<int32_t>(eEffectType::fx150),
    static_cast<int32_t>(eEffectType::fx151), static_cast<int32_t>(eEffectType::fx150)};
// Radians, read with the same facing index as the effects above, so the two tables must keep the
// same order. Facing 4, for example, shows fx149 again, turned by pi.
constexpr float kAllcancelRotation[8] = {0.0f, 0.0f, 0.0f, kAllcancelPi / 2, kAllcancelPi, kAllcancelPi, 0.0f,
                                         3 * kAllcancelPi / 2};

// A free function so that it can be queued as a deferred call; Execute queues it twice, to hide
// the equipment and to show it again.
void SetEquipmentShownOf(CActor* actor, bool shown) {
  if (actor != nullptr) actor->SetEquipmentShown(shown);
}

}  // namespace

CAllcancelMethod::CAllcancelMethod() {
  attackKind_ = kAllcancelAttackKind;
  reachShape_ = eReachShape::SameRoom;
}

// The floor is taken anew on each use because the method object can outlive the one it was made
// on.
void CAllcancelMethod::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  CAttackMethod::Prepare(user, target, sequence);
  TakeFloorMap(user);
}

// Narrower than the base test: a player as user gets no shortcut and the collected targets are not
// looked at. Without a map the use counts as unseen.
bool CAllcancelMethod::IsVisible() const {
  if (map_ == nullptr) return false;
  auto seen = [this](const IGameObj* obj) { return obj != nullptr && map_->IsVisible(obj->GetPoints(), obj); };
  return seen(user_) || seen(target_);
}

// Drunk is tested by itself, so it is removable however IsBadType classes it.
bool CAllcancelMethod::IsRemovableCondition(int type) {
  return !Condition::IsBadType(type) || type == static_cast<int>(eConditionType::Drunk);
}

// The scan stops at the first active removable condition; a target with none is refused.
bool CAllcancelMethod::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* actor = AsActor(target);
  if (AsActor(user) == nullptr || actor == nullptr) return false;
  for (int type = 0; type < ConditionTypeCount; ++type) {
    if (IsRemovableCondition(type) && actor->conditions_.IsActive(type)) return true;
  }
  return false;
}

// Static, with the target as its argument, so a queued call does not depend on the method's
// target_ when it runs. Conditions are tested at that moment, so one gained or lost during the
// flight is treated as it then stands.
void CAllcancelMethod::RemoveGoodConditions(IGameObj* target) {
  CActor* actor = AsActor(target);
  if (actor == nullptr) return;
  for (int type = 0; type < ConditionTypeCount; ++type) {
    if (IsRemovableCondition(type) && actor->conditions_.IsActive(type)) actor->conditions_.Remove(type);
  }
}

std::string CAllcancelMethod::UseMessage() const {
  const std::string tag = FormatItemText("<icon = {0}>", {kAllcancelTagIcon}) +
                          ItemTextField(static_cast<int>(eItemCategory::Tag), kTagType, ItemTextPart::Name);
  const std::string key = CUseItemAction::UseMessageKey(static_cast<int>(eItemCategory::Tag));
  return FormatConstText(key.c_str(), {LogNameOf(user_), tag});
}

// Without a target the shot is aimed at the user's own cell. The checks come before any step is
// queued, so a refused path leaves the sequence untouched.
float CAllcancelMethod::PushProjectile(float start) {
  const CActor* user = AsActor(user_);
  const IGameObj* aim = target_ != nullptr ? target_ : user_;
  if (user == nullptr || map_ == nullptr || map_->GetCellAt(user->GetPoints()) == nullptr ||
      map_->GetCellAt(aim->GetPoints()) == nullptr) {
    return start;
  }
  // The mask keeps the index within 0 to 7, the size of the look and direction tables.
  const int facing = user->facing_ & 7;
  const float offsetX = user->pixelOffset_.x;
  const float offsetY = user->pixelOffset_.y;
  // The user's pixel offset is added for both ends, the target's cell included, so the whole path
  // shifts with the user.
  auto cellPixels = [&](const IGameObj* obj) {
    return FloatPoint{static_cast<float>(obj->GetPoints().x * CellPixels) + offsetX,
                      static_cast<float>(obj->GetPoints().y * CellPixels) + offsetY};
  };
  // Half a cell towards the user's facing, and 15 pixels below the cell's top.
  FloatPoint from = cellPixels(user);
  from.x += static_cast<float>(DirectionStepX[facing]) * kBarrageHalfCell;
  // Subtracting offsetY cancels what cellPixels added, so only the horizontal offset remains: with
  // an offsetY of 4, 4 + 15 - 4 leaves the plain 15.
  from.y += static_cast<float>(DirectionStepY[facing]) * kBarrageHalfCell + kAllcancelShotLift - offsetY;
  FloatPoint to = cellPixels(aim);
  to.y += kAllcancelShotLift - offsetY;
  const float arrival = FlightArrival(from, to, start, kShotSecondsPerUnit);
  ProjectileLook look;
  look.effect = kAllcancelEffect[facing];
  look.rotation = kAllcancelRotation[facing];
  look.scale = kProjectileScale;
  look.drawLayer = kAllcancelLayer;
  PushFlyingProjectile(*sequence_, look, from, to, start, arrival);
  return arrival;
}

void CAllcancelMethod::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // Turning comes first because the stand motion, the throw and the projectile's look all read the
  // facing.
  TurnToward(user_, target_);
  user->PlayStandAnim(user->facing_);
  const std::string message = UseMessage();
  // Nothing is queued on this path: the line is logged and the conditions are gone before Execute
  // returns.
  if (!shown_ || sequence_ == nullptr) {
    AddLogMessage(message, 0);
    RemoveGoodConditions(target_);
    return;
  }
  sequence_->Emplace<CCmdLogMessage>(message, 0.0f);
  float start = 0.0f;
  // The use may be shown only because the target's cell is seen. Then the throw is skipped, start
  // stays 0 and the projectile leaves at once.
  if (map_ != nullptr && map_->IsVisible(user->GetPoints(), user)) {
    const int throwAnim =
        user->category_ == eActorCategory::Player ? kAllcancelPlayerThrowAnim : kAllcancelThrowAnim;
    // The length is that of the motion for the current facing: at facing 2 that is animation 27
    // for the player and 10 for others.
    const float motion = user->GetAnimDuration(throwAnim + (user->facing_ & 7));
    PushCall(MakeDelegator(&SetEquipmentShownOf, user, false), 0.0f);
    sequence_->Emplace<CCmdAttackAnim>(user, throwAnim, false, 0.0f);
    sequence_->Emplace<CCmdIdleAnim>(user, motion, true);
    // Pairs with the hiding call at 0; without it the equipment would stay hidden after the throw.
    PushCall(MakeDelegator(&SetEquipmentShownOf, user, true), motion);
    start = kAllcancelThrowRelease;
  }
  sequence_->Emplace<CCmdSystemVoice>(user, static_cast<int>(eVoiceGroup::Attack), 0.0f);
  sequence_->Emplace<CCmdPlaySE>(kAllcancelThrowSe, start);
  const float arrival = PushProjectile(start);
  // A use without a target ends here, with the throw and projectile queued but nobody struck.
  if (target_ == nullptr) return;
  PushNotifyPlayerStruck(target_, arrival);
  sequence_->PushAppearEffect(target_, arrival, false);
  PushCall(MakeDelegator(&CAllcancelMethod::RemoveGoodConditions, target_), arrival);
}
