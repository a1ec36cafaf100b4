/*
 * Runs a paged grid of trap entries with a pane that shows the picked trap's picture, danger,
 * vanishing, orb and description texts. OnActivate takes the records from the dictionary and shows
 * page 0; an EvtSelectTrapMsg then brings the chosen entry, and SetSelected hands its record to
 * the pane. The name comes from the item text table by the trap's type, the other texts from the
 * record itself. Build must come before any of this, as the labels and sprites are used without a
 * null test.
 */
#include "game/ui/dictionary/trapdictionary.h"

#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/state/consttext.h"
#include "game/state/textformat.h"
#include "game/ui/dictionary/dictionaryart.h"
#include "game/ui/dictionary/dictionarygridpage.h"
#include "game/ui/helpbar.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI::DictionaryUIObject {

namespace {

constexpr const char* kTrapPageText = "DictionaryRoot_565";
constexpr uint32_t kTrapScrollHelp = HashFnv1String("HelpBar_Dictionary_scroll");
constexpr int32_t kTrapAnchorCentreTop = 3;
constexpr int32_t kTrapAnchorCentre = 15;
// Grid entry and pane draw from the same icon table, the entry at half size and the pane's picture
// at three quarters.
constexpr float kTrapEntryIconScale = 0.5f;
constexpr float kTrapPictureScale = 0.75f;
// What the pane shows before any record.
constexpr const char* kTrapInitialName = "つるべ落としの罠";
constexpr const char* kTrapInitialDanger = "低";
constexpr const char* kTrapInitialVanish = "１～99回で消滅";
constexpr const char* kTrapInitialOrb = "軽減印";
constexpr const char* kTrapInitialText = "踏むと頭上から桶が落ちてくる\n５～１０程度の固定ダメージを受ける。";

void TrapShown(UIObject& node, bool shown) {
  if (shown) {
    node.Show();
  } else {
    node.Hide();
  }
}

// Makes, places and attaches a label of the pane in one step and returns it, so that SetEntry can
// change its text later. Since it adds the child itself, the place of the call among the AddChild
// calls decides the drawing order.
TextLabel* AddTrapLabel(UIObject& pane, int32_t spacing, float x, float y, const char* text) {
  TextLabel* label = MakeDictLabel(kDictSecondFont, spacing, 0, false);
  label->SetPosition(x, y);
  pane.AddChild(label);
  label->SetText(text);
  return label;
}

}  // namespace

std::string TrapDictName(int32_t type) {
  // Traps are named as items of the Trap category. A type without a text record gives an empty
  // name, not a null access.
  const ItemTextRecord* text = GetItemText(static_cast<int32_t>(eItemCategory::Trap), type, 0);
  return text != nullptr ? text->name : std::string();
}

// ---- TrapSelect ---------------------------------------------------------

void TrapSelect::Build() {
  const ScopedUITexture sheet(kMenuTextureGroup, dictionaryart::kSheetTexture, kAtlasLoadFlags);
  const ScopedUITexture icons(kMenuTextureGroup, dictionaryart::kTrapIconTexture, kAtlasLoadFlags);
  nameLabel_ = MakeDictLabel(kDictSecondFont, -3, TextLabel::AlignCentre | TextLabel::AlignMiddle, true);
  nameLabel_->LocalRect() = UIRect{0.0f, 0.0f, 160.0f, 40.0f};
  nameLabel_->SetAnchor(kTrapAnchorCentreTop);
  nameLabel_->SetPosition(75.0f, 135.0f);
  AddChild(nameLabel_);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicLine4, 0.0f, 170.0f));
  icon_ = MakeDictSprite(icons, dictionaryart::kTrapIcons[0], 75.0f, 95.0f);
  icon_->SetScale(kTrapEntryIconScale, kTrapEntryIconScale);
  // Position and anchor go together: (75, 95) is where the icon's anchor point lies, so a change
  // of anchor shifts the icon.
  icon_->SetAnchor(kTrapAnchorCentre);
  AddChild(icon_);
  highlight_ = AddDictHighlight(*this);
}

