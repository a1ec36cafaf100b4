/*
 * Builds the records screen and passes the player through its levels: a list of dungeons, the
 * ranked runs of the dungeon under the cursor, and the full result of one run. Each cursor move in
 * the list hands its entry to the ranking panel, which reads that dungeon's runs from the play
 * record. Confirming moves the focus one level in, and cancelling moves it back out until a close
 * request reaches the screen. A panel below shows sums over all characters. The play record may be
 * null, and the lists and sums are then empty or zero.
 */
#include "game/ui/gallery/rankingmenu.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <numeric>
#include <utility>

#include "game/art/characterportraits.h"
#include "game/art/spriteframe.h"
#include "game/dictionaries/routedesc.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/playrecord.h"
#include "game/state/rankingtable.h"
#include "game/ui/gallery/galleryart.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/helpbar.h"
#include "game/ui/numberlabel.h"
#include "game/ui/scrollbar.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uievent.h"
#include "game/ui/uigrid.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

// The panel is 190 tall, so at 530 its lower edge is at 720, and at 730 it lies wholly below that.
constexpr float kRecordsPanelShownY = 530.0f;
constexpr float kRecordsPanelAwayY = 730.0f;
constexpr const char* kRecordsHelpKey = "HelpBar_HXhelp4";
// The faces: frame 5 of the sheet, the sheet loaded at once.
constexpr int32_t kRecordsFaceFrame = 5;
constexpr uint8_t kRecordsFaceFlags = 0x22;
constexpr int32_t kRecordsFacePlaceholder = 1;
constexpr UvRect kRecordsFacePlaceholderRect{1.0f, 1.0f, 152.0f, 152.0f};
constexpr int32_t kRecordsDigitSet = NumberLabel::kDigitsMedium;

// Row colours: plain, under the cursor, chosen.
struct RecordsColour {
  float r, g, b, a;
};
constexpr RecordsColour kRecordsPlain{84.0f / 255.0f, 0.0f, 0.0f, 0.6f};
constexpr RecordsColour kRecordsCursor{0.0f, 0.0f, 1.0f, 1.0f};
constexpr RecordsColour kRecordsDecided{84.0f / 255.0f, 1.0f, 217.0f / 255.0f, 1.0f};
constexpr float kRecordsGrey = 127.0f / 255.0f;

// Sets alpha along with the colour, because the plain colour is translucent at 0.6 and the two
// others are opaque. Setting only the colour would leave a row with the alpha of its last state.
void RecordsPaint(UIObject& node, const RecordsColour& c) {
  node.SetColor(c.r, c.g, c.b);
  node.SetAlpha(c.a);
}

// The def points at piece.rect, so the piece has to outlive it.
SpriteFrameDef RecordsFrame(const galleryart::Piece& piece, float x = 0.0f, float y = 0.0f) {
  return SpriteFrameDef{&piece.rect, x, y, 0};
}

// Compares the exact type id before the cast, which is what makes the static_cast valid. Any other
// event gives null, so callers can test and bind in one if.
template <class Event>
const Event* RecordsKeys(const UIEvent& event) {
  return event.GetTypeId() == Event::kTypeId ? static_cast<const Event*>(&event) : nullptr;
}

// A node without bounds counts as 0 wide, so its rectangle is not used for the layout.
float RecordsWidth(UIObject& node) {
  const UIRect& r = node.LocalRect();
  return node.HasBounds() ? r.maxX - r.minX : 0.0f;
}

// Anchored at its right, so x is where the last digit ends and longer numbers grow to the left.
NumberLabel* RecordsNumber(const ScopedUITexture& digits, int32_t maxDigits, bool grouping, float x, float y) {
  UITextureHandle handle = digits.Share();
  auto* number = new NumberLabel(0, handle, kRecordsDigitSet, maxDigits, grouping);
  number->SetAnchor(UIObject::AnchorRight);
  number->SetPosition(x, y);
  return number;
}

UISprite* RecordsSprite(const ScopedUITexture& atlas, const galleryart::Piece& piece, float x, float y) {
  UITextureHandle handle = atlas.Share();
  auto* sprite = new UISprite(0, handle, RecordsFrame(piece));
  sprite->SetPosition(x, y);
  return sprite;
}

// Play time split the way the rows and totals show it.
struct RecordsClock {
  uint64_t hours, minutes, seconds;
};
// Hours are not wrapped into days. For 93784: seconds are 4, rest is 93780, hours are (93780 -
// 180) / 3600 = 26 and minutes are 180 / 60 = 3.
RecordsClock RecordsSplit(uint64_t total) {
  const uint64_t seconds = total % 60;
  const uint64_t rest = total - seconds;
  return {(rest - rest % 3600) / 3600, (rest % 3600) / 60, seconds};
}

