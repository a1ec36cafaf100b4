/*
 * Keeps a list of effect sets pinned to map positions in step with the animation container: adding
 * an entry starts its set, and removing or clearing stops it. Positions are stored in map pixels
 * and become screen offsets only in Update, so Update has to run after the camera has moved for
 * the sets to line up with the view.
 */
#include "game/dungeon/animationobjectlist.h"

#include <algorithm>
#include <cmath>

#include "game/anim/animcontainer.h"
#include "game/dungeon/camera.h"
#include "vx/system/logging.h"

namespace {

// Half the view: the effect sets' origin is the middle of the screen.
constexpr float kHalfViewWidth = 640.0f;
constexpr float kHalfViewHeight = 360.0f;

}  // namespace

FloatPoint ScreenAnimationOffset(const CDungeonCamera* camera, const FloatPoint& mapPosition) {
  if (camera == nullptr) return {mapPosition.x - kHalfViewWidth, mapPosition.y - kHalfViewHeight};
  // With the view centred on (1000, 500) and a lift of 20, the corner is (360, 120). A set at
  // (1000, 500) then gets 1000 - 640 - 360 = 0 and 500 - 360 - 120 - 20 = 0, the middle of the
  // screen.
  const ViewRect view = camera->GetViewRect();
  // The view's top already has the lift taken off; the sets take it off once more.
  return {mapPosition.x - kHalfViewWidth - view.left, mapPosition.y - kHalfViewHeight - view.top - camera->lift_};
}

bool IsFloorAnimationPosition(float x, float y) {
  return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= kFloorAnimationPositionLimit &&
         std::fabs(y) <= kFloorAnimationPositionLimit;
}

bool IsScreenAnimationSet(int64_t set) { return set >= 0 && set < kFirstIgnoredScreenAnimation; }

AnimationObjectList::AnimationObjectList(CAnimContainer* anims) : anims_(anims) {}

const AnimationObjectList::Entry* AnimationObjectList::Find(uint32_t id) const {
  for (const Entry& e : entries_) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

bool AnimationObjectList::Add(int64_t id, float x, float y) {
  if (!IsScreenAnimationSet(id)) {
    VX_LOG_WARNING << "add_animation_object: set " << id << " ignored (sets 0 to " << kFirstIgnoredScreenAnimation - 1
                   << ")";
    return false;
  }
  if (!IsFloorAnimationPosition(x, y)) {
    VX_LOG_WARNING << "add_animation_object: set " << id << " at (" << x << ", " << y
                   << ") ignored (not a map position)";
    return false;
  }
  // The range check above makes this narrowing lossless.
  const auto set = static_cast<uint32_t>(id);
  for (Entry& e : entries_) {
    if (e.id == set) {
      e.x = x;
      e.y = y;
      return true;
    }
  }
  entries_.push_back({set, x, y});
  // The set starts at the middle of the view and reaches its map position at the next Update.
  if (anims_ != nullptr) anims_->Play(set, 0.0f, 0.0f);
  return true;
}

void AnimationObjectList::Remove(int64_t id) {
  // The comparison is made in 64 bits, so a negative or oversized id matches no entry.
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == entries_.end()) return;
  if (anims_ != nullptr) anims_->Stop(it->id);
  entries_.erase(it);
}

void AnimationObjectList::Clear() {
  if (anims_ != nullptr) {
    for (const Entry& e : entries_) anims_->Stop(e.id);
  }
  entries_.clear();
}

void AnimationObjectList::Update(const CDungeonCamera* camera) {
  if (anims_ == nullptr) {
    entries_.clear();
    return;
  }
  // Ended sets leave first, so only playing ones are positioned below.
  std::erase_if(entries_, [this](const Entry& e) { return !anims_->IsPlaying(e.id); });
  for (const Entry& e : entries_) {
    const FloatPoint at = ScreenAnimationOffset(camera, {e.x, e.y});
    anims_->SetPosition(e.id, at.x, at.y);
  }
}
