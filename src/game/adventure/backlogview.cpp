/*
 * Keeps a three-page window and a cursor over the message log and turns them into a scroll bar, a
 * help line and a page drawing call. Open puts the lower limit, the window and the cursor on one
 * page, MoveCursor then shifts the window just enough to hold the cursor, and Update runs the
 * short opening timer. Positions count back from the newest entry, so larger numbers are older
 * pages and sit higher on the bar. Draw changes no state and derives the thumb and the help shift
 * afresh each time.
 */
#include "game/adventure/backlogview.h"

#include <algorithm>

#include "engine/graphics/ispritedraw.h"
#include "game/adventure/messagewindow.h"
#include "game/render/richtextlayout.h"

namespace {

using Orrin::Graphics::Rect;

// Pieces of the common UI texture (left, top, right, bottom): the track's
// top, middle and bottom, and the thumb's cap and middle.
constexpr Rect kTrackTop{940.0f, 600.0f, 960.0f, 611.0f};
constexpr Rect kTrackMiddle{940.0f, 611.0f, 960.0f, 640.0f};
constexpr Rect kTrackBottom{940.0f, 640.0f, 960.0f, 651.0f};
constexpr Rect kThumbCap{964.0f, 600.0f, 980.0f, 613.0f};
constexpr Rect kThumbMiddle{964.0f, 613.0f, 980.0f, 640.0f};
constexpr float kCapHeight = 13.0f;
constexpr int32_t kTrackLength = 636;
// The track length less the two 13 pixel caps: 636 - 26.
constexpr int32_t kShortThumbTravel = 610;

void piece(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const Rect& from, float left,
           float top, float right, float bottom, bool upsideDown = false) {
  const Rect destination{left, top, right, bottom};
  if (upsideDown) {
    sprites->drawFlipped(texture, &destination, &from, false, true, false);
  } else {
    sprites->draw(texture, &destination, &from);
  }
}

}  // namespace

bool BacklogView::Init(RichTextLayout* layout) {
  // Clear does not touch the layout pointer, so the view can be cleared and opened again without
  // another Init.
  Clear();
  layout_ = layout;
  return true;
}

void BacklogView::Clear() {
  minBack_ = bottomBack_ = cursor_ = 0;
  timer_ = 0.0f;
  flags_ = 0;
}

void BacklogView::Open(int32_t back) {
  flags_ |= Opening;
  minBack_ = bottomBack_ = cursor_ = back;
  timer_ = 0.0f;
}

// bottomBack_ keeps its old value until the next Open sets it. Dropping Opening also stops the
// timer and puts the help line at rest.
void BacklogView::Close() {
  flags_ &= ~static_cast<uint32_t>(Opening);
  minBack_ = 0;
  cursor_ = 0;
}

void BacklogView::SetHelpVisible(bool on) {
  // The flag is stored as hidden, so the zero left by Clear means the help line shows.
  flags_ = on ? flags_ & ~static_cast<uint32_t>(HelpHidden) : flags_ | HelpHidden;
}

void BacklogView::MoveCursor(int32_t back) {
  const int32_t used = layout_ ? layout_->GetUsed() : 0;
  // The lower limit is applied last and wins: with an empty log the inner minimum is -1 at most,
  // yet the cursor ends at minBack_.
  cursor_ = std::max(std::min(back, used - 1), minBack_);
  if (cursor_ < bottomBack_) bottomBack_ = cursor_;
  // With the window at 0 and the cursor moved to 3, pages 0..2 no longer hold it, so the window
  // moves to 1 and shows 1..3.
  if (cursor_ - VisiblePages >= bottomBack_) bottomBack_ = cursor_ - (VisiblePages - 1);
}

int32_t BacklogView::GetVoice() const {
  if (layout_ == nullptr || layout_->GetUsed() == 0 || cursor_ < 0) return -1;
  return layout_->GetEntryVoice(cursor_);
}

void BacklogView::Update(float dt) {
  if (!IsOpening()) return;
  timer_ += dt;
  if (timer_ >= OpenSeconds) {
    timer_ = OpenSeconds;
    flags_ &= ~static_cast<uint32_t>(Opening);
  }
}

