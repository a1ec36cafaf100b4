/*
 * Shows two amounts on one picture whose look follows the character. Build creates the picture
 * with both numbers as its children, Start places them, and Update then copies the amounts from
 * the game services' data. An actor change takes a separate path: OnEvent looks up a skin and
 * ApplySkin swaps the picture's texture and frame, leaving the numbers alone.
 */
#include "game/ui/hud/moneyframe.h"

#include <algorithm>

#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/ui/hud/hudframeart.h"
#include "game/ui/hud/hudframeskins.h"
#include "game/ui/uievent.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

// The HUD state serves only the skin lookup; the amounts do not come from it.
MoneyFrame::MoneyFrame(const HudState* state) : UIObject(0, true), state_(state) {}

void MoneyFrame::Build() {
  ScopedUITexture atlas(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  ScopedUITexture digits(kMenuTextureGroup, kNumberDigitsTexture, kAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  picture_ = new UISprite(0, handle, HudArt::kMoneyFrame);
  handle = digits.Share();
  moneyNumber_ = new NumberLabel(0, handle, NumberLabel::kDigitsMedium, kMoneyDigits, true);
  moneyNumber_->SetAnchor(AnchorRight);
  handle = digits.Share();
  fuelNumber_ = new NumberLabel(0, handle, NumberLabel::kDigitsMedium, kFuelDigits, true);
  fuelNumber_->SetAnchor(AnchorRight);
  // AddChild puts a child first: the picture holds moneyNumber, then fuelNumber.
  picture_->AddChild(fuelNumber_);
  picture_->AddChild(moneyNumber_);
  AddChild(picture_);
}

void MoneyFrame::Start() {
  // Both numbers are right-anchored, so these x values are their right edges and longer amounts
  // grow to the left.
  moneyNumber_->SetPosition(211.0f, 677.0f);
  fuelNumber_->SetPosition(372.0f, 677.0f);
}

void MoneyFrame::Update(float /*frameTime*/) {
  const GameData* game = GameServices::getInstance().gameData;
  if (game == nullptr) return;
  SetValues(game->moneyCarried, game->FuelCarried());
}

void MoneyFrame::SetValues(uint64_t money, uint64_t fuel) {
  // The labels exist only after Build; until then the values are dropped.
  if (moneyNumber_ == nullptr) return;
  // SetValue lays out only on a change.
  moneyNumber_->SetValue(money);
  fuelNumber_->SetValue(std::min<uint64_t>(fuel, GameData::kFuelCarriedLimit));
}

bool MoneyFrame::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() != EvtChangeActor::kTypeId) return false;
  const int32_t actorType = static_cast<const EvtChangeActor&>(*event).actorType;
  // A character without a skin of its own keeps the picture shown before.
  if (const HudSingleFrameSkin* skin = MoneyFrameSkins().Find(actorType, HudStateSkinQuery(state_))) {
    const ScopedUITexture texture(kMenuTextureGroup, skin->texture, HudArt::kSkinLoadFlags);
    ApplySkin(texture.get(), skin->frame);
  }
  return false;
}

void MoneyFrame::ApplySkin(TextureEntry* texture, const SpriteFrameDef* frame) {
  if (picture_ == nullptr || texture == nullptr) return;
  picture_->frames_.clear();
  picture_->SetTexture(texture);
  // A null frame still changes the texture but leaves the picture with no frame to draw.
  if (frame != nullptr) picture_->frames_.push_back(SpriteFrame::From(*frame));
  picture_->Build();
}

}  // namespace Orrin::UI
