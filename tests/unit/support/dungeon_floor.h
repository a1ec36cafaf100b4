#pragma once
// A small floor drawn as text for the dungeon tests: '.' floor, '#' wall,
// 'H' hard wall, '~' water, 'f' fire, 'E' entrance, 'D' door, ' ' none.
// Also a scripted random draw that records how many draws were taken, and a
// test object whose update can run a callback.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobj.h"

// A cell event that counts its deletion into `*deleted`.
struct CountedEvent : EventInfo {
  explicit CountedEvent(int* deleted) : deleted_(deleted) {}
  ~CountedEvent() override { ++*deleted_; }
  int* deleted_;
};

inline eCellType CellTypeOf(char c) {
  switch (c) {
    case '.': return eCellType::Floor;
    case '#': return eCellType::Wall;
    case 'H': return eCellType::HardWall;
    case '~': return eCellType::Water;
    case 'f': return eCellType::Fire;
    case 'E': return eCellType::Entrance;
    case 'D': return eCellType::Door;
    default: return eCellType::None;
  }
}

// Fills the map from rows of equal length.
inline void BuildFloor(CDungeonMap& map, const std::vector<std::string>& rows) {
  map.CreateCells(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; x < static_cast<int>(rows[0].size()); ++x) map.GetCell(x, y)->SetCellType(CellTypeOf(rows[y][x]));
  }
}

// Adds a room over the rectangle and marks its cells.
inline int AddTestRoom(CDungeonMap& map, int left, int top, int right, int bottom, eRoomType kind = eRoomType::Normal) {
  auto room = std::make_unique<DungeonRoom>();
  room->SetRect(left, top, right, bottom);
  room->kind = kind;
  const int index = map.AddRoom(std::move(room));
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) map.GetCell(x, y)->SetRoomIndex(index);
  }
  return index;
}

// Answers the listed values in turn (then 0) and counts the draws.
struct ScriptedDraws {
  std::vector<uint32_t> values;
  size_t taken = 0;
  CDungeonMap::RandomDraw Fn() {
    return [this] { return taken < values.size() ? values[taken++] : (++taken, 0u); };
  }
};

// A plain floor object of any type; its update runs `onUpdate` and its draw
// appends its name to `drawLog`.
class TestObj : public IGameObj {
 public:
  TestObj(eGameObjType type, std::string name, std::vector<std::string>* drawLog = nullptr)
      : type_(type), name_(std::move(name)), drawLog_(drawLog) {}
  eGameObjType GetGameObjType() const override { return type_; }
  std::string GetName() const override { return name_; }
  void Update(float) override {
    if (onUpdate) onUpdate();
  }
  void Draw(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) override {
    if (drawLog_) drawLog_->push_back(name_);
  }
  void GetBounds(BoundsRect& out, const FloatPoint& p) const override {
    out = {p.x - 50.0f, p.y - 100.0f, p.x + 50.0f, p.y};
  }
  bool IsStopAnim() const override { return true; }
  void SetAnim(int) override {}

  std::function<void()> onUpdate;

 private:
  eGameObjType type_;
  std::string name_;
  std::vector<std::string>* drawLog_;
};
