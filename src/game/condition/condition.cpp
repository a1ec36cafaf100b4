/*
 * Gives a live condition its default behaviour. Attach binds it to an owner, a set and a slot and
 * picks where the icon's cycle starts; UpdateIcon and DrawIcon carry the animation on from there,
 * and Tick counts turns on the slot. The lasting state sits in the slot, which the object only
 * points to, so the slot may be null before Attach. The static queries answer from a type's flag
 * word or text ids and need no object.
 */
#include "game/condition/condition.h"

#include <algorithm>
#include <optional>

#include "engine/graphics/ispritedraw.h"
#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/condition/conditionset.h"
#include "game/condition/conditiontypes.h"
#include "game/resource/texturegroups.h"
#include "game/state/consttext.h"
#include "game/state/gamerandom.h"

namespace {

// Priority 1 (kept until the next purge), load mode 1 (queued).
constexpr uint8_t kIconSheetFlags = 0x11;
// How far an owner's anchor moves the icon per unit below its top.
constexpr float kAnchorHeight = 170.0f;

bool HasFlag(int type, uint32_t flag) { return (GetConditionFlags(type) & flag) != 0; }

}  // namespace

void AcquireConditionIconSheet(TextureHandlePtr& handle, int icon) {
  const ConditionIconRecord* record = GetConditionIconRecord(icon);
  // The container the actors' looks come from.
  CTextureContainer* container = ActorServices::getInstance().textures;
  // Returning here leaves the handle as it was, so a sheet it already holds stays.
  if (record == nullptr || container == nullptr) return;
  TextureEntry* entry = container->getTexture(TextureGroup::StatusEffects, record->sheet, kIconSheetFlags);
  handle = TextureHandlePtr(container);
  handle.Assign(entry);
  if (entry) container->releaseTexture(entry);  // the handle holds the one reference
}

void Condition::Attach(CActor* owner, ConditionSet* set, ConditionSlot* slot) {
  owner_ = owner;
  set_ = set;
  slot_ = slot;
  // Reset before the record check, so a type without an icon record leaves with -1, which
  // UpdateIcon and DrawIcon take as nothing to do.
  icon_ = -1;
  iconTime_ = 0.0f;
  const int icon = GetConditionIcon(GetType());
  if (GetConditionIconRecord(icon) == nullptr) return;
  icon_ = icon;
  iconPeriod_ = GetConditionIconPeriod(icon);
  // Comes after the icon check, so a type without an icon takes no draw. The game generator
  // advances only when the set has no draw ready; moving this would shift the numbers its later
  // users get.
  const std::optional<uint32_t> ahead = set != nullptr ? set->TakeIconDraw() : std::nullopt;
  const uint32_t draw = ahead ? *ahead : GameRandom::Instance().nextUInt32();
  // Scales the 32-bit draw to a share of the cycle: draw 2147483648 with period 2.0 gives 0.5 x
  // 2.0 = 1.0.
  iconTime_ = static_cast<float>(static_cast<double>(draw) / 4294967296.0 * iconPeriod_);
  // Narrowing to float can round a draw near the top of the range up to the full period, which
  // lies outside the cycle.
  if (iconTime_ >= iconPeriod_) iconTime_ = 0.0f;
  AcquireConditionIconSheet(iconTexture_, icon);
}

const char* Condition::GetCaptionText() const { return GetCaptionText(GetType()); }

// Time past the end of a cycle carries into the next: period 1.0, time 0.9 and dt 0.3 leave 0.2.
void Condition::UpdateIcon(float dt) {
  if (icon_ < 0) return;
  iconTime_ += dt;
  // With a period of 0 the loop below would never end, so the time is held at 0.
  if (iconPeriod_ <= 0.0f) {
    iconTime_ = 0.0f;
    return;
  }
  while (iconTime_ >= iconPeriod_) iconTime_ -= iconPeriod_;
}

void Condition::DrawIcon(Orrin::Graphics::IOrrinSpriteDraw* drawer, float x, float y) {
  if (icon_ < 0) return;
  DrawConditionIcon(drawer, iconTexture_.resolve(), x, y, icon_, iconTime_, owner_, 1.0f, 0.0f);
}

// Duration, counter and elapsed keep their values in the slot.
void Condition::OnRemove() {
  if (slot_) slot_->flags &= static_cast<uint16_t>(~ConditionSlotFlag::Active);
}

