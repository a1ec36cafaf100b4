#pragma once
// dungeon/ holds two concepts: the floor and the visual effects played on it (effect table, play times).
//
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
#include <span>
#include <string>
#include <vector>

#include "game/dungeon/cell.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/qzpoint.h"
#include "game/state/gamerandom.h"

struct FloorSetupContext;
enum class eFloorSetup : int32_t;
namespace Orrin::Graphics {
class IOrrinSpriteDraw;
class QzRenderQueue;
}  // namespace Orrin::Graphics

class CActor;
class CDungeonCamera;
class CItem;
class CLandform;
class CShop;
struct CountRange;
struct FloorRangeAmount;
struct ItemTableEntry;
struct ShopDesc;
class FixedMapData;
class IGameObj;
class IItemImpl;
class IMapGenerator;
class IMapLayer;
class VisualDimness;
struct FixedMapLayer;
struct FixedMapRectGroup;
struct MapLayerServices;

namespace Orrin::Graphics {
class QzRenderQueue;
}

// Why a fixed map could not be built into the floor.
enum class eFixedMapBuild : int32_t { Built = 0, NoCellTypeLayer = 1, NoRectGroup = 2 };
const char* DescribeFixedMapBuild(eFixedMapBuild result);

// What the floor asks of its minimap: redraw after explored marks change.
// keepSmallRoom keeps a small room's picture in place.
class IMiniMap {
 public:
  virtual ~IMiniMap() = default;
  virtual void Refresh(bool keepSmallRoom) = 0;
  // The switches menus and scripts set through the floor (CMiniMap, minimap.h).
  virtual void Rebuild() {}
  virtual void Invalidate() {}
  virtual void SetVisible(bool) {}
  virtual bool IsVisible() const { return false; }
  virtual void SetAccent(bool) {}
  virtual bool GetAccent() const { return false; }
  virtual void SetShowAll(bool) {}
  // Draws with the minimap's own atlas.
  virtual void Draw(Orrin::Graphics::IOrrinSpriteDraw*) {}
};


class CDungeonMap {
 public:
  using QzPoint = Orrin::Primitive::QzPoint;
  using RandomDraw = std::function<uint32_t()>;

  CDungeonMap();
  virtual ~CDungeonMap();
  CDungeonMap(const CDungeonMap&) = delete;
  CDungeonMap& operator=(const CDungeonMap&) = delete;

  // Makes width x height cells row by row, each linked to its neighbours as
  // it is made, in the old grid's storage when that is large enough. Any old
  // grid and rooms go. Sizes past the 16-bit cell index leave the grid empty.
  bool CreateCells(int width, int height);

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  CCell* GetCell(int col, int row) const;
  CCell* GetCellAt(const QzPoint& p) const { return GetCell(p.x, p.y); }
  CCell* GetCellByIndex(int index) const;
  int GetCellCount() const { return static_cast<int>(cells_.size()); }
  // Every cell in linear order, row by row.
  std::span<const CCell> GetCells() const { return cells_; }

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
  // The party member at the index: the viewer for kViewerIndex, else the
  // partner; null past the partners or below kViewerIndex.
  static constexpr int kViewerIndex = -1;
  CActor* PartyMember(int index) const;
  void SetCamera(CDungeonCamera* camera) { camera_ = camera; }
  CDungeonCamera* GetCamera() const { return camera_; }
  void SetRandomDraw(RandomDraw draw) { draw_ = std::move(draw); }
  // The floor's shop (shop.h); ClearFloor closes it.
  CShop& GetShop() const { return *shop_; }
  // The darkness overlay and the minimap; the map owns both (ClearFloor
  // deletes them).
  void SetVisualDimness(std::unique_ptr<VisualDimness> dimness);
  VisualDimness* GetVisualDimness() const { return dimness_.get(); }
  void SetMiniMap(std::unique_ptr<IMiniMap> minimap);
  IMiniMap* GetMiniMap() const { return minimap_.get(); }
  // The minimap's switches; no effect (false) without a minimap.
  void SetMiniMapVisible(bool visible);
  void SetMiniMapAccent(bool accent);
  void SetMiniMapShowAll(bool showAll);
  void InvalidateMiniMap();
  void RebuildMiniMap();
  bool IsMiniMapVisible() const { return minimap_ && minimap_->IsVisible(); }
  bool GetMiniMapAccent() const { return minimap_ && minimap_->GetAccent(); }

