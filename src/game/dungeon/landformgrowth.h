#pragma once
// The landforms that grow by themselves, one stage every 250 turn ends, into
// a blocking last stage. Main thread only.
//
// CBambooImpl: BambooShootChild -> BambooShoot -> Bamboo. The player's strike
// harvests a shoot for a bamboo-shoot item; any other hit cuts it down (one
// hit), and a grown bamboo, which blocks everything, falls to two.
// CMushroomImpl: SmallMushroom -> Mushroom -> BigMushroom. The player's strike
// harvests a small or ordinary one for a mushroom item; anyone else's strike
// wears it down. A big one blocks walkers and shots, cannot be harvested and
// breaks after two strikes, leaving a mushroom.
//
// An actor standing on the cell when it turns blocking is warped off it.
// Both refuse items until they are harvested or broken, so the dropped item
// may land on their own cell.
#include <cstdint>

#include "game/dungeon/landform.h"

class CBambooImpl : public ILandformImpl {
 public:
  using ILandformImpl::ILandformImpl;

  void Setup() override;
  bool UpdateTurn(CCommandController& commands, IGameObj* landform) override;
  bool OnAttacked(CCommandController& commands, IGameObj* attacker) override;
  bool OnBroken(CCommandController& commands, IGameObj* attacker) override;
  bool IsPassable() const override { return !IsGrown(); }
  bool IsShotPassable() const override { return !IsGrown(); }
  bool AcceptsItem() const override { return harvested_ != 0; }
  bool IsThrowPassable() const override { return false; }
  bool IsBreakable() const override { return hits_ > 0; }
  bool IsBarragePassable() const override { return false; }
  bool CanBeAttacked(const IGameObj*) const override { return !IsGrown() && hits_ >= 1; }

  bool IsGrown() const;
  int16_t GetGrowth() const { return growth_; }
  int8_t GetHits() const { return hits_; }

 private:
  int16_t growth_ = 0;
  int8_t hits_ = 2;
  uint8_t harvested_ = 0;
};

class CMushroomImpl : public ILandformImpl {
 public:
  using ILandformImpl::ILandformImpl;

  void Setup() override;
  bool UpdateTurn(CCommandController& commands, IGameObj* landform) override;
  bool OnAttacked(CCommandController& commands, IGameObj* attacker) override;
  bool OnBroken(CCommandController& commands, IGameObj* attacker) override;
  bool IsPassable() const override { return !IsBig(); }
  bool IsShotPassable() const override { return !IsBig(); }
  bool AcceptsItem() const override { return used_ != 0; }
  bool IsThrowPassable() const override { return false; }
  bool IsBreakable() const override { return hits_ > 0; }
  bool IsBarragePassable() const override { return false; }
  bool CanBeAttacked(const IGameObj*) const override { return !IsBig() && hits_ >= 1; }

  bool IsBig() const;
  int16_t GetGrowth() const { return growth_; }
  int8_t GetHits() const { return hits_; }

 private:
  int16_t growth_ = 0;
  int8_t hits_ = 2;
  uint8_t used_ = 0;
};

// Turn ends a growing landform spends at one stage.
inline constexpr int16_t kLandformStageTurns = 250;
// The sound of a harvest or a dig (SE0328).
inline constexpr int kLandformHarvestSound = 171;
