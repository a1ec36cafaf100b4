#pragma once
// AdvPortrait: one of the adventure scene's ten portrait slots. A character is
// a body picture per pose with a face cell laid over it; the slot moves,
// fades, slides and shakes by image tracks, and is drawn standing on the
// bottom edge of the 1280 x 720 canvas. Owned by the scene's stage; main
// thread only.
//
//   portrait.Load(character, pose, face);
//   portrait.SlideIn(0.5f, 900.0f, false);
//   portrait.Update(dt); portrait.Draw(sprites);
#include <cstdint>
#include <memory>
#include <vector>

#include "game/anim/imagetracks.h"
#include "game/posteffect/spriteshader.h"
#include "game/resource/texturehandle.h"

namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}

// The characters' pictures: per pose the body texture (group 1), its size,
// where the face cell goes on the body and the face cells of the sheet that
// follows the body.
struct AdvCharacterPose {
  int32_t body = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  float facePlace[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  struct Face {
    int32_t texture = 0;
    float rect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  };
  std::vector<Face> faces;
};

class AdvCharacterTable {
 public:
  static constexpr int32_t CharacterCount = 55;
  static constexpr int32_t FirstTexture = 380;  // bodies and face sheets 380..549
  // The game's table.
  static const AdvCharacterTable& getInstance();
  int32_t GetPoseCount(int32_t character) const;
  // Null for a character or pose outside the table.
  const AdvCharacterPose* GetPose(int32_t character, int32_t pose) const;

 private:
  AdvCharacterTable();
  std::vector<std::vector<AdvCharacterPose>> characters_;
};

class AdvPortrait {
 public:
  static constexpr uint8_t FreeSlot = 255;
  static constexpr uint8_t Shown = 0x1;
  static constexpr uint8_t Mirrored = 0x2;
  static constexpr uint16_t TextureGroup = 1;
  static constexpr uint8_t LoadMode = 1;

  explicit AdvPortrait(CTextureContainer* container,
                       const AdvCharacterTable* table = &AdvCharacterTable::getInstance())
      : container_(container), table_(table) {}
  // Where the portrait's pictures come from; null: none.
  CTextureContainer* GetTextures() const { return container_; }

  void Load(int32_t character, int32_t pose, int32_t face);
  void Reset();
  bool IsFree() const { return character_ == FreeSlot; }
  bool HasPoses() const { return !poses_.empty(); }

  void SetPose(int32_t pose);
  void SetFace(int32_t face);
  void SetCenter(float x, float y);
  void SetCenterOffset(float x, float y) { cx_ = x, cy_ = y; }
  void SetPosition(float x, float y) { x_ = x, y_ = y; }
  void SetColor(float r, float g, float b, float a) { color_[0] = r, color_[1] = g, color_[2] = b, color_[3] = a; }
  void SetRgb(float v) { color_[0] = color_[1] = color_[2] = v; }
  void SetAngle(float radians) { angle_ = radians; }
  void SetScale(float x, float y) { sx_ = x, sy_ = y; }
  void SetVisible(bool on);
  void SetFlip(bool on) { flags_ = on ? uint8_t(flags_ | Mirrored) : uint8_t(flags_ & ~Mirrored); }
  bool IsFlipped() const { return (flags_ & Mirrored) != 0; }
  // Drawn at full brightness: not dimmed by another portrait's focus.
  bool IsLit() const { return color_[0] >= 1.0f && color_[1] >= 1.0f && color_[2] >= 1.0f; }
  bool IsVisible() const { return (flags_ & Shown) != 0; }
  void SetShader(std::unique_ptr<CShader> shader) { shader_ = std::move(shader); }

  void FadeIn(float time);
  void FadeOut(float time);
  void SlideIn(float time, float x, bool fromLeft);
  void SlideOut(float time, bool toLeft);
  void Slide(float time, float x);
  void Shake(float amplitude, float period, float time);
  void AddAnim(int channel, int curve, float value, float start, float end);
  void AddAnimLoop(int channel, int curve, float value, float start, float period);
  // The tracks jump to their end; with `keepLoops` repeating tracks stay,
  // otherwise the end state is baked in and the tracks go.
  void FinishAnim(bool keepLoops);
  // A non-repeating track is short of its end.
  bool IsAnimating() const;
  void Update(float dt);
  void Draw(Orrin::Graphics::IOrrinSpriteDraw* sprites);

  int32_t GetCharacter() const { return character_ == FreeSlot ? -1 : character_; }
  int32_t GetPoseIndex() const { return poseIndex_; }
  int32_t GetPoseCount() const { return static_cast<int32_t>(poses_.size()); }
  int32_t GetFace() const { return face_; }  // -1: none
  float GetX() const { return x_; }
  float GetY() const { return y_; }
  float GetCenterX() const { return cx_; }
  float GetCenterY() const { return cy_; }
  float GetScaleX() const { return sx_; }
  float GetScaleY() const { return sy_; }
  float GetAngle() const { return angle_; }
  const float* GetColor() const { return color_; }
  CShader* GetShader() const { return shader_.get(); }
  const ImageTrackList& GetTracks() const { return tracks_; }

 private:
  struct Pose {
    explicit Pose(CTextureContainer* container) : body(container) {}
    const AdvCharacterPose* data = nullptr;
    TextureHandlePtr body;
    std::vector<TextureHandlePtr> faces;
  };
  void finishRunning();
  const AdvCharacterPose* current() const { return poses_.empty() ? nullptr : poses_[poseIndex_]->data; }

  CTextureContainer* container_;
  const AdvCharacterTable* table_;
  std::vector<std::unique_ptr<Pose>> poses_;
  float x_ = 0.0f, y_ = 0.0f;
  float cx_ = 0.0f, cy_ = 0.0f;
  float color_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float angle_ = 0.0f;
  float sx_ = 1.0f, sy_ = 1.0f;
  int32_t poseIndex_ = 0;
  int32_t face_ = -1;
  uint8_t character_ = FreeSlot;
  uint8_t flags_ = 0;
  std::unique_ptr<CShader> shader_;
  ImageTrackList tracks_;
};
