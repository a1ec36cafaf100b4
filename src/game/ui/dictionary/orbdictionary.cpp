/*
 * Shows the orb records as a single list with a cursor and a detail pane for the entry under it.
 * OnActivate reads the records and fills the tab, then Refresh passes the entry at the cursor to
 * the pane and redraws the rows. A cursor move ends in Refresh again, while the scroll keys reach
 * the pane alone. The tab keeps its own copy of the record list, and that copy is what Refresh and
 * the rows read, so Fill has to come before them.
 */
#include "game/ui/dictionary/orbdictionary.h"

#include "game/state/consttext.h"
#include "game/ui/craftshop/craftsheetart.h"
#include "game/ui/dictionary/dictionaryart.h"
#include "game/ui/helpbar.h"
#include "game/ui/scrollbar.h"
#include "game/ui/textlabel.h"
#include "game/ui/uievent.h"
#include "game/ui/uigrid.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI::DictionaryUIObject {

namespace {

constexpr uint32_t kOrbTabCaption = HashFnv1String("ObbertFusionCombineTab_kCombineTabName_0");
constexpr uint32_t kOrbScrollHelp = HashFnv1String("HelpBar_Dictionary_scroll");

}  // namespace

// ---- OrbList --------------------------------------------------------------

void OrbList::SetData(const std::weak_ptr<DictionaryDesc::OrbData>& entry, bool underCursor) {
  const std::shared_ptr<DictionaryDesc::OrbData> data = entry.lock();
  // Returns before the cursor mark as well as the name, so a row given an expired entry keeps both
  // from its last use.
  if (!data) return;
  SetUnderCursor(underCursor);
  SetName(data->name);
}

// ---- OrbTab ---------------------------------------------------------------

OrbTab::OrbTab()
    : DictListTab(0, DictTabLook{&craftart::kOrbPlain, 1.0f, 0.0f, 53.0f, kOrbTabCaption}),
      ListBox<OrbTab>(kDictListRows) {}

void OrbTab::Fill(const std::vector<std::weak_ptr<DictionaryDesc::OrbData>>& entries) {
  entries_ = entries;
  // SetCount comes before ThumbRatio so that the scroll bar's thumb is sized for the new list and
  // not for the last one.
  SetCount(static_cast<int32_t>(entries_.size()));
  GetScrollBar()->SetThumbRatio(ThumbRatio());
}

// Row i shows entry top + i, up to ten rows or the end of the list. With count 23, top 13 and
// cursor 15, rows 0 to 9 show entries 13 to 22 and row 2 carries the cursor. With count 4 and top
// 0 the loop stops at 4.
void OrbTab::RefreshRows() {
  int32_t shown = 0;
  for (; shown < kDictListRows && top + shown < count; ++shown) {
    OrbList* row = GetOrbRow(shown);
    row->Show();
    row->SetData(entries_[static_cast<size_t>(top + shown)], top + shown == cursor);
  }
  // After the loop, shown is the number of rows in use. The second argument turns true once the
  // list no longer fits: ten records give false, eleven give true.
  ShowRows(shown, count > kDictListRows, ScrollPosition());
}

// ---- OrbInfo --------------------------------------------------------------

