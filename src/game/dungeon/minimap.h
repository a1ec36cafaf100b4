#pragma once
// CMiniMap: the overlay map of the floor drawn over the dungeon view. The
// explored ground as 10 x 10 pixel tiles chosen by edge shape, and markers for
// the player, friends, enemies, non-player actors, items and landforms, all as
// one indexed triangle list over the small minimap atlas (minimapatlas.h).
//
// The mesh is rebuilt only when something changed (the dirty mark), and then
// at most once a frame, inside Draw. The picture is placed on the 1280 x 720
// canvas by the game setting's minimap option (0 left, 1 centre, 2 right, 3
// off); floors wider than 60 or taller than 40 cells use the reduced mode,
// which scrolls so that the player's room (or the player) stays inside the
// box x 200..1080, y 200..520.
//
// The floor owns one per floor (made by the floor set-up, dropped by the
// floor clean-up). The map and the object manager are not owned. Main thread
// only.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/graphics/vertex48.h"
#include "game/dungeon/dungeonmap.h"
#include "game/resource/texturehandle.h"

class CActor;
class CGameObjManager;

namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}
namespace vx {
class Texture;
}

class CMiniMap final : public IMiniMap {
 public:
  static constexpr int CellPixels = 10;
  // The largest floor placed whole; a larger one scrolls.
  static constexpr int PlacedWidth = 60;
  static constexpr int PlacedHeight = 40;
  // The box the reduced mode keeps the player's room (or the player) in.
  static constexpr int BoxLeft = 200;
  static constexpr int BoxRight = 1080;
  static constexpr int BoxTop = 200;
  static constexpr int BoxBottom = 520;
  // The minimap option that hides the minimap.
  static constexpr int OptionHidden = 3;

  // Orbs the markers ask about: one shows every actor, one every item.
  static constexpr int SplashOrb = 88;
  static constexpr int ItemSenseOrb = 87;

  // The game setting's minimap option (0..3); by default the services record's.
  using OptionSource = std::function<int()>;
  // Whether the actor's equipment carries the orb; none until the equipment
  // code answers it.
  using OrbQuery = std::function<bool(const CActor& actor, int orb)>;
  // The floor status's floor flags; by default the game's.
  using FloorFlagsSource = std::function<uint32_t()>;

  CMiniMap();
  ~CMiniMap() override;

  void SetOptionSource(OptionSource source) { option_ = std::move(source); }
  void SetOrbQuery(OrbQuery query) { orbQuery_ = std::move(query); }
  void SetFloorFlagsSource(FloorFlagsSource source) { floorFlags_ = std::move(source); }

  // Binds the floor, sizes the buffers for its worst case (two quads a cell)
  // and places the explored area.
  void Setup(CDungeonMap* map, CGameObjManager* objects);
  // Places the explored area again (and follows the player when reduced).
  void Rebuild() override;
  void Refresh(bool keepSmallRoom) override;
  void FitExplored();
  void Follow(bool onlyWhenNeeded);
  // Rebuilds the mesh when dirty, then draws it in one call. Nothing with
  // option 3 or without the atlas texture.
  void Draw(Orrin::Graphics::IOrrinSpriteDraw* drawer, vx::Texture* texture);
  // The floor's draw: with the atlas taken by LoadAtlas.
  void Draw(Orrin::Graphics::IOrrinSpriteDraw* drawer) override { Draw(drawer, atlas_ ? atlas_.resolve() : nullptr); }
  // Takes the atlas texture (loaded at once) from the container; false when
  // there is no container or it has no such entry.
  bool LoadAtlas(CTextureContainer* container, int32_t group, int32_t entry);

  void SetVisible(bool visible) override { visible_ = visible; }
  bool IsVisible() const override { return visible_; }
  void SetAccent(bool accent) override { accent_ = accent; }
  bool GetAccent() const override { return accent_; }
  void SetShowAll(bool showAll) override { showAll_ = showAll; }
  void Invalidate() override { dirty_ = true; }

  bool IsReduced() const { return width_ > PlacedWidth || height_ > PlacedHeight; }
  bool IsDirty() const { return dirty_; }
  bool GetShowAll() const { return showAll_; }
  int32_t GetOffsetX() const { return offsetX_; }
  int32_t GetOffsetY() const { return offsetY_; }
  void SetOffset(int32_t x, int32_t y) {
    offsetX_ = x;
    offsetY_ = y;
  }
  // The last mesh built.
  uint16_t GetVertexCount() const { return vertexCount_; }
  int32_t GetTriangleCount() const { return triangleCount_; }
  const Orrin::Graphics::Vertex48* GetVertices() const { return vertices_.data(); }
  const uint16_t* GetIndices() const { return indices_.data(); }
  // How many meshes were built (one at most per Draw).
  int GetBuildCount() const { return buildCount_; }
  // Whether the actor's equipment carries the orb, as the marks ask it.
  bool HasOrb(const CActor& actor, int orb) const { return orbQuery_ && orbQuery_(actor, orb); }

  // The edge shape of a ground cell; a missing neighbour counts as a wall.
  static int EdgeShapeOf(const CCell& cell);

 private:
  int Option() const;
  uint32_t FloorFlags() const;
  void BuildMesh(float texelScaleX, float texelScaleY);
  void BuildCellMesh();
  void BuildObjectMesh();
  void AddMarkers(const CActor& viewer, eGameObjType type, bool trip, uint32_t floorFlags);
  // A quad of w x h cells at cell (x, y) showing a piece.
  void AddQuad(int x, int y, int piece, int w = 1, int h = 1);
  bool IsExplored(int x, int y) const;

  CDungeonMap* map_ = nullptr;
  CGameObjManager* objects_ = nullptr;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t offsetX_ = 0;
  int32_t offsetY_ = 0;
  // The mesh being built, within room reserved for quadLimit_ quads (16-bit
  // indices): the storage never moves once set up.
  std::vector<Orrin::Graphics::Vertex48> vertices_;
  std::vector<uint16_t> indices_;
  size_t quadLimit_ = 0;
  uint16_t vertexCount_ = 0;
  int32_t triangleCount_ = 0;
  bool visible_ = true;
  bool accent_ = false;
  bool showAll_ = false;
  bool dirty_ = true;
  float texelScaleX_ = 0.0f;
  float texelScaleY_ = 0.0f;
  std::vector<uint8_t> marks_;  // covered cells, then marked cells, one byte a cell
  int buildCount_ = 0;
  OptionSource option_;
  OrbQuery orbQuery_;
  FloorFlagsSource floorFlags_;
  TextureHandlePtr atlas_;
};
