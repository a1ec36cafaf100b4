#pragma once
// The HUD panel of one partner at the top right: a frame picture in the
// player character's style, the partner's face, level, HP (number, maximum,
// gauge), power, the experience gauge, the partner's condition balloon and
// the icon of the partner's action mode. While the partner is not on the
// floor everything but the face node hides (the face hides its picture
// itself). Its art follows the player's character on EvtChangeActor. Main
// thread only.
#include <cstdint>
#include <memory>

#include "game/art/spriteframe.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

class ConditionBalloon;
class FaceFrame;
class NumberLabel;
class SkewSprite;
class UISprite;
struct HudPartnerSkin;
struct HudSkinQuery;
struct HudState;

class PartnerStatusFrame : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("PartnerStatusFrame");
  static constexpr float kMaxHpRightX = 998.0f;
  static constexpr float kMaxHpLeftX = 953.0f;
  static constexpr float kMaxHpY = 64.0f;
  static constexpr int32_t kModeCount = 4;

  // The node's id is 0 whatever the argument.
  PartnerStatusFrame(int32_t id, int32_t partnerIndex, const HudState* state);

  void Build() override;
  void Start() override;
  void Update(float frameTime) override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // The skin of the player's character: 45 by costume, 72 by form, others by type; null when none.
  static const HudPartnerSkin* FindCharacterLayout(int32_t actorType, const HudSkinQuery& query);

  UISprite* GetFramePicture() const { return framePicture_; }
  UISprite* GetModeIcon() const { return modeIcon_; }
  SkewSprite* GetHpBar() const { return hpBar_; }
  SkewSprite* GetExpBar() const { return expBar_; }
  NumberLabel* GetHpNumber() const { return hpNumber_; }
  NumberLabel* GetMaxHpNumber() const { return maxHpNumber_; }
  NumberLabel* GetLevelNumber() const { return levelNumber_; }
  FaceFrame* GetFace() const { return face_; }
  ConditionBalloon* GetConditionBalloon() const { return conditionBalloon_; }
  // The skin's rectangle of mode 0..3; null outside.
  const UvRect* GetModeRect(int32_t mode) const {
    return mode >= 0 && mode < kModeCount ? modeRects_[mode] : nullptr;
  }
  int32_t GetShownMode() const { return shownMode_; }

 private:
  int32_t partnerIndex_;
  const HudState* state_;
  UISprite* framePicture_ = nullptr;
  UISprite* gaugeBeds_ = nullptr;
  SkewSprite* hpBar_ = nullptr;
  SkewSprite* expBar_ = nullptr;
  NumberLabel* hpNumber_ = nullptr;
  NumberLabel* maxHpNumber_ = nullptr;
  NumberLabel* powerNumber_ = nullptr;
  NumberLabel* maxPowerNumber_ = nullptr;
  NumberLabel* levelNumber_ = nullptr;
  ConditionBalloon* conditionBalloon_ = nullptr;
  FaceFrame* face_ = nullptr;
  UISprite* modeIcon_ = nullptr;
  const UvRect* modeRects_[kModeCount] = {};
  int32_t shownMode_ = -1;
};

}  // namespace Orrin::UI
