/*
 * Makes the icon a single sprite child under a plain node, so that showing or hiding the node
 * governs the picture.
 */
#include "game/ui/hud/modeicon.h"

#include "game/ui/hud/hudframeart.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

IModeIcon::IModeIcon() : UIObject(0, true) {}

void IModeIcon::Build() {
  ScopedUITexture atlas(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  sprite_ = new UISprite(0, handle, HudArt::kModeIcon);
  AddChild(sprite_);
}

}  // namespace Orrin::UI
