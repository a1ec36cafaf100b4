/*
 * Draws one character portrait as a body picture with a face cell laid over it, and moves it with
 * animation tracks. A fixed table gives each character's poses and picture numbers; loading a
 * portrait takes those pictures from the texture container into handles. Position, scale, angle
 * and colour are held as base values, and the tracks only supply sums that drawing adds on top.
 * Finishing an animation folds the sums into the base values and clears the tracks, so animation
 * calls settle started tracks before they read a base value.
 */
#include "game/adventure/advportrait.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/graphics/ispritedraw.h"
#include "vx/graphics/texture.h"

using Orrin::Graphics::Rect;

namespace {

// Poses per character, in character order. Picture numbers are handed out by running through this
// list, so changing one count shifts the numbers of every later character.
constexpr uint8_t kPoseCounts[AdvCharacterTable::CharacterCount] = {
    5, 1, 1, 2, 2, 1, 3, 1, 1, 1, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 7, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 1, 1, 1, 2, 2, 2, 2, 2, 1, 2, 2, 2, 4, 2, 2, 1, 1};
// Every pose of the sample pictures: a 1400 x 1650 body with a 3 x 3 sheet
// of 341-pixel faces following it.
constexpr uint16_t kBodyWidth = 1400;
constexpr uint16_t kBodyHeight = 1650;
// Left, top, right and bottom of the face on the body's canvas. The place is 341 by 341 (874 -
// 533, 856 - 515), the size of a sheet cell, so a face is drawn at the same scale as its body.
constexpr float kFacePlace[4] = {533.0f, 515.0f, 874.0f, 856.0f};
constexpr int kSheetColumns = 3;
constexpr float kFaceCell = 341.0f;
constexpr float kCanvasWidth = 1280.0f;
constexpr float kCanvasHeight = 720.0f;
constexpr int kAlpha = static_cast<int>(eImageChannel::Alpha);
constexpr int kX = static_cast<int>(eImageChannel::X);

// Texels kept around a picture's visible ones, so the filtered edge of what
// shows is drawn as before.
constexpr int32_t kVisibleMargin = 2;

// A body's draw: its quad, the source in the texture's own units, and the
// part of the quad its pixels may change.
struct BodyDraw {
  Rect dest;
  Rect source;
  // Set only when the quad is drawn whole but part of it needs no drawing; the caller has to take
  // the clip off again after the draw.
  std::optional<Rect> clip;
};

// The body drawn over `dest` from `source`, both of the pose's canvas. A
// picture stored without its clear border (its texels start at a canvas
// offset other than 0, 0) is drawn as the part of the quad its texels cover,
// the rest of the canvas being clear. A picture stored whole is drawn as the whole quad,
// clipped to where its visible texels (with the margin) land: a portrait is a
// tall picture with wide clear sides, and the clear texels, blended, change
// nothing; the quad stays whole, so each pixel drawn is the same to the bit.
// No clip when `clipToVisible` is false, the texture does not know its
// visible texels or they cover the whole source. Empty when nothing shows.
// Mapped as the source is, a mirrored destination included.
std::optional<BodyDraw> bodyDraw(const vx::Texture& texture, const Rect& dest, const Rect& source,
                                 bool clipToVisible) {
  // The stored texel count can differ from the size the texture reports, and sources are given in
  // the reported size. Without a usable size or source the divisions below would fail, so the quad
  // goes through unchanged.
  const int32_t texelsX = texture.getDesc().width;
  const int32_t texelsY = texture.getDesc().height;
  if (texelsX <= 0 || texelsY <= 0 || texture.getWidth() <= 0 || texture.getHeight() <= 0 ||
      source.right <= source.left || source.bottom <= source.top) {
    return BodyDraw{dest, source, std::nullopt};
  }
  // A texel edge on the canvas, in the source's units (the texture's reported size).
  const vx::TexelOffset offset = texture.getCanvasOffset();
  // With 700 texels reported as 1400 wide, texel 100 lies at 100 * 1400 / 700 = 200.
  const auto units = [](int32_t texel, int32_t texels, int32_t size) {
    return static_cast<float>(texel) * static_cast<float>(size) / static_cast<float>(texels);
  };
  const auto edgeX = [&](int32_t texel) {
    return units(offset.x + std::clamp(texel, 0, texelsX), texelsX, texture.getWidth());
  };
  const auto edgeY = [&](int32_t texel) {
    return units(offset.y + std::clamp(texel, 0, texelsY), texelsY, texture.getHeight());
  };
  // Source to destination by proportion. With a mirrored destination of 1400 to 0 and a source of
  // 0 to 1400, u = 298 lands on 1102, so left and right swap by themselves.
  const auto x = [&](float u) {
    return dest.left + (dest.right - dest.left) * ((u - source.left) / (source.right - source.left));
  };
  const auto y = [&](float v) {
    return dest.top + (dest.bottom - dest.top) * ((v - source.top) / (source.bottom - source.top));
  };
  if (offset != vx::TexelOffset{}) {
    // For 1000 texels reported as 1000 and starting at canvas x 200, a source of 0 to 1400 is cut
    // to 200 to 1200. A destination of 0 to 700 then becomes 100 to 600, and the returned source,
    // counted from the texture's own edge, 0 to 1000.
    const Rect stored{std::max(source.left, edgeX(0)), std::max(source.top, edgeY(0)),
                      std::min(source.right, edgeX(texelsX)), std::min(source.bottom, edgeY(texelsY))};
    if (stored.right <= stored.left || stored.bottom <= stored.top) return std::nullopt;
    const float shiftX = units(offset.x, texelsX, texture.getWidth());
    const float shiftY = units(offset.y, texelsY, texture.getHeight());
    return BodyDraw{Rect{x(stored.left), y(stored.top), x(stored.right), y(stored.bottom)},
                    Rect{stored.left - shiftX, stored.top - shiftY, stored.right - shiftX, stored.bottom - shiftY},
                    std::nullopt};
  }
  const std::optional<vx::TexelRect>& visible = texture.getVisibleTexels();
  if (!visible || !clipToVisible) return BodyDraw{dest, source, std::nullopt};
  if (visible->empty()) return std::nullopt;
  // Visible texels 300 to 1100 give 298 to 1102 with the margin; edgeX clamps to the texture
  // first, so the margin cannot reach past its edge.
  const float left = std::max(source.left, edgeX(visible->left - kVisibleMargin));
  const float right = std::min(source.right, edgeX(visible->right + kVisibleMargin));
  const float top = std::max(source.top, edgeY(visible->top - kVisibleMargin));
  const float bottom = std::min(source.bottom, edgeY(visible->bottom + kVisibleMargin));
  if (right <= left || bottom <= top) return std::nullopt;
  // Exact comparison works here, because max and min hand back the source's own value when the
  // visible part reaches that far.
  if (left == source.left && top == source.top && right == source.right && bottom == source.bottom) {
    return BodyDraw{dest, source, std::nullopt};
  }
  return BodyDraw{dest, source, Rect{x(left), y(top), x(right), y(bottom)}};
}

// The handle takes the picture (group, number) from the container; none without a container.
void take(TextureHandlePtr& handle, CTextureContainer* container, int32_t group, int32_t number, uint8_t mode) {
  // The handle is given the entry before the one from getTexture is handed back, so that the entry
  // has a holder throughout. A null entry still goes to Assign, which replaces whatever the handle
  // had.
  TextureEntry* entry = container ? container->getTexture(group, number, mode) : nullptr;
  handle.Assign(entry);
  if (entry) container->releaseTexture(entry);
}

}  // namespace