void OrbInfo::Build() {
  const ScopedUITexture sheet(kMenuTextureGroup, dictionaryart::kSheetTexture, kAtlasLoadFlags);
  const ScopedUITexture icons(kMenuTextureGroup, dictionaryart::kListIconTexture, kAtlasLoadFlags);
  const ScopedUITexture common(kMenuTextureGroup, dictionaryart::kHighlightTexture, kAtlasLoadFlags);
  const ScopedUITexture shot(kMenuTextureGroup, dictionaryart::kShotTexture, kAtlasLoadFlags);
  nameLabel_ = MakeDictLabel(kDictMainFont, -3, 0, false);
  nameLabel_->SetPosition(736.0f, 48.0f);
  AddChild(nameLabel_);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicLine1, 734.0f, 86.0f));
  // Each mark's frame carries its place in the pane.
  for (int32_t bit = 0; bit < kEquipKinds; ++bit) {
    // Has to stay a reference: the frame definitions below take the addresses of mark.set and
    // mark.clear, which must point into the table and not at a copy that ends with the loop step.
    const dictionaryart::EquipKindMark& mark = dictionaryart::kEquipKindMarks[static_cast<size_t>(bit)];
    UITextureHandle set = common.Share();
    // Each kind gets two sprites at the same place, one for "takes it" and one for "does not";
    // SetData shows one and hides the other.
    setMarks_[static_cast<size_t>(bit)] = new UISprite(0, set, SpriteFrameDef{&mark.set, mark.x, mark.y, 0});
    AddChild(setMarks_[static_cast<size_t>(bit)]);
    UITextureHandle clear = common.Share();
    clearMarks_[static_cast<size_t>(bit)] = new UISprite(0, clear, SpriteFrameDef{&mark.clear, mark.x, mark.y, 0});
    AddChild(clearMarks_[static_cast<size_t>(bit)]);
  }
  // The arrows go before the description plate: a child added earlier is
  // drawn later, and the up arrow lies on the plate.
  upArrow_ = MakeDictSprite(shot, dictionaryart::kRouteArrow, 960.0f, 170.0f, FrameMirrorY);
  AddChild(upArrow_);
  downArrow_ = MakeDictSprite(shot, dictionaryart::kRouteArrow, 960.0f, 658.0f);
  AddChild(downArrow_);
  descriptionPlate_ = MakeDictSprite(sheet, dictionaryart::kDicDescription, 743.0f, 150.0f);
  AddChild(descriptionPlate_);
  descriptionLabel_ = new TextLabel(0, UIServices::getInstance().Font(kDictSecondFont), 1, 1, 0, false, false);
  // Relative to the plate, whose child the label is: (1, 43) on a plate at (743, 150) comes to
  // (744, 193) in the pane. Moving the plate takes the text along.
  descriptionLabel_->SetPosition(1.0f, 43.0f);
  descriptionPlate_->AddChild(descriptionLabel_);
  helpBar_ = new HelpBar(0, GetConstText(kOrbScrollHelp));
  AddChild(helpBar_);
}

void OrbInfo::SetData(const std::weak_ptr<DictionaryDesc::OrbData>& entry) {
  const std::shared_ptr<DictionaryDesc::OrbData> data = entry.lock();
  if (!data) return;
  nameLabel_->SetText(data->name);
  text_.SetText(data->caption);
  // Must follow SetText, since it writes the new lines to the label and sets the arrows; the help
  // bar test below likewise depends on the new caption.
  Scroll(DictScrollWindow::Redraw);
  if (text_.Overflows()) {
    helpBar_->Show();
  } else {
    helpBar_->Hide();
  }
  for (int32_t bit = 0; bit < kEquipKinds; ++bit) {
    // Bit n of flag answers for mark n. A flag of 5 (binary 101) shows the set marks 0 and 2 and
    // the clear mark 1; bits above the third are ignored here.
    const bool takes = (data->flag & (1 << bit)) != 0;
    UISprite* set = setMarks_[static_cast<size_t>(bit)];
    UISprite* clear = clearMarks_[static_cast<size_t>(bit)];
    if (takes) {
      set->Show();
      clear->Hide();
    } else {
      clear->Show();
      set->Hide();
    }
  }
}

// Shared by SetData, which asks for a redraw, and the page's scroll keys; text_ holds the position
// and the pane supplies the label and arrows.
void OrbInfo::Scroll(int32_t kind) { text_.Scroll(kind, *descriptionLabel_, *upArrow_, *downArrow_); }

// ---- OrbDictionary --------------------------------------------------------

OrbDictionary::~OrbDictionary() = default;

