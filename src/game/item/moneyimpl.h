#pragma once
// Money (Other type 1) and EndowedMoney (Other type 2): goods that carry an
// amount of coins. What is here so far is the amount: its record, the amount
// a new item draws and the setter the placement and scripts use. Main thread
// only.
#include <cstdint>

#include "game/item/otherimpl.h"

class Money : public COtherImpl {
 public:
  static constexpr int16_t kType = 1;
  static constexpr uint32_t kMaxAmount = 999999999;

  // State record: the amount, u32; a record without it reads 0.
  void Save(BinaryWriter& writer) const override;
  void Load(BinaryReader& reader) override;
  // The base check and an amount of at most kMaxAmount.
  bool Validate() override;
  // A new item's amount: uniform in [100, 300] (one game draw).
  bool LoadDesc() override;

  uint32_t GetAmount() const { return amount_; }
  void SetAmount(uint32_t amount);

 protected:
  uint32_t amount_ = 0;
};

class EndowedMoney : public Money {
 public:
  static constexpr int16_t kType = 2;

  // A new item's amount: uniform in [1, 100] (one game draw).
  bool LoadDesc() override;
};
