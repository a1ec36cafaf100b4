#pragma once
// Money (Other type 1) and EndowedMoney (Other type 2): goods that carry an
// amount of coins. Money is named after its amount, stacks with other Money
// (up to kMaxAmount) and hurts by its amount when thrown; the endowed kind
// keeps its database name and never stacks. Main thread only.
#include <cstdint>
#include <string>

#include "game/item/otherimpl.h"

// Whether the item is coins: a Money or an EndowedMoney.
bool IsMoneyItem(const IItemImpl& item);

class Money : public COtherImpl {
 public:
  static constexpr int16_t kType = 1;
  static constexpr uint32_t kMaxAmount = 999999999;

  // State record: the amount, u32; a record without it reads 0.
  void Save(BinaryWriter& writer) const override;
  void Load(BinaryReader& reader) override;
  // The base check and an amount of at most kMaxAmount (the refusal logged with the amount).
  bool Validate() override;
  bool CopyFrom(const IItemImpl& other) override;
  bool IsSameItem(const IItemImpl& other) const override;
  // Another item of the same category and type: its amount joins this one,
  // held at kMaxAmount (a larger stack would fail the next load's check).
  bool Combine(IItemImpl* other) override;
  bool CanCombine(const IItemImpl* other) const override;
  // The name: the money text formatted with the amount.
  void Refresh() override;
  const char* GetNameText() const override { return name_.c_str(); }
  // Thrown: misses an actor that money cannot touch, 1 when cursed, else the
  // battle rules' item damage; the Talvo partner catches it and is healed.
  bool CalcThrowDamage(ItemThrowHit& hit) override;
  // A new item's amount: uniform in [100, 300] (one game draw).
  bool LoadDesc() override;

  uint32_t GetAmount() const { return amount_; }
  void SetAmount(uint32_t amount);

 protected:
  uint32_t amount_ = 0;
  std::string name_;
};

class EndowedMoney : public Money {
 public:
  static constexpr int16_t kType = 2;

  bool Combine(IItemImpl* /*other*/) override { return false; }
  bool CanCombine(const IItemImpl* /*other*/) const override { return false; }
  void Refresh() override {}
  // The database name.
  const char* GetNameText() const override { return IItemImpl::GetNameText(); }
  // A new item's amount: uniform in [1, 100] (one game draw).
  bool LoadDesc() override;
};
