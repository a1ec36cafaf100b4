/*
 * Keeps a short list of answers with a cursor, times the confirmation and draws both states. Add
 * fills the list, StepKeys or SetCursor moves the cursor, and Decide sets the Decided flag, which
 * stops StepKeys and lets Update advance the timer. Draw changes nothing in the window: it turns
 * count, cursor, flags and timer into plate positions, sizes and alphas. The answers have to stay
 * in place until the animation has ended, since Draw still reads them while the stack fades.
 */
#include "game/adventure/choicewindow.h"

#include <algorithm>

#include "engine/graphics/ispritedraw.h"
#include "game/render/textinrect.h"
#include "game/resource/bmpfont.h"
#include "game/script/drawenums.h"
#include "game/services/gameservices.h"
#include "game/ui/uitextures.h"

namespace {

using Orrin::Graphics::IOrrinSpriteDraw;
using Orrin::Graphics::Rect;
using Orrin::UI::SliceBox;

constexpr float CentreX = 640.0f;
constexpr float RowStep = 100.0f;
// The text of a row: a rectangle from the row's top, centred both ways.
constexpr float TextLeft = 290.0f;
constexpr float TextRight = 990.0f;
constexpr float TextHeight = 71.0f;
constexpr float TextPitch = 3.0f;
// The confirmed plate's glow is drawn this much lower.
constexpr float GlowDrop = 5.0f;
constexpr float GlowSeconds = 0.5f;  // glow fading and plate swelling
constexpr float FadeStart = 0.7f;    // the stack fades out from here
constexpr float FadeSeconds = 0.2f;

// A plate centred on x 640 at row top y, scaled by s about its middle.
void drawPlate(IOrrinSpriteDraw* sprites, vx::Texture* texture, const SliceBox& source, float y, float s,
               const vx::Color& colour) {
  const float w = (source.right - source.left) * s;
  const float h = source.bottom - source.top;
  // Half of the added height goes above the row and half below, so the middle stays put. A plate
  // 80 high at s = 1.5 gives grow = 20 and runs from y - 20 to y + 100, which is 120 high.
  const float grow = (s - 1.0f) * h / 2.0f;
  const Rect destination{CentreX - w / 2.0f, y - grow, CentreX + w / 2.0f, y + h + grow};
  const Rect from{source.left, source.top, source.right, source.bottom};
  sprites->setColor(colour.r, colour.g, colour.b, colour.a);
  sprites->draw(texture, &destination, &from);
}

// The text takes its alpha from the drawer's colour: set it first.
void drawText(IOrrinSpriteDraw* sprites, Orrin::FontLib::CBmpFont& font, const std::string& text, float y,
              const vx::Color& colour) {
  sprites->setColor(colour.r, colour.g, colour.b, colour.a);
  DrawTextInRect(sprites, font, text.c_str(), Rect{TextLeft, y, TextRight, y + TextHeight}, false, TextAlignCentred,
                 TextPitch, 0.0f, colour);
}

}  // namespace

void ChoiceWindow::Add(const char* text) {
  if (count_ >= MaxOptions || text == nullptr) return;
  options_[count_] = text;
  ++count_;
  // A new answer cancels a running confirmation. The timer can stay as it is, because Decide sets
  // it to 0 before it counts again.
  flags_ &= static_cast<uint16_t>(~Decided);
  cursor_ = 0;
}

void ChoiceWindow::Clear() {
  for (std::string& option : options_) option.clear();
  // The cursor, Hidden and Lowered are kept. With a count of 0 no cursor is valid, so StepKeys
  // refuses a decide until Add is called.
  count_ = 0;
  flags_ &= static_cast<uint16_t>(~Decided);
  timer_ = 0.0f;
}

void ChoiceWindow::Reset() {
  // This drops Hidden as well, so the window counts as shown again. The old strings stay in
  // options_, but a count of 0 keeps them from being drawn.
  flags_ &= Lowered;
  count_ = 0;
  cursor_ = 0;
  timer_ = 0.0f;
}

// With three answers -1 becomes 2 and 3 becomes 0. With no answers -1 stays -1 and the cast makes
// it 255, which is NoCursor.
void ChoiceWindow::SetCursor(int index) {
  if (index < 0) {
    index = count_ - 1;
  } else if (index >= count_) {
    index = 0;
  }
  cursor_ = static_cast<uint8_t>(index);
  timer_ = 0.0f;
}

void ChoiceWindow::Decide() {
  flags_ |= Decided;
  timer_ = 0.0f;
}

