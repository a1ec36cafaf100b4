/*
 * Hosts the key configuration's UI tree as a menu window, locking the keys on both opening and
 * closing.
 */
#include "game/menu/keyconfigwindow.h"

#include "game/ui/keyconfig/keyconfigscreen.h"

KeyConfigWindow::KeyConfigWindow(KeyConfigRootBase* root)
    : root_(root != nullptr ? root : new Orrin::UI::KeyConfigUIObject::KeyConfigRoot()) {
  tree_.SetRoot(root_);
}

void KeyConfigWindow::Update(float dt) {
  // Taken before the tree runs, so a root that stops being done during this update still polls 1.
  doneBeforeUpdate_ = root_->IsDone();
  tree_.Update(dt);
}

void KeyConfigWindow::Draw() { tree_.Draw(); }

bool KeyConfigWindow::Open() {
  root_->Activate();
  LockKeysUntilReleased();
  return true;
}

void KeyConfigWindow::Close() { LockKeysUntilReleased(); }

int32_t KeyConfigWindow::Poll() { return doneBeforeUpdate_ || root_->IsDone() ? 1 : -1; }
