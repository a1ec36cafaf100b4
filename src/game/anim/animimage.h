#pragma once
// An animated image: one textured rectangle on the 1280 x 720 screen with
// base attributes (texture and source rectangle, position of its pivot,
// centre offset, colour, angle, scale, horizontal flip, blend mode, priority,
// an optional shader of its own) and three independent components that move
// it: keyframed tracks on 14 channels (imagetracks.h), cell animation
// (cellanim.h) and shader animations (shaderanimation.h). The animation sets
// and the adventure's pictures own them; updated with the frame time and
// drawn through the sprite drawer, on the main thread.
//
//   CAnimImage image;
//   image.RegistTexture(group, index, rect, 0);   // on demand: fetched when a component starts
//   image.AddAnim(eImageChannel::X, eTrackCurve::EaseOut, 300, 0, 0.5f);
//   image.FadeIn(0, 0.25f);
//   image.StartAnim(false);
//   image.Update(dt);
//   image.Draw(sprites);
//
// An on-demand image holds its texture only while a component plays;
// stopping the last one releases it and hides the image. An image whose
// texture was set holds it until Reset, and a stopped track animation leaves
// its end state baked into the image.
#include <cstdint>
#include <memory>

#include "engine/graphics/vertex48.h"
#include "game/anim/blocklist.h"
#include "game/anim/cellanim.h"
#include "game/anim/imagetracks.h"
#include "game/anim/shaderanimation.h"
#include "game/resource/texturehandle.h"

namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}

// Where an image is drawn from: added to its destination.
struct ImageOrigin {
  float x = 0.0f;
  float y = 0.0f;
};

class CAnimImage {
 public:
  // Flags.
  static constexpr uint16_t Visible = 0x1;
  static constexpr uint16_t Flipped = 0x2;
  static constexpr uint16_t AnimPlaying = 0x4;
  static constexpr uint16_t AnimLoop = 0x8;
  static constexpr uint16_t CellPlaying = 0x10;
  static constexpr uint16_t CellLoop = 0x20;
  static constexpr uint16_t OnDemand = 0x40;
  static constexpr uint16_t HsvColor = 0x80;
  static constexpr uint16_t ShaderPlaying = 0x100;
  static constexpr uint16_t ShaderLoop = 0x200;

  static constexpr uint16_t NoTexture = 0xFFFF;
  static constexpr uint8_t DefaultBlendMode = 2;  // Alpha
  static constexpr float ScreenWidth = 1280.0f;
  static constexpr float ScreenHeight = 720.0f;
  // The sprite drawer's mode values: plain drawing, and drawing through a shader.
  static constexpr int PlainDrawMode = 2;
  static constexpr int ShaderDrawMode = 0;

  explicit CAnimImage(CTextureContainer* container);
  CAnimImage(const CAnimImage&) = delete;
  CAnimImage& operator=(const CAnimImage&) = delete;
  virtual ~CAnimImage();
  // Where the image's pictures come from; null: none.
  CTextureContainer* GetTextures() const { return container_; }

  // Releases the texture and restores every default; the shader, tracks,
  // cells and shader animations go.
  virtual void Reset();
  // Stops the track animation: on demand, rewound and idle; otherwise its
  // end state is baked into the image, which is hidden (alpha 1) when it
  // ended off the screen or transparent.
  virtual void StopAnim();
  // Every playing component that does not loop jumps to its end.
  virtual void Finish();
  virtual bool IsPlaying() const;
  virtual bool IsPlayingFinite() const;
  bool IsLooping() const;

  // The texture now, releasing the previous one; without such a texture the
  // image keeps none (ids 0xFFFF, a zero rectangle).
  void SetTexture(uint16_t group, uint16_t index, const float rect[4], uint8_t mode);
  void SetSubgroupTexture(uint16_t group, uint16_t subgroup, uint16_t index, const float rect[4], uint8_t mode);
  // On demand: only the address is kept; the texture is fetched when a component starts.
  void RegistTexture(uint16_t group, uint16_t index, const float rect[4], uint8_t mode);
  void RegistSubgroupTexture(uint16_t group, uint16_t subgroup, uint16_t index, const float rect[4], uint8_t mode);
  void LoadTexture();

  void SetVisible(bool on) { SetFlag(Visible, on); }
  void SetFlip(bool on) { SetFlag(Flipped, on); }
  bool IsVisible() const { return (flags_ & Visible) != 0; }
  bool IsFlipped() const { return (flags_ & Flipped) != 0; }

  void AddAnim(int channel, int curve, float value, float start, float end);
  void AddAnim(eImageChannel channel, eTrackCurve curve, float value, float start, float end) {
    AddAnim(static_cast<int>(channel), static_cast<int>(curve), value, start, end);
  }
  void AddAnimLoop(int channel, int curve, float value, float start, float period);
  // A shake on x and y for each amplitude that is not 0; an end of 0 or less shakes until stopped.
  void AddShake(const float amplitude[2], float period, float start, float end);
  // A smooth slide by each delta that is not 0.
  void AddSlide(float start, float end, const float delta[2]);
  // Alpha 0 from the beginning, then 1 at end (ease-out).
  void FadeIn(float start, float end);
  // Alpha down to 0 at end (ease-in); nothing when already transparent.
  void FadeOut(float start, float end);
  // A cell width of 0 adds nothing.
  void AddCellAnim(uint16_t cellWidth, uint16_t cellHeight, uint16_t first, uint16_t last, float frameTime);
  // The new animation's index, or -1 for a kind other than 0, 1 and 2.
  int AddShaderAnim(int kind, float start, float end);
  CShaderAnimation* GetShaderAnim(int index);
  size_t GetShaderAnimCount() const { return shaderAnims_.size(); }
  // The latest end among the shader animations; 0 without any.
  float GetShaderAnimLength() const;

