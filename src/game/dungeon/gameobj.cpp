/*
 * Holds the state common to all floor objects: handle, position, action gauge, color, terrain
 * table and events. A terrain entry packs a value into its low 31 bits and the corner flag into
 * the top bit, so each setter changes one part and keeps the other.
 */
#include "game/dungeon/gameobj.h"

#include "game/actor/damagerecords.h"

namespace {

// Value and corner flag per terrain class: ground, fire and marked ground are
// enterable; the corner flag is clear only for none, wall and hard wall.
constexpr std::array<uint32_t, TerrainClassCount> DefaultTerrainTable = {
    0,
    1 | TerrainCornerBit,
    0,
    0,
    0 | TerrainCornerBit,
    0 | TerrainCornerBit,
    1 | TerrainCornerBit,
    1 | TerrainCornerBit,
    1 | TerrainCornerBit,
};

}  // namespace

uint32_t& ObjectHandleCounter() {
  static uint32_t counter = 0;
  return counter;
}

IGameObj::IGameObj() : terrainTable_(DefaultTerrainTable) {
  uint32_t& counter = ObjectHandleCounter();
  // The mask keeps handles from going negative: a counter of 0x80000000 gives handle 0 again.
  handle_ = static_cast<int32_t>(counter & 0x7FFFFFFFu);
  ++counter;
}

IGameObj::~IGameObj() = default;

// Fills in a miss: the request is copied and hit, damage and heal are zeroed.
void IGameObj::OnAttacked(DamageResult& result, const DamageRequest& request) {
  result.request = request;
  result.attacker = request.attacker;
  result.target = request.target;
  result.hit = 0;
  result.damage = 0;
  result.heal = 0;
}

void IGameObj::ApplyDamage(const DamageResult&) {}

int IGameObj::GetTerrainValue(int terrainClass) const {
  if (terrainClass < 0 || terrainClass >= TerrainClassCount) return 0;
  return static_cast<int>(terrainTable_[terrainClass] & ~TerrainCornerBit);
}

bool IGameObj::CanCutCorner(int terrainClass) const {
  if (terrainClass < 0 || terrainClass >= TerrainClassCount) return false;
  return (terrainTable_[terrainClass] & TerrainCornerBit) != 0;
}

// Places the object at once, pixel position included, where SetCellPoints leaves the pixels to an
// animation.
void IGameObj::SetPoints(const Orrin::Primitive::QzPoint& cell) {
  prevPoints_ = points_;
  points_ = cell;
  CellToPixel(pixelPos_, cell);
}

void IGameObj::CellToPixel(FloatPoint& out, const Orrin::Primitive::QzPoint& cell) const {
  // With 100 pixels to a cell, column 3 and an offset of 50 give x = 350.
  out.x = static_cast<float>(cell.x * CellPixels) + pixelOffset_.x;
  out.y = static_cast<float>(cell.y * CellPixels) + pixelOffset_.y;
}

// One action costs 100 and the gauge stops at 0: 250 becomes 150, 60 becomes 0.
void IGameObj::ConsumeAction() {
  actionGauge_ = static_cast<int16_t>(actionGauge_ - 100);
  if (actionGauge_ < 0) actionGauge_ = 0;
}

void IGameObj::SetColor(uint8_t red, uint8_t green, uint8_t blue) {
  red_ = red;
  green_ = green;
  blue_ = blue;
}

uint32_t IGameObj::GetColor() const {
  // Alpha is the highest byte and red the lowest: alpha 0xFF, red 0x10, green 0x20, blue 0x30 give
  // 0xFF302010.
  return static_cast<uint32_t>(alpha_) << 24 | static_cast<uint32_t>(blue_) << 16 |
         static_cast<uint32_t>(green_) << 8 | red_;
}

void IGameObj::ResetTerrainTable() { terrainTable_ = DefaultTerrainTable; }

// The class is used as an index unchecked, so it must be 0 to 8. A corner bit in the value is
// ignored.
void IGameObj::SetTerrainValue(int terrainClass, uint32_t value) {
  uint32_t& entry = terrainTable_[terrainClass];
  entry = (entry & TerrainCornerBit) | (value & ~TerrainCornerBit);
}

void IGameObj::SetTerrainFlag(int terrainClass, bool flag) {
  uint32_t& entry = terrainTable_[terrainClass];
  entry = flag ? (entry | TerrainCornerBit) : (entry & ~TerrainCornerBit);
}

void IGameObj::SetEvent(int slot, EventInfo* event) {
  ReleaseDelegate(slot);
  events_[slot].reset(event);
}
