/*
 * Shows one character's barrages a page and the selected barrage's details. Build makes the
 * widgets, OnTreeBuilt links the rows it made into a ring, and OnActivate fetches the records and
 * opens page 0. ShowPage fills the rows and selects the first. A newly selected row sends
 * EvtSelectDanmakuMsg up to the page, which hands that row's record to the pane. Records are held
 * as weak pointers throughout, so each use locks them first or tests for expiry. A row's highlight
 * doubles as its selected state.
 */
#include "game/ui/dictionary/danmakudictionary.h"

#include "game/services/gameservices.h"
#include "game/services/gamelanguage.h"
#include "game/state/consttext.h"
#include "game/state/textformat.h"
#include "game/ui/dictionary/dictionaryart.h"
#include "game/ui/helpbar.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI::DictionaryUIObject {

namespace {

constexpr const char* kShotPageText = "DictionaryRoot_565";
constexpr uint32_t kShotScrollHelp = HashFnv1String("HelpBar_Dictionary_scroll");
constexpr int32_t kShotAnchorCentreTop = 3;
constexpr int32_t kShotAnchorCentre = 15;
constexpr float kShotSelectedIconScale = 1.2f;

// No range check here: the frame must lie in 0 to 85. SetData tests a record's icon before
// calling, and ShotCellFrame yields just 0 or 61 to 65. The reference points into a static table,
// so callers may keep its address in a SpriteFrameDef.
const UvRect& ShotFrame(int32_t frame) { return dictionaryart::kShotFrames[static_cast<size_t>(frame)]; }

// The cell colour of a figure character.
int32_t ShotCellFrame(char c) {
  // The digits do not follow the order of the frame numbers, and '1' and '5' share the red cell.
  switch (c) {
    case '0': return dictionaryart::kShotCellBlue;
    case '1': return dictionaryart::kShotCellRed;
    case '2': return dictionaryart::kShotCellGreen;
    case '3': return dictionaryart::kShotCellYellow;
    case '4': return dictionaryart::kShotCellWhite;
    case '5': return dictionaryart::kShotCellRed;
    default: return 0;
  }
}

void ShotShown(UIObject& node, bool shown) {
  if (shown) {
    node.Show();
  } else {
    node.Hide();
  }
}

}  // namespace

// Finds each cell by arithmetic instead of splitting lines, so it relies on rows of equal length.
// In "01\n34\n" there are 2 columns and 2 rows; row 1, column 0 is at 1 * 3 + 0 = 3, the '3', a
// yellow cell.
std::vector<ShotFigureCell> ReadShotFigure(const std::string& figure, int32_t& columns) {
  std::vector<ShotFigureCell> cells;
  const size_t firstBreak = figure.find('\n');
  // A figure with no line break at all also counts as 0 columns and gives no cells.
  columns = firstBreak == std::string::npos ? 0 : static_cast<int32_t>(firstBreak);
  if (columns == 0) return cells;
  int32_t rows = 0;
  // Rows are counted by their line breaks, so text after the last break is not read as a row.
  for (char c : figure) rows += c == '\n' ? 1 : 0;
  for (int32_t j = 0; j < rows; ++j) {
    for (int32_t c = 0; c < columns; ++c) {
      // The stride is columns + 1 because each row carries its line break.
      const size_t at = static_cast<size_t>(j) * static_cast<size_t>(columns + 1) + static_cast<size_t>(c);
      if (at >= figure.size()) return cells;
      cells.push_back({c, j, ShotCellFrame(figure[at])});
    }
  }
  return cells;
}

// ---- DanmakuSelect ------------------------------------------------------

DanmakuSelect::DanmakuSelect(std::vector<Toggle*>* group) : UIObject(0, true), Toggle(group, 0) {}

void DanmakuSelect::Build() {
  const ScopedUITexture shot(kMenuTextureGroup, dictionaryart::kShotTexture, kAtlasLoadFlags);
  nameLabel_ = MakeDictLabel(kDictMainFont, -3, TextLabel::AlignMiddle, true);
  nameLabel_->LocalRect() = UIRect{0.0f, 0.0f, 450.0f, 40.0f};
  nameLabel_->SetPosition(56.0f, 0.0f);
  AddChild(nameLabel_);
  icon_ = MakeDictSprite(shot, ShotFrame(0), 25.0f, 22.0f);
  icon_->SetAnchor(kShotAnchorCentre);
  AddChild(icon_);
  highlight_ = AddDictHighlight(*this, 500.0f, 50.0f);
}

