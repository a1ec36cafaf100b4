#pragma once
// CStarRitualImpl: the star ritual (type StarRitual), a spell circle laid on
// the floor by a caster. It counts down at every turn end, blessing the
// caster's allies and cursing everyone else within the 9 x 7 cells around it,
// and when the count runs out (or the caster's skill sets it off early) it
// strikes every enemy of the caster in that area many times over and leaves
// the floor. The circle and the strike are screen animations that stand on
// the ritual's cell and follow the camera; the ritual draws no sprite of its
// own. The caster is kept by handle and looked up at each use: a ritual
// whose caster has died or left the floor, or that had none (laid by a
// script or a floor table), curses and strikes everyone, without the lines
// that name the caster. Off screen everything happens at once. Main thread
// only.
#include <array>
#include <cstdint>

#include "game/dungeon/landform.h"
#include "game/dungeon/qzpoint.h"
#include "game/script/drawenums.h"

class CStarRitualImpl : public ILandformImpl {
 public:
  static constexpr int16_t kSkillId = 685;
  static constexpr int32_t kStartCountdown = 11;
  static constexpr int kStrikeHits = 10;
  // The area: dx in -4..4, dy in -3..3, row by row from the top.
  static constexpr int kAreaHalfWidth = 4;
  static constexpr int kAreaHalfHeight = 3;
  static constexpr int kAreaCells = (2 * kAreaHalfWidth + 1) * (2 * kAreaHalfHeight + 1);

  using ILandformImpl::ILandformImpl;

  void OnPlaced() override;
  bool UpdateTurn(CCommandController& commands, IGameObj* landform) override;
  bool GetCustomBounds(BoundsRect& out, const FloatPoint& position) const override;
  void UpdateFrame(float frameTime) override;
  bool DrawCustom(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) override { return true; }

  // What the caster's skill sets right after making the ritual (caster may be null).
  void SetCaster(CActor* caster);
  void SetCountdown(int32_t countdown) { countdown_ = countdown; }
  void SetMultiplier(int32_t multiplier) { multiplier_ = multiplier; }
  // The caster while it is alive on the floor; null otherwise.
  CActor* GetCaster() const;
  int32_t GetCountdown() const { return countdown_; }
  int32_t GetMultiplier() const { return multiplier_; }

  // The strike's steps (seen) or its work done at once; true.
  bool Activate(CCommandController& commands);
  // Runs the strike beside the action queue, once.
  void QueueAction();
  // Stops the circle and leaves the floor.
  void Vanish();

  // Where the screen animations stand: the ritual's cell on the 1280 x 720 canvas.
  FloatPoint ScreenPosition() const;
  // The area's cells around the ritual's, in visiting order (some may lie off the floor).
  std::array<Orrin::Primitive::QzPoint, kAreaCells> AreaCells() const;

 private:
  void BlessOrCurse(CCommandController& commands, CActor* caster, CActor& actor);
  // Whether the strike passes over the target.
  static bool Spares(const CActor* caster, const CActor& target);

  int32_t casterHandle_ = -1;
  int32_t countdown_ = kStartCountdown;
  int32_t multiplier_ = 1;
  uint8_t struck_ = 0;
};
