/*
 * Shows the enemy families with a beaten rank as a grid of entries beside a detail pane. Build
 * creates the widgets, OnActivate filters the families into records_ and shows the first grid
 * page, and ShowEnemy fills the pane when an entry's selection message reaches OnEvent. The family
 * on show is kept in current_ and its rank in the picture itself; SwitchRank steps on from these
 * two. The percentage, the grid, the marks and the picture all draw on the same beaten-rank test.
 * Build must run before activation, because later methods use the widgets without a null test.
 */
#include "game/ui/dictionary/enemydictionary.h"

#include <algorithm>

#include "game/files/textkeyhash.h"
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

constexpr const char* kEnemyPageText = "DictionaryRoot_565";
constexpr const char* kEnemyCompletionText = "DictionaryRoot_409";
// This key is hashed at compile time, while the two above stay strings because the page and
// completion texts are formatted by key string.
constexpr uint32_t kEnemyRankHint = HashFnv1String("DictionaryRoot_232");
constexpr uint32_t kEnemyScrollHelp = HashFnv1String("HelpBar_Dictionary_scroll");
constexpr int32_t kEnemyAnchorRightTop = 2;
constexpr int32_t kEnemyAnchorCentreTop = 3;
constexpr int32_t kEnemyAnchorCentreBottom = 11;
constexpr int32_t kEnemyAnchorCentre = 15;
// The picture before any family: an enemy of type 0.
constexpr int32_t kEnemyPictureCategory = 3;
constexpr float kEnemyPictureScale = 1.3f;

// A header with its label (right-top anchored) as the label's parent.
TextLabel* AddEnemyHeader(UIObject& page, const ScopedUITexture& sheet, const UvRect& frame, float y) {
  UISprite* header = MakeDictSprite(sheet, frame, 968.0f, y);
  page.AddChild(header);
  TextLabel* label = MakeDictLabel(kDictSecondFont, 0, 0, false);
  label->SetAnchor(kEnemyAnchorRightTop);
  // Measured from the header, not from the page: the label is its child and follows wherever y
  // puts it.
  label->SetPosition(260.0f, 33.0f);
  header->AddChild(label);
  return label;
}

void EnemyShown(UIObject& node, bool shown) {
  if (shown) {
    node.Show();
  } else {
    node.Hide();
  }
}

}  // namespace

// The rank arrives in 64 bits so that callers can add an offset to origin_rank without overflowing
// 32. The range test comes before the narrowing cast, so the cast sees only ranks from 0 to
// kDefeatRanks - 1; others give false.
bool IsEnemyRankMet(const DictionaryDesc::EnemyData& family, int64_t rank) {
  const GameData* game = GameServices::getInstance().gameData;
  if (game == nullptr || rank < 0 || rank >= GameData::kDefeatRanks) return false;
  return game->TestActorDefeated(family.actor_type, family.actor_category, static_cast<int32_t>(rank));
}

std::vector<int32_t> MetEnemyRanks(const DictionaryDesc::EnemyData& family) {
  std::vector<int32_t> met;
  // Both ends are clamped, so a record with an odd range costs no long loop. With origin_rank -1
  // and count_rank 3 the raw range is -1 to 1: first becomes 0, end is at most 2, and nothing
  // above rank 1 is tested. A count of zero or less gives an empty result.
  const int64_t first = std::max<int64_t>(family.origin_rank, 0);
  const int64_t end = std::min<int64_t>(static_cast<int64_t>(family.origin_rank) + family.count_rank, GameData::kDefeatRanks);
  for (int64_t rank = first; rank < end; ++rank) {
    if (IsEnemyRankMet(family, rank)) met.push_back(static_cast<int32_t>(rank));
  }
  return met;
}

// ---- ActorSelect --------------------------------------------------------

