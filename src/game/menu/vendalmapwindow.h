#pragma once
// VendalMapWindow: the world-map page of the configuration menu, a shell
// around the world map's UI tree. Choosing a place on the map closes the
// configuration menu (and every menu) at its next update. Its report tells
// the configuration menu whether to take its own keys: 1 while the map's
// option window is not active (before or after this frame's tree update),
// -1 while it stays active. Main thread only.
#include "game/menu/hostedroots.h"
#include "game/menu/menu.h"
#include "game/ui/uitree.h"

class ConfigurationMenu;

class VendalMapWindow final : public MenuWindow {
 public:
  // The tree takes the root; without one, the world map over the menu's floor.
  explicit VendalMapWindow(ConfigurationMenu& owner, MapRootBase* root = nullptr);

  // The tree's update.
  void Update(float dt) override;
  void Draw() override;
  bool Open() override;
  void Close() override;
  int32_t Poll() override;

  MapRootBase* GetRoot() const { return root_; }

 private:
  ConfigurationMenu& owner_;
  Orrin::UI::UITree tree_;
  MapRootBase* root_;
  bool doneBeforeUpdate_ = false;
};