void OrbDictionary::Build() {
  const ScopedUITexture common(kMenuTextureGroup, dictionaryart::kHighlightTexture, kAtlasLoadFlags);
  const ScopedUITexture icons(kMenuTextureGroup, dictionaryart::kListIconTexture, kAtlasLoadFlags);
  const ScopedUITexture sheet(kMenuTextureGroup, dictionaryart::kSheetTexture, kAtlasLoadFlags);
  // Added last to first: the backdrop ends first in the tree, drawn behind the rest.
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicSubTitleSeal, 0.0f, 572.0f));
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicLine2, 178.0f, 114.0f));
  tabStrip_ = new UIGrid(60.0f, 0.0f, 1, false);
  tabStrip_->SetPosition(170.0f, 40.0f);
  AddChild(tabStrip_);
  tab_ = new OrbTab();
  // The tab hangs under the grid and not under the page, so its place follows from the strip's
  // position.
  tabStrip_->AddChild(tab_);
  info_ = new OrbInfo();
  AddChild(info_);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicTitle, 20.0f, 36.0f));
  UISprite* backdrop = MakeDictSprite(sheet, dictionaryart::kDicStage, 0.0f, 0.0f);
  backdrop->SetScale(dictionaryart::kStageScale, dictionaryart::kStageScale);
  AddChild(backdrop);
}

void OrbDictionary::OnActivate() {
  std::vector<std::shared_ptr<DictionaryDesc::OrbData>> all;
  DictionaryDesc::GetInstance().GetOrbRecords(all);
  // Weak copies: the page does not keep a record alive, so Refresh tests for expiry before it
  // shows one.
  entries_.assign(all.begin(), all.end());
  tab_->Fill(entries_);
  tab_->SetState(DictListTab::NotSelected);
  SelectTab(0);
  Refresh();
}

// The page has one tab, so currentTab_ becomes 0 whatever is passed; a number other than 0 would
// only leave the tab unselected. The callers here pass 0.
void OrbDictionary::SelectTab(int32_t tab) {
  tab_->SetState(tab == 0 ? DictListTab::Selected : DictListTab::NotSelected);
  currentTab_ = 0;
}

void OrbDictionary::Refresh() {
  // The bound is tested before the index, which covers an empty list: cursor 0 < count 0 is false
  // and nothing is read. An expired entry also hides the pane, because SetData would return early
  // and leave the previous orb's details standing.
  const bool live = tab_->cursor < tab_->count && !tab_->GetEntries()[static_cast<size_t>(tab_->cursor)].expired();
  if (live) {
    info_->Show();
    info_->SetData(tab_->GetEntries()[static_cast<size_t>(tab_->cursor)]);
  } else {
    info_->Hide();
  }
  // Needed on both paths: the rows have to follow the cursor even when the pane is hidden.
  tab_->RefreshRows();
}

// Returns false on every path, so the page never reports an event as consumed, not even the cancel
// key that asks for closing.
bool OrbDictionary::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() == EvtVKeyRepeat::kTypeId) {
    const auto& keys = static_cast<const EvtVirtualKeyMsg&>(*event);
    // Tested first and returns at once, so a cursor or scroll key held in the same event has no
    // effect.
    if (keys.HasKey(MenuTabLeft) || keys.HasKey(MenuTabRight)) {
      SelectTab(0);
      Refresh();
      UIServices::getInstance().PlaySe(SoundCursor);
      return false;
    }
    // The cursor keys win over the scroll keys, which are looked at only after NoKey. On an empty
    // list a cursor key gives EmptyList, with neither a refresh nor a sound.
    switch (DictListCursor(*tab_, keys)) {
      case DictListMove::Moved:
        Refresh();
        UIServices::getInstance().PlaySe(SoundCursor);
        break;
      case DictListMove::EmptyList: break;
      case DictListMove::NoKey:
        // Redraw, kind 0, means here that no scroll key was found, so it is not passed on.
        if (const int32_t scroll = DictScrollKind(keys); scroll != DictScrollWindow::Redraw) info_->Scroll(scroll);
        break;
    }
    return false;
  }
  // The root plays the close sound as it hides the page.
  if (DictKeyDown(*event, MenuCancel)) SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(GetId(), -1));
  return false;
}

}  // namespace Orrin::UI::DictionaryUIObject
