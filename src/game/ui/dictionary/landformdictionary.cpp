/*
 * Runs a paged grid of landform entries with a detail pane beside it. OnActivate reads the records
 * and shows page 0; a picked entry comes back as an EvtSelectLandformMsg, and its record goes
 * through SetSelected into the pane's SetEntry. Records are held by weak pointer and locked at
 * each use, so a record that is gone leaves the labels and picture as they were. Build has to run
 * before a record is bound, because both SetEntry methods use the child pointers without a null
 * test.
 */
#include "game/ui/dictionary/landformdictionary.h"

#include "game/dictionaries/landformtable.h"
#include "game/files/textkeytables.h"
#include "game/state/consttext.h"
#include "game/state/textformat.h"
#include "game/ui/dictionary/dictionaryart.h"
#include "game/ui/dictionary/dictionarygridpage.h"
#include "game/ui/helpbar.h"
#include "game/ui/landformrenderer.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI::DictionaryUIObject {

namespace {

constexpr const char* kLandPageText = "DictionaryRoot_565";
// Hashed at compile time, and looked up by GetConstText when the pane is built; the page text key
// above is handed on as a string instead.
constexpr uint32_t kLandScrollHelp = HashFnv1String("HelpBar_Dictionary_scroll");
constexpr int32_t kLandAnchorCentreTop = 3;
constexpr int32_t kLandAnchorCentre = 15;
// What the pane shows before any record.
constexpr const char* kLandInitialName = "つるべ落としの罠";
constexpr const char* kLandInitialText = "踏むと頭上から桶が落ちてくる\n５～１０程度の固定ダメージを受ける。";

void LandShown(UIObject& node, bool shown) {
  if (shown) {
    node.Show();
  } else {
    node.Hide();
  }
}

}  // namespace

std::string LandformDictName(int32_t type) {
  // The test has to come before the cast: a type of -1 would turn into a huge size_t and index far
  // outside the name table.
  if (!IsLandformType(type)) return {};
  return GetConstText(Tables::g_pszLandformName[static_cast<size_t>(type)]);
}

// ---- LandformSelect -----------------------------------------------------

void LandformSelect::Build() {
  const ScopedUITexture sheet(kMenuTextureGroup, dictionaryart::kSheetTexture, kAtlasLoadFlags);
  const ScopedUITexture icons(kMenuTextureGroup, dictionaryart::kLandformIconTexture, kAtlasLoadFlags);
  nameLabel_ = MakeDictLabel(kDictSecondFont, -3, TextLabel::AlignCentre | TextLabel::AlignMiddle, true);
  // The centre and middle alignment work inside this 160 by 40 box, so names of different lengths
  // stay centred under the icon.
  nameLabel_->LocalRect() = UIRect{0.0f, 0.0f, 160.0f, 40.0f};
  nameLabel_->SetAnchor(kLandAnchorCentreTop);
  nameLabel_->SetPosition(75.0f, 135.0f);
  AddChild(nameLabel_);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicLine4, 0.0f, 170.0f));
  // Starts on the first frame of the icon table; SetEntry changes the frame to the one the
  // record's icon number picks.
  icon_ = MakeDictSprite(icons, dictionaryart::kLandformIcons[0], 75.0f, 75.0f);
  icon_->SetAnchor(kLandAnchorCentre);
  AddChild(icon_);
  highlight_ = AddDictHighlight(*this);
}

void LandformSelect::SetEntry(const std::weak_ptr<DictionaryDesc::LandformData>& record) {
  // Stored before the lock, so with an expired record GetRecord() already gives the new pointer
  // while name and icon stay the old ones. Picking such an entry does no harm to the pane, as
  // SetSelected locks the record again and returns.
  record_ = record;
  const std::shared_ptr<DictionaryDesc::LandformData> data = record.lock();
  if (!data) return;
  nameLabel_->SetText(LandformDictName(data->type));
  SetDictIconFrame(*icon_, dictionaryart::kLandformIcons, data->icon);
}

// ---- LandformInfo -------------------------------------------------------

void LandformInfo::Build() {
  const ScopedUITexture sheet(kMenuTextureGroup, dictionaryart::kSheetTexture, kAtlasLoadFlags);
  const ScopedUITexture shot(kMenuTextureGroup, dictionaryart::kShotTexture, kAtlasLoadFlags);
  nameLabel_ = MakeDictLabel(kDictMainFont, -3, 0, false);
  nameLabel_->SetPosition(736.0f, 48.0f);
  AddChild(nameLabel_);
  nameLabel_->SetText(kLandInitialName);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicLine1, 734.0f, 86.0f));
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicDescription, 743.0f, 370.0f));
  textLabel_ = MakeDictLabel(kDictSecondFont, -2, 0, false);
  textLabel_->SetPosition(744.0f, 413.0f);
  AddChild(textLabel_);
  // Goes straight to the label and not through text_, so the scroll window knows nothing of these
  // lines; the first SetEntry replaces them.
  textLabel_->SetText(kLandInitialText);
  // Both arrows use one frame; FrameMirrorY turns it over for the upward one.
  upArrow_ = MakeDictSprite(shot, dictionaryart::kRouteArrow, 960.0f, 395.0f, FrameMirrorY);
  AddChild(upArrow_);
  downArrow_ = MakeDictSprite(shot, dictionaryart::kRouteArrow, 960.0f, 658.0f);
  AddChild(downArrow_);
  helpBar_ = new HelpBar(0, GetConstText(kLandScrollHelp));
  AddChild(helpBar_);
  picture_ = new LandformRenderer();
  picture_->SetPosition(980.0f, 246.0f);
  AddChild(picture_);
}