// A face sprite shows frame 5 of the character's sheet; the sprite takes its
// own reference of the sheet.
void RecordsSetFace(UISprite& face, int32_t actorType) {
  TextureEntry* sheet = GetCharacterFaceTexture(actorType, kRecordsFaceFlags, 0);
  face.SetTexture(sheet);
  if (sheet != nullptr) {
    // Gives back the reference that the lookup returned, after SetTexture has taken the sprite's
    // own. Without it each call would leave one reference behind; done before SetTexture, it could
    // free the sheet too early.
    if (IUITextureStore* store = UIServices::getInstance().textures) store->releaseTexture(sheet);
  }
  const UvRect r = GetCharacterFaceFrame(actorType, kRecordsFaceFrame, 0);
  // Replaces whatever frame was there, such as the placeholder's, and the geometry is then rebuilt
  // from it.
  face.frames_.assign(1, SpriteFrame{r.left, r.top, r.right, r.bottom, 0.0f, 0.0f, 0});
  face.BuildGeometry();
}

// Drops the sheet and the frame together, so that a row out of use holds no face texture.
// RecordsSetFace puts both back.
void RecordsClearFace(UISprite& face) {
  face.SetTexture(nullptr);
  face.frames_.clear();
  face.BuildGeometry();
}

}  // namespace

// ---- Dungeon list ----

void VCDungeonNameLabel::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, galleryart::kAtlasTexture, galleryart::kAtlasFlags);
  UITextureHandle handle = atlas.Share();
  background_ = new TiledSprite(0, handle, 380.0f, 38.0f, RecordsFrame(galleryart::kResultMenuLeft));
  text_ = new TextLabel(0, UIServices::getInstance().Font(1), 0, 0, TextLabel::AlignMiddle, true, false);
  // The box is set by hand, so the name is aligned within a fixed 365 by 40 and not by its own
  // length.
  text_->LocalRect() = UIRect{0.0f, 0.0f, 365.0f, 40.0f};
  text_->SetPosition(10.0f, 0.0f);
  AddChild(text_);
  AddChild(background_);
}

VCDungeonNameList::VCDungeonNameList(ResultRouteSource routes)
    : UIObject(kClassId, true), ListBox<VCDungeonNameList>(kVisibleRows), Tweener<VCDungeonNameList>(this),
      routes_(std::move(routes)) {}

void VCDungeonNameList::Build() {
  scrollBar_ = NewGalleryScrollBar(488.0f, 515.0f);
  auto* grid = new UIGrid(0.0f, 40.0f, 1, false);
  grid->SetPosition(130.0f, 41.0f);
  // Filled from the last row to the first, so that rows_[0] leads the grid's child order and the
  // index matches the row on screen.
  for (int32_t k = kVisibleRows - 1; k >= 0; --k) {
    rows_[static_cast<size_t>(k)] = new VCDungeonNameLabel();
    grid->AddChild(rows_[static_cast<size_t>(k)]);
  }
  AddChild(grid);
  AddChild(scrollBar_);
}

void VCDungeonNameList::OnTreeBuilt() {
  menu_ = static_cast<VCRankingMenu*>(FindAncestorById(VCRankingMenu::kClassId));
  ranking_ = menu_ != nullptr ? static_cast<VCRankingList*>(menu_->FindById(VCRankingList::kClassId)) : nullptr;
}

// Also runs when the ranking panel is cancelled, since that activates this list again. Refresh
// then paints over the colours left by MarkDecided.
void VCDungeonNameList::OnActivate() {
  RebuildEntries();
  Refresh();
  if (ranking_ != nullptr) ranking_->KillFocus();
}

// Entries are gathered anew from the route set and the play record. If either is missing the list
// is empty.
void VCDungeonNameList::RebuildEntries() {
  entries_.clear();
  const RouteDescSet* set = routes_ ? routes_() : nullptr;
  const PlayRecord* record = GameServices::getInstance().playRecord;
  if (set != nullptr && record != nullptr) {
    const std::vector<RouteDesc>& routes = set->GetRoutes();
    entries_.reserve(routes.size());
    std::vector<size_t> order(routes.size());
    // Sorts indices, not routes, because a route's index in the set is the id its results are
    // filed under. Equal order values keep the set's sequence: orders 2, 1, 1 give indices 1, 2,
    // 0.
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&routes](size_t a, size_t b) { return routes[a].order < routes[b].order; });
    const RankingTable& ranking = record->Ranking();
    for (size_t index : order) {
      const RouteDesc& route = routes[index];
      const auto id = static_cast<int32_t>(index);
      // A dungeon is listed only with at least one result, apart from strongholds and routes that
      // keep no results.
      if (route.stronghold || !route.recordResult || ranking.CountResults(id) == 0) continue;
      entries_.push_back({id, route.difficulty, route.name});
    }
  }
  const auto n = static_cast<int32_t>(entries_.size());
  // The thumb shows the visible share: twice as many entries as rows give 0.5. An empty list gets
  // 1 and avoids the division by zero.
  scrollBar_->SetThumbRatio(n > 0 ? static_cast<float>(kVisibleRows) / static_cast<float>(n) : 1.0f);
  // Comes after entries_ is complete, since Refresh uses count, top and cursor to index it.
  SetCount(n);
}

