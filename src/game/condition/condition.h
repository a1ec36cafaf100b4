#pragma once
// Condition: the live object of one active condition type on one actor. The
// durable state of the type (active, duration, elapsed turns, a counter) is
// its slot in the owner's ConditionSet; the object carries the type's
// behaviour through the hooks below, which the set's passes call, and the
// animated icon drawn over the owner. The set owns the objects; every removal
// runs OnRemove before the object is destroyed. Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/resource/texturehandle.h"

class CActor;
class ConditionSet;
struct DamageRequest;
struct DamageResult;
struct DeadInfo;
namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}
namespace vx {
class Texture;
}

// Bits of a slot's flags.
namespace ConditionSlotFlag {
inline constexpr uint16_t Active = 0x1;
inline constexpr uint16_t Innate = 0x2;    // given by the status data or equipment: never ticks, survives floors
inline constexpr uint16_t NoExpiry = 0x4;  // the duration is not counted
}  // namespace ConditionSlotFlag

// The saved state of one condition type.
struct ConditionSlot {
  uint16_t flags = 0;
  int16_t duration = 0;  // turns
  int16_t counter = 0;   // a per-type counter (charges, steps, a percentage)
  float elapsed = 0.0f;  // turns counted so far, fractional when the rate is not 1

  bool IsActive() const { return (flags & ConditionSlotFlag::Active) != 0; }
};

class Condition {
 public:
  Condition() = default;
  Condition(const Condition&) = delete;
  Condition& operator=(const Condition&) = delete;
  // Releases the icon texture.
  virtual ~Condition() = default;

  // Stores the owner, its set and the slot of the object's type, and sets up
  // the icon: a type with an icon record starts at a random point of its
  // cycle (one draw of the game generator, or `iconDraw` when a presentation
  // made that draw ahead) so that several actors' icons do not animate in
  // step, and takes its sheet from the status-effect textures.
  virtual void Attach(CActor* owner, ConditionSet* set, ConditionSlot* slot, std::optional<uint32_t> iconDraw);
  // The applied message of the type (text; "" when the text pool lacks it).
  virtual const char* GetCaptionText() const;
  // The eConditionType value; -1 for the base.
  virtual int GetType() const { return -1; }
  virtual void UpdateIcon(float dt);
  virtual void DrawIcon(Orrin::Graphics::IOrrinSpriteDraw* drawer, float x, float y);
  // Starts or refreshes the condition on its slot; a negative duration asks
  // for the kind's default. False refuses.
  virtual bool Apply(int duration) = 0;
  // Clears the slot's active bit.
  virtual void OnRemove();
  // At the start of the owner's turn; true removes the condition.
  virtual bool OnOwnerTurn() { return false; }
  // Once per turn; true when the condition has run out. Innate and endless
  // slots never run out; the others count the set's tick rate.
  virtual bool Tick();
  virtual bool EndsAtTurnBegin() { return false; }
  virtual bool EndsAtTurnEnd() { return false; }
  virtual void FilterIncomingDamage(DamageResult& result, DamageRequest& request);
  virtual bool EndsOnDamage(const DamageResult& result);
  virtual bool OnOwnerDeath(const DeadInfo& info);
  virtual bool MatchesTargetList(const std::vector<CActor*>& actors);
  // False for an innate slot.
  virtual bool IsRemovable() const;
  virtual void SetSourceActor(CActor* source);

  int GetDuration() const { return slot_ ? slot_->duration : 0; }
  void SetDuration(int duration) {
    if (slot_) slot_->duration = static_cast<int16_t>(duration);
  }
  void SetElapsed(float elapsed) {
    if (slot_) slot_->elapsed = elapsed;
  }
  int GetCounter() const { return slot_ ? slot_->counter : 0; }
  void SetCounter(int counter) {
    if (slot_) slot_->counter = static_cast<int16_t>(counter);
  }
  bool IsBad() const { return IsBadType(GetType()); }
  const char* GetNameText() const;
  int GetIcon() const { return icon_; }
  float GetIconTime() const { return iconTime_; }
  float GetIconPeriod() const { return iconPeriod_; }

  // The flag word's questions by type value.
  static bool IsBadType(int type);
  static bool IsConvertibleToDamage(int type);
  static bool IsDivertedByCounterCurse(int type);
  static bool IsShownInBalloon(int type);
  static bool IsReapplicable(int type);
  static bool IsFloorPersistent(int type);
  // A bad type that clearing the bad conditions (cures) removes: every bad
  // type but the floor-persistent ones.
  static bool IsCurableBadType(int type);
  // Applied message and area message of a type ("" when missing).
  static const char* GetCaptionText(int type);
  static const char* GetDescriptionText(int type);
  // The name of a type ("" when missing).
  static const char* GetNameText(int type);

 protected:
  TextureHandlePtr iconTexture_{nullptr};
  CActor* owner_ = nullptr;
  ConditionSet* set_ = nullptr;
  ConditionSlot* slot_ = nullptr;
  int icon_ = -1;
  float iconTime_ = 0.0f;
  float iconPeriod_ = 0.0f;
};

// A new, unattached object of the type's class; null outside 0..59.
Condition* CreateCondition(ConditionSet* set, int type);

// Draws frame (int)(frames per second x time) of an icon record centred at
// (x, y) plus the record's offset, moved down by (1 - the owner's vertical
// anchor) x 170 when an owner is given, at the record's scale times `scale`,
// rotated by `rotation` radians, with the record's blend kind. Nothing for a
// missing record, drawer or texture.
void DrawConditionIcon(Orrin::Graphics::IOrrinSpriteDraw* drawer, vx::Texture* texture, float x, float y, int icon,
                       float iconTime, const CActor* owner, float scale, float rotation);
// The status-effect sheet of an icon record, held by `handle` (priority 1,
// queued load); nothing without the game's texture container.
void AcquireConditionIconSheet(TextureHandlePtr& handle, int icon);
