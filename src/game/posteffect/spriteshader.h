#pragma once
// Sprite shaders: one picture at a time drawn recoloured (monotone), inverted
// or wiped along a rule image (transition), through the renderer's pixel
// programs of kinds 2, 3 and 4; and CTransblendShader, which blends a
// picture into another along a rule image (kind 11) for background switches.
// Animated images and the adventure's pictures own them; everything runs on
// the main thread inside the frame's drawing.
//
//   CMonotoneShader sepia;
//   sepia.Create(renderer);            // the program of its kind
//   sepia.SetTone(r, g, b);
//   sepia.SetAmount(0.8f);
//   sepia.BeginWithTexture(texture, source);   // program and constants bound
//   sprites->draw(texture, &dest, &source);    // drawn through it
//   sepia.End();
//
// A shader's constants go to the program through its parameter callback;
// Begin re-selects the program, so the renderer hands the new values to the
// next draw even when the previous draw used the same program.
#include <cstdint>

#include "engine/graphics/vertex48.h"
#include "game/resource/texturehandle.h"

namespace Orrin::Graphics {
class IOrrinRenderer;
class IOrrinShader;
}  // namespace Orrin::Graphics
namespace vx {
class Texture;
}

// The renderer's pixel programs by kind (QzRenderer::getShader).
enum class ePostEffectProgram : int {
  Basic = 0,
  Fill = 1,
  MonotoneSprite = 2,
  InvertSprite = 3,
  TransitionSprite = 4,
  Grayscale = 5,
  MonotoneFilter = 6,
  InvertFilter = 7,
  Gaussian = 8,
  TransitionFilter = 9,
  Transfade = 10,
  Transblend = 11,
};

// The monotone programs' colour matrices (rows of four) and the chroma of a
// tone; shared by the sprite shader and the screen filter.
namespace MonotoneConstants {
inline constexpr float RgbToYbr[12] = {0.298912f, 0.586611f,   0.114477f,  0.0f, -0.168777f, -0.3312229f,
                                       0.5f,      0.0f,        0.5f,       -0.4183576f, -0.0816424f, 0.0f};
inline constexpr float YbrToRgb[12] = {1.0f, 0.0f, 1.402176f, 0.0f, 1.0f, -0.3456192f,
                                       -0.7144892f, 0.0f, 1.0f, 1.771046f, 0.0f, 0.0f};
// Cb and Cr of a tone colour.
float ChromaB(float r, float g, float b);
float ChromaR(float r, float g, float b);
// Installs (Cb, Cr, amount, 1 - amount) and both matrices as the program's constants.
void Apply(Orrin::Graphics::IOrrinShader& program, float cb, float cr, float amount, float oneMinusAmount);
}  // namespace MonotoneConstants

// Threshold and inverse width of the rule-image effects: threshold runs from
// v at progress 0 to -1 at progress 1; pixels with lower rule values change first.
inline float RuleThreshold(float vague, float progress) { return vague - (vague + 1.0f) * progress; }
// The inverse width of a soft band `vague` wide; a band of 0 or less is a hard
// edge. The largest float rather than infinity, so that a rule value exactly
// at the threshold weighs 0, never 0 x infinity (a NaN pixel).
inline float RuleInverseWidth(float vague) { return vague > 0.0f ? 1.0f / vague : 3.4028235e38f; }

// The renderer to use when none is given: the services record's.
Orrin::Graphics::IOrrinRenderer* DefaultPostEffectRenderer();

class CShader {
 public:
  CShader() = default;
  CShader(const CShader&) = delete;
  CShader& operator=(const CShader&) = delete;
  virtual ~CShader() = default;

  // Asks the renderer (null: the game's) for the program of this shader's
  // kind and keeps it; null when the renderer has none.
  virtual Orrin::Graphics::IOrrinShader* Create(Orrin::Graphics::IOrrinRenderer* renderer = nullptr) = 0;
  // Lets go of textures it holds.
  virtual void Release() {}
  // Prepares drawing one sprite of `texture` (null: it did not resolve) with
  // that source rectangle; the base runs Begin.
  virtual void BeginWithTexture(vx::Texture* texture, const Orrin::Graphics::Rect& source);
  // Binds the program and its constants.
  virtual void Begin() {}
  // Undoes what Begin bound.
  virtual void End() {}

