#pragma once
// ActorRenderer: a UI node that shows a character or monster as it looks in
// the dungeon. It owns a private actor that is never put on a floor, set up
// for a type, category, rank and level and playing its own standing
// animation, and draws it at the node's place. Six kinds whose dungeon look
// is no plain actor sprite play a frame strip of their own instead
// (SpecialActorRenderer, texture group 14).
//
//   auto* picture = new ActorRenderer(0, 0, 45, 0, 0, 1.3f);  // player category, Talvo
//   parent->AddChild(picture);
//   picture->SetCharacter(playerType);  // built at once; ReleasePicture frees it
//
// Nothing is built until the owner asks (Rebuild, SetCharacter...). Owners
// release the picture when their page goes away. Main thread only.
#include <cstdint>
#include <memory>
#include <span>

#include "game/art/spriteframe.h"
#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"

class CActor;
struct TextureEntry;

namespace Orrin::UI {

// A frame strip of one texture, looped or played forth and back.
class SpecialActorRenderer {
 public:
  enum Mode : int32_t { Loop = 0, PingPongBack = 1, PingPongForth = 2 };
  // The strips' picture scale on screen.
  static constexpr float kDrawScale = 1.5f;

  SpecialActorRenderer() = default;
  ~SpecialActorRenderer();
  SpecialActorRenderer(const SpecialActorRenderer&) = delete;
  SpecialActorRenderer& operator=(const SpecialActorRenderer&) = delete;

  // Takes a reference to the texture (a different previous one is released)
  // and starts at frame 0; the time carried over stays.
  void Setup(TextureEntry* texture, int32_t frameCount, float frameTime, int32_t mode, std::span<const UvRect> frames);
  // At most one frame step per call.
  void Update(float dt);
  // The current frame, its bottom centre at (x, y).
  void Draw(float x, float y) const;

  TextureEntry* GetTexture() const { return texture_; }
  int32_t GetFrame() const { return frame_; }
  int32_t GetMode() const { return mode_; }
  int32_t GetFrameCount() const { return frameCount_; }
  float GetFrameTime() const { return frameTime_; }
  std::span<const UvRect> GetFrames() const { return frames_; }

 private:
  TextureEntry* texture_ = nullptr;
  int32_t frameCount_ = 0;
  float frameTime_ = 0.0f;
  int32_t mode_ = Loop;
  std::span<const UvRect> frames_;
  float time_ = 0.0f;
  int32_t frame_ = 0;
};

class ActorRenderer : public UIObject, public Tweener<ActorRenderer> {
 public:
  // The texture group of the special kinds' strips.
  static constexpr int32_t kStripTextureGroup = 14;
  static constexpr uint8_t kStripLoadFlags = 1;
  static constexpr int32_t kLowestLevel = 0;
  static constexpr int32_t kHighestLevel = 99999999;
  // The private actor's box and pivot (bottom centre), and the look it stands in.
  static constexpr float kBoxWidth = 50.0f;
  static constexpr float kBoxHeight = 80.0f;
  static constexpr int kStandDirection = 4;

  ActorRenderer(int32_t id, int32_t category, int32_t actorType, int32_t rank, int32_t level, float scale);
  ~ActorRenderer() override;

  // Makes the node's bounds hold its own place, so that it counts as on screen.
  void Build() override;
  void Update(float dt) override;
  void Draw() override;

  // Shows the type as an actor or, for the special kinds, as its strip. Type
  // -1 does nothing; the same four values keep the actor shown (its
  // animation goes on), while a strip always starts again.
  void BuildPicture(int32_t actorType, int32_t rank, int32_t level, int32_t category);
  void Rebuild() { BuildPicture(actorType_, rank_, level_, category_); }
  void ReleasePicture();
  // A negative type is ignored.
  void SetCharacter(int32_t actorType);
  void SetRank(int32_t rank) { BuildPicture(actorType_, rank, level_, category_); }
  void SetLevel(int32_t level) { BuildPicture(actorType_, rank_, level, category_); }
  // The shown actor carries that condition alone, for its default length.
  // Nothing while no actor is shown.
  void SetSoleCondition(int32_t condition);

  CActor* GetActor() const { return actor_.get(); }
  SpecialActorRenderer* GetSpecial() const { return special_.get(); }
  int32_t GetCategory() const { return category_; }
  int32_t GetActorType() const { return actorType_; }
  int32_t GetRank() const { return rank_; }
  int32_t GetLevel() const { return level_; }
  float GetPictureScale() const { return scale_; }

  // The strip of a special kind at a rank; null for a kind shown as an actor.
  struct StripKind {
    int32_t actorType;
    int32_t onlyRank;  // -1: any rank
    int32_t textureIndex;
    float frameTime;
    int32_t mode;
    std::span<const UvRect> frames;
  };
  static const StripKind* FindStrip(int32_t actorType, int32_t rank);
  // The six strips (the content tools draw their textures from them).
  static std::span<const StripKind> Strips();

 private:
  void ShowStrip(const StripKind& strip);
  void ShowActor();

  std::unique_ptr<CActor> actor_;
  std::unique_ptr<SpecialActorRenderer> special_;
  int32_t category_;
  int32_t actorType_;
  int32_t rank_;
  int32_t level_;
  float scale_;
};

}  // namespace Orrin::UI
