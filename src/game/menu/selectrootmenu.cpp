#include "game/menu/selectrootmenu.h"

#include "game/ui/commonselectroot.h"

SelectRootMenu::SelectRootMenu() {
  root_ = new Orrin::UI::CommonSelectRoot(true, false);
  tree_.SetRoot(root_);
}

SelectRootMenu::~SelectRootMenu() { tree_.Destroy(); }

bool SelectRootMenu::StepFade(float dt) {
  tree_.Update(dt);
  return Menu::StepFade(dt);
}

void SelectRootMenu::Draw() {
  if (root_->IsLayoutPending()) return;
  // Each node's alpha is its parent's times its own, down the whole tree.
  root_->SetAlpha(GetFade());
  tree_.Draw();
}

void SelectRootMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  LockKeysUntilReleased();
  if (root_->IsActive()) root_->Hide();
}

void SelectRootMenu::Close() {
  Menu::Close();
  root_->Hide();
  LockKeysUntilReleased();
}

void SelectRootMenu::Ask(const char* question, std::span<const ChoiceOption> options) {
  // Hidden and shown again: the cursor back on top, the decision cleared.
  if (root_->IsActive()) root_->Hide();
  root_->ClearOptions();
  root_->SetMessage(question);
  for (const ChoiceOption& option : options) root_->AddOption(option.id, option.text);
  root_->Show();
}