AdvCharacterTable::AdvCharacterTable() {
  // Each pose uses two consecutive numbers, the body and then its face sheet. The first
  // character's five poses take FirstTexture to FirstTexture + 9, so the second character's body
  // is FirstTexture + 10.
  int32_t texture = FirstTexture;
  characters_.resize(CharacterCount);
  for (int32_t c = 0; c < CharacterCount; ++c) {
    for (int p = 0; p < kPoseCounts[c]; ++p) {
      AdvCharacterPose pose;
      pose.body = texture;
      pose.width = kBodyWidth;
      pose.height = kBodyHeight;
      std::copy(kFacePlace, kFacePlace + 4, pose.facePlace);
      // Cells run row by row, and all nine share the one sheet. Face 5 is column 2, row 1: left
      // 682, top 341, right 1023, bottom 682.
      for (int f = 0; f < kSheetColumns * kSheetColumns; ++f) {
        AdvCharacterPose::Face face;
        face.texture = texture + 1;
        const float left = kFaceCell * static_cast<float>(f % kSheetColumns);
        const float top = kFaceCell * static_cast<float>(f / kSheetColumns);
        const float rect[4] = {left, top, left + kFaceCell, top + kFaceCell};
        std::copy(rect, rect + 4, face.rect);
        pose.faces.push_back(face);
      }
      characters_[c].push_back(pose);
      texture += 2;
    }
  }
}

