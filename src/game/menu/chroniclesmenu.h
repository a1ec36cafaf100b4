#pragma once
// VendalmoorChroniclesMenu: menu 18, the gallery shown as a menu (a talk
// opens it). A shell around the gallery's UI tree: it shows the root as it
// opens, hides it as it closes, and closes every menu once the root says
// the gallery is finished. No fade: fully shown the frame after opening,
// gone the frame after closing. Main thread only.
#include "game/menu/hostedroots.h"
#include "game/menu/menu.h"
#include "game/ui/uitree.h"

class VendalmoorChroniclesMenu final : public Menu {
 public:
  // The tree takes the root; without one, the stand-in (finished at once).
  explicit VendalmoorChroniclesMenu(ChroniclesRootBase* root = nullptr);

  eMenuType GetMenuType() const override { return eMenuType::VendalmoorChronicles; }
  // The tree's update, then the state without a fade.
  bool StepFade(float dt) override;
  void Draw() override;
  void Open(int32_t parameter) override;
  void Close() override;
  int32_t Update(float dt) override;
  void ClearRequest() override { root_->ClearRequest(); }
  bool HasRequest() const override { return root_->HasRequest(); }

  ChroniclesRootBase* GetRoot() const { return root_; }

 private:
  Orrin::UI::UITree tree_;
  ChroniclesRootBase* root_;
};
