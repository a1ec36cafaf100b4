/*
 * Shows the newest rows of the log's screen box and slides them up as rows arrive. OnLinesAdded
 * either shows new rows at once or queues them in pending_ while a slide runs, and Update releases
 * one queued row per finished slide. Draw skips the queued rows and derives position and fade from
 * the same slide fraction, so the two stay in step. The box belongs to the message log and may be
 * null.
 */
#include "game/dungeon/messagelogview.h"

#include <algorithm>
#include <array>

#include "engine/graphics/ispritedraw.h"
#include "game/render/richtextlayout.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/art/menuframes.h"
#include "game/save/gamesetting.h"
#include "game/services/gameservices.h"

namespace {

int32_t LogViewTurn() {
  const TurnManager* turns = TurnManager::FindInstance();
  return turns ? turns->GetTurnCounter() : 0;
}

// The log window behind the standard layout: the nine slices of the log
// window frame stretched over (141, 516)-(1129, 668), then the name plate and
// the two side studs.
using LogRect = Orrin::Graphics::Rect;
constexpr std::array<LogRect, 9> kLogWindowPieces = {{
    {141, 516, 171, 546}, {171, 516, 1099, 546}, {1099, 516, 1129, 546},
    {141, 546, 171, 638}, {171, 546, 1099, 638}, {1099, 546, 1129, 638},
    {141, 638, 171, 668}, {171, 638, 1099, 668}, {1099, 638, 1129, 668},
}};
constexpr LogRect kLogPlateScreen{801, 616, 1112, 657};
constexpr LogRect kLogPlateSheet{1298, 943, 1454, 964};
constexpr LogRect kLogStudScreens[2] = {{148, 588, 154, 594}, {1118, 588, 1124, 594}};
constexpr LogRect kLogStudSheet{1517, 145, 1524, 152};

}  // namespace

void MessageLogView::Initialize(RichTextLayout* box) {
  box_ = box;
  const GameSetting& setting = MessageLog::Settings();
  restartOnNewTurn_ = setting.logViewOption != 0;
  scrollInterval_ = setting.logFadeTime;
  lastTurn_ = 0;
  scrollTimer_ = 0.0f;
  // Must follow the assignment of box_, because it ends in Clear, which empties the new box.
  ApplySettings(MessageLog::EasyLayout());
}

void MessageLogView::ApplySettings(bool easy) {
  if (easy) {
    const GameSetting& setting = MessageLog::Settings();
    x_ = static_cast<int16_t>(setting.logScrollValueA);
    y_ = static_cast<int16_t>(setting.logScrollValueB);
    displayTime_ = setting.logDisplayTime;
    // One row more than the lines readable at rest: the top row is the one fading out, and
    // RowColour gives it alpha 0 once the slide ends.
    rows_ = static_cast<int16_t>(setting.logLinesMinusOne + 1);
    standardLayout_ = false;
  } else {
    x_ = kStandardX;
    y_ = kStandardY;
    displayTime_ = kDisplayTime;
    rows_ = kStandardRows;
    standardLayout_ = true;
  }
  // A layout change discards the shown text, since the counters and the box are emptied together.
  Clear();
}

void MessageLogView::Clear() {
  shown_ = 0;
  pending_ = 0;
  // Starts as used up; the next added line sets it back to 0.
  elapsed_ = displayTime_;
  if (box_) box_->ClearEntries();
}

void MessageLogView::ResetTimer() {
  scrollTimer_ = scrollInterval_;
  pending_ = 0;
}

void MessageLogView::OnLinesAdded(int32_t count) {
  if (count <= 0) return;
  // A turn source, when set, takes the place of the turn manager's counter.
  const int32_t turn = turnSource_ ? turnSource_() : LogViewTurn();
  // While a slide runs the rows queue, unless a new turn drops the earlier
  // turn's queue or the queue would outgrow the ring: then they show at once.
  const bool queue = scrollTimer_ > 0.0f && !(turn != lastTurn_ && restartOnNewTurn_) &&
                     pending_ + count < static_cast<int32_t>(MessageLog::kCapacity);
  if (queue) {
    pending_ += count;
  } else {
    pending_ = 0;
    shown_ += count;
    scrollTimer_ = scrollInterval_;
  }
  // Queued rows restart the display time as well, not only those shown at once.
  elapsed_ = 0.0f;
  lastTurn_ = turn;
}

