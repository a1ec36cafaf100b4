#pragma once
// The wall-breaking tests' floor parts: a map layer that notes the cells it is
// told to redraw, and a minimap that counts its rebuilds.
#include <memory>
#include <vector>

#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/map/layers/maplayer.h"

namespace orrin::test {

class RedrawNotingLayer final : public IMapLayer {
 public:
  explicit RedrawNotingLayer(std::vector<Orrin::Primitive::QzPoint>* redrawn) : redrawn_(redrawn) {}
  eMapType GetMapType() const override { return eMapType::ProceduralMap; }
  void Build(const CDungeonMap&, const FixedMapLayer*) override {}
  void LoadTextures(int32_t) override {}
  void Update(float) override {}
  void Draw(const CDungeonCamera&) override {}
  void UpdateCell(const CCell& cell) override { redrawn_->push_back(cell.GetPoint()); }

 private:
  std::vector<Orrin::Primitive::QzPoint>* redrawn_;
};

class RebuildCountingMiniMap final : public IMiniMap {
 public:
  explicit RebuildCountingMiniMap(int* rebuilds) : rebuilds_(rebuilds) {}
  void Refresh(bool) override {}
  void Rebuild() override { ++*rebuilds_; }

 private:
  int* rebuilds_;
};

// Gives the map one noting layer and a counting minimap.
inline void FitWallBreakParts(CDungeonMap& map, std::vector<Orrin::Primitive::QzPoint>* redrawn, int* rebuilds) {
  map.AddMapLayer(std::make_unique<RedrawNotingLayer>(redrawn));
  map.SetMiniMap(std::make_unique<RebuildCountingMiniMap>(rebuilds));
}

}  // namespace orrin::test
