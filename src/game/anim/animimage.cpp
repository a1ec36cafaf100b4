/*
 * Holds one image of an animation and works out how it looks at the present moment. The image
 * keeps base values for place, colour, angle, scale and source rect, and its tracks supply offsets
 * that are added when it is drawn. Starting a part sets its playing flag, Update advances the
 * flagged parts, and stopping clears the flag. A registered (on-demand) image stores texture
 * numbers, loads the texture at a start and drops it when its last part stops, keeping its
 * animations for the next start. An image given its texture directly holds on to it, and stopping
 * its tracks folds their end state into the base values.
 */
#include "game/anim/animimage.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/ispritedraw.h"
#include "vx/graphics/texture.h"

using Orrin::Graphics::Rect;

namespace {

// The tracks take channels as plain ints, which also lets loops reach neighbouring channels by
// adding to the first, as in Red + i.
constexpr int kChannel(eImageChannel c) { return static_cast<int>(c); }

// Hue in turns (taken modulo 1), saturation and value as they are.
void hsvToRgb(float h, float s, float v, float rgb[3]) {
  // Brings the hue into one turn, negatives too: -0.25 becomes 0.75.
  h -= std::floor(h);
  const float h6 = h * 6.0f;
  // The remainder matters for a tiny negative hue: h can round up to exactly 1, which makes h6
  // equal 6, and 6 would lie past the table. It becomes 0, the same colour as a full turn.
  const int sector = static_cast<int>(std::floor(h6)) % 6;
  const float f = h6 - std::floor(h6);
  // p is the lowest component, q the falling one and t the rising one. With h = 0.25 and s = v =
  // 1, h6 is 1.5, the sector 1 and f 0.5, so the row {q, v, p} gives (0.5, 1, 0).
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  const float table[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
  for (int i = 0; i < 3; ++i) rgb[i] = table[sector][i];
}

}  // namespace

CAnimImage::CAnimImage(CTextureContainer* container) : container_(container), texture_(container) {}

CAnimImage::~CAnimImage() { Reset(); }

void CAnimImage::Reset() {
  texture_.Reset();
  rect_ = {};
  x_ = y_ = cx_ = cy_ = 0.0f;
  std::fill(std::begin(color_), std::end(color_), 1.0f);
  angle_ = 0.0f;
  sx_ = sy_ = 1.0f;
  group_ = subgroup_ = index_ = NoTexture;
  loadMode_ = 0;
  blendMode_ = DefaultBlendMode;
  priority_ = 0;
  // This drops OnDemand too, so LoadTexture does nothing until the image is registered again.
  flags_ = 0;
  shader_.reset();
  tracks_.ReleaseStorage();
  cells_.ReleaseStorage();
  DestroyShaderAnims();
  shaderAnims_.release();
}

void CAnimImage::StoreTexture(TextureEntry* entry, uint16_t group, uint16_t subgroup, uint16_t index,
                              const float rect[4], uint8_t mode) {
  SetFlag(OnDemand, false);
  // The handle takes its reference before the one from the container's get call is released
  // further down. For a newly loaded texture the count goes 1, 2, 1 and does not touch zero in
  // between.
  texture_.Assign(entry);
  // A failed load empties the rect and the numbers, so the image does not go on describing the
  // texture it had before.
  if (!entry) {
    group_ = subgroup_ = index_ = NoTexture;
    rect_ = {};
    return;
  }
  container_->releaseTexture(entry);  // the handle holds the one reference
  rect_ = {rect[0], rect[1], rect[2], rect[3]};
  group_ = group;
  subgroup_ = subgroup;
  index_ = index;
  loadMode_ = mode;
}

void CAnimImage::SetTexture(uint16_t group, uint16_t index, const float rect[4], uint8_t mode) {
  // NoTexture in place of a subgroup marks a texture found by group and index alone; LoadTexture
  // chooses its call by the same mark.
  StoreTexture(container_ ? container_->getTexture(group, index, mode) : nullptr, group, NoTexture, index, rect, mode);
}

void CAnimImage::SetSubgroupTexture(uint16_t group, uint16_t subgroup, uint16_t index, const float rect[4],
                                    uint8_t mode) {
  TextureEntry* entry = container_ ? container_->getSubgroupTexture(group, subgroup, index, mode) : nullptr;
  StoreTexture(entry, group, subgroup, index, rect, mode);
}

void CAnimImage::Register(uint16_t group, uint16_t subgroup, uint16_t index, const float rect[4], uint8_t mode) {
  // A texture already held has to go, because LoadTexture does nothing while there is one and the
  // old picture would stay.
  texture_.Reset();
  SetFlag(OnDemand, true);
  rect_ = {rect[0], rect[1], rect[2], rect[3]};
  group_ = group;
  subgroup_ = subgroup;
  index_ = index;
  loadMode_ = mode;
}

void CAnimImage::RegistTexture(uint16_t group, uint16_t index, const float rect[4], uint8_t mode) {
  Register(group, NoTexture, index, rect, mode);
}

void CAnimImage::RegistSubgroupTexture(uint16_t group, uint16_t subgroup, uint16_t index, const float rect[4],
                                       uint8_t mode) {
  Register(group, subgroup, index, rect, mode);
}

void CAnimImage::LoadTexture() {
  // Does nothing for an image that was not registered or already has its texture, so each start
  // method can call it freely.
  if (!Has(OnDemand) || texture_ || container_ == nullptr) return;
  TextureEntry* entry = subgroup_ == NoTexture ? container_->getTexture(group_, index_, loadMode_)
                                               : container_->getSubgroupTexture(group_, subgroup_, index_, loadMode_);
  // The numbers and the OnDemand flag stay as they are, so the next start tries again.
  if (!entry) return;
  texture_.Assign(entry);
  container_->releaseTexture(entry);
}

void CAnimImage::AddAnim(int channel, int curve, float value, float start, float end) {
  tracks_.Add(channel, curve, value, start, end);
  // A track on a hue, saturation or value channel turns on the HSV tint in Draw. The range test
  // relies on these channels standing together in the enumeration.
  if (channel >= kChannel(eImageChannel::Hue) && channel <= kChannel(eImageChannel::Value)) SetFlag(HsvColor, true);
}

void CAnimImage::AddAnimLoop(int channel, int curve, float value, float start, float period) {
  tracks_.AddRepeat(channel, curve, value, start, period);
  if (channel >= kChannel(eImageChannel::Hue) && channel <= kChannel(eImageChannel::Value)) SetFlag(HsvColor, true);
}

// An axis with zero amplitude gets no track, so {3, 0} adds one. The axis number serves directly
// as the channel number.
void CAnimImage::AddShake(const float amplitude[2], float period, float start, float end) {
  for (int axis = 0; axis < 2; ++axis)
    if (amplitude[axis] != 0.0f) tracks_.AddShake(axis, amplitude[axis], period, start, end);
}

void CAnimImage::AddSlide(float start, float end, const float delta[2]) {
  for (int axis = 0; axis < 2; ++axis)
    if (delta[axis] != 0.0f) tracks_.Add(axis, static_cast<int>(eTrackCurve::Smooth), delta[axis], start, end);
}

void CAnimImage::FadeIn(float start, float end) {
  constexpr int alpha = kChannel(eImageChannel::Alpha);
  // The alpha the image would have at the start of the fade: its own plus what the tracks added so
  // far give at that time. With alpha 1 and no tracks it is 1, so a step of -1 at time 0 hides the
  // image and the eased track brings it back to 1 between start and end.
  const float a = color_[3] + (start > 0.0f ? tracks_.ValueAt(alpha, start) : 0.0f);
  if (a > 0.0f) tracks_.Add(alpha, static_cast<int>(eTrackCurve::Step), -a, 0.0f, 0.0f);
  tracks_.Add(alpha, static_cast<int>(eTrackCurve::EaseOut), 1.0f, start, end);
}

void CAnimImage::FadeOut(float start, float end) {
  constexpr int alpha = kChannel(eImageChannel::Alpha);
  // The negative of the alpha reached at start, so that the fade ends at 0: an alpha of 1 with
  // tracks at -0.25 gives -0.75. Tracks added after this call are not counted, so a FadeIn that
  // comes earlier in time has to be added first. At 0 or below there is nothing to fade and no
  // track is added.
  const float c = -color_[3] - (start > 0.0f ? tracks_.ValueAt(alpha, start) : 0.0f);
  if (c < 0.0f) tracks_.Add(alpha, static_cast<int>(eTrackCurve::EaseIn), c, start, end);
}

// The width of the rect is read at this moment, so the texture and its rect have to be set or
// registered before the cells are added.
void CAnimImage::AddCellAnim(uint16_t cellWidth, uint16_t cellHeight, uint16_t first, uint16_t last,
                             float frameTime) {
  cells_.AddSegment(rect_.right - rect_.left, cellWidth, cellHeight, first, last, frameTime);
}

// Returns the new animation's index, 0 for the first, or -1 when none could be made. GetShaderAnim
// answers null for -1, so the result can be passed straight on.
int CAnimImage::AddShaderAnim(int kind, float start, float end) {
  std::unique_ptr<CShaderAnimation> animation = CShaderAnimation::Create(kind, start, end, renderer_, container_);
  if (!animation) return -1;
  shaderAnims_.emplace(std::move(animation));
  return static_cast<int>(shaderAnims_.size()) - 1;
}

CShaderAnimation* CAnimImage::GetShaderAnim(int index) {
  if (index < 0) return nullptr;
  std::unique_ptr<CShaderAnimation>* slot = shaderAnims_.at(static_cast<size_t>(index));
  return slot ? slot->get() : nullptr;
}

// The latest end and not the sum: ends of 1 and 3 give 3. Without shader animations it is 0.
float CAnimImage::GetShaderAnimLength() const {
  float length = 0.0f;
  shaderAnims_.forEach([&length](const std::unique_ptr<CShaderAnimation>& a) { length = std::max(length, a->GetEnd()); });
  return length;
}

void CAnimImage::DestroyShaderAnims() { shaderAnims_.clear(); }

bool CAnimImage::ShadersRunning() const {
  return shaderAnims_.any([](const std::unique_ptr<CShaderAnimation>& a) { return a->IsRunning(); });
}

void CAnimImage::StartAnim(bool loop) {
  // Set even when there are no tracks, so a still image is shown without counting as playing.
  SetFlag(Visible, true);
  if (!tracks_.IsEmpty()) {
    tracks_.Rewind();
    SetFlag(AnimPlaying, true);
    if (loop) SetFlag(AnimLoop, true);
  }
  LoadTexture();
}

void CAnimImage::StartCellAnim(bool loop) {
  // Without cells the start has no effect at all, and the image is not shown either.
  if (cells_.IsEmpty()) return;
  cells_.Restart();
  SetFlag(Visible | CellPlaying, true);
  if (loop) SetFlag(CellLoop, true);
  LoadTexture();
}

// Unlike the other two start methods this one does not make the image visible, so something else
// has to show it.
void CAnimImage::StartShaderAnim(bool loop) {
  if (shaderAnims_.empty()) return;
  shaderAnims_.forEach([](std::unique_ptr<CShaderAnimation>& a) { a->Restart(); });
  SetFlag(ShaderPlaying, true);
  if (loop) SetFlag(ShaderLoop, true);
  LoadTexture();
}

// The stop methods call this after clearing their own flag. While another part still plays it does
// nothing; after the last one a registered image gives up its texture and hides. The shader object
// is kept and just told to release.
void CAnimImage::FallIdle() {
  if (!Has(OnDemand) || Has(AnimPlaying | CellPlaying | ShaderPlaying)) return;
  texture_.Reset();
  if (shader_) shader_->Release();
  SetFlag(Visible, false);
}

void CAnimImage::StopAnim() {
  if (!Has(AnimPlaying)) return;
  // Cleared before FallIdle runs, since that method checks these flags to see whether the image is
  // still in use.
  SetFlag(AnimPlaying | AnimLoop, false);
  if (Has(OnDemand)) {
    // A registered image keeps its base values untouched, so the next start shows the same
    // animation again.
    tracks_.Rewind();
    FallIdle();
    return;
  }
  // The end state becomes the image's own.
  tracks_.JumpToEnd();
  // The offsets are added to the base values, so x = 100 with a track at +50 becomes 150. The
  // tracks are rewound at the end of the method, or the same offset would be counted again when
  // drawing.
  x_ += tracks_.GetSum(eImageChannel::X);
  y_ += tracks_.GetSum(eImageChannel::Y);
  angle_ += tracks_.GetSum(eImageChannel::Angle);
  sx_ += tracks_.GetSum(eImageChannel::ScaleX);
  sy_ += tracks_.GetSum(eImageChannel::ScaleY);
  for (int i = 0; i < 4; ++i)
    color_[i] = std::clamp(color_[i] + tracks_.GetSum(kChannel(eImageChannel::Red) + i), 0.0f, 1.0f);
  const float shiftX = tracks_.GetSum(eImageChannel::ShiftX);
  const float shiftY = tracks_.GetSum(eImageChannel::ShiftY);
  // Both edges move by the same amount, which scrolls the source within the texture without
  // changing its size.
  rect_.left += shiftX;
  rect_.right += shiftX;
  rect_.top += shiftY;
  rect_.bottom += shiftY;
  const float hw = (rect_.right - rect_.left) * sx_ / 2.0f;
  const float hh = (rect_.bottom - rect_.top) * sy_ / 2.0f;
  // An image that ends wholly outside the screen or fully transparent is hidden. At 200 wide and
  // scale 1, hw is 100, so x = -100 is already outside. Alpha returns to 1 so that the image is
  // not blank when it is shown again.
  if (x_ <= -hw || x_ >= ScreenWidth + hw || y_ <= -hh || y_ >= ScreenHeight + hh || color_[3] <= 0.0f) {
    color_[3] = 1.0f;
    SetFlag(Visible, false);
  }
  tracks_.Rewind();
}

void CAnimImage::StopCellAnim() {
  if (!Has(CellPlaying)) return;
  SetFlag(CellPlaying | CellLoop, false);
  // A registered image keeps its cells for the next start; another image uses them up and needs
  // new ones added.
  if (Has(OnDemand)) {
    cells_.Restart();
    FallIdle();
  } else {
    cells_.Clear();
  }
}

void CAnimImage::StopShaderAnim() {
  if (!Has(ShaderPlaying)) return;
  SetFlag(ShaderPlaying | ShaderLoop, false);
  // The same split as for the cells: rewound for a registered image, destroyed for another.
  if (Has(OnDemand)) {
    shaderAnims_.forEach([](std::unique_ptr<CShaderAnimation>& a) { a->Restart(); });
    FallIdle();
  } else {
    DestroyShaderAnims();
  }
}

void CAnimImage::Finish() {
  if (Has(AnimPlaying) && !Has(AnimLoop)) {
    // A repeating track has no end state to stop in, so the finite tracks jump to their end while
    // the repeats go on.
    if (tracks_.HasRepeat()) {
      tracks_.JumpToEnd();  // keeps playing
    } else {
      StopAnim();
    }
  }
  // The playing flag stays set, so the last cell is still the one drawn until StopCellAnim is
  // called.
  if (Has(CellPlaying) && !Has(CellLoop)) cells_.JumpToEnd();
  if (Has(ShaderPlaying) && !Has(ShaderLoop))
    shaderAnims_.forEach([](std::unique_ptr<CShaderAnimation>& a) { a->Finish(); });
}

// A flag says that a part was started and not yet stopped; the part itself says whether it has
// time left. Finished tracks with their flag still set do not count as playing, yet Draw goes on
// adding their offsets.
bool CAnimImage::IsPlaying() const {
  return (Has(AnimPlaying) && (Has(AnimLoop) || tracks_.IsRunning())) ||
         (Has(CellPlaying) && (Has(CellLoop) || cells_.IsPlaying())) ||
         (Has(ShaderPlaying) && (Has(ShaderLoop) || ShadersRunning()));
}

// Counts the parts that will end by themselves. Looped parts and repeating tracks are left out,
// since waiting for them would not end.
bool CAnimImage::IsPlayingFinite() const {
  return (Has(AnimPlaying) && !Has(AnimLoop) && tracks_.IsRunningFinite()) ||
         (Has(CellPlaying) && !Has(CellLoop) && cells_.IsPlaying()) ||
         (Has(ShaderPlaying) && !Has(ShaderLoop) && ShadersRunning());
}

bool CAnimImage::IsLooping() const {
  return (Has(AnimPlaying) && (Has(AnimLoop) || tracks_.HasRepeat())) || (Has(CellPlaying) && Has(CellLoop)) ||
         (Has(ShaderPlaying) && Has(ShaderLoop));
}

// Moves on from the present time instead of jumping to a fixed one, so reaching second 2 needs a
// fresh start first.
void CAnimImage::SeekAnim(float seconds) {
  if (Has(AnimPlaying)) tracks_.Advance(seconds, Has(AnimLoop));
}

void CAnimImage::SeekCellAnim(float seconds) {
  if (Has(CellPlaying)) cells_.Advance(seconds, Has(CellLoop));
}

void CAnimImage::SeekShaderAnim(float seconds) {
  if (!Has(ShaderPlaying)) return;
  const bool loop = Has(ShaderLoop);
  shaderAnims_.forEach([&](std::unique_ptr<CShaderAnimation>& a) { a->Advance(seconds, loop); });
}

void CAnimImage::ClearAnim() {
  tracks_.Clear();
  // HsvColor goes with the tracks that caused it. Left on, it would tint with a value of 0 and
  // draw the image black.
  SetFlag(AnimPlaying | AnimLoop | HsvColor, false);
  FallIdle();
}

void CAnimImage::ResetAnimState() {
  x_ = y_ = 0.0f;
  std::fill(std::begin(color_), std::end(color_), 1.0f);
  angle_ = 0.0f;
  sx_ = sy_ = 1.0f;
  // The two flags kept describe how the image was registered and which tracks it has. The rest,
  // such as visibility, playing, looping and flipping, belongs to one run and is cleared.
  flags_ &= OnDemand | HsvColor;
  shader_.reset();
  tracks_.Rewind();
  cells_.Restart();
  shaderAnims_.forEach([](std::unique_ptr<CShaderAnimation>& a) { a->Restart(); });
}

void CAnimImage::Update(float dt) {
  if (Has(AnimPlaying)) tracks_.Advance(dt, Has(AnimLoop));
  if (Has(CellPlaying)) cells_.Advance(dt, Has(CellLoop));
  if (Has(ShaderPlaying)) {
    const bool loop = Has(ShaderLoop);
    shaderAnims_.forEach([&](std::unique_ptr<CShaderAnimation>& a) { a->Advance(dt, loop); });
  }
}

CShader* CAnimImage::GetDrawShader() {
  if (Has(ShaderPlaying)) {
    CShader* active = nullptr;
    // The search ends at the first animation with an active shader, so an earlier one wins over a
    // later one. The image's own shader is the fallback.
    shaderAnims_.findIf([&](std::unique_ptr<CShaderAnimation>& a) {
      active = a->GetActiveShader();
      return active != nullptr;
    });
    if (active) return active;
  }
  return shader_.get();
}

// True when the image hides everything behind it. A shader, a special blend mode, transparency or
// any rotation makes the answer false without a closer look.
bool CAnimImage::CoversScreen() const {
  if (!texture_ || !Has(Visible) || Has(ShaderPlaying) || shader_ || blendMode_ != DefaultBlendMode) return false;
  const vx::Texture* texture = texture_.get()->texture.load(std::memory_order_acquire);
  if (!texture || !texture->isOpaque()) return false;
  if (color_[3] + tracks_.GetSum(kChannel(eImageChannel::Alpha)) < 1.0f) return false;
  if (angle_ + tracks_.GetSum(eImageChannel::Angle) != 0.0f) return false;
  const Rect drawn = DrawnRect();
  // A negative scale puts left beyond right, so the smaller and larger edges are compared instead
  // of trusting their names.
  return std::min(drawn.left, drawn.right) <= 0.0f && std::max(drawn.left, drawn.right) >= ScreenWidth &&
         std::min(drawn.top, drawn.bottom) <= 0.0f && std::max(drawn.top, drawn.bottom) >= ScreenHeight;
}

// The position marks the middle of the image, moved by the centre offset, which scales with it.
// With x = 320, w = 100, scale 2 and cx = 10, left is 320 - 100 - 20 = 200 and right is 400. The
// origin is not included; Draw adds it.
Rect CAnimImage::DrawnRect() const {
  float w = rect_.right - rect_.left;
  float h = rect_.bottom - rect_.top;
  // During a cell animation the size is that of one cell, not of the whole sheet.
  if (Has(CellPlaying) && cells_.GetCurrent()) {
    w = cells_.GetCellWidth();
    h = cells_.GetCellHeight();
  }
  const float sx = sx_ + tracks_.GetSum(eImageChannel::ScaleX);
  const float sy = sy_ + tracks_.GetSum(eImageChannel::ScaleY);
  const float left = x_ + tracks_.GetSum(eImageChannel::X) - sx * w / 2.0f - sx * cx_;
  const float top = y_ + tracks_.GetSum(eImageChannel::Y) - sy * h / 2.0f - sy * cy_;
  return {left, top, left + sx * w, top + sy * h};
}

void CAnimImage::Draw(Orrin::Graphics::IOrrinSpriteDraw* draw, const ImageOrigin* origin) {
  if (!draw || !texture_ || !Has(Visible)) return;
  vx::Texture* texture = texture_.resolve();
  if (!texture) return;  // not loaded yet

  float color[4];
  // The sums can carry a component past either end, so it is cut to 0..1 before use.
  for (int i = 0; i < 4; ++i)
    color[i] = std::clamp(color_[i] + tracks_.GetSum(kChannel(eImageChannel::Red) + i), 0.0f, 1.0f);
  // Leaves before the sprite drawer or a shader has been touched, so there is no state to restore.
  if (color[3] <= 0.0f) return;
  // These channels have no base value; the sums alone make the colour. A hue track without a value
  // track therefore multiplies by black. The tint multiplies the plain colour and leaves alpha
  // alone.
  if (Has(HsvColor)) {
    float rgb[3];
    hsvToRgb(tracks_.GetSum(eImageChannel::Hue), tracks_.GetSum(eImageChannel::Saturation),
             tracks_.GetSum(eImageChannel::Value), rgb);
    for (int i = 0; i < 3; ++i) color[i] *= rgb[i];
  }
  draw->setColor(color[0], color[1], color[2], color[3]);

  Rect source = rect_;
  float w = rect_.right - rect_.left;
  float h = rect_.bottom - rect_.top;
  if (Has(CellPlaying) && cells_.GetCurrent()) {
    source = cells_.GetFrameRect();
    w = cells_.GetCellWidth();
    h = cells_.GetCellHeight();
  }
  const float shiftX = tracks_.GetSum(eImageChannel::ShiftX);
  const float shiftY = tracks_.GetSum(eImageChannel::ShiftY);
  source.left += shiftX;
  source.right += shiftX;
  source.top += shiftY;
  source.bottom += shiftY;

  float sx = sx_ + tracks_.GetSum(eImageChannel::ScaleX);
  const float sy = sy_ + tracks_.GetSum(eImageChannel::ScaleY);
  const float angle = angle_ + tracks_.GetSum(eImageChannel::Angle);
  const float ox = origin ? origin->x : 0.0f;
  const float oy = origin ? origin->y : 0.0f;

  CShader* shader = GetDrawShader();
  if (shader) {
    // The shader receives the final source rect, so this follows the cell choice and the shift.
    // Each begin is matched by the End at the bottom, and the image's own blend mode is not used
    // meanwhile.
    shader->BeginWithTexture(texture, source);
    draw->setBlendKind(0);
    draw->setDrawOption(ShaderDrawMode);
  } else {
    draw->setBlendKind(blendMode_);
    draw->setDrawOption(PlainDrawMode);
  }

  // A plain rectangle is enough unless the image turns about a point other than its middle; that
  // case needs the sprite call with its explicit pivot.
  if ((cx_ == 0.0f && cy_ == 0.0f) || angle == 0.0f) {
    const Rect drawn = DrawnRect();
    float left = drawn.left;
    float right = drawn.right;
    const float top = drawn.top;
    const float bottom = drawn.bottom;
    // Swapped edges mirror the picture, which is why the screen test below takes the smaller and
    // the larger of the two.
    if (Has(Flipped)) std::swap(left, right);
    const Rect dest{left + ox, top + oy, right + ox, bottom + oy};
    const bool onScreen = std::min(dest.left, dest.right) < ScreenWidth && std::max(dest.left, dest.right) > 0.0f &&
                          std::min(dest.top, dest.bottom) < ScreenHeight && std::max(dest.top, dest.bottom) > 0.0f;
    if (onScreen) {
      if (angle == 0.0f) {
        draw->draw(texture, &dest, &source);
      } else {
        draw->drawRotated(texture, &dest, &source, angle);
      }
    }
  } else {
    const float X = x_ + tracks_.GetSum(eImageChannel::X) - 1.0f + ox;
    const float Y = y_ + tracks_.GetSum(eImageChannel::Y) - 1.0f + oy;
    // The pivot is measured in unscaled pixels from the left edge: w = 100 and cx = 10 put it at
    // 60.
    const float px = w / 2.0f + cx_;
    const float py = h / 2.0f + cy_;
    // There is no destination rect to swap here, so a negative horizontal scale does the
    // mirroring.
    if (Has(Flipped)) sx = -sx;
    const float r = std::max(std::max(std::fabs(px), std::fabs(w - px)) * std::fabs(sx),
                             std::max(std::fabs(py), std::fabs(h - py)) * std::fabs(sy));
    if (X - r < ScreenWidth && X + r > 0.0f && Y - r < ScreenHeight && Y + r > 0.0f) {
      draw->drawSprite(texture, X, Y, source.left, source.top, source.right, source.bottom, px, py, sx, sy, angle);
    }
  }

  // Reached for an image off the screen as well, so the shader is ended and the drawer's state
  // reset whether or not anything was drawn.
  if (shader) shader->End();
  draw->resetState();
}