// Row k shows entry top + k, so with top at 3 the first row shows entry 3. Rows beyond the last
// entry are hidden.
void VCDungeonNameList::Refresh() {
  int32_t k = 0;
  for (; k < kVisibleRows && top + k < count; ++k) {
    VCDungeonNameLabel* row = rows_[static_cast<size_t>(k)];
    row->Show();
    row->GetText()->SetText(entries_[static_cast<size_t>(top + k)].name);
    RecordsPaint(*row->GetBackground(), top + k == cursor ? kRecordsCursor : kRecordsPlain);
    row->GetText()->SetColor(1.0f, 1.0f, 1.0f);
  }
  for (; k < kVisibleRows; ++k) rows_[static_cast<size_t>(k)]->Hide();
  scrollBar_->SetScrollPosition(ScrollPosition());
  // Every refresh refills the ranking panel, so the panel follows the cursor as it moves.
  if (count > 0 && ranking_ != nullptr) ranking_->ShowDungeon(entries_[static_cast<size_t>(cursor)]);
}

// Repaints without touching the names: the chosen dungeon stands out and the others go grey while
// the ranking panel has the keys. Relies on Refresh having hidden the unused rows.
void VCDungeonNameList::MarkDecided() {
  for (int32_t k = 0; k < kVisibleRows && top + k < count; ++k) {
    VCDungeonNameLabel* row = rows_[static_cast<size_t>(k)];
    if (top + k == cursor) {
      RecordsPaint(*row->GetBackground(), kRecordsDecided);
      row->GetText()->SetColor(1.0f, 1.0f, 1.0f);
    } else {
      RecordsPaint(*row->GetBackground(), kRecordsPlain);
      row->GetText()->SetColor(kRecordsGrey, kRecordsGrey, kRecordsGrey);
    }
  }
}

bool VCDungeonNameList::OnEvent(const std::shared_ptr<UIEvent>& event) {
  // The screen gives SetMotion no key piece, so focus does not follow its slide. This check is
  // what keeps the list quiet until the menu is open.
  if (menu_ == nullptr || !menu_->IsOpen()) return false;
  const UIEvent& e = *event;
  if (const auto* keys = RecordsKeys<EvtVKeyRepeat>(e)) {
    if (count < 1) return false;
    if (keys->HasKey(MenuCursorUp)) {
      CursorUp();
    } else if (keys->HasKey(MenuCursorDown)) {
      CursorDown();
    } else if (keys->HasKey(MenuCursorLeft)) {
      PageUp();
    } else if (keys->HasKey(MenuCursorRight)) {
      PageDown();
    } else {
      // Keys that move nothing leave before the refresh and the sound.
      return false;
    }
    Refresh();
    UIServices::getInstance().PlaySe(SoundCursor);
    return true;
  }
  if (const auto* keys = RecordsKeys<EvtVKeyDown>(e)) {
    if (keys->HasKey(MenuOk)) {
      // Keeps the focus from moving to a panel without rows.
      if (ranking_ == nullptr || !ranking_->HasRecords()) return false;
      MarkDecided();
      // The panel takes over the keys and this list steps back, still visible. Cancelling in the
      // panel calls Activate on the list, which undoes this.
      ranking_->SetFocus();
      ranking_->SetHighlight(true);
      Deactivate();
      UIServices::getInstance().PlaySe(SoundDecide);
      return true;
    }
    if (keys->HasKey(MenuCancel)) {
      // Goes up to the screen, where VCGalleryScreen::OnEvent starts the closing slide.
      SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, EvtCloseRequestMsg::kCancelled));
      UIServices::getInstance().PlaySe(SoundCancel);
      return true;
    }
  }
  return false;
}

// ---- Ranking row ----

