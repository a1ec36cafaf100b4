/*
 * Builds all the pages once and works out at each opening which of them are offered. Two values
 * are kept in step: page_ is a fixed page id, while tabIndex_ is a position in the offered list,
 * so they differ as soon as a page is left out. StepFade advances the tree and the selected page,
 * Update polls that page before reading the tab and cancel keys, and Draw lays the page over the
 * bar with the same fade.
 */
#include "game/menu/configurationmenu.h"

#include <algorithm>
#include <memory>

#include "engine/graphics/ispritedraw.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeonmap.h"
#include "game/menu/backlogmessagewindow.h"
#include "game/menu/characterselectwindow.h"
#include "game/menu/dictionarywindow.h"
#include "game/menu/gamesettingwindow.h"
#include "game/menu/giveupwindow.h"
#include "game/menu/keyconfigwindow.h"
#include "game/menu/vendalmapwindow.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/ui/configurationroot.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"

namespace {

// The side story whose give-up page waits for its chapter.
constexpr int32_t kLateGiveUpStory = 3;
// The side story whose character change waits for its chapter.
constexpr int32_t kLateCharacterStory = 5;

// A missing flag store reads as every flag unset, so the pages that wait for the story stay away.
bool ConfigFlagSet(const GameVarStore* flags, eGF flag) { return flags != nullptr && flags->GetFlag(flag); }

}  // namespace

ConfigurationMenu::ConfigurationMenu(DungeonMenuController& controller, DungeonMenuHost host)
    : controller_(controller), host_(std::move(host)) {
  const auto add = [this](int32_t page, std::unique_ptr<MenuWindow> window) {
    // The plain pointer is taken before the window moves into the set, which owns it from then on.
    pageWindows_[page] = window.get();
    windows_.Add(std::move(window));
  };
  auto backlog = std::make_unique<BacklogMessageWindow>();
  backlog_ = backlog.get();
  // The pages are added in the order of their ids, because Select is later given the id.
  add(BacklogPage, std::move(backlog));
  add(WorldMapPage, std::make_unique<VendalMapWindow>(*this));
  add(DictionaryPage, std::make_unique<DictionaryWindow>());
  auto settings = std::make_unique<GameSettingWindow>(this, host_.map);
  settings_ = settings.get();
  add(SettingsPage, std::move(settings));
  // Kept out of the page set and given no owning menu, since it is opened without this one.
  storySettings_ = std::make_unique<GameSettingWindow>(nullptr, host_.map);
  add(KeyConfigPage, std::make_unique<KeyConfigWindow>());
  add(CharacterPage, std::make_unique<CharacterSelectWindow>(*this));
  add(GiveUpPage, std::make_unique<GiveUpWindow>(*this));
  for (int32_t page = KelvanerenGiveUpPage; page <= OrvannaGiveUpPage; ++page) {
    // Page 7 takes story 1 and page 10 story 4; FindStory must know all four, as its result is
    // dereferenced.
    add(page, std::make_unique<SubStoryGiveUpWindow>(
                  *this, *SubStoryGiveUpWindow::FindStory(page - KelvanerenGiveUpPage + 1)));
  }
  root_ = new Orrin::UI::ConfigurationRoot();
  tree_.SetRoot(root_);
}

ConfigurationMenu::~ConfigurationMenu() = default;

std::vector<int32_t> ConfigurationMenu::OfferedPages(const GameVarStore* flags, const RouteDesc* route) {
  std::vector<int32_t> pages{BacklogPage};
  if (ConfigFlagSet(flags, eGF::npc_mornstel_02)) {
    pages.push_back(WorldMapPage);
    pages.push_back(DictionaryPage);
  }
  pages.push_back(SettingsPage);
  pages.push_back(KeyConfigPage);
  const int32_t story = route != nullptr ? route->storyType : 0;
  if (route != nullptr && route->stronghold &&
      (story != kLateCharacterStory || ConfigFlagSet(flags, eGF::ZEPH_CR_Main_01))) {
    pages.push_back(CharacterPage);
  }
  if (story == kLateGiveUpStory && !ConfigFlagSet(flags, eGF::npc_pelgrith_01)) return pages;
  // Story 2 gives 7 + 2 - 1 = page 8; a story FindStory does not know gets the main story's page.
  pages.push_back(SubStoryGiveUpWindow::FindStory(story) != nullptr ? KelvanerenGiveUpPage + story - 1 : GiveUpPage);
  return pages;
}

bool ConfigurationMenu::IsStrongholdFloor() const {
  const CDungeonMap* map = host_.map ? host_.map() : nullptr;
  return map != nullptr && map->floorType_ == eFloorType::Stronghold;
}