void ActorSelect::Build() {
  const ScopedUITexture sheet(kMenuTextureGroup, dictionaryart::kSheetTexture, kAtlasLoadFlags);
  const ScopedUITexture icons(kMenuTextureGroup, dictionaryart::kEnemyIconTexture, kAtlasLoadFlags);
  nameLabel_ = MakeDictLabel(kDictSecondFont, -3, TextLabel::AlignCentre | TextLabel::AlignBottom, false);
  nameLabel_->LocalRect() = UIRect{0.0f, 0.0f, 150.0f, 40.0f};
  nameLabel_->SetAnchor(kEnemyAnchorCentreBottom);
  nameLabel_->SetPosition(75.0f, 170.0f);
  AddChild(nameLabel_);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicLine4, 0.0f, 170.0f));
  corner_ = MakeDictSprite(sheet, dictionaryart::kDicMarkComplete, 98.0f, 8.0f);
  AddChild(corner_);
  // The first icon is only a starting frame; SetEntry swaps in the one the record names.
  icon_ = MakeDictSprite(icons, dictionaryart::kEnemyIcons[0], 75.0f, 75.0f);
  icon_->SetAnchor(kEnemyAnchorCentre);
  AddChild(icon_);
  highlight_ = AddDictHighlight(*this);
}

void ActorSelect::SetEntry(const std::weak_ptr<DictionaryDesc::EnemyData>& record) {
  // Stored before the lock, so record_ takes even an expired reference. ShowEnemy locks again for
  // itself when the entry is picked.
  record_ = record;
  const std::shared_ptr<DictionaryDesc::EnemyData> data = record.lock();
  if (!data) return;
  nameLabel_->SetText(data->name);
  SetDictIconFrame(*icon_, dictionaryart::kEnemyIcons, data->icon);
  corner_->SetInvisible();
}

// ---- EnemyDictionary ----------------------------------------------------

EnemyDictionary::~EnemyDictionary() = default;

// Children are added front to back, which leaves the stage backdrop, added last, behind the rest.
// Sprites whose pointers aren't kept are fixed decoration.
void EnemyDictionary::Build() {
  const ScopedUITexture sheet(kMenuTextureGroup, dictionaryart::kSheetTexture, kAtlasLoadFlags);
  const ScopedUITexture shot(kMenuTextureGroup, dictionaryart::kShotTexture, kAtlasLoadFlags);
  for (int32_t k = 0; k < kDictGridEntries; ++k) {
    // The entries share one toggle group by address. entries_ keeps them in grid order, the order
    // in which records are laid on them and links are made between them.
    auto* entry = new ActorSelect(&toggleGroup_);
    entry->SetPosition(DictGridX(k), DictGridY(k));
    AddChild(entry);
    entries_[static_cast<size_t>(k)] = entry;
  }
  UISprite* plate = MakeDictSprite(sheet, dictionaryart::kDicPercent, 122.0f, 40.0f);
  AddChild(plate);
  completionLabel_ = MakeDictLabel(kDictSecondFont, 0, TextLabel::AlignRight | TextLabel::AlignMiddle, true);
  completionLabel_->LocalRect() = UIRect{0.0f, 0.0f, 150.0f, 40.0f};
  completionLabel_->SetPosition(30.0f, 8.0f);
  plate->AddChild(completionLabel_);
  pageLabel_ = AddDictPageLabel(*this, sheet, 500.0f, 38.0f);
  rankHint_ = MakeDictLabel(kDictSecondFont, 0, 0, false);
  rankHint_->SetPosition(764.0f, 100.0f);
  AddChild(rankHint_);
  // The hint's text is fixed here; ShowEnemy decides from the family's rank count whether it is
  // seen.
  rankHint_->SetText(GetConstText(kEnemyRankHint));
  rankHint_->Hide();
  picture_ = new ActorRenderer(0, kEnemyPictureCategory, 0, 0, 0, kEnemyPictureScale);
  picture_->SetPosition(850.0f, 380.0f);
  AddChild(picture_);
  picture_->Hide();
  for (int32_t i = 0; i < kRankSlots; ++i) {
    // Slots stand 40 apart, at x 1100, 1140, 1180 and 1220. The number over a slot belongs to its
    // place in the row, so slot 0 carries the first level sprite even when the family's
    // origin_rank isn't 0.
    UISprite* slot = MakeDictSprite(sheet, dictionaryart::kDicCheckBox, 1100.0f + 40.0f * static_cast<float>(i), 72.0f);
    slot->SetAnchor(kEnemyAnchorCentre);
    AddChild(slot);
    UISprite* number = MakeDictSprite(sheet, dictionaryart::kDicLevels[static_cast<size_t>(i)], 0.0f, -30.0f);
    number->SetAnchor(kEnemyAnchorCentreTop);
    slot->AddChild(number);
    UISprite* mark = MakeDictSprite(sheet, dictionaryart::kDicChecked, 4.0f, -4.0f);
    mark->SetAnchor(kEnemyAnchorCentre);
    slot->AddChild(mark);
    mark->Hide();
    rankSlots_[static_cast<size_t>(i)] = slot;
    rankMarks_[static_cast<size_t>(i)] = mark;
  }
  titleLabel_ = MakeDictLabel(kDictMainFont, 0, TextLabel::AlignMiddle, true);
  titleLabel_->LocalRect() = UIRect{0.0f, 0.0f, 496.0f, 40.0f};
  titleLabel_->SetPosition(748.0f, 44.0f);
  AddChild(titleLabel_);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicLine1, 740.0f, 78.0f));
  fullnameLabel_ = AddEnemyHeader(*this, sheet, dictionaryart::kDicName, 115.0f);
  raceLabel_ = AddEnemyHeader(*this, sheet, dictionaryart::kDicTribe, 182.0f);
  propertiesLabel_ = AddEnemyHeader(*this, sheet, dictionaryart::kDicSpecial, 254.0f);
  entryLabel_ = AddEnemyHeader(*this, sheet, dictionaryart::kDicProduct, 328.0f);
  UISprite* header = MakeDictSprite(sheet, dictionaryart::kDicDescription, 746.0f, 391.0f);
  AddChild(header);
  textLabel_ = MakeDictLabel(kDictSecondFont, 7, 0, false);
  textLabel_->LocalRect() = UIRect{0.0f, 0.0f, 492.0f, 234.0f};
  textLabel_->SetPosition(-8.0f, 44.0f);
  header->AddChild(textLabel_);
  // One arrow frame serves both ends of the text, mirrored in Y for the upper end.
  upArrow_ = MakeDictSprite(shot, dictionaryart::kRouteArrow, 960.0f, 410.0f, FrameMirrorY);
  AddChild(upArrow_);
  downArrow_ = MakeDictSprite(shot, dictionaryart::kRouteArrow, 960.0f, 658.0f);
  AddChild(downArrow_);
  helpBar_ = new HelpBar(0, GetConstText(kEnemyScrollHelp));
  AddChild(helpBar_);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicTitle, 20.0f, 36.0f));
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicSubTitleMonster, 0.0f, 572.0f));
  UISprite* backdrop = MakeDictSprite(sheet, dictionaryart::kDicStage, 0.0f, 0.0f);
  backdrop->SetScale(dictionaryart::kStageScale, dictionaryart::kStageScale);
  AddChild(backdrop);
}

