#pragma once
// The landforms that hold one item of the floor's tables until the player
// takes it out. Main thread only.
//
// CBasketImpl (ClearSkyBasket, CloudyBasket): filled from its type's basket
// table when placed; the player opens it with the attack key while standing
// on it, and it vanishes in a puff of smoke, dropping the item on its cell.
// CDepositImpl: something buried, drawn on the ground; when placed it takes a
// find from the deposit table at the floor's excavation rate, junk otherwise.
// The player's strike digs it up; left alone for 200 turn ends it goes with
// its item.
//
// While held, the item's location is Held and its holder the landform. A
// landform removed with its item still inside (floor end, scripts, age)
// deletes it, unrescued.
#include <cstdint>
#include <vector>

#include "game/dungeon/landform.h"

class IItemImpl;
struct ItemTableEntry;

// What a basket and a deposit share: the held item.
class CHoldingLandformImpl : public ILandformImpl {
 public:
  using ILandformImpl::ILandformImpl;
  ~CHoldingLandformImpl() override;

  IItemImpl* GetHeldItem() const { return held_; }

 protected:
  // A weighted pick of the entries made into an item and held; nothing
  // without entries, and a line naming the dungeon, floor and table when the
  // item cannot be made.
  void HoldPicked(const std::vector<const ItemTableEntry*>& entries, const char* table);
  void Hold(IItemImpl* item);
  // The held item dropped at the landform's cell after the current action.
  void DropHeld();

 private:
  IItemImpl* held_ = nullptr;
};

class CBasketImpl : public CHoldingLandformImpl {
 public:
  using CHoldingLandformImpl::CHoldingLandformImpl;

  void Setup() override;
  void OnPlaced() override;
  bool OnActionKey(CCommandController& commands, IGameObj* player) override;
  bool TakesActionKey() const override { return true; }
  bool AcceptsItem() const override { return opened_ != 0; }
  bool IsBarragePassable() const override { return false; }

  bool IsOpened() const { return opened_ != 0; }

 private:
  uint8_t opened_ = 0;
};

class CDepositImpl : public CHoldingLandformImpl {
 public:
  static constexpr int16_t kLifeTurns = 200;

  using CHoldingLandformImpl::CHoldingLandformImpl;

  void Setup() override;
  void OnPlaced() override;
  bool UpdateTurn(CCommandController& commands, IGameObj* landform) override;
  bool OnBroken(CCommandController& commands, IGameObj* player) override;
  bool CanBeAttacked(const IGameObj*) const override { return dug_ == 0; }
  bool AcceptsItem() const override { return dug_ != 0; }

  int16_t GetAge() const { return age_; }
  bool IsDug() const { return dug_ != 0; }

 private:
  int16_t age_ = 0;
  uint8_t dug_ = 0;
};
