/*
 * Forwards the menu's calls to one UI root held in the tree, whose finished state alone decides
 * when Update closes the menus.
 */
#include "game/menu/chroniclesmenu.h"

VendalmoorChroniclesMenu::VendalmoorChroniclesMenu(ChroniclesRootBase* root)
    : root_(root != nullptr ? root : new EmptyChroniclesRoot()) {
  tree_.SetRoot(root_);
  root_->Hide();
}

bool VendalmoorChroniclesMenu::StepFade(float dt) {
  // The tree is stepped whatever the state, though Draw shows it only while open.
  tree_.Update(dt);
  return StepWithoutFade();
}

void VendalmoorChroniclesMenu::Draw() {
  if (GetState() == MenuState::Open) tree_.Draw();
}

void VendalmoorChroniclesMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  root_->Show();
  root_->PlayBackgroundSlide();
}

void VendalmoorChroniclesMenu::Close() {
  Menu::Close();
  root_->Hide();
  LockKeysUntilReleased();
}

int32_t VendalmoorChroniclesMenu::Update(float) { return root_->IsFinished() ? MenuCode::CloseAll : MenuCode::Stay; }