void VCRankingLabel::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, galleryart::kAtlasTexture, galleryart::kAtlasFlags);
  const ScopedUITexture digits(kMenuTextureGroup, kNumberDigitsTexture, kAtlasLoadFlags);
  const ScopedUITexture placeholder(kMenuTextureGroup, kRecordsFacePlaceholder, kAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  background_ = new TiledSprite(0, handle, 700.0f, 78.0f, RecordsFrame(galleryart::kResultMenuRight));
  // row_ picks the rank picture and is clamped, so an index outside the table cannot read past it.
  rank_ = RecordsSprite(atlas, galleryart::kResultRanks[std::clamp(row_, 0, kRowCount - 1)], 26.0f, 3.0f);
  cleared_ = RecordsSprite(atlas, galleryart::kResultCleared, 54.0f, 53.0f);
  caption_ = RecordsSprite(atlas, galleryart::kResultTimeScore, 196.0f, 11.0f);
  hours_ = RecordsNumber(digits, 5, false, 409.0f, 4.0f);
  minutes_ = RecordsNumber(digits, 2, false, 483.0f, 4.0f);
  seconds_ = RecordsNumber(digits, 2, false, 544.0f, 4.0f);
  // Ten digits are enough for the largest value Bind can pass, 4294967295 as a uint32_t.
  score_ = RecordsNumber(digits, 10, true, 544.0f, 34.0f);
  hourUnit_ = RecordsSprite(atlas, galleryart::kResultUnits[0], 0.0f, 0.0f);
  minuteUnit_ = RecordsSprite(atlas, galleryart::kResultUnits[1], 0.0f, 0.0f);
  secondUnit_ = RecordsSprite(atlas, galleryart::kResultUnits[2], 0.0f, 0.0f);
  // Both faces start on a shared placeholder texture at half size. Bind replaces its texture and
  // frame with the character's.
  for (UISprite** face : {&playerFace_, &partnerFace_}) {
    handle = placeholder.Share();
    *face = new UISprite(0, handle, SpriteFrameDef{&kRecordsFacePlaceholderRect, 0.0f, 0.0f, 0});
    (*face)->SetAnchor(AnchorCentreTop);
    (*face)->SetScale(0.5f, 0.5f);
  }
  playerFace_->SetPosition(160.0f, 0.0f);
  partnerFace_->SetPosition(620.0f, 0.0f);
  // Added last first: the background leads the child order.
  for (UIObject* child : std::initializer_list<UIObject*>{cleared_, rank_, playerFace_, partnerFace_, hours_,
                                                          minutes_, seconds_, score_, hourUnit_, minuteUnit_,
                                                          secondUnit_, caption_, background_}) {
    AddChild(child);
  }
}

// Lays the clock out once, from right to left, using 99 as the sample value. The samples stay in
// the labels, so Bind has to run afterwards.
void VCRankingLabel::OnActivate() {
  if (laidOut_) return;
  hours_->SetValue(99);
  minutes_->SetValue(99);
  seconds_->SetValue(99);
  seconds_->SetPosition(544.0f, 4.0f);
  secondUnit_->SetPosition(544.0f, 12.0f);
  // All three numbers hold 99 here, so the width of minutes_ serves for the seconds beside it.
  // With a unit 20 wide and a number 50 wide, xm is 544 - 76 = 468. trunc keeps the place on whole
  // units.
  const float xm = std::trunc(544.0f - (RecordsWidth(*secondUnit_) + RecordsWidth(*minutes_) + 6.0f));
  minutes_->SetPosition(xm, 4.0f);
  minuteUnit_->SetPosition(xm, 12.0f);
  const float xh = std::trunc(xm - (RecordsWidth(*minuteUnit_) + RecordsWidth(*hours_) + 6.0f));
  hours_->SetPosition(xh, 4.0f);
  hourUnit_->SetPosition(xh, 12.0f);
  laidOut_ = true;
}

void VCRankingLabel::OnDeactivate() {
  // The panel hides its rows before they are built.
  for (UISprite* face : {playerFace_, partnerFace_}) {
    // Lets go of the face sheets while the row is not in use; Bind fetches them again.
    if (face != nullptr) RecordsClearFace(*face);
  }
}

void VCRankingLabel::Bind(const RunResult& record) {
  if (record.Outcome() == RunOutcome::Cleared) {
    cleared_->Show();
  } else {
    cleared_->Hide();
  }
  RecordsSetFace(*playerFace_, record.player.actorType);
  // Only the first partner has a face here. A run without partners hides the sprite, so that the
  // face of an earlier record does not remain.
  if (!record.partners.empty()) {
    RecordsSetFace(*partnerFace_, record.partners.front().actorType);
    partnerFace_->Show();
  } else {
    partnerFace_->Hide();
  }
  // A time read back below zero shows as none.
  const RecordsClock clock = RecordsSplit(static_cast<uint64_t>(std::max<int64_t>(record.playTime, 0)));
  hours_->SetValue(clock.hours);
  minutes_->SetValue(clock.minutes);
  seconds_->SetValue(clock.seconds);
  score_->SetValue(static_cast<uint32_t>(record.score));
}