  void StartAnim(bool loop);
  void StartCellAnim(bool loop);
  void StartShaderAnim(bool loop);
  void StopCellAnim();
  void StopShaderAnim();
  void SeekAnim(float seconds);
  void SeekCellAnim(float seconds);
  void SeekShaderAnim(float seconds);
  // Empties the tracks; an on-demand image whose other components are idle falls idle.
  void ClearAnim();
  // Position 0, colour white, angle 0, scale 1, no shader; the components rewound.
  void ResetAnimState();

  void Update(float dt);
  void Draw(Orrin::Graphics::IOrrinSpriteDraw* draw, const ImageOrigin* origin = nullptr);
  // True when the next Draw (no origin) hides the whole screen: a loaded
  // picture whose every texel is opaque, at full colour alpha, alpha
  // blended, without a shader or a turn, over at least the screen. A
  // picture not loaded yet is not asked for.
  bool CoversScreen() const;
  // The shader the next draw uses: the first active shader animation while
  // they play, else the image's own.
  CShader* GetDrawShader();

  void SetPosition(float x, float y) { x_ = x, y_ = y; }
  void SetCenter(float cx, float cy) { cx_ = cx, cy_ = cy; }
  void SetColor(float r, float g, float b, float a) { color_[0] = r, color_[1] = g, color_[2] = b, color_[3] = a; }
  void SetAngle(float radians) { angle_ = radians; }
  void SetScale(float sx, float sy) { sx_ = sx, sy_ = sy; }
  void SetBlendMode(uint8_t mode) { blendMode_ = mode; }
  void SetPriority(int16_t priority) { priority_ = priority; }
  void SetShader(std::unique_ptr<CShader> shader) { shader_ = std::move(shader); }
  // The renderer shader animations make their shaders on (null: the game's).
  void SetRenderer(Orrin::Graphics::IOrrinRenderer* renderer) { renderer_ = renderer; }

  float GetX() const { return x_; }
  float GetY() const { return y_; }
  float GetCenterX() const { return cx_; }
  float GetCenterY() const { return cy_; }
  float GetAngle() const { return angle_; }
  float GetScaleX() const { return sx_; }
  float GetScaleY() const { return sy_; }
  const float* GetColor() const { return color_; }
  const Orrin::Graphics::Rect& GetRect() const { return rect_; }
  int16_t GetPriority() const { return priority_; }
  uint16_t GetFlags() const { return flags_; }
  TextureEntry* GetTextureEntry() const { return texture_.get(); }
  uint16_t GetTextureGroup() const { return group_; }
  uint16_t GetTextureIndex() const { return index_; }
  CShader* GetShader() const { return shader_.get(); }
  const ImageTrackList& GetTracks() const { return tracks_; }
  const CellAnim& GetCells() const { return cells_; }

 private:
  void SetFlag(uint16_t flag, bool on) { flags_ = on ? uint16_t(flags_ | flag) : uint16_t(flags_ & ~flag); }
  bool Has(uint16_t flag) const { return (flags_ & flag) != 0; }
  // Where an unturned Draw puts the picture, before a flip and an origin:
  // the image's rectangle (or current cell) scaled about its centre point.
  Orrin::Graphics::Rect DrawnRect() const;
  void StoreTexture(TextureEntry* entry, uint16_t group, uint16_t subgroup, uint16_t index, const float rect[4],
                    uint8_t mode);
  void Register(uint16_t group, uint16_t subgroup, uint16_t index, const float rect[4], uint8_t mode);
  // An on-demand image with no component playing lets go of its texture and hides.
  void FallIdle();
  bool ShadersRunning() const;
  void DestroyShaderAnims();

  CTextureContainer* container_;
  TextureHandlePtr texture_;
  Orrin::Graphics::Rect rect_;
  float x_ = 0.0f, y_ = 0.0f;
  float cx_ = 0.0f, cy_ = 0.0f;
  float color_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float angle_ = 0.0f;
  float sx_ = 1.0f, sy_ = 1.0f;
  uint16_t group_ = NoTexture;
  uint16_t subgroup_ = NoTexture;
  uint16_t index_ = NoTexture;
  uint8_t loadMode_ = 0;
  uint8_t blendMode_ = DefaultBlendMode;
  int16_t priority_ = 0;
  uint16_t flags_ = 0;
  std::unique_ptr<CShader> shader_;
  ImageTrackList tracks_;
  CellAnim cells_;
  BlockList<std::unique_ptr<CShaderAnimation>> shaderAnims_;
  Orrin::Graphics::IOrrinRenderer* renderer_ = nullptr;
};
