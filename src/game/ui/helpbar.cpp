/*
 * Lays out a right-anchored text label and a plate sized from the text's measured width. Build
 * creates both children from the stored text, and SetText later resizes them in place.
 */
#include "game/ui/helpbar.h"

#include <utility>

#include "game/resource/bmpfont.h"
#include "game/ui/textlabel.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

HelpBar::HelpBar(int32_t id, std::string text) : UIObject(id, true), Tweener<HelpBar>(this), text_(std::move(text)) {}

float HelpBar::measure(const std::string& text) const {
  const FontLib::CBmpFont* font = UIServices::getInstance().Font(kFont);
  // Without a font the width is 0, which leaves a plate of just the margin, 50 wide.
  return font != nullptr ? static_cast<float>(font->getTextWidth(text.c_str(), 0)) : 0.0f;
}

void HelpBar::Build() {
  const ScopedUITexture sheet(kMenuTextureGroup, kTextureIndex, kAtlasLoadFlags);
  const float w = measure(text_);
  label_ = new TextLabel(0, UIServices::getInstance().Font(kFont), 0, 0, 0, false, false);
  label_->SetAnchor(AnchorRight);
  label_->SetText(text_);
  label_->SetPosition(kTextRight, kTextTop);
  AddChild(label_);
  UITextureHandle handle = sheet.Share();
  const SliceBox source{kPlateRect.left, kPlateRect.top, kPlateRect.right, kPlateRect.bottom};
  // A text 200 wide gets a plate of 250, from 1030 to 1280, with the text from 1055 to 1255.
  plate_ = new SlicedSprite(0, handle, source, kPlateBorders, w + kPlateMargin, kPlateHeight, 0);
  plate_->SetAnchor(AnchorRight);
  plate_->SetPosition(kPlateRight, kPlateTop);
  AddChild(plate_);
}

void HelpBar::SetText(const std::string& text) {
  const float w = measure(text);
  // Before Build there are no children, so only the text is stored and Build measures it.
  if (label_ != nullptr) label_->SetText(text);
  if (plate_ != nullptr) plate_->SetSize(w + kPlateMargin, kPlateHeight);
  text_ = text;
}

}  // namespace Orrin::UI
