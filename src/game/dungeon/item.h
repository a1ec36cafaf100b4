#pragma once
// IItemImpl (an item wherever it is) and CItem (its object on the floor).
// Only the fields the floor reads are here so far; the item core and the run
// items add the rest. Main thread only.
#include <cstdint>
#include <string>

#include "game/dungeon/gameobj.h"

class CItem;

enum class eItemCategory : uint8_t {
  Weapon = 0, Shield, Amulet, Food, Drug, Card, Tag, Sukima, Orb, Other, Material, Trap, Power, Newspaper, Stair, MaxItem
};
inline constexpr uint16_t TrapTypeWarp = 17;

enum class eItemLocation : uint8_t { None = 0, Floor = 1, Inventory = 2, Container = 3, Storage = 4, StoredContainer = 5, Held = 6 };

class IItemImpl {
 public:
  virtual ~IItemImpl() = default;
  uint8_t category_ = 0;
  uint16_t type_ = 0;
  eItemLocation location_ = eItemLocation::None;
  void* holder_ = nullptr;
  CItem* floorObj_ = nullptr;
  uint32_t stateFlags_ = 0;
};

class CItem : public IGameObj {
 public:
  explicit CItem(IItemImpl* impl) : impl_(impl) {}
  eGameObjType GetGameObjType() const override { return eGameObjType::Item; }
  std::string GetName() const override { return {}; }
  void Update(float) override {}
  void Draw(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) override {}
  // A cell-sized frame standing on the pixel position until the item's looks exist.
  void GetBounds(BoundsRect& out, const FloatPoint& position) const override {
    out = {position.x - 50.0f, position.y - 100.0f, position.x + 50.0f, position.y};
  }
  bool IsStopAnim() const override { return true; }
  void SetAnim(int animation) override { curAnim_ = static_cast<int16_t>(animation); }

  // The ground part of the item's drawing; drawn before the depth pass.
  virtual void DrawItem(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) {}
  // Whether the item is drawn (hidden traps are not, unless revealed).
  virtual bool IsShown(bool /*reveal*/) const { return true; }

  IItemImpl* GetImpl() const { return impl_; }
  void SetImpl(IItemImpl* impl) { impl_ = impl; }

 private:
  IItemImpl* impl_ = nullptr;
};
