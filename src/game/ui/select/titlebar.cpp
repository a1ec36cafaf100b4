/*
 * Fits a plate to a line of text: SetTitle measures the label, sizes the plate around it and
 * copies the plate's bounds to the bar, and does nothing until Build has made both.
 */
#include "game/ui/select/titlebar.h"

#include "game/ui/select/selectart.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {
// The plate's width before the first title.
constexpr float kInitialPlateWidth = 658.0f;
}  // namespace

TitleBar::TitleBar() : UIObject(kClassId, true) {}

TitleBar::~TitleBar() = default;

void TitleBar::Build() {
  label_ = new TextLabel(0, UIServices::getInstance().Font(0), 0, 0, 0, false, false);
  AddChild(label_);
  const ScopedUITexture atlas(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  plate_ = new SlicedSprite(0, handle, selectart::kTitlePlate, selectart::kTitlePlateBorders, kInitialPlateWidth,
                            0.0f, 0);
  AddChild(plate_);
}

void TitleBar::SetTitle(const std::string& text) {
  if (label_ == nullptr) return;
  label_->SetText(text);
  const UIRect& box = label_->LocalRect();
  // A label without bounds counts as width 0, which leaves a plate 86 wide.
  const float w = label_->HasBounds() ? box.maxX - box.minX : 0.0f;
  label_->SetPosition(kTextMargin, kTextTop);
  // Height 0 is raised to the plate's top and bottom borders, 27 + 27 = 54.
  plate_->SetSize(w + 2.0f * kTextMargin, 0.0f);
  LocalRect() = plate_->LocalRect();
}

}  // namespace Orrin::UI
