#pragma once
// The flower landforms. Main thread only.
//
// CFlowerBedImpl (FlowerBed): flowers a Bramolt tends. The player walking
// onto it tramples it; it goes, and each living Bramolt enemy on the floor
// turns on the trampler (the cut-in shows where the viewer sees it).
// Partners and enemies pass over it. The floor's landform removal calls
// Vanish with no trampler: then nobody is turned on.
// CFloweringImpl (Flowering): a blossom a skill makes. It cannot be entered
// before its first turn end; then the first actor of any side to enter it
// gets Flower for good, and it is gone.
#include <cstdint>

#include "game/dungeon/landform.h"

class CActor;

class CFlowerBedImpl : public ILandformImpl {
 public:
  // The cut-in of a Bramolt seeing its flowers trampled.
  static constexpr int kTrampledCutIn = 13;

  using ILandformImpl::ILandformImpl;

  void Setup() override;
  bool AffectObject(CCommandController& commands, IGameObj* object) override;

  // Leaves the floor; trampler: the player who trampled it, or null.
  void Vanish(CActor* trampler);
};

class CFloweringImpl : public ILandformImpl {
 public:
  static constexpr int16_t kSkillId = 684;

  using ILandformImpl::ILandformImpl;

  void Setup() override;
  bool AffectObject(CCommandController& commands, IGameObj* object) override;
  bool UpdateTurn(CCommandController& commands, IGameObj* landform) override;
  bool IsPassable() const override { return ready_ != 0; }

  bool IsReady() const { return ready_ != 0; }

 private:
  uint8_t ready_ = 0;
};
