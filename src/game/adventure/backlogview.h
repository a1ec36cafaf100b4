#pragma once
// The adventure's backlog: the pages of the scene's message log read back
// three at a time over a darkened screen, the page under the cursor in green,
// with a scroll bar and the key-help line sliding in from the right. Pages are
// counted back from the newest entry; the cursor never goes newer than
// `minBack`, so pages the player has not been shown cannot be read.
//
// The adventure scene owns one over the same layout as its message window,
// moves the cursor on its keys and replays the voice under the cursor.
// Main thread only.
#include <cstdint>

class RichTextLayout;
class IHelpBar;
namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}
namespace vx {
class Texture;
}

class BacklogView {
 public:
  enum Flag : uint32_t { Opening = 0x1, HelpHidden = 0x2 };
  static constexpr float OpenSeconds = 0.15f;
  static constexpr int32_t VisiblePages = 3;
  static constexpr float OriginX = 80.0f, OriginY = 60.0f, PagePitch = 180.0f;
  static constexpr float ThumbX = 1216.0f;
  static constexpr const char* HelpTextKey = "HelpBar_helpBackLog";

  // The layout is bound and everything else is 0. Always true.
  bool Init(RichTextLayout* layout);
  void Clear();
  void Open(int32_t back);
  void Close();
  void SetHelpVisible(bool on);
  // Cursor = back, kept between minBack and the oldest used entry; the
  // visible rows follow it.
  void MoveCursor(int32_t back);
  // The voice of the page under the cursor; -1 when it has none.
  int32_t GetVoice() const;
  void Update(float dt);
  // Draws with the given drawer, the common UI texture (track and thumb) and
  // help bar; a null texture or help bar leaves those parts out.
  void Draw(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* uiTexture, IHelpBar* helpBar) const;

  int32_t GetMinBack() const { return minBack_; }
  int32_t GetBottomBack() const { return bottomBack_; }
  int32_t GetCursor() const { return cursor_; }
  float GetTimer() const { return timer_; }
  uint32_t GetFlags() const { return flags_; }
  bool IsOpening() const { return (flags_ & Opening) != 0; }

  // The scroll thumb for the layout's state: its top and length in pixels
  // (a length below 27 is drawn as the two caps alone).
  struct Thumb {
    int32_t top = 0;
    int32_t length = 0;
    int32_t visible = 0;  // pages shown, at most three
  };
  Thumb GetThumb() const;
  // How far right the help line is shifted while the view opens, for a bar
  // of that width.
  float HelpShift(float barWidth) const;

 private:
  RichTextLayout* layout_ = nullptr;
  int32_t minBack_ = 0;
  int32_t bottomBack_ = 0;
  int32_t cursor_ = 0;
  float timer_ = 0.0f;
  uint32_t flags_ = 0;
};
