/*
 * Open records its parameter and counts the opening, Update closes at once, and the HUD is
 * switched off and on between them for menus that cover it.
 */
#include "game/menu/placeholdermenu.h"

#include "game/ui/hud/hudcontroller.h"

void PlaceholderMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  parameter_ = parameter;
  ++openings_;
  SetHudHidden(true);
}

void PlaceholderMenu::Close() {
  Menu::Close();
  SetHudHidden(false);
}

int32_t PlaceholderMenu::Update(float) { return MenuCode::CloseAll; }

void PlaceholderMenu::SetHudHidden(bool hidden) const {
  if (!hidesHud_) return;
  if (HUDController* hud = host_.hud ? host_.hud() : nullptr) hud->SetHidden(hidden);
}