const AdvCharacterTable& AdvCharacterTable::getInstance() {
  static const AdvCharacterTable table;
  return table;
}

int32_t AdvCharacterTable::GetPoseCount(int32_t character) const {
  return character >= 0 && character < CharacterCount ? static_cast<int32_t>(characters_[character].size()) : 0;
}

// A character out of range has a pose count of 0, so every pose index is refused before the list
// is touched. Loaded portraits keep the returned pointer, so the table must outlive them and its
// pose lists must not change.
const AdvCharacterPose* AdvCharacterTable::GetPose(int32_t character, int32_t pose) const {
  if (pose < 0 || pose >= GetPoseCount(character)) return nullptr;
  return &characters_[character][pose];
}

void AdvPortrait::Reset() {
  poses_.clear();
  x_ = y_ = cx_ = cy_ = 0.0f;
  std::fill(color_, color_ + 4, 1.0f);
  angle_ = 0.0f;
  sx_ = sy_ = 1.0f;
  poseIndex_ = 0;
  face_ = -1;
  character_ = FreeSlot;
  flags_ = 0;
  shader_.reset();
  tracks_.Clear();
}

// Resets first, so an unknown character leaves a free slot. All poses and their faces are taken at
// once, which lets SetPose and SetFace merely change an index. A pose or face out of range falls
// back to 0, and Shown stays clear until a later call sets it.
void AdvPortrait::Load(int32_t character, int32_t pose, int32_t face) {
  Reset();
  if (character < 0 || character >= AdvCharacterTable::CharacterCount) return;
  character_ = static_cast<uint8_t>(character);
  const int32_t count = table_->GetPoseCount(character);
  for (int32_t p = 0; p < count; ++p) {
    auto entry = std::make_unique<Pose>(container_);
    entry->data = table_->GetPose(character, p);
    take(entry->body, container_, TextureGroup, entry->data->body, LoadMode);
    for (const AdvCharacterPose::Face& f : entry->data->faces) {
      entry->faces.emplace_back(container_);
      take(entry->faces.back(), container_, TextureGroup, f.texture, LoadMode);
    }
    poses_.push_back(std::move(entry));
  }
  if (poses_.empty()) return;
  poseIndex_ = pose >= 0 && pose < count ? pose : 0;
  const auto faces = static_cast<int32_t>(current()->faces.size());
  face_ = faces == 0 ? -1 : (face >= 0 && face < faces ? face : 0);
}

void AdvPortrait::SetPose(int32_t pose) {
  if (poses_.empty() || pose == poseIndex_ || pose < 0 || pose >= GetPoseCount()) return;
  poseIndex_ = pose;
  const auto faces = static_cast<int32_t>(current()->faces.size());
  // The face number carries over to the new pose if that pose has it; otherwise face 0 is used, or
  // -1 when it has no faces.
  face_ = faces == 0 ? -1 : (face_ >= 0 && face_ < faces ? face_ : 0);
}

void AdvPortrait::SetFace(int32_t face) {
  const AdvCharacterPose* pose = current();
  if (pose && face >= 0 && face < static_cast<int32_t>(pose->faces.size())) face_ = face;
}

// Takes a point on the pose's canvas and stores its distance from the bottom centre, which Draw
// places at (x_, 720 + y_). For a 1400 by 1650 pose, (700, 825) gives cx_ = 0 and cy_ = -825.
void AdvPortrait::SetCenter(float x, float y) {
  const AdvCharacterPose* pose = current();
  if (!pose) return;
  cx_ = x - static_cast<float>(pose->width) / 2.0f;
  cy_ = y - static_cast<float>(pose->height);
}

void AdvPortrait::SetVisible(bool on) {
  if (poses_.empty()) return;
  color_[3] = on ? 1.0f : 0.0f;
  flags_ = on ? uint8_t(flags_ | Shown) : uint8_t(flags_ & ~Shown);
}

// Settles only tracks that have already started, loops included. Tracks added but not yet started
// stay, so several calls in a row can build one combined animation.
void AdvPortrait::finishRunning() {
  if (tracks_.HasStarted()) FinishAnim(false);
}

