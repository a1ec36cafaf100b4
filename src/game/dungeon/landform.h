#pragma once
// ILandformImpl: what a landform kind answers about passage. CLandform: the
// landform's floor object around it. Only the passability answers are here so
// far; the landforms add their kinds and behaviour. Main thread only.
#include <cstdint>
#include <string>

#include "game/dungeon/gameobj.h"

class ILandformImpl {
 public:
  virtual ~ILandformImpl() = default;
  virtual bool IsPassable() const { return true; }
  virtual bool AcceptsItem() const { return true; }
  virtual bool IsThrowPassable() const { return true; }
  virtual bool IsBarragePassable() const { return true; }
};

class CLandform : public IGameObj {
 public:
  explicit CLandform(ILandformImpl* impl) : impl_(impl) {}
  eGameObjType GetGameObjType() const override { return eGameObjType::Landform; }
  std::string GetName() const override { return {}; }
  void Update(float) override {}
  void Draw(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) override {}
  void GetBounds(BoundsRect& out, const FloatPoint& position) const override {
    out = {position.x - 50.0f, position.y - 100.0f, position.x + 50.0f, position.y};
  }
  bool IsStopAnim() const override { return true; }
  void SetAnim(int animation) override { curAnim_ = static_cast<int16_t>(animation); }
  // Once it stands on its cell (the kinds start their work here).
  virtual void OnPlaced() {}
  // The ground drawing of the landform.
  virtual void DrawSprite(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) {}

  ILandformImpl* GetImpl() const { return impl_; }
  // The landform's kind (eLandformType); -1 until the floor sets it.
  int32_t GetLandformType() const { return landformType_; }
  void SetLandformType(int32_t type) { landformType_ = type; }

 private:
  ILandformImpl* impl_ = nullptr;
  int32_t landformType_ = -1;
};
