/*
 * Runs a shopkeeper whose actor category is its mode: as NonPlayer it walks to a destination and
 * watches, otherwise the base behaviour fights. TurnHostile and Pacify switch the mode together
 * with the hostile target. The destination hangs on a stored flag, so UpdateGuardPost has to run
 * again when the unpaid total changes between zero and something. The hostile target is held as a
 * pointer with its handle, and every use that reads the actor goes through HostileTarget. After
 * Load just a pending handle is known until ResolveAfterLoad looks it up.
 */
#include "game/actor/guard.h"

#include <algorithm>
#include <utility>

#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/chars/charskill.h"
#include "game/actor/damagerecords.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorsetup.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/shop.h"
#include "game/dungeon/turnrules.h"
#include "game/files/binaryio.h"
#include "game/sound/voicetables.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

// The keeper's idle animation of a direction: sheet cells 144 + 8 x d
// played forward then back, 20 frames a second, repeating.
AnimDef GuardIdleAnim(int direction) {
  constexpr int kFirstCell = 144;
  constexpr int kCellsPerDirection = 8;
  // The end cells 0 and 7 appear once in the 14 steps, so neither is held twice when the loop
  // repeats; a round takes 14 / 20 = 0.7 seconds.
  constexpr int kPingPong[] = {0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1};
  AnimDef def;
  def.loops = -1;
  def.fps = 20;
  def.frameCount = static_cast<int8_t>(std::size(kPingPong));
  for (int step : kPingPong) {
    // Direction 2, step 3 is sheet cell 144 + 16 + 3 = 163, which is then split into a page and a
    // frame on that page.
    const int cell = kFirstCell + kCellsPerDirection * direction + step;
    def.frames.push_back(static_cast<uint16_t>(cell % kFramesPerPage));
    def.pages.push_back(static_cast<uint16_t>(cell / kFramesPerPage));
  }
  return def;
}

bool GuardFloorThief() {
  const DungeonRunRecord* status = GetFloorStatus();
  return status != nullptr && (status->floorState.floorRuleFlags & FloorFlagThief) != 0;
}

void WriteGuardPoint(BinaryWriter& writer, const Orrin::Primitive::QzPoint& p) {
  writer.WriteI32(p.x);
  writer.WriteI32(p.y);
}

// A cell no floor has reads as none.
Orrin::Primitive::QzPoint ReadGuardPoint(BinaryReader& reader) {
  // Column and row are read in separate statements to fix their order, which must match
  // WriteGuardPoint. One bad coordinate voids the whole point: (5, -3) reads as (-1, -1).
  const int32_t x = reader.ReadI32();
  const int32_t y = reader.ReadI32();
  const auto onSomeFloor = [](int32_t v) { return v >= 0 && v < MaxFloorSide; };
  if (!onSomeFloor(x) || !onSomeFloor(y)) return {-1, -1};
  return {x, y};
}

}  // namespace

void Guard::Setup() {
  CActor* owner = GetActor();
  // Relies on the idle animations of the directions having consecutive indices, as do the SetAnim
  // calls below.
  for (int d = 0; d < DirectionCount; ++d) owner->SetAnimation(AnimIndex::Idle + d, GuardIdleAnim(d));
  AddSkills(*this, kStrikeOnlyMethods);
  // The target is looked up before TurnHostile overwrites it; one that has left the floor becomes
  // null, and the keeper stays hostile toward nobody.
  if (owner->category_ == eActorCategory::Enemy) TurnHostile(HostileTarget());
  if (IsTargetExcluded()) UpdateGuardPost();
}

void Guard::Save(BinaryWriter& writer) const {
  IActorImpl::Save(writer);
  // A target not yet resolved after a load keeps its handle.
  const CActor* target = HostileTarget();
  // One handle and three points make seven 4-byte values, the 28 of kGuardRecordSize. The order is
  // the one Load reads, so a change here needs the same change there and in that constant.
  writer.WriteI32(target != nullptr ? target->GetHandle() : pendingTarget_);
  WriteGuardPoint(writer, post_);
  WriteGuardPoint(writer, homeCells_[0]);
  WriteGuardPoint(writer, homeCells_[1]);
}

void Guard::Load(BinaryReader& reader) {
  IActorImpl::Load(reader);
  // A record cut short reads 0 for each missing field (a read past the end
  // gives 0): its post becomes (0, 0) and the keeper stays posted.
  if (reader.Remaining() < kGuardRecordSize) {
    VX_LOG_WARNING << "Guard " << GetActor()->GetHandle() << ": its record ends " << reader.Remaining()
                   << " bytes into the keeper's " << kGuardRecordSize << "; the missing fields read 0";
  }
  pendingTarget_ = std::max(reader.ReadI32(), -1);  // every negative handle names none
  post_ = ReadGuardPoint(reader);
  homeCells_[0] = ReadGuardPoint(reader);
  homeCells_[1] = ReadGuardPoint(reader);
}

