#pragma once
// CBogImpl: the bog (type Bog), a ground decal. It binds every actor that
// ends an action in it (a floating one passes over) and swallows every item
// that comes to rest in it but a stair; natural water it swallows makes the
// bind last 2 turns longer. Each time it acts it may dry up (1 in 100), after
// which it still finishes what it was doing. Until its first turn end it
// refuses actors and items, so nothing is placed on it right away. Main
// thread only.
#include <cstdint>

#include "game/dungeon/landform.h"

class CBogImpl : public ILandformImpl {
 public:
  static constexpr int16_t kSkillId = 660;
  static constexpr int32_t kStartBind = 2;
  // What each natural water swallowed adds to the bind.
  static constexpr int32_t kWaterBind = 2;
  // One time in this many it acts, the bog dries up.
  static constexpr uint32_t kDryUpOdds = 100;

  using ILandformImpl::ILandformImpl;

  void Setup() override;
  bool AffectObject(CCommandController& commands, IGameObj* object) override;
  bool UpdateTurn(CCommandController& commands, IGameObj* landform) override;
  bool IsPassable() const override { return settled_ != 0; }
  bool AcceptsItem() const override { return settled_ != 0; }

  int32_t GetBindDuration() const { return bindDuration_; }
  bool IsSettled() const { return settled_ != 0; }

 private:
  void MaybeDryUp();

  int32_t bindDuration_ = kStartBind;
  uint8_t settled_ = 0;
};
