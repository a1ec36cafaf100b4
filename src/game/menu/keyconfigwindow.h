#pragma once
// KeyConfigWindow: the key-configuration page of the configuration menu, a
// shell around the key configuration's UI tree. Its report tells the
// configuration menu whether to take its own keys: 1 while the key window
// has them (before or after this frame's tree update), -1 while the
// category window is active. Main thread only.
#include <cstdint>

#include "game/menu/hostedroots.h"
#include "game/menu/menu.h"
#include "game/ui/uitree.h"

class KeyConfigWindow final : public MenuWindow {
 public:
  // The tree takes the root; without one, the key configuration.
  explicit KeyConfigWindow(KeyConfigRootBase* root = nullptr);

  void Update(float dt) override;
  void Draw() override;
  bool Open() override;
  void Close() override;
  int32_t Poll() override;

  KeyConfigRootBase* GetRoot() const { return root_; }

 private:
  Orrin::UI::UITree tree_;
  KeyConfigRootBase* root_;
  bool doneBeforeUpdate_ = false;
};
