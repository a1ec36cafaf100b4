#pragma once
// CEffect: the floor object that plays one row of the effect table (hit
// flashes, auras, bullets, trap animations, level-up smoke) at a place on the
// floor or following another object. Made by CGameObjManager::CreateEffect,
// placed and tinted by its creator, started with SetAnim; a play-once effect
// releases itself when its last loop ends, any other holds its last frame or
// loops until it is released. Main thread only.
#include <cstdint>
#include <string>

#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobj.h"
#include "game/resource/texturehandle.h"

class CEffect : public IGameObj {
 public:
  // The effect pictures: texture group 4.
  static constexpr int32_t TextureGroup = 4;
  static constexpr int32_t DefaultBlendMode = 2;  // alpha; creators use 3 for additive

  explicit CEffect(CTextureContainer* container);

  eGameObjType GetGameObjType() const override { return eGameObjType::Effector; }
  std::string GetName() const override { return {}; }
  void Update(float frameTime) override;
  void Draw(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& cameraCorner) override;
  // The frame's rectangle at the position; scaling is not applied.
  void GetBounds(BoundsRect& out, const FloatPoint& position) const override;
  bool IsStopAnim() const override;
  void SetAnim(int animation) override;

  // Takes the row and its picture. Types outside the table leave the effect
  // without a row (idle, drawn as nothing).
  void SetEffectType(int type);
  int GetEffectType() const { return effectType_; }
  const EffectTableRow* GetRow() const { return row_; }
  const TextureHandlePtr& GetTexture() const { return texture_; }
  // Seconds one play of the type lasts: frames / frames per second; 0 for a
  // type outside the table.
  static float GetDuration(int type);

  // The atlas frame the current animation time shows; -1 when idle.
  int GetAtlasFrame() const;

  void SetFollowed(IGameObj* obj) { followed_ = obj; }
  IGameObj* GetFollowed() const { return followed_; }

  uint8_t playOnce_ = 1;  // at the end: 1 stop and release, 0 hold the last frame
  uint8_t reversed_ = 0;
  int32_t blendMode_ = DefaultBlendMode;
  int32_t loopStartFrame_ = -1;  // above 0: every further loop starts at this frame

 private:
  int32_t effectType_ = -1;
  CTextureContainer* container_;
  TextureHandlePtr texture_;
  [[maybe_unused]] int32_t reserved_ = -1;
  const EffectTableRow* row_ = nullptr;
  IGameObj* followed_ = nullptr;
};

// Publishes eEffectType (575 names, "MaxEffect" = 575) into a Lua state; the
// item database's script set-up runs it.
struct lua_State;
void LuaExportEffectType(lua_State* L);