bool Guard::KeepsShop() const { return GetActor()->category_ == eActorCategory::NonPlayer; }

bool Guard::OnDestination() const { return GetActor()->GetPoints() == GetDestination(); }

// While keeping shop, 1 leads to PerformAttack, which at most turns the keeper, and 0 lets it
// walk.
int Guard::DecideAttack() {
  if (!KeepsShop()) return IActorImpl::DecideAttack();
  if (!IsPosted() || OnDestination()) return 1;
  CDungeonMap* map = Floor();
  const QzPoint& destination = GetDestination();
  const CCell* cell = map != nullptr ? map->GetCellAt(destination) : nullptr;
  if (cell == nullptr) return 1;  // a destination off the floor: stay put
  // A blocked destination stops the keeper only from the cell next to it; from farther off it
  // keeps walking, as the cell may be free by the time it arrives.
  if (map->CanEnter(cell, GetActor(), false) || !CDungeonMap::IsAdjacent(GetActor()->GetPoints(), destination)) {
    return 0;
  }
  return 1;
}

bool Guard::PerformAttack() {
  if (!KeepsShop()) return IActorImpl::PerformAttack();
  if (IsPosted() && OnDestination()) FaceWatchDirection();
  return false;
}

std::optional<Orrin::Primitive::QzPoint> Guard::GetMoveDestination() {
  CDungeonMap* map = Floor();
  if (KeepsShop() && IsPosted() && map != nullptr && map->IsInRange(GetDestination(), GetActor()->GetPoints(), 1)) {
    return GetDestination();
  }
  return IActorImpl::GetMoveDestination();
}

bool Guard::ConfirmDeath(const DeadInfo& info) {
  // The keeper leaves the shop's list before the base handles the death, whatever the base then
  // answers.
  if (CShop* shop = Shop()) shop->RemoveGuard(this);
  return IActorImpl::ConfirmDeath(info);
}

void Guard::OnActorsRemoved(std::vector<DeadInfo>& deaths) {
  IActorImpl::OnActorsRemoved(deaths);
  // A keeper hostile toward nobody, as after a theft, has no target whose death could calm it, so
  // it stays hostile here.
  if (hostileTarget_ == nullptr) return;
  for (const DeadInfo& death : deaths) {
    // Compares the stored pointer and not HostileTarget(), which gives null once the handle no
    // longer finds the actor; the address is compared without reading through it.
    if (death.victim != hostileTarget_) continue;
    Pacify();
    // The unpaid total may have changed during the fight, so the destination is chosen afresh.
    UpdateGuardPost();
    return;
  }
}

// Passes the hit through a row of exemptions and turns on the attacker if none applies. An
// unposted keeper, a floor with the thief flag, a hit not credited to an actor, and an attacker
// missing or dead all leave its stance as it is.
void Guard::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  if (!IsPosted() || GuardFloorThief()) return;
  if (result.attacker == nullptr || result.attacker->GetGameObjType() != eGameObjType::Actor) return;
  if (request.formula == eDamageFormula::ConditionOnly &&
      result.condition == static_cast<int>(eConditionType::Melancholic)) {
    return;
  }
  CActor* attacker = request.attacker;
  if (attacker == nullptr || !attacker->IsAlive()) return;
  if (const CActor* target = HostileTarget()) {
    // A keeper already after the player is not drawn off by anyone else. One after the partner
    // ignores blows from enemies and bosses, but still turns on the player.
    if (target->category_ == eActorCategory::Player) return;
    if (target->category_ == eActorCategory::Friend &&
        (attacker->category_ == eActorCategory::Enemy || attacker->category_ == eActorCategory::Boss)) {
      return;
    }
  }
  // A hit of 20 on 20 hit points kills and gives no warning; 19 gives one. Repeated blows by a
  // player already targeted have returned above, so they do not repeat the message.
  if (attacker->category_ == eActorCategory::Player && result.damage < GetActor()->hp_) {
    MessageLog::getInstance().AddMessage(FormatConstText(kWarningMessage, {}), 0);
    PlayShopVoice(kWarningVoiceRow);
  }
  TurnHostile(attacker);
}

bool Guard::ClassifyTargetAsHostileSide(uint8_t& relation, int& bucket, CActor* target) {
  const CActor* hostile = HostileTarget();
  if (hostile == nullptr) return IActorImpl::ClassifyTargetAsHostileSide(relation, bucket, target);
  // Tested before the target itself, so a hostile target that carries Scapegoat gets bucket 1 and
  // not 2.
  if (hostile->IsPlayerSide() && target->HasCondition(eConditionType::Scapegoat)) {
    relation = 0;
    bucket = 1;
    return true;
  }
  // False leaves the actor out as a target, which keeps a hostile keeper from fighting bystanders.
  if (target != hostile) return false;
  relation = 0;
  bucket = 2;
  return true;
}