void EnemyDictionary::OnActivate() {
  // Counterpart of the ReleasePicture call in OnDeactivate.
  picture_->Rebuild();
  records_.clear();
  std::vector<std::shared_ptr<DictionaryDesc::EnemyData>> all;
  DictionaryDesc::GetInstance().GetEnemyRecords(all);
  int64_t ranks = 0;
  int64_t met = 0;
  for (const auto& family : all) {
    // A family without ranks stays out of both totals. Any other adds its full count to ranks but
    // enters the grid only with a beaten rank. Two families, one with 2 of 4 ranks beaten and one
    // with 0 of 1, give ranks 5, met 2 and a single record.
    if (family->count_rank <= 0) continue;
    ranks += family->count_rank;
    const size_t beaten = MetEnemyRanks(*family).size();
    met += static_cast<int64_t>(beaten);
    // Kept as a weak reference: the shared ones in the local vector end with this call, so later
    // readers have to lock.
    if (beaten > 0) records_.push_back(family);
  }
  pageCount_ = DictPageCount(records_.size());
  // Every record counts as the base set.
  if (met >= kTrophyCount) UnlockDictTrophy(kTrophy);
  completionLabel_->SetText(FormatConstText(
      kEnemyCompletionText, {DictPercent(met, ranks)}));
  // -1 equals no page number, so page 0 counts as a change even if it was on show before. records_
  // and pageCount_ must be final by now, as ShowPage passes both on.
  currentPage_ = -1;
  ShowPage(0);
}

// Also runs when the root hides the page before the tree builds it.
void EnemyDictionary::OnDeactivate() {
  if (picture_ != nullptr) picture_->ReleasePicture();
}

