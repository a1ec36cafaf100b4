#pragma once
// CAdvBackground: the adventure scene's background picture. A second, "back"
// picture waits behind it and replaces it at once, by a cross-fade or by a
// rule-image wipe (the transblend shader). While the current picture moves or
// fades, the back picture is drawn behind it, so the next background shows
// through. Owned by the scene's stage; main thread only.
//
//   bg.SetBackTexture(12);          // background 12 waits behind
//   bg.StartFadeSwitch(1.0f);       // it fades in over one second
//   bg.Update(dt); bg.DrawBackground(sprites);
#include <cstdint>

#include "game/anim/animimage.h"
#include "game/posteffect/spriteshader.h"
#include "game/resource/texturehandle.h"

class CAdvBackground : public CAnimImage {
 public:
  enum SwitchMode : int32_t { NoSwitch = 0, CrossFade = 1, RuleWipe = 2 };
  // The adventure's texture group and the ranges of its picture numbers.
  static constexpr uint16_t TextureGroup = 1;
  static constexpr int32_t BackgroundCount = 120;  // 0..119
  static constexpr int32_t FirstRule = 350;        // rule images 350..379
  static constexpr int32_t RuleCount = 30;
  static constexpr uint8_t LoadMode = 1;
  static constexpr uint8_t LoadNow = 0x02;

  explicit CAdvBackground(CTextureContainer* container);

  // The source rectangle of background `id` (every one 1440 x 810 but id 78,
  // which is 1280 x 720).
  static void BackgroundRect(int32_t id, float rect[4]);

  // Makes the shader of the rule wipe; without it a wipe is a cross-fade.
  bool InitTransblend(Orrin::Graphics::IOrrinRenderer* renderer) { return transblend_.Init(renderer); }
  bool IsTransblendReady() const { return transblend_.IsReady(); }

  // A negative id drops the back picture; otherwise background `id` waits behind.
  void SetBackTexture(int32_t id);
  void SetBackPosition(float x, float y) { backX_ = x, backY_ = y; }
  void SetBackScale(float x, float y) { backSx_ = x, backSy_ = y; }
  void StartFadeSwitch(float time);
  // A rule outside 0..29 does nothing while the shader is ready.
  void StartRuleSwitch(int32_t rule, float vague, float time, float scaleX, float scaleY);
  // The back picture becomes the background.
  void CompleteSwitch();

  void Reset() override;
  void StopAnim() override;
  void Finish() override;
  bool IsPlaying() const override;
  bool IsPlayingFinite() const override;

  void UpdateBackground(float dt);
  void DrawBackground(Orrin::Graphics::IOrrinSpriteDraw* sprites);
  // True when the next DrawBackground hides the whole screen: the shown
  // picture covers it opaquely (CAnimImage::CoversScreen), and no rule wipe
  // lets the next one show through it.
  bool CoversScreen() const { return mode_ != RuleWipe && CAnimImage::CoversScreen(); }

  SwitchMode GetSwitchMode() const { return mode_; }
  float GetSwitchTime() const { return time_; }
  float GetSwitchElapsed() const { return elapsed_; }
  bool HasBack() const { return static_cast<bool>(back_); }
  bool IsBackShown() const { return backShown_; }
  const float* GetBackRect() const { return backRect_; }
  float GetBackX() const { return backX_; }
  float GetBackY() const { return backY_; }
  float GetBackScaleX() const { return backSx_; }
  float GetBackScaleY() const { return backSy_; }
  float GetVague() const { return vague_; }
  float GetRuleScaleX() const { return ruleSx_; }
  float GetRuleScaleY() const { return ruleSy_; }
  bool HasRule() const { return static_cast<bool>(rule_); }

 private:
  void clearBack();
  // The back picture at (x, y), scale (sx, sy), colour alpha times `alphaScale`.
  void drawBack(Orrin::Graphics::IOrrinSpriteDraw* sprites, float x, float y, float sx, float sy, float angle,
                const float colour[4], const float shift[2]);

  CTextureContainer* container_;
  TextureHandlePtr back_;
  int32_t backId_ = -1;
  float backRect_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float backX_ = 0.0f, backY_ = 0.0f;
  float backSx_ = 1.0f, backSy_ = 1.0f;
  SwitchMode mode_ = NoSwitch;
  float time_ = 0.0f;
  float elapsed_ = 0.0f;
  CTransblendShader transblend_;
  TextureHandlePtr rule_;
  float vague_ = 0.0f;
  float ruleSx_ = 1.0f, ruleSy_ = 1.0f;
  bool backShown_ = false;
};
