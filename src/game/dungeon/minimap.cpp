/*
 * Turns the floor's explored cells and objects into one triangle list and draws it. Setup binds
 * the map and sizes the buffers; placement (FitExplored, then Follow on a reduced floor) changes
 * only the pixel offsets and sets the dirty mark, and the next Draw that can show something
 * rebuilds the mesh. Ground goes in before markers, so that markers land on top. Both passes share
 * marks_, which each clears before use, and both append through AddQuad. That bakes the current
 * offsets into the vertices, so a moved offset shows only after a rebuild.
 */
#include "game/dungeon/minimap.h"

#include <algorithm>
#include <span>

#include "engine/graphics/ispritedraw.h"
#include "game/actor/actor.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/item.h"
#include "game/dungeon/minimapatlas.h"
#include "game/save/gamesetting.h"
#include "game/services/gameservices.h"
#include "vx/graphics/texture.h"

namespace {

using Orrin::Graphics::Vertex48;
namespace atlas = minimapatlas;

constexpr int CanvasWidth = 1280;
constexpr int CanvasHeight = 720;
// Where option 2's strip ends on the canvas.
constexpr int RightStripEnd = 1255;
// Option 1 sits this far left of the canvas's centre.
constexpr int CentreShift = 15;
// Object flag bit that keeps an object off the minimap.
constexpr uint32_t HiddenFromMiniMap = GameObjFlags::Flying;
// The trap type that is a staircase.
constexpr uint16_t TrapTypeStair = 25;
// Indices are 16 bits: the mesh holds at most this many quads.
constexpr size_t MaxQuads = 0x10000 / 4;

// Bits of marks_, indexed x + y * width_. Covered belongs to the ground pass, Marked to the marker
// pass.
constexpr uint8_t Covered = 0x01;
constexpr uint8_t Marked = 0x02;

// Water counts as a wall here, so ground beside water is drawn with an edge on that side.
bool CountsAsWall(const CCell* cell) {
  if (!cell) return true;  // a missing neighbour on the grid's border
  const eCellType t = cell->GetCellType();
  return t == eCellType::Wall || t == eCellType::HardWall || t == eCellType::Water;
}

bool IsCorridorGround(eCellType t) { return t == eCellType::Corridor || t == eCellType::Entrance; }

// Under Trip friends, enemies and bosses all get the non-player marker, so the map no longer tells
// them apart.
int ActorMarker(const CActor& actor, bool trip) {
  switch (actor.category_) {
    case eActorCategory::Friend: return trip ? atlas::NonPlayerMarker : atlas::FriendMarker;
    case eActorCategory::Enemy:
    case eActorCategory::Boss: return trip ? atlas::NonPlayerMarker : atlas::EnemyMarker;
    default: return atlas::NonPlayerMarker;
  }
}

// Under Trip stairs and traps look like plain items. Otherwise a staircase can arrive in two ways,
// as the Stair category or as a trap of the stair type, and both get the stair marker.
int ItemMarker(const CItem& item, bool trip) {
  const IItemImpl* impl = item.GetImpl();
  if (trip || !impl) return atlas::ItemMarker;
  const auto category = static_cast<eItemCategory>(impl->category_);
  if (category == eItemCategory::Stair) return atlas::StairMarker;
  if (category == eItemCategory::Trap) return impl->type_ == TrapTypeStair ? atlas::StairMarker : atlas::TrapMarker;
  return atlas::ItemMarker;
}

}  // namespace

CMiniMap::CMiniMap() : atlas_(nullptr) {}
CMiniMap::~CMiniMap() = default;

// Assign must come before releaseTexture: released first, the entry could lose its last reference
// and be freed. A failed load also drops the atlas held before.
bool CMiniMap::LoadAtlas(CTextureContainer* container, int32_t group, int32_t entry) {
  constexpr uint8_t LoadAtOnce = 0x02;  // freed with the last reference, loaded when asked
  atlas_ = TextureHandlePtr(container);
  TextureEntry* found = container ? container->getTexture(group, entry, LoadAtOnce) : nullptr;
  atlas_.Assign(found);
  if (found) container->releaseTexture(found);  // the handle holds the one reference
  return found != nullptr;
}

