#include "game/menu/placeholdermenu.h"

void PlaceholderMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  parameter_ = parameter;
  ++openings_;
}

int32_t PlaceholderMenu::Update(float) { return MenuCode::CloseAll; }
