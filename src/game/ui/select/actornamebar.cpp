/*
 * Builds a name label with its plate and, under one parent node, the equipment lines, so that
 * showing or hiding the panel takes one call. Build makes the nodes, and SetTexts afterwards only
 * changes texts and the panel's visibility. Positions inside the panel are relative to it, with
 * each line's rule as the base for its text and tag.
 */
#include "game/ui/select/actornamebar.h"

#include "game/ui/select/selectart.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {
constexpr float kNameX = 20.0f;
constexpr float kNameY = 3.0f;
constexpr float kPlateY = 20.0f;
constexpr float kHeadingY = -20.0f;
// Line i's rule stands at y = kFirstLineY + kLinePitch * i; its text and tag above it.
constexpr float kFirstLineY = 88.0f;
// The rules stand at 88, 128 and 168, the texts at 60, 100 and 140, the tags at 64, 104 and 144.
constexpr float kLinePitch = 40.0f;
constexpr float kLineTextX = 100.0f;
constexpr float kLineTextRise = 28.0f;
constexpr float kSlotTagX = 4.0f;
constexpr float kSlotTagRise = 24.0f;
constexpr float kRuleWidth = 430.0f;
constexpr float kRuleHeight = 5.0f;
constexpr float kPanelBackdropX = -28.0f;
constexpr float kPanelBackdropY = -32.0f;
constexpr float kPanelBackdropWidth = 500.0f;
// From y -32 the backdrop reaches down to 193, past the last rule's lower edge at 173; a larger
// line pitch or slot count has to stay within that.
constexpr float kPanelBackdropHeight = 225.0f;
}  // namespace

ActorNameBar::ActorNameBar(int32_t style) : UIObject(kClassId, true), style_(style) {}

ActorNameBar::~ActorNameBar() = default;

void ActorNameBar::Build() {
  // Any style other than StylePlayer takes the partner pictures.
  const bool player = style_ == StylePlayer;
  // Both scopes last until Build returns; each sprite gets a handle of its own through Share().
  const ScopedUITexture select(kMenuTextureGroup, selectart::kSelectTexture, kAtlasLoadFlags);
  const ScopedUITexture common(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);

  nameLabel_ = new TextLabel(0, UIServices::getInstance().Font(0), 0, 0, 0, false, false);
  nameLabel_->SetPosition(kNameX, kNameY);
  AddChild(nameLabel_);
  UITextureHandle plateHandle = select.Share();
  auto* plate = new UISprite(
      0, plateHandle, SpriteFrameDef{player ? &selectart::kPlayerNamePlate : &selectart::kPartnerNamePlate, 0, 0, 0});
  plate->SetPosition(0.0f, kPlateY);
  AddChild(plate);

  equipPanel_ = new UIObject(0, true);
  AddChild(equipPanel_);
  UITextureHandle headingHandle = common.Share();
  auto* heading = new UISprite(
      0, headingHandle,
      SpriteFrameDef{player ? &selectart::kPlayerEquipHeading : &selectart::kPartnerEquipHeading, 0, 0, 0});
  heading->SetPosition(0.0f, kHeadingY);
  equipPanel_->AddChild(heading);
  for (int32_t i = 0; i < kSlotCount; ++i) {
    const float y = kFirstLineY + kLinePitch * static_cast<float>(i);
    auto* text = new TextLabel(0, UIServices::getInstance().Font(1), 0, 0, 0, false, false);
    text->SetPosition(kLineTextX, y - kLineTextRise);
    equipPanel_->AddChild(text);
    equipLabels_[static_cast<size_t>(i)] = text;
    UITextureHandle tagHandle = common.Share();
    auto* tag = new UISprite(0, tagHandle, SpriteFrameDef{&selectart::kSlotTags[i], 0, 0, 0});
    tag->SetPosition(kSlotTagX, y - kSlotTagRise);
    equipPanel_->AddChild(tag);
    UITextureHandle ruleHandle = common.Share();
    auto* rule = new SlicedSprite(0, ruleHandle, selectart::kEquipRule, selectart::kEquipRuleBorders, kRuleWidth,
                                  kRuleHeight, 0);
    rule->SetPosition(0.0f, y);
    equipPanel_->AddChild(rule);
  }
  // Added last because the child added later draws first, which puts the backdrop behind the
  // lines.
  UITextureHandle backdropHandle = select.Share();
  auto* backdrop = new SlicedSprite(0, backdropHandle, selectart::kEquipBackdrop, selectart::kEquipBackdropBorders,
                                    kPanelBackdropWidth, kPanelBackdropHeight, 0);
  backdrop->SetPosition(kPanelBackdropX, kPanelBackdropY);
  equipPanel_->AddChild(backdrop);
}

void ActorNameBar::SetTexts(const char* name, const char* slot0, const char* slot1, const char* slot2) {
  // The label is null until Build, which fills the slot labels too, so one test covers them all.
  if (nameLabel_ == nullptr) return;
  nameLabel_->SetText(name);
  const char* slots[kSlotCount] = {slot0, slot1, slot2};
  bool any = false;
  for (int32_t i = 0; i < kSlotCount; ++i) {
    // A null slot keeps its earlier text: after a call that set slot 0, a call with only slot 1
    // shows both.
    if (slots[i] == nullptr) continue;
    equipLabels_[static_cast<size_t>(i)]->SetText(slots[i]);
    any = true;
  }
  if (any) {
    equipPanel_->Show();
  } else {
    equipPanel_->Hide();
  }
}

TextLabel* ActorNameBar::GetEquipLabel(int32_t slot) const {
  return slot >= 0 && slot < kSlotCount ? equipLabels_[static_cast<size_t>(slot)] : nullptr;
}

}  // namespace Orrin::UI
