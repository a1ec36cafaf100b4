#pragma once
// The easy status layout: the player's HP and satiety float in a small bar
// above the player's sprite (EzPlayerStatusBar), the corner panel keeps the
// level, power, experience, conditions and a reduced barrage gauge
// (EzPlayerStatusFrame, EzBulletHellFrame), and the partner's panel drops
// the action-mode icon (EzPartnerStatusFrame). They share the standard
// frames' value routines (hudvalues.h) and read the game every frame; their
// pictures follow the character on EvtChangeActor, also while their group is
// hidden. Main thread only.
#include <cstdint>
#include <memory>

#include "game/ui/uiobject.h"

namespace Orrin::UI {

class ConditionBalloon;
class FaceFrame;
class NumberLabel;
class SkewSprite;
class UISprite;
struct HudFrameTableSkin;
struct HudSkinQuery;
struct HudState;

// The easy player panel's skin: 45 by costume, 72 always its first form.
const HudFrameTableSkin* FindEzPlayerSkin(int32_t actorType, const HudSkinQuery& query);
// The easy partner panel's skin: 45 by costume, 72 by the player's form.
const HudFrameTableSkin* FindEzPartnerSkin(int32_t actorType, const HudSkinQuery& query);

// HP and satiety above the player's sprite: it moves with the sprite on every
// draw, also while the camera scrolls.
class EzPlayerStatusBar : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("EzPlayerStatusBar");
  // The bar's anchor: this far right of and above the player's position.
  static constexpr float kOffsetX = 2.0f;
  static constexpr float kOffsetY = -148.0f;
  static constexpr float kMaxHpRightX = 51.0f;
  static constexpr float kMaxHpLeftX = 6.0f;
  static constexpr float kMaxHpY = -32.0f;

  explicit EzPlayerStatusBar(const HudState* state);

  void Build() override;
  void Start() override;
  void Update(float frameTime) override;
  void PrepareDraw() override;

  SkewSprite* GetHpBar() const { return hpBar_; }
  SkewSprite* GetSatietyBar() const { return satietyBar_; }
  NumberLabel* GetHpNumber() const { return hpNumber_; }
  NumberLabel* GetMaxHpNumber() const { return maxHpNumber_; }
  NumberLabel* GetSatietyNumber() const { return satietyNumber_; }

 private:
  const HudState* state_;
  UISprite* backdrop_ = nullptr;
  UISprite* beds_ = nullptr;
  SkewSprite* hpBar_ = nullptr;
  SkewSprite* satietyBar_ = nullptr;
  NumberLabel* hpNumber_ = nullptr;
  NumberLabel* maxHpNumber_ = nullptr;
  NumberLabel* satietyNumber_ = nullptr;
  NumberLabel* maxSatietyNumber_ = nullptr;
};

// The selected barrage's icon, its uses and the power gauge. The icon
// changes at once when the character or the selected slot changes.
class EzBulletHellFrame : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("EzBulletHellFrame");

  explicit EzBulletHellFrame(const HudState* state);

  void Build() override;
  void Start() override;
  void Update(float frameTime) override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // The icon of the character's skin for the selected slot.
  void ApplyCharacterLayout(int32_t actorType);

  UISprite* GetIcon() const { return icon_; }
  NumberLabel* GetUsesNumber() const { return usesNumber_; }
  SkewSprite* GetPowerGauge() const { return powerGauge_; }
  int32_t GetShownType() const { return shownType_; }
  int32_t GetShownSlot() const { return shownSlot_; }

 private:
  int32_t SelectedSlot() const;

  const HudState* state_;
  UISprite* icon_ = nullptr;
  NumberLabel* usesNumber_ = nullptr;
  SkewSprite* powerGauge_ = nullptr;
  int32_t shownType_ = -1;
  int32_t shownSlot_ = -1;
};

class EzPlayerStatusFrame : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("EzPlayerStatusFrame");

  explicit EzPlayerStatusFrame(const HudState* state);

  void Build() override;
  void Start() override;
  void Update(float frameTime) override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  UISprite* GetFramePicture() const { return framePicture_; }
  SkewSprite* GetExpBar() const { return expBar_; }
  NumberLabel* GetPowerNumber() const { return powerNumber_; }
  NumberLabel* GetLevelNumber() const { return levelNumber_; }
  EzPlayerStatusBar* GetStatusBar() const { return statusBar_; }
  EzBulletHellFrame* GetBarrageGauge() const { return barrageGauge_; }
  ConditionBalloon* GetConditionBalloon() const { return conditionBalloon_; }

 private:
  const HudState* state_;
  UISprite* framePicture_ = nullptr;
  UISprite* beds_ = nullptr;
  SkewSprite* expBar_ = nullptr;
  NumberLabel* powerNumber_ = nullptr;
  NumberLabel* maxPowerNumber_ = nullptr;
  NumberLabel* levelNumber_ = nullptr;
  ConditionBalloon* conditionBalloon_ = nullptr;
  EzPlayerStatusBar* statusBar_ = nullptr;
  EzBulletHellFrame* barrageGauge_ = nullptr;
};

class EzPartnerStatusFrame : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("EzPartnerStatusFrame");
  static constexpr float kMaxHpRightX = 1267.0f;
  static constexpr float kMaxHpLeftX = 1222.0f;
  static constexpr float kMaxHpY = 127.0f;

  EzPartnerStatusFrame(int32_t id, int32_t partnerIndex, const HudState* state);

  void Build() override;
  void Start() override;
  void Update(float frameTime) override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  UISprite* GetFramePicture() const { return framePicture_; }
  SkewSprite* GetHpBar() const { return hpBar_; }
  NumberLabel* GetHpNumber() const { return hpNumber_; }
  FaceFrame* GetFace() const { return face_; }

 private:
  int32_t partnerIndex_;
  const HudState* state_;
  UISprite* framePicture_ = nullptr;
  UISprite* plate_ = nullptr;
  UISprite* beds_ = nullptr;
  SkewSprite* hpBar_ = nullptr;
  SkewSprite* expBar_ = nullptr;
  NumberLabel* hpNumber_ = nullptr;
  NumberLabel* maxHpNumber_ = nullptr;
  NumberLabel* powerNumber_ = nullptr;
  NumberLabel* maxPowerNumber_ = nullptr;
  NumberLabel* levelNumber_ = nullptr;
  ConditionBalloon* conditionBalloon_ = nullptr;
  FaceFrame* face_ = nullptr;
};

}  // namespace Orrin::UI