// ---- Ranking panel ----

VCRankingList::VCRankingList(ResultRouteSource routes)
    : UIObject(kClassId, true), ListBox<VCRankingList>(VCRankingLabel::kRowCount), Tweener<VCRankingList>(this),
      routes_(std::move(routes)) {}

void VCRankingList::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, galleryart::kAtlasTexture, galleryart::kAtlasFlags);
  title_ = new TextLabel(0, UIServices::getInstance().Font(0), 0, 0, TextLabel::AlignMiddle, true, false);
  title_->LocalRect() = UIRect{0.0f, 0.0f, 480.0f, 40.0f};
  title_->SetPosition(560.0f, 48.0f);
  UITextureHandle handle = atlas.Share();
  auto* underline = new SlicedSprite(0, handle, galleryart::BoxOf(galleryart::kResultDungeon),
                                     SliceBox{14.0f, 2.0f, 14.0f, 2.0f}, 688.0f, 4.0f, 0);
  underline->SetPosition(546.0f, 86.0f);
  UISprite* difficulty = RecordsSprite(atlas, galleryart::kResultDifficulty, 1042.0f, 67.0f);
  auto* starGrid = new UIGrid(20.0f, 0.0f, kStarCount, false);
  starGrid->SetPosition(1096.0f, 67.0f);
  // Added from the last star to the first, so that stars_[0] leads the order and the lit stars
  // fill from the front.
  for (int32_t i = kStarCount - 1; i >= 0; --i) {
    UISprite* star = RecordsSprite(atlas, galleryart::kResultStar, 0.0f, 0.0f);
    stars_[static_cast<size_t>(i)] = star;
    starGrid->AddChild(star);
    star->Hide();
  }
  auto* rowGrid = new UIGrid(0.0f, 80.0f, 1, false);
  rowGrid->SetPosition(530.0f, 111.0f);
  for (int32_t i = VCRankingLabel::kRowCount - 1; i >= 0; --i) {
    rows_[static_cast<size_t>(i)] = new VCRankingLabel(i);
    rowGrid->AddChild(rows_[static_cast<size_t>(i)]);
    rows_[static_cast<size_t>(i)]->Hide();
  }
  // A black sheet over the whole canvas at 0.8, which darkens the records behind an opened result.
  overlay_ = new GradientSprite(0, kCanvasWidth, kCanvasHeight, 0xFF000000u, 0xFF000000u, 0);
  overlay_->SetAlpha(0.8f);
  resultMenu_ = new ResultMenu(routes_);
  // The last one added leads the child order, so resultMenu_ ends it with overlay_ just before it:
  // the overlay follows the rows, and the result follows the overlay.
  for (UIObject* child : std::initializer_list<UIObject*>{resultMenu_, overlay_, title_, difficulty, starGrid,
                                                          underline, rowGrid}) {
    AddChild(child);
  }
}

void VCRankingList::OnTreeBuilt() {
  // The list is a sibling, so it is found through the parent.
  if (UIObject* parent = GetParent()) {
    dungeons_ = static_cast<VCDungeonNameList*>(parent->FindById(VCDungeonNameList::kClassId));
  }
  gallery_ = static_cast<VendalmoorChroniclesRoot*>(FindAncestorById(VendalmoorChroniclesRoot::kClassId));
  resultMenu_->Hide();
  overlay_->Hide();
}