void EnemyDictionary::ShowPage(int32_t page) {
  DictShowGridPage(entries_, records_, page, currentPage_, pageCount_, *pageLabel_, kEnemyPageText);
}

void EnemyDictionary::ShowEnemy(const std::weak_ptr<DictionaryDesc::EnemyData>& record) {
  const std::shared_ptr<DictionaryDesc::EnemyData> family = record.lock();
  if (!family) return;
  // Set only once the lock has succeeded, so current_ names the family whose texts are on show and
  // SwitchRank works on that same one.
  current_ = family;
  titleLabel_->SetText(family->classname);
  fullnameLabel_->SetText(family->fullname);
  raceLabel_->SetText(family->race);
  propertiesLabel_->SetText(family->properties);
  entryLabel_->SetText(family->entry);
  // The new text goes in first, Redraw then carries it to the label and arrows, and the help bar
  // appears only if the text overflows its window.
  text_.SetText(family->text);
  Scroll(DictScrollWindow::Redraw);
  EnemyShown(*helpBar_, text_.Overflows());
  // With a single rank there is nothing to compare or switch, so the boxes, marks and hint stay
  // hidden.
  const bool ranked = family->count_rank > 1;
  for (int32_t i = 0; i < kRankSlots; ++i) {
    // With origin_rank 4 and count_rank 3, slots 0 to 2 stand for ranks 4 to 6 and slot 3 is
    // hidden. Hidden slots also lose their mark, so none is left over from the family shown
    // before.
    const bool slot = ranked && i < family->count_rank;
    EnemyShown(*rankSlots_[static_cast<size_t>(i)], slot);
    EnemyShown(*rankMarks_[static_cast<size_t>(i)],
               slot && IsEnemyRankMet(*family, static_cast<int64_t>(family->origin_rank) + i));
  }
  // The first beaten rank, or the family's first when none is.
  int32_t rank = family->origin_rank;
  EnemyShown(*rankHint_, ranked);
  if (ranked) {
    const std::vector<int32_t> met = MetEnemyRanks(*family);
    if (!met.empty()) rank = met.front();
  }
  picture_->Show();
  // Mind the argument order: the rank comes second and the category last, whereas
  // TestActorDefeated takes the category before the rank.
  picture_->BuildPicture(family->actor_type, rank, 0, family->actor_category);
}

void EnemyDictionary::Scroll(int32_t kind) { text_.Scroll(kind, *textLabel_, *upArrow_, *downArrow_); }

bool EnemyDictionary::SwitchRank() {
  const std::shared_ptr<DictionaryDesc::EnemyData> family = current_.lock();
  // False leaves the key unhandled when no live family is shown or it has a single rank. With
  // several ranks the key counts as handled even if the picture stays as it is.
  if (!family || family->count_rank <= 1) return false;
  // The next beaten rank after the picture's, round the family's ranks.
  const std::vector<int32_t> met = MetEnemyRanks(*family);
  const int32_t current = picture_->GetRank();
  // upper_bound needs the ascending order MetEnemyRanks gives. With ranks 4 and 6 beaten, 4 leads
  // to 6, and 6 finds nothing higher and wraps to 4. With none beaten the current rank stays.
  const auto next = std::upper_bound(met.begin(), met.end(), current);
  const int32_t rank = next != met.end() ? *next : met.empty() ? current : met.front();
  // If the shown rank is the only beaten one, the step lands on it again, and neither a rebuild
  // nor a sound follows.
  if (rank != current) {
    picture_->SetRank(rank);
    UIServices::getInstance().PlaySe(SoundCursor);
  }
  return true;
}

bool EnemyDictionary::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const uint32_t type = event->GetTypeId();
  // The type id is compared before the cast because static_cast checks nothing at run time. A
  // message with a null entry is still taken as handled.
  if (type == EvtSelectActorMsg::kTypeId) {
    if (const ActorSelect* entry = static_cast<const EvtSelectActorMsg&>(*event).entry) ShowEnemy(entry->GetRecord());
    return true;
  }
  if (DictGridPageKeys(
          *this, *event, currentPage_, pageCount_, false, [this](int32_t page) { ShowPage(page); },
          [this](int32_t kind) { Scroll(kind); })) {
    return true;
  }
  if (DictKeyDown(*event, MenuFunction2)) return SwitchRank();
  return false;
}

}  // namespace Orrin::UI::DictionaryUIObject
