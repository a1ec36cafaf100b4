#include "game/menu/dictionarywindow.h"

#include "game/ui/dictionary/dictionaryroot.h"

DictionaryWindow::DictionaryWindow(DictionaryRootBase* root)
    : root_(root != nullptr ? root : new Orrin::UI::DictionaryUIObject::DictionaryRoot()) {
  tree_.SetRoot(root_);
}

void DictionaryWindow::Update(float dt) {
  openBeforeUpdate_ = root_->IsPageOpen();
  tree_.Update(dt);
}

void DictionaryWindow::Draw() { tree_.Draw(); }

bool DictionaryWindow::Open() {
  root_->ClearLeft();
  root_->Activate();
  LockKeysUntilReleased();
  return true;
}

void DictionaryWindow::Close() { LockKeysUntilReleased(); }

int32_t DictionaryWindow::Poll() { return openBeforeUpdate_ || root_->IsPageOpen() ? 1 : -1; }