// entry is read during the call and not kept, so it may refer into a list that is rebuilt later.
void VCRankingList::ShowDungeon(const DungeonNameEntry& entry) {
  title_->SetText(entry.name);
  // Out-of-range difficulties show no star or the full set. A difficulty of 3 gives stars 0 to 2
  // the lit picture and the rest the dark one.
  const int32_t full = std::clamp(entry.difficulty, 0, kStarCount);
  for (int32_t i = 0; i < kStarCount; ++i) {
    UISprite* star = stars_[static_cast<size_t>(i)];
    const UvRect& rect = (i < full ? galleryart::kResultStar : galleryart::kResultStarBlack).rect;
    if (!star->frames_.empty()) {
      // Both star pictures come from the same atlas, so it is enough to change the frame's
      // rectangle and rebuild the geometry.
      SpriteFrame& frame = star->frames_[0];
      frame.left = rect.left;
      frame.top = rect.top;
      frame.right = rect.right;
      frame.bottom = rect.bottom;
      star->BuildGeometry();
    }
    star->Show();
  }
  records_.clear();
  const PlayRecord* record = GameServices::getInstance().playRecord;
  if (record != nullptr) {
    const RankingTable& ranking = record->Ranking();
    const size_t n = std::min<size_t>(VCRankingLabel::kRowCount, ranking.CountResults(entry.route));
    for (size_t i = 0; i < n; ++i) {
      // A missing result is skipped, so records_ has no gaps and the rows stay contiguous. The
      // pointers refer to results the play record's table holds, so they are good only while those
      // stay in place.
      if (const RunResult* result = ranking.FindResult(entry.route, i)) records_.push_back(result);
    }
  }
  for (int32_t i = 0; i < VCRankingLabel::kRowCount; ++i) {
    VCRankingLabel* row = rows_[static_cast<size_t>(i)];
    if (static_cast<size_t>(i) < records_.size()) {
      // Show before Bind: the row's OnActivate writes sample values into the clock and must not
      // run after the real ones are in.
      row->Show();
      row->Bind(*records_[static_cast<size_t>(i)]);
      RecordsPaint(*row->GetBackground(), kRecordsPlain);
    } else {
      row->Hide();
    }
  }
  // The cursor stays where it was, even past the new count.
  count = static_cast<int32_t>(records_.size());
  // count is at most the number of rows, so the panel has nothing to scroll and row i is record i.
  top = 0;
}

// A cursor past the last record matches no row, so nothing is lit then. With on false the rows
// return to plain.
void VCRankingList::SetHighlight(bool on) {
  for (int32_t i = 0; i < std::min(count, VCRankingLabel::kRowCount); ++i) {
    const bool lit = on && top + i == cursor;
    RecordsPaint(*rows_[static_cast<size_t>(i)]->GetBackground(), lit ? kRecordsCursor : kRecordsPlain);
  }
}

bool VCRankingList::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const UIEvent& e = *event;
  if (const auto* keys = RecordsKeys<EvtVKeyRepeat>(e)) {
    if (count < 1) return false;
    if (keys->HasKey(MenuCursorUp)) {
      CursorUp();
    } else if (keys->HasKey(MenuCursorDown)) {
      // A cursor left past the end by a shorter dungeon comes back to the top.
      if (cursor >= count - 1) {
        // The last row wraps here too: with three records the cursor goes from 2 to 0.
        top = cursor = 0;
      } else {
        CursorDown();
      }
    } else if (keys->HasKey(MenuCursorLeft)) {
      cursor = 0;
    } else if (keys->HasKey(MenuCursorRight)) {
      cursor = std::max(cursor, count - 1);
    } else {
      return false;
    }
    SetHighlight(true);
    UIServices::getInstance().PlaySe(SoundCursor);
    return true;
  }
  if (const auto* keys = RecordsKeys<EvtVKeyDown>(e)) {
    if (keys->HasKey(MenuOk)) {
      // Needed because the cursor may have been left by a dungeon with more records than this one.
      if (cursor < 0 || cursor >= count) return false;
      // The result is set before the menu is shown, so that it does not appear with the previous
      // run.
      resultMenu_->SetResult(records_[static_cast<size_t>(cursor)]);
      resultMenu_->ShowImmediately();
      resultMenu_->Show();
      overlay_->Show();
      if (gallery_ != nullptr) gallery_->HideScroll();
      // The rows give up the keys while the result is open, so their cursor does not move behind
      // it. The close request below restores the focus.
      KillFocus();
      UIServices::getInstance().PlaySe(SoundDecide);
      return true;
    }
    if (keys->HasKey(MenuCancel)) {
      // The highlight is cleared because the rows stay visible while the dungeon list has the
      // keys.
      SetHighlight(false);
      KillFocus();
      if (dungeons_ != nullptr) dungeons_->Activate();
      UIServices::getInstance().PlaySe(SoundCancel);
      return true;
    }
    return false;
  }
  // Takes the request only when ResultMenu sent it and undoes the steps of MenuOk. Returning true
  // matters: the screen's own handler treats any close request as its own and would close the
  // records.
  if (e.GetTypeId() == EvtCloseRequestMsg::kTypeId &&
      static_cast<const EvtCloseRequestMsg&>(e).senderId == ResultMenu::kClassId) {
    resultMenu_->Hide();
    overlay_->Hide();
    if (gallery_ != nullptr) gallery_->ShowScroll();
    SetFocus();
    UIServices::getInstance().PlaySe(SoundCancel);
    return true;
  }
  return false;
}

// ---- Totals ----

