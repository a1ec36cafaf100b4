#pragma once
// The run summary in the upper half of the result screen: the route's name,
// the sentence on how the run ended, the load count, power and maximum
// power, fuel, the play time as hours, minutes and seconds, the score, the
// turn count, the money and the game version. Built once by the tree and
// refilled by SetResult for each result shown; the screen plays its appear
// animation (a slide down from 20 px above and a fade in) with PlayAppear.
// Positions are canvas pixels: the window sits at the canvas origin.
// Main thread only.
#include <cstdint>
#include <string>

#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"

class RouteDescSet;
struct RunResult;

namespace Orrin::UI {

class NumberLabel;
class SlicedSprite;
class TextLabel;
class UISprite;

// A play time as the window shows it: whole days (and years) dropped.
struct ResultPlayTime {
  uint64_t hours = 0;
  uint64_t minutes = 0;
  uint64_t seconds = 0;
};
// A negative time (a damaged record) shows as 0.
ResultPlayTime SplitResultPlayTime(int64_t playTime);
// "Ver<major>.<minor, two digits>" of a version word (major << 16 | minor).
std::string FormatResultVersion(uint32_t version);

class ResultWindow : public UIObject, public Tweener<ResultWindow> {
 public:
  static constexpr int32_t kClassId = UIClassId("ResultWindow");
  // The route name's box (600 x 40) is centred on this point.
  static constexpr float kRouteNameX = 640.0f;
  static constexpr float kRouteNameY = 165.0f;
  // The seconds unit's fixed place; the time is laid out leftwards from it.
  static constexpr float kSecondsUnitX = 1065.0f;
  static constexpr float kUnitY = 207.0f;
  static constexpr float kTimeNumberY = 203.0f;
  // Between a number's right edge and its unit, and between a unit and the next number.
  static constexpr float kUnitGap = 2.0f;
  // The appear slide's distance (from above) and the tweens' length.
  static constexpr float kAppearRise = 20.0f;
  static constexpr float kAppearSeconds = 1.0f;

  ResultWindow();
  ~ResultWindow() override;

  void Build() override;
  void Update(float frameTime) override { Tweener<ResultWindow>::Update(frameTime); }

  // Fills every child from the record, naming its route from the table. A
  // route outside the table (or no table) leaves the route name empty, with
  // one log line naming the route.
  void SetResult(const RunResult& record, const RouteDescSet* routes);

  // Slides in from 20 px above and fades in, after the delay; the window is
  // invisible (own alpha 0) from now until the delay has passed. A slide
  // still running is first jumped to its end, so the window ends in place.
  void PlayAppear(float delay);
  // Jumps the position tween, then the alpha tween, to its end; a tween that
  // is not playing is left alone.
  void FinishAppear();

  TextLabel* GetRouteName() const { return routeName_; }
  TextLabel* GetCause() const { return cause_; }
  TextLabel* GetVersion() const { return version_; }
  NumberLabel* GetLoadCount() const { return loadCount_; }
  NumberLabel* GetPower() const { return power_; }
  NumberLabel* GetMaxPower() const { return maxPower_; }
  NumberLabel* GetFuel() const { return fuel_; }
  NumberLabel* GetHours() const { return hours_; }
  NumberLabel* GetMinutes() const { return minutes_; }
  NumberLabel* GetSeconds() const { return seconds_; }
  UISprite* GetHoursUnit() const { return hoursUnit_; }
  UISprite* GetMinutesUnit() const { return minutesUnit_; }
  UISprite* GetSecondsUnit() const { return secondsUnit_; }
  NumberLabel* GetScore() const { return score_; }
  NumberLabel* GetTurns() const { return turns_; }
  NumberLabel* GetMoney() const { return money_; }
  UISprite* GetCaptions() const { return captions_; }
  SlicedSprite* GetNamePlate() const { return namePlate_; }
  SlicedSprite* GetFrame() const { return frame_; }

 private:
  // Places the time's numbers and units right to left from the seconds unit.
  void layOutTime();

  TextLabel* routeName_ = nullptr;
  TextLabel* cause_ = nullptr;
  NumberLabel* loadCount_ = nullptr;
  NumberLabel* power_ = nullptr;
  NumberLabel* maxPower_ = nullptr;
  NumberLabel* fuel_ = nullptr;
  NumberLabel* hours_ = nullptr;
  NumberLabel* minutes_ = nullptr;
  NumberLabel* seconds_ = nullptr;
  UISprite* hoursUnit_ = nullptr;
  UISprite* minutesUnit_ = nullptr;
  UISprite* secondsUnit_ = nullptr;
  NumberLabel* score_ = nullptr;
  NumberLabel* turns_ = nullptr;
  NumberLabel* money_ = nullptr;
  TextLabel* version_ = nullptr;
  UISprite* captions_ = nullptr;
  SlicedSprite* namePlate_ = nullptr;
  SlicedSprite* frame_ = nullptr;
};

}  // namespace Orrin::UI