// Selection is read back from the highlight. The null test makes a row that is not yet built count
// as unselected.
bool DanmakuSelect::IsSelected() const { return highlight_ != nullptr && highlight_->IsVisible(); }

void DanmakuSelect::OnToggle(bool selected) {
  if (!selected) {
    highlight_->SetInvisible();
    icon_->SetScale(1.0f, 1.0f);
    return;
  }
  // The highlight comes on before the message goes out, so IsSelected is already true when the
  // page receives it.
  highlight_->SetVisible();
  icon_->SetScale(kShotSelectedIconScale, kShotSelectedIconScale);
  SendEventToAncestors(std::make_shared<EvtSelectDanmakuMsg>(this));
}

void DanmakuSelect::SetData(const std::weak_ptr<DictionaryDesc::ShotData>& record) {
  // The record is replaced even when it has expired; the name and icon then stay those of the
  // previous one.
  record_ = record;
  const std::shared_ptr<DictionaryDesc::ShotData> data = record.lock();
  if (!data) return;
  nameLabel_->SetText(data->name);
  // An icon outside the sheet keeps the one shown, as -1 does.
  if (data->icon >= 0 && data->icon < dictionaryart::kShotFrameCount) {
    icon_->frames_.clear();
    icon_->frames_.push_back(SpriteFrame::From(SpriteFrameDef{&ShotFrame(data->icon), 0.0f, 0.0f, 0}));
    icon_->BuildGeometry();
  }
}

// The selected row takes every repeat event, whether or not the cursor moves; other rows return
// false, so one key press cannot move the cursor twice.
bool DanmakuSelect::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() != EvtVKeyRepeat::kTypeId || !IsSelected()) return false;
  const auto& keys = static_cast<const EvtVirtualKeyMsg&>(*event);
  DanmakuSelect* target = nullptr;
  if (keys.HasKey(MenuCursorUp)) target = FindVisible(NavDirection::Up);
  // Tested after Up, so Down wins when both keys are held.
  if (keys.HasKey(MenuCursorDown)) target = FindVisible(NavDirection::Down);
  // With a single visible row the search round the ring can come back to this row; then there is
  // no move and no sound.
  if (target != nullptr && target != this) {
    target->Select();
    UIServices::getInstance().PlaySe(SoundCursor);
  }
  return true;
}

// ---- DanmakuInfo --------------------------------------------------------

void DanmakuInfo::Build() {
  const ScopedUITexture sheet(kMenuTextureGroup, dictionaryart::kSheetTexture, kAtlasLoadFlags);
  const ScopedUITexture shot(kMenuTextureGroup, dictionaryart::kShotTexture, kAtlasLoadFlags);
  nameLabel_ = MakeDictLabel(kDictMainFont, -3, TextLabel::AlignMiddle, true);
  nameLabel_->LocalRect() = UIRect{0.0f, 0.0f, 450.0f, 40.0f};
  nameLabel_->SetPosition(736.0f, 45.0f);
  AddChild(nameLabel_);
  // The line is a child of the name label, so -2, 38 is measured from the label and not from the
  // pane.
  nameLabel_->AddChild(MakeDictSprite(sheet, dictionaryart::kDicLine1, -2.0f, 38.0f));
  const auto addLabel = [this](float x, float y) {
    TextLabel* label = MakeDictLabel(kDictSecondFont, -3, 0, false);
    label->SetPosition(x, y);
    AddChild(label);
    return label;
  };
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicShotPoint, 1060.0f, 114.0f));
  pointLabel_ = addLabel(1100.0f, 155.0f);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicShotRange, 1060.0f, 200.0f));
  rangeLabel_ = addLabel(1100.0f, 240.0f);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicShotHit, 1060.0f, 284.0f));
  hitLabel_ = addLabel(1100.0f, 328.0f);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicDescription, 743.0f, 370.0f));
  textLabel_ = addLabel(744.0f, 420.0f);
  figure_ = MakeDictSprite(shot, ShotFrame(0), 750.0f, 126.0f);
  // A starting scale; DrawFigure sets its own from the number of columns.
  figure_->SetScale(10.0f, 10.0f);
  AddChild(figure_);
  // Both arrows use the same downward picture; this one is mirrored to point up.
  upArrow_ = MakeDictSprite(shot, dictionaryart::kRouteArrow, 960.0f, 395.0f, FrameMirrorY);
  AddChild(upArrow_);
  downArrow_ = MakeDictSprite(shot, dictionaryart::kRouteArrow, 960.0f, 658.0f);
  AddChild(downArrow_);
  helpBar_ = new HelpBar(0, GetConstText(kShotScrollHelp));
  AddChild(helpBar_);
}

