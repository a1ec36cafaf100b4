#pragma once
// The power kinds (category Power): picked up or used, they raise one of the
// party's resources kept in the game-state record. Types 0 and 1
// (CPowerImpl) raise the party's power, its barrage count, up to the user's
// maximum; types 2 and 3 (CQuibPointImpl) raise the fuel carried, up to
// GameData::kFuelCarriedLimit. The value is set when the item is placed from
// the floor's item tables or by scripts; the fuel kinds know theirs from the
// type. Both change the resource only when ApplyPower runs, which Use defers
// to the moment its sequence plays. Main thread only.
#include <cstdint>

#include "game/item/item.h"

class CPowerImpl : public IItemImpl {
 public:
  // State record: the value, u32; a record without it reads 0.
  void Save(BinaryWriter& writer) const override;
  void Load(BinaryReader& reader) override;
  bool CopyFrom(const IItemImpl& other) override;
  bool IsSameItem(const IItemImpl& other) const override;
  // Queues ApplyPower (user) on the sequence at the delay.
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosen, float delay) override;
  // Adds the value to the resource; the power is held to the actor's maximum
  // barrage count (no actor: only to the record's own limit).
  virtual void ApplyPower(CActor* actor);

  uint32_t GetValue() const { return value_; }
  void SetValue(uint32_t value) { value_ = value; }

 protected:
  uint32_t value_ = 0;
};

class CQuibPointImpl : public CPowerImpl {
 public:
  // Type 2 carries 2 fuel, type 3 one.
  bool LoadDesc() override;
  // Adds the value to the fuel carried; the actor plays no part.
  void ApplyPower(CActor* actor) override;
};
