/*
 * Ties a UI root's visibility to a menu's Open and Close, and supplies the roots of two such
 * menus, the gallery and the crafting shop. A root comes in through the constructor or is built by
 * a factory on the first Open and kept for later ones. StepFade runs the tree, Draw shows it only
 * in the Open state, and Update polls the root's IsDone to close every menu. With a factory, root_
 * is null until the first Open, which is why Close and Update test it.
 */
#include "game/menu/screenshellmenu.h"

#include <utility>

#include "game/ui/craftshop/appraise/obbertfusionappraisal.h"
#include "game/ui/craftshop/blend/obbertfusionblending.h"
#include "game/ui/craftshop/combine/obbertfusioncombine.h"
#include "game/ui/craftshop/dismantle/obbertfusiondismantle.h"
#include "game/ui/craftshop/fusion/obbertfusionfusion.h"
#include "game/ui/craftshop/obbertfusionroot.h"
#include "game/ui/gallery/cutinmenu.h"
#include "game/ui/gallery/galleryroot.h"
#include "game/ui/gallery/scenemenu.h"
#include "game/ui/gallery/rankingmenu.h"

ScreenShellMenu::ScreenShellMenu(eMenuType type, LeavableRootBase* root) : type_(type) { SetRoot(root); }

ScreenShellMenu::ScreenShellMenu(eMenuType type, LeavableRootBase* root, std::function<LeavableRootBase*()> makeRoot)
    : type_(type), makeRoot_(std::move(makeRoot)) {
  // A root handed in is the caller's to look at from the start.
  if (root != nullptr) SetRoot(root);
}

// Needs a non-null root, which it dereferences. The root starts hidden, so nothing of it shows
// until Open calls Show.
void ScreenShellMenu::SetRoot(LeavableRootBase* root) {
  root_ = root;
  tree_.SetRoot(root_);
  root_->Hide();
}

// The factory runs at most once, as later calls find root_ set. The constructor without a factory
// leaves makeRoot_ empty, which works only because it has already set the root.
void ScreenShellMenu::MakeRoot() {
  if (root_ == nullptr) SetRoot(makeRoot_());
}

bool ScreenShellMenu::StepFade(float dt) {
  tree_.Update(dt);
  return StepWithoutFade();
}

void ScreenShellMenu::Draw() {
  if (GetState() == MenuState::Open) tree_.Draw();
}

void ScreenShellMenu::Open(int32_t parameter) {
  MakeRoot();
  Menu::Open(parameter);
  root_->Show();
}

void ScreenShellMenu::Close() {
  Menu::Close();
  if (root_ != nullptr) root_->Hide();
  LockKeysUntilReleased();
}

int32_t ScreenShellMenu::Update(float) {
  return root_ != nullptr && root_->IsDone() ? MenuCode::CloseAll : MenuCode::Stay;
}

namespace {

// The gallery with its three screens: records, scene replay, cut-ins.
Orrin::UI::VendalmoorChroniclesRoot* NewGalleryRoot(Orrin::UI::ResultRouteSource routes) {
  return new Orrin::UI::VendalmoorChroniclesRoot(
      {new Orrin::UI::VCRankingMenu(std::move(routes)), new Orrin::UI::VCSceneSelectMenu(), new Orrin::UI::VCCutInsMenu()});
}

}  // namespace

VendalmoorChroniclesMenu::VendalmoorChroniclesMenu(ChroniclesRootBase* root, std::function<const RouteDescSet*()> routes)
    : ScreenShellMenu(eMenuType::VendalmoorChronicles, root,
                      [routes = std::move(routes)]() -> LeavableRootBase* { return NewGalleryRoot(routes); }) {}

void VendalmoorChroniclesMenu::Open(int32_t parameter) {
  ScreenShellMenu::Open(parameter);
  // Has to follow the base Open, which makes the root on the first visit; before that GetRoot can
  // be null. The cast requires the factory's root to be a ChroniclesRootBase too.
  static_cast<ChroniclesRootBase*>(GetRoot())->PlayBackgroundSlide();
}

namespace {

// The shop with the service screens it has so far.
Orrin::UI::ObbertFusionRoot* NewCraftShopRoot() {
  auto* root = new Orrin::UI::ObbertFusionRoot();
  // Both blending services use one screen class, told apart by its argument.
  root->SetService(Orrin::UI::ServiceBlendItems, new Orrin::UI::ObbertFusionBlendingMenu(0));
  root->SetService(Orrin::UI::ServiceBlendEquipment, new Orrin::UI::ObbertFusionBlendingMenu(1));
  root->SetService(Orrin::UI::ServiceCombine, new Orrin::UI::ObbertFusionCombineMenu());
  root->SetService(Orrin::UI::ServiceAppraisal, new Orrin::UI::ObbertFusionAppraisalMenu());
  root->SetService(Orrin::UI::ServiceDismantle, new Orrin::UI::ObbertFusionDismantleMenu());
  root->SetService(Orrin::UI::ServiceFusion, new Orrin::UI::ObbertFusionFusionMenu());
  return root;
}

}  // namespace

ObbertFusionMenu::ObbertFusionMenu(LeavableRootBase* root)
    : ScreenShellMenu(eMenuType::ObbertFusion, root, NewCraftShopRoot) {}
