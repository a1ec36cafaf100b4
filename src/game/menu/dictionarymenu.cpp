/*
 * Ties the encyclopedia's tree to the life of a menu: Open readies the root, StepFade runs the
 * tree, Draw passes the menu's fade to it, and Update watches for the player leaving.
 */
#include "game/menu/dictionarymenu.h"

#include "game/ui/dictionary/dictionaryroot.h"

DictionaryMenu::DictionaryMenu(DictionaryRootBase* root) {
  if (root != nullptr) Orrin::UI::DictionaryUIObject::HoldDictionaryRoot(tree_, root_, root);
}

bool DictionaryMenu::StepFade(float dt) {
  tree_.Update(dt);
  return Menu::StepFade(dt);
}

void DictionaryMenu::Draw() {
  if (!IsOpen()) return;
  // The root's alpha passes down the tree: each node draws at its parent's times its own.
  root_->SetAlpha(GetFade());
  tree_.Draw();
}

void DictionaryMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  Orrin::UI::DictionaryUIObject::HoldDictionaryRoot(tree_, root_);
  // A mark left from the last visit would make Update end this one at once.
  root_->ClearLeft();
  root_->Activate();
  LockKeysUntilReleased();
}

void DictionaryMenu::Close() {
  LockKeysUntilReleased();
  Menu::Close();
}

int32_t DictionaryMenu::Update(float) {
  return root_ != nullptr && root_->HasLeft() ? MenuCode::CloseAll : MenuCode::Stay;
}
