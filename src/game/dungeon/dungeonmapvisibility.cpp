// What the viewer sees: the on-screen test, the room-and-ring or neighbour
// sight of a dark floor, sight between two positions within a range, the
// darkness switch and overlay refresh, and the explored marks.
//
// Maze rooms count as corridors in every test here; water mazes are open
// rooms.
#include <algorithm>
#include <cstdlib>

#include "game/actor/actor.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/visualdimness.h"

namespace {

using Orrin::Primitive::QzPoint;

// The lit rectangle that opens the whole view around a cell.
constexpr float OpenViewWidth = 1280.0f;
constexpr float OpenViewHeight = 720.0f;
constexpr float OpenViewLift = 10.0f;  // the centre sits this far below the cell's top

// Stands for no limit: IsInRange answers true for it before it looks at any room.
constexpr int32_t LargestRange = 2147483647;

// Differences in 64 bits: positions may be anywhere in 32 bits.
bool WithinSquare(const QzPoint& a, const QzPoint& b, int64_t halfWidth) {
  // Distance is the larger of the two differences, so a diagonal step counts as one: (3, 3) and
  // (4, 4) are within 1.
  return std::llabs(int64_t{a.x} - b.x) <= halfWidth && std::llabs(int64_t{a.y} - b.y) <= halfWidth;
}

FloatPoint OpenViewCentre(const QzPoint& p) {
  return {static_cast<float>(p.x * CellPixels + CellPixels / 2), static_cast<float>(p.y * CellPixels) + OpenViewLift};
}

}  // namespace

// While the current position has a negative coordinate, the previous one is used. Without a viewer
// the result is false and out is not touched.
bool CDungeonMap::GetViewerPosition(QzPoint& out) const {
  if (!viewer_) return false;
  const QzPoint& current = viewer_->GetPoints();
  out = current.x < 0 || current.y < 0 ? viewer_->GetPrevPoints() : current;
  return true;
}

// Null means that sight works as in a corridor: there is no cell, the cell has no valid room, or
// the room is a maze.
const DungeonRoom* CDungeonMap::GetSightRoom(const QzPoint& position) const {
  const CCell* cell = GetCellAt(position);
  if (!cell) return nullptr;
  const int index = cell->GetRoomIndex();
  if (index < 0 || index >= GetRoomCount()) return nullptr;
  const DungeonRoom* room = rooms_[static_cast<size_t>(index)].get();
  return room->kind == eRoomType::Maze ? nullptr : room;
}

// The camera test comes first and applies to lit floors too; without a camera it is skipped. Only
// a dark floor goes on to ask what the viewer can see.
bool CDungeonMap::IsVisible(const QzPoint& position, const IGameObj* obj) const {
  if (camera_) {
    const ViewRect view = camera_->GetViewRect();
    if (obj) {
      FloatPoint pixel;
      // The object is tested as if it stood at the given position, which need not be its own.
      obj->CellToPixel(pixel, position);
      if (ViewRect::IsOutside(view, obj, pixel)) return false;
    } else {
      const float x = static_cast<float>(position.x) * CellPixels;
      const float y = static_cast<float>(position.y) * CellPixels;
      if (!view.Overlaps({x, y, x + CellPixels, y + CellPixels})) return false;
    }
  }
  if (!dark_) return true;
  QzPoint v;
  if (!GetViewerPosition(v)) return false;  // no one to see from
  // A viewer in darkness sees only the neighbouring cells, even inside a room. A position that
  // passes still has to pass the room test below.
  if (viewer_->inDarkness_ && !WithinSquare(position, v, 1)) return false;
  if (const DungeonRoom* room = GetSightRoom(v)) return room->ContainsWidened(position, 1);
  return WithinSquare(position, v, 1);
}

// The plain sight rule, without the camera, the floor's darkness or the viewer's own darkness. The
// object must not be null.
bool CDungeonMap::IsInViewerSight(const IGameObj* obj) const {
  QzPoint v;
  if (!GetViewerPosition(v)) return false;
  const QzPoint& position = obj->GetPoints();
  if (const DungeonRoom* room = GetSightRoom(v)) return room->ContainsWidened(position, 1);
  return WithinSquare(position, v, 1);
}

// A position in a room stands for its whole room, so the range is measured from the room's edges
// and not from the cell. A range below 1 counts as 1.
bool CDungeonMap::IsInRange(const QzPoint& a, const QzPoint& b, int32_t range) const {
  if (range == LargestRange) return true;
  if (range < 1) range = 1;
  const DungeonRoom* roomB = GetSightRoom(b);
  const DungeonRoom* roomA = GetSightRoom(a);
  if (roomB) return roomA ? roomB->OverlapsWidened(*roomA, range) : roomB->ContainsWidened(a, range);
  if (roomA) return roomA->ContainsWidened(b, range);
  if (WithinSquare(a, b, range)) return true;
  // Two corridor cells further apart than the range still count if one room, widened by the range,
  // holds both. With range 1 and a room over columns 5 to 9, cells at columns 4 and 10 in one of
  // its rows are 6 apart and yet in range.
  for (const std::unique_ptr<DungeonRoom>& room : rooms_) {
    if (room->kind != eRoomType::Maze && room->ContainsWidened(b, range) && room->ContainsWidened(a, range)) {
      return true;
    }
  }
  return false;
}