  // Floor set-up (dungeonmapsetup.cpp): reads the current floor's
  // description; only a map without cells is built (by a generator or from a
  // fixed map), then the layers load their textures and the minimap and the
  // darkness overlay are made for the floor.
  eFloorSetup Setup(const FloorSetupContext& context);
  bool BuildProceduralFloor(const FloorSetupContext& context);
  bool BuildFixedFloor(const FloorSetupContext& context);
  // Sets the type of each border cell of the inclusive rectangle once;
  // cells off the grid are skipped.
  void FillRectBorder(const RoomRect& rect, eCellType type);
  // Neighbours of Water cells get TerrainBesideWater, of Fire cells
  // TerrainBesideFire (neighbours of the same type excepted).
  void MarkLiquidEdges();
  // Queues the floor's drawing for this frame: the layers at their own
  // priorities, the darkness at Gloom while dark, the minimap at MiniMap
  // unless the floor is a Stronghold; nothing while the viewer is blind.
  // The callbacks keep pointers to the floor, the camera and the drawer.
  void QueueDraw(Orrin::Graphics::QzRenderQueue& queue, const CDungeonCamera& camera,
                 Orrin::Graphics::IOrrinSpriteDraw* sprites) const;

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

  // Object moves. A cell holds one object per kind; these keep the occupant
  // slots and the objects' current and previous positions in step. Pixel
  // positions are left to the move animations.
  void UnlinkGameObj(IGameObj* obj);
  bool DetachFromCell(IGameObj* obj);
  bool SetGameObjCell(int col, int row, IGameObj* obj);
  // Both objects must stand on cells of the grid.
  bool SwapGameObjs(IGameObj* a, IGameObj* b);
  // Detaches and releases the object; always false (it also serves as a
  // deferred call in command sequences, where false means "done").
  bool DestroyGameObj(IGameObj* obj);
  bool DestroyGameObjById(int handle);
  void SetCellTypeAt(int col, int row, eCellType type);
  void ClearCellTurnBits();
  // Empties the map between floors: ids, rooms, cells, overlay and minimap,
  // and closes the shop. The friends, the viewer and the width and height stay.
  void ClearFloor();

  // Map layers (dungeonmaplayers.cpp), in drawing order: the first at the
  // back among layers of one priority. ClearFloor deletes them.
  void AddMapLayer(std::unique_ptr<IMapLayer> layer);
  int GetMapLayerCount() const { return static_cast<int>(layers_.size()); }
  IMapLayer* GetMapLayer(int index) const;  // null out of range
  void LoadMapLayerTextures(int32_t mapchipId);
  // Every visible layer, in order.
  void UpdateMapLayers(float seconds);
  // Re-tiles the cell (and its neighbours) on every layer after its wall broke.
  void UpdateMapLayerCell(const CCell& cell);
  // Queues each visible layer's draw at its own priority, from the last
  // layer to the first, so the first is drawn first among equal priorities.
  // The callbacks keep pointers to the layers and the camera for the frame.
  void QueueMapLayerDraws(Orrin::Graphics::QzRenderQueue& queue, const CDungeonCamera& camera) const;

