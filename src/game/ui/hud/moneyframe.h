#pragma once
// The HUD's money frame (bottom left): the money and the fuel the player
// carries, with a separator every three digits. Update polls the game state
// every frame; the labels lay out again only when a value changed. Main
// thread only.
#include <cstdint>
#include <memory>

#include "game/ui/numberlabel.h"
#include "game/art/spriteframe.h"
#include "game/ui/uiobject.h"
#include "game/ui/uisprite.h"

namespace Orrin::UI {

struct HudState;

class MoneyFrame : public UIObject {
 public:
  static constexpr int32_t kMoneyDigits = 9;
  static constexpr int32_t kFuelDigits = 5;

  // state: whose form picks the skin (may be null).
  explicit MoneyFrame(const HudState* state);

  void Build() override;
  void Start() override;
  void Update(float frameTime) override;
  // EvtChangeActor: the character's skin, when it has one. Never consumed.
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // The shown values; the fuel is held to what five digits show.
  void SetValues(uint64_t money, uint64_t fuel);
  // A character's look: the texture (group 13) and the picture's frame.
  // Without a texture nothing changes.
  void ApplySkin(TextureEntry* texture, const SpriteFrameDef* frame);

  UISprite* GetPicture() const { return picture_; }
  NumberLabel* GetMoneyNumber() const { return moneyNumber_; }
  NumberLabel* GetFuelNumber() const { return fuelNumber_; }

 private:
  const HudState* state_;
  UISprite* picture_ = nullptr;
  NumberLabel* moneyNumber_ = nullptr;
  NumberLabel* fuelNumber_ = nullptr;
};

}  // namespace Orrin::UI
