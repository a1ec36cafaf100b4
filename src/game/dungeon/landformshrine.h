#pragma once
// CShrineImpl (Shrine): the player stepping onto it while a partner of the
// party lies fallen on the floor brings one of them, chosen at random, back
// to life beside the player, and the shrine goes. With nobody fallen it stays
// for later; partners and enemies pass over it. No item rests on it, and it
// reacts to a floating player too. Main thread only.
#include "game/dungeon/landform.h"

class CShrineImpl : public ILandformImpl {
 public:
  using ILandformImpl::ILandformImpl;

  void Setup() override;
  bool AffectObject(CCommandController& commands, IGameObj* object) override;
  bool AcceptsItem() const override { return false; }
  bool TriggersAt(int, int) const override { return true; }
};
