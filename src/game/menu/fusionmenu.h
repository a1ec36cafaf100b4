#pragma once
// ObbertFusionMenu: menu 17, the crafting shop (the cross menu's right arm
// opens it where crafting is on). A shell around the crafting screens' UI
// tree: it shows the root as it opens (which brings up the shop's top
// menu), hides it as it closes, and closes every menu once the root says
// the shop was left. Whether something was carried out there is the root's
// request. No fade either way. Main thread only.
#include "game/menu/hostedroots.h"
#include "game/menu/menu.h"
#include "game/ui/uitree.h"

class ObbertFusionMenu final : public Menu {
 public:
  // The tree takes the root; without one, the stand-in (left at once).
  explicit ObbertFusionMenu(FusionRootBase* root = nullptr);

  eMenuType GetMenuType() const override { return eMenuType::ObbertFusion; }
  bool StepFade(float dt) override;
  void Draw() override;
  // The parameter is not used.
  void Open(int32_t parameter) override;
  void Close() override;
  int32_t Update(float dt) override;
  void ClearRequest() override { root_->ClearRequest(); }
  bool HasRequest() const override { return root_->HasRequest(); }

  FusionRootBase* GetRoot() const { return root_; }

 private:
  Orrin::UI::UITree tree_;
  FusionRootBase* root_;
};
