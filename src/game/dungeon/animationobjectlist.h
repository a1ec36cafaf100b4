#pragma once
// AnimationObjectList: the looping effect animations that floor scripts pin to
// map positions (a torch, a glow over a cell). Each entry is one effect set of
// the animation container, at most once in the list, at the map pixel
// position of its centre. The running dungeon owns one, updates it once a
// frame after the camera (so each set follows the scrolling view) and clears
// it when a floor is set up, when a floor is left and at shutdown. Main
// thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/dungeon/gameobj.h"

class CAnimContainer;
class CDungeonCamera;

// Where an effect set must stand to show its centre at a map pixel position
// under the camera: the offset from the middle of the 1280 x 720 view. Without
// a camera the view's corner is taken as (0, 0).
FloatPoint ScreenAnimationOffset(const CDungeonCamera* camera, const FloatPoint& mapPosition);

// Map positions a script may give: finite and within this many pixels of the
// origin (far beyond any floor).
inline constexpr float kFloorAnimationPositionLimit = 1.0e6f;
bool IsFloorAnimationPosition(float x, float y);

// Effect sets the floor's scripts may start: 0 up to this one, which is the
// first ignored.
inline constexpr int kFirstIgnoredScreenAnimation = 498;
bool IsScreenAnimationSet(int64_t set);

class AnimationObjectList {
 public:
  struct Entry {
    uint32_t id;
    float x;
    float y;
  };

  explicit AnimationObjectList(CAnimContainer* anims);

  // A new id is appended and its set starts at (0, 0); an id already listed
  // only moves. Ids that are not screen animation sets, and positions that are not
  // finite or beyond the limit, are ignored with a log line. True when the
  // list holds the id at (x, y) afterwards.
  bool Add(int64_t id, float x, float y);
  // The entry of the id leaves and its set stops; an unlisted id does nothing.
  void Remove(int64_t id);
  // Stops every entry's set and empties the list.
  void Clear();
  // Drops the entries whose set no longer plays and moves the others to
  // their map positions under the camera (none: the view at (0, 0)).
  void Update(const CDungeonCamera* camera);

  size_t Size() const { return entries_.size(); }
  const std::vector<Entry>& GetEntries() const { return entries_; }
  const Entry* Find(uint32_t id) const;

 private:
  CAnimContainer* anims_;
  std::vector<Entry> entries_;
};
