/*
 * Shows the condition records as pages of entries beside a detail pane. On activation
 * ConditionDictionary reads the records into records_ and shows page 0 through the shared grid
 * helper. A selected entry arrives as EvtSelectConditionMsg, and the page passes that entry's
 * record to ConditionInfo, which fills its texts and picture. Other events go to the shared key
 * helper, which gets callbacks for paging and scrolling. Records are held as weak pointers and
 * locked while a widget is filled, so the widgets do not keep the dictionary's data alive.
 */
#include "game/ui/dictionary/conditiondictionary.h"

#include "game/files/textkeytables.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/textformat.h"
#include "game/ui/actorrenderer.h"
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

constexpr const char* kCondPageText = "DictionaryRoot_565";
constexpr uint32_t kCondScrollHelp = HashFnv1String("HelpBar_Dictionary_scroll");
// The picture an unbound pane starts from.
constexpr int32_t kCondPictureActor = 45;
constexpr int32_t kCondAnchorCentreTop = 3;
constexpr int32_t kCondAnchorCentre = 15;

}  // namespace

// The range test comes before the table is indexed, so -1 or a type past the table gives 0. Both
// SetEntry methods test for 0 and show an empty string in place of looking the key up.
uint32_t ConditionNameKey(int32_t type) {
  return type >= 0 && type < Tables::kConditionTypeCount ? Tables::g_pszConditionName[static_cast<size_t>(type)] : 0u;
}

// ---- ConditionSelect ----------------------------------------------------

void ConditionSelect::Build() {
  const ScopedUITexture sheet(kMenuTextureGroup, dictionaryart::kSheetTexture, kAtlasLoadFlags);
  const ScopedUITexture icons(kMenuTextureGroup, dictionaryart::kConditionIconTexture, kAtlasLoadFlags);
  nameLabel_ = MakeDictLabel(kDictSecondFont, -3, TextLabel::AlignCentre | TextLabel::AlignMiddle, true);
  nameLabel_->LocalRect() = UIRect{0.0f, 0.0f, 160.0f, 40.0f};
  nameLabel_->SetAnchor(kCondAnchorCentreTop);
  nameLabel_->SetPosition(75.0f, 135.0f);
  AddChild(nameLabel_);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicLine4, 0.0f, 170.0f));
  corner_ = MakeDictSprite(sheet, dictionaryart::kDicMarkComplete, 98.0f, 8.0f);
  AddChild(corner_);
  icon_ = MakeDictSprite(icons, dictionaryart::kConditionIcons[0], 75.0f, 75.0f);
  icon_->SetAnchor(kCondAnchorCentre);
  AddChild(icon_);
  highlight_ = AddDictHighlight(*this);
}

void ConditionSelect::SetEntry(const std::weak_ptr<DictionaryDesc::ConditionData>& record) {
  record_ = record;
  const std::shared_ptr<DictionaryDesc::ConditionData> data = record.lock();
  if (!data) return;
  const uint32_t name = ConditionNameKey(data->type);
  nameLabel_->SetText(name != 0 ? GetConstText(name) : "");
  SetDictIconFrame(*icon_, dictionaryart::kConditionIcons, data->icon);
  corner_->SetInvisible();
}

// ---- ConditionInfo ------------------------------------------------------

void ConditionInfo::Build() {
  const ScopedUITexture sheet(kMenuTextureGroup, dictionaryart::kSheetTexture, kAtlasLoadFlags);
  const ScopedUITexture shot(kMenuTextureGroup, dictionaryart::kShotTexture, kAtlasLoadFlags);
  const ScopedUITexture extra(kMenuTextureGroup, dictionaryart::kPaneExtraTexture, kAtlasLoadFlags);
  nameLabel_ = MakeDictLabel(kDictMainFont, -3, 0, false);
  nameLabel_->SetPosition(736.0f, 48.0f);
  AddChild(nameLabel_);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicLine1, 734.0f, 86.0f));
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicGoodOrBad, 960.0f, 114.0f));
  dangerLabel_ = MakeDictLabel(kDictSecondFont, -3, 0, false);
  dangerLabel_->SetPosition(960.0f, 155.0f);
  AddChild(dangerLabel_);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicRegistSeal, 960.0f, 244.0f));
  orbLabel_ = MakeDictLabel(kDictSecondFont, -3, 0, false);
  orbLabel_->SetPosition(960.0f, 288.0f);
  AddChild(orbLabel_);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicDescription, 743.0f, 370.0f));
  textLabel_ = MakeDictLabel(kDictSecondFont, -2, 0, false);
  textLabel_->SetPosition(744.0f, 413.0f);
  AddChild(textLabel_);
  upArrow_ = MakeDictSprite(shot, dictionaryart::kRouteArrow, 960.0f, 395.0f, FrameMirrorY);
  AddChild(upArrow_);
  downArrow_ = MakeDictSprite(shot, dictionaryart::kRouteArrow, 960.0f, 658.0f);
  AddChild(downArrow_);
  helpBar_ = new HelpBar(0, GetConstText(kCondScrollHelp));
  AddChild(helpBar_);
  picture_ = new ActorRenderer(0, 0, kCondPictureActor, 1, 0, 1.0f);
  picture_->SetPosition(850.0f, 380.0f);
  AddChild(picture_);
  // Hidden until SetEntry gets a live record, so the starting actor is not shown.
  picture_->Hide();
}