// Values above 3 read as 3 and hide the map; with neither a source nor a setting the option is 0,
// the left placement.
int CMiniMap::Option() const {
  if (option_) return std::clamp(option_(), 0, OptionHidden);
  const GameSetting* setting = GameServices::getInstance().setting;
  return setting ? std::min<int>(setting->miniMapMode, OptionHidden) : 0;
}

uint32_t CMiniMap::FloorFlags() const { return floorFlags_ ? floorFlags_() : GetFloorFlags(); }

// Must run before any mesh is built, since marks_ and the quad limit come from here. A 60 x 40
// floor has 2400 cells, so room for 4800 quads, 19200 vertices and 28800 indices; from 8192 cells
// up MaxQuads is the limit. A null map gives size 0 and an empty mesh.
void CMiniMap::Setup(CDungeonMap* map, CGameObjManager* objects) {
  map_ = map;
  objects_ = objects;
  width_ = map ? map->GetWidth() : 0;
  height_ = map ? map->GetHeight() : 0;
  const size_t cells = static_cast<size_t>(std::max(width_, 0)) * static_cast<size_t>(std::max(height_, 0));
  // Room for the largest mesh, written only as quads are added: a large
  // floor's 3 MB of vertices are not filled once for nothing.
  quadLimit_ = std::min(cells * 2, MaxQuads);
  vertices_.clear();
  vertices_.reserve(quadLimit_ * 4);
  indices_.clear();
  indices_.reserve(quadLimit_ * 6);
  marks_.assign(cells, 0);
  vertexCount_ = 0;
  triangleCount_ = 0;
  Rebuild();
}

// The order matters: Follow only corrects the offsets it finds, so the explored area has to be
// placed first.
void CMiniMap::Rebuild() {
  FitExplored();
  if (IsReduced()) Follow(false);
}

// A reduced floor keeps its present offsets and is only nudged, so the picture scrolls instead of
// being centred anew.
void CMiniMap::Refresh(bool keepSmallRoom) {
  if (IsReduced()) {
    Follow(keepSmallRoom);
  } else {
    FitExplored();
  }
}

bool CMiniMap::IsExplored(int x, int y) const {
  const CCell* cell = map_ ? map_->GetCell(x, y) : nullptr;
  return cell && cell->explored_ != 0;
}