// An expired record leaves the whole pane as it was.
void DanmakuInfo::SetData(const std::weak_ptr<DictionaryDesc::ShotData>& record) {
  const std::shared_ptr<DictionaryDesc::ShotData> data = record.lock();
  if (!data) return;
  nameLabel_->SetText(data->name);
  pointLabel_->SetText(data->point);
  rangeLabel_->SetText(data->range);
  hitLabel_->SetText(data->hit);
  // In Japanese the reading of the name comes first.
  const bool reading = GameServices::getInstance().language == GameLanguage::Japanese;
  text_.SetText(reading ? data->yomi + "\n" + data->caption : data->caption);
  // The window gets the label and arrows through Scroll, so new text needs this redraw before it
  // can appear.
  Scroll(DictScrollWindow::Redraw);
  ShotShown(*helpBar_, text_.Overflows());
  DrawFigure(*data);
}

// An empty figure clears the picture, whatever the icon. Otherwise icon -1 keeps the figure
// already drawn, and any other icon has the grid rebuilt from the text.
void DanmakuInfo::DrawFigure(const DictionaryDesc::ShotData& record) {
  if (record.figure.empty()) {
    figure_->frames_.clear();
    figure_->BuildGeometry();
    return;
  }
  if (record.icon == -1) return;
  figure_->frames_.clear();
  int32_t columns = 0;
  // The call runs once, before the first pass, so `columns` is set by the time the scale is worked
  // out. With 5 columns the scale is 25 / 5 = 5, and a 12-pixel pitch becomes 60 pixels a cell,
  // 300 across.
  for (const ShotFigureCell& cell : ReadShotFigure(record.figure, columns)) {
    figure_->frames_.push_back(SpriteFrame::From(SpriteFrameDef{
        &ShotFrame(cell.frame), kCellPitch * static_cast<float>(cell.column), kCellPitch * static_cast<float>(cell.row), 0}));
  }
  // The grid is 300 pixels wide whatever its columns.
  if (columns > 0) figure_->SetScale(kFigureScale / static_cast<float>(columns), kFigureScale / static_cast<float>(columns));
  figure_->BuildGeometry();
}

void DanmakuInfo::Scroll(int32_t kind) { text_.Scroll(kind, *textLabel_, *upArrow_, *downArrow_); }

// ---- DanmakuDictionary --------------------------------------------------

DanmakuDictionary::~DanmakuDictionary() = default;

void DanmakuDictionary::Build() {
  const ScopedUITexture sheet(kMenuTextureGroup, dictionaryart::kSheetTexture, kAtlasLoadFlags);
  const ScopedUITexture common(kMenuTextureGroup, dictionaryart::kHighlightTexture, kAtlasLoadFlags);
  for (int32_t i = 0; i < kRowCount; ++i) {
    // All rows share one toggle group, which they join and leave as they are activated and
    // deactivated.
    auto* row = new DanmakuSelect(&toggleGroup_);
    // The rows run from y = 200 to 200 + 56 * 7 = 592.
    row->SetPosition(172.0f, 200.0f + 56.0f * static_cast<float>(i));
    AddChild(row);
    rows_[static_cast<size_t>(i)] = row;
  }
  // Placed at (500, 38), then moved to the left to clear the pane.
  pageLabel_ = AddDictPageLabel(*this, sheet, 500.0f - 90.0f, 38.0f);
  nameLabel_ = MakeDictLabel(kDictMainFont, 0, 0, false);
  nameLabel_->SetAnchor(kShotAnchorCentreTop);
  nameLabel_->SetPosition(400.0f, 100.0f);
  AddChild(nameLabel_);
  badge_ = MakeDictSprite(common, dictionaryart::kSetMark, 400.0f, 140.0f);
  badge_->SetAnchor(kShotAnchorCentreTop);
  AddChild(badge_);
  info_ = new DanmakuInfo();
  AddChild(info_);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicTitle, 20.0f, 36.0f));
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicSubTitleShot, 0.0f, 572.0f));
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicLine2, 178.0f, 180.0f));
  UISprite* backdrop = MakeDictSprite(sheet, dictionaryart::kDicStage, 0.0f, 0.0f);
  backdrop->SetScale(dictionaryart::kStageScale, dictionaryart::kStageScale);
  AddChild(backdrop);
}