// Both also run when the pane is shown or hidden before the tree builds it.
void LandformInfo::OnActivate() {
  if (picture_ != nullptr) picture_->RebuildLandform();
}

// Lets go of the landform that OnActivate builds again, so the pane holds one only while active.
// The renderer object itself stays, and picture_ remains valid.
void LandformInfo::OnDeactivate() {
  if (picture_ != nullptr) picture_->ReleaseLandform();
}

void LandformInfo::SetEntry(const std::weak_ptr<DictionaryDesc::LandformData>& record) {
  const std::shared_ptr<DictionaryDesc::LandformData> data = record.lock();
  if (!data) return;
  picture_->SetLandformType(data->type);
  nameLabel_->SetText(LandformDictName(data->type));
  // The order matters: text_ takes the new caption first, Scroll with Redraw then writes it to the
  // label and sets the arrows, and Overflows is asked last so that the help bar follows this
  // caption and not the previous one.
  text_.SetText(data->caption);
  Scroll(DictScrollWindow::Redraw);
  LandShown(*helpBar_, text_.Overflows());
}

// The one way from text_ to the screen, for a new caption as well as for the scroll keys: text_
// keeps the position, the pane lends it the label and arrows.
void LandformInfo::Scroll(int32_t kind) { text_.Scroll(kind, *textLabel_, *upArrow_, *downArrow_); }

// ---- LandformDictionary -------------------------------------------------

LandformDictionary::~LandformDictionary() = default;

void LandformDictionary::Build() {
  const ScopedUITexture sheet(kMenuTextureGroup, dictionaryart::kSheetTexture, kAtlasLoadFlags);
  for (int32_t k = 0; k < kDictGridEntries; ++k) {
    // The entries share the page's toggle group by address, which ties them together as one set of
    // choices; the group therefore has to outlive them.
    auto* entry = new LandformSelect(&toggleGroup_);
    entry->SetPosition(DictGridX(k), DictGridY(k));
    AddChild(entry);
    entries_[static_cast<size_t>(k)] = entry;
  }
  // Placed at (500, 38), then moved to the left to clear the pane.
  pageLabel_ = AddDictPageLabel(*this, sheet, 500.0f - 90.0f, 38.0f);
  info_ = new LandformInfo();
  AddChild(info_);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicTitle, 20.0f, 36.0f));
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicSubTitleTerrain, 0.0f, 572.0f));
  UISprite* backdrop = MakeDictSprite(sheet, dictionaryart::kDicStage, 0.0f, 0.0f);
  backdrop->SetScale(dictionaryart::kStageScale, dictionaryart::kStageScale);
  // Added last so that it is drawn first, behind everything else on the page; a child added after
  // it would be hidden by it.
  AddChild(backdrop);
}

void LandformDictionary::OnActivate() {
  records_.clear();
  std::vector<std::shared_ptr<DictionaryDesc::LandformData>> all;
  DictionaryDesc::GetInstance().GetLandformRecords(all);
  // Keeps weak pointers only. Once the local list ends, a record lives just as long as some other
  // owner holds it, which is why later uses lock it.
  records_.assign(all.begin(), all.end());
  pageCount_ = DictPageCount(records_.size());
  // No page has this number, so ShowPage(0) counts as a change and binds the entries even if page
  // 0 was showing at the last visit.
  currentPage_ = -1;
  ShowPage(0);
}

void LandformDictionary::ShowPage(int32_t page) {
  DictShowGridPage(entries_, records_, page, currentPage_, pageCount_, *pageLabel_, kLandPageText);
}

void LandformDictionary::SetSelected(const std::weak_ptr<DictionaryDesc::LandformData>& record) {
  const std::shared_ptr<DictionaryDesc::LandformData> data = record.lock();
  if (!data) return;
  // Reached with a live record only, so current_ keeps the last good selection when an expired one
  // is passed in.
  current_ = data;
  info_->SetEntry(data);
}

// A selection message is consumed even if it carries no entry. Any other event goes to the shared
// grid key handler, which calls back into ShowPage for paging and into the pane's Scroll for the
// description.
bool LandformDictionary::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const uint32_t type = event->GetTypeId();
  if (type == EvtSelectLandformMsg::kTypeId) {
    if (const LandformSelect* entry = static_cast<const EvtSelectLandformMsg&>(*event).entry) {
      SetSelected(entry->GetRecord());
    }
    return true;
  }
  // Tab steps turn even a page without records.
  return DictGridPageKeys(
      *this, *event, currentPage_, pageCount_, true, [this](int32_t page) { ShowPage(page); },
      [this](int32_t kind) { info_->Scroll(kind); });
}

}  // namespace Orrin::UI::DictionaryUIObject