// The spans are measured between the first and last explored columns and rows. With nothing
// explored they come out as minus the floor's size, and the formulas then place the whole floor:
// option 0 gives offset 0, and option 2 ends the floor at 1255.
void CMiniMap::FitExplored() {
  int minX = width_, maxX = 0, minY = height_, maxY = 0;
  // One pass over the cells in memory order; the bounds are the same in any order.
  for (const CCell& cell : map_ ? map_->GetCells() : std::span<const CCell>{}) {
    const int x = cell.GetColumn(), y = cell.GetRow();
    if (cell.explored_ == 0 || x >= width_ || y >= height_) continue;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  const int spanX = maxX - minX;
  const int spanY = maxY - minY;
  switch (Option()) {
    // Centres the explored columns in a strip as wide as the floor. Columns 10 to 20 of a 60-wide
    // floor give (60 - 10) * 5 - 100 = 150, so they start at 250 and 350, around the strip's
    // middle at 300. Option 2 does the same in a strip ending at 1255: offset 805, columns at 905
    // and 1005.
    case 0: offsetX_ = (width_ - spanX) * 5 - 10 * minX; break;
    case 1: offsetX_ = (CanvasWidth - 10 * spanX) / 2 - 10 * minX - CentreShift; break;
    case 2: offsetX_ = RightStripEnd - (spanX + width_) * 5 - 10 * minX; break;
    // Hidden: the horizontal offset stays as it was.
    default: break;
  }
  offsetY_ = (CanvasHeight - 10 * spanY) / 2 - 10 * minY;
  dirty_ = true;
}

// Starts from the player's cell as a single point and widens it to the room when the room fits the
// box, which is 880 x 320 pixels, or 88 x 32 cells. In a larger room or outside any room the
// player alone is followed.
void CMiniMap::Follow(bool onlyWhenNeeded) {
  const CActor* viewer = map_ ? map_->GetViewer() : nullptr;
  if (!viewer) return;
  const Orrin::Primitive::QzPoint p = viewer->GetPoints();
  int l = offsetX_ + CellPixels * p.x, r = l;
  int t = offsetY_ + CellPixels * p.y, b = t;
  const int room = map_->GetRoomIndex(p.x, p.y);
  if (room >= 0 && room < map_->GetRoomCount()) {
    const DungeonRoom& rect = map_->GetRoom(room);
    const int rl = offsetX_ + CellPixels * rect.left, rr = offsetX_ + CellPixels * rect.right;
    const int rt = offsetY_ + CellPixels * rect.top, rb = offsetY_ + CellPixels * rect.bottom;
    const bool tooLarge = rr - rl > BoxRight - BoxLeft || rb - rt > BoxBottom - BoxTop;
    if (!tooLarge) {
      // The room fits, so the caller wants the picture left still; the dirty mark is not set here
      // either.
      if (onlyWhenNeeded) return;
      l = rl, r = rr, t = rt, b = rb;
    }
  }
  // The followed span is never larger than the box, so at most one correction applies per axis. A
  // player at pixel 150 moves the offset by 50 and lands on 200.
  if (l < BoxLeft) offsetX_ += BoxLeft - l;
  if (r > BoxRight) offsetX_ += BoxRight - r;
  if (t < BoxTop) offsetY_ += BoxTop - t;
  if (b > BoxBottom) offsetY_ += BoxBottom - b;
  dirty_ = true;
}

// While nothing can be drawn the dirty mark stays set, so the changes made meanwhile cost one
// rebuild at the next real draw. The build waits until here because it needs the texture's size.
void CMiniMap::Draw(Orrin::Graphics::IOrrinSpriteDraw* drawer, vx::Texture* texture) {
  if (Option() == OptionHidden || !texture || !drawer) return;
  if (dirty_) {
    const int tw = texture->getWidth(), th = texture->getHeight();
    BuildMesh(tw > 0 ? 1.0f / static_cast<float>(tw) : 0.0f, th > 0 ? 1.0f / static_cast<float>(th) : 0.0f);
  }
  if (triangleCount_ > 0) drawer->drawIndexed(texture, vertices_.data(), vertexCount_, indices_.data(), triangleCount_);
}

void CMiniMap::BuildMesh(float texelScaleX, float texelScaleY) {
  texelScaleX_ = texelScaleX;
  texelScaleY_ = texelScaleY;
  vertices_.clear();
  indices_.clear();
  BuildCellMesh();
  BuildObjectMesh();
  vertexCount_ = static_cast<uint16_t>(vertices_.size());
  triangleCount_ = static_cast<int32_t>(indices_.size() / 3);
  dirty_ = false;
  ++buildCount_;
}

// Only the four straight neighbours count. Walls to the north and west give 1 + 8 = 9, which is
// shape 7; walls on all four sides give 15, which falls back to the open shape.
int CMiniMap::EdgeShapeOf(const CCell& cell) {
  unsigned bits = 0;
  if (CountsAsWall(cell.GetNeighbour(Dir(eDirectionType::North)))) bits |= 1;
  if (CountsAsWall(cell.GetNeighbour(Dir(eDirectionType::East)))) bits |= 2;
  if (CountsAsWall(cell.GetNeighbour(Dir(eDirectionType::South)))) bits |= 4;
  if (CountsAsWall(cell.GetNeighbour(Dir(eDirectionType::West)))) bits |= 8;
  return atlas::EdgeShape(bits);
}

// A quad of several cells stretches one piece over all of them.
void CMiniMap::AddQuad(int x, int y, int piece, int w, int h) {
  // Quads beyond the limit are dropped silently. This keeps the vectors within their reserved
  // storage and the indices within 16 bits: quad 16384 ends at vertex 65535.
  if (vertices_.size() >= quadLimit_ * 4) return;
  const atlas::PieceRect& src = atlas::Pieces[static_cast<size_t>(piece)];
  const float x0 = static_cast<float>(offsetX_ + CellPixels * x), y0 = static_cast<float>(offsetY_ + CellPixels * y);
  const float x1 = x0 + static_cast<float>(CellPixels * w), y1 = y0 + static_cast<float>(CellPixels * h);
  const float u0 = src.left * texelScaleX_, u1 = src.right * texelScaleX_;
  const float v0 = src.top * texelScaleY_, v1 = src.bottom * texelScaleY_;
  const float corners[4][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x0, y1, u0, v1}, {x1, y1, u1, v1}};
  const auto n = static_cast<uint16_t>(vertices_.size());
  for (const auto& c : corners) {
    vertices_.push_back({{c[0], c[1], 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {c[2], c[3], 0.0f, 0.0f}});  // white, w = 1
  }
  // The corners run top left, top right, bottom left, bottom right; both triangles are wound the
  // same way.
  const uint16_t order[6] = {n, static_cast<uint16_t>(n + 1), static_cast<uint16_t>(n + 3),
                             static_cast<uint16_t>(n + 3), static_cast<uint16_t>(n + 2), n};
  indices_.insert(indices_.end(), std::begin(order), std::end(order));
}

// Draws each explored room's interior as one large quad where it can, then the remaining ground
// cell by cell with edge shapes.
void CMiniMap::BuildCellMesh() {
  std::fill(marks_.begin(), marks_.end(), 0);
  if (!map_) return;
  const auto isFloor = [this](int x, int y) {
    const CCell* cell = map_->GetCell(x, y);
    return cell && cell->GetCellType() == eCellType::Floor;
  };
  if (map_->mapType_ == eMapType::ProceduralMap) {
    for (int i = 0; i < map_->GetRoomCount(); ++i) {
      const DungeonRoom& room = map_->GetRoom(i);
      // The room's outermost ring is left out of the search.
      const int left = room.left + 1, right = room.right - 1, top = room.top + 1, bottom = room.bottom - 1;
      const auto columnFloor = [&](int x) {
        for (int y = top; y <= bottom; ++y) {
          if (!isFloor(x, y)) return false;
        }
        return true;
      };
      const auto rowFloor = [&](int y) {
        for (int x = left; x <= right; ++x) {
          if (!isFloor(x, y)) return false;
        }
        return true;
      };
      // Each scan stops at the first line made wholly of floor and starts the interior one line
      // further in, leaving that line to the edge pieces. A room 0..10 by 0..8, all floor inside,
      // gives x 2..8 and y 2..6, a quad of 7 x 5. If no line qualifies, the starting values leave
      // x0 >= x1 or y0 >= y1 and no quad is made.
      int x0 = right, x1 = left, y0 = bottom, y1 = top;
      for (int x = left; x <= right; ++x) {
        if (columnFloor(x)) {
          x0 = x + 1;
          break;
        }
      }
      for (int x = right; x >= left; --x) {
        if (columnFloor(x)) {
          x1 = x - 1;
          break;
        }
      }
      for (int y = top; y <= bottom; ++y) {
        if (rowFloor(y)) {
          y0 = y + 1;
          break;
        }
      }
      for (int y = bottom; y >= top; --y) {
        if (rowFloor(y)) {
          y1 = y - 1;
          break;
        }
      }
      // The interior's top left cell answers for the whole interior.
      if (x0 < x1 && y0 < y1 && IsExplored(x0, y0)) {
        AddQuad(x0, y0, atlas::OpenShape, x1 + 1 - x0, y1 + 1 - y0);
        for (int y = y0; y <= y1; ++y) {
          for (int x = x0; x <= x1; ++x) {
            if (map_->GetCell(x, y)) marks_[static_cast<size_t>(x + y * width_)] |= Covered;
          }
        }
      }
    }
  }
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const CCell* cell = map_->GetCell(x, y);
      if (!cell || (marks_[static_cast<size_t>(x + y * width_)] & Covered) || !cell->explored_ || !cell->IsFloor()) {
        continue;
      }
      const int shape = EdgeShapeOf(*cell);
      // Shape 7 in a corridor becomes piece 22.
      AddQuad(x, y, IsCorridorGround(cell->GetCellType()) ? shape + atlas::CorridorPieces : shape);
    }
  }
}

