#pragma once
// ConfigurationMenu: the dungeon's tabbed screen (eMenuType Configuration),
// opened with the option key. A head bar of tabs runs across the top of a
// dark shade; one page shows at a time, and the tab keys go from page to
// page. Of its pages the message backlog (page 0, every line the dungeon
// log kept) is built; the others (world map, encyclopedia, settings, key
// configuration, character change, giving up) have no window yet and are
// not offered. Back (or function 3) closes the menu.
//
// The menu controller opens it with the page wanted (a page not offered
// gives the first). Main thread only.
#include <cstdint>
#include <vector>

#include "game/menu/menu.h"
#include "game/ui/uitree.h"

class BacklogMessageWindow;
namespace Orrin::UI {
class ConfigurationRoot;
}

class ConfigurationMenu final : public Menu {
 public:
  // The page ids: the window set holds the built pages by id.
  enum Page : int32_t { BacklogPage = 0 };

  ConfigurationMenu();
  ~ConfigurationMenu() override;

  eMenuType GetMenuType() const override { return eMenuType::Configuration; }
  // The page shown.
  int32_t GetResult() const override { return page_; }
  bool StepFade(float dt) override;
  void Draw() override;
  void Open(int32_t parameter) override;
  void Close() override;
  int32_t Update(float dt) override;

  // The page at a position of the page list; below 0 the last, past the end the first.
  void SelectTab(int32_t index);
  // Shows the tabs of the offered pages only and lays the bar out.
  void RefreshTabs();

  const std::vector<int32_t>& GetPageList() const { return pages_; }
  int32_t GetTabIndex() const { return tabIndex_; }
  Orrin::UI::ConfigurationRoot* GetRoot() const { return root_; }
  BacklogMessageWindow* GetBacklog() const { return backlog_; }

 private:
  // Shows the page at the list position: selected in the set, its tab highlighted.
  void ShowTab(int32_t index);

  int32_t page_ = 0;
  int32_t tabIndex_ = 0;
  std::vector<int32_t> pages_;
  MenuWindowSet windows_;
  BacklogMessageWindow* backlog_ = nullptr;
  Orrin::UI::UITree tree_;
  Orrin::UI::ConfigurationRoot* root_ = nullptr;
};
