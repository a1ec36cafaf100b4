/*
 * Builds a paged list of puzzles beside a panel describing the one under the cursor, and reports
 * which was picked. SetEntries keeps a pointer to the caller's list, and ShowPage fills a fixed
 * set of reused rows from it. A row that gains the cursor sends a focus message up to the window,
 * which records the entry and shows its description. Confirm and cancel messages pass through the
 * window to the root: confirm deactivates the window and keeps the entry, cancel clears the entry
 * and hides the window. The caller waits for IsDone, then reads GetChosen, where null means
 * nothing was picked.
 */
#include "game/ui/pazzleselectscreen.h"

#include <utility>

#include "game/files/textkeyhash.h"
#include "game/art/menuframes.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/ui/configurationselectwindow.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/helpbar.h"
#include "game/ui/slicedsprite.h"
#include "game/art/spriteframe.h"
#include "game/ui/textlabel.h"
#include "game/ui/uievent.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI::PazzleUIObject {

namespace {

constexpr SliceBox kPazzlePanelBorders{8.0f, 8.0f, 8.0f, 8.0f};
// The two panels touch: the list starts at 86 and is 400 wide, so the description starts at 486. A
// change to one means moving the other.
constexpr float kPazzleListX = 86.0f;
constexpr float kPazzleListWidth = 400.0f;
constexpr float kPazzleDescriptionX = 486.0f;
constexpr float kPazzleDescriptionWidth = 700.0f;
constexpr float kPazzlePanelY = 181.0f;
constexpr float kPazzlePanelHeight = 520.0f;
// Half the list panel's width, so the centred rows stand in its middle. A pitch of 58 with bars 50
// high leaves 8 between rows; row 2 starts at 34 + 2 * 58 = 150.
constexpr float kPazzleRowX = 200.0f;
constexpr float kPazzleRowTop = 34.0f;
constexpr float kPazzleRowPitch = 58.0f;
constexpr float kPazzleBarWidth = 334.0f;
constexpr float kPazzleBarHeight = 50.0f;
constexpr uint32_t kPazzleNormalBar = 0xFFFFFFFFu;
constexpr uint32_t kPazzleFocusBar = 0xFFF1FE4Eu;
// Measured from the row's centre. The bar reaches from -167 to 167, so the mark's x is 41 in from
// its left edge.
constexpr float kPazzleMarkX = -126.0f;
constexpr float kPazzleMarkY = 8.0f;
constexpr int32_t kPazzleFirstFont = 0;
constexpr int32_t kPazzleIconSheet = 8;
constexpr uint32_t kPazzleHelpText = HashFnv1String("HelpBar_routeHelp5");
constexpr const char* kPazzleTitleText = "pazzle_select_screen_title";
// The solved mark: the icon sheet's blessed mark, as the route list shows a cleared route.
constexpr UvRect kPazzleClearedMark{menuframes::kRowIcons[menuframes::BlessedMark].left,
                                    menuframes::kRowIcons[menuframes::BlessedMark].top,
                                    menuframes::kRowIcons[menuframes::BlessedMark].right,
                                    menuframes::kRowIcons[menuframes::BlessedMark].bottom};

GradientSprite* NewPazzleBar(uint32_t colour) {
  auto* bar = new GradientSprite(0, kPazzleBarWidth, kPazzleBarHeight, colour, colour, 1);
  bar->SetAlpha(0.5f);
  bar->SetAnchor(UIObject::AnchorCentre);
  return bar;
}

// Positioned in world coordinates, before the panel gets a parent; its children are placed
// relative to the panel.
SlicedSprite* NewPazzlePanel(const ScopedUITexture& atlas, float x, float width) {
  UITextureHandle handle = atlas.Share();
  auto* panel = new SlicedSprite(0, handle, kWindowFrameRect, kPazzlePanelBorders, width, kPazzlePanelHeight, 0);
  panel->SetWorldPosition(x, kPazzlePanelY);
  return panel;
}

}  // namespace

// The row number is the place on the page and not the index in the list; the same option shows a
// different entry on every page.
SelectWindow::Option::Option(int32_t row, std::vector<Toggle*>* group)
    : UIObject(0, true), Toggle(group, 0), row_(row) {}

