/*
 * Keeps an actor's attack methods and AI memory, and supplies default answers that character
 * classes may override. The methods are owned raw pointers, so replacing or clearing them also
 * drops a chosen method that is deleted. A remembered target counts while its cell is non-null:
 * RememberTarget sets it, and ForgetTarget, OnActorsRemoved and ResetAI drop it. Save and Load
 * carry that memory, the step count and the wander cell, but not the turn's choices. The rest
 * derives draw rectangles, barrage names and the idle fidget from the actor's state.
 */
#include "game/actor/actorimpl.h"

#include <algorithm>

#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorservices.h"
#include "game/actor/attackmethod.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/turnrules.h"
#include "game/files/textkeyhash.h"
#include "game/files/binaryio.h"
#include "game/state/consttext.h"

namespace {

constexpr int kBarrageCosts[] = {1, 3, 5, 10};

void WriteCell(BinaryWriter& writer, const CCell* cell) {
  writer.WriteI32(cell ? cell->GetColumn() : -1);
  writer.WriteI32(cell ? cell->GetRow() : -1);
}

// A cell the record does not hold in full is none: a short record must not
// leave a memory of the floor's corner.
CCell* ReadCell(BinaryReader& reader, const CDungeonMap* map) {
  // Measured before the reads, which use the bytes up. Both coordinates are read even when the
  // result is none, so the fields after them stay in place.
  const bool whole = reader.Remaining() >= 8;
  const int32_t x = reader.ReadI32();
  const int32_t y = reader.ReadI32();
  if (!whole || (x == -1 && y == -1) || map == nullptr) return nullptr;
  return map->GetCell(x, y);
}

}  // namespace

bool IsStandingAnimIndex(int index) {
  return (index >= AnimIndex::Walk && index < AnimIndex::Walk + DirectionCount) ||
         (index >= AnimIndex::Idle && index < AnimIndex::Idle + DirectionCount);
}

IActorImpl::IActorImpl(CActor* actor) : map_(actor ? actor->floorMap_ : nullptr), actor_(actor), moveAI_(actor) {}

IActorImpl::~IActorImpl() {
  for (CAttackMethod* method : methods_) delete method;
}

// Writes 8 + 4 + 1 + 8 = 21 bytes, which is kRecordSize; Load must read the fields in this same
// order.
void IActorImpl::Save(BinaryWriter& writer) const {
  WriteCell(writer, rememberedCell_);
  writer.WriteI32(rememberedTarget_);
  writer.WriteU8(steps_);
  WriteCell(writer, wanderCell_);
}

void IActorImpl::Load(BinaryReader& reader) {
  chosenTarget_ = nullptr;
  chosenMethod_ = nullptr;
  rememberedCell_ = ReadCell(reader, map_);
  rememberedTarget_ = reader.ReadI32();
  steps_ = reader.ReadU8();
  wanderCell_ = ReadCell(reader, map_);
}

void IActorImpl::OnActorsRemoved(std::vector<DeadInfo>& deaths) {
  if (rememberedCell_ == nullptr) return;
  for (const DeadInfo& death : deaths) {
    const CActor* victim = death.victim;
    if (victim && victim->GetHandle() == rememberedTarget_) {
      rememberedCell_ = nullptr;
      rememberedTarget_ = -1;
      return;
    }
  }
}

// The step count is left alone, because RememberTarget sets it to 0 with the next memory.
void IActorImpl::ResetAI() {
  chosenTarget_ = nullptr;
  chosenMethod_ = nullptr;
  rememberedCell_ = nullptr;
  rememberedTarget_ = -1;
  wanderCell_ = nullptr;
  candidates_.clear();
}

void IActorImpl::GetDrawRect(BoundsRect& out, const FloatPoint& position, const AnimDef& current) const {
  const float width = current.frameWidth;
  const float height = current.frameHeight;
  const FloatPoint centre = actor_ ? actor_->centre_ : FloatPoint{};
  // A 64 by 96 frame with centre (0.5, 1.0) drawn at (200, 300) spans x 168 to 232 and y 204 to
  // 300.
  out.x0 = position.x - width * centre.x;
  out.y0 = position.y - height * centre.y;
  out.x1 = out.x0 + width;
  out.y1 = out.y0 + height;
}

int IActorImpl::GetBarrageCost(int index) const {
  return index >= 0 && index < static_cast<int>(std::size(kBarrageCosts)) ? kBarrageCosts[index] : 0;
}

