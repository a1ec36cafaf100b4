/*
 * Eases a lit rectangle from where it stands towards a target and draws the darkness round it.
 * LightRoomAt and LightAroundPoint turn a cell position into a target and hand it to StartEasing,
 * Update then moves the current centre and size, and Draw reads just those two. Drawing has two
 * layers: eight textured border patches hugging the lit rectangle, then eight plain black fills
 * outside them. Init has to bind a map before LightRoomAt has any effect.
 */
#include "game/dungeon/visualdimness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/graphics/ispritedraw.h"
#include "game/actor/actor.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"

namespace {

// Load flags: freed with the last reference, loaded at once when requested.
constexpr uint8_t LoadAtOnce = 0x02;
// Edges of the nine patches in the texture, on each axis (512 x 512 logical):
// a 206-pixel border, the 100-pixel lit hole, a 206-pixel border.
constexpr float PatchEdges[4] = {0.0f, 206.0f, 306.0f, 512.0f};
// Patches are numbered row by row, p = row * 3 + column, so 4 is the middle one.
constexpr int LitHolePatch = 4;

}  // namespace

VisualDimness::VisualDimness(CTextureContainer* container) : container_(container), texture_(container) {}

void VisualDimness::Init(CDungeonMap* map) {
  map_ = map;
  TextureEntry* entry = container_ ? container_->getTexture(TextureGroup, TextureEntryNumber, LoadAtOnce) : nullptr;
  // The handle takes its reference before the one from getTexture is given back; the other way
  // round the count could reach zero and free the texture in between.
  texture_.Assign(entry);
  if (entry) container_->releaseTexture(entry);  // the handle holds the one reference
}

// A dash gives a duration of 0, which makes the next Update land on the target in one step.
float VisualDimness::GetEasingTime() const {
  const CActor* player = map_ ? map_->GetViewer() : nullptr;
  return player && player->dashing_ ? 0.0f : EasingTime;
}

void VisualDimness::StartEasing(const FloatPoint& centre, const FloatPoint& size, State state) {
  // The easing starts from the current rectangle, not from the old target, so a new target given
  // halfway through an easing causes no jump.
  startCentre_ = centre_;
  startSize_ = size_;
  elapsed_ = 0.0f;
  targetCentre_ = centre;
  targetSize_ = size;
  // mode_ keeps the kind of the latest easing after state_ has gone back to Still.
  state_ = mode_ = state;
  // The duration is read once here, so a dash that begins or ends later does not alter a running
  // easing.
  duration_ = GetEasingTime();
}

void VisualDimness::LightAroundPoint(const Orrin::Primitive::QzPoint& p) {
  const float cell = static_cast<float>(CellPixels);
  // Cell (3, 2) gives the centre (350, 210): 3 * 100 + 50 across, and 2 * 100 + 50 - 40 down.
  StartEasing({static_cast<float>(p.x * CellPixels) + cell / 2.0f,
               static_cast<float>(p.y * CellPixels) + cell / 2.0f - CellLift},
              {cell, cell}, EasingToCell);
}

void VisualDimness::LightRoomAt(const Orrin::Primitive::QzPoint& p) {
  const int index = map_ ? map_->GetRoomIndex(p.x, p.y) : -1;
  // No map or no room at the position leaves the lit area and any running easing as they were.
  if (index < 0 || index >= map_->GetRoomCount()) return;  // callers light rooms only from inside one
  const DungeonRoom& room = map_->GetRoom(index);
  if (room.kind == eRoomType::Maze) {
    LightAroundPoint(p);
    return;
  }
  // Room bounds are inclusive, hence the + 1: left 2 and right 5 make 4 cells, 400 pixels wide,
  // centred at x = 400.
  const float width = static_cast<float>((room.right - room.left + 1) * CellPixels);
  const float height = static_cast<float>((room.bottom - room.top + 1) * CellPixels);
  StartEasing({static_cast<float>(room.left * CellPixels) + width / 2.0f,
               static_cast<float>(room.top * CellPixels) + height / 2.0f},
              {width, height}, EasingToRoom);
}

void VisualDimness::Reset() {
  startCentre_ = centre_ = targetCentre_;
  startSize_ = size_ = targetSize_;
  state_ = Still;
}

// state_ and elapsed_ stay untouched, so a running easing goes on from this rectangle with the
// time it has left.
void VisualDimness::SetLitArea(const FloatPoint& centre, const FloatPoint& size) {
  centre_ = startCentre_ = centre;
  size_ = startSize_ = size;
}

