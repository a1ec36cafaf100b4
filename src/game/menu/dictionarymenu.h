#pragma once
// DictionaryMenu: menu 21, the encyclopedia shown as a menu of its own (a
// talk opens it). A shell around the encyclopedia's UI tree: the tree
// updates in the fade step (its keys are the encyclopedia's own), fades
// with the menu, and the visit ends once the root says the player has left
// the encyclopedia from its category list. Main thread only.
#include "game/menu/hostedroots.h"
#include "game/menu/menu.h"
#include "game/ui/uitree.h"

class DictionaryMenu final : public Menu {
 public:
  // The tree takes the root; without one, the encyclopedia, made when the
  // menu first opens (as DictionaryWindow's).
  explicit DictionaryMenu(DictionaryRootBase* root = nullptr);

  eMenuType GetMenuType() const override { return eMenuType::DictionarycMenu; }
  int32_t GetParameter() const override { return 0; }
  bool StepFade(float dt) override;
  void Draw() override;
  void Open(int32_t parameter) override;
  void Close() override;
  int32_t Update(float dt) override;

  // Null until the encyclopedia made on first opening is made.
  DictionaryRootBase* GetRoot() const { return root_; }

 private:
  Orrin::UI::UITree tree_;
  DictionaryRootBase* root_ = nullptr;
};