std::string IActorImpl::GetBarrageName(int index) const {
  const int type = actor_ ? actor_->actorType_ : 0;
  // Each type has four consecutive names: type 3, index 2 gives 14. The index is not checked here,
  // so callers keep it in 0 to 3; index 4 would name the next type's first barrage.
  const std::string key = "const_g_pszBarrageName_" + std::to_string(4 * type + index);
  return GetConstText(HashFnv1String(key.c_str()));
}

void IActorImpl::RefreshEquipAnimations() {
  if (actor_ == nullptr || !actor_->IsPlayerSide()) return;
  for (int d = 0; d < DirectionCount; ++d) actor_->SetAnimation(AnimIndex::Attack + d, DefaultAnimDef(AnimIndex::Attack + d));
}

bool IActorImpl::IsStandingAnim() const { return actor_ && IsStandingAnimIndex(actor_->curAnim_); }

CAttackMethod* IActorImpl::GetAttackMethod(int index) const {
  if (index < 0 || index >= static_cast<int>(methods_.size())) return nullptr;
  return methods_[static_cast<size_t>(index)];
}

bool IActorImpl::SetAttackMethod(int index, CAttackMethod* method) {
  if (index < 0) return false;
  if (index < static_cast<int>(methods_.size())) {
    CAttackMethod*& slot = methods_[static_cast<size_t>(index)];
    // Has to come before the delete, or the chosen method would point at a destroyed object.
    if (slot == chosenMethod_) chosenMethod_ = nullptr;
    delete slot;
    slot = method;
  } else {
    // An index past the end does not leave a gap: with two methods, index 5 stores the new one at
    // position 2.
    methods_.push_back(method);
  }
  return true;
}

void IActorImpl::AddAttackMethod(CAttackMethod* method) { methods_.push_back(method); }

void IActorImpl::ClearAttackMethods() {
  for (CAttackMethod* method : methods_) delete method;
  methods_.clear();
  // Also drops the chosen method, which may be one of those just deleted.
  ResetAI();
}

void IActorImpl::ForgetTarget(const CActor* actor) {
  if (rememberedCell_ == nullptr) return;
  if (actor != nullptr && actor->GetHandle() != rememberedTarget_) return;
  rememberedCell_ = nullptr;
  rememberedTarget_ = -1;
}

void IActorImpl::RememberTarget(const Orrin::Primitive::QzPoint& position, const IGameObj* obj) {
  if (rememberedCell_ == nullptr) wanderCell_ = nullptr;
  const CDungeonMap* floor = Floor();
  // Uses the floor the actor stands on now. Without a floor the cell is null, and the handle
  // stored next is then ignored by ForgetTarget and OnActorsRemoved, which test the cell first.
  rememberedCell_ = floor ? floor->GetCellAt(position) : nullptr;
  rememberedTarget_ = obj ? obj->GetHandle() : -1;
  steps_ = 0;
}

bool IActorImpl::IsActionRestricted() const {
  return actor_ && (actor_->HasCondition(eConditionType::Confusion) || actor_->HasCondition(eConditionType::Scapegoat) ||
                    actor_->HasCondition(eConditionType::Sealed) || actor_->HasCondition(eConditionType::Berserk));
}

bool IActorImpl::IsUnhinged() const { return actor_ && actor_->HasCondition(eConditionType::Unhinged); }

void IActorImpl::UpdateIdleAnimTimer(float& timer, float dt, int playerAnim, int partnerAnim) {
  if (actor_ == nullptr || !actor_->IsPlayerSide()) return;
  const int fidget = actor_->category_ == eActorCategory::Player ? playerAnim : partnerAnim;
  const ActorServices& services = ActorServices::getInstance();
  // A callback that is not set counts as not busy.
  const bool busy = (services.anyKeyHeld && services.anyKeyHeld()) ||
                    (services.conversationRunning && services.conversationRunning());
  if (busy) {
    // Other animations are left to play on; just the fidget is cut short.
    if (actor_->curAnim_ == fidget) actor_->PlayStandAnim(actor_->facing_);
    timer = 0.0f;
    return;
  }
  if (actor_->curAnim_ >= AnimIndex::Idle && actor_->curAnim_ < AnimIndex::Idle + DirectionCount) {
    timer += dt;
    if (timer >= kIdleFidgetSeconds) {
      actor_->SetAnim(fidget);
      timer = 0.0f;
    }
  } else {
    // Any animation outside the Idle ones restarts the wait, so the 300 seconds must be idled
    // without a break.
    timer = 0.0f;
  }
}