void VisualDimness::Update(float seconds) {
  if (state_ != EasingToRoom && state_ != EasingToCell) return;
  // The clamp makes elapsed_ take exactly the value of duration_ at the end, which the equality
  // test below relies on.
  elapsed_ = std::min(elapsed_ + seconds, duration_);
  // A quarter sine wave starts fast and slows towards the target: at half time t is about 0.707,
  // so a width going from 100 to 400 is already near 312. The test for a zero duration avoids
  // dividing by zero.
  const float t = duration_ > 0.0f ? std::sin(elapsed_ / duration_ * std::numbers::pi_v<float> / 2.0f) : 1.0f;
  size_.x = startSize_.x + (targetSize_.x - startSize_.x) * t;
  size_.y = startSize_.y + (targetSize_.y - startSize_.y) * t;
  centre_.x = startCentre_.x + (targetCentre_.x - startCentre_.x) * t;
  centre_.y = startCentre_.y + (targetCentre_.y - startCentre_.y) * t;
  if (elapsed_ == duration_) {
    // Land exactly: the sine need not give 1 to the last bit.
    centre_ = startCentre_ = targetCentre_;
    size_ = startSize_ = targetSize_;
    state_ = Still;
  }
}

void VisualDimness::Draw(Orrin::Graphics::IOrrinSpriteDraw* drawer, const CDungeonCamera& camera) {
  using Orrin::Graphics::Rect;
  // The camera's corner is subtracted from world positions to get the positions drawn at.
  const FloatPoint offset = camera.GetCorner();
  const float cx = centre_.x - offset.x;
  const float cy = centre_.y - offset.y;
  const float w = size_.x;
  const float h = size_.y;

  if (vx::Texture* texture = texture_.resolve()) {
    for (int p = 0; p < 9; ++p) {
      if (p == LitHolePatch) continue;
      const int i = p % 3;
      const int j = p / 3;
      // Middle patches stretch to the lit size while the others keep the border size, so the soft
      // edge is equally wide round a cell and a large room.
      const float pw = i == 1 ? w : BorderSize;
      const float ph = j == 1 ? h : BorderSize;
      // A side patch's centre lies half the lit width plus half its own width away, so the edges
      // meet: for w = 400 that is 303, and the patch spans 200 to 406 from the centre.
      const float px = cx + static_cast<float>(i - 1) * (w / 2.0f + pw / 2.0f);
      const float py = cy + static_cast<float>(j - 1) * (h / 2.0f + ph / 2.0f);
      const Rect destination{px - pw / 2.0f, py - ph / 2.0f, px + pw / 2.0f, py + ph / 2.0f};
      const Rect source{PatchEdges[i], PatchEdges[j], PatchEdges[i + 1], PatchEdges[j + 1]};
      drawer->draw(texture, &destination, &source);
    }
  }

  // The eight black fills around the nine-patch reach the view's edges or
  // the floor's, whichever lies further out.
  const ViewRect view = camera.GetViewRect();
  const float mapWidth = map_ ? static_cast<float>(map_->GetWidth() * CellPixels) : 0.0f;
  const float mapHeight = map_ ? static_cast<float>(map_->GetHeight() * CellPixels) : 0.0f;
  const float x0 = std::min(view.left, 0.0f) - offset.x;
  const float y0 = std::min(view.top, 0.0f) - offset.y;
  const float x1 = std::max(view.right, mapWidth) - offset.x;
  const float y1 = std::max(view.bottom, mapHeight) - offset.y;
  const float l = cx - w / 2.0f - BorderSize;
  const float r = cx + w / 2.0f + BorderSize;
  const float t = cy - h / 2.0f - BorderSize;
  const float b = cy + h / 2.0f + BorderSize;
  const vx::Color shade{0.0f, 0.0f, 0.0f, ShadeAlpha};
  // Three fills above the nine-patch, one on either side and three below; they share the edges l,
  // r, t and b, so no gap is left between neighbours.
  const Rect fills[8] = {{x0, y0, l, t}, {l, y0, r, t}, {r, y0, x1, t}, {x0, t, l, b},
                         {r, t, x1, b}, {x0, b, l, y1}, {l, b, r, y1}, {r, b, x1, y1}};
  for (const Rect& fill : fills) drawer->fillRect(shade, &fill);
}