void ConfigurationMenu::Open(int32_t parameter) {
  request_ = close_ = false;
  Menu::Open(parameter);
  page_ = std::max(parameter, 0);
  const GameData* game = GameServices::getInstance().gameData;
  pages_ = OfferedPages(game != nullptr ? &game->vars : nullptr, GetRoute());
  SetSubWindowHidden(false);
  const auto wanted = std::find(pages_.begin(), pages_.end(), page_);
  // With the pages 0, 3, 4 and 6 offered, a wish for page 4 gives position 2, and a wish for page
  // 2 falls back to position 0. The backlog is always offered, so the list is never empty here.
  const auto index = wanted != pages_.end() ? static_cast<int32_t>(wanted - pages_.begin()) : 0;
  tabIndex_ = index;
  page_ = pages_[static_cast<size_t>(index)];
  windows_.Select(page_);
  RefreshTabs();
  // The highlight takes a position among the visible tabs, so RefreshTabs has to collect them
  // first.
  root_->GetHeadBar()->HighlightTab(tabIndex_);
  windows_.OpenSelected();
  LockKeysUntilReleased();
}

void ConfigurationMenu::Close() {
  windows_.CloseSelected();
  Menu::Close();
}

void ConfigurationMenu::ShowTab(int32_t index) {
  tabIndex_ = index;
  page_ = pages_[static_cast<size_t>(index)];
  windows_.Select(page_);
  root_->GetHeadBar()->HighlightTab(index);
}

void ConfigurationMenu::SelectTab(int32_t index) {
  if (pages_.empty()) return;
  const auto count = static_cast<int32_t>(pages_.size());
  // With five pages, -1 goes to position 4 and 5 goes to position 0.
  ShowTab(index < 0 ? count - 1 : index >= count ? 0 : index);
}

void ConfigurationMenu::RefreshTabs() {
  Orrin::UI::HeadBar* bar = root_->GetHeadBar();
  for (int32_t tab = 0; tab < Orrin::UI::HeadBar::kTabCount; ++tab) bar->SetTabVisible(tab, false);
  // Pages up to the character change show the tab of their id; every
  // give-up page the tab of the floor's kind.
  const int32_t giveUpTab = IsStrongholdFloor() ? kStrongholdGiveUpTab : kGiveUpTab;
  // Page 5 shows tab 5, but page 8 shows tab 6 on a stronghold floor and tab 7 elsewhere. At most
  // one give-up page is offered, so the shared tab stands for one page.
  for (int32_t page : pages_) bar->SetTabVisible(page < GiveUpPage ? page : giveUpTab, true);
  bar->CollectVisibleTabs();
}

void ConfigurationMenu::SetSubWindowHidden(bool hidden) {
  Orrin::UI::UIObject* container = root_->GetContainer();
  if (container == nullptr) return;
  if (hidden) {
    container->Hide();
  } else {
    container->Show();
  }
}

int32_t ConfigurationMenu::Update(float) {
  using namespace Orrin::UI;
  // The poll must come before the test of close_: a page may call RequestCloseAll during it, and
  // the keys are then skipped and the menus closed in this same update.
  if (windows_.PollSelected() < 0 && !close_) {
    if (MenuKeyPressed(MenuCancel) || MenuKeyPressed(MenuFunction3)) {
      UIServices::getInstance().PlaySe(SoundCancel);
      return MenuCode::CloseAll;
    }
    if (MenuKeyPressed(MenuTabLeft)) {
      SelectTab(tabIndex_ - 1);
      UIServices::getInstance().PlaySe(SoundCursor);
    } else if (MenuKeyPressed(MenuTabRight)) {
      SelectTab(tabIndex_ + 1);
      UIServices::getInstance().PlaySe(SoundCursor);
    }
  }
  return close_ ? MenuCode::CloseAll : MenuCode::Stay;
}

bool ConfigurationMenu::StepFade(float dt) {
  tree_.Update(dt);
  windows_.UpdateSelected(dt);
  return Menu::StepFade(dt);
}

void ConfigurationMenu::Draw() {
  const float fade = GetFade();
  if (fade <= 0.0f) return;
  root_->SetAlpha(fade);
  tree_.Draw();
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  if (sprites == nullptr) return;
  const vx::Color colour = sprites->getColor();
  // The pages draw with whatever colour the sprite drawer holds, so the fade goes in as its alpha
  // and the old colour is put back afterwards for later drawing.
  sprites->setColor(colour.r, colour.g, colour.b, fade);
  windows_.DrawSelected();
  sprites->setColor(colour.r, colour.g, colour.b, colour.a);
}
