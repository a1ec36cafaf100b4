/*
 * Wraps a UI tree as a menu: Open and Close show and hide its root, StepFade advances the tree,
 * and Update watches the root for its end.
 */
#include "game/menu/fusionmenu.h"

ObbertFusionMenu::ObbertFusionMenu(FusionRootBase* root) : root_(root != nullptr ? root : new EmptyFusionRoot()) {
  tree_.SetRoot(root_);
  root_->Hide();
}

bool ObbertFusionMenu::StepFade(float dt) {
  tree_.Update(dt);
  return StepWithoutFade();
}

void ObbertFusionMenu::Draw() {
  if (GetState() == MenuState::Open) tree_.Draw();
}

void ObbertFusionMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  root_->Show();
}

void ObbertFusionMenu::Close() {
  Menu::Close();
  root_->Hide();
  // A key still held from leaving must not act on what takes input next.
  LockKeysUntilReleased();
}

int32_t ObbertFusionMenu::Update(float) { return root_->IsDone() ? MenuCode::CloseAll : MenuCode::Stay; }
