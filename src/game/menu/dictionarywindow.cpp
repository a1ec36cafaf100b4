/*
 * Hosts the encyclopedia's tree as a page, where Update must run before Poll so that the report
 * covers both sides of the frame.
 */
#include "game/menu/dictionarywindow.h"

#include "game/ui/dictionary/dictionaryroot.h"

DictionaryWindow::DictionaryWindow(DictionaryRootBase* root) {
  if (root != nullptr) Orrin::UI::DictionaryUIObject::HoldDictionaryRoot(tree_, root_, root);
}

void DictionaryWindow::Update(float dt) {
  openBeforeUpdate_ = root_ != nullptr && root_->IsPageOpen();
  tree_.Update(dt);
}

void DictionaryWindow::Draw() { tree_.Draw(); }

bool DictionaryWindow::Open() {
  Orrin::UI::DictionaryUIObject::HoldDictionaryRoot(tree_, root_);
  root_->ClearLeft();
  root_->Activate();
  LockKeysUntilReleased();
  return true;
}

void DictionaryWindow::Close() { LockKeysUntilReleased(); }

// When a cancel closes a page, that frame still reports 1 and the next one -1.
int32_t DictionaryWindow::Poll() { return openBeforeUpdate_ || (root_ != nullptr && root_->IsPageOpen()) ? 1 : -1; }