  // Layout import (dungeonmaplayout.cpp). A generator's rooms become the
  // floor's rooms with their entrances; a fixed map's cell-type layer sets
  // the cell types (c + 4r of each tile's source, Floor in room 0, None
  // left over becomes HardWall) and its rectangles become rooms, clipped to
  // the grid (under two cells either way: no room). Tiles off the grid are
  // skipped. MarkRoomDoors steps each entrance one cell toward its room (x
  // first) and makes that cell a Door.
  void CopyGeneratorRooms(const IMapGenerator& generator);
  void ApplyFixedCellTypes(const FixedMapLayer& layer);
  void BuildRoomsFromRects(const FixedMapRectGroup& group);
  void MarkRoomDoors();
  // The fixed floor build over an existing grid: one tiled layer per tile
  // layer, then the first cell-type layer and the first rectangle group,
  // then the doors. A map without either changes nothing and says which is
  // missing (the caller logs it with the floor it was building).
  eFixedMapBuild BuildFromFixedMap(const FixedMapData& data, const MapLayerServices& services);

  // Placement and spawning (dungeonmapplacement.cpp). New objects come from
  // the population's object and item managers; a creation that finds no cell
  // gives its object back and answers null. Nothing here logs.
  void SetPopulation(const FloorPopulation& population) { population_ = population; }
  const FloorPopulation& GetPopulation() const { return population_; }
  // Moves the object's occupant slot to (col, row) (off the grid: no cell
  // holds it), sets its positions and pixel position and shows it.
  void PutGameObj(int col, int row, IGameObj* obj);
  // A requested point (both coordinates >= 0) must be a cell the object may
  // enter; a negative one asks for a random room cell (objects that walk on
  // ground) or a free cell anywhere inside the border.
  bool FindPlacement(QzPoint& point, const IGameObj* obj, unsigned flags) const;
  // The first of the 25 cells around start (in the fixed order) that takes
  // the item; false with out = start when none does.
  bool FindItemDropCell(QzPoint& out, const IItemImpl* item, const QzPoint& start) const;
  CActor* SpawnActor(int category, int actorType, int rank, int level, const QzPoint& point, unsigned flags);
  // Tells the floor script of an actor that appeared or changed type, when
  // the floor description enables spawn events.
  void AnnounceSpawn(int32_t handle) const;
  // An enemy, or for the mimic possibly a disguised item; null for the run's
  // banned type or without a cell.
  IGameObj* SpawnEnemy(int actorType, int rank, int level, const QzPoint& point);
  CActor* CreateFriend(unsigned actorType);
  CActor* CreateNpc(int actorType, const QzPoint& point);
  CItem* CreateItemByType(int category, int type, const QzPoint& point, unsigned flags);
  CItem* CreateItem(const ItemTableEntry& entry, const QzPoint& point, unsigned flags);
  CItem* DropItem(IItemImpl* impl, const QzPoint& point, unsigned flags);
  // Whether DropItem (impl, point, 0) would put the item on that cell rather
  // than delete it: no item object there yet, the cell not reserved this
  // turn, and CanPlaceItem.
  bool AcceptsDroppedItem(const IItemImpl* impl, const QzPoint& point) const;
  // Null when the population makes no landform of the type.
  CLandform* CreateLandform(int landformType, const QzPoint& point, unsigned flags);
  void ApplyRandomCurse(IItemImpl* item);
  bool PlaceFloorActors();
  bool PlaceFloorItems(int row, unsigned flags);
  bool PlaceFloorLandforms(unsigned flags);
  // True when the player existed already (then he and the friends move onto
  // this floor); false when he was made now. facing -1 keeps the facing.
  // `placed` tells whether he now stands on this floor: false (logged) when
  // no cell takes him or he could not be made; the party is then left as it was.
  bool PlacePlayerParty(const QzPoint& point, int facing, bool* placed = nullptr);
  bool SetupRooms();
  // Wall breaking and landform removal (dungeonmapwalls.cpp). A broken
  // wall takes CCell::GetOpenedWallType and the first map layer redraws it;
  // nothing breaks unless the floor has exactly one map layer.
  // BreakWalls: radius > 0 opens every Wall of the square around the centre;
  // radius <= 0 opens the centre whatever its type, HardWall excepted.
  // BreakWallsAcross: the start if it is a Wall, then count steps along both
  // sides of the direction, opening the Walls met. Both rebuild the minimap
  // once when a cell opened. OpenWallCell opens one cell (false for HardWall,
  // a missing cell or a floor without exactly one layer) and leaves the
  // minimap to the caller, for floor-wide breaks.
  void BreakWalls(CCell* centre, int radius);
  void BreakWallsAcross(CCell* start, int count, int direction);
  bool OpenWallCell(CCell* cell);
  // The kinds that clean up after themselves vanish their own way; any other
  // landform is taken off its cell and released.
  void RemoveLandform(CLandform* landform);
  // Special rooms (dungeonmapshop.cpp). The room becomes the floor's shop
  // when it is Normal or Shop, the floor picks a shop description and it is
  // at least 4 x 4 and more than 4 x 4; a Shop room that fails becomes Normal.
  bool CreateShopRoom(int room);