bool Condition::Tick() {
  if (slot_ == nullptr) return false;
  if ((slot_->flags & (ConditionSlotFlag::Innate | ConditionSlotFlag::NoExpiry)) != 0) return false;
  // The rate may be a fraction: duration 3 at rate 0.5 runs out on the sixth call. Without a set
  // each call counts one turn.
  slot_->elapsed += set_ ? set_->GetTickRate(this) : 1.0f;
  return slot_->elapsed >= static_cast<float>(slot_->duration);
}

void Condition::FilterIncomingDamage(DamageResult&, DamageRequest&) {}
bool Condition::EndsOnDamage(const DamageResult&) { return false; }
bool Condition::OnOwnerDeath(const DeadInfo&) { return false; }
bool Condition::MatchesTargetList(const std::vector<CActor*>&) { return false; }
void Condition::SetSourceActor(CActor*) {}

// A condition without a slot counts as removable.
bool Condition::IsRemovable() const { return slot_ == nullptr || (slot_->flags & ConditionSlotFlag::Innate) == 0; }

const char* Condition::GetNameText() const { return GetNameText(GetType()); }

bool Condition::IsBadType(int type) { return HasFlag(type, ConditionFlag::Bad); }
bool Condition::IsConvertibleToDamage(int type) { return HasFlag(type, ConditionFlag::ToDamage); }
bool Condition::IsDivertedByCounterCurse(int type) { return HasFlag(type, ConditionFlag::Diverted); }
bool Condition::IsShownInBalloon(int type) { return HasFlag(type, ConditionFlag::Balloon); }
bool Condition::IsReapplicable(int type) { return HasFlag(type, ConditionFlag::Reapplicable); }
bool Condition::IsFloorPersistent(int type) { return HasFlag(type, ConditionFlag::FloorPersistent); }
bool Condition::IsCurableBadType(int type) { return IsBadType(type) && !IsFloorPersistent(type); }
const char* Condition::GetCaptionText(int type) { return GetConstText(GetConditionCaptionId(type)); }
const char* Condition::GetDescriptionText(int type) { return GetConstText(GetConditionAreaMessageId(type)); }
const char* Condition::GetNameText(int type) { return GetConstText(GetConditionNameId(type)); }

void DrawConditionIcon(Orrin::Graphics::IOrrinSpriteDraw* drawer, vx::Texture* texture, float x, float y, int icon,
                       float iconTime, const CActor* owner, float scale, float rotation) {
  const ConditionIconRecord* record = GetConditionIconRecord(icon);
  if (record == nullptr || drawer == nullptr || texture == nullptr) return;
  // A record with no frames is treated as having one, because std::clamp needs an upper bound that
  // is not below the lower one.
  const int last = std::max(record->frameCount - 1, 0);
  // The last frame holds once time runs past it: with 8 frames at 10 per second, 0.35 s shows
  // frame 3 and 1.25 s gives 12, clamped to 7.
  const int frame = std::clamp(static_cast<int>(static_cast<float>(record->framesPerSecond) * iconTime), 0, last);
  const float width = record->width;
  const float height = record->height;
  float left = record->sourceX;
  float top = record->sourceY;
  // Below two columns the frames lie in one row, which also keeps 0 out of the division. Otherwise
  // they wrap: with 4 columns, frame 6 is column 2, row 1.
  if (record->columns < 2) {
    left += static_cast<float>(frame) * width;
  } else {
    left += static_cast<float>(frame % record->columns) * width;
    top += static_cast<float>(frame / record->columns) * height;
  }
  float drawX = x + record->offsetX;
  float drawY = y + record->offsetY;
  if (owner) drawY += (1.0f - owner->centre_.y) * kAnchorHeight;
  // The record's scale is fixed point with 4096 as 1.0, so 2048 halves the size.
  const float drawScale = static_cast<float>(record->scale) / 4096.0f * scale;
  // Kept so that sprites drawn after the icon get the caller's blend kind back.
  const int previousBlend = drawer->getBlendKind();
  drawer->setBlendKind(record->blend);
  drawer->drawSprite(texture, drawX, drawY, left, top, left + width, top + height, width * 0.5f, height * 0.5f,
                     drawScale, drawScale, rotation);
  drawer->setBlendKind(previousBlend);
}
