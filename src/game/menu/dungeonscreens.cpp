/*
 * Assembles the story scene, head-up display and menu controller of one dungeon visit and offers
 * them to the visit through the IVisitScreens interface. Build makes the three objects and ties
 * them to the visit with callbacks, StartStories initialises the scene, and CreateMenus fills the
 * controller and hands the menus their data sources. Floor events reach the controller through a
 * thin adapter that turns menu numbers into typed lookups. The callbacks hold the visit by
 * reference, so it must outlive the screens that call them. Release goes part by part, with links
 * between the parts cut before their targets are destroyed.
 */
#include "game/menu/dungeonscreens.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/adventure/adventurescene.h"
#include "game/adventure/adventuresystem.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/menutype.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/floormenus.h"
#include "game/dungeon/playercontrolrules.h"
#include "game/menu/crossmenu.h"
#include "game/menu/dialogwindow.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/floorscreens.h"
#include "game/menu/inventorymenu.h"
#include "game/menu/merchandisemenu.h"
#include "game/menu/orbdescwindow.h"
#include "game/menu/resultsummarymenu.h"
#include "game/services/gameservices.h"
#include "game/ui/hud/hudcontroller.h"
#include "vx/system/logging.h"

// The floor code sees only the interface's constants, and the adapter passes the numbers on
// unconverted. These checks stop the build if the two sides drift apart.
static_assert(IFloorMenus::kYesNoDialog == DialogWindow::YesNo);
static_assert(IFloorMenus::kNoAnswer == DialogWindow::NoAnswer);
static_assert(IFloorMenus::kFirstAnswer == DialogWindow::First);
static_assert(IFloorMenus::kNoOrbRow == COrbDescWindow::kNoRow);

namespace {

// The floor events' view of the visit's menu controller.
class DungeonScreensMenus final : public IFloorMenus {
 public:
  explicit DungeonScreensMenus(DungeonMenuController& menus) : menus_(menus) {}

  void Open(int32_t menu, int32_t parameter) override { menus_.Open(menu, parameter); }
  bool IsOpen() const override { return menus_.IsOpen(); }
  // Tells whether this one menu is open, not whether it is current. A number outside the menu
  // range answers false instead of indexing the array.
  bool IsMenuOpen(int32_t menu) const override {
    const Menu* shown = IsMenuIndex(menu) ? menus_.GetMenu(static_cast<eMenuType>(menu)) : nullptr;
    return shown != nullptr && shown->IsOpen();
  }
  bool HasCurrentMenu() const override { return menus_.GetCurrent() != nullptr; }
  void ClearRequests() override { menus_.ClearRequests(); }
  void ShowDialog(const std::string& text, int32_t kind, bool sounds, bool ownCancel, bool dim,
                  bool cursorOnNo) override {
    menus_.ShowDialog(text, kind, sounds, ownCancel, dim, cursorOnNo);
  }
  int32_t GetDialogResult() const override { return menus_.GetDialogResult(); }
  void CloseDialog() override { menus_.CloseDialog(); }
  void ShowNameInput(const std::vector<std::string>& strings) override { menus_.ShowNameInput(strings); }
  bool IsChoiceActive() const override { return menus_.IsChoiceActive(); }
  uint8_t GetChoiceResult() const override { return menus_.GetChoiceResult(); }
  void SetGachaList(std::vector<int32_t> list) override { menus_.SetGachaList(std::move(list)); }
  // Without an orb window in the slot the item is dropped, and GetOrbWindowCursor then answers
  // kNoRow.
  void SetOrbWindowItem(IItemImpl* item) override {
    if (auto* window = dynamic_cast<COrbDescWindow*>(menus_.GetMenu(eMenuType::OrbDescMenu))) window->SetItem(item);
  }
  int32_t GetOrbWindowCursor() const override {
    const auto* window = dynamic_cast<const COrbDescWindow*>(menus_.GetMenu(eMenuType::OrbDescMenu));
    return window != nullptr ? window->GetCursor() : COrbDescWindow::kNoRow;
  }
  // Null means either that nothing is selected or that the slot holds no inventory menu; callers
  // cannot tell the two apart.
  IItemImpl* GetInventorySelection() const override {
    const auto* inventory = dynamic_cast<const CInventoryMenu*>(menus_.GetMenu(eMenuType::Inventory));
    return inventory != nullptr ? inventory->GetSelection() : nullptr;
  }
  IItemImpl* GetMerchandiseItem() const override {
    const auto* shop = dynamic_cast<const CMerchandiseMenu*>(menus_.GetMenu(eMenuType::MerchandiseMenu));
    return shop != nullptr ? shop->GetLastItem() : nullptr;
  }