void SelectWindow::Option::Build() {
  // Children added last come first: the bars under the name, the mark on top.
  const ScopedUITexture sheet(kMenuTextureGroup, kPazzleIconSheet, kAtlasLoadFlags);
  UITextureHandle handle = sheet.Share();
  clearedMark_ = new UISprite(0, handle, SpriteFrameDef{&kPazzleClearedMark, 0.0f, 0.0f, 0});
  clearedMark_->SetPosition(kPazzleMarkX, kPazzleMarkY);
  AddChild(clearedMark_);
  clearedMark_->SetInvisible();
  name_ = new TextLabel(0, UIServices::getInstance().Font(kPazzleFirstFont), 1, 0,
                        TextLabel::AlignCentre | TextLabel::AlignMiddle, true, false);
  name_->LocalRect() = UIRect{0.0f, 0.0f, kPazzleBarWidth, kPazzleBarHeight};
  name_->SetAnchor(AnchorCentre);
  AddChild(name_);
  focusBar_ = NewPazzleBar(kPazzleFocusBar);
  AddChild(focusBar_);
  focusBar_->SetInvisible();
  normalBar_ = NewPazzleBar(kPazzleNormalBar);
  AddChild(normalBar_);
}

// Called again for each page, so the mark is switched off as well as on; otherwise it would linger
// from the entry this row showed before.
void SelectWindow::Option::SetEntry(const PazzleDesc& entry) {
  if (name_ != nullptr) name_->SetText(entry.name);
  if (clearedMark_ == nullptr) return;
  if (entry.cleared != 0) {
    clearedMark_->SetVisible();
  } else {
    clearedMark_->SetInvisible();
  }
}

// The focus bar's visibility is the only record of focus; there is no separate flag to keep in
// step.
bool SelectWindow::Option::IsFocused() const { return focusBar_ != nullptr && focusBar_->IsVisible(); }

bool SelectWindow::Option::IsClearedMarkShown() const { return clearedMark_ != nullptr && clearedMark_->IsVisible(); }

void SelectWindow::Option::OnToggle(bool focused) {
  // The normal bar is the last child Build makes, so once it exists the focus bar does too.
  if (normalBar_ == nullptr) return;
  // Read before the bars are swapped, because the swap itself changes the answer. The message then
  // goes out only when focus is gained, not when a focused row is selected again.
  const bool was = IsFocused();
  if (focused) {
    normalBar_->SetInvisible();
    focusBar_->SetVisible();
    if (!was) SendEventToAncestors(std::make_shared<EvtSetFocusMsg>(this, this, 0));
  } else {
    normalBar_->SetVisible();
    focusBar_->SetInvisible();
  }
}

// Only the focused row reacts. Cursor movement is taken from key repeats, confirm and cancel from
// the key going down, so holding confirm does not choose through repeats.
bool SelectWindow::Option::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (!IsFocused()) return false;
  const uint32_t type = event->GetTypeId();
  if (type != EvtVKeyRepeat::kTypeId && type != EvtVKeyDown::kTypeId) return false;
  const auto& keys = static_cast<const EvtVirtualKeyMsg&>(*event);
  if (type == EvtVKeyRepeat::kTypeId) {
    // Left and right have no neighbours here: the window turns the pages.
    const bool up = keys.HasKey(MenuCursorUp);
    if (!up && !keys.HasKey(MenuCursorDown)) return false;
    Option* target = FindVisible(up ? NavDirection::Up : NavDirection::Down);
    // On a page with a single row its neighbour is the row itself: the key is consumed, but
    // nothing moves and no sound plays.
    if (target != nullptr && target != this) {
      target->Select();
      UIServices::getInstance().PlaySe(SoundCursor);
    }
    return true;
  }
  if (type != EvtVKeyDown::kTypeId) return false;
  if (keys.HasKey(MenuOk)) {
    // The window does not handle this message, so it reaches the root, which ignores the row
    // number and relies on the entry recorded as focused.
    SendEventToAncestors(std::make_shared<EvtSelectOptionMsg>(row_));
    return true;
  }
  if (keys.HasKey(MenuCancel)) {
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(0, EvtCloseRequestMsg::kCancelled));
    return true;
  }
  return false;
}

SelectWindow::SelectWindow() : UIObject(0, true) {}

