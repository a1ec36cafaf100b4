#pragma once
// VisualDimness: the darkness overlay of a dark floor. The player sees a lit
// rectangle (his room, or one cell in corridors and mazes) framed by a
// soft-edged nine-patch, and see-through black everywhere else. When the lit
// area moves it eases from the old rectangle to the new one in 0.17 s (at
// once while the player dashes).
//
// The floor owns one overlay; the floor's update advances it every frame and
// the floor's draw registration queues Draw while the floor is dark. Which
// area is lit is decided by CDungeonMap (UpdateVisualDimness, SetViewTarget).
// Positions are world pixels (a cell is 100 x 100). Main thread only.
#include <cstdint>

#include "game/dungeon/gameobj.h"
#include "game/dungeon/qzpoint.h"
#include "game/resource/texturehandle.h"

class CDungeonCamera;
class CDungeonMap;

class VisualDimness {
 public:
  enum State : int32_t { Still = 0, EasingToRoom = 1, EasingToCell = 2 };

  static constexpr float EasingTime = 0.17f;
  // The nine-patch picture: texture group 4 (effects), entry 327.
  static constexpr int32_t TextureGroup = 4;
  static constexpr int32_t TextureEntryNumber = 327;
  // Width and height of the nine-patch's border patches, texture pixels.
  static constexpr float BorderSize = 206.0f;
  // The shade outside the nine-patch: black at this alpha.
  static constexpr float ShadeAlpha = 0.667f;
  // A single lit cell sits this far above its cell's centre.
  static constexpr float CellLift = 40.0f;

  // The nine-patch comes from `container`; without one the shade has no texture.
  explicit VisualDimness(CTextureContainer* container);

  // Binds the floor and takes the nine-patch texture, loaded at once.
  void Init(CDungeonMap* map);
  void ReleaseTexture() { texture_.Reset(); }

  // Start easing to the room of the position (one cell in a Maze room) or to
  // the single cell of the position. The position must lie in a room for
  // LightRoomAt.
  void LightRoomAt(const Orrin::Primitive::QzPoint& position);
  void LightAroundPoint(const Orrin::Primitive::QzPoint& position);
  // Ends any easing at once: start and current become the target.
  void Reset();
  // Puts the current and the starting lit rectangle at once; the target stays.
  void SetLitArea(const FloatPoint& centre, const FloatPoint& size);
  void Update(float seconds);
  void Draw(Orrin::Graphics::IOrrinSpriteDraw* drawer, const CDungeonCamera& camera);
  float GetEasingTime() const;

  State GetState() const { return static_cast<State>(state_); }
  int32_t GetMode() const { return mode_; }
  float GetElapsed() const { return elapsed_; }
  float GetDuration() const { return duration_; }
  const FloatPoint& GetCentre() const { return centre_; }
  const FloatPoint& GetSize() const { return size_; }
  const FloatPoint& GetStartCentre() const { return startCentre_; }
  const FloatPoint& GetStartSize() const { return startSize_; }
  const FloatPoint& GetTargetCentre() const { return targetCentre_; }
  const FloatPoint& GetTargetSize() const { return targetSize_; }
  const TextureHandlePtr& GetTexture() const { return texture_; }

 private:
  void StartEasing(const FloatPoint& centre, const FloatPoint& size, State state);

  CDungeonMap* map_ = nullptr;
  CTextureContainer* container_;
  TextureHandlePtr texture_;
  int32_t state_ = Still;
  int32_t mode_ = Still;
  float elapsed_ = 0.0f;
  float duration_ = 0.0f;
  FloatPoint centre_;
  FloatPoint startCentre_;
  FloatPoint targetCentre_;
  FloatPoint size_;
  FloatPoint startSize_;
  FloatPoint targetSize_;
};