void AdvPortrait::FadeIn(float time) {
  if (poses_.empty()) return;
  finishRunning();
  // The base alpha goes to 0 and the track adds up to 1, so finishing folds the pair into 1. This
  // has to follow finishRunning, which writes the base alpha itself.
  color_[3] = 0.0f;
  tracks_.Add(eImageChannel::Alpha, eTrackCurve::EaseOut, 1.0f, 0.0f, time);
  flags_ |= Shown;
}

void AdvPortrait::FadeOut(float time) {
  if (poses_.empty()) return;
  finishRunning();
  // The track takes away exactly the present alpha, so it ends at 0, where FinishAnim also clears
  // Shown. An alpha already at 0 gets no track.
  if (color_[3] > 0.0f) tracks_.Add(kAlpha, static_cast<int>(eTrackCurve::EaseIn), -color_[3], 0.0f, time);
}

void AdvPortrait::SlideIn(float time, float x, bool fromLeft) {
  const AdvCharacterPose* pose = current();
  if (!pose) return;
  finishRunning();
  // Half the unscaled width puts the portrait just outside the screen. A 1400-wide pose starts at
  // -700 from the left or 1980 from the right; sliding from the left to x = 640 adds a track of
  // 1340.
  const float half = static_cast<float>(pose->width) / 2.0f;
  const float start = fromLeft ? -half : half + kCanvasWidth;
  x_ = start;
  if (x - start != 0.0f) tracks_.Add(kX, static_cast<int>(eTrackCurve::EaseOut), x - start, 0.0f, time);
  flags_ |= Shown;
}

void AdvPortrait::SlideOut(float time, bool toLeft) {
  finishRunning();
  const AdvCharacterPose* pose = current();
  const float half = pose ? static_cast<float>(pose->width) / 2.0f : 0.0f;
  // The distance is measured from x_ after finishRunning has folded any earlier slide into it.
  // Shown is left as it is, since only the position changes.
  const float target = toLeft ? -half : half + kCanvasWidth;
  if (target - x_ != 0.0f) tracks_.Add(kX, static_cast<int>(eTrackCurve::EaseIn), target - x_, 0.0f, time);
}

void AdvPortrait::Slide(float time, float x) {
  finishRunning();
  if (x - x_ != 0.0f) tracks_.Add(kX, static_cast<int>(eTrackCurve::Smooth), x - x_, 0.0f, time);
}

void AdvPortrait::Shake(float amplitude, float period, float time) {
  finishRunning();
  if (amplitude != 0.0f) tracks_.AddShake(kX, amplitude, period, 0.0f, time);
}

void AdvPortrait::AddAnim(int channel, int curve, float value, float start, float end) {
  finishRunning();
  tracks_.Add(channel, curve, value, start, end);
}

void AdvPortrait::AddAnimLoop(int channel, int curve, float value, float start, float period) {
  finishRunning();
  tracks_.AddRepeat(channel, curve, value, start, period);
}

void AdvPortrait::FinishAnim(bool keepLoops) {
  if (tracks_.IsEmpty()) return;
  tracks_.JumpToEnd();
  // With loops kept, nothing is folded or cleared: the tracks stay and Draw goes on adding their
  // sums.
  if (keepLoops && tracks_.HasRepeat()) return;
  tracks_.Advance(0.0f, false);  // the sums at the end
  const auto sum = [&](eImageChannel c) { return tracks_.GetSum(c); };
  x_ += sum(eImageChannel::X);
  y_ += sum(eImageChannel::Y);
  angle_ += sum(eImageChannel::Angle);
  sx_ += sum(eImageChannel::ScaleX);
  sy_ += sum(eImageChannel::ScaleY);
  for (int i = 0; i < 4; ++i) {
    // Relies on the four colour channels following one another from Red in the order of color_,
    // alpha last. Folding happens before Clear, or the portrait would jump back to its old base
    // values.
    color_[i] = std::clamp(color_[i] + tracks_.GetSum(static_cast<int>(eImageChannel::Red) + i), 0.0f, 1.0f);
  }
  if (color_[3] <= 0.0f) flags_ &= static_cast<uint8_t>(~Shown);
  tracks_.Clear();
}

bool AdvPortrait::IsAnimating() const { return tracks_.IsRunningFinite(); }

void AdvPortrait::Update(float dt) {
  // Only the sums move on; the base values stay put until FinishAnim.
  if (!tracks_.IsEmpty()) tracks_.Advance(dt, false);
}

