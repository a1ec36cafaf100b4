#pragma once
// Behaviours whose state hangs on water beside their actor hear a puddle
// come and go: the puddle tells every actor on its cell and around it, and
// those whose behaviour watches water re-check. Main thread only.
#include "game/dungeon/qzpoint.h"

class CDungeonMap;

class NearWaterWatcher {
 public:
  virtual void OnNearbyWaterChanged() = 0;

 protected:
  NearWaterWatcher() = default;
  ~NearWaterWatcher() = default;
  NearWaterWatcher(const NearWaterWatcher&) = default;
  NearWaterWatcher& operator=(const NearWaterWatcher&) = default;
};

// Every live actor on the cell or one of its eight neighbours whose
// behaviour watches water re-checks it.
void NotifyNearbyWaterChanged(const CDungeonMap& map, const Orrin::Primitive::QzPoint& centre);