ChoiceWindow::KeyStep ChoiceWindow::StepKeys(bool up, bool down, bool decide) {
  KeyStep step;
  if (IsDecided()) return step;
  // Up, down and decide are handled in this order, so decide acts on the cursor as just moved. Up
  // and down together cancel out from a valid cursor: 0 of 3 goes to 2 and back to 0. From no
  // cursor they end on the second answer.
  if (up) {
    SetCursor(HasNoCursor() ? 0 : cursor_ - 1);
    step.moved = true;
  }
  if (down) {
    SetCursor(HasNoCursor() ? count_ - 1 : cursor_ + 1);
    step.moved = true;
  }
  if (decide) {
    if (IsCursorValid()) {
      Decide();
      step.decided = true;
    } else {
      step.refused = true;
    }
  }
  return step;
}

void ChoiceWindow::Update(float dt) {
  // The cap equals the value IsFinished tests with >=, so a long frame cannot push the fade in
  // Draw past its end.
  if (IsDecided()) timer_ = std::min(timer_ + dt, AnimationSeconds);
}

float ChoiceWindow::FirstRowY() const {
  float y = 0.0f;
  // Each start is tied to RowStep and TextHeight. Two rows span 161 to 332 and three span 111 to
  // 382, both with their middle at 246.5; four span 81 to 452.
  switch (count_) {
    case 2:
      y = 161.0f;
      break;
    case 3:
      y = 111.0f;
      break;
    case 4:
      y = 81.0f;
      break;
    default:
      return 0.0f;
  }
  return (flags_ & Lowered) != 0 ? y + LoweredOffset : y;
}

void ChoiceWindow::Draw() const {
  // Without a renderer there is nothing to draw on.
  const GameServices& game = GameServices::getInstance();
  Orrin::FontLib::CBmpFont* font = game.Font(0);
  if (game.sprites == nullptr || font == nullptr) return;
  Draw(game.sprites, game.CommonTexture(Orrin::UI::kCommonUiTexture), *font);
}

void ChoiceWindow::Draw(IOrrinSpriteDraw* sprites, vx::Texture* plates, Orrin::FontLib::CBmpFont& font) const {
  if (sprites == nullptr || IsHidden() || count_ < 2) return;
  const vx::Color saved = sprites->getColor();
  sprites->setBlendKind(static_cast<int>(eBlendMode::Alpha));
  const vx::Color white{1.0f, 1.0f, 1.0f, 1.0f};
  const float top = FirstRowY();

  if (!IsDecided()) {
    for (uint8_t i = 0; i < count_; ++i) {
      const float y = top + RowStep * i;
      // NoCursor (255) matches no row, so every plate is then drawn unmarked.
      drawPlate(sprites, plates, i == cursor_ ? Orrin::UI::kChoiceCursorPlateRect : Orrin::UI::kChoicePlateRect, y,
                1.0f, white);
      drawText(sprites, font, options_[i], y, white);
    }
  } else {
    // Glow g fades smoothly from 0.7 to 0 over the first 0.5 s while the
    // confirmed plate swells from 1 to 1.5; the stack's alpha a falls from
    // 1 to 0 between 0.7 s and 0.9 s.
    const float t = timer_;
    float a = 1.0f;
    float g = 0.0f;
    float s = 1.0f;
    if (t < GlowSeconds) {
      // At t = 0.25, b is 0.5, which gives g = 0.35 and s = 1.375. At b = 1 the formulas reach 0
      // and 1.5, where the glow copies stop being drawn.
      const float b = t / GlowSeconds;
      g = 0.7f - (3.0f - 2.0f * b) * b * b * 0.7f;
      s = 1.0f + b * (2.0f - b) / 2.0f;
    } else if (t >= FadeStart) {
      // At t = 0.8, b is 0.5 and the alpha 0.75: the fade starts slowly and speeds up.
      const float b = (t - FadeStart) / FadeSeconds;
      a = 1.0f - b * b;
    }
    const vx::Color main{1.0f, 1.0f, 1.0f, a};
    const vx::Color glow{1.0f, 1.0f, 1.0f, g};
    for (uint8_t i = 0; i < count_; ++i) {
      const float y = top + RowStep * i;
      if (i != cursor_) {
        drawPlate(sprites, plates, Orrin::UI::kChoicePlateRect, y, 1.0f, main);
        drawText(sprites, font, options_[i], y, main);
        continue;
      }
      drawPlate(sprites, plates, Orrin::UI::kChoiceCursorPlateRect, y, 1.0f, main);
      drawText(sprites, font, options_[i], y, main);
      // The glow copies go over the normal row, and only the plates take s; the text copy keeps
      // its size and just brightens.
      if (t < GlowSeconds) {
        drawPlate(sprites, plates, Orrin::UI::kChoiceGlowRect, y + GlowDrop, 1.0f, glow);
        drawPlate(sprites, plates, Orrin::UI::kChoiceCursorPlateRect, y, s, glow);
        drawText(sprites, font, options_[i], y, glow);
        drawPlate(sprites, plates, Orrin::UI::kChoiceGlowRect, y + GlowDrop, s, glow);
      }
    }
  }
  sprites->setColor(saved.r, saved.g, saved.b, saved.a);
}