void TrapSelect::SetEntry(const std::weak_ptr<DictionaryDesc::TrapData>& record) {
  // Set before the lock: an expired record still replaces the stored pointer, while the name and
  // icon on screen stay.
  record_ = record;
  const std::shared_ptr<DictionaryDesc::TrapData> data = record.lock();
  if (!data) return;
  nameLabel_->SetText(TrapDictName(data->type));
  SetDictIconFrame(*icon_, dictionaryart::kTrapIcons, data->icon);
}

// ---- TrapInfo -----------------------------------------------------------

void TrapInfo::Build() {
  const ScopedUITexture sheet(kMenuTextureGroup, dictionaryart::kSheetTexture, kAtlasLoadFlags);
  const ScopedUITexture icons(kMenuTextureGroup, dictionaryart::kTrapIconTexture, kAtlasLoadFlags);
  const ScopedUITexture shot(kMenuTextureGroup, dictionaryart::kShotTexture, kAtlasLoadFlags);
  nameLabel_ = MakeDictLabel(kDictMainFont, -3, 0, false);
  nameLabel_->SetPosition(736.0f, 48.0f);
  AddChild(nameLabel_);
  nameLabel_->SetText(kTrapInitialName);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicLine1, 734.0f, 86.0f));
  // Three pairs of header and label share x = 960, each label 40 to 44 below its header: 114 and
  // 155, 200 and 240, 284 and 328. Move both of a pair together.
  headers_[0] = MakeDictSprite(sheet, dictionaryart::kDicDanger, 960.0f, 114.0f);
  AddChild(headers_[0]);
  dangerLabel_ = AddTrapLabel(*this, -3, 960.0f, 155.0f, kTrapInitialDanger);
  headers_[1] = MakeDictSprite(sheet, dictionaryart::kDicExtinction, 960.0f, 200.0f);
  AddChild(headers_[1]);
  vanishLabel_ = AddTrapLabel(*this, -3, 960.0f, 240.0f, kTrapInitialVanish);
  headers_[2] = MakeDictSprite(sheet, dictionaryart::kDicRegistSeal, 960.0f, 284.0f);
  AddChild(headers_[2]);
  orbLabel_ = AddTrapLabel(*this, -3, 960.0f, 328.0f, kTrapInitialOrb);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicDescription, 743.0f, 370.0f));
  // This first text bypasses text_, so there is nothing in the scroll window until SetEntry gives
  // it a caption.
  textLabel_ = AddTrapLabel(*this, -1, 744.0f, 413.0f, kTrapInitialText);
  upArrow_ = MakeDictSprite(shot, dictionaryart::kRouteArrow, 960.0f, 395.0f, FrameMirrorY);
  AddChild(upArrow_);
  downArrow_ = MakeDictSprite(shot, dictionaryart::kRouteArrow, 960.0f, 658.0f);
  AddChild(downArrow_);
  helpBar_ = new HelpBar(0, GetConstText(kTrapScrollHelp));
  AddChild(helpBar_);
  // Begins with the first icon of the table; SetEntry swaps the frame and leaves scale and anchor
  // as set here.
  picture_ = MakeDictSprite(icons, dictionaryart::kTrapIcons[0], 840.0f, 236.0f);
  picture_->SetScale(kTrapPictureScale, kTrapPictureScale);
  picture_->SetAnchor(kTrapAnchorCentre);
  AddChild(picture_);
}

// An expired record returns before the first label is touched, so the pane never mixes the texts
// of two traps.
void TrapInfo::SetEntry(const std::weak_ptr<DictionaryDesc::TrapData>& record) {
  const std::shared_ptr<DictionaryDesc::TrapData> data = record.lock();
  if (!data) return;
  nameLabel_->SetText(TrapDictName(data->type));
  dangerLabel_->SetText(data->denger);
  vanishLabel_->SetText(data->vanish);
  orbLabel_->SetText(data->orb);
  text_.SetText(data->caption);
  // Comes between SetText and Overflows: it puts the new caption on the label with matching
  // arrows, and the help bar then appears only if that caption is too long for the window.
  Scroll(DictScrollWindow::Redraw);
  TrapShown(*helpBar_, text_.Overflows());
  SetDictIconFrame(*picture_, dictionaryart::kTrapIcons, data->icon);
}

