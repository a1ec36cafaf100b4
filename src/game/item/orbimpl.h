#pragma once
// COrbImpl: an orb item (category Orb, item type = orb type). It carries one
// orb of its type and, used on another item, hands a copy of it over: the
// target's Combine takes it (equipment adds or merges it) or refuses it.
//
// Its prices, sort order and allowed categories come from the orb type's
// description; its names from the orb it carries (an orb item is named after
// its orb, the target of a targeted orb included). Its record is the orb's
// record. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "game/item/item.h"

class COrbImpl : public IItemImpl {
 public:
  COrbImpl();
  ~COrbImpl() override;

  // The kind's state is the orb's record (nothing without an orb); Load
  // replaces the orb with the one read, none when it cannot be read.
  void Save(BinaryWriter& writer) const override;
  void Load(BinaryReader& reader) override;
  // The base checks, and an orb of the item's own type must be present.
  bool Validate() override;
  // The base copy, then a copy of the other's orb (none when it has none).
  bool CopyFrom(const IItemImpl& other) override;
  // The base comparison, and both orbs present and equal.
  bool IsSameItem(const IItemImpl& other) const override;

  // The run's made-up name for the type where there is one, else the orb's name.
  const char* GetNameText() const override;
  std::string GetRealName() const override;
  // The unidentified texts while the item is unidentified, else the orb's;
  // empty without an orb.
  std::string GetYomi() const override;
  std::string GetCaption() const override;
  // The description's price of the type (not a target's): halved when
  // cursed, then 1000 more when blessed; 0 without a description.
  int GetBuyPrice() const override;
  int GetSellPrice() const override;
  // Queues ApplyToItem (user, chosenItem) as a deferred call `delay` seconds
  // in. The orb item must outlive the sequence: the use action deletes it
  // once the sequence has played.
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  unsigned GetSortOrder() const override;
  // A new orb of the type with its description's defaults; true.
  bool LoadDesc() override;
  const OrbData* GetOrbData() const override { return orbData_.get(); }

  // Offers the orb to `target` and says in the message log what came of it;
  // an equipped target's wearer gets its status worked out again. The orb
  // item stays (its use action removes it). Nothing without a target.
  void ApplyToItem(CActor* user, IItemImpl* target);
  // A copy of `orb` replaces the carried orb; false (nothing changes) for no
  // orb or an orb of another type.
  bool SetOrbData(const OrbData* orb);
  // Whether the description lets any of the equipment categories of the
  // eOrbFlags mask take the orb.
  bool AllowsCategories(uint32_t orbFlags) const;

 private:
  int AdjustPrice(uint32_t price) const;

  std::unique_ptr<OrbData> orbData_;
};