// The handle is stored beside the pointer because HostileTarget checks one against the other;
// setting just one would make the target vanish.
void Guard::TurnHostile(CActor* target) {
  hostileTarget_ = target;
  hostileHandle_ = target != nullptr ? target->GetHandle() : -1;
  ForgetTarget(nullptr);
  GetActor()->SetCategory(eActorCategory::Enemy);
}

void Guard::Pacify() {
  hostileTarget_ = nullptr;
  hostileHandle_ = -1;
  ForgetTarget(nullptr);
  GetActor()->SetCategory(eActorCategory::NonPlayer);
}

CShop* Guard::Shop() const {
  CDungeonMap* map = Floor();
  return map ? &map->GetShop() : nullptr;
}

void Guard::SetPosts(const QzPoint& post, const std::array<QzPoint, 2>& homeCells) {
  post_ = post;
  homeCells_ = homeCells;
  // Needs the new home cells in place, since it may swap them and picks the destination from them.
  UpdateGuardPost();
  GetActor()->SetAnim(AnimIndex::Idle + GetActor()->facing_);
}

// Chooses between the post and the first home cell by the unpaid total.
void Guard::UpdateGuardPost() {
  if (CShop::GetUnpaidTotal() != 0) {
    onPost_ = true;
    return;
  }
  CDungeonMap* map = Floor();
  const CCell* first = map ? map->GetCellAt(homeCells_[0]) : nullptr;
  // The keeper's own presence does not count as taken; otherwise it would swap away from the cell
  // it stands on. The second cell is not tested: with A blocked, the order A, B becomes B, A and
  // stays so, also when saved, until B is found blocked in turn.
  if (first && first->GetObj(eGameObjType::Actor) != GetActor() && !map->CanEnter(first, GetActor(), false)) {
    std::swap(homeCells_[0], homeCells_[1]);
  }
  onPost_ = false;
}

void Guard::FaceWatchDirection() {
  CActor* owner = GetActor();
  CDungeonMap* map = Floor();
  const CActor* player = map ? map->GetViewer() : nullptr;
  // Without a player on the floor the keeper watches its post even while something is owed.
  const QzPoint target = CShop::GetUnpaidTotal() != 0 && player ? player->GetPoints() : post_;
  // An unset post, or a target on the keeper's own cell, gives no direction to turn to.
  if (target.x < 0 || target.y < 0 || target == owner->GetPoints()) return;
  const int direction = CDungeonMap::GetDirection(owner->GetPoints(), target);
  if (direction == owner->facing_) return;
  owner->facing_ = direction;
  owner->SetAnim(AnimIndex::Idle + direction);
}

void Guard::ResolveAfterLoad() {
  onPost_ = CShop::GetUnpaidTotal() != 0;
  if (pendingTarget_ < 0) {
    FaceWatchDirection();
    // Set here as well because FaceWatchDirection changes the animation only when the facing
    // changes.
    GetActor()->SetAnim(AnimIndex::Idle + GetActor()->facing_);
    return;
  }
  const CGameObjManager* objects = CGameObjManager::GetInstance();
  IGameObj* found = objects->FindByHandle(pendingTarget_);
  CActor* target = AsActor(found);
  if (found != nullptr && target == nullptr) {
    VX_LOG_WARNING << "Guard " << GetActor()->GetHandle() << " (actor type " << GetActor()->actorType_
                   << "): its hostile target's handle " << pendingTarget_ << " names no actor";
  }
  // A target that is gone, dead or released becomes null. The category is not touched, so a
  // hostile keeper then stays hostile toward nobody.
  hostileTarget_ = target != nullptr && target->IsAlive() && !target->IsReleased() ? target : nullptr;
  hostileHandle_ = hostileTarget_ != nullptr ? hostileTarget_->GetHandle() : -1;
  // Cleared once used; otherwise a later Save without a live target would write this old handle
  // again.
  pendingTarget_ = -1;
}

bool Guard::IsNeutralToward(const CActor* actor) const {
  if (KeepsShop()) return true;
  const CActor* hostile = HostileTarget();
  // Hostile toward nobody in particular, the keeper is neutral to no one; with a target, it is
  // neutral to everyone else.
  return !(hostile == nullptr || hostile == actor);
}

CActor* Guard::HostileTarget() const {
  if (hostileTarget_ == nullptr) return nullptr;
  // A destroyed target's handle finds nothing (handles are never reused on a floor).
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  // The lookup must return the very same object; otherwise the pointer may be dangling and is not
  // handed out.
  if (objects == nullptr || objects->FindByHandle(hostileHandle_) != hostileTarget_) return nullptr;
  return hostileTarget_;
}
