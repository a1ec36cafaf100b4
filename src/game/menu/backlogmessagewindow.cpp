#include "game/menu/backlogmessagewindow.h"

#include <algorithm>

#include "engine/graphics/ispritedraw.h"
#include "game/render/richtextlayout.h"
#include "game/dungeon/messagelog.h"
#include "game/menu/menudraw.h"
#include "game/art/menupieces.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"

namespace {

using Orrin::Graphics::Rect;

// The window: a frame of 62-pixel corners, and the scroll track in it.
constexpr Rect kFrame{26, 141, 1254, 669};
constexpr float kFrameCorner = 62.0f;
constexpr Rect kTrack{1200, 166, 1220, 644};
constexpr float kTrackCap = 11.0f;
// The thumb: a 13-pixel cap, the middle piece stretched, the cap again
// upside down; it runs over 470 pixels of the track.
constexpr float kThumbX = 1202.0f;
constexpr int32_t kThumbCap = 13;
constexpr int32_t kThumbRun = 470;
constexpr int32_t kThumbBottom = 640;
// A thumb too short for its middle piece moves over the last 444 pixels up from 614.
constexpr int32_t kShortThumbBottom = 614;
constexpr int32_t kShortThumbRun = 444;
constexpr uint32_t kHelpText = HashFnv1String("HelpBar_OPhelpLog");

void PlayCursorSound() { Orrin::UI::UIServices::getInstance().PlaySe(Orrin::UI::SoundCursor); }

}  // namespace

bool BacklogMessageWindow::Open() {
  box_ = MessageLog::getInstance().GetBacklogBox();
  scroll_ = 0;
  total_ = box_ != nullptr ? box_->GetLineCount() : 0;
  FindTopRow();
  return true;
}

void BacklogMessageWindow::FindTopRow() {
  if (box_ == nullptr) return;
  const RichTextLayout::LinePosition top = box_->FindLine(scroll_ + kVisibleRows);
  firstLine_ = top.back;
  firstRow_ = top.lineInEntry;
}

void BacklogMessageWindow::ScrollBy(int32_t n) {
  if (total_ <= kVisibleRows) return;
  const int32_t next = scroll_ + n;
  scroll_ = next > 0 ? std::min(next, total_ - kVisibleRows) : 0;
  FindTopRow();
}

int32_t BacklogMessageWindow::Poll() {
  using namespace Orrin::UI;
  if (MenuKeyRepeat(MenuCursorUp)) {
    ScrollBy(1);
    PlayCursorSound();
  } else if (MenuKeyRepeat(MenuCursorDown)) {
    ScrollBy(-1);
    PlayCursorSound();
  } else if (MenuKeyRepeat(MenuCursorLeft)) {
    ScrollBy(kVisibleRows);
    PlayCursorSound();
  } else if (MenuKeyRepeat(MenuCursorRight)) {
    ScrollBy(-kVisibleRows);
    PlayCursorSound();
  }
  return -1;
}

BacklogMessageWindow::Thumb BacklogMessageWindow::ThumbFor(int32_t total, int32_t scroll) {
  const int32_t t = std::max(total, 1);
  const int32_t v = std::min(t, kVisibleRows);
  const int32_t length = kThumbRun * v / t;
  if (length > 2 * kThumbCap) return {kThumbBottom - (v + scroll) * kThumbRun / t, length - 2 * kThumbCap};
  return {kShortThumbBottom - scroll * kShortThumbRun / (t - v), 0};
}

void BacklogMessageWindow::Draw() {
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  if (sprites_ != nullptr && parts != nullptr) {
    DrawMenuNineSlice(sprites_, parts, menuframes::Window62, kFrame, kFrameCorner);
    // The 20-pixel bar is the track, the 16-pixel one the thumb.
    DrawMenuThreePieces(sprites_, parts, menuframes::ScrollThumb, kTrack, kTrackCap, kTrackCap, true);
    const Orrin::Tables::MenuRectBlock& thumb = Orrin::Tables::g_menuRectBlocks[menuframes::ScrollTrack];
    if (thumb.count >= 2) {
      const MenuFrame& cap = thumb.rects[0];
      const float width = cap.right - cap.left;
      const Thumb at = ThumbFor(total_, scroll_);
      const auto top = static_cast<float>(at.top);
      // A short thumb's first cap keeps its own height; the long one's is 13 pixels.
      const float capHeight = at.body > 0 ? static_cast<float>(kThumbCap) : cap.bottom - cap.top;
      DrawMenuPiece(sprites_, parts, cap, kThumbX, top, kThumbX + width, top + capHeight);
      float below = top + capHeight;
      if (at.body > 0) {
        DrawMenuPiece(sprites_, parts, thumb.rects[1], kThumbX, below, kThumbX + width,
                      below + static_cast<float>(at.body));
        below += static_cast<float>(at.body);
      }
      // Upside down: the destination's top and bottom swapped.
      DrawMenuPiece(sprites_, parts, cap, kThumbX, below + static_cast<float>(kThumbCap), kThumbX + width, below);
    }
  }
  if (box_ != nullptr) box_->DrawLog(kRowsX, kRowsY, firstLine_, firstRow_, kVisibleRows);
  DrawMenuHelpText(sprites_, GetConstText(kHelpText), 0);
}
