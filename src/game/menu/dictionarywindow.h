#pragma once
// DictionaryWindow: the encyclopedia page of the configuration menu, a
// shell around the encyclopedia's UI tree. Its report tells the
// configuration menu whether to take its own keys: 1 while a category page
// holds them (before or after this frame's tree update, so the cancel that
// closes a page does not close the menu too), -1 while the category list
// does. Main thread only.
#include <cstdint>

#include "game/menu/hostedroots.h"
#include "game/menu/menu.h"
#include "game/ui/uitree.h"

class DictionaryWindow final : public MenuWindow {
 public:
  // The tree takes the root; without one, the encyclopedia, made when the
  // page first opens: every visit makes the floor's menus, and few open the
  // encyclopedia, whose pages load their pictures at once as they are made.
  explicit DictionaryWindow(DictionaryRootBase* root = nullptr);

  void Update(float dt) override;
  void Draw() override;
  bool Open() override;
  void Close() override;
  int32_t Poll() override;

  // Null until the encyclopedia made on first opening is made.
  DictionaryRootBase* GetRoot() const { return root_; }

 private:
  Orrin::UI::UITree tree_;
  DictionaryRootBase* root_ = nullptr;
  bool openBeforeUpdate_ = false;
};