// Takes both the redraw from SetEntry and the scroll keys from the page's OnEvent, so label and
// arrows are updated in one place.
void TrapInfo::Scroll(int32_t kind) { text_.Scroll(kind, *textLabel_, *upArrow_, *downArrow_); }

// ---- TrapDictionary -----------------------------------------------------

TrapDictionary::~TrapDictionary() = default;

void TrapDictionary::Build() {
  const ScopedUITexture sheet(kMenuTextureGroup, dictionaryart::kSheetTexture, kAtlasLoadFlags);
  for (int32_t k = 0; k < kDictGridEntries; ++k) {
    // Each entry receives the address of the same toggle group, a member of the page, so one group
    // covers the whole grid.
    auto* entry = new TrapSelect(&toggleGroup_);
    entry->SetPosition(DictGridX(k), DictGridY(k));
    AddChild(entry);
    entries_[static_cast<size_t>(k)] = entry;
  }
  // Placed at (500, 38), then moved to the left to clear the pane.
  pageLabel_ = AddDictPageLabel(*this, sheet, 500.0f - 90.0f, 38.0f);
  info_ = new TrapInfo();
  AddChild(info_);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicTitle, 20.0f, 36.0f));
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicSubTitleTrap, 0.0f, 572.0f));
  UISprite* backdrop = MakeDictSprite(sheet, dictionaryart::kDicStage, 0.0f, 0.0f);
  backdrop->SetScale(dictionaryart::kStageScale, dictionaryart::kStageScale);
  // Has to remain the last child: later children are drawn earlier, which puts the backdrop behind
  // the grid and the pane.
  AddChild(backdrop);
}

void TrapDictionary::OnActivate() {
  records_.clear();
  std::vector<std::shared_ptr<DictionaryDesc::TrapData>> all;
  DictionaryDesc::GetInstance().GetTrapRecords(all);
  // Only weak pointers outlast this call; the shared ones in the local list end with it.
  records_.assign(all.begin(), all.end());
  pageCount_ = DictPageCount(records_.size());
  // Makes ShowPage(0) a real change of page. With 0 left over from the last visit it would do
  // nothing, and the entries would keep their old records.
  currentPage_ = -1;
  ShowPage(0);
}

void TrapDictionary::ShowPage(int32_t page) {
  DictShowGridPage(entries_, records_, page, currentPage_, pageCount_, *pageLabel_, kTrapPageText);
}

void TrapDictionary::SetSelected(const std::weak_ptr<DictionaryDesc::TrapData>& record) {
  const std::shared_ptr<DictionaryDesc::TrapData> data = record.lock();
  if (!data) return;
  // current_ changes together with the pane and only for a live record, so the two name the same
  // trap.
  current_ = data;
  info_->SetEntry(data);
}

// Selection messages end here, with or without an entry. The rest goes to the grid's key handler,
// whose result is returned and whose two callbacks turn the page or scroll the description.
bool TrapDictionary::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const uint32_t type = event->GetTypeId();
  if (type == EvtSelectTrapMsg::kTypeId) {
    if (const TrapSelect* entry = static_cast<const EvtSelectTrapMsg&>(*event).entry) SetSelected(entry->GetRecord());
    return true;
  }
  // Tab steps turn even a page without records.
  return DictGridPageKeys(
      *this, *event, currentPage_, pageCount_, true, [this](int32_t page) { ShowPage(page); },
      [this](int32_t kind) { info_->Scroll(kind); });
}

}  // namespace Orrin::UI::DictionaryUIObject