  // Special rooms and floor alterations (dungeonmapspecialrooms.cpp,
  // dungeonmapalterations.cpp). The rooms are filled from the dungeon's room
  // tables; a floor gets one monster house (floor flag 0x0400). A buried
  // treasure's warp trap stays even when no treasure description is picked.
  bool CreateMonsterHouse(int room);
  bool CreateBuriedTreasure(int room);
  // No shop open yet, a shop description picked, a Normal or Shop room at
  // least 4 x 4 and more than 4 x 4, and no stair in it.
  bool CanHostShop(int room) const;
  // Every cell but HardWall becomes Floor of one room over the whole floor;
  // a shop (or else a monster house) gives the room its kind, a shop's
  // keepers take posts by the shuffled stairs, every actor looks up its room.
  void MakeOneBigRoom();
  // Stairs and warp traps stay (false); unpaid goods taken while the viewer
  // is in the shop add their price to the debt.
  bool RemoveItem(CItem* item);
  void ClearReservedMarks();
  // The viewer becomes another character (11 counts as 19); on Stronghold
  // floors and the first floor he starts over at level 1.
  void ChangePlayer(int actorType);
  // The viewer and another actor exchange characters; with a partner also
  // experience, level, HP, power and satiety.
  void SwapPlayer(CActor* other);
  // Every partner off the floor and released (its state stored when asked).
  void RemoveFriends(bool store);
  // Every partner stripped and released; the party list emptied.
  void RemoveAllPartners();
  CActor* FindFriend(int actorType) const;
  // What follows a change of the player character beyond the floor: the
  // player's textures, the disguise look and the HUD (the visit installs it).
  using PlayerChangedHook = std::function<void(CActor& viewer)>;
  void SetPlayerChangedHook(PlayerChangedHook hook) { playerChanged_ = std::move(hook); }

  // Party membership (dungeonmapparty.cpp).
  void StoreFriendData(CActor* actor);
  void LeaveParty(CActor* actor);
  void RemoveFriend(int actorType);
  // Every partner's state into the party record, then off its cell and
  // released; the party list stays.
  void StoreAndReleaseFriends();
  // Makes the partners on the floor those of the party list, in its order:
  // nothing when they already are, else all are stored and made anew.
  void SyncFriends();
  void DeleteFloorItems(bool includeStairs);

