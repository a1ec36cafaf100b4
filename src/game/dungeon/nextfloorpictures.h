#pragma once
// NextFloorPictures: the pictures the next floor will need, asked for ahead
// while the player decides at the stairs and while the floor is being left
// (its closing story included), so that the next floor's set-up frame finds
// them decoded instead of loading them at once. They are the sheets of every
// landform the dungeon's tables may put on that floor (its landform row and
// the landform lists of its special rooms), and the pages of the actors its
// floor file places (its characters and enemy kinds) that their standing
// and sleeping frames are drawn from, the ones the set-up loads at once, and
// the ground and water sheets of its drawn layout's map chip. The
// floor file is read ahead for them without running any of its hooks
// (DungeonDescSet::ReadFloorActorsAhead). They are queued at the texture
// container's background priority (load mode 0, priority 0) and held until
// the next floor has been set up and holds its own; the floor's purge on
// leaving spares them meanwhile. Main thread only.
#include <cstdint>
#include <vector>

#include "game/dictionaries/dungeondescset.h"
#include "game/resource/texturehandle.h"

class CTextureContainer;
struct SpriteSheetFrame;

class NextFloorPictures {
 public:
  NextFloorPictures() = default;
  NextFloorPictures(const NextFloorPictures&) = delete;
  NextFloorPictures& operator=(const NextFloorPictures&) = delete;

  // Asks for the pictures of floor number `floor` (1-based), read from floor
  // file `fileEntry` (negative: the one the floor scripts choose), on the
  // container and holds them; nothing when they are held for that floor and
  // file already, and only the release of the others when either differs.
  // Nothing without a container.
  void Queue(CTextureContainer* textures, const DungeonDescSet& desc, int32_t floor, int32_t fileEntry = -1);
  // Lets every held picture go (one a floor took stays with it).
  void Release();
  // The floor the held pictures are for; 0 for none.
  int32_t GetFloor() const { return floor_; }
  size_t GetHeldCount() const { return held_.size(); }

  // The landform sheets (texture ids of the landform archive) the tables may
  // put on the floor, each once, in the tables' order.
  static std::vector<uint16_t> LandformSheetsFor(const DungeonDescSet& desc, int32_t floor);
  // The actor sheets (subgroups of the actor pictures) of the floor's
  // characters and enemy kinds, each once, characters first.
  static std::vector<int32_t> ActorSheetsFor(const DungeonDescSet::FloorActors& actors);
  // The pages (slots of the sheet) a sheet's frame table draws the default
  // standing frames of every direction and the sleeping frames from, each
  // once, in frame order.
  static std::vector<int32_t> StandingPagesOf(const std::vector<SpriteSheetFrame>& frames);

 private:
  void Hold(CTextureContainer& textures, TextureEntry* entry);

  std::vector<TextureHandlePtr> held_;
  int32_t floor_ = 0;
  int32_t fileEntry_ = -1;
};