void MessageLogView::Update(float dt) {
  if (scrollTimer_ > 0.0f) {
    scrollTimer_ -= dt;
    if (pending_ > 0 && scrollTimer_ <= 0.0f) {
      // Lowering pending_ moves the drawn window one entry towards the newest, and a fresh slide
      // starts for that row.
      --pending_;
      ++shown_;
      scrollTimer_ = scrollInterval_;
    }
    // The display time stands still during a slide and counts only once the queue has run out.
    return;
  }
  if (displayTime_ > 0.0f && elapsed_ < displayTime_) elapsed_ += dt;
}

// Runs from 1 at the start of a slide to 0 at rest; a zero interval gives 0 rather than a division
// by zero.
float MessageLogView::SlideLeft() const {
  return scrollTimer_ > 0.0f && scrollInterval_ > 0.0f ? scrollTimer_ / scrollInterval_ : 0.0f;
}

void MessageLogView::RowColour(int32_t j, float out[4]) const {
  const float a = SlideLeft();
  const float e = 1.0f - a * a;
  const int32_t top = rows_ - 1;
  float alpha = 1.0f;
  // Halfway through a slide a is 0.5, so the top row has alpha 0.25 and the newest 0.75. With a
  // single row the top case wins.
  if (j == top) alpha = a * a;
  else if (j == 0) alpha = e;
  float brightness = 1.0f;
  if (top > 0) {
    const float t = static_cast<float>(top);
    const float row = static_cast<float>(j);
    // Rows in the upper 30 percent darken towards kTopBrightness. With 4 rows top is 3: row 2 is
    // at 0.67 and stays full, row 3 gets exactly kTopBrightness.
    if (row / t > 0.7f) brightness = 1.0f - (row - 0.7f * t) / (0.3f * t) * (1.0f - kTopBrightness);
  }
  out[0] = out[1] = out[2] = brightness;
  out[3] = alpha;
}

float MessageLogView::TextLeft() const {
  if (box_ == nullptr || box_->GetAlign() != RichTextLayout::AlignRight) return x_;
  // Right-aligned text treats x_ as a margin from the canvas's right edge, and the box's width is
  // taken off to find its left side.
  return kCanvasWidth - static_cast<float>(x_) - static_cast<float>(std::max(0, box_->GetWidthLimit()));
}

void MessageLogView::DrawBackground() const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  if (sprites == nullptr || parts == nullptr) return;
  const Orrin::Tables::MenuRectBlock& block = Orrin::Tables::g_menuRectBlocks[menuframes::LogWindow];
  // Bounded by both tables, so a frame block with fewer or more than nine slices cannot be read
  // out of range.
  for (int i = 0; i < block.count && i < static_cast<int>(kLogWindowPieces.size()); ++i) {
    const MenuFrame& frame = block.rects[i];
    const LogRect source{frame.left, frame.top, frame.right, frame.bottom};
    sprites->draw(parts, &kLogWindowPieces[static_cast<size_t>(i)], &source);
  }
  sprites->draw(parts, &kLogPlateScreen, &kLogPlateSheet);
  for (const LogRect& stud : kLogStudScreens) sprites->draw(parts, &stud, &kLogStudSheet);
}

void MessageLogView::Draw() const {
  if (!IsVisible() || box_ == nullptr) return;
  if (standardLayout_) DrawBackground();
  const float a = SlideLeft();
  const int32_t count = std::min<int32_t>(shown_, rows_);
  const float left = TextLeft();
  const auto lineHeight = static_cast<float>(box_->GetLineSpace());
  for (int32_t j = 0; j < count; ++j) {
    const int32_t back = pending_ + j;
    // The box can hold fewer entries than the counters say, for instance after the log was
    // cleared.
    if (back >= box_->GetUsed()) break;
    // Row 0 is the lowest. With y_ 100, 3 rows and a line height of 34 it starts a slide at 202
    // and settles at 168, while the top row moves from 134 to 100.
    const float y = static_cast<float>(y_) + lineHeight * static_cast<float>(rows_ - 1 - j) + lineHeight * a;
    float colour[4];
    RowColour(j, colour);
    box_->DrawEntry(left, y, back, colour);
  }
}
