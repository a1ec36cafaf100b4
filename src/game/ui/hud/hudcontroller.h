#pragma once
// The HUD as the running dungeon holds it: the owner of the HUD's tree
// (HUDRoot and its frames) and the one door every other part of the game
// uses to reach it: the actor change, the floor refresh, the equipment
// replay, the layout choice and the player controller's arrow, icon and
// barrage wishes. It also draws the route's time limit. The dungeon makes it
// at its set-up, updates it while the floor plays and draws it unless the
// game state suppresses the HUD. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "game/ui/hud/hudstate.h"

class CActor;

namespace Orrin::UI {

class HUDRoot;
class UITree;

// What the HUD reads from the dungeon that owns it.
struct HudHost {
  HudState state;
  // The current route's time limit in minutes (0 or unset: no limit).
  std::function<int32_t()> timeLimitMinutes;
};

// The time-limit text of a moment: whether it shows, its minutes and
// seconds, and whether it is in the warning colour this second.
struct HudTimeLimitView {
  bool shown = false;
  int64_t minutes = 0;
  int64_t seconds = 0;
  bool warning = false;
};

}  // namespace Orrin::UI

class HUDController {
 public:
  // The text's place: top right, left edges of the captions and right edges
  // of the numbers, canvas pixels.
  static constexpr float kTimeLimitY = 130.0f;
  static constexpr float kTimeCaptionX = 1073.0f;
  static constexpr float kTimeMinutesRightX = 1164.0f;
  static constexpr float kTimeMinutesCaptionX = 1170.0f;
  static constexpr float kTimeSecondsRightX = 1224.0f;
  static constexpr float kTimeSecondsCaptionX = 1230.0f;
  static constexpr float kTimeSpacing = 2.0f;
  // The last three minutes blink.
  static constexpr int64_t kTimeWarningSeconds = 180;

  explicit HUDController(Orrin::UI::HudHost host = {});
  ~HUDController();
  HUDController(const HUDController&) = delete;
  HUDController& operator=(const HUDController&) = delete;

  // Builds the tree; true.
  bool Create();
  void Update(float dt);
  // Nothing while hidden; else the tree, then the time limit.
  void Draw();

  // Every frame takes the character's look (also the hidden layout's).
  void ChangeActor(int32_t actorType);
  // After the player stepped the selected barrage slot: 1 forwards, 0 backwards.
  void SetBulletHellValue(int32_t direction);
  // At each floor's set-up: shows the HUD again and refreshes the floor frame.
  void ShowFloorFrame(const CActor* actor);
  // While a menu or a story scene is up, its key guide stands where the floor
  // frame shows the floor's name: the frame is left out of the drawing then.
  void SetFloorFrameCovered(bool covered);
  // The player's (0) or the partner's (1) equipment frames slide in again.
  void RefreshEquipmentFrames(int32_t which);
  // The turn-in-place arrows, all eight (mode 0) or the diagonals (mode 1).
  void ShowDirectionArrows(bool show);
  void ShowDirectionArrowsMode1(bool show);
  void SetModeIconVisible(bool wanted);
  void SetEquipmentFramesMode(uint8_t mode);
  // 0 the easy status layout, anything else the standard one.
  void SelectStatusLayout(int32_t layout);
  void SetHidden(bool hidden) { hidden_ = hidden; }
  bool IsHidden() const { return hidden_; }

  Orrin::UI::HUDRoot* GetRoot() const { return root_; }
  bool AreArrowsWanted() const { return arrowsShown_; }
  uint8_t GetArrowsMode() const { return arrowsMode_; }
  bool IsModeIconWanted() const { return modeIconWanted_; }

  // The text for a limit of limitMinutes (0: none) after elapsed seconds.
  static Orrin::UI::HudTimeLimitView ComputeTimeLimit(int32_t limitMinutes, int64_t elapsedSeconds);

 private:
  void DrawTimeLimit();

  Orrin::UI::HudHost host_;
  std::unique_ptr<Orrin::UI::UITree> tree_;
  Orrin::UI::HUDRoot* root_ = nullptr;
  bool arrowsShown_ = false;
  uint8_t arrowsMode_ = 0;
  bool modeIconWanted_ = false;
  bool hidden_ = false;
};
