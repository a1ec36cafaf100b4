/*
 * Shows one worn item on a plate and moves that plate in and out of the screen. Build creates the
 * sprites, Start places them on the plate, and the owner must then call SetRestPosition before any
 * slide, because both ends of the slide are derived from it. SetState jumps to an end,
 * ReplayAppear starts or turns round a slide, and Update steps the cycle from shown to holding,
 * sliding out and out. SetItem fills in the contents independently of that cycle, and OnEvent
 * swaps only the plate's artwork.
 */
#include "game/ui/hud/equipmentframe.h"

#include "game/item/equipimpl.h"
#include "game/save/gamesetting.h"
#include "game/services/gameservices.h"
#include "game/ui/hud/hudframeart.h"
#include "game/ui/hud/hudframeskins.h"
#include "game/ui/hud/hudvalues.h"
#include "game/ui/uievent.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

// Gauge colours by row.
constexpr HudColour kEquipGaugeColours[3] = {HudColour::FromBytes(255, 251, 182), HudColour::FromBytes(255, 251, 183),
                                             HudColour::FromBytes(255, 251, 184)};
constexpr UvRect kEquipGaugeRect{0.0f, 0.0f, EquipmentFrame::kGaugeWidth, EquipmentFrame::kGaugeHeight};
constexpr SpriteFrameDef kEquipGaugeBar{&kEquipGaugeRect, 0.0f, 0.0f, 0};
constexpr int32_t kEquipLevelDigits = 9;
constexpr int32_t kEquipPercentDigits = 2;

// Positions of the plate's parts, player side then partner side.
struct EquipPartLayout {
  float iconX, iconY, gaugeX, gaugeY, effectX, effectY, levelX, levelY, percentX, percentY;
};
// Both sides share the heights; on the partner's plate the icon sits 30 pixels further right and
// the other parts 35.
constexpr EquipPartLayout kEquipPartLayouts[2] = {
    {25, 26, 102, 30, 100, 30, 80, 8, 176, 4},
    {55, 26, 137, 30, 135, 30, 115, 8, 211, 4},
};

}  // namespace

uint8_t GetEquipmentFramesMode() {
  const GameSetting* setting = GameServices::getInstance().setting;
  return setting != nullptr ? setting->equipmentFramesMode : 0;
}

EquipmentFrame::EquipmentFrame(int32_t row, uint8_t side, const HudState* hudState)
    : UIObject(0, true), hudState_(hudState), row_(row), side_(side) {}