// A cell shows one marker and the first to claim it wins, so the order of calls is the priority:
// player, actors, items, landforms.
void CMiniMap::BuildObjectMesh() {
  std::fill(marks_.begin(), marks_.end(), 0);
  const CActor* viewer = map_ ? map_->GetViewer() : nullptr;
  if (!viewer) return;
  const auto mark = [this](const IGameObj& obj, int piece) {
    const CCell* cell = map_->GetCellAt(obj.GetPoints());
    if (!cell) return;
    uint8_t& m = marks_[static_cast<size_t>(cell->GetLinearIndex())];
    if (m & Marked) return;
    m |= Marked;
    AddQuad(cell->GetColumn(), cell->GetRow(), piece);
  };
  if (!(viewer->objFlags_ & GameObjFlags::Inactive)) mark(*viewer, atlas::ViewerMarker);
  if (!objects_) return;
  const bool trip = viewer->HasCondition(eConditionType::Trip);
  const uint32_t floorFlags = FloorFlags();
  AddMarkers(*viewer, eGameObjType::Actor, trip, floorFlags);
  AddMarkers(*viewer, eGameObjType::Item, trip, floorFlags);
  AddMarkers(*viewer, eGameObjType::Landform, trip, floorFlags);
}

void CMiniMap::AddMarkers(const CActor& viewer, eGameObjType type, bool trip, uint32_t floorFlags) {
  const auto skipped = [this](const IGameObj& obj) {
    if (obj.visible_ == 0 || (obj.objFlags_ & HiddenFromMiniMap)) return true;
    const CCell* cell = map_->GetCellAt(obj.GetPoints());
    return !cell || (marks_[static_cast<size_t>(cell->GetLinearIndex())] & Marked) != 0;
  };
  // Only for objects that skipped() let through, because the cell is used without a null test.
  const auto add = [this](const IGameObj& obj, int piece) {
    const CCell* cell = map_->GetCellAt(obj.GetPoints());
    marks_[static_cast<size_t>(cell->GetLinearIndex())] |= Marked;
    AddQuad(cell->GetColumn(), cell->GetRow(), piece);
  };
  const ObjectList& list = objects_->GetList(type);
  if (type == eGameObjType::Actor) {
    // Friends, then enemies and bosses, then non-player actors.
    const auto pass = [&](auto belongs) {
      for (IGameObj* obj : list) {
        const auto* actor = static_cast<const CActor*>(obj);
        if (actor == &viewer || !belongs(actor->category_) || skipped(*actor)) continue;
        bool shown = true;
        // Friends need no sight test. StealthEx hides an actor even on a revealed floor, while
        // plain Stealth gives way to the revealed flag and leaves the decision to the orb, sight
        // and lit test.
        if (actor->category_ != eActorCategory::Friend && !showAll_) {
          if (actor->HasCondition(eConditionType::StealthEx)) {
            shown = false;
          } else if (actor->HasCondition(eConditionType::Stealth) && !(floorFlags & FloorFlagRevealed)) {
            shown = false;
          } else {
            shown = HasOrb(viewer, SplashOrb) || map_->IsInViewerSight(actor) || (floorFlags & FloorFlagLit);
          }
        }
        if (shown) add(*actor, ActorMarker(*actor, trip));
      }
    };
    pass([](eActorCategory c) { return c == eActorCategory::Friend; });
    // In darkness enemies and bosses are left out even with showAll_ set.
    if (!viewer.inDarkness_) {
      pass([](eActorCategory c) { return c == eActorCategory::Enemy || c == eActorCategory::Boss; });
    }
    pass([](eActorCategory c) { return c == eActorCategory::NonPlayer; });
    return;
  }
  for (IGameObj* obj : list) {
    if (skipped(*obj)) continue;
    const bool explored = map_->GetCellAt(obj->GetPoints())->explored_ != 0;
    if (type == eGameObjType::Item) {
      const auto* item = static_cast<const CItem*>(obj);
      const IItemImpl* impl = item->GetImpl();
      const bool stair = impl && static_cast<eItemCategory>(impl->category_) == eItemCategory::Stair;
      // The orb shows items on unexplored cells, except those of the Stair category, which wait
      // until their cell is explored. Either way the item's own IsShown must agree, unless
      // showAll_ is set.
      const bool shown =
          ((HasOrb(viewer, ItemSenseOrb) && !stair) || explored) && item->IsShown((floorFlags & FloorFlagRevealed) != 0);
      if (shown || showAll_) add(*item, ItemMarker(*item, trip));
    } else if (explored || showAll_) {
      add(*obj, atlas::LandformMarker);
    }
  }
}
