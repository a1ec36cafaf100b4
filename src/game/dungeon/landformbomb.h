#pragma once
// CEarthBreakBombImpl: the earth-break bomb (types EarthBreakBomb and
// EarthBreakBombRed), set by an actor with a countdown. It counts down at
// every turn end, turns red in its last turns (maybe at 3 and 2 left, surely
// at 1) and at 0 explodes over the whole floor as an action beside the queue:
// every live actor, the owner too, takes a share of its HP and then a fixed
// hit; once the screen animation is over, every breakable wall falls, loose
// items are destroyed, puddles dry up and fires break out here and there.
// Every hit is worked out when the explosion is built, before any is applied.
// The bomb stands in the way of everything until then. Main thread only.
#include <cstdint>

#include "game/dungeon/landform.h"

class CDungeonMap;

class CEarthBreakBombImpl : public ILandformImpl {
 public:
  static constexpr int16_t kSkillId = 683;
  static constexpr int16_t kStartCountdown = 5;
  // The screen animation of the blast.
  static constexpr unsigned kBlastAnimation = 116;
  // Chance in 100 that a visited cell catches fire.
  static constexpr uint32_t kFirePercent = 10;

  using ILandformImpl::ILandformImpl;

  void Setup() override;
  bool UpdateTurn(CCommandController& commands, IGameObj* landform) override;
  bool IsPassable() const override { return false; }
  bool IsShotPassable() const override { return false; }
  bool AcceptsItem() const override { return false; }
  bool IsThrowPassable() const override { return false; }
  bool IsBarragePassable() const override { return false; }

  // What the placing skill sets (owner may be null).
  void Arm(CActor* owner, int16_t countdown, int16_t power);
  // The explosion's steps; always true.
  bool Explode(CCommandController& commands);
  // Breaks the floor's walls (rows and columns from 1 on; HardWall stays),
  // clears loose items and puddles and sets fires in 10 cells of 100 that
  // hold no other landform, trap or stair. Runs as the blast animation ends,
  // when the bomb may be gone: it takes the floor and the owner's handle.
  static void SetFloorAblaze(CDungeonMap* map, int ownerHandle);

  // The owner while it is still on the floor; null otherwise.
  CActor* GetBombOwner() const;
  int16_t GetCountdown() const { return countdown_; }
  int16_t GetPower() const { return power_; }
  bool HasExploded() const { return exploded_ != 0; }

 private:
  // The owner is kept by handle: it may leave the floor before the blast.
  int32_t ownerHandle_ = -1;
  int16_t countdown_ = kStartCountdown;
  int16_t power_ = 1;
  uint8_t exploded_ = 0;
};
