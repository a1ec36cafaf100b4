#pragma once
// IGameObj: the base of everything that stands on a floor (actors, items,
// effects, landforms). It holds the run-unique handle, the cell and pixel
// position, the look, the action gauge, the terrain table and the event
// slots. Objects are made and destroyed only by CGameObjManager; everyone else
// keeps a handle or a non-owning pointer. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/eventinfo.h"
#include "game/dungeon/qzpoint.h"

namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}
struct DamageRequest;
struct DamageResult;

struct FloatPoint {
  float x = 0.0f;
  float y = 0.0f;
};

struct BoundsRect {
  float x0 = 0.0f;
  float y0 = 0.0f;
  float x1 = 0.0f;
  float y1 = 0.0f;
};

// The run's object-handle counter. It lives with the floor status of the game
// state; the dungeon visit sets it to 0 when it is set up.
uint32_t& ObjectHandleCounter();

namespace GameObjFlags {
inline constexpr uint32_t Inactive = 0x1;  // takes no turn, never a target or talk partner
inline constexpr uint32_t Flying = 0x2;        // an item in flight: drawn above the floor, kept off the minimap
inline constexpr uint32_t Unwarpable = 0x400;  // an actor no warp moves
}

// Object event modes: the index of an object's event slot.
enum class ObjectEventMode : int { Actor = 0, TakeItem, TakeDamage, TakeExp, UseItem, EquipItem, EquipLevelUp };
inline constexpr int ObjectEventSlotCount = 7;

inline constexpr int CellPixels = 100;
inline constexpr int TerrainClassCount = 9;
inline constexpr uint32_t TerrainCornerBit = 0x80000000u;

class IGameObj {
 public:
  IGameObj();
  virtual ~IGameObj();
  IGameObj(const IGameObj&) = delete;
  IGameObj& operator=(const IGameObj&) = delete;

  virtual eGameObjType GetGameObjType() const = 0;
  virtual std::string GetName() const = 0;
  virtual std::string GetLogName() const { return GetName(); }
  virtual void Update(float frameTime) = 0;
  // Draws at pixel position - cameraCorner.
  virtual void Draw(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& cameraCorner) = 0;
  virtual bool CanBeTargeted() const { return true; }
  virtual void OnFloorChange() {}
  // Bounds of the drawn frame when drawn at `position`.
  virtual void GetBounds(BoundsRect& out, const FloatPoint& position) const = 0;
  virtual bool IsStopAnim() const = 0;
  virtual void SetAnim(int animation) = 0;
  virtual int GetSpeed() const { return 100; }
  virtual int GetTerrainValue(int terrainClass) const;
  virtual bool CanCutCorner(int terrainClass) const;
  // A hit's outcome (damagerecords.h): the object fills the result from the
  // request without changing anything yet, then applies it when the
  // presentation reaches the hit. Only actors take hits: anything else
  // answers a miss and applies nothing.
  virtual void OnAttacked(DamageResult& result, const DamageRequest& request);
  virtual void ApplyDamage(const DamageResult& result);

  int GetHandle() const { return handle_; }

  void SetPoints(const Orrin::Primitive::QzPoint& cell);
  // previous := current, current := cell; the pixel position stays (moves
  // leave it to their animation).
  void SetCellPoints(const Orrin::Primitive::QzPoint& cell) {
    prevPoints_ = points_;
    points_ = cell;
  }
  void CellToPixel(FloatPoint& out, const Orrin::Primitive::QzPoint& cell) const;
  // The playback speed factor of its animation (1 is normal).
  void SetAnimSpeed(float factor) { animSpeed_ = factor; }
  const Orrin::Primitive::QzPoint& GetPoints() const { return points_; }
  const Orrin::Primitive::QzPoint& GetPrevPoints() const { return prevPoints_; }

  void AddActionPoints(int n) { actionGauge_ = static_cast<int16_t>(actionGauge_ + n); }
  void ClearActionPoints() { actionGauge_ = 0; }
  void ConsumeAction();
  int GetActionCount() const { return actionGauge_ / actionCost_; }
  int GetActionGauge() const { return actionGauge_; }

  void SetColor(uint8_t red, uint8_t green, uint8_t blue);
  uint32_t GetColor() const;

  void ResetTerrainTable();
  void SetTerrainValue(int terrainClass, uint32_t value);
  void SetTerrainFlag(int terrainClass, bool flag);
  uint32_t GetTerrainEntry(int terrainClass) const { return terrainTable_[terrainClass]; }

  EventInfo* GetEvent(int slot) const { return events_[slot].get(); }
  // Takes ownership; an event already in the slot is deleted first.
  void SetEvent(int slot, EventInfo* event);
  void ReleaseDelegate(int slot) { events_[slot].reset(); }

  bool IsReleased() const { return released_; }

  int32_t drawLayer_ = 0;
  FloatPoint pixelPos_;
  FloatPoint pixelOffset_;
  FloatPoint centre_;
  FloatPoint scaling_{1.0f, 1.0f};
  float rotation_ = 0.0f;
  uint8_t visible_ = 1;
  uint8_t alpha_ = 255;
  int16_t prevAnim_ = -1;
  int16_t curAnim_ = -1;
  int16_t nextAnim_ = -1;
  float animSpeed_ = 1.0f;
  uint8_t animPaused_ = 0;
  int32_t loopCount_ = -1;
  float animTime_ = 0.0f;
  float animLength_ = 0.0f;
  uint32_t objFlags_ = 0;

 private:
  friend class CGameObjManager;
  friend struct ObjectList;

  int32_t handle_ = 0;
  Orrin::Primitive::QzPoint points_{-1, -1};
  Orrin::Primitive::QzPoint prevPoints_{0, 0};
  uint8_t red_ = 255;
  uint8_t green_ = 255;
  uint8_t blue_ = 255;
  int16_t actionGauge_ = 0;
  int16_t actionCost_ = 100;
  std::array<uint32_t, TerrainClassCount> terrainTable_{};
  std::array<std::unique_ptr<EventInfo>, ObjectEventSlotCount> events_;

  // Membership in one of the manager's lists.
  IGameObj* prev_ = nullptr;
  IGameObj* next_ = nullptr;
  IGameObj* savedNext_ = nullptr;
  bool released_ = false;
};

// The object's name for log lines; empty for none.
inline std::string LogNameOf(const IGameObj* obj) { return obj != nullptr ? obj->GetLogName() : std::string(); }