void EquipmentFrame::Build() {
  // The sign sends the player's plate out to the left and the partner's to the right.
  slideOffset_ = side_ == PlayerSide ? -kSlideDistance : kSlideDistance;
  ScopedUITexture atlas(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  ScopedUITexture icons(kMenuTextureGroup, HudArt::kUntrimTexture, kAtlasLoadFlags);
  ScopedUITexture digits(kMenuTextureGroup, kNumberDigitsTexture, kAtlasLoadFlags);

  // Until the first actor change: the default skin's plate on the common atlas.
  UITextureHandle handle = atlas.Share();
  plate_ = new UISprite(0, handle, side_ == PlayerSide ? HudArt::kEquipPlate : HudArt::kEquipPlatePartner);
  handle = atlas.Share();
  gaugeEffect_ = new UISprite(0, handle, HudArt::kGaugeEffect);
  handle = icons.Share();
  icon_ = new UISprite(0, handle, HudArt::kEquipWeaponIcon);
  icon_->SetDepth(15.0f);
  icon_->SetAnchor(AnchorCentreMiddle);
  // The gauge gets an empty texture handle; its single frame only supplies the 88 by 6 size, and
  // SetItem supplies the colour.
  UITextureHandle none;
  gauge_ = new SkewSprite(0, none, kGaugeSkew);
  gauge_->frames_.push_back(SpriteFrame::From(kEquipGaugeBar));
  handle = digits.Share();
  level_ = new NumberLabel(0, handle, NumberLabel::kDigitsMedium, kEquipLevelDigits, false);
  level_->SetDepth(3.0f);
  handle = digits.Share();
  percent_ = new NumberLabel(0, handle, NumberLabel::kDigitsMedium, kEquipPercentDigits, false);
  percent_->SetDepth(2.0f);

  // AddChild puts a child first: the plate holds percent, level, icon, gauge
  // effect, gauge.
  plate_->AddChild(gauge_);
  plate_->AddChild(gaugeEffect_);
  plate_->AddChild(icon_);
  plate_->AddChild(level_);
  plate_->AddChild(percent_);
  AddChild(plate_);
  // Stays hidden until SetItem sees a percentage above zero.
  gauge_->Hide();
}

void EquipmentFrame::Start() {
  const EquipPartLayout& l = kEquipPartLayouts[side_ == PlayerSide ? 0 : 1];
  icon_->SetPosition(l.iconX, l.iconY);
  gauge_->SetPosition(l.gaugeX, l.gaugeY);
  gaugeEffect_->SetPosition(l.effectX, l.effectY);
  level_->SetPosition(l.levelX, l.levelY);
  percent_->SetPosition(l.percentX, l.percentY);
}

void EquipmentFrame::SetRestPosition(float x, float y) {
  restX_ = x;
  restY_ = y;
}

void EquipmentFrame::AimSlide(bool out) {
  TweenPosition& t = plate_->PositionTween();
  // The rest position is taken from the node's world position, so the tween must not treat its end
  // points as local ones.
  t.local = false;
  // A player-side plate resting at x = 20 slides between 20 and 20 - 250 = -230; the height stays
  // the same.
  const float slidX = restX_ + slideOffset_;
  t.fromX = out ? restX_ : slidX;
  t.toX = out ? slidX : restX_;
  t.fromY = restY_;
  t.toY = restY_;
  t.easing = out ? EaseSineIn : EaseSineOut;
  t.duration = 1.0f / kSlideRate;
}

// Restarts the tween from its beginning. The delay is written twice because delayRemaining is what
// is left of it for this run.
void EquipmentFrame::StartSlide(bool out, float delay) {
  AimSlide(out);
  TweenPosition& t = plate_->PositionTween();
  t.delay = delay;
  t.delayRemaining = delay;
  t.progress = 0.0f;
  t.rate = kSlideRate;
  t.playing = true;
}

void EquipmentFrame::SetState(int32_t state) {
  if (plate_ == nullptr) return;
  // Any state other than StateOut is taken as a request to hold, so the two moving states cannot
  // be entered from here.
  const bool out = state == StateOut;
  state_ = out ? StateOut : StateHolding;
  hold_ = out ? 0.0f : kHoldSeconds;
  // The slide is aimed even for a jump, so that finishing it lands the plate on the right end; the
  // tween's current delay is passed through unchanged.
  StartSlide(out, plate_->PositionTween().delay);
  // Jump to the slide's end.
  plate_->PositionTween().Finish();
}

void EquipmentFrame::ReplayAppear() {
  if (plate_ == nullptr) return;
  Show();
  // While the frame is shown or holding, neither branch runs and only the hold time below is
  // renewed.
  if (state_ == StateSlidingOut) {
    // Back from where it is.
    plate_->Reverse(static_cast<int32_t>(TweenKind::Position));
    state_ = StateShown;
  } else if (state_ == StateOut) {
    // Rows start one after another: row 0 at once, row 1 after 1/24 s, row 2 after 1/12 s.
    StartSlide(false, static_cast<float>(row_) * kRowDelay);
    state_ = StateShown;
  }
  // The time only runs down in StateHolding, so after a slide in the full four seconds start once
  // the plate has arrived.
  hold_ = kHoldSeconds;
}

void EquipmentFrame::Update(float frameTime) {
  // With the setting at keep-on-screen the cycle stands still and the plate stays where SetState
  // put it.
  if (plate_ == nullptr || GetEquipmentFramesMode() != 0) return;
  const ITween& slide = plate_->PositionTween();
  switch (state_) {
    case StateShown:
      if (!slide.playing) state_ = StateHolding;
      break;
    case StateHolding:
      hold_ -= frameTime;
      if (hold_ <= 0.0f) {
        StartSlide(true, static_cast<float>(row_) * kRowDelay);
        state_ = StateSlidingOut;
      }
      break;
    case StateSlidingOut:
      if (!slide.playing) state_ = StateOut;
      break;
    // StateOut has nothing to do here; it lasts until ReplayAppear or SetState.
    default: break;
  }
}

void EquipmentFrame::SetItem(const CEquipImpl& item) {
  if (plate_ == nullptr) return;
  const int32_t category = static_cast<int32_t>(item.GetCategory());
  // The sprite is rebuilt only when the category differs, as this runs every frame. A category
  // without an icon leaves the frame list empty, so the former icon does not linger.
  if (category != iconCategory_) {
    iconCategory_ = category;
    icon_->frames_.clear();
    if (const SpriteFrameDef* frame = HudEquipSlotIcon(category)) icon_->frames_.push_back(SpriteFrame::From(*frame));
    icon_->Build();
  }
  // A row outside 0 to 2 falls back to the first colour instead of reading past the table.
  SetNodeColour(*gauge_, kEquipGaugeColours[row_ >= 0 && row_ < 3 ? row_ : 0]);

  // A negative level is shown as 0; converted directly to unsigned it would become a huge number
  // and also pass the maximum-level test below.
  const uint32_t level = item.level_ > 0 ? static_cast<uint32_t>(item.level_) : 0;
  level_->SetValue(level);
  SetNodeColour(*level_, level >= item.GetMaxLevel() ? kHudMaxLevelColour : kHudWhite);

  const uint32_t percent = item.GetLevelProgressPercent();
  // Visibility is settled before the scale, because the scaling below is skipped for a gauge that
  // is not active.
  if (percent > 0) {
    gauge_->Show();
  } else {
    gauge_->Hide();
  }
  if (percent != percent_->GetValue()) {
    percent_->SetValue(percent);
    // Only the width is scaled: 45 percent gives 0.45, or 39.6 of the bar's 88 pixels.
    if (gauge_->IsActive()) gauge_->SetScale(static_cast<float>(percent) / 100.0f, 1.0f);
  }
}

bool EquipmentFrame::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() != EvtChangeActor::kTypeId) return false;
  const int32_t actorType = static_cast<const EvtChangeActor&>(*event).actorType;
  const HudFrameTableSkin* skin = EquipmentFrameSkins().Find(actorType, HudStateSkinQuery(hudState_));
  if (plate_ != nullptr && skin != nullptr && skin->count > 0) {
    // Frame 1 is the partner's plate when the skin has one; a skin with a single frame serves both
    // sides. An empty or absent skin keeps the current plate.
    const int32_t frame = side_ == PartnerSide && skin->count > 1 ? 1 : 0;
    SetSpriteSkin(*plate_, skin->texture, &skin->frames[frame], 1);
  }
  return false;
}

}  // namespace Orrin::UI
