#pragma once
// CFireImpl: the fire. It burns what stands or lands in it, grows by what it
// burns up, shrinks by itself at every turn end and goes out when its power
// is spent. While it burns, the eight cells around it are marked as beside
// fire; it never sets another cell alight. Its creator sets the source actor
// (the killer in the death records) and then calls Strengthen. Main thread only.
#include <cstdint>
#include <vector>

#include "game/dungeon/landform.h"

class CFireImpl : public ILandformImpl {
 public:
  static constexpr int32_t kStartPower = 25;
  static constexpr int32_t kMaxPower = 40;
  static constexpr int32_t kFeed = 5;   // for each thing burnt up
  static constexpr int32_t kDecay = 2;  // at each turn end
  static constexpr int16_t kSkillId = 662;

  using ILandformImpl::ILandformImpl;

  void Setup() override;
  void OnActorsDied(const std::vector<DeadInfo>& deaths) override;
  bool OnThrownItemLands(CCommandController& commands, CItem* item, CActor* thrower, int range, float delay) override;
  bool CatchesThrownItems() const override { return true; }
  bool AffectObject(CCommandController& commands, IGameObj* object) override;
  bool UpdateTurn(CCommandController& commands, IGameObj* landform) override;
  bool IsThrowPassable() const override { return false; }
  bool TriggersAt(int, int) const override { return true; }

  // Raises power to the value (25 for 0 or less, at most 40); never lowers it.
  void Strengthen(int32_t value);
  // Puts the fire out once: the marks only it kept go, the landform leaves the floor.
  void Extinguish();
  // One actor burnt; false when nothing happened. `died` tells whether the burn kills it.
  bool BurnActor(CCommandController& commands, CActor* actor, bool animated, bool& died);
  // The fire's effect on the player's items, and the thaw of frozen ones.
  void BurnInventory(CActor* actor);
  void ThawInventory(CActor* actor);

  int32_t GetPower() const { return power_; }
  bool IsExtinguished() const { return extinguished_ != 0; }
  CActor* GetSource() const { return source_; }
  void SetSource(CActor* source) { source_ = source; }

 private:
  void UpdateDrawSize();
  void Feed();
  // What follows a burn that happened: the burnt-up line and growth, or the
  // player's items.
  void AfterBurn(CCommandController& commands, CActor* actor, bool died, bool visible);

  int32_t power_ = kStartPower;
  uint8_t extinguished_ = 0;
  CActor* source_ = nullptr;
  CActor* lastBurned_ = nullptr;
};