  // What the floor does to an actor arriving on a cell, and the events it
  // fires (dungeonmapevents.cpp). OnStepOnItem: the item under the player
  // (living, not berserk) is picked up or announced, a stair opens its event;
  // true only when the stair event was queued. With a cell, the item on that
  // cell of the player's walk (a merged walk passes cells before its last). PickUpItem: the actor takes
  // the item object (money, a collected material or power, or into the bag)
  // or is refused with a log line. TriggerCellEvent: the OnCell event of the
  // actor's cell is queued; true when it was. TriggerFacingEvent: the player's
  // action key towards the faced cell (its Talk event) or the faced friendly
  // actor (its Actor-slot event); true when an event was queued.
  bool OnStepOnItem(CActor* actor);
  bool OnStepOnItem(CActor* actor, const QzPoint& cell);
  void PickUpItem(CActor* actor, CItem* item);
  bool TriggerCellEvent(CActor* actor);
  bool TriggerFacingEvent(CActor* player);
  // Visibility, darkness and explored marks.
  bool IsVisible(const QzPoint& position, const IGameObj* obj) const;
  bool IsInViewerSight(const IGameObj* obj) const;
  bool IsInRange(const QzPoint& a, const QzPoint& b, int32_t range) const;
  bool IsObjInRange(const QzPoint& position, const IGameObj* obj, int32_t range) const;
  bool IsDark() const { return dark_; }
  void SetDark(bool dark);
  void ResetDimnessAt(const QzPoint& position);
  void UpdateVisualDimness();
  void SetViewTarget(IGameObj* obj);
  // previous may be null.
  void MarkExplored(const QzPoint& position, const QzPoint* previous);
  void SetAllExplored(uint8_t value);
  // Light forwarded to the overlay on a dark floor.
  void LightRoomAt(const QzPoint& position);
  void LightAroundPoint(const QzPoint& position);
  void RefreshDarkness();
  // The room of a cell for the sight tests: null off the grid, outside rooms,
  // for an index beyond the room list and for Maze rooms.
  const DungeonRoom* GetSightRoom(const QzPoint& position) const;

  // One raw draw of the floor's generator (the draw function when set).
  uint32_t DrawRandom() const { return Draw(); }

 private:
  uint32_t Draw() const;
  // The viewer's cell, or his previous one while he is off the grid; false
  // without a viewer.
  bool GetViewerPosition(QzPoint& out) const;
  bool CanStepBetween(const CCell* origin, const CCell* target, bool bothCorners) const;
  // The linear indices of the cells of rect on the grid, rows from the top and
  // each from the left, that the flags allow and, with obj, CanEnter allows.
  void CollectFreeCells(std::vector<int32_t>& out, const IGameObj* obj, const RoomRect& rect, unsigned flags) const;

  CActor* viewer_ = nullptr;
  std::vector<CActor*> friends_;
  bool dark_ = false;
  int32_t width_ = 0;
  int32_t height_ = 0;
  // One block, made once per floor and never resized: neighbour links and
  // occupants point into it, and set-up walks it in linear order.
  std::vector<CCell> cells_;
  std::vector<std::unique_ptr<DungeonRoom>> rooms_;
  // FindFreeCellInRect's candidates, kept between searches to spare an
  // allocation each.
  mutable std::vector<int32_t> freeCellScratch_;
  CDungeonCamera* camera_ = nullptr;
  RandomDraw draw_;
  std::unique_ptr<VisualDimness> dimness_;
  std::unique_ptr<IMiniMap> minimap_;
  std::vector<std::unique_ptr<IMapLayer>> layers_;
  FloorPopulation population_;
  std::unique_ptr<CShop> shop_;

  // Special rooms and floor alterations.
  int RoomDungeonId() const;
  // Shuffles in place with the floor's draws.
  template <class T>
  void ShuffleDrawn(std::vector<T>& values) const {
    ShuffleArrayWith(values.data(), static_cast<int>(values.size()), [this] { return Draw(); });
  }
  // The room's cells that pass, rows top to bottom, columns left to right.
  std::vector<CCell*> CollectRoomCells(const DungeonRoom& room, const std::function<bool(const CCell&)>& take) const;
  // RollRoomCount, with one log line for a negative count.
  int32_t RoomCount(const std::vector<FloorRangeAmount>& byArea, CountRange fallback, int32_t area,
                    const std::string& element) const;
  CItem* CreateRoomItem(const ItemTableEntry& entry, const QzPoint& point, const std::string& element, bool& logged);
  void PlaceRoomLandforms(const std::vector<const ItemTableEntry*>& entries, const std::vector<CCell*>& cells,
                          int32_t count, const std::string& element);
  void PlaceShopGoods(int room, const ShopDesc& shop);
  void AnnouncePlayerChange();
  PlayerChangedHook playerChanged_;
};

// Sets one type on every cell of the list.
void SetCellTypes(const std::vector<CCell*>& cells, eCellType type);
