#pragma once
// One HUD equipment frame: a worn item's slot icon, level, experience gauge
// and percentage towards its next level, on the character's plate. The
// frame's root (equipmentframeroot.h) gives it an item every frame and starts
// its appearance; the frame runs its own cycle of sliding in, holding four
// seconds and sliding out, unless the game setting keeps the frames on
// screen. Main thread only.
#include <cstdint>
#include <memory>

#include "game/ui/numberlabel.h"
#include "game/ui/skewsprite.h"
#include "game/art/spriteframe.h"
#include "game/ui/uiobject.h"
#include "game/ui/uisprite.h"

class CEquipImpl;

namespace Orrin::UI {

struct HudState;

// The game setting's equipment-frame mode: 0 the frames slide in after a
// change and out again, 1 they stay. 0 without a setting.
uint8_t GetEquipmentFramesMode();

class EquipmentFrame : public UIObject {
 public:
  enum State : int32_t { StateShown = 0, StateHolding = 1, StateSlidingOut = 2, StateOut = 3 };
  enum Side : uint8_t { PlayerSide = 0, PartnerSide = 1 };
  static constexpr float kHoldSeconds = 4.0f;
  // A slide lasts 1/6 s; each row waits 1/24 s more before it starts.
  static constexpr float kSlideRate = 6.0f;
  static constexpr float kRowDelay = 1.0f / 24.0f;
  static constexpr float kSlideDistance = 250.0f;
  // The gauge bar's size and slant.
  static constexpr float kGaugeWidth = 88.0f;
  static constexpr float kGaugeHeight = 6.0f;
  static constexpr float kGaugeSkew = 26.565052f;

  // hudState: whose form picks the plate's skin (may be null).
  EquipmentFrame(int32_t row, uint8_t side, const HudState* hudState);

  void Build() override;
  void Start() override;
  void Update(float frameTime) override;
  // EvtChangeActor: the player character's plate for this side (both roots
  // show the player's artwork), when it has one. Never consumed.
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // Icon, gauge colour, level and percent for the item. Cheap when nothing
  // changed: called every frame.
  void SetItem(const CEquipImpl& item);
  // 3 jumps out; 1 jumps in and holds 4 s.
  void SetState(int32_t state);
  // The frame's part of its root's replay: shown, turned back when sliding
  // out, slid in when out, and held another 4 s.
  void ReplayAppear();
  // The screen position the plate rests at; the slid position is it moved by
  // the side's slide offset.
  void SetRestPosition(float x, float y);

  int32_t GetRow() const { return row_; }
  int32_t GetState() const { return state_; }
  float GetHold() const { return hold_; }
  float GetSlideOffset() const { return slideOffset_; }
  uint8_t GetSide() const { return side_; }
  float GetRestX() const { return restX_; }
  float GetRestY() const { return restY_; }
  UISprite* GetPlate() const { return plate_; }
  UISprite* GetIcon() const { return icon_; }
  UISprite* GetGaugeEffect() const { return gaugeEffect_; }
  SkewSprite* GetGauge() const { return gauge_; }
  NumberLabel* GetLevel() const { return level_; }
  NumberLabel* GetPercent() const { return percent_; }

 private:
  // Plays the plate's position tween between the rest and the slid position.
  void StartSlide(bool out, float delay);
  void AimSlide(bool out);

  const HudState* hudState_;
  UISprite* plate_ = nullptr;
  UISprite* gaugeEffect_ = nullptr;
  UISprite* icon_ = nullptr;
  SkewSprite* gauge_ = nullptr;
  NumberLabel* level_ = nullptr;
  NumberLabel* percent_ = nullptr;
  int32_t row_;
  int32_t state_ = StateOut;
  float slideOffset_ = 0.0f;
  float hold_ = 0.0f;
  uint8_t side_;
  float restX_ = 0.0f;
  float restY_ = 0.0f;
  // The item category the icon shows (-1 none yet).
  int32_t iconCategory_ = -1;
};

}  // namespace Orrin::UI