BacklogView::Thumb BacklogView::GetThumb() const {
  const int32_t n = layout_ ? layout_->GetUsed() : 0;
  const int32_t m = minBack_;
  // e is the number of readable pages; an empty range counts as one, which keeps the divisions
  // below from dividing by zero.
  const int32_t e = (n == m || n - m == 1) ? 1 : n - m;
  Thumb thumb;
  thumb.visible = std::min(e, VisiblePages);
  thumb.length = thumb.visible * kTrackLength / e;
  // From 71 readable pages on, 3 * 636 / e falls under 27 and the caps alone would overlap a
  // true-length thumb.
  if (thumb.length < 2 * static_cast<int32_t>(kCapHeight) + 1) {
    // A short thumb travels the track by steps of the hidden pages; with
    // none hidden it rests at the bottom.
    const int32_t hidden = e - thumb.visible;
    thumb.top = hidden > 0 ? 652 - (bottomBack_ - m) * kShortThumbTravel / hidden : 652;
  } else {
    // Twelve entries with minBack_ 2 give e = 10 and a length of 190. At bottomBack_ 2 the top is
    // 678 - 190 = 488; at the oldest window, 9, it is 678 - 636 = 42. Multiplying before dividing
    // keeps the integer result exact to the pixel.
    thumb.top = 678 - (bottomBack_ + thumb.visible - m) * kTrackLength / e;
  }
  return thumb;
}

float BacklogView::HelpShift(float barWidth) const {
  if (!IsOpening()) return 0.0f;
  const float w = 1280.0f - barWidth;
  const float u = timer_ / OpenSeconds;
  // Eases out: a 480 wide bar starts 800 to the right, is at 200 halfway through the time and
  // reaches 0 at the end, where the early return above takes over without a jump.
  return w - u * (2.0f - u) * w;
}

void BacklogView::Draw(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* uiTexture, IHelpBar* helpBar) const {
  if (sprites == nullptr) return;
  const Rect screen{0.0f, 0.0f, 1280.0f, 720.0f};
  // The darkening goes first so that it does not cover the bar, help line and pages.
  sprites->fillRect(vx::Color{0.0f, 0.0f, 0.0f, 0.5f}, &screen);
  if (uiTexture != nullptr) {
    piece(sprites, uiTexture, kTrackTop, 1214.0f, 40.0f, 1234.0f, 51.0f);
    piece(sprites, uiTexture, kTrackMiddle, 1214.0f, 51.0f, 1234.0f, 669.0f);
    piece(sprites, uiTexture, kTrackBottom, 1214.0f, 669.0f, 1234.0f, 680.0f);
  }
  if ((flags_ & HelpHidden) == 0 && helpBar != nullptr) {
    helpBar->Draw(HelpTextKey, HelpShift(helpBar->GetWidth(HelpTextKey)));
  }
  const Thumb thumb = GetThumb();
  if (uiTexture != nullptr) {
    const float capWidth = kThumbCap.right - kThumbCap.left;
    const float x0 = ThumbX, x1 = ThumbX + capWidth;
    const float top = static_cast<float>(thumb.top);
    // Must use the same limit as GetThumb; it also guarantees a middle piece at least one pixel
    // high in the other branch.
    if (thumb.length < 2 * static_cast<int32_t>(kCapHeight) + 1) {
      piece(sprites, uiTexture, kThumbCap, x0, top, x1, top + kCapHeight);
      piece(sprites, uiTexture, kThumbCap, x0, top + kCapHeight, x1, top + 2 * kCapHeight, true);
    } else {
      const float middle = static_cast<float>(thumb.length) - 2 * kCapHeight;
      piece(sprites, uiTexture, kThumbCap, x0, top, x1, top + kCapHeight);
      piece(sprites, uiTexture, kThumbMiddle, x0, top + kCapHeight, x1, top + kCapHeight + middle);
      piece(sprites, uiTexture, kThumbCap, x0, top + kCapHeight + middle, x1, top + 2 * kCapHeight + middle, true);
    }
  }
  if (layout_ != nullptr && layout_->GetUsed() > 0) {
    layout_->DrawPages(OriginX, OriginY, bottomBack_, thumb.visible, PagePitch, cursor_);
  }
}