bool CDungeonMap::IsObjInRange(const QzPoint& position, const IGameObj* obj, int32_t range) const {
  return IsInRange(position, obj->GetPoints(), range);
}

// Switching the darkness off opens the view around the viewer at once. Switching it on only sets
// the flag; the overlay changes with the next lighting call.
void CDungeonMap::SetDark(bool dark) {
  dark_ = dark;
  if (!dark && dimness_ && viewer_) {
    dimness_->SetLitArea(OpenViewCentre(viewer_->GetPoints()), {OpenViewWidth, OpenViewHeight});
  }
}

// Opens the view whether or not the floor is dark, unlike the lighting calls below.
void CDungeonMap::ResetDimnessAt(const QzPoint& position) {
  if (dimness_) dimness_->SetLitArea(OpenViewCentre(position), {OpenViewWidth, OpenViewHeight});
}

void CDungeonMap::LightRoomAt(const QzPoint& position) {
  if (dimness_ && dark_) dimness_->LightRoomAt(position);
}

void CDungeonMap::LightAroundPoint(const QzPoint& position) {
  if (dimness_ && dark_) dimness_->LightAroundPoint(position);
}

void CDungeonMap::RefreshDarkness() {
  if (dimness_ && dark_) dimness_->Reset();
}

void CDungeonMap::UpdateVisualDimness() {
  if (!dimness_ || !dark_ || !viewer_) return;
  const QzPoint& position = viewer_->GetPoints();
  const CCell* cell = GetCellAt(position);
  // Goes by the room index alone, so a maze room is handed to LightRoomAt as well.
  const bool inRoom = cell && cell->GetRoomIndex() >= 0 && cell->GetRoomIndex() < GetRoomCount();
  if (viewer_->inDarkness_ || !inRoom) {
    LightAroundPoint(position);
  } else {
    LightRoomAt(position);
  }
  // The lit area is set first and the overlay is refreshed after it.
  RefreshDarkness();
}

// A null object is allowed: the camera then follows nothing and the lighting stays as it is.
void CDungeonMap::SetViewTarget(IGameObj* obj) {
  if (camera_) camera_->followed_ = obj;
  if (!dark_ || !obj) return;
  const QzPoint& position = obj->GetPoints();
  const CCell* cell = GetCellAt(position);
  if (cell && cell->GetRoomIndex() >= 0 && cell->GetRoomIndex() < GetRoomCount()) {
    LightRoomAt(position);
  } else {
    LightAroundPoint(position);
  }
  RefreshDarkness();
}

// In a room the whole room is marked at once; elsewhere the cell and its floor neighbours are.
// With previous null the room is marked without asking where the move came from.
void CDungeonMap::MarkExplored(const QzPoint& position, const QzPoint* previous) {
  CCell* cell = GetCellAt(position);
  if (!cell) return;
  // With amnesia nothing new is marked, and the marks already there stay.
  if (viewer_ && viewer_->HasCondition(eConditionType::Amnesia)) return;
  const DungeonRoom* room = GetSightRoom(position);
  if (!room) {
    for (int d = 0; d < DirectionCount; ++d) {
      CCell* neighbour = cell->GetNeighbour(d);
      if (neighbour && neighbour->IsFloor()) neighbour->explored_ = 1;
    }
    cell->explored_ = 1;
    if (minimap_) minimap_->Refresh(false);
    return;
  }
  if (previous) {
    const CCell* before = GetCellAt(*previous);
    // Coming from a corridor the room index differs, so the room is marked. An unexplored previous
    // cell also leads to marking, so a room whose marks were cleared by SetAllExplored fills in
    // again on the next step.
    if (!before || (before->explored_ && before->GetRoomIndex() == cell->GetRoomIndex())) {
      // The room was marked when it was entered.
      if (minimap_) minimap_->Refresh(true);
      return;
    }
  }
  // One cell around the room is included, so floor just outside its edge is marked too, while
  // cells that are not floor stay unmarked. The limits keep a room at column 0 from reaching
  // column -1.
  const int left = std::max(room->left - 1, 0);
  const int right = std::min(room->right + 1, width_ - 1);
  const int top = std::max(room->top - 1, 0);
  const int bottom = std::min(room->bottom + 1, height_ - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      CCell* c = GetCell(x, y);
      if (c && c->IsFloor()) c->explored_ = 1;
    }
  }
  if (minimap_) minimap_->Refresh(false);
}

// Writes the value to every cell, floor or not, so 0 wipes the marks of the whole grid.
void CDungeonMap::SetAllExplored(uint8_t value) {
  for (CCell& cell : cells_) cell.explored_ = value;
  if (minimap_) minimap_->Refresh(false);
}
