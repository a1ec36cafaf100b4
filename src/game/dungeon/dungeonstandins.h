#pragma once
// The head-up display as the visit holds it until its own screens exist:
// every operation the dungeon calls is here and draws nothing. The message
// log's view is its own (messagelogview.h). Main thread only.
#include <cstdint>

#include "game/dungeon/messagelogview.h"

class CActor;

class HUDController {
 public:
  bool Create() { return true; }
  void Update(float) {}
  void Draw() {}
  void ChangeActor(int32_t actorType) { actorType_ = actorType; }
  void ShowFloorFrame(const CActor*) {}
  void SetModeIconVisible(bool) {}
  // 0 the easy status layout, 1 the standard one.
  void SelectStatusLayout(int32_t /*layout*/) {}
  // The player's (0) or the partners' (1) equipment frames show the items' new experience.
  void RefreshEquipmentFrames(int32_t which) { ++equipmentRefreshes_[which == 0 ? 0 : 1]; }
  int32_t GetEquipmentRefreshes(int32_t which) const { return equipmentRefreshes_[which == 0 ? 0 : 1]; }
  void SetHidden(bool hidden) { hidden_ = hidden; }
  bool IsHidden() const { return hidden_; }
  int32_t GetActorType() const { return actorType_; }

 private:
  int32_t actorType_ = -1;
  bool hidden_ = false;
  int32_t equipmentRefreshes_[2] = {0, 0};
};
