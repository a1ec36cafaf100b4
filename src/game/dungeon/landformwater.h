#pragma once
// The water landforms. CPuddleImpl: a short-lived patch of water that spoils
// food lying in it and dries up at its 10th turn end, or at once when a
// Jarvessa steps in. Right after placement it refuses items until its first
// turn end, so food dropped beside it does not roll in and spoil twice.
// CIcicleImpl: a block of ice that stops walkers, items, throws and shots,
// breaks at the first strike and melts into a puddle at its 15th turn end.
// Main thread only.
//
// The characters whose strength depends on water nearby look at puddles on
// and around their cell themselves; a puddle's placement and vanishing tell
// the actors on and around its cell (NotifyNearbyWaterChanged).
#include <cstdint>

#include "game/dungeon/landform.h"

class CPuddleImpl : public ILandformImpl {
 public:
  static constexpr int16_t kLifeTurns = 10;

  using ILandformImpl::ILandformImpl;

  void Setup() override;
  void OnPlaced() override;
  // A Jarvessa dries the puddle up; food with a spoiled form queues its spoiling.
  bool AffectObject(CCommandController& commands, IGameObj* object) override;
  bool UpdateTurn(CCommandController& commands, IGameObj* landform) override;
  bool AcceptsItem() const override { return takesItems_ != 0; }

  // Leaves the floor.
  void Vanish();
  // The food where it lies becomes its spoiled form; unpaid shop food is
  // charged while the player stands in the shop. Nothing when the item is no
  // longer spoilable food or no spoiled item can be made.
  void SpoilFood(CItem* object);

  int16_t GetAge() const { return age_; }
  bool TakesItems() const { return takesItems_ != 0; }

 private:
  int16_t age_ = 0;
  uint8_t takesItems_ = 1;
};

class CIcicleImpl : public ILandformImpl {
 public:
  static constexpr int16_t kMeltTurns = 15;

  using ILandformImpl::ILandformImpl;

  void Setup() override;
  bool OnAttacked(CCommandController& commands, IGameObj* attacker) override;
  bool UpdateTurn(CCommandController& commands, IGameObj* landform) override;
  bool IsPassable() const override { return false; }
  bool IsShotPassable() const override { return false; }
  bool AcceptsItem() const override { return false; }
  bool IsThrowPassable() const override { return false; }
  bool IsBreakable() const override { return hits_ > 0; }
  bool IsBarragePassable() const override { return false; }

  int16_t GetAge() const { return age_; }
  int16_t GetHits() const { return hits_; }

 private:
  int16_t age_ = 0;
  int16_t hits_ = 1;
};
