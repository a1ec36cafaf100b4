/*
 * Shows one run record as text labels, number labels and sprites in a single window. Build creates
 * the children once with fixed places and draw order, and SetResult then overwrites their contents
 * for each record. The hours, minutes and seconds are packed against each other, so their places
 * are worked out again from the drawn widths whenever a record is filled in. The appear animation
 * is left to shared helpers that tween the window itself. Build has to come before SetResult,
 * which does nothing on an unbuilt window.
 */
#include "game/ui/result/resultwindow.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "game/dictionaries/routedesc.h"
#include "game/services/gamelanguage.h"
#include "game/services/gameservices.h"
#include "game/state/rankingtable.h"
#include "game/ui/result/runendmessage.h"
#include "game/ui/hud/hudvalues.h"
#include "game/ui/numberlabel.h"
#include "game/ui/result/resultnodes.h"
#include "game/ui/result/resultart.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "vx/system/logging.h"

namespace Orrin::UI {

namespace {

// Fonts by number: the first (titles), second (sentences) and third (small text).
constexpr int kRouteNameFont = 0;
constexpr int kCauseFont = 1;
constexpr int kVersionFont = 2;
constexpr int32_t kCauseSpacing = 3;
constexpr int32_t kVersionSpacing = 3;
constexpr UIRect kRouteNameBox{0.0f, 0.0f, 600.0f, 40.0f};
constexpr UIRect kCauseBox{0.0f, 0.0f, 600.0f, 88.0f};

constexpr int64_t kSecondsPerYear = 31536000;
constexpr int64_t kSecondsPerDay = 86400;

// The frames lie beneath everything the window writes on them.
constexpr float kFrameDepth = -2.0f;
// Between the frame at -2 and the texts: the plate starts at y 139 and the frame at y 151, so the
// two overlap and the plate must come out on top.
constexpr float kNamePlateDepth = -1.0f;

constexpr ResultNumberLayout kWindowLoadCountLayout{NumberLabel::kDigitsMedium, 4, false, 314, 291, 9999};
constexpr ResultNumberLayout kWindowPowerLayout{NumberLabel::kDigitsMedium, 3, false, 426, 291, 40};
constexpr ResultNumberLayout kWindowMaxPowerLayout{NumberLabel::kDigitsSmall, 3, false, 458, 295, 50};
constexpr ResultNumberLayout kWindowFuelLayout{NumberLabel::kDigitsMedium, 5, true, 596, 291, 99999};
constexpr ResultNumberLayout kWindowHoursLayout{NumberLabel::kDigitsMedium, 4, false, 926, 203, 9999};
constexpr ResultNumberLayout kWindowMinutesLayout{NumberLabel::kDigitsMedium, 2, false, 1001, 203, 99};
constexpr ResultNumberLayout kWindowSecondsLayout{NumberLabel::kDigitsMedium, 2, false, 1061, 203, 99};
constexpr ResultNumberLayout kWindowScoreLayout{NumberLabel::kDigitsMedium, 12, true, 1061, 233, 999999999999};
constexpr ResultNumberLayout kWindowTurnsLayout{NumberLabel::kDigitsMedium, 9, true, 1061, 263, 999999999};
constexpr ResultNumberLayout kWindowMoneyLayout{NumberLabel::kDigitsMedium, 9, true, 1061, 293, 999999999};

// Each unit takes its own handle from the atlas, because the atlas object is a local of Build and
// is gone once Build returns.
UISprite* MakeResultUnit(const ScopedUITexture& atlas, const SpriteFrameDef& frame, float x, float y) {
  UITextureHandle handle = atlas.Share();
  auto* unit = new UISprite(0, handle, frame);
  unit->SetPosition(x, y);
  return unit;
}

// A node's drawn width: its bounds' right minus left, 0 without bounds.
float ResultNodeWidth(UIObject& node) {
  // With a width of 0 the layout still works: the neighbours close up and only the gaps remain.
  if (!node.HasBounds()) return 0.0f;
  const UIRect& r = node.GetWorldBounds();
  return r.maxX - r.minX;
}

}  // namespace

// Hours stay within 0 to 23, minutes and seconds within 0 to 59. For example 90061 s is one day
// and 3661 s; the day is dropped and the result is 1, 1, 1.
ResultPlayTime SplitResultPlayTime(int64_t playTime) {
  // The clamp comes first because % keeps the sign of a negative value, which the unsigned casts
  // below would turn into a huge number. A year here is exactly 365 days, so taking it off first
  // does not change the remainder of the day.
  const int64_t t = playTime > 0 ? playTime % kSecondsPerYear : 0;
  const int64_t s = t % kSecondsPerDay;
  return {static_cast<uint64_t>(s / 3600), static_cast<uint64_t>((s % 3600) / 60), static_cast<uint64_t>(s % 60)};
}

std::string FormatResultVersion(uint32_t version) {
  char text[32];
  // Both halves print in decimal: 0x0001000A gives "Ver1.10". %02u is a minimum width, so a minor
  // of 100 or more prints in full. Each half is at most 65535, so the longest text has 14
  // characters and fits the buffer.
  std::snprintf(text, sizeof text, "Ver%u.%02u", static_cast<unsigned>(version >> 16),
                static_cast<unsigned>(version & 0xFFFFu));
  return text;
}

ResultWindow::ResultWindow() : UIObject(0, true), Tweener<ResultWindow>(this) {}

ResultWindow::~ResultWindow() = default;

void ResultWindow::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, ResultArt::kResultTexture, kAtlasLoadFlags);
  const UIServices& ui = UIServices::getInstance();

  routeName_ = new TextLabel(0, ui.Font(kRouteNameFont), 0, 0, TextLabel::AlignCentre | TextLabel::AlignMiddle,
                             true, false);
  routeName_->LocalRect() = kRouteNameBox;
  // Centred on its place both ways: the middle of the name plate.
  routeName_->SetAnchor(AnchorCentreMiddle);
  routeName_->SetPosition(kRouteNameX, kRouteNameY);

  // Read once, at build time. SetResult changes only the label's text, so a later change of
  // language does not reach this flag.
  const bool english = GameServices::getInstance().language == GameLanguage::English;
  cause_ = new TextLabel(0, ui.Font(kCauseFont), kCauseSpacing, 0, 0, true, english);
  cause_->LocalRect() = kCauseBox;
  cause_->SetAnchor(AnchorLeftTop);
  cause_->SetPosition(160.0f, 201.0f);

  loadCount_ = MakeResultNumber(kWindowLoadCountLayout);
  power_ = MakeResultNumber(kWindowPowerLayout);
  maxPower_ = MakeResultNumber(kWindowMaxPowerLayout);
  fuel_ = MakeResultNumber(kWindowFuelLayout);
  hours_ = MakeResultNumber(kWindowHoursLayout);
  minutes_ = MakeResultNumber(kWindowMinutesLayout);
  seconds_ = MakeResultNumber(kWindowSecondsLayout);
  // The x places 930 and 1005 hold only until the first SetResult, when layOutTime moves both
  // units to fit the digits.
  hoursUnit_ = MakeResultUnit(atlas, ResultArt::kHoursUnit, 930.0f, kUnitY);
  minutesUnit_ = MakeResultUnit(atlas, ResultArt::kMinutesUnit, 1005.0f, kUnitY);
  secondsUnit_ = MakeResultUnit(atlas, ResultArt::kSecondsUnit, kSecondsUnitX, kUnitY);
  score_ = MakeResultNumber(kWindowScoreLayout);
  turns_ = MakeResultNumber(kWindowTurnsLayout);
  money_ = MakeResultNumber(kWindowMoneyLayout);

  version_ = new TextLabel(0, ui.Font(kVersionFont), kVersionSpacing, 0, 0, false, false);
  // Anchored at its right edge, so a longer version text grows to the left from x 1166.
  version_->SetAnchor(AnchorRight);
  version_->SetPosition(1166.0f, 121.0f);
  version_->SetText("Ver.1.01");

  UITextureHandle handle = atlas.Share();
  captions_ = new UISprite(0, handle, ResultArt::kWindowCaptions, 2);
  handle = atlas.Share();
  namePlate_ = new SlicedSprite(0, handle, ResultArt::kNamePlateRect, ResultArt::kNamePlateBorders, 658.0f, 0.0f, 0);
  // The plate is 658 wide, so its middle is 311 + 329 = 640, the point the route name is centred
  // on. Move one and the other must follow.
  namePlate_->SetPosition(311.0f, 139.0f);
  namePlate_->SetDepth(kNamePlateDepth);
  handle = atlas.Share();
  frame_ = new SlicedSprite(0, handle, ResultArt::kWindowFrameRect, ResultArt::kWindowFrameBorders, 1078.0f, 210.0f, 0);
  frame_->SetPosition(101.0f, 151.0f);
  frame_->SetDepth(kFrameDepth);

  // AddChild puts a child first: added last to first.
  UIObject* const children[] = {routeName_, cause_,     loadCount_,  power_,       maxPower_,    fuel_,
                                hours_,     minutes_,   seconds_,    hoursUnit_,   minutesUnit_, secondsUnit_,
                                score_,     turns_,     money_,      version_,     captions_,    namePlate_,
                                frame_};
  // The index is tested before it is decremented, so the unsigned counter stops after child 0
  // without wrapping. The finished child order is that of the array, from routeName_ to frame_.
  for (size_t i = std::size(children); i-- > 0;) AddChild(children[i]);
}

