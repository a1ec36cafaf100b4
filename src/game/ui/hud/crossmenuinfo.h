#pragma once
// CrossMenuInfo: the information panel under the cross menu's arms, the root
// of the menu's own UI tree (a plain node: it takes no keys). A centre plate
// with the run's play time and turn count, and two columns of four
// experience frames (crossmenuexpframe.h): the player's on the left, the
// first partner's on the right, each a character row over the weapon, shield
// and amulet rows. The texts are rebuilt only when the play time or the turn
// count changed.
//
// The cross menu builds the tree, updates and draws it, broadcasts
// EvtChangeActor to it when the player character or his look changes, and
// calls PlayAppear as it opens and PlayDisappear as it closes: the plate
// fades in while each column's rows slide in from 20 pixels outside, one
// frame after another; on closing they slide out together. Main thread only.
#include <array>
#include <cstdint>
#include <utility>

#include "game/ui/uiobject.h"

namespace Orrin::UI {

class CrossMenuExpFrame;
class TextLabel;
class UISprite;
struct HudState;

class CrossMenuInfo : public UIObject {
 public:
  static constexpr int32_t kFrameCount = 8;
  static constexpr float kSlideDistance = 20.0f;
  static constexpr float kAppearSeconds = 0.1f;
  static constexpr float kSlideSeconds = 0.05f;
  static constexpr float kRowDelay = 1.0f / 60.0f;
  static constexpr float kPlayTimeX = 640.0f;
  static constexpr float kPlayTimeY = 594.0f;
  static constexpr float kTurnCountY = 649.0f;

  // state: whose party, play time and turn count it shows (may be null).
  CrossMenuInfo(int32_t id, const HudState* state);

  void Build() override;
  void Start() override;
  void Update(float frameTime) override;

  void PlayAppear();
  void PlayDisappear();

  // Where frame i (0 to 7) rests: bit 2 of i the column (set: the right,
  // the first partner's), i & 3 the row.
  static std::pair<float, float> RestingPlace(int32_t index);
  // Where it slides in from and out to: 20 pixels outside, away from the centre.
  static std::pair<float, float> OutsidePlace(int32_t index);

  UISprite* GetPanel() const { return panel_; }
  TextLabel* GetPlayTimeLabel() const { return playTime_; }
  TextLabel* GetTurnCountLabel() const { return turnCount_; }
  CrossMenuExpFrame* GetFrame(int32_t index) const {
    return index >= 0 && index < kFrameCount ? frames_[static_cast<size_t>(index)] : nullptr;
  }

 private:
  const HudState* state_;
  int64_t cachedPlayTime_ = -1;
  int32_t cachedTurnCount_ = -1;
  UISprite* panel_ = nullptr;
  TextLabel* playTime_ = nullptr;
  TextLabel* turnCount_ = nullptr;
  std::array<CrossMenuExpFrame*, kFrameCount> frames_{};
};

}  // namespace Orrin::UI
