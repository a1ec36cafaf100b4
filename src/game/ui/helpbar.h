#pragma once
// The key-help strip most screens put at their lower right corner: one line
// of text (which key confirms, cancels, pages) on a plate that stretches to
// the left as the text grows, its right edge on the screen's right edge. The
// owner resolves the text (from its text key) and hands it over; the bar
// never looks a key up. It handles no events and does nothing per frame.
//
//   auto* help = new HelpBar(0, GetConstText(HashFnv1String("HelpBar_OPhelpButton")));
//   AddChild(help);  // built with the tree; stays at (0, 0) of its owner
#include <cstdint>
#include <string>

#include "game/art/helpbarart.h"
#include "game/ui/slicedsprite.h"
#include "game/art/spriteframe.h"
#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

class TextLabel;

class HelpBar : public UIObject, public Tweener<HelpBar> {
 public:
  // The plate: entry 8 of the menu textures (the common icon sheet), borders
  // only at its ends.
  static constexpr int32_t kTextureIndex = 8;
  static constexpr UvRect kPlateRect = helpbarart::kPlateRect;
  static constexpr SliceBox kPlateBorders{helpbarart::kPlateEnd, 0.0f, helpbarart::kPlateEnd, 0.0f};
  static constexpr float kPlateMargin = 50.0f;
  static constexpr float kPlateHeight = 25.0f;
  // Right and top edges of the text and the plate, relative to the bar.
  static constexpr float kTextRight = 1255.0f;
  static constexpr float kTextTop = 691.0f;
  static constexpr float kPlateRight = 1280.0f;
  static constexpr float kPlateTop = 695.0f;
  // The game's second UI font.
  static constexpr int32_t kFont = 1;

  HelpBar(int32_t id, std::string text);

  void Build() override;
  // Shows the text; the plate follows its width, growing to the left.
  void SetText(const std::string& text);

  const std::string& GetText() const { return text_; }
  SlicedSprite* GetPlate() const { return plate_; }
  TextLabel* GetLabel() const { return label_; }

 private:
  float measure(const std::string& text) const;

  SlicedSprite* plate_ = nullptr;
  TextLabel* label_ = nullptr;
  std::string text_;
};

}  // namespace Orrin::UI
