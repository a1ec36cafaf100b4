#include "game/menu/configurationmenu.h"

#include <algorithm>
#include <memory>

#include "engine/graphics/ispritedraw.h"
#include "game/menu/backlogmessagewindow.h"
#include "game/services/gameservices.h"
#include "game/ui/configurationroot.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"

ConfigurationMenu::ConfigurationMenu() {
  auto backlog = std::make_unique<BacklogMessageWindow>();
  backlog_ = backlog.get();
  windows_.Add(std::move(backlog));
  root_ = new Orrin::UI::ConfigurationRoot();
  tree_.SetRoot(root_);
}

ConfigurationMenu::~ConfigurationMenu() = default;

void ConfigurationMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  page_ = std::max(parameter, 0);
  // The built pages in tab order: the backlog is offered always.
  pages_.assign({BacklogPage});
  const auto wanted = std::find(pages_.begin(), pages_.end(), page_);
  ShowTab(wanted != pages_.end() ? static_cast<int32_t>(wanted - pages_.begin()) : 0);
  RefreshTabs();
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
  ShowTab(index < 0 ? count - 1 : index >= count ? 0 : index);
}

void ConfigurationMenu::RefreshTabs() {
  Orrin::UI::HeadBar* bar = root_->GetHeadBar();
  for (int32_t tab = 0; tab < Orrin::UI::HeadBar::kTabCount; ++tab) bar->SetTabVisible(tab, false);
  // A page's tab is the one of its id.
  for (int32_t page : pages_) bar->SetTabVisible(page, true);
  bar->CollectVisibleTabs();
}

int32_t ConfigurationMenu::Update(float) {
  using namespace Orrin::UI;
  if (windows_.PollSelected() < 0) {
    if (MenuKeyPressed(MenuCancel) || MenuKeyPressed(MenuFunction3)) {
      UIServices::get().PlaySe(SoundCancel);
      return MenuCode::CloseAll;
    }
    if (MenuKeyPressed(MenuTabLeft)) {
      SelectTab(tabIndex_ - 1);
      UIServices::get().PlaySe(SoundCursor);
    } else if (MenuKeyPressed(MenuTabRight)) {
      SelectTab(tabIndex_ + 1);
      UIServices::get().PlaySe(SoundCursor);
    }
  }
  return MenuCode::Stay;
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
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::Get().sprites;
  if (sprites == nullptr) return;
  const vx::Color colour = sprites->getColor();
  sprites->setColor(colour.r, colour.g, colour.b, fade);
  windows_.DrawSelected();
  sprites->setColor(colour.r, colour.g, colour.b, colour.a);
}
