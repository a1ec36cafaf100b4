#pragma once
// The configuration screen's UI tree: a dark shade over the game, a
// container for the pages and, in it, the head bar: the row of up to eight
// tabs across the top (an icon and a caption each, an arrow glyph at either
// end and a plate behind them). The configuration menu owns the root, says
// which tabs exist for the game as it stands, lays the bar out and
// highlights the current tab as the player switches; the bar only displays.
// Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "game/ui/headbarart.h"
#include "game/ui/uiroot.h"

namespace Orrin::UI {

class SlicedSprite;
class TextLabel;
class UISprite;

class HeadBar : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("HeadBar");
  static constexpr int32_t kTabCount = headbarart::kTabCount;
  static constexpr float kTabPitch = 100.0f;
  static constexpr float kIconY = 77.0f;
  static constexpr float kCaptionY = 99.0f;
  static constexpr float kArrowY = 86.0f;
  static constexpr float kArrowDistance = 80.0f;
  // The highlighted tab's icon swells to this scale and back, each way in kPulseSeconds.
  static constexpr float kPulseScale = 1.28f;
  static constexpr float kPulseSeconds = 0.4f;

  HeadBar();

  void Build() override;
  // The tab keys are the menu's: the bar takes them, so no node after it acts on them.
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // Shows or hides a tab's icon and caption together; tabs outside 0..7 are ignored.
  void SetTabVisible(int32_t tab, bool visible);
  // Lists the visible tabs in tab order and lays them out centred on the
  // canvas, with the arrows beside the first and the last and the plate
  // behind; with none visible the arrows and the plate are hidden.
  void CollectVisibleTabs();
  // The k-th visible tab pulses, every other one rests at scale 1.
  void HighlightTab(int32_t k);

  const std::vector<int32_t>& GetVisibleTabs() const { return visibleTabs_; }
  UISprite* GetIcon(int32_t tab) const { return icons_[static_cast<size_t>(tab)]; }
  TextLabel* GetCaption(int32_t tab) const { return captions_[static_cast<size_t>(tab)]; }
  TextLabel* GetLeftArrow() const { return leftArrow_; }
  TextLabel* GetRightArrow() const { return rightArrow_; }
  SlicedSprite* GetPlate() const { return plate_; }

 private:
  std::vector<int32_t> visibleTabs_;
  std::array<UISprite*, kTabCount> icons_{};
  std::array<TextLabel*, kTabCount> captions_{};
  TextLabel* leftArrow_ = nullptr;
  TextLabel* rightArrow_ = nullptr;
  SlicedSprite* plate_ = nullptr;
};

class ConfigurationRoot : public UIRoot {
 public:
  static constexpr int32_t kClassId = UIClassId("ConfigurationRoot");
  static constexpr float kShadeAlpha = 0.7f;
  // The head bar's place in the container.
  static constexpr float kHeadBarY = -26.0f;

  ConfigurationRoot();

  void Build() override;

  // The parent of the head bar and of the pages.
  UIObject* GetContainer() const { return container_; }
  HeadBar* GetHeadBar() const { return headBar_; }

 private:
  UIObject* container_ = nullptr;
  HeadBar* headBar_ = nullptr;
};

}  // namespace Orrin::UI
