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

// What the two share: the growth, the hits left and the used mark.
class CGrowingLandformImpl : public ILandformImpl {
 public:
  using ILandformImpl::ILandformImpl;

  bool UpdateTurn(CCommandController& commands, IGameObj* landform) override;
  bool IsPassable() const override { return !IsLastStage(); }
  bool IsShotPassable() const override { return !IsLastStage(); }
  bool AcceptsItem() const override { return used_ != 0; }
  bool IsThrowPassable() const override { return false; }
  bool IsBreakable() const override { return hits_ > 0; }
  bool IsBarragePassable() const override { return false; }
  bool CanBeAttacked(const IGameObj*) const override { return !IsLastStage() && hits_ >= 1; }

  // The blocking stage, which grows no further and is never harvested.
  virtual bool IsLastStage() const = 0;
  int16_t GetGrowth() const { return growth_; }
  int8_t GetHits() const { return hits_; }

 protected:
  // Setup's part: layer 0 laid out for the stage, the texture of the current
  // type, growth 0 and the stage's hits.
  void ShowStage(int16_t width, int16_t height, int16_t offsetX, int16_t offsetY, int8_t hits);
  // The harvest (a strike of the player): the item of the type dropped,
  // the harvest sound and the landform's removal.
  bool Harvest(CCommandController& commands, int32_t otherType);
  // One strike less; at none left, the item of the type (negative: none)
  // dropped and the landform removed. True when it goes.
  bool WearDown(CCommandController& commands, int32_t otherType);

 private:
  int16_t growth_ = 0;
  int8_t hits_ = 2;
  uint8_t used_ = 0;
};

class CBambooImpl : public CGrowingLandformImpl {
 public:
  using CGrowingLandformImpl::CGrowingLandformImpl;

  void Setup() override;
  bool OnAttacked(CCommandController& commands, IGameObj* attacker) override;
  bool OnBroken(CCommandController& commands, IGameObj* attacker) override;
  bool IsLastStage() const override;
};

class CMushroomImpl : public CGrowingLandformImpl {
 public:
  using CGrowingLandformImpl::CGrowingLandformImpl;

  void Setup() override;
  bool OnAttacked(CCommandController& commands, IGameObj* attacker) override;
  bool OnBroken(CCommandController& commands, IGameObj* attacker) override;
  bool IsLastStage() const override;
};

// Turn ends a growing landform spends at one stage.
inline constexpr int16_t kLandformStageTurns = 250;
// The sound of a harvest or a dig (SE0328).
inline constexpr int kLandformHarvestSound = 171;