void DanmakuDictionary::OnTreeBuilt() {
  for (int32_t i = 0; i < kRowCount; ++i) {
    DanmakuSelect* row = rows_[static_cast<size_t>(i)];
    // Adding kRowCount - 1 instead of subtracting 1 keeps the index from going negative: row 0
    // gives 7 % 8 = 7, the last row.
    row->SetNeighbour(NavDirection::Up, rows_[static_cast<size_t>((i + kRowCount - 1) % kRowCount)]);
    row->SetNeighbour(NavDirection::Down, rows_[static_cast<size_t>((i + 1) % kRowCount)]);
    // Left and right lead back to the row itself, so they never leave the list.
    row->SetNeighbour(NavDirection::Left, row);
    row->SetNeighbour(NavDirection::Right, row);
  }
}

void DanmakuDictionary::OnActivate() {
  std::vector<std::shared_ptr<DictionaryDesc::ShotCharaData>> characters;
  DictionaryDesc::GetInstance().GetShotCharaRecords(characters);
  characters_.assign(characters.begin(), characters.end());
  pageCount_ = static_cast<int32_t>(characters_.size());
  std::vector<std::shared_ptr<DictionaryDesc::ShotData>> barrages;
  DictionaryDesc::GetInstance().GetShotRecords(barrages);
  barrages_.assign(barrages.begin(), barrages.end());
  // No valid page equals -1, so ShowPage(0) cannot return early. Without this, reopening on page 0
  // would keep the rows of the earlier showing.
  currentPage_ = -1;
  ShowPage(0);
}

void DanmakuDictionary::ShowPage(int32_t page) {
  if (page == currentPage_) return;
  // Without characters the page stays empty: no name, no rows.
  std::shared_ptr<DictionaryDesc::ShotCharaData> character;
  // The range test also covers an empty list; an expired character is treated like a missing one.
  if (page >= 0 && page < static_cast<int32_t>(characters_.size())) character = characters_[static_cast<size_t>(page)].lock();
  currentCharacter_ = character;
  nameLabel_->SetText(character ? character->name : std::string());
  // The records carry no added set: the badge never shows.
  badge_->SetInvisible();
  size_t shown = 0;
  if (character) {
    for (const auto& weak : barrages_) {
      const std::shared_ptr<DictionaryDesc::ShotData> barrage = weak.lock();
      // Barrages are matched by the character's number and keep the order of the record list;
      // expired ones take up no row.
      if (!barrage || barrage->charactor != character->no) continue;
      // Tested before the row is written, so a ninth match ends the loop instead of running past
      // the array.
      if (shown == rows_.size()) break;
      rows_[shown]->SetData(barrage);
      rows_[shown]->Show();
      ++shown;
    }
  }
  for (size_t r = shown; r < rows_.size(); ++r) rows_[r]->Hide();
  currentPage_ = page;
  if (pageCount_ > 0) {
    // Comes after the rows are filled, because selecting a row makes the page read that row's
    // record for the pane.
    rows_[0]->Select();
    pageLabel_->SetText(FormatConstText(kShotPageText, {page + 1, pageCount_}));
  }
}

bool DanmakuDictionary::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const uint32_t type = event->GetTypeId();
  if (type == EvtSelectDanmakuMsg::kTypeId) {
    const DanmakuSelect* row = static_cast<const EvtSelectDanmakuMsg&>(*event).entry;
    // A row without a live record leaves the pane and the current barrage alone, but its message
    // is still taken.
    if (row != nullptr && !row->GetRecord().expired()) {
      currentBarrage_ = row->GetRecord();
      info_->SetData(currentBarrage_);
    }
    return true;
  }
  if (type == EvtVKeyRepeat::kTypeId) {
    const auto& keys = static_cast<const EvtVirtualKeyMsg&>(*event);
    const int32_t page = DictTabStep(keys, currentPage_, pageCount_);
    if (page != currentPage_) {
      ShowPage(page);
      UIServices::getInstance().PlaySe(SoundCursor);
      return true;
    }
    // Reached only when the page does not turn, so a tab step wins over scrolling. Redraw stands
    // for no scroll key here, and a scroll leaves the event untaken.
    if (const int32_t scroll = DictScrollKind(keys); scroll != DictScrollWindow::Redraw) info_->Scroll(scroll);
    return false;
  }
  if (DictKeyDown(*event, MenuCancel)) {
    // The page does not close itself; it passes the request up to its ancestors.
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(0, -1));
    return true;
  }
  return false;
}

}  // namespace Orrin::UI::DictionaryUIObject
