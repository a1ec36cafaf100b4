#pragma once
// COtherImpl: an item of category Other, the goods without behaviour of their
// own (scripts and other code give them meaning) and the base of the Other
// kinds. Its prices come from the type's Other description: halved when
// cursed, then 1000 more when blessed; 0 without a description.
//
// The kinds here: the experience pieces (DreamPiece to an actor, DesirePiece
// to equipment), the mimic item named and priced after its disguised enemy,
// the bakeable bamboo shoots (Takenoko), the surprise balls and orb-slot
// items used on a chosen piece of equipment, and fuel. Money is in
// moneyimpl.h. Main thread only.
#include <cstdint>
#include <string>

#include "game/item/item.h"

class CEquipImpl;

class COtherImpl : public IItemImpl {
 public:
  int GetBuyPrice() const override { return Price(true); }
  int GetSellPrice() const override { return Price(false); }

 protected:
  // The description price with the cursed and blessed adjustments.
  int Price(bool buy) const;
  int AdjustPrice(uint32_t price) const;
  // The no-effect line as a log step at the delay.
  static void QueueNoEffect(CCommandController& sequence, float delay);
  // After equipment gained experience: a worn item in a bag refreshes its
  // holder's equipment frames and queues the holder's level check; any other
  // logs its new level when it changed.
  static void SettleEquipmentExp(CEquipImpl& equipment);
};

// Experience pieces: a value of experience (filled by whoever made the piece).
class ExpPiece : public COtherImpl {
 public:
  // State record: the value, u64; a record without it reads 0.
  void Save(BinaryWriter& writer) const override;
  void Load(BinaryReader& reader) override;
  bool CopyFrom(const IItemImpl& other) override;
  bool IsSameItem(const IItemImpl& other) const override;
  // The hit roll; a cursed piece deals 1, an uncursed one acts through OnThrowHit.
  bool CalcThrowDamage(ItemThrowHit& hit) override;

  uint64_t value_ = 0;
};

// Its value joins the experience of the player or the partner that uses it or is hit.
class DreamPiece final : public ExpPiece {
 public:
  static constexpr int16_t kType = 62;  // its Other type
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  void OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t throwFlags,
                  float delay) override;

 private:
  void Give(CCommandController& sequence, CActor* actor, float delay);
};

// Its value joins the experience of the chosen equipment, or of one worn by the actor hit.
class DesirePiece final : public ExpPiece {
 public:
  static constexpr int16_t kType = 63;  // its Other type
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  void OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t throwFlags,
                  float delay) override;

 private:
  void Give(CCommandController& sequence, CActor* actor, IItemImpl* equipment, float delay);
};

// Goods standing for a disguised enemy of a kind (rank 0..4) and a level.
class MimicItem final : public COtherImpl {
 public:
  // The kind and level drawn from the game generator.
  MimicItem();
  bool CopyFrom(const IItemImpl& other) override;
  // The enemy's name for its kind, then its level when 1 or more.
  void Refresh() override;
  const char* GetNameText() const override { return name_.c_str(); }
  int GetBuyPrice() const override;
  int GetSellPrice() const override;
  void SetMimicInfo(int16_t kind, int16_t param) override;
  // It keeps its disguise.
  void ClearMimicInfo() override {}

  // The price of the disguise before the cursed and blessed adjustments.
  uint32_t DisguisePrice() const;
  static constexpr uint32_t kMaxPrice = 197999;

 private:
  std::string name_;
};

// Bamboo shoots: the inventory's baking turns them into food.
class Takenoko final : public COtherImpl {
 public:
  bool IsBakeable() const override { return true; }
};

// Experience for the chosen equipment: 500, a quarter level, or up to the next level.
class SurpriseBall final : public COtherImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  // The experience the type gives the equipment now, held at the maximum level's need.
  static uint32_t GrantFor(int16_t type, const CEquipImpl& equipment);
  static void Grant(int16_t type, IItemImpl* equipment);
};

// One more orb slot: Shirikodama for a weapon or shield, ThousandGruidae for an amulet.
class OrbSlotGoods final : public COtherImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  // Whether the item may take one more slot from this kind.
  bool Fits(const IItemImpl* item) const;
};

// Fuel: a random amount by type, up to 99,999 carried.
class QUIBFuel final : public COtherImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  // The amount the type gives with `carried` fuel: drawn, then cut to stay below 100,000.
  static uint32_t AmountFor(int16_t type, uint32_t carried);
};
