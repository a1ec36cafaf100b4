#include "game/menu/vendalmapwindow.h"

#include "game/menu/configurationmenu.h"

VendalMapWindow::VendalMapWindow(ConfigurationMenu& owner, MapRootBase* root)
    : owner_(owner), root_(root != nullptr ? root : new EmptyMapRoot()) {
  tree_.SetRoot(root_);
}

void VendalMapWindow::Update(float dt) {
  doneBeforeUpdate_ = root_->IsDone();
  tree_.Update(dt);
}

void VendalMapWindow::Draw() { tree_.Draw(); }

bool VendalMapWindow::Open() {
  root_->Activate();
  LockKeysUntilReleased();
  return true;
}

void VendalMapWindow::Close() { LockKeysUntilReleased(); }

int32_t VendalMapWindow::Poll() {
  if (root_->IsPlaceChosen()) owner_.RequestCloseAll();
  return doneBeforeUpdate_ || root_->IsDone() ? 1 : -1;
}
