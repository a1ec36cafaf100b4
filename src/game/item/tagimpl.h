#pragma once
// CTagImpl: an item of category Tag, a paper charm with up to 10 uses, and
// the base of the twenty tag kinds (tagkinds.h).
//
// Read, a tag's magic flies from the reader along its facing: it passes over
// items and landforms (ApplyToItem) and takes effect on the first actor it
// meets with power 1 (ApplyToActor). Thrown, it acts on the actor hit with
// power equal to its uses. The item-use action calls Use and then
// ConsumeUses(1) (charging an unpaid tag's use price first); the throw action
// calls OnThrowHit. The base keeps the uses and the display name "name(n)",
// the prices per use, combining, the record (one byte of uses) and the steps
// the kinds share: the appear effect, a condition request and the
// shopkeeper warning. Main thread only.
#include <cstdint>
#include <string>

#include "game/dungeon/qzpoint.h"
#include "game/item/basicdescitem.h"

class CCell;
class IGameObj;

// Tag types (eTagType).
enum class eTagType : int16_t {
  AccelerateTag = 0, DecelerateTag, FreezeTag, LevelUpTag, LevelDownTag, ReplaceTag, SilenceTag, BlowOutTag,
  MimicTag, ThunderBoltTag, MetamorphoseTag, CounterGrudgeTag, CounterCurse, UniversalRemedyTag, MagicalTag,
  BurnOutTag, Old10000yen, AllcancelTag, ItemguardTag, LostItem, MaxTag
};
inline constexpr int kTagTypeCount = static_cast<int>(eTagType::MaxTag);

class CTagImpl : public CBasicDescItemImpl {
 public:
  static constexpr uint8_t kMaxUses = 10;
  // Every request a tag makes carries attack kind 10 (eItemBlastCause::Tag)
  // and skill id 584 + type.
  static constexpr uint8_t kAttackKind = 10;
  static constexpr int16_t kSkillBase = 584;
  // The flight's projectile starts at this time and flies this many seconds per pixel.
  static constexpr float kFlightStart = 0.2f;
  static constexpr float kFlightSecondsPerPixel = 0.0005f;

  // One byte of uses; a short record reads 0.
  void Save(BinaryWriter& writer) const override;
  void Load(BinaryReader& reader) override;
  // The base's checks, and at most 10 uses.
  bool Validate() override;
  bool CopyFrom(const IItemImpl& other) override;
  bool IsSameItem(const IItemImpl& other) const override;
  // Any tag that is not a disguised mimic, whatever its type.
  bool CanCombine(const IItemImpl* other) const override;
  // Takes the other's cursed, blessed and frozen marks (blessed wins over
  // cursed) and its uses, up to 10.
  bool Combine(IItemImpl* other) override;
  // Rebuilds the display name: the run's fake name (not in storage) or the
  // real one, then "(uses)".
  void Refresh() override;
  const char* GetNameText() const override { return displayName_.c_str(); }
  // Uses times the description's price per use, halved when cursed, 1000
  // more when blessed.
  int GetBuyPrice() const override;
  int GetSellPrice() const override;
  // Read: the flight (tagflight.cpp).
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  // Thrown: the effect on the actor hit with power = uses.
  void OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t throwFlags,
                  float delay) override;

  // Uses left after taking n (0 at least).
  virtual uint8_t ConsumeUses(int n);
  // Uses after adding n (10 at most).
  virtual uint8_t AddUses(int n);
  // What the read flight does to an item or landform it passes; false: nothing.
  virtual bool ApplyToItem(CCommandController& sequence, CActor* user, IGameObj* object);
  // The tag's effect on an actor with the power; false: none.
  virtual bool ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay);

  uint8_t GetUses() const { return uses_; }
  eTagType GetTagType() const { return static_cast<eTagType>(type_); }
  int16_t GetSkillId() const { return static_cast<int16_t>(kSkillBase + type_); }

  // The per-use prices of an item's tag type; 0 without a description.
  static int GetTagUsePrice(const IItemImpl& item);
  static int GetTagUseSellPrice(const IItemImpl& item);

  // The read flight's walk, without any presentation: from the cell next to
  // the user along its facing, the last visible cell (the endpoint), the
  // actor it stops at, and the arrival time at the endpoint. ApplyToItem
  // runs for every item and landform passed. first is null when the user
  // faces the floor's edge.
  struct Flight {
    CCell* first = nullptr;
    CCell* endpoint = nullptr;
    CActor* hit = nullptr;
    float arrival = 0.0f;
  };
  Flight WalkFlight(CCommandController& sequence, CActor* user);
  // 0.2 s plus 0.0005 s per pixel from the point half a cell ahead of the
  // user to the cell's centre.
  static float FlightTime(const CActor& user, Orrin::Primitive::QzPoint cell);

  // Shared steps of the kinds.
  // The appear effect on the object at the delay (only where the viewer looks unless forced).
  static void PushAppear(CCommandController& sequence, IGameObj* object, float delay, bool force = false);
  // A condition request of this tag (noExpiry: the condition does not run
  // out); whether the target accepted it.
  bool PushCondition(CCommandController& sequence, CActor* user, CActor* target, int condition, int16_t duration,
                     float delay, bool noExpiry = false) const;
  // A shopkeeper (an actor others must not target) gets the warning line and voice now.
  static void WarnIfShopkeeper(const CActor* target);
  static bool IsShopkeeper(const CActor* target);
  // The reader's motion, sound and voice of a read (the flight's step 4).
  static void PushReadMotion(CCommandController& sequence, CActor* user);
  // The flight's projectile from half a cell ahead of the user to the cell's centre, ending at `end`.
  static void PushProjectile(CCommandController& sequence, const CActor& user, Orrin::Primitive::QzPoint cell,
                             float end);

  uint8_t uses_ = 0;
  std::string displayName_;

 protected:
  const BasicItemDesc* FindBasicDesc() const override;
};

// The item's tag part; null when it is no tag.
CTagImpl* AsTag(IItemImpl* impl);
const CTagImpl* AsTag(const IItemImpl* impl);

// A supplied or stocked item's count: a tag's added uses (a negative count
// adds none; at most 10 in all), a gap bag's capacity (at most 9, never below
// its contents). Other kinds ignore it.
void ApplyItemCount(IItemImpl& item, int count);
