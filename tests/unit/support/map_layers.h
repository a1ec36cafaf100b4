#pragma once
// Support for the map layer tests: a texture container whose groups 2 and 3
// (the procedural and fixed map chips) have a few subgroups of null-device
// textures, a recording sprite drawer, a camera looking at a given corner,
// and a helper reading a wall or water quarter back as its piece and block.
#include <gtest/gtest.h>

#include <cmath>

#include "game/dungeon/camera.h"
#include "game/files/filesystem.h"
#include "game/map/layers/maplayer.h"
#include "game/map/layers/proceduralmaplayer.h"
#include "fake_texture_source.h"
#include "recording_sprite_draw.h"

namespace orrin::test {

class MapLayerTest : public testing::Test {
 protected:
  static constexpr int kSubgroups = 4;
  static constexpr int kEntries = 4;

  void SetUp() override {
    for (int group : {MapChipProceduralTextureGroup, MapChipFixedTextureGroup}) {
      source.fileCounts[group] = kSubgroups;
      for (int s = 0; s < kSubgroups; ++s) source.subgroupCounts[{group, s}] = kEntries;
    }
    container.setSource(&source);
    ASSERT_TRUE(container.initialize());
    ASSERT_TRUE(container.addGroup(MapChipProceduralTextureGroup, FileGroup::MapchipProcedural, true, 0));
    ASSERT_TRUE(container.addGroup(MapChipFixedTextureGroup, FileGroup::MapchipFixed, true, 0));
  }
  void TearDown() override { container.finalize(); }

  MapLayerServices Services() { return {&sprites, &container}; }

  // A 1280 x 720 view whose top-left corner is (left, top) in floor pixels.
  static CDungeonCamera CameraAt(float left, float top, int width = 1280, int height = 720) {
    CDungeonCamera camera;
    camera.Setup(CDungeonCamera::Fixed, width, height, nullptr);
    camera.SetPosition(left + static_cast<float>(width) / 2.0f, top + static_cast<float>(height) / 2.0f);
    return camera;
  }

  FakeTextureSource source;
  CTextureContainer container;
  RecordingSpriteDraw sprites;
};

// A wall or water quarter read back: its piece 0..15 and its block.
struct PieceBlock {
  int piece = -1;
  int block = 0;
  friend bool operator==(const PieceBlock&, const PieceBlock&) = default;
};
inline PieceBlock ReadQuarter(const ProceduralMapLayer::Quarter& q, bool water) {
  const float strip = water ? 96.0f : 32.0f;
  const int block = water ? 0 : static_cast<int>(q.v / 128.0f);
  const float inBlock = q.v - 128.0f * static_cast<float>(block);
  const int column = static_cast<int>(q.u / 64.0f);
  return {column + (inBlock >= strip ? 8 : 0), block};
}

}  // namespace orrin::test