void AdvPortrait::Draw(Orrin::Graphics::IOrrinSpriteDraw* sprites) {
  if (!sprites || poses_.empty() || !IsVisible()) return;
  const auto sum = [&](eImageChannel c) { return tracks_.GetSum(c); };
  float colour[4];
  for (int i = 0; i < 3; ++i) {
    colour[i] = std::clamp(color_[i] + tracks_.GetSum(static_cast<int>(eImageChannel::Red) + i), 0.0f, 1.0f);
  }
  colour[3] = color_[3] + sum(eImageChannel::Alpha);
  // Every early return stands before the shader's Begin, so Begin and End stay paired and no
  // sprite state is left changed.
  if (colour[3] <= 0.0f) return;
  colour[3] = std::min(colour[3], 1.0f);
  const Pose& pose = *poses_[poseIndex_];
  vx::Texture* body = pose.body.resolve();
  if (!body) return;
  if (shader_) {
    shader_->Begin();
    sprites->setBlendKind(0);
  } else {
    sprites->setBlendKind(2);
  }
  sprites->setColor(colour[0], colour[1], colour[2], colour[3]);
  const float x = x_ + sum(eImageChannel::X);
  const float y = y_ + sum(eImageChannel::Y);
  const float sx = sx_ + sum(eImageChannel::ScaleX);
  const float sy = sy_ + sum(eImageChannel::ScaleY);
  const float angle = angle_ + sum(eImageChannel::Angle);
  const float W = pose.data->width;
  const float H = pose.data->height;
  const float* place = pose.data->facePlace;
  vx::Texture* face = face_ >= 0 ? pose.faces[face_].resolve() : nullptr;
  const float* faceRect = face_ >= 0 ? pose.data->faces[face_].rect : nullptr;
  if (angle == 0.0f) {
    // With x = 640, y = 0, scale 1 and no centre offset, a 1400 by 1650 pose spans -60 to 1340
    // across and -930 to 720 down.
    const float left = x - sx * (W / 2.0f + cx_);
    const float right = left + W * sx;
    const float bottom = kCanvasHeight + y - sy * cy_;
    const float top = bottom - H * sy;
    const bool mirrored = IsFlipped();
    const Rect dest{mirrored ? right : left, top, mirrored ? left : right, bottom};
    const Rect source{0.0f, 0.0f, W, H};
    // A shader may draw the clear texels too: its quad is not clipped.
    if (const std::optional<BodyDraw> shown = bodyDraw(*body, dest, source, shader_ == nullptr)) {
      if (shown->clip) sprites->setClip(&*shown->clip);
      sprites->draw(body, &shown->dest, &shown->source);
      if (shown->clip) sprites->setClip(nullptr);
    }
    if (face) {
      // The face place is measured from the right edge when mirrored, with its sides swapped so
      // the cell flips too. In a quad from -60 to 1340 it runs from 807 to 466 instead of 473 to
      // 814.
      const Rect faceDest = mirrored ? Rect{right - sx * place[0], top + sy * place[1], right - sx * place[2],
                                            top + sy * place[3]}
                                     : Rect{left + sx * place[0], top + sy * place[1], left + sx * place[2],
                                            top + sy * place[3]};
      const Rect faceSource{faceRect[0], faceRect[1], faceRect[2], faceRect[3]};
      sprites->draw(face, &faceDest, &faceSource);
    }
  } else {
    // The pivot in canvas pixels, which is the very point given to SetCenter: cx_ = 0 and cy_ =
    // -825 give back (700, 825).
    const float px = W / 2.0f + cx_;
    const float py = H + cy_;
    const float fx = IsFlipped() ? -sx : sx;
    // Pivoted on the canvas: a body stored without its clear border moves its
    // pivot by where its texels start.
    const Rect canvas{0.0f, 0.0f, W, H};
    if (const std::optional<BodyDraw> stored = bodyDraw(*body, canvas, canvas, false)) {
      const Rect& from = stored->dest;
      sprites->drawSprite(body, x, kCanvasHeight + y, stored->source.left, stored->source.top, stored->source.right,
                          stored->source.bottom, px - from.left, py - from.top, fx, sy, angle);
    }
    if (face) {
      // The same pivot, counted from the face's corner, keeps the face fixed to the turning body:
      // (700, 825) becomes (167, 310).
      sprites->drawSprite(face, x, kCanvasHeight + y, faceRect[0], faceRect[1], faceRect[2], faceRect[3],
                          px - place[0], py - place[1], fx, sy, angle);
    }
  }
  if (shader_) shader_->End();
  sprites->resetState();
}