void SelectWindow::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  SlicedSprite* list = NewPazzlePanel(atlas, kPazzleListX, kPazzleListWidth);
  SlicedSprite* panel = NewPazzlePanel(atlas, kPazzleDescriptionX, kPazzleDescriptionWidth);
  AddChild(new HelpBar(0, GetConstText(kPazzleHelpText)));
  AddChild(panel);
  AddChild(list);
  const bool english = GameServices::getInstance().language == GameLanguage::English;
  description_ = new TextLabel(0, UIServices::getInstance().Font(kPazzleFirstFont), 1, 0, 0, true, english);
  // The text area of 620 by 480, set in at (40, 20), leaves equal margins inside the panel of 700
  // by 520: 40 at each side, 20 above and below.
  description_->LocalRect() = UIRect{0.0f, 0.0f, 620.0f, 480.0f};
  description_->SetPosition(40.0f, 20.0f);
  panel->AddChild(description_);
  // Runs from the last row to the first, so that row 0 is added last and comes first among the
  // children.
  for (int32_t row = kRowsPerPage - 1; row >= 0; --row) {
    auto* option = new Option(row, &options_);
    option->SetPosition(kPazzleRowX, kPazzleRowTop + kPazzleRowPitch * static_cast<float>(row));
    list->AddChild(option);
    rows_[row] = option;
  }
}

int32_t SelectWindow::EntryCount() const { return entries_ != nullptr ? static_cast<int32_t>(entries_->size()) : 0; }

SelectWindow::Option* SelectWindow::GetOption(int32_t row) const {
  return row >= 0 && row < kRowsPerPage ? rows_[row] : nullptr;
}

// The list is not copied. It must outlive its use here and must not be resized meanwhile, since
// focusedEntry_ points into it; call this again after a change.
void SelectWindow::SetEntries(const std::vector<PazzleDesc>* entries) {
  entries_ = entries;
  focusedEntry_ = nullptr;
  const int32_t n = EntryCount();
  // Rounds up. If a page held 5 rows, 12 entries would give (12 + 4) / 5 = 3 pages, and the screen
  // would open on page 2, row 1, the twelfth entry.
  pageCount_ = (n + kRowsPerPage - 1) / kRowsPerPage;
  // Marks that no page is shown, which makes ShowFocused ignore any focus message until ShowPage
  // sets a real one.
  page_ = -1;
  if (description_ != nullptr) description_->SetText("");
  if (n == 0) {
    for (Option* option : rows_) {
      if (option != nullptr) option->Hide();
    }
    return;
  }
  // The screen opens on the newest puzzle: the one after those solved.
  ShowPage((n - 1) / kRowsPerPage);
  // Must follow ShowPage, which ends by putting the cursor on row 0.
  FocusRow((n - 1) % kRowsPerPage);
}

void SelectWindow::ShowPage(int32_t page) {
  // Set before the rows are filled, because the focus change at the end turns a row into an entry
  // index with it.
  page_ = page;
  const int32_t n = EntryCount();
  Option* shown[kRowsPerPage] = {};
  int32_t count = 0;
  for (int32_t row = 0; row < kRowsPerPage; ++row) {
    Option* option = rows_[row];
    if (option == nullptr) continue;
    const int32_t i = kRowsPerPage * page + row;
    if (i < n) {
      option->Show();
      option->SetEntry((*entries_)[static_cast<size_t>(i)]);
      shown[count++] = option;
    } else {
      option->Hide();
    }
  }
  // Links only the rows in use into a ring, so a short last page wraps correctly. With 3 rows, up
  // from the first gives (0 + 3 - 1) % 3 = 2, the last.
  for (int32_t k = 0; k < count; ++k) {
    shown[k]->SetNeighbour(NavDirection::Up, shown[(k + count - 1) % count]);
    shown[k]->SetNeighbour(NavDirection::Down, shown[(k + 1) % count]);
    shown[k]->SetNeighbour(NavDirection::Left, nullptr);
    shown[k]->SetNeighbour(NavDirection::Right, nullptr);
  }
  FocusRow(0);
}

void SelectWindow::FocusRow(int32_t row) {
  Option* option = GetOption(row);
  if (option == nullptr) return;
  // Every row loses the cursor first, so the focused one always reports itself.
  for (Option* other : rows_) {
    if (other != nullptr) other->OnToggle(false);
  }
  option->Select();
  // Told here too: the row's report does not reach a window shown this frame.
  ShowFocused(row);
}

