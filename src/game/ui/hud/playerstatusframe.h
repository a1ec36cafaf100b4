#pragma once
// The HUD panel of the player character at the top left: the character's
// frame picture, the face, level, HP (number, maximum, gauge), satiety
// (number, maximum, gauge), power and its maximum, the experience gauge of
// the current level and the condition balloon. It reads the player every
// frame and touches a label or gauge only when its value changed; its
// picture follows the character on EvtChangeActor. Main thread only.
#include <cstdint>
#include <memory>

#include "game/ui/uiobject.h"

namespace Orrin::UI {

class ConditionBalloon;
class FaceFrame;
class NumberLabel;
class SkewSprite;
class UISprite;
struct HudState;

class PlayerStatusFrame : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("PlayerStatusFrame");
  // Where the maximum HP stands: right-aligned below 10000, else left-aligned.
  static constexpr float kMaxHpRightX = 582.0f;
  static constexpr float kMaxHpLeftX = 522.0f;
  static constexpr float kMaxHpY = 33.0f;

  explicit PlayerStatusFrame(const HudState* state);

  // The menu texture of the main character's default skin: Build cuts its
  // pieces at once, before the first actor change.
  static int32_t DefaultSkinTexture();

  void Build() override;
  void Start() override;
  void Update(float frameTime) override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  UISprite* GetFramePicture() const { return framePicture_; }
  SkewSprite* GetHpBar() const { return hpBar_; }
  SkewSprite* GetSatietyBar() const { return satietyBar_; }
  SkewSprite* GetExpBar() const { return expBar_; }
  NumberLabel* GetHpNumber() const { return hpNumber_; }
  NumberLabel* GetMaxHpNumber() const { return maxHpNumber_; }
  NumberLabel* GetSatietyNumber() const { return satietyNumber_; }
  NumberLabel* GetMaxSatietyNumber() const { return maxSatietyNumber_; }
  NumberLabel* GetPowerNumber() const { return powerNumber_; }
  NumberLabel* GetMaxPowerNumber() const { return maxPowerNumber_; }
  NumberLabel* GetLevelNumber() const { return levelNumber_; }
  ConditionBalloon* GetConditionBalloon() const { return conditionBalloon_; }
  FaceFrame* GetFace() const { return face_; }

 private:
  const HudState* state_;
  UISprite* framePicture_ = nullptr;
  UISprite* gaugeBeds_ = nullptr;
  SkewSprite* hpBar_ = nullptr;
  SkewSprite* satietyBar_ = nullptr;
  SkewSprite* expBar_ = nullptr;
  NumberLabel* hpNumber_ = nullptr;
  NumberLabel* maxHpNumber_ = nullptr;
  NumberLabel* satietyNumber_ = nullptr;
  NumberLabel* maxSatietyNumber_ = nullptr;
  NumberLabel* powerNumber_ = nullptr;
  NumberLabel* maxPowerNumber_ = nullptr;
  NumberLabel* levelNumber_ = nullptr;
  ConditionBalloon* conditionBalloon_ = nullptr;
  FaceFrame* face_ = nullptr;
};

}  // namespace Orrin::UI