 private:
  // Not owned: the adapter has to be destroyed before the controller.
  DungeonMenuController& menus_;
};

// Null when there is no controller or when the summary's slot is empty or holds another class, so
// callers need just one check.
CResultSummaryMenu* DungeonScreensSummary(DungeonMenuController* menus) {
  return menus != nullptr ? dynamic_cast<CResultSummaryMenu*>(menus->GetMenu(eMenuType::ResultSummaryMenu)) : nullptr;
}

// The methods that test their pointer may be called before Build or after a release. Those that
// use hud_, menus_ or adventure_ directly need the part to exist.
class DungeonScreens final : public IVisitScreens {
 public:
  // Comes before StartStories and CreateMenus, which use the objects made here. The menu host is
  // set now, while the menus themselves are made later. False means the display could not be
  // created; the objects made so far stay until they are released.
  bool Build(CDungeon& visit) override {
    adventure_ = std::make_unique<CAdventureScene>(GameServices::getInstance().textures);
    Orrin::UI::HudHost hudHost;
    // The display gets the map pointer as it is at this moment, whereas the route and the floor
    // descriptions are looked up at each call and so follow the visit from floor to floor.
    hudHost.state.map = visit.GetMap();
    hudHost.state.game = GameServices::getInstance().gameData;
    hudHost.state.route = [&visit] { return visit.GetCurrentDungeonRecord(); };
    hudHost.state.floorDescriptions = [&visit]() -> const DungeonDescSet* { return visit.GetDescriptions(); };
    hudHost.timeLimitMinutes = [&visit] { return CurrentRouteTimeLimit(visit); };
    hud_ = std::make_unique<HUDController>(std::move(hudHost));
    menus_ = std::make_unique<DungeonMenuController>();
    // The adapter takes a reference to the controller, so the controller is made first.
    floorMenus_ = std::make_unique<DungeonScreensMenus>(*menus_);
    DungeonMenuHost menuHost;
    menuHost.map = [&visit] { return visit.GetMap(); };
    menuHost.setOutcome = [&visit](uint32_t flags) { visit.SetOutcome(flags); };
    // Captures this and not the display itself, so the menus get null once ReleaseHud has run.
    menuHost.hud = [this] { return hud_.get(); };
    menuHost.routes = [&visit] { return &visit.GetRoutes(); };
    menuHost.zoneName = [&visit]() -> const char* {
      const DungeonDescSet* desc = visit.GetDescriptions();
      // A visit without floor descriptions answers null here and -1 for the zone id below, the
      // same values the controller gives for an unset field.
      return desc ? desc->GetZoneName() : nullptr;
    };
    menuHost.zoneId = [&visit] {
      const DungeonDescSet* desc = visit.GetDescriptions();
      return desc ? desc->GetZoneId() : -1;
    };
    menuHost.script = [&visit] { return visit.GetLuaState(); };
    menus_->SetHost(std::move(menuHost));
    if (!hud_->Create()) {
      VX_LOG_ERROR << "Dungeon: the HUD cannot be made";
      return false;
    }
    return true;
  }

  bool StartStories(ScriptManager& scripts) override {
    const GameServices& gameServices = GameServices::getInstance();
    if (!adventure_->Initialize(&scripts, AdventureServicesOf(gameServices), gameServices.renderer)) {
      VX_LOG_ERROR << "Dungeon: the adventure scene cannot be initialised";
      return false;
    }
    return true;
  }

  // The controller's menus are made first, because each source set afterwards is handed to a menu
  // found in its slot. A slot without the expected class is passed over and does not make the call
  // fail.
  bool CreateMenus(CDungeon& visit) override {
    if (!menus_->CreateMenus(CActionManager::GetInstance())) {
      VX_LOG_ERROR << "Dungeon: the menus cannot be made";
      return false;
    }
    // The stair menu offers no suspending on the route's last floor, and the
    // configuration menu's pages follow the route.
    menus_->SetRouteSource([&visit] { return visit.GetCurrentDungeonRecord(); });
    // The cross menu's crafting-shop arm follows the route and the floor.
    if (auto* cross = dynamic_cast<CCrossMenu*>(menus_->GetMenu(eMenuType::Cross))) {
      cross->SetRouteSource([&visit] { return visit.GetCurrentDungeonRecord(); });
      // Asked anew at each call, so the answer follows the current floor; without descriptions,
      // crafting counts as disabled.
      cross->SetFloorCraftingSource([&visit] {
        const DungeonDescSet* desc = visit.GetDescriptions();
        return desc != nullptr && desc->IsCraftingEnabled();
      });
    }
    // A story scene's settings key opens the configuration menu's options window of its own.
    adventure_->GetSystem().SetSettingsWindow(menus_->GetStorySettingsWindow());
    // The result summary reads the route, the route table and the outcome of this visit.
    if (CResultSummaryMenu* summary = DungeonScreensSummary(menus_.get())) {
      // The summary gets functions instead of values, so it reads the route and the outcome as
      // they stand when it asks, not as they were when the menus were made.
      summary->SetRouteSource([&visit] { return visit.GetCurrentDungeonRecord(); });
      summary->SetRouteTableSource([&visit] { return &visit.GetRoutes(); });
      summary->SetOutcomeSource([&visit] { return visit.GetOutcome(); });
    }
    return true;
  }

