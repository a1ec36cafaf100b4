#include "game/menu/placeholdermenu.h"

#include <utility>

#include "game/dungeon/dungeon.h"

void PlaceholderMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  parameter_ = parameter;
  ++openings_;
}

int32_t PlaceholderMenu::Update(float) { return MenuCode::CloseAll; }

StairPlaceholderMenu::StairPlaceholderMenu(OutcomeSink setOutcome)
    : PlaceholderMenu(eMenuType::Stair), setOutcome_(std::move(setOutcome)) {}

int32_t StairPlaceholderMenu::Update(float dt) {
  if (setOutcome_) setOutcome_(eGameFlags::NextFloor);
  request_ = true;
  return PlaceholderMenu::Update(dt);
}
