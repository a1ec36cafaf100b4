#pragma once
// CDungeonMap: the floor as a grid of cells with its rooms, the viewer and
// the party, and the questions every game rule asks of it: cell and room
// access, directions and distances, free cells, straight lines, passability.
// Lookups outside the grid answer null or -1 and never fail. The dungeon
// visit owns one for the whole visit; main thread only.
//
// Random choices take raw 32-bit draws from the game's shared generator
// (GameRandom); a draw function set with SetRandomDraw takes its place, so
// tests can feed their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/dungeon/cell.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/qzpoint.h"

class CActor;
class CDungeonCamera;
class IGameObj;
class IItemImpl;

class CDungeonMap {
 public:
  using QzPoint = Orrin::Primitive::QzPoint;
  using RandomDraw = std::function<uint32_t()>;

  CDungeonMap();
  virtual ~CDungeonMap();
  CDungeonMap(const CDungeonMap&) = delete;
  CDungeonMap& operator=(const CDungeonMap&) = delete;

  // Makes width x height cells, then links each row by row. Any old grid and
  // rooms go. Sizes past the 16-bit cell index leave the grid empty.
  bool CreateCells(int width, int height);
  void InitCell(CCell& cell, int col, int row);

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  CCell* GetCell(int col, int row) const;
  CCell* GetCellAt(const QzPoint& p) const { return GetCell(p.x, p.y); }
  CCell* GetCellByIndex(int index) const;
  int GetCellCount() const { return static_cast<int>(cells_.size()); }

  // Rooms. Indices handed to the room operations must be valid.
  int AddRoom(std::unique_ptr<DungeonRoom> room);
  int GetRoomCount() const { return static_cast<int>(rooms_.size()); }
  DungeonRoom& GetRoom(int index) const { return *rooms_[index]; }
  int GetRoomIndex(int col, int row) const;
  void GetRoomRect(int index, RoomRect& out) const;
  eRoomType GetRoomType(int index) const { return rooms_[index]->kind; }
  int GetRoomEntranceCount(int index) const { return static_cast<int>(rooms_[index]->entrances.size()); }
  QzPoint GetRoomEntrance(int index, int i) const { return rooms_[index]->entrances[i]; }

  bool CanCutCorner(const CCell* cell, const IGameObj* obj) const;

  // Viewer, party and floor state.
  CActor* GetViewer() const { return viewer_; }
  void SetViewer(CActor* viewer) { viewer_ = viewer; }
  std::vector<CActor*>& GetFriends() { return friends_; }
  bool IsDark() const { return dark_; }
  void SetDark(bool dark) { dark_ = dark; }
  // Whether the viewer sees a cell. Everything counts as seen until the
  // floor's visibility areas exist.
  bool IsVisible(const QzPoint&) const { return true; }
  void SetCamera(const CDungeonCamera* camera) { camera_ = camera; }
  const CDungeonCamera* GetCamera() const { return camera_; }
  void SetRandomDraw(RandomDraw draw) { draw_ = std::move(draw); }

  eMapType mapType_ = eMapType::ProceduralMap;
  eFloorType floorType_ = eFloorType::Normal;
  int32_t generatorType_ = 0;
  std::vector<int32_t> npcIds_;
  std::vector<int32_t> bossIds_;

  // Geometry.
  static int GetDistance(const QzPoint& a, const QzPoint& b);
  static int GetDirection(const QzPoint& from, const QzPoint& to);
  static int DirectionFromVector(float x, float y);
  static int DirectionFromDelta(const QzPoint& delta);
  static int GetOppositeDirection(int d) { return (d - 4) & 7; }
  int GetNeighbours(IGameObj* out[DirectionCount], eGameObjType type, const QzPoint& p) const;
  int CollectActorsInRoom(std::vector<IGameObj*>& out, eGameObjType type, const IGameObj* centre) const;
  bool FindFreeCellInRect(QzPoint& out, const IGameObj* obj, const RoomRect& rect, unsigned flags) const;
  bool FindFreeCellInRoom(QzPoint& out, const IGameObj* obj, int room, unsigned flags) const;
  bool FindRandomRoomCell(QzPoint& out, const IGameObj* obj, unsigned flags) const;
  // -1 without a draw on a floor with no rooms.
  int GetRandomRoomIndex() const;
  bool FindFreeCellAround(QzPoint& out, const IGameObj* obj, int maxRadius, const QzPoint& centre,
                          bool roomsOnly) const;
  CCell* TraceLine(std::vector<CActor*>& out, const QzPoint& start, int direction, int count, bool ignoreWalls,
                   bool shotLine, bool pierce) const;

  // Movement and passability; none of these changes anything.
  bool CanEnter(const CCell* cell, const IGameObj* obj, bool ignore) const;
  bool CanPlaceItem(const CCell* cell, const IItemImpl* item) const;
  bool CanMoveStep(const CCell* dest, const CCell* origin, const IGameObj* obj, bool ignore) const;
  bool CanStepTo(const CCell* origin, const CCell* target) const;
  bool CanReachNeighbour(const CCell* origin, const CCell* target) const;
  static bool IsAdjacent(const QzPoint& a, const QzPoint& b);
  bool IsOffScreen(const IGameObj* obj, float x, float y) const;

 private:
  uint32_t Draw() const;
  bool CanStepBetween(const CCell* origin, const CCell* target, bool bothCorners) const;

  CActor* viewer_ = nullptr;
  std::vector<CActor*> friends_;
  bool dark_ = false;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<std::unique_ptr<CCell>> cells_;
  std::vector<std::unique_ptr<DungeonRoom>> rooms_;
  const CDungeonCamera* camera_ = nullptr;
  RandomDraw draw_;
};

// Sets one type on every cell of the list.
void SetCellTypes(const std::vector<CCell*>& cells, eCellType type);