// Both also run when the pane is shown or hidden before the tree builds it.
void ConditionInfo::OnActivate() {
  if (picture_ != nullptr) picture_->Rebuild();
}

void ConditionInfo::OnDeactivate() {
  // Gives up only the picture; the renderer object stays, and OnActivate rebuilds it when the pane
  // is shown again.
  if (picture_ != nullptr) picture_->ReleasePicture();
}

void ConditionInfo::SetEntry(const std::weak_ptr<DictionaryDesc::ConditionData>& record) {
  const std::shared_ptr<DictionaryDesc::ConditionData> data = record.lock();
  if (!data) return;
  picture_->Show();
  // A record of type -1 skips the picture and the name, which keep what they last showed; the
  // texts below are still replaced.
  if (data->type != -1) {
    int32_t actor = data->actor_type;
    // An actor_type of -1 stands for the player's own character. Without game data it stays -1 and
    // goes to BuildPicture like that.
    if (actor == -1) {
      const GameData* game = GameServices::getInstance().gameData;
      actor = game != nullptr ? game->PlayerCharacter() : -1;
    }
    const int32_t category = data->actor_category != -1 ? data->actor_category : 0;
    picture_->BuildPicture(actor, 1, 0, category);
    picture_->SetSoleCondition(data->type);
    const uint32_t name = ConditionNameKey(data->type);
    nameLabel_->SetText(name != 0 ? GetConstText(name) : "");
  }
  dangerLabel_->SetText(data->denger);
  orbLabel_->SetText(data->orb);
  text_.SetText(data->caption);
  // The redraw must follow SetText: it is the call that hands the label and arrows to text_, so
  // the old caption would stay on screen without it.
  Scroll(ScrollRedraw);
  if (text_.Overflows()) {
    helpBar_->Show();
  } else {
    helpBar_->Hide();
  }
}

// The kind goes to text_ unchanged, so the values of ScrollKind have to agree with the kinds
// DictScrollWindow takes.
void ConditionInfo::Scroll(int32_t kind) { text_.Scroll(kind, *textLabel_, *upArrow_, *downArrow_); }

// ---- ConditionDictionary ------------------------------------------------

ConditionDictionary::~ConditionDictionary() = default;

void ConditionDictionary::Build() {
  const ScopedUITexture sheet(kMenuTextureGroup, dictionaryart::kSheetTexture, kAtlasLoadFlags);
  for (int32_t k = 0; k < kEntryCount; ++k) {
    // Every entry gets the address of the same toggle group, a member of the page, so the group
    // has to stay in place while the entries use it.
    auto* entry = new ConditionSelect(&toggleGroup_);
    entry->SetPosition(DictGridX(k), DictGridY(k));
    AddChild(entry);
    entries_[static_cast<size_t>(k)] = entry;
  }
  // Placed at (500, 38), then moved to the left to clear the pane.
  pageLabel_ = AddDictPageLabel(*this, sheet, 500.0f - 90.0f, 38.0f);
  info_ = new ConditionInfo();
  AddChild(info_);
  info_->Hide();
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicTitle, 20.0f, 36.0f));
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicSubTitleStatus, 0.0f, 573.0f));
  UISprite* backdrop = MakeDictSprite(sheet, dictionaryart::kDicStage, 0.0f, 0.0f);
  backdrop->SetScale(dictionaryart::kStageScale, dictionaryart::kStageScale);
  AddChild(backdrop);
}

void ConditionDictionary::OnTreeBuilt() { LinkDictGrid(entries_); }

void ConditionDictionary::OnActivate() {
  info_->Show();
  records_.clear();
  std::vector<std::shared_ptr<DictionaryDesc::ConditionData>> all;
  DictionaryDesc::GetInstance().GetConditionRecords(all);
  // Turns the shared pointers into weak ones. The local list dies at the end of this method, so a
  // record lasts only as long as someone else holds it.
  records_.assign(all.begin(), all.end());
  pageCount_ = DictPageCount(records_.size());
  // ShowPage ignores a page that is already shown; -1 matches none, so page 0 is filled from the
  // new records even when it was the last one open.
  currentPage_ = -1;
  ShowPage(0);
}

// Also runs when the root hides the page before the tree builds it.
void ConditionDictionary::OnDeactivate() {
  if (info_ != nullptr) info_->Hide();
}

void ConditionDictionary::ShowPage(int32_t page) {
  DictShowGridPage(entries_, records_, page, currentPage_, pageCount_, *pageLabel_, kCondPageText);
}

bool ConditionDictionary::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const uint32_t type = event->GetTypeId();
  if (type == EvtSelectConditionMsg::kTypeId) {
    const ConditionSelect* entry = static_cast<const EvtSelectConditionMsg&>(*event).entry;
    // A null entry or an expired record leaves the pane and current_ as they are, yet the event
    // still counts as handled.
    if (entry != nullptr && !entry->GetRecord().expired()) {
      current_ = entry->GetRecord();
      info_->SetEntry(current_);
    }
    return true;
  }
  // Paging goes back through ShowPage and scrolling through the pane, as the page itself holds no
  // text window.
  return DictGridPageKeys(
      *this, *event, currentPage_, pageCount_, false, [this](int32_t page) { ShowPage(page); },
      [this](int32_t kind) { info_->Scroll(kind); });
}

}  // namespace Orrin::UI::DictionaryUIObject