void ResultWindow::SetResult(const RunResult& record, const RouteDescSet* routes) {
  // One pointer stands for all the children, since Build creates them together.
  if (routeName_ == nullptr) return;  // not built
  const RouteDesc* route = routes != nullptr ? routes->GetRoute(record.dungeon) : nullptr;
  if (route == nullptr) {
    VX_LOG_WARNING << "ResultWindow: route " << record.dungeon << " is outside the route table ("
                   << (routes != nullptr ? routes->GetRouteCount() : 0) << " routes); no route name shown";
  }
  routeName_->SetText(route != nullptr ? route->name : std::string());
  // The sentence is built even when the route was not found; the table is passed on as it came,
  // possibly null.
  cause_->SetText(BuildRunEndMessage(record, routes));

  SetLabelValue(*loadCount_, record.loadCount);
  SetLabelValue(*power_, record.barrageStock);
  SetLabelValue(*maxPower_, record.maxBarrage);
  SetLabelValue(*fuel_, record.dwimbleCarried);

  const ResultPlayTime time = SplitResultPlayTime(record.playTime);
  hours_->SetValue(time.hours);
  minutes_->SetValue(time.minutes);
  seconds_->SetValue(time.seconds);
  // Must follow the three SetValue calls, as it measures the digits they have just set.
  layOutTime();

  SetLabelValue(*score_, record.score);
  SetLabelValue(*turns_, record.turnsTaken);
  SetLabelValue(*money_, record.moneyCarried);
  version_->SetText(FormatResultVersion(record.gameVersion));
}

