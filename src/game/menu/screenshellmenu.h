#pragma once
// ScreenShellMenu: the base of the menus that host another part's screen
// without a fade of their own (the chronicles, the crafting shop). It shows
// the screen's root as it opens and hides it as it closes, updates the tree
// in the fade step, is fully shown the frame after opening and gone the
// frame after closing, and closes every menu once the root says the player
// has left it. The root's request is the menu's. Main thread only.
#include <functional>

#include "game/menu/hostedroots.h"
#include "game/menu/menu.h"
#include "game/ui/uitree.h"

class RouteDescSet;

class ScreenShellMenu : public Menu {
 public:
  // The tree takes the root.
  ScreenShellMenu(eMenuType type, LeavableRootBase* root);
  // The root given, taken at once; without one, the root made and built by
  // `makeRoot` when the menu first opens, so a visit that never opens it
  // loads none of its pictures.
  ScreenShellMenu(eMenuType type, LeavableRootBase* root, std::function<LeavableRootBase*()> makeRoot);

  eMenuType GetMenuType() const override { return type_; }
  bool StepFade(float dt) override;
  void Draw() override;
  // The parameter is not used.
  void Open(int32_t parameter) override;
  void Close() override;
  int32_t Update(float dt) override;
  void ClearRequest() override {
    if (root_ != nullptr) root_->ClearRequest();
  }
  bool HasRequest() const override { return root_ != nullptr && root_->HasRequest(); }

  // Null until a root made on first opening is made.
  LeavableRootBase* GetRoot() const { return root_; }

 private:
  // Makes and builds the root now, when it is not made yet.
  void MakeRoot();
  void SetRoot(LeavableRootBase* root);

  eMenuType type_;
  Orrin::UI::UITree tree_;
  LeavableRootBase* root_ = nullptr;
  std::function<LeavableRootBase*()> makeRoot_;
};

// Menu 18: the gallery; its background slides in as it opens.
class VendalmoorChroniclesMenu final : public ScreenShellMenu {
 public:
  // Without a root, the gallery's own (VendalmoorChroniclesRoot), made when
  // the menu first opens: every visit makes the floor's menus, and few open
  // the gallery, whose second atlas is too large to stay kept between them.
  // Its records list the dungeons of the route table the source hands out.
  explicit VendalmoorChroniclesMenu(ChroniclesRootBase* root = nullptr,
                                    std::function<const RouteDescSet*()> routes = {});
  void Open(int32_t parameter) override;
};

// Menu 17: the crafting shop (the cross menu's right arm opens it where
// crafting is on); its request tells that something was carried out.
class ObbertFusionMenu final : public ScreenShellMenu {
 public:
  // Without a root, the shop's own (ObbertFusionRoot), made when the menu
  // first opens: every floor makes its menus, and the shop's six service
  // screens cost more to build and tear down than all the others together.
  explicit ObbertFusionMenu(LeavableRootBase* root = nullptr);
};
