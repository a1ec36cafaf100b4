/*
 * Runs the message window as a set of flag bits with a timer for each moving part, and draws the
 * confirmation panel from the same kind of services. Hide, Show, the page calls and the speed keys
 * set bits and timers; Update carries them to their end state, and Draw derives positions and
 * alphas from them. Page numbers count down to -1, which means no page, and the layout is asked
 * for the page's length and name width whenever they are needed. SetServices has to come before
 * Init, which reads the text speed and the help bar.
 */
#include "game/adventure/messagewindow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/graphics/ispritedraw.h"
#include "engine/input/virtualkey.h"
#include "game/render/richtextlayout.h"
#include "game/files/textkeyhash.h"
#include "game/resource/bmpfont.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/textureset.h"
#include "game/save/gamesetting.h"
#include "game/state/consttext.h"
#include "game/ui/uitextures.h"

namespace art = messagewindowart;
using Orrin::Graphics::Rect;

namespace {

constexpr int32_t kUiTexture = 6;    // common texture of the frame, plate, gauge and auto mark
constexpr int32_t kMarkTexture = 8;  // common texture of the page-end mark
// Indexed by speeds 0 to 3. With two bytes a step, speed 3 shows 40 bytes a second. Speed 4 has no
// entry, because Update shows the whole page before it asks for an interval.
constexpr float kRevealIntervals[4] = {0.2f, 0.15f, 0.1f, 0.05f};

Rect source(const Orrin::UI::UvRect& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

void drawPiece(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const Orrin::UI::UvRect& from,
               float left, float top, float right, float bottom) {
  if (texture == nullptr) return;
  const Rect destination{left, top, right, bottom};
  const Rect src = source(from);
  sprites->draw(texture, &destination, &src);
}

}  // namespace

vx::Texture* CommonSetTexture(const CTextureSet* set, int32_t index) {
  if (set == nullptr || index < 0 || set->getSlotCount() <= index) return nullptr;
  return set->resolve(index);
}

MessageWindow::MessageWindow() = default;

GameSetting* MessageWindow::setting() const { return services_.setting; }

Orrin::Graphics::IOrrinSpriteDraw* MessageWindow::sprites() const { return services_.sprites; }

vx::Texture* MessageWindow::uiTexture() const {
  return services_.uiTexture ? services_.uiTexture : CommonSetTexture(services_.commonTextures, kUiTexture);
}
vx::Texture* MessageWindow::markTexture() const {
  return services_.markTexture ? services_.markTexture : CommonSetTexture(services_.commonTextures, kMarkTexture);
}

float MessageWindow::RevealInterval(int32_t speed) { return kRevealIntervals[std::clamp(speed, 0, 3)]; }

bool MessageWindow::Init(RichTextLayout* layout) {
  layout_ = layout;
  page_ = -1;
  revealed_ = 0;
  revealTimer_ = markTimer_ = windowTimer_ = namePlateTimer_ = gaugeTimer_ = 0.0f;
  flags_ = InitialFlags;
  // Without a bar the line starts hidden, and a bar set later does not clear the bit:
  // SetHelpVisible(true) has to follow.
  if (services_.helpBar == nullptr) flags_ |= HelpHidden;
  const GameSetting* options = setting();
  speed_ = static_cast<uint8_t>(std::min<int32_t>(options ? options->textSpeed : 1, MaxSpeed));
  return true;
}

void MessageWindow::Reset() {
  const uint16_t help = flags_ & HelpHidden;
  // Init rebuilds all flags, so auto mode, forced scroll, simple mode and NoEnd are switched off
  // here. Only the help bit is put back from before.
  Init(layout_);
  flags_ = static_cast<uint16_t>((flags_ & ~HelpHidden) | help);
}

// Without a layout or page the length is 0, so IsRevealing is false and no reveal step runs.
int32_t MessageWindow::pageLength() const { return layout_ && page_ >= 0 ? layout_->GetEntryLength(page_) : 0; }
int32_t MessageWindow::pageNameWidth() const { return layout_ && page_ >= 0 ? layout_->GetNameWidth(page_) : 0; }

void MessageWindow::slidePlateIn() {
  if (has(PlateOut)) {
    // The time left becomes the time run: a plate 0.05 s into sliding out starts sliding in at
    // 0.15 s. The two curves in GetPlateShift mirror each other, so with a width of 250 the shift
    // is -15.625 on both sides of the switch. A plate already in, or on its way in, is left alone.
    namePlateTimer_ = AnimationSeconds - namePlateTimer_;
    flags_ &= ~PlateOut;
    flags_ |= PlateIn;
  } else if (has(PlateHidden)) {
    namePlateTimer_ = 0.0f;
    flags_ &= ~PlateHidden;
    flags_ |= PlateIn;
  }
}

void MessageWindow::Hide(bool animated) {
  if (!animated) {
    windowTimer_ = 0.0f;
    // 0xFE00 keeps the mode bits from AutoMode up and clears the nine state bits of window, plate
    // and gauge, so no half-run animation survives beside the hidden bits.
    flags_ = static_cast<uint16_t>((flags_ & 0xFE00) | Hidden | PlateHidden | GaugeHidden);
    return;
  }
  if (has(Hidden) || has(Closing)) return;
  windowTimer_ = has(Opening) ? AnimationSeconds - windowTimer_ : 0.0f;
  flags_ = static_cast<uint16_t>((flags_ & ~Opening) | Closing);
  // The plate and the gauge leave along with the window. Parts already hidden or on their way out
  // are skipped, as a second start would make them jump.
  if (!has(PlateHidden) && !has(PlateOut)) {
    namePlateTimer_ = has(PlateIn) ? AnimationSeconds - namePlateTimer_ : 0.0f;
    flags_ = static_cast<uint16_t>((flags_ & ~PlateIn) | PlateOut);
  }
  if (!has(GaugeHidden) && !has(GaugeOut)) {
    gaugeTimer_ = has(GaugeIn) ? AnimationSeconds - gaugeTimer_ : 0.0f;
    flags_ = static_cast<uint16_t>((flags_ & ~GaugeIn) | GaugeOut);
  }
}

void MessageWindow::Show() {
  if (!has(Hidden) && !has(Closing)) return;
  windowTimer_ = has(Closing) ? AnimationSeconds - windowTimer_ : 0.0f;
  flags_ = static_cast<uint16_t>((flags_ & ~(Hidden | Closing)) | Opening);
  // The page-end mark starts its turn from the beginning each time the window opens.
  markTimer_ = 0.0f;
  if (pageNameWidth() != 0) slidePlateIn();
}

void MessageWindow::SetPage(int32_t back) {
  page_ = back;
  // While the window is hidden or closing the plate stays out; Show brings it in later from the
  // page stored here. The revealed count is not touched, only NextPage starts it again.
  if (has(Hidden) || has(Closing)) return;
  if (pageNameWidth() != 0) slidePlateIn();
}

void MessageWindow::NextPage() {
  page_ = std::max(page_ - 1, -1);
  // This uses the new page_, so the step down has to come first. At speed 4 the page is complete
  // at once; at lower speeds it starts empty.
  revealed_ = speed_ >= MaxSpeed ? static_cast<uint32_t>(pageLength()) : 0u;
  revealTimer_ = 0.0f;
  // The plate goes out only when no page is left. From page 1 the first call gives 0 and keeps it,
  // the second gives -1 and sends it out.
  if (page_ >= 0 || has(Hidden)) return;
  if (has(PlateIn)) {
    namePlateTimer_ = AnimationSeconds - namePlateTimer_;
    flags_ = static_cast<uint16_t>((flags_ & ~PlateIn) | PlateOut);
  } else if (!has(PlateHidden) && !has(PlateOut)) {
    namePlateTimer_ = 0.0f;
    flags_ |= PlateOut;
  }
}

void MessageWindow::RevealAll() { revealed_ = static_cast<uint32_t>(pageLength()); }

bool MessageWindow::IsRevealing() const { return revealed_ < static_cast<uint32_t>(pageLength()); }

void MessageWindow::SetHelpVisible(bool on) { setFlag(HelpHidden, !(on && services_.helpBar != nullptr)); }

void MessageWindow::SetSimple(bool on) {
  setFlag(SimpleMode, on);
  if (on) {
    // The fixed speed is not written to the settings, so switching simple mode off can read the
    // player's own speed back. Without settings the speed stays at 3.
    speed_ = SimpleSpeed;
  } else if (const GameSetting* options = setting()) {
    speed_ = static_cast<uint8_t>(std::min<int32_t>(options->textSpeed, MaxSpeed));
  }
}

const char* MessageWindow::GetHelpTextKey() const {
  // Simple mode wins when NoEnd is set too.
  if (has(SimpleMode)) return "HelpBar_helpAdventureMARU";
  if (has(NoEnd)) return "HelpBar_helpAdventureNoEnd";
  return "HelpBar_helpAdventure";
}

void MessageWindow::readSpeedKeys() {
  Orrin::InputSystem::QzVirtualKey* keys = services_.keys;
  if (keys == nullptr) return;
  const bool faster = keys->isRepeat(FasterKey);
  const bool slower = keys->isRepeat(SlowerKey);
  if (!faster && !slower) return;
  int32_t speed = speed_;
  // Both keys together cancel out, except at speed 4, where the first step is capped and the
  // second leaves 3. A key at either limit changes no speed but still brings the gauge up.
  if (faster) speed = std::min(speed + 1, MaxSpeed);
  if (slower) speed = std::max(speed - 1, 0);
  speed_ = static_cast<uint8_t>(speed);
  if (GameSetting* options = setting()) options->textSpeed = speed_;
  // The gauge comes up, or stays up for its full time again.
  if (has(GaugeHidden)) {
    gaugeTimer_ = 0.0f;
    flags_ = static_cast<uint16_t>((flags_ & ~GaugeHidden) | GaugeIn);
  } else if (has(GaugeOut)) {
    gaugeTimer_ = AnimationSeconds - gaugeTimer_;
    flags_ = static_cast<uint16_t>((flags_ & ~GaugeOut) | GaugeIn);
  } else if (!has(GaugeIn)) {
    gaugeTimer_ = 0.0f;
  }
}

void MessageWindow::Update(float dt) {
  // Keys are read before the timers run, so a change to speed 4 completes the page in this same
  // frame.
  if (IsIdle() && !has(SimpleMode)) readSpeedKeys();

  if (has(PlateIn) || has(PlateOut)) {
    namePlateTimer_ += dt;
    if (namePlateTimer_ >= AnimationSeconds) {
      flags_ = has(PlateIn) ? static_cast<uint16_t>(flags_ & ~PlateIn)
                            : static_cast<uint16_t>((flags_ & ~PlateOut) | PlateHidden);
      namePlateTimer_ = 0.0f;
    }
  }

  // One timer serves all three phases: 0.2 s in, 3 s fully shown, 0.2 s out. It has to go back to
  // 0 at each change, or the next phase would start part-way through.
  if (!has(GaugeHidden)) {
    gaugeTimer_ += dt;
    if (has(GaugeIn)) {
      if (gaugeTimer_ >= AnimationSeconds) {
        flags_ &= ~GaugeIn;
        gaugeTimer_ = 0.0f;
      }
    } else if (has(GaugeOut)) {
      if (gaugeTimer_ >= AnimationSeconds) {
        flags_ = static_cast<uint16_t>((flags_ & ~GaugeOut) | GaugeHidden);
        gaugeTimer_ = 0.0f;
      }
    } else if (gaugeTimer_ >= GaugeShowSeconds) {
      flags_ |= GaugeOut;
      gaugeTimer_ = 0.0f;
    }
  }

  if (has(Opening) || has(Closing)) {
    windowTimer_ += dt;
    if (windowTimer_ >= AnimationSeconds) {
      flags_ = has(Opening) ? static_cast<uint16_t>(flags_ & ~Opening)
                            : static_cast<uint16_t>((flags_ & ~Closing) | Hidden);
      windowTimer_ = 0.0f;
    }
    // No text is revealed and no mark moves while the window opens or closes, nor in the frame
    // that ends it. A hidden window does not stop here and goes on revealing.
    return;
  }

  const auto length = static_cast<uint32_t>(pageLength());
  if (page_ >= 0 && revealed_ < length) {
    if (speed_ >= MaxSpeed) {
      revealed_ = length;
    } else {
      const float interval = RevealInterval(speed_);
      revealTimer_ += dt;
      // A long frame catches up in several steps: at speed 1, 0.4 s gives two steps of 0.15 s,
      // four bytes, and leaves 0.1 s for the next frame. An odd length is passed by one byte, 5
      // ending at 6, so completeness is tested with < and not with equality.
      while (revealTimer_ > interval && revealed_ < length) {
        revealed_ += RevealStepBytes;
        revealTimer_ -= interval;
      }
    }
  }
  // The page-end mark waits for the whole page, while the auto mark pulses during the reveal too.
  // Forced scroll freezes the timer.
  if (IsRevealing() && !has(AutoMode)) return;
  if (!has(ForcedScroll)) markTimer_ = std::fmod(markTimer_ + dt, MarkPeriod);
}

float MessageWindow::GetPlateShift() const {
  const float u = namePlateTimer_ / AnimationSeconds;
  // 150 is the plate's right edge without a name. A name 100 wide puts that edge at 250, and a
  // shift of -250 moves it to x = 0, just off the canvas.
  const float width = 150.0f + static_cast<float>(pageNameWidth());
  if (has(PlateIn)) return -width + u * (2.0f - u) * width;
  if (has(PlateOut)) return -width * u * u;
  return 0.0f;
}

void MessageWindow::drawMarks(Orrin::Graphics::IOrrinSpriteDraw* sprites) {
  if (has(ForcedScroll)) return;
  if (has(AutoMode)) {
    const float b = markTimer_ / MarkPeriod;
    // The alpha is 0 at both ends of the period and 1 in the middle, at 1.05 s, so the pulse runs
    // on without a jump when the timer wraps.
    sprites->setColor(1.0f, 1.0f, 1.0f, 16.0f * b * b * (1.0f - b) * (1.0f - b));
    drawPiece(sprites, uiTexture(), art::AutoMark, 1169.0f, 607.0f, 1225.0f, 663.0f);
    sprites->resetState();
  } else if (!IsRevealing()) {
    vx::Texture* texture = markTexture();
    if (texture == nullptr) return;
    const Rect destination{1164.0f, 603.0f, 1228.0f, 667.0f};
    const Rect src = source(art::PageEndMark);
    // One full turn takes a period of 2.1 s; at 0.525 s the mark has turned by a quarter.
    sprites->drawRotated(texture, &destination, &src, markTimer_ / MarkPeriod * 2.0f * std::numbers::pi_v<float>);
  }
}

void MessageWindow::Draw(bool showTextWhenHidden) {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = this->sprites();
  if (sprites == nullptr) return;
  // A hidden window can still show its body text and mark, without frame, plate, gauge or help
  // line.
  if (has(Hidden)) {
    if (!showTextWhenHidden || page_ < 0 || layout_ == nullptr) return;
    layout_->DrawBody(BodyX, BodyY, revealed_, page_);
    drawMarks(sprites);
    return;
  }

  float alpha = 1.0f;
  if (has(Opening)) alpha = windowTimer_ / AnimationSeconds;
  if (has(Closing)) alpha = 1.0f - windowTimer_ / AnimationSeconds;
  sprites->setBlendKind(2);
  sprites->setColor(1.0f, 1.0f, 1.0f, alpha);
  vx::Texture* ui = uiTexture();
  drawPiece(sprites, ui, art::FrameLeft, 8.0f, 533.0f, 100.0f, 690.0f);
  drawPiece(sprites, ui, art::FrameMiddle, 100.0f, 533.0f, 1178.0f, 690.0f);
  drawPiece(sprites, ui, art::FrameRight, 1178.0f, 533.0f, 1270.0f, 690.0f);

  if (!has(GaugeHidden)) {
    float gauge = 1.0f;
    if (has(GaugeIn)) gauge = gaugeTimer_ / AnimationSeconds;
    if (has(GaugeOut)) gauge = 1.0f - gaugeTimer_ / AnimationSeconds;
    // The gauge fades by its own timer and does not take the window's alpha.
    sprites->setColor(1.0f, 1.0f, 1.0f, gauge);
    drawPiece(sprites, ui, art::GaugeBack, 1146.0f, 519.0f, 1296.0f, 560.0f);
    // Five pips for speeds 0 to 4, 20 pixels apart from x = 1182. Those up to the current speed
    // are lit, so speed 0 still lights one.
    for (int32_t i = 0; i <= MaxSpeed; ++i) {
      const float left = 1182.0f + 20.0f * static_cast<float>(i);
      drawPiece(sprites, ui, i <= speed_ ? art::PipLit : art::PipUnlit, left, 532.0f, left + 14.0f, 546.0f);
    }
  }
  // Everything after this is opaque: the plate and the help line slide, they do not fade.
  sprites->resetState();

  const float shift = has(PlateHidden) ? 0.0f : GetPlateShift();
  if (!has(PlateHidden)) {
    const auto nameWidth = static_cast<float>(pageNameWidth());
    drawPiece(sprites, ui, art::PlateLeft, 66.0f + shift, 510.0f, 108.0f + shift, 565.0f);
    drawPiece(sprites, ui, art::PlateMiddle, 108.0f + shift, 510.0f, 108.0f + nameWidth + shift, 565.0f);
    drawPiece(sprites, ui, art::PlateRight, 108.0f + nameWidth + shift, 510.0f, 150.0f + nameWidth + shift, 565.0f);
  }

  if (!has(HelpHidden) && services_.helpBar != nullptr) {
    const char* key = GetHelpTextKey();
    const float width = services_.helpBar->GetWidth(key);
    const float m = windowTimer_ / AnimationSeconds;
    float helpShift = 0.0f;
    // The same pair of curves as the plate's, so a reversal keeps its place: with a width of 400,
    // closing at 0.05 s and opening at 0.15 s both give 25.
    if (has(Opening)) helpShift = width - m * (2.0f - m) * width;
    if (has(Closing)) helpShift = m * m * width;
    services_.helpBar->Draw(key, helpShift);
  }

  if (page_ < 0 || layout_ == nullptr) return;
  // The name takes the plate's shift and moves with it, even while the window opens or closes. The
  // body does not fade, so it waits for the line below to let it through.
  if (!has(PlateHidden)) layout_->DrawName(NameX + shift, NameY, page_);
  if (has(Opening) || has(Closing)) return;
  layout_->DrawBody(BodyX, BodyY, revealed_, page_);
  drawMarks(sprites);
}

void ConfirmPanel::Draw() {
  if (!shown_) return;
  Orrin::Graphics::IOrrinSpriteDraw* sprites = services_.sprites;
  if (sprites == nullptr) return;
  vx::Texture* ui = services_.uiTexture ? services_.uiTexture : CommonSetTexture(services_.commonTextures, kUiTexture);
  // The panel cut nine ways: 36-pixel corners on the canvas and in the texture.
  const Orrin::UI::SliceBox& f = Orrin::UI::kConfirmPanelRect;
  const float c = Orrin::UI::kConfirmPanelBorder;
  // sx and sy cut the source, dx and dy the canvas, and equal indexes belong together. The corners
  // keep their size, the edges stretch one way and the centre both ways, to a panel of 936 by 235.
  const float sx[4] = {f.left, f.left + c, f.right - c, f.right};
  const float sy[4] = {f.top, f.top + c, f.bottom - c, f.bottom};
  const float dx[4] = {172.0f, 208.0f, 1072.0f, 1108.0f};
  const float dy[4] = {249.0f, 285.0f, 448.0f, 484.0f};
  sprites->setBlendKind(2);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      drawPiece(sprites, ui, {sx[column], sy[row], sx[column + 1], sy[row + 1]}, dx[column], dy[row], dx[column + 1],
                dy[row + 1]);
    }
  }
  if (font_ == nullptr) return;
  static constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  struct Line {
    const char* key;
    float x, y, spacing;
  };
  static constexpr Line kLines[] = {{"confirm_window_31", 231.0f, 292.0f, 3.0f},
                                    {"confirm_window_32", 489.0f, 336.0f, 3.0f},
                                    {"confirm_window_33", 506.0f, 398.0f, 2.0f},
                                    {"confirm_window_34", 656.0f, 398.0f, 2.0f}};
  for (const Line& line : kLines) {
    // The texts are looked up by the hash of their key in each draw, so nothing here holds on to a
    // string.
    font_->drawText(GetConstText(HashFnv1String(line.key)), line.x, line.y, kWhite, -1, line.spacing, 0.0f);
  }
}