  // The order matters: the story system is holding a window that belongs to the configuration
  // menu, and the adapter refers to the controller. Both links go before the controller does.
  // Calling it again is harmless, as each step accepts a part already gone.
  void ReleaseMenus() override {
    if (adventure_) adventure_->GetSystem().SetSettingsWindow(nullptr);
    floorMenus_.reset();
    menus_.reset();
  }
  void ReleaseHud() override { hud_.reset(); }
  // Ends only a running story, and keeps the scene for ReleaseStories.
  void EndStory() override {
    if (adventure_ && adventure_->GetSystem().IsRunning()) adventure_->GetSystem().End();
  }
  void ReleaseStories() override { adventure_.reset(); }

  void ChangeHudActor(int32_t actorType) override {
    if (hud_) hud_->ChangeActor(actorType);
  }
  void SetHudHidden(bool hidden) override {
    if (hud_) hud_->SetHidden(hidden);
  }
  void RefreshEquipmentFrames(int32_t which) override {
    if (hud_) hud_->RefreshEquipmentFrames(which);
  }
  void ShowFloorFrame(const CActor* player) override { hud_->ShowFloorFrame(player); }
  void UpdateHud(float dt) override { hud_->Update(dt); }
  void DrawHud() override {
    // The cover state is set again on every draw, just before the display uses it, so it follows
    // menus and stories that opened or closed since the last frame.
    hud_->SetFloorFrameCovered(menus_->IsOpen() || (adventure_ && adventure_->GetSystem().IsRunning()));
    hud_->Draw();
  }

  bool MenusOpen() const override { return menus_->IsOpen(); }
  void UpdateMenus(float dt) override {
    // Update runs only during a visit. Its true answer, given once all menus have faded and
    // neither dialog nor list is shown, is what ends the visit and brings the minimap back.
    if (menus_->IsOpen() && menus_->Update(dt)) menus_->EndSession();
  }
  void DrawMenus() override { menus_->Draw(); }
  void CloseMenuDialog() override {
    if (menus_) menus_->CloseDialog();
  }
  void ClearMenuFloorFlags() override { menus_->ClearFlagHighBits(); }
  void SetMenuPlayer(CActor* player) override { menus_->SetContext(player); }
  void SetConfigSubWindowHidden(bool hidden) override { menus_->SetConfigSubWindowHidden(hidden); }
  // The record is passed on by pointer, so the caller keeps it alive while the summary may read
  // it. OpenResult shows the summary and sets no record itself.
  void SetResult(const RunResult* result) override {
    if (CResultSummaryMenu* summary = DungeonScreensSummary(menus_.get())) summary->SetResultRecord(result);
  }
  void OpenResult() override { menus_->Open(eMenuType::ResultSummaryMenu, 0); }
  IFloorMenus* FloorMenus() override { return floorMenus_.get(); }

  IStoryScenes* Stories() override { return adventure_ ? &adventure_->GetSystem() : nullptr; }
  bool StoryFullScreen() const override { return adventure_ && adventure_->GetSystem().IsMoviePlaying(); }
  bool StoryCoversScreen() const override { return adventure_ && adventure_->GetSystem().CoversScreen(); }
  void UpdateStory(float dt) override { adventure_->GetSystem().Update(dt); }
  void PrepareStoryFilters() override { adventure_->GetSystem().PrepareFilters(); }
  void DrawStory() override { adventure_->GetSystem().Draw(); }
  void ResumeStory() override {
    if (adventure_) adventure_->GetSystem().OnResume();
  }

  // The floor screens are a shared object that gets plain pointers to this visit's controller and
  // display. DetachPlayerScreens has to run before either is released, or the shared object would
  // be left with pointers to destroyed parts.
  IPlayerScreens* AttachPlayerScreens() override {
    FloorScreens& screens = TheFloorScreens();
    screens.Attach(menus_.get(), hud_.get());
    return &screens;
  }
  void DetachPlayerScreens() override { TheFloorScreens().Attach(nullptr, nullptr); }
  IShopDialog* ShopDialog() override { return TheFloorScreens().ShopDialog(); }

  HUDController* Hud() const override { return hud_.get(); }
  DungeonMenuController* Menus() const override { return menus_.get(); }
  CAdventureSystem* Story() const override { return adventure_ ? &adventure_->GetSystem() : nullptr; }

 private:
  // Members are destroyed in reverse order, so the adapter goes before the controller it refers
  // to, and the controller before the display and the scene.
  std::unique_ptr<CAdventureScene> adventure_;
  std::unique_ptr<HUDController> hud_;
  std::unique_ptr<DungeonMenuController> menus_;
  std::unique_ptr<DungeonScreensMenus> floorMenus_;
};

}  // namespace

std::unique_ptr<IVisitScreens> MakeVisitScreens() { return std::make_unique<DungeonScreens>(); }