// Safe to repeat for the same row, which happens when both FocusRow and the row's own message call
// it. A row without an entry leaves the recorded one unchanged.
void SelectWindow::ShowFocused(int32_t row) {
  if (page_ < 0) return;
  const int32_t i = row + kRowsPerPage * page_;
  if (i < 0 || i >= EntryCount()) return;
  focusedEntry_ = &(*entries_)[static_cast<size_t>(i)];
  if (description_ != nullptr) description_->SetText(focusedEntry_->description);
}

bool SelectWindow::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const uint32_t type = event->GetTypeId();
  if (type == EvtVKeyRepeat::kTypeId) {
    const auto& keys = static_cast<const EvtVirtualKeyMsg&>(*event);
    const bool left = keys.HasKey(MenuCursorLeft);
    if (pageCount_ <= 1 || (!left && !keys.HasKey(MenuCursorRight))) return false;
    // Adding pageCount_ - 1 steps back without going negative: with 3 pages, left from page 0
    // gives 2, and right from page 2 gives 0. The cursor lands on the new page's first row.
    ShowPage((page_ + (left ? pageCount_ - 1 : 1)) % pageCount_);
    UIServices::getInstance().PlaySe(SoundCursor);
    return true;
  }
  if (type == EvtSetFocusMsg::kTypeId) {
    // The target may be some other kind of object; the cast then yields null and the message is
    // left for others.
    const auto* row = dynamic_cast<const Option*>(static_cast<const EvtSetFocusMsg&>(*event).target);
    if (row == nullptr) return false;
    ShowFocused(row->GetRow());
    return true;
  }
  return false;
}

PazzleSelectRoot::PazzleSelectRoot() : UIRoot(0) {}

void PazzleSelectRoot::Build() {
  window_ = new SelectWindow();
  AddChild(window_);
  // Shown as the root is activated.
  window_->Hide();
  title_ = new TextLabel(0, UIServices::getInstance().Font(kPazzleFirstFont), 1, 0,
                         TextLabel::AlignCentre | TextLabel::AlignMiddle, false, false);
  title_->SetAnchor(AnchorCentre);
  title_->SetText(GetConstText(kPazzleTitleText));
  title_->SetPosition(640.0f, 40.0f);
  AddChild(title_);
  title_->Hide();
  // Added last, drawn first: under the panels.
  auto* dim = new GradientSprite(0, kCanvasWidth, kCanvasHeight, 0xFF000000u, 0xFF000000u, 1);
  dim->SetAlpha(0.5f);
  AddChild(dim);
}

void PazzleSelectRoot::OnActivate() {
  if (window_ != nullptr) window_->Show();
}

// Makes the window active again after a confirm, which deactivated it without hiding it, so
// another choice can be made.
void PazzleSelectRoot::ActivateSelectWindow() {
  if (window_ != nullptr) window_->Activate();
}

bool PazzleSelectRoot::IsDone() const { return window_ == nullptr || !window_->IsActive(); }

// Until IsDone this is merely the entry under the cursor. The pointer leads into the list given to
// SetEntries and is valid only as long as that list.
const PazzleDesc* PazzleSelectRoot::GetChosen() const {
  return window_ != nullptr ? window_->GetFocusedEntry() : nullptr;
}

void PazzleSelectRoot::SetTitleShown(bool shown) {
  if (title_ == nullptr) return;
  if (shown) {
    title_->Show();
  } else {
    title_->Hide();
  }
}

bool PazzleSelectRoot::IsTitleShown() const { return title_ != nullptr && title_->IsVisible(); }

// The two endings differ in what they leave behind: confirm keeps the window on screen with its
// entry, while cancel drops the entry before hiding, so GetChosen is already null when IsDone
// turns true.
bool PazzleSelectRoot::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (window_ == nullptr) return false;
  const uint32_t type = event->GetTypeId();
  if (type == EvtSelectOptionMsg::kTypeId) {
    window_->Deactivate();
    UIServices::getInstance().PlaySe(SoundDecide);
    return true;
  }
  if (type == EvtCloseRequestMsg::kTypeId) {
    window_->ClearFocusedEntry();
    window_->Hide();
    UIServices::getInstance().PlaySe(SoundCancel);
    return true;
  }
  return false;
}

}  // namespace Orrin::UI::PazzleUIObject
