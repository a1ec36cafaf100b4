#pragma once
// ConfigurationMenu: the dungeon's tabbed screen (eMenuType Configuration),
// opened with the option key. A head bar of tabs runs across the top of a
// dark shade; one page shows at a time, and the tab keys go from page to
// page, from the last back to the first. Which pages are offered follows the
// game's progress and the route: the message backlog, the world map and the
// encyclopedia (once the story has come that far), the settings, the key
// configuration, the character change (in a stronghold) and one give-up page
// by the route's story. Back (or function 3) closes the menu.
//
// The world-map page hosts the map's screen (VendalMapWindow), the
// encyclopedia's page the encyclopedia (DictionaryWindow), the key page the
// key configuration (KeyConfigWindow). A page that ends the floor's turn (a confirmed
// give-up or character change) leaves a request and closes every menu.
//
// The menu controller opens it with the page wanted (a page not offered
// gives the first). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/menu.h"
#include "game/ui/uitree.h"

class BacklogMessageWindow;
class CActor;
class GameSettingWindow;
class GameVarStore;
class GiveUpWindow;
struct RouteDesc;
namespace Orrin::UI {
class ConfigurationRoot;
}

class ConfigurationMenu final : public Menu {
 public:
  // The page ids: the window set holds the pages by id.
  enum Page : int32_t {
    BacklogPage = 0,
    WorldMapPage = 1,
    DictionaryPage = 2,
    SettingsPage = 3,
    KeyConfigPage = 4,
    CharacterPage = 5,
    GiveUpPage = 6,  // the main story's
    KelvanerenGiveUpPage = 7,
    ScrivletGiveUpPage = 8,
    BramwoldGiveUpPage = 9,
    OrvannaGiveUpPage = 10,
    PageCount = 11,
  };
  // The give-up page's tab on a stronghold floor, and on any other.
  static constexpr int32_t kStrongholdGiveUpTab = 6;
  static constexpr int32_t kGiveUpTab = 7;

  ConfigurationMenu(DungeonMenuController& controller, DungeonMenuHost host);
  ~ConfigurationMenu() override;

  // The route being played (none: the main story's rules, no stronghold).
  void SetRouteSource(std::function<const RouteDesc*()> route) { route_ = std::move(route); }

  eMenuType GetMenuType() const override { return eMenuType::Configuration; }
  // The page shown.
  int32_t GetResult() const override { return page_; }
  bool StepFade(float dt) override;
  void Draw() override;
  void Open(int32_t parameter) override;
  void Close() override;
  int32_t Update(float dt) override;
  void SetContext(CActor* player) override { player_ = player; }
  void ClearRequest() override { request_ = false; }
  bool HasRequest() const override { return request_; }

  // The pages offered for the flags and the route, in tab order.
  static std::vector<int32_t> OfferedPages(const GameVarStore* flags, const RouteDesc* route);

  // The page at a position of the page list; below 0 the last, past the end the first.
  void SelectTab(int32_t index);
  // Shows the tabs of the offered pages only and lays the bar out.
  void RefreshTabs();
  // Hides or shows the head bar and the pages' container, while a page or
  // the floor's exit asks a question.
  void SetSubWindowHidden(bool hidden);
  // A page's decision ends the floor's turn: the menu leaves a request and
  // closes every menu at its next update.
  void RequestCloseAll() { request_ = close_ = true; }

  DungeonMenuController& GetController() const { return controller_; }
  const DungeonMenuHost& GetHost() const { return host_; }
  const RouteDesc* GetRoute() const { return route_ ? route_() : nullptr; }
  bool IsStrongholdFloor() const;
  CActor* GetPlayer() const { return player_; }

  const std::vector<int32_t>& GetPageList() const { return pages_; }
  int32_t GetTabIndex() const { return tabIndex_; }
  Orrin::UI::ConfigurationRoot* GetRoot() const { return root_; }
  BacklogMessageWindow* GetBacklog() const { return backlog_; }
  GameSettingWindow* GetSettings() const { return settings_; }
  // The options window a story scene opens: the same rows without the menu.
  GameSettingWindow& GetStorySettings() const { return *storySettings_; }
  MenuWindow* GetPage(int32_t page) const { return page >= 0 && page < PageCount ? pageWindows_[page] : nullptr; }

 private:
  // Shows the page at the list position: selected in the set, its tab highlighted.
  void ShowTab(int32_t index);

  DungeonMenuController& controller_;
  DungeonMenuHost host_;
  std::function<const RouteDesc*()> route_;
  CActor* player_ = nullptr;
  bool request_ = false;
  bool close_ = false;
  int32_t page_ = 0;
  int32_t tabIndex_ = 0;
  std::vector<int32_t> pages_;
  MenuWindowSet windows_;
  MenuWindow* pageWindows_[PageCount] = {};
  BacklogMessageWindow* backlog_ = nullptr;
  GameSettingWindow* settings_ = nullptr;
  std::unique_ptr<GameSettingWindow> storySettings_;
  Orrin::UI::UITree tree_;
  Orrin::UI::ConfigurationRoot* root_ = nullptr;
};