// Works from right to left because each place depends on the widths to its right: the seconds unit
// is fixed, and the hours come last.
void ResultWindow::layOutTime() {
  secondsUnit_->SetWorldPosition(kSecondsUnitX, kUnitY);
  seconds_->SetWorldPosition(kSecondsUnitX - kUnitGap, kTimeNumberY);
  // Leaves room for the seconds, the minutes unit and a gap on each side of the seconds. With
  // widths of 24 and 20, x1 is 1065 - (24 + 20 + 4) = 1017: the unit covers 1017 to 1037 and the
  // seconds 1039 to 1063. Truncating keeps the unit on a whole pixel when a width is fractional.
  const float x1 =
      std::trunc(kSecondsUnitX - (ResultNodeWidth(*seconds_) + ResultNodeWidth(*minutesUnit_) + 2.0f * kUnitGap));
  minutesUnit_->SetWorldPosition(x1, kUnitY);
  minutes_->SetWorldPosition(x1 - kUnitGap, kTimeNumberY);
  // The same step again, measured from x1 instead of the fixed seconds unit.
  const float x2 = std::trunc(x1 - (ResultNodeWidth(*hoursUnit_) + ResultNodeWidth(*minutes_) + 2.0f * kUnitGap));
  hoursUnit_->SetWorldPosition(x2, kUnitY);
  hours_->SetWorldPosition(x2 - kUnitGap, kTimeNumberY);
}

// Canvas y grows downwards, so the negative offset starts the window above its place.
void ResultWindow::PlayAppear(float delay) { PlayResultAppear(*this, 0.0f, -kAppearRise, kAppearSeconds, delay); }

void ResultWindow::FinishAppear() { FinishResultAppear(*this); }

}  // namespace Orrin::UI
