#pragma once
// The HUD's barrage gauge below the player panel: a wheel of the four
// barrage slots that turns a quarter when the selected slot steps, the
// selected barrage's name and cost, how often it can be paid from the party
// power, the power and its gauge. Its art follows the player's character on
// EvtChangeActor. Main thread only.
#include <array>
#include <cstdint>
#include <memory>

#include "game/ui/uiobject.h"

class CActor;

namespace Orrin::UI {

class NumberLabel;
class SkewSprite;
class TextLabel;
class UISprite;
struct HudBulletSkin;
struct HudState;
template <class Entry>
class HudSkinTable;

class BulletHellFrame : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("BulletHellFrame");
  static constexpr int32_t kSlotCount = 4;
  // Uses shown for a barrage that costs nothing.
  static constexpr uint64_t kFreeUses = 99;
  static constexpr float kTurnTime = 0.1f;
  static constexpr float kGrowDelay = 0.05f;
  static constexpr float kSelectedScale = 1.15f;
  static constexpr float kOtherScale = 0.7f;

  explicit BulletHellFrame(const HudState* state);

  void Build() override;
  void Start() override;
  void Update(float frameTime) override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // Turns the wheel a quarter after the selected slot changed (direction 1:
  // the slot went up, 0: down); instant ends every tween at once.
  void StartRotation(int32_t direction, bool instant);
  // The selected slot's name and cost.
  void RefreshBarrageName();

  UISprite* GetBackground() const { return background_; }
  UISprite* GetWheel() const { return wheel_; }
  // The icon of slot 0..3; null outside.
  UISprite* GetSlotIcon(int32_t slot) const {
    return slot >= 0 && slot < kSlotCount ? slotIcons_[static_cast<size_t>(slot)] : nullptr;
  }
  TextLabel* GetNameLabel() const { return nameLabel_; }
  NumberLabel* GetUsesNumber() const { return usesNumber_; }
  NumberLabel* GetPowerNumber() const { return powerNumber_; }
  NumberLabel* GetCostNumber() const { return costNumber_; }
  SkewSprite* GetPowerGauge() const { return powerGauge_; }

 private:
  int32_t SelectedSlot() const;

  const HudState* state_;
  UISprite* background_ = nullptr;
  UISprite* wheel_ = nullptr;
  std::array<UISprite*, kSlotCount> slotIcons_{};
  UISprite* overlay_ = nullptr;
  TextLabel* nameLabel_ = nullptr;
  NumberLabel* usesNumber_ = nullptr;
  NumberLabel* powerNumber_ = nullptr;
  NumberLabel* costNumber_ = nullptr;
  SkewSprite* powerGauge_ = nullptr;
};

// The selected barrage's cost (after the wearer's cost orbs), the uses the
// party power pays for, the power and the power gauge; each label set only
// when it changed (a null label is not shown by the caller). Without a player
// actor everything keeps its last value.
void RefreshBarrageNumbers(NumberLabel* costNumber, NumberLabel& usesNumber, NumberLabel* powerNumber,
                           SkewSprite& powerGauge, CActor* player, const HudState& state);
// The barrage gauges' skins (the standard and the easy gauge).
const HudSkinTable<HudBulletSkin>& BulletHellSkins();

}  // namespace Orrin::UI
