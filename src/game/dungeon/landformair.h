#pragma once
// The two currents of air. CUpdraftImpl lifts an actor that enters it into
// the air (Float, without time limit) and is used up one time in four.
// CTurbulentAirImpl blows a floating actor away to another place and hurls a
// thrown item on, one cell shorter, towards the nearest actor; with no reach
// left the item drops beside it. Used up one time in twenty. Under three
// characters either turns into another landform on the spot. Main thread only.
#include <cstdint>

#include "game/dungeon/landform.h"

class CUpdraftImpl : public ILandformImpl {
 public:
  static constexpr int16_t kSkillId = 665;
  static constexpr int kUsedUpPercent = 25;

  using ILandformImpl::ILandformImpl;

  void Setup() override;
  bool AffectObject(CCommandController& commands, IGameObj* object) override;
  bool AcceptsItem() const override { return false; }
  bool TriggersAt(int, int) const override { return true; }
};

class CTurbulentAirImpl : public ILandformImpl {
 public:
  static constexpr int kUsedUpPercent = 5;

  using ILandformImpl::ILandformImpl;

  void Setup() override;
  bool AffectObject(CCommandController& commands, IGameObj* object) override;
  bool OnThrownItemLands(CCommandController& commands, CItem* item, CActor* thrower, int range, float delay) override;
  bool CatchesThrownItems() const override { return true; }
  bool AcceptsItem() const override { return false; }
  bool IsThrowPassable() const override { return false; }
  bool TriggersAt(int, int) const override { return true; }

  // The direction (eDirectionType) a thrown item flies on from the air's
  // cell: towards the nearest actor on the eight lines, ties and empty lines
  // by one draw of the game generator.
  int ChooseDirection() const;
};

// The current turns into another landform on its cell when one of the three
// characters stands in it; true when it did.
bool TransformCurrentUnder(CLandform& current, const CActor& actor);
