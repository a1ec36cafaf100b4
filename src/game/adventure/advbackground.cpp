/*
 * Draws the adventure background and replaces it with a waiting back picture, at once, by growing
 * alpha or through a rule-image shader. A back picture has to be set before a switch starts, since
 * the start methods return without one. UpdateBackground then counts the time and calls
 * CompleteSwitch, which hands the back picture's number, rectangle, position and scale to the
 * CAnimImage base. Both timed switches share mode_, time_ and elapsed_, and DrawBackground chooses
 * its drawing order from mode_.
 */
#include "game/adventure/advbackground.h"

#include <algorithm>

#include "engine/graphics/ispritedraw.h"

using Orrin::Graphics::Rect;

namespace {

// The one background made for the 1280 x 720 canvas.
constexpr int32_t kCanvasSizedBackground = 78;

// Takes an entry into `handle`, which then holds the one reference.
// The handle takes the picture (group, number) from the container; none without a container.
void take(TextureHandlePtr& handle, CTextureContainer* container, int32_t group, int32_t number, uint8_t mode) {
  TextureEntry* entry = container ? container->getTexture(group, number, mode) : nullptr;
  // The handle takes its reference before the container's one is released, so the entry stays
  // referenced throughout.
  handle.Assign(entry);
  if (entry) container->releaseTexture(entry);
}

}  // namespace

CAdvBackground::CAdvBackground(CTextureContainer* container)
    : CAnimImage(container), container_(container), back_(container), rule_(container) {}

void CAdvBackground::BackgroundRect(int32_t id, float rect[4]) {
  const bool canvas = id == kCanvasSizedBackground;
  rect[0] = 0.0f;
  rect[1] = 0.0f;
  rect[2] = canvas ? 1280.0f : 1440.0f;
  rect[3] = canvas ? 720.0f : 810.0f;
}

// Position and scale are left as they were, so callers set them separately. A new id given during
// a switch changes the incoming picture while the timer runs on.
void CAdvBackground::SetBackTexture(int32_t id) {
  if (id < 0) {
    back_.Reset();
    backId_ = -1;
    std::fill(backRect_, backRect_ + 4, 0.0f);
    // A switch without a picture to switch to would never end.
    if (mode_ != NoSwitch) {
      mode_ = NoSwitch;
      rule_.Reset();
    }
    return;
  }
  take(back_, container_, TextureGroup, id, LoadMode);
  backId_ = id;
  BackgroundRect(id, backRect_);
  // A new back picture stays hidden until the current one next animates or a switch starts.
  backShown_ = false;
}

void CAdvBackground::StartFadeSwitch(float time) {
  if (!back_) return;
  mode_ = CrossFade;
  time_ = time;
  elapsed_ = 0.0f;
}

void CAdvBackground::StartRuleSwitch(int32_t rule, float vague, float time, float scaleX, float scaleY) {
  if (!back_) return;
  // Without the shader the wipe becomes a cross-fade of the same length, and the rule number is
  // not looked at.
  if (!transblend_.IsReady()) {
    StartFadeSwitch(time);
    return;
  }
  const auto number = static_cast<uint32_t>(FirstRule) + static_cast<uint32_t>(rule);
  if (number >= static_cast<uint32_t>(FirstRule + RuleCount)) return;
  mode_ = RuleWipe;
  time_ = time;
  elapsed_ = 0.0f;
  take(rule_, container_, TextureGroup, static_cast<int32_t>(number), LoadNow);
  vague_ = vague;
  ruleSx_ = scaleX > 0.0f ? scaleX : 1.0f;
  ruleSy_ = scaleY > 0.0f ? scaleY : 1.0f;
}

void CAdvBackground::CompleteSwitch() {
  if (!back_) return;
  mode_ = NoSwitch;
  // backId_, backRect_, position and scale are read here, so clearBack must come after these
  // calls. Until then back_ also keeps its reference to the picture.
  SetTexture(TextureGroup, static_cast<uint16_t>(backId_), backRect_, LoadMode);
  SetPosition(backX_, backY_);
  SetScale(backSx_, backSy_);
  clearBack();
  rule_.Reset();
  SetVisible(true);
}

void CAdvBackground::clearBack() {
  back_.Reset();
  backId_ = -1;
  std::fill(backRect_, backRect_ + 4, 0.0f);
  backX_ = backY_ = 0.0f;
  backSx_ = backSy_ = 1.0f;
  backShown_ = false;
}

void CAdvBackground::Reset() {
  CAnimImage::Reset();
  clearBack();
  rule_.Reset();
  mode_ = NoSwitch;
  time_ = elapsed_ = 0.0f;
  vague_ = 0.0f;
  ruleSx_ = ruleSy_ = 1.0f;
}

void CAdvBackground::StopAnim() {
  // A running switch jumps to its end first, so stopping leaves the new background in place and
  // not a half-blended one.
  if (mode_ != NoSwitch) CompleteSwitch();
  CAnimImage::StopAnim();
}

void CAdvBackground::Finish() {
  if (mode_ != NoSwitch) CompleteSwitch();
  CAnimImage::Finish();
}