void VCTotalScore::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, galleryart::kAtlasTexture, galleryart::kAtlasFlags);
  const ScopedUITexture digits(kMenuTextureGroup, kNumberDigitsTexture, kAtlasLoadFlags);
  namespace art = galleryart;
  // One sprite draws all fourteen captions, each frame carrying its own offset. The pieces that
  // occur twice, such as kResultYen, are simply listed twice.
  static constexpr SpriteFrameDef kCaptions[] = {
      {&art::kResultTotal.rect, 127, 36, 0},     {&art::kResultPlaytime.rect, 212, 41, 0},
      {&art::kResultTurnSum.rect, 211, 82, 0},   {&art::kResultTurn.rect, 561, 82, 0},
      {&art::kResultKillCount.rect, 650, 40, 0}, {&art::kResultBody.rect, 930, 41, 0},
      {&art::kResultIncome.rect, 650, 80, 0},    {&art::kResultYen.rect, 933, 82, 0},
      {&art::kResultSteal.rect, 651, 121, 0},    {&art::kResultYen.rect, 933, 122, 0},
      {&art::kResultTry.rect, 1010, 40, 0},      {&art::kResultTimes.rect, 1172, 44, 0},
      {&art::kResultAchieve.rect, 1011, 80, 0},  {&art::kResultTimes.rect, 1172, 84, 0}};
  UITextureHandle handle = atlas.Share();
  auto* captions = new UISprite(0, handle, kCaptions, std::size(kCaptions));
  std::array<UISprite*, 3> units{};
  constexpr float kUnitX[3] = {423.0f, 500.0f, 558.0f};
  for (size_t i = 0; i < units.size(); ++i) {
    handle = atlas.Share();
    // The 30 is a frame offset: the unit is drawn that far right of its place, which leaves room
    // for the digits. OnActivate counts on it.
    units[i] = new UISprite(0, handle, SpriteFrameDef{&art::kResultWhiteUnits[i].rect, 30.0f, 0.0f, 0});
    units[i]->SetAnchor(AnchorLeftTop);
    units[i]->SetPosition(kUnitX[i], 42.0f);
  }
  hourUnit_ = units[0];
  minuteUnit_ = units[1];
  secondUnit_ = units[2];
  auto line = [](float w, float h, float x, float y) {
    auto* sprite = new GradientSprite(0, w, h, 0xFFFFFFFFu, 0xFFFFFFFFu, 0);
    sprite->SetPosition(x, y);
    return sprite;
  };
  hours_ = RecordsNumber(digits, 4, false, 443.0f, 34.0f);
  minutes_ = RecordsNumber(digits, 2, false, 520.0f, 34.0f);
  seconds_ = RecordsNumber(digits, 2, false, 578.0f, 34.0f);
  // The order is that of values in Recompute: turns, kills, money, robbed money, challenges,
  // clears. Changing one without the other puts sums beside the wrong captions.
  constexpr float kTotalPlaces[TotalCount][2] = {{558, 74}, {928, 34}, {928, 74}, {928, 114}, {1168, 34}, {1168, 74}};
  for (int32_t t = 0; t < TotalCount; ++t) {
    totals_[static_cast<size_t>(t)] = RecordsNumber(digits, 9, true, kTotalPlaces[t][0], kTotalPlaces[t][1]);
  }
  // Added last first, so that the captions lead the child order.
  AddChild(hourUnit_);
  AddChild(minuteUnit_);
  AddChild(secondUnit_);
  AddChild(line(1.0f, 110.0f, 169.0f, 0.0f));
  // Each entry is width, x and y of a rule one unit high.
  constexpr float kLines[7][3] = {{400, 210, 70},  {400, 210, 110}, {320, 650, 70},  {320, 650, 110},
                                  {320, 650, 150}, {210, 1010, 70}, {210, 1010, 110}};
  for (const auto& l : kLines) AddChild(line(l[0], 1.0f, l[1], l[2]));
  AddChild(hours_);
  AddChild(minutes_);
  AddChild(seconds_);
  for (NumberLabel* total : totals_) AddChild(total);
  AddChild(captions);
}

