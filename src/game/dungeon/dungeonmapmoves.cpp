// Object moves and floor clean-up: objects leave their cells, move to other
// cells or change places with the occupant slots and their positions kept in
// step, and the map is emptied between floors.
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/opencellheap.h"
#include "game/dungeon/shop.h"
#include "game/dungeon/visualdimness.h"
#include "game/map/layers/maplayer.h"

void CDungeonMap::UnlinkGameObj(IGameObj* obj) {
  CCell* cell = GetCellAt(obj->GetPoints());
  if (!cell) return;
  cell->SetObj(obj->GetGameObjType(), nullptr);
  obj->SetCellPoints({-1, -1});
  obj->objFlags_ |= GameObjFlags::Inactive;
  obj->visible_ = 0;
  obj->alpha_ = 255;
}

bool CDungeonMap::DetachFromCell(IGameObj* obj) {
  if (CCell* cell = GetCellAt(obj->GetPoints())) cell->SetObj(obj->GetGameObjType(), nullptr);
  return true;
}

bool CDungeonMap::SetGameObjCell(int col, int row, IGameObj* obj) {
  const eGameObjType type = obj->GetGameObjType();
  if (CCell* from = GetCellAt(obj->GetPoints())) from->SetObj(type, nullptr);
  if (CCell* to = GetCell(col, row)) to->SetObj(type, obj);
  obj->SetCellPoints({col, row});
  return true;
}

bool CDungeonMap::SwapGameObjs(IGameObj* a, IGameObj* b) {
  CCell* cellA = GetCellAt(a->GetPoints());
  CCell* cellB = GetCellAt(b->GetPoints());
  if (!cellA || !cellB) return true;  // callers guarantee both cells; a stray call changes nothing
  const eGameObjType typeA = a->GetGameObjType();
  const eGameObjType typeB = b->GetGameObjType();
  cellA->SetObj(typeA, nullptr);
  cellB->SetObj(typeB, nullptr);
  cellA->SetObj(typeB, b);
  cellB->SetObj(typeA, a);
  a->SetCellPoints(cellB->GetPoint());
  b->SetCellPoints(cellA->GetPoint());
  return true;
}

bool CDungeonMap::DestroyGameObj(IGameObj* obj) {
  DetachFromCell(obj);
  CGameObjManager::GetInstance()->Release(obj);
  return false;
}

bool CDungeonMap::DestroyGameObjById(int handle) {
  IGameObj* obj = CGameObjManager::GetInstance()->FindByHandle(handle);
  if (!obj) return false;
  DestroyGameObj(obj);
  return true;
}

void CDungeonMap::SetCellTypeAt(int col, int row, eCellType type) {
  if (CCell* cell = GetCell(col, row)) cell->SetCellType(type);
}

void CDungeonMap::ClearCellTurnBits() {
  for (CCell& cell : cells_) {
    cell.workFlags_ &= static_cast<uint8_t>(~(WorkRouteMarkA | WorkRouteMarkB));
    cell.routeData_ = {};
  }
}

void CDungeonMap::ClearFloor() {
  npcIds_.clear();
  bossIds_.clear();
  rooms_.clear();  // clear() keeps the vectors' storage for the next floor
  ReleaseFloorOpenCells(*this);  // no pointer into the old grid survives it
  cells_.clear();
  dimness_.reset();
  minimap_.reset();
  layers_.clear();
  shop_->Reset();
}

void CDungeonMap::SetVisualDimness(std::unique_ptr<VisualDimness> dimness) { dimness_ = std::move(dimness); }

void CDungeonMap::SetMiniMap(std::unique_ptr<IMiniMap> minimap) { minimap_ = std::move(minimap); }
