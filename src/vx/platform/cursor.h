#pragma once
// The mouse cursor's visibility as a display counter: each show adds one,
// each hide takes one away, and the cursor is visible while the counter is
// 0 or more. Only the crossings reach the platform, so nested shows and hides
// stay balanced.
namespace vx {

class Cursor {
 public:
  virtual ~Cursor() = default;

  // Adds one (show) or takes one away (hide); returns the new counter.
  int showCursor(bool show);
  int getDisplayCounter() const { return counter_; }
  bool isVisible() const { return counter_ >= 0; }

 protected:
  // Called when the counter crosses between -1 and 0.
  virtual void setVisible(bool visible) = 0;

 private:
  int counter_ = 0;
};

}  // namespace vx
