#pragma once
// CBlacksmithImpl: the blacksmith (types Blacksmith and MetalBlacksmith). It
// strengthens one weapon or shield once and then leaves the floor: the weapon
// or shield of the player character or a partner who steps on it (floating
// ones too; enemies are never served), or an item thrown onto it. A thrown
// item of any kind but a stair is taken and dropped on the cell; only a
// weapon or shield below its maximum augment gains anything. The metal
// blacksmith gives three times as much. Main thread only.
#include <cstdint>

#include "game/dungeon/landform.h"

class IItemImpl;

class CBlacksmithImpl : public ILandformImpl {
 public:
  using ILandformImpl::ILandformImpl;

  void Setup() override;
  bool AffectObject(CCommandController& commands, IGameObj* object) override;
  bool OnThrownItemLands(CCommandController& commands, CItem* item, CActor* thrower, int range, float delay) override;
  bool CatchesThrownItems() const override { return true; }
  bool TriggersAt(int, int) const override { return true; }
  // Only once used: the item it took lands on its cell.
  bool AcceptsItem() const override { return used_ != 0; }
  bool IsThrowPassable() const override { return false; }
  bool IsBarragePassable() const override { return false; }

  // Raises a weapon or shield below its maximum augment by the blacksmith's
  // amount and logs it; anything else is left alone without a line.
  void BuildUp(IItemImpl* item);
  // The gain for an item of that maximum augment.
  int32_t GainFor(int32_t maxAug) const;
  bool IsUsed() const { return used_ != 0; }

 private:
  uint8_t used_ = 0;
};