// A running switch counts as playing even when no track of the base is moving.
bool CAdvBackground::IsPlaying() const { return mode_ != NoSwitch || CAnimImage::IsPlaying(); }
bool CAdvBackground::IsPlayingFinite() const { return mode_ != NoSwitch || CAnimImage::IsPlayingFinite(); }

void CAdvBackground::UpdateBackground(float dt) {
  Update(dt);
  if (mode_ == NoSwitch) return;
  elapsed_ += dt;
  // With time_ 1.0 and steps of 0.25 the fourth update completes the switch; a time of zero
  // completes on the first update.
  if (elapsed_ >= time_) CompleteSwitch();
}

void CAdvBackground::drawBack(Orrin::Graphics::IOrrinSpriteDraw* sprites, float x, float y, float sx, float sy,
                              float angle, const float colour[4], const float shift[2]) {
  vx::Texture* texture = back_.resolve();
  if (!texture || colour[3] <= 0.0f) return;
  const float w = backRect_[2] - backRect_[0];
  const float h = backRect_[3] - backRect_[1];
  // (x, y) is the centre. A 1440 wide picture at x 640 and scale 1 spans -80 to 1360, 80 beyond
  // each side of a 1280 canvas.
  float left = x - w * sx / 2.0f;
  float right = x + w * sx / 2.0f;
  // Swapped edges give a negative width, which mirrors the picture.
  if (IsFlipped()) std::swap(left, right);
  const Rect dest{left, y - h * sy / 2.0f, right, y + h * sy / 2.0f};
  // The shift moves the source window over the texture, while the place on screen stays the same.
  const Rect source{backRect_[0] + shift[0], backRect_[1] + shift[1], backRect_[2] + shift[0],
                    backRect_[3] + shift[1]};
  CShader* shader = GetShader();
  if (shader) {
    shader->BeginWithTexture(texture, source);
    sprites->setBlendKind(0);
    sprites->setDrawOption(ShaderDrawMode);
  } else {
    sprites->setBlendKind(DefaultBlendMode);
    sprites->setDrawOption(PlainDrawMode);
  }
  sprites->setColor(colour[0], colour[1], colour[2], colour[3]);
  if (angle == 0.0f) {
    sprites->draw(texture, &dest, &source);
  } else {
    sprites->drawRotated(texture, &dest, &source, angle);
  }
  if (shader) shader->End();
  sprites->resetState();
}

void CAdvBackground::DrawBackground(Orrin::Graphics::IOrrinSpriteDraw* sprites) {
  // The back picture also depends on this test: with no current picture, or a hidden one, nothing
  // is drawn.
  if (!sprites || !GetTextureEntry() || !IsVisible()) return;
  const ImageTrackList& tracks = GetTracks();
  const auto sum = [&](eImageChannel c) { return tracks.GetSum(c); };
  float colour[4];
  for (int i = 0; i < 4; ++i) {
    colour[i] = std::clamp(GetColor()[i] + tracks.GetSum(static_cast<int>(eImageChannel::Red) + i), 0.0f, 1.0f);
  }
  const float angle = GetAngle() + sum(eImageChannel::Angle);
  switch (mode_) {
    case NoSwitch: {
      // Once drawn, the back picture keeps being drawn after the animation ends. Otherwise it
      // would vanish behind a picture that has faded or moved away.
      if (back_ && (backShown_ || CAnimImage::IsPlaying())) {
        const float noShift[2] = {0.0f, 0.0f};
        // Only the base values are used, without the track sums, so the back picture stays still
        // while the front one moves.
        const float plain[4] = {GetColor()[0], GetColor()[1], GetColor()[2], GetColor()[3]};
        drawBack(sprites, GetX(), GetY(), GetScaleX(), GetScaleY(), GetAngle(), plain, noShift);
        backShown_ = true;
      }
      Draw(sprites);
      break;
    }
    case CrossFade: {
      Draw(sprites);
      const float shift[2] = {sum(eImageChannel::ShiftX), sum(eImageChannel::ShiftY)};
      float over[4] = {colour[0], colour[1], colour[2], colour[3]};
      // At 0.5 of 2.0 seconds the back picture has a quarter of its alpha over the fully drawn
      // current one.
      over[3] *= time_ > 0.0f ? std::clamp(elapsed_ / time_, 0.0f, 1.0f) : 1.0f;
      // The track sums are added here, so the incoming picture follows the same slide or shake as
      // the current one.
      drawBack(sprites, backX_ + sum(eImageChannel::X), backY_ + sum(eImageChannel::Y),
               backSx_ + sum(eImageChannel::ScaleX), backSy_ + sum(eImageChannel::ScaleY), angle, over, shift);
      break;
    }
    case RuleWipe: {
      const float progress = time_ > 0.0f ? std::clamp(elapsed_ / time_, 0.0f, 1.0f) : 1.0f;
      // The base's own Draw runs between Begin and End, so the current picture passes through the
      // shader that holds the back and rule pictures.
      transblend_.Begin(back_.resolve(), rule_.resolve(), vague_, progress, ruleSx_, ruleSy_);
      const uint8_t blend = DefaultBlendMode;
      SetBlendMode(0);
      Draw(sprites);
      SetBlendMode(blend);
      transblend_.End();
      break;
    }
  }
}
