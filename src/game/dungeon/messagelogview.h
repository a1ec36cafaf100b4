#pragma once
// The dungeon's on-screen view of the message log: one per dungeon visit,
// owned by the dungeon, over the log's on-screen box (not owned). New rows
// slide in one slide at a time (a burst is queued and revealed one row per
// slide), the block stands for the display time after the last slide and
// then goes; the bottom row fades in and the top row out during a slide, and
// the rows near the top are drawn darker. The dungeon updates it every frame
// of floor play with game time and draws it only while no menu is open, so
// its timers run behind a menu. Main thread only.
#include <cstdint>
#include <functional>

#include "game/dungeon/messagelog.h"

class RichTextLayout;

class MessageLogView final : public IMessageLogView {
 public:
  static constexpr float kScrollInterval = 0.2f;
  static constexpr float kDisplayTime = 3.0f;
  static constexpr int16_t kStandardX = 180;
  static constexpr int16_t kStandardY = 500;
  static constexpr int16_t kStandardRows = 4;
  static constexpr float kTopBrightness = 0.4f;  // the top row's brightness
  static constexpr float kCanvasWidth = 1280.0f;

  MessageLogView() = default;
  // Takes the box (null: a view that shows nothing), the scroll interval and
  // the restart option from the settings, then the layout (ApplySettings for
  // the current status layout option).
  void Initialize(RichTextLayout* box) override;
  // The layout part: easy takes the settings' log position, display time and
  // row count; otherwise the standard values and the window background. Then
  // the block is hidden and the box emptied.
  void ApplySettings(bool easy) override;
  // Nothing shown or queued, the block hidden, the box emptied.
  void Clear();
  // The slide restarts; the queue is dropped.
  void ResetTimer();
  // The on-screen box gained `count` rows.
  void OnLinesAdded(int32_t count) override;
  // dt: game time in seconds.
  void Update(float dt);
  void Draw() const;

  // The colour a row is drawn with (j = 0 the bottom row): brightness in the
  // first three components, alpha in the fourth.
  void RowColour(int32_t j, float out[4]) const;
  bool IsVisible() const { return elapsed_ < displayTime_; }
  int32_t GetShown() const { return shown_; }
  int32_t GetPending() const { return pending_; }
  float GetScrollTimer() const { return scrollTimer_; }
  float GetElapsed() const { return elapsed_; }
  float GetDisplayTime() const { return displayTime_; }
  int32_t GetRows() const { return rows_; }
  int16_t GetX() const { return x_; }
  int16_t GetY() const { return y_; }
  bool IsStandardLayout() const { return standardLayout_; }
  bool RestartsOnNewTurn() const { return restartOnNewTurn_; }
  void SetRestartOnNewTurn(bool on) { restartOnNewTurn_ = on; }
  // Where the current turn number comes from; by default the turn manager's
  // counter (0 without one).
  void SetTurnSource(std::function<int32_t()> source) { turnSource_ = std::move(source); }
  // The left edge of the text: x, or from the right edge when the box is right-aligned.
  float TextLeft() const;

 private:
  // How much of the running slide is left, 1 down to 0; 0 with none running.
  float SlideLeft() const;
  void DrawBackground() const;

  std::function<int32_t()> turnSource_;
  RichTextLayout* box_ = nullptr;
  int32_t shown_ = 0;
  int32_t pending_ = 0;
  int32_t lastTurn_ = 0;
  float scrollTimer_ = 0.0f;
  float scrollInterval_ = kScrollInterval;
  float elapsed_ = 0.0f;
  float displayTime_ = kDisplayTime;
  int16_t x_ = kStandardX;
  int16_t y_ = kStandardY;
  int16_t rows_ = kStandardRows;
  bool restartOnNewTurn_ = false;
  bool standardLayout_ = false;
};