  Orrin::Graphics::IOrrinShader* GetProgram() const { return program_; }
  Orrin::Graphics::IOrrinRenderer* GetRenderer() const { return renderer_; }

 protected:
  // Keeps the program of `kind` from the renderer (null: the game's).
  Orrin::Graphics::IOrrinShader* CreateKind(Orrin::Graphics::IOrrinRenderer* renderer, ePostEffectProgram kind);
  // Selects the program for the following draws; false without one.
  bool BindProgram();

  Orrin::Graphics::IOrrinRenderer* renderer_ = nullptr;
  Orrin::Graphics::IOrrinShader* program_ = nullptr;
};

class CInvertShader final : public CShader {
 public:
  Orrin::Graphics::IOrrinShader* Create(Orrin::Graphics::IOrrinRenderer* renderer = nullptr) override;
  void Begin() override;
};

class CMonotoneShader final : public CShader {
 public:
  Orrin::Graphics::IOrrinShader* Create(Orrin::Graphics::IOrrinRenderer* renderer = nullptr) override;
  void Begin() override;

  void SetTone(float r, float g, float b);
  void SetAmount(float amount);
  float GetCb() const { return cb_; }
  float GetCr() const { return cr_; }
  float GetAmount() const { return amount_; }

 private:
  float cb_ = 0.0f;
  float cr_ = 0.0f;
  float amount_ = 0.0f;
  float oneMinusAmount_ = 1.0f;
};

class CTransitionShader final : public CShader {
 public:
  static constexpr uint16_t NoImage = 0xFFFF;
  // The request byte the rule image is fetched with: loaded at once.
  static constexpr uint8_t RuleRequest = 0x02;

  explicit CTransitionShader(CTextureContainer* container)
      : rule_(container), container_(container) {}

  Orrin::Graphics::IOrrinShader* Create(Orrin::Graphics::IOrrinRenderer* renderer = nullptr) override;
  void Release() override;
  // Takes the rule image when it holds none; the rule spans exactly the
  // sprite's source rectangle. Nothing when the texture did not resolve.
  void BeginWithTexture(vx::Texture* texture, const Orrin::Graphics::Rect& source) override;
  // As BeginWithTexture with the rule over the whole quad.
  void Begin() override;
  // Unbinds texture slot 1.
  void End() override;

  // The rule image's container address (group, number); fetched on the next Begin.
  void SetRule(uint16_t group, uint16_t number);
  void SetVague(float vague);
  void SetProgress(float progress);

  float GetVague() const { return vague_; }
  float GetThreshold() const { return threshold_; }
  float GetInverseWidth() const { return inverseWidth_; }
  bool HoldsRule() const { return static_cast<bool>(rule_); }

 private:
  void BeginTiled(const float tiling[4]);

  TextureHandlePtr rule_;
  CTextureContainer* container_;
  uint16_t ruleGroup_ = NoImage;
  uint16_t ruleNumber_ = NoImage;
  float vague_ = 0.0f;
  float threshold_ = 0.0f;
  float inverseWidth_ = 0.0f;
};

// Blends the sprite drawn next (slot 0) into another picture along a rule
// image; the caller draws its own sprite between Begin and End.
class CTransblendShader {
 public:
  // The program of kind 11; false when the renderer has none.
  bool Init(Orrin::Graphics::IOrrinRenderer* renderer);
  bool IsReady() const { return renderer_ != nullptr; }
  // Nothing without a rule image. Binds the program, blend mode Copy, the
  // picture to slot 1 and the rule to slot 2.
  void Begin(vx::Texture* picture, vx::Texture* rule, float vague, float progress, float tilingX, float tilingY);
  void End() {}

 private:
  Orrin::Graphics::IOrrinRenderer* renderer_ = nullptr;
  Orrin::Graphics::IOrrinShader* program_ = nullptr;
};