// Lays the clock out from right to left by the width of 99, on each activation. The 99s remain in
// the labels until Recompute writes the real time, so that has to come later.
void VCTotalScore::OnActivate() {
  hours_->SetValue(99);
  minutes_->SetValue(99);
  seconds_->SetValue(99);
  // Unit pieces draw 30 to the right of their place (their frame offset).
  seconds_->SetPosition(560.0f + RecordsWidth(*seconds_), 40.0f);
  // The digits start at 560 and end at 560 plus their width, and the unit has the same place but
  // is drawn 30 further right. Digits 28 wide end at 588 and the unit begins at 590.
  secondUnit_->SetPosition(560.0f, 48.0f);
  const float xm = std::trunc(560.0f - (RecordsWidth(*minuteUnit_) + RecordsWidth(*seconds_) + 8.0f));
  minutes_->SetPosition(xm + RecordsWidth(*minutes_), 40.0f);
  minuteUnit_->SetPosition(xm, 48.0f);
  const float xh = std::trunc(xm - (RecordsWidth(*minutes_) + RecordsWidth(*hourUnit_) + 8.0f));
  hours_->SetPosition(xh + RecordsWidth(*hours_), 40.0f);
  hourUnit_->SetPosition(xh, 48.0f);
}

void VCTotalScore::Recompute() {
  // Counted before adding, so that a sum never passes its cap.
  auto add = [](uint64_t& sum, int64_t value, uint64_t cap) {
    const uint64_t v = static_cast<uint64_t>(std::max<int64_t>(value, 0));
    // Compares with the room left instead of adding first, so nothing overflows. With a cap of 100
    // and a sum of 90, adding 5 gives 95 and adding 15 gives 100. Negative values were turned into
    // 0 above.
    sum = sum < cap && v < cap - sum ? sum + v : cap;
  };
  uint64_t time = 0;
  std::array<uint64_t, TotalCount> sums{};
  if (PlayRecord* record = GameServices::getInstance().playRecord) {
    for (size_t i = 0; i < record->CharacterPlayRecordCount(); ++i) {
      const CharacterPlayRecord* c = record->GetCharacterPlayRecord(i);
      // An empty character slot adds nothing.
      if (c == nullptr) continue;
      add(time, c->playTime, kTimeCap);
      const int64_t values[TotalCount] = {c->turns,       c->playerKills, c->totalMoney,
                                          c->moneyRobbed, c->challenges,  c->clears};
      for (int32_t t = 0; t < TotalCount; ++t) add(sums[static_cast<size_t>(t)], values[t], kCountCap);
    }
  }
  // Keeps the capped time in seconds, next to the split form the labels show.
  totalTime_ = time;
  const RecordsClock clock = RecordsSplit(time);
  hours_->SetValue(clock.hours);
  minutes_->SetValue(clock.minutes);
  seconds_->SetValue(clock.seconds);
  for (int32_t t = 0; t < TotalCount; ++t) totals_[static_cast<size_t>(t)]->SetValue(sums[static_cast<size_t>(t)]);
}

// ---- Screen ----

VCRankingMenu::VCRankingMenu(ResultRouteSource routes) : VCGalleryScreen(kClassId), routes_(std::move(routes)) {}

void VCRankingMenu::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, galleryart::kAtlasTexture, galleryart::kAtlasFlags);
  dungeons_ = new VCDungeonNameList(routes_);
  ranking_ = new VCRankingList(routes_);
  totals_ = new VCTotalScore();
  UITextureHandle none;
  // Has no texture; it carries the title and its line so that one alpha tween fades both.
  titleGroup_ = new UISprite(0, none);
  auto* line = new GradientSprite(0, 1.0f, 320.0f, 0xFF1F1F1Fu, 0xFF1F1F1Fu, 1);
  line->SetPosition(99.0f, 30.0f);
  titleGroup_->AddChild(RecordsSprite(atlas, galleryart::kResultTitle, 27.0f, 63.0f));
  titleGroup_->AddChild(line);
  UITextureHandle handle = atlas.Share();
  panel_ = new TiledSprite(0, handle, kCanvasWidth, 190.0f, RecordsFrame(galleryart::kBackgroundBlack));
  panel_->SetPosition(0.0f, kRecordsPanelShownY);
  auto* help = new HelpBar(0, GetConstText(kRecordsHelpKey));
  // Cancels the panel's own 530, so the help bar's origin is at canvas height 0 while the panel is
  // in place.
  help->SetPosition(-40.0f, -kRecordsPanelShownY);
  // The totals belong to the panel, so they slide with it and need no fade of their own.
  panel_->AddChild(totals_);
  panel_->AddChild(help);
  AddChild(panel_);
  AddChild(titleGroup_);
  AddChild(dungeons_);
  AddChild(ranking_);
  // Comes last because it takes the tweens of pieces made above. No key piece is given, since the
  // dungeon list checks IsOpen itself.
  SetMotion({&titleGroup_->AlphaTween(), &dungeons_->AlphaTween(), &ranking_->AlphaTween()}, panel_,
            kRecordsPanelShownY, kRecordsPanelAwayY, nullptr);
}

void VCRankingMenu::OnActivate() { dungeons_->Show(); }

}  // namespace Orrin::UI
