// The blending screen's rows and lists: recipe rows, candidate rows with the
// item panel and highlight, the list cursor, the candidate list.
#include "game/ui/craftshop/blend/obbertfusionblending.h"

#include <algorithm>

#include "game/actor/actor.h"
#include "game/dictionaries/craftingtables.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/sukimaimpl.h"
#include "game/services/gameservices.h"
#include "game/ui/craftshop/blend/blendingparts.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/craftshop/obbertfusiondialogs.h"
#include "game/ui/craftshop/obbertfusionitempanes.h"
#include "game/ui/craftshop/obbertfusionorbpanes.h"
#include "game/ui/craftshop/obbertfusionroot.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/numberlabel.h"
#include "game/ui/scrollbar.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/tweener.h"
#include "game/ui/uievent.h"
#include "game/ui/uigrid.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

// ---- Recipe rows ----

void ObbertFusionBlendingRecipeList::Build() {
  // style_ fixes which marks exist: style 0 makes a 610 by 38 row with only selectedMark_, the one
  // SetEntry switches, and the other style a 620 by 40 row with readyMark_ and notReadyMark_,
  // which SetRecipe switches. A row's style therefore has to match the setter it is used with.
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  name_ = new ObbertFusionBlendingNameLabel();
  UITextureHandle handle = atlas.Share();
  bar_ = new TiledSprite(0, handle, style_ == 0 ? 610.0f : 620.0f, style_ == 0 ? 38.0f : 40.0f,
                         SpriteFrameDef{&kBlendRowPlate, 0, 0, 0});
  handle = atlas.Share();
  bar_->AddChild(new UISprite(0, handle, SpriteFrameDef{&kBlendFrameMark, 2.0f, 2.0f, 0}));
  BlendSetPulse(bar_->ColorTween(), kBlendPulseTime);
  if (style_ == 0) {
    name_->SetPosition(25.0f, 4.0f);
    handle = atlas.Share();
    selectedMark_ = new UISprite(0, handle, SpriteFrameDef{&kBlendMark, 527.0f, 6.0f, 0});
    selectedMark_->Hide();
    AddChild(selectedMark_);
  } else {
    name_->SetPosition(20.0f, 5.0f);
    handle = atlas.Share();
    readyMark_ = new UISprite(0, handle, SpriteFrameDef{&kBlendMark, 519.0f, -1.0f, 0});
    handle = atlas.Share();
    notReadyMark_ = new UISprite(0, handle, SpriteFrameDef{&kBlendNotReadyMark, 525.0f, 5.0f, 0});
    readyMark_->Hide();
    notReadyMark_->Hide();
    AddChild(readyMark_);
    AddChild(notReadyMark_);
  }
  // The plate goes in last, after the marks and the name that lie on it. The other rows and panels
  // below keep the same order, contents first and background last.
  AddChild(name_);
  AddChild(bar_);
}

// Fills a row of the recipe list. A null entry, or one without a recipe, blanks the row by hiding
// its parts; the row node itself stays shown, so the next valid entry only has to show the bar and
// name again.
void ObbertFusionBlendingRecipeList::SetEntry(const BlendingRecipeEntry* entry, bool isCursor, bool isSelected,
                                              bool unknown) {
  if (entry == nullptr || entry->recipe == nullptr) {
    bar_->Hide();
    name_->Hide();
    BlendShow(selectedMark_, false);
    return;
  }
  BlendShow(selectedMark_, isSelected);
  bar_->Show();
  // Selection outranks the cursor: a row that is both gets paint state 2, not 1. Candidate rows
  // rank the two the other way round.
  BlendPaintBar(*bar_, isSelected ? 2 : (isCursor ? 1 : 0), entry->canBlend ? 1.0f : 0.0f);
  name_->Show();
  name_->SetItemKind(entry->recipe->productCategory, entry->recipe->productType, entry->canBlend, unknown);
}

// Fills the row for one chosen recipe. Readiness 2 shows readyMark_, 1 shows notReadyMark_, and
// other values show neither. The bar is painted at full strength whatever canBlend says; here only
// the name reflects it.
void ObbertFusionBlendingRecipeList::SetRecipe(const BlendingRecipeEntry* entry, bool focused, int32_t readiness,
                                               bool unknown) {
  if (entry == nullptr || entry->recipe == nullptr) {
    BlendShow(readyMark_, false);
    BlendShow(notReadyMark_, false);
    bar_->Hide();
    name_->Hide();
    return;
  }
  BlendShow(readyMark_, readiness == 2);
  BlendShow(notReadyMark_, readiness == 1);
  bar_->Show();
  BlendPaintBar(*bar_, focused ? 1 : 0, 1.0f);
  name_->Show();
  name_->SetItemKind(entry->recipe->productCategory, entry->recipe->productType, entry->canBlend, unknown);
}

void ObbertFusionBlendingRecipeMaterial::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  const ScopedUITexture digits(kMenuTextureGroup, craftart::kDigitsTexture, kAtlasLoadFlags);
  name_ = new ObbertFusionBlendingNameLabel();
  name_->SetPosition(30.0f, 0.0f);
  UITextureHandle handle = atlas.Share();
  bar_ = new TiledSprite(0, handle, 570.0f, 30.0f, SpriteFrameDef{&kBlendRowPlate, 0, 0, 0});
  BlendSetPulse(bar_->ColorTween(), kBlendPulseTime);
  handle = atlas.Share();
  // Both marks depend on chosenState in SetSlot: 1 shows readyMark_, which uses the art that
  // recipe rows give to notReadyMark_, and 2 shows filledMark_. They are never shown together.
  readyMark_ = new UISprite(0, handle, SpriteFrameDef{&kBlendNotReadyMark, 490.0f, 5.0f, 0});
  handle = atlas.Share();
  filledMark_ = new UISprite(0, handle, SpriteFrameDef{&kBlendMark, 486.0f, 1.0f, 0});
  handle = atlas.Share();
  auto* times = new UISprite(0, handle, SpriteFrameDef{&kBlendFrameMark, 383.0f, 10.0f, 0});
  handle = digits.Share();
  count_ = new NumberLabel(0, handle, 1, 3, false);
  // Anchored on its right side, so the number keeps its right edge at 478 whether it has one digit
  // or more.
  count_->SetAnchor(AnchorRight);
  count_->SetPosition(478.0f, 0.0f);
  handle = atlas.Share();
  termsIcon_ = new UISprite(0, handle, SpriteFrameDef{&kBlendTermsIcon, 2.0f, 2.0f, 0});
  handle = frames.Share();
  balloon_ = new SlicedSprite(0, handle, kBlendWindow, SliceBox{100.0f, 60.0f, 50.0f, 54.0f}, 200.0f, 120.0f, 0);
  balloon_->SetAnchor(10);
  balloon_->SetPosition(4.0f, 47.0f);
  balloonText_ = new TextLabel(0, UIServices::getInstance().Font(1), 0, 0, 0, false, false);
  balloonText_->SetAnchor(10);
  balloonText_->SetPosition(-50.0f, -30.0f);
  // As a child of the balloon the text moves and hides with it, so SetSlot only has to switch the
  // balloon.
  balloon_->AddChild(balloonText_);
  readyMark_->Hide();
  filledMark_->Hide();
  termsIcon_->Hide();
  balloon_->Hide();
  AddChild(balloon_);
  AddChild(termsIcon_);
  AddChild(count_);
  AddChild(times);
  AddChild(filledMark_);
  AddChild(readyMark_);
  AddChild(name_);
  AddChild(bar_);
}

// Fills the row for one material slot. Unlike the recipe rows, a null slot hides the whole node,
// so a valid slot must call Show before anything else can be seen. Highlight 2 and 1 pass through
// as paint states; other values paint the plain state.
void ObbertFusionBlendingRecipeMaterial::SetSlot(const BlendingMaterialSlot* slot, int32_t highlight,
                                                 int32_t chosenState, bool enough, bool unavailable, int32_t owned,
                                                 const char* terms) {
  if (slot == nullptr) {
    Hide();
    return;
  }
  Show();
  bar_->Show();
  BlendPaintBar(*bar_, highlight == 2 ? 2 : (highlight == 1 ? 1 : 0), 1.0f);
  name_->SetItemKind(slot->category, slot->type, enough, unavailable);
  readyMark_->Hide();
  filledMark_->Hide();
  if (chosenState == 1) readyMark_->Show();
  if (chosenState == 2) filledMark_->Show();
  // The digits are rebuilt only when the amount differs from the last one set. The clamp comes
  // before the unsigned cast: an owned of -1 shows 0 instead of wrapping to a huge number, while
  // shownCount_ keeps the raw -1 for the next comparison.
  if (owned != shownCount_) {
    count_->SetValue(static_cast<uint64_t>(std::max(owned, 0)));
    shownCount_ = owned;
  }
  // The icon tells that the slot has terms and stays on as long as there are some; the balloon
  // with their text opens only while the row is highlighted.
  if (terms != nullptr) {
    termsIcon_->Show();
    if (highlight != 0) {
      balloonText_->SetText(terms);
      // Measured after SetText, because the balloon is fitted to the new text: 90 units are added
      // each way, so a text of 160 by 30 gets a balloon of 250 by 120.
      const UIRect& r = balloonText_->GetTextRect();
      balloon_->SetSize(r.maxX - r.minX + 90.0f, r.maxY - r.minY + 90.0f);
      balloon_->Show();
    } else {
      balloon_->Hide();
    }
  } else {
    termsIcon_->Hide();
    balloon_->Hide();
  }
}

// ---- Candidate rows, item panel, highlight ----

void ObbertFusionBlendingItemList::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  name_ = new ObbertFusionNameLabel(0);
  name_->SetPosition(25.0f, 4.0f);
  UITextureHandle handle = atlas.Share();
  plate_ = new TiledSprite(0, handle, 610.0f, 58.0f, SpriteFrameDef{&kBlendRowPlate, 0, 0, 0});
  handle = atlas.Share();
  plate_->AddChild(new UISprite(0, handle, SpriteFrameDef{&kBlendFrameMark, 2.0f, 2.0f, 0}));
  BlendSetPulse(plate_->ColorTween(), kBlendPulseTime);
  handle = atlas.Share();
  chosenMark_ = new UISprite(0, handle, SpriteFrameDef{&kBlendMark, 527.0f, 16.0f, 0});
  chosenMark_->Hide();
  AddChild(chosenMark_);
  AddChild(name_);
  AddChild(plate_);
}

// A null item leaves the row exactly as it was, old name and marks included. Refresh relies on
// hiding surplus rows, not on passing null here.
void ObbertFusionBlendingItemList::SetItem(const IItemImpl* item, bool underCursor, bool chosen) {
  if (item == nullptr) return;
  BlendShow(chosenMark_, chosen);
  // The cursor outranks the chosen state here, so a chosen row under the cursor is painted 1. Its
  // chosen mark still shows, and both facts stay visible.
  BlendPaintBar(*plate_, underCursor ? 1 : (chosen ? 2 : 0), 1.0f);
  name_->SetItem(item, false);
}

void ObbertFusionBlendingItemInfo::Build() {
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  caption_ = new TextLabel(0, UIServices::getInstance().Font(1), 0, 0, 0, false, false);
  caption_->SetPosition(45.0f, 15.0f);
  UITextureHandle handle = frames.Share();
  auto* plate = new SlicedSprite(0, handle, kBlendHeadlinePlate, SliceBox{27.0f, 27.0f, 67.0f, 27.0f}, 659.0f, 55.0f, 0);
  info_ = new ObbertFusionItemInfo();
  info_->SetPosition(49.0f, 59.0f);
  handle = atlas.Share();
  auto* backdrop = new TiledSprite(0, handle, 590.0f, 380.0f, SpriteFrameDef{&kBlendPaneBackground, 0, 0, 0});
  backdrop->SetPosition(79.0f, 49.0f);
  AddChild(caption_);
  AddChild(plate);
  AddChild(info_);
  AddChild(backdrop);
}

void ObbertFusionBlendingItemInfo::SetItem(int32_t caption, const IItemImpl* item, const IItemImpl* compared,
                                           bool unknown, bool showOrbs) {
  // Caption 0 picks the first key and every other value the second, so the index cannot leave the
  // two entries used here.
  caption_->SetText(ObbertFusionText(kBlendCaptionKeys[caption == 0 ? 0 : 1]));
  info_->SetItem(item, compared, true, unknown, showOrbs);
}

void ObbertFusionBlendingFocusList::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  bar_ = new TiledSprite(0, handle, 610.0f, 38.0f, SpriteFrameDef{&kBlendRowPlate, 0, 0, 0});
  bar_->SetColor(1.0f, 235.0f / 255.0f, 4.0f / 255.0f);
  AddChild(bar_);
  // Hidden until MoveHighlight first shows it, since the bar has no place of its own and only
  // travels between two rows.
  bar_->Hide();
}

// Sends the bar flying from one node to another while it fades up to full alpha. A missing end
// cancels the flight without touching the bar; the candidate list passes null when its cursor lies
// outside the visible rows.
void ObbertFusionBlendingFocusList::MoveHighlight(UIObject* from, UIObject* to) {
  if (bar_ == nullptr || from == nullptr || to == nullptr) return;
  bar_->Show();
  TweenPosition& fly = bar_->PositionTween();
  TweenAlpha& fade = bar_->AlphaTween();
  // Ends a flight still under way before the tween fields are overwritten. The starting alpha
  // below is read after this, so it is the settled value and not one from the middle of a fade.
  fly.Finish();
  fade.Finish();
  const auto [fromX, fromY] = from->GetWorldPosition();
  const auto [toX, toY] = to->GetWorldPosition();
  fly.fromX = fromX;
  fly.fromY = fromY;
  fly.toX = toX;
  fly.toY = toY;
  // The ends are world positions because the two rows hang under different parents; their local
  // coordinates could not be compared.
  fly.local = false;
  fly.duration = kBlendFlyTime;
  fly.easing = EaseSmoothstep;
  fly.delay = 0.0f;
  fade.from = bar_->GetAlpha();
  fade.to = 1.0f;
  fade.duration = kBlendFlyTime;
  fade.easing = EaseSmoothstep;
  fly.Play();
  fade.Play();
}

// ---- List cursor ----

bool BlendingListCursor::Move(int32_t delta) {
  // An empty list cannot move. This also protects the wrap below, which would otherwise set the
  // cursor to -1.
  if (count < 1) return false;
  const int32_t shown = std::min(count, visible);
  if (delta >= 1) {
    // Wrapping happens only from the last row. A longer step that overshoots stops there first:
    // with 20 entries, 9 visible and the cursor at 18, a step of 5 gives 19 and top 11, and the
    // next step down goes to 0.
    if (cursor == count - 1) {
      top = cursor = 0;
      return true;
    }
    cursor += delta;
    if (cursor >= count) {
      cursor = count - 1;
      top = count - shown;
    } else if (cursor - top >= visible) {
      // Scrolls just far enough to make the cursor the lowest visible row: with 9 visible and top
      // 0, going from 8 to 9 makes top 1.
      top = cursor - visible + 1;
    }
    return true;
  }
  // Upwards mirrors this: row 0 wraps to the last entry with the window at the end, while an
  // overshoot from further down, such as 2 with a step of -5, stops at 0.
  if (cursor == 0) {
    cursor = count - 1;
    top = count - shown;
    return true;
  }
  cursor += delta;
  if (cursor < 0) {
    cursor = top = 0;
  } else if (cursor < top) {
    top = cursor;
  }
  return true;
}

// Moves window and cursor by a full page, so the cursor keeps its place on screen. Paging never
// wraps, unlike Move, and when everything fits it jumps to the last entry.
void BlendingListCursor::PageDown() {
  if (count < 1) return;
  if (count <= visible) {
    cursor = count - 1;
    return;
  }
  if (top >= count - visible && cursor >= count - 1) return;
  top += visible;
  cursor += visible;
  // On the last page the window stops early and the cursor is held to the last entry: with 20
  // entries, 9 visible, top 9 and cursor 10, the sums 18 and 19 become top 11 and cursor 19.
  // Without this clamp on top, the cursor cannot pass the end, so it needs no check of its own.
  if (top > count - visible) {
    top = count - visible;
    cursor = std::min(cursor, count - 1);
  }
}

void BlendingListCursor::PageUp() {
  if (count < 1) return;
  if (count <= visible) {
    cursor = 0;
    return;
  }
  if (top == 0 && cursor == 0) return;
  top -= visible;
  cursor -= visible;
  // Each is clamped by itself: with 9 visible, top 4 and cursor 12 become 0 and 3, while top 4 and
  // cursor 7 both become 0.
  if (top < 0) top = 0;
  if (cursor < 0) cursor = 0;
}

// ---- Candidate list ----

void ObbertFusionBlendingItemsFrame::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  scrollBar_ = new UIScrollBar();
  UITextureHandle handle = atlas.Share();
  scrollBar_->SetThumb(new SlicedSprite(0, handle, kBlendThumb, SliceBox{4, 4, 4, 4}, 8.0f, 300.0f, 0));
  handle = atlas.Share();
  scrollBar_->SetTrack(new SlicedSprite(0, handle, kBlendTrack, SliceBox{5, 5, 5, 5}, 10.0f, 540.0f, 0));
  scrollBar_->SetPosition(615.0f, 140.0f);
  auto* grid = new UIGrid(0.0f, 60.0f, 1, false);
  grid->SetPosition(0.0f, 141.0f);
  // Rows are added from the highest index down, so rows_[0], which Refresh gives the first
  // candidate of the window, is the last child of the grid.
  for (int32_t r = kVisibleRows - 1; r >= 0; --r) {
    rows_[static_cast<size_t>(r)] = new ObbertFusionBlendingItemList();
    grid->AddChild(rows_[static_cast<size_t>(r)]);
  }
  // Laid out now: the list previews a slot before it is first active.
  grid->Arrange();
  AddChild(scrollBar_);
  AddChild(grid);
}

void ObbertFusionBlendingItemsFrame::OnTreeBuilt() {
  // The partners are looked up through the shared parent, which is possible only once the whole
  // tree stands. A partner may be absent, so the later calls on these pointers test for null.
  UIObject* screen = GetParent();
  itemInfo_ = BlendFind<ObbertFusionBlendingItemInfo>(screen, ObbertFusionBlendingItemInfo::kClassId);
  materialFrame_ = BlendFind<ObbertFusionBlendingMaterialFrame>(screen, ObbertFusionBlendingMaterialFrame::kClassId);
  helpBar_ = BlendFind<ObbertFusionHelpBar>(screen, ObbertFusionHelpBar::kClassId);
  orbDetails_ = BlendFind<UIObject>(screen, ObbertFusionOrbDetailsFrame::kClassId);
  focusList_ = BlendFind<ObbertFusionBlendingFocusList>(screen, ObbertFusionBlendingFocusList::kClassId);
}

void ObbertFusionBlendingItemsFrame::OnActivate() {
  if (helpBar_ != nullptr) helpBar_->SetMode(kHelpLine);
}

// Keeps both pointers without copying, so the caller's lists must outlive their use here. The
// count is taken once: after candidates are added or removed this must be called again. The cursor
// returns to the top, and the rows are drawn without it because the list may only be a preview.
void ObbertFusionBlendingItemsFrame::SetItems(const std::vector<IItemImpl*>* candidates,
                                              const ChosenMaterials* chosen) {
  candidates_ = candidates;
  chosen_ = chosen;
  cursor_ = BlendingListCursor{0, 0, candidates != nullptr ? static_cast<int32_t>(candidates->size()) : 0,
                               kVisibleRows};
  Refresh(false);
}

IItemImpl* ObbertFusionBlendingItemsFrame::CursorItem() const {
  if (candidates_ == nullptr || cursor_.cursor < 0 || cursor_.cursor >= cursor_.count) return nullptr;
  return (*candidates_)[static_cast<size_t>(cursor_.cursor)];
}

bool ObbertFusionBlendingItemsFrame::IsChosen(const IItemImpl* item, int32_t position) const {
  // Items of the material category never count as chosen. For the rest both the pointer and the
  // list index must match, the same pair that OnEvent sends when a candidate is confirmed.
  if (item == nullptr || item->category_ == kBlendMaterialCategory || chosen_ == nullptr) return false;
  return std::any_of(chosen_->begin(), chosen_->end(),
                     [&](const ChosenMaterial& c) { return c.item == item && c.position == position; });
}

void ObbertFusionBlendingItemsFrame::Refresh(bool focused) {
  // Without focus the index is -1, which equals no row's index, so the cursor is not drawn though
  // its position is kept.
  const int32_t cursorIndex = focused ? cursor_.cursor : -1;
  const int32_t n = std::min(cursor_.count, kVisibleRows);
  for (int32_t j = 0; j < kVisibleRows; ++j) {
    ObbertFusionBlendingItemList* row = rows_[static_cast<size_t>(j)];
    if (row == nullptr) continue;
    if (j < n && candidates_ != nullptr && cursor_.top + j < cursor_.count) {
      const int32_t at = cursor_.top + j;
      row->Show();
      IItemImpl* item = (*candidates_)[static_cast<size_t>(at)];
      row->SetItem(item, cursorIndex == at, IsChosen(item, at));
    } else {
      row->Hide();
    }
  }
  if (scrollBar_ != nullptr) {
    // Scrolling needs more candidates than rows, which also keeps both divisions away from zero.
    // The thumb is the visible share, half for twice as many candidates as rows, and the position
    // runs from 0 at the top to 1 at the last window.
    const bool scrolls = cursor_.count > kVisibleRows;
    scrollBar_->SetThumbRatio(scrolls ? static_cast<float>(kVisibleRows) / static_cast<float>(cursor_.count) : 1.0f);
    scrollBar_->SetScrollPosition(
        scrolls ? static_cast<float>(cursor_.top) / static_cast<float>(cursor_.count - kVisibleRows) : 0.0f);
    scrollBar_->Relayout();
  }
}

void ObbertFusionBlendingItemsFrame::RefreshItemInfo() {
  if (itemInfo_ != nullptr) itemInfo_->SetItem(1, CursorItem(), nullptr, false, true);
}

// A focus message is handled before the active test, since it is what wakes an inactive list, and
// is the one event reported as consumed. The keys return false even when they were acted on.
bool ObbertFusionBlendingItemsFrame::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const UIEvent& e = *event;
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto& focus = static_cast<const EvtSetFocusMsg&>(e);
    if (focus.target != this) return false;
    Activate();
    if (focus.sender == materialFrame_ && IsChosen(CursorItem(), cursor_.cursor)) {
      for (int32_t i = 0; i < cursor_.count; ++i) {
        if (!IsChosen((*candidates_)[static_cast<size_t>(i)], i)) {
          cursor_.Move(i);
          break;
        }
      }
    }
    Refresh(true);
    RefreshItemInfo();
    return true;
  }
  if (!IsActive()) return false;
  UIServices& ui = UIServices::getInstance();
  // An empty list skips the cursor keys but still answers OK and cancel below, so the player can
  // leave it.
  if (cursor_.count >= 1) {
    // Tells that a cursor key was recognised, not that the cursor changed: paging down at the very
    // end still redraws and plays the sound.
    bool moved = true;
    if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorDown)) {
      cursor_.Move(1);
    } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorUp)) {
      cursor_.Move(-1);
    } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorRight)) {
      cursor_.PageDown();
    } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorLeft)) {
      cursor_.PageUp();
    } else {
      moved = false;
    }
    if (moved) {
      Refresh(true);
      RefreshItemInfo();
      ui.PlaySe(SoundCursor);
      return false;
    }
  }
  const bool ok = ObbertFusionHasKey<EvtVKeyDown>(e, MenuOk);
  if (ok || ObbertFusionHasKey<EvtVKeyDown>(e, MenuCancel)) {
    ui.PlaySe(ok ? SoundDecide : SoundCancel);
    // Redraws without the cursor and goes inactive before focus is handed over, so this list no
    // longer reacts to keys once the material frame has them.
    Refresh(false);
    Deactivate();
    const int32_t row = cursor_.cursor - cursor_.top;
    UIObject* from = row >= 0 && row < kVisibleRows ? rows_[static_cast<size_t>(row)] : nullptr;
    if (focusList_ != nullptr && materialFrame_ != nullptr) {
      const int32_t materialRow = materialFrame_->GetCursor();
      // Row 0 of the material frame is the product and row n is material n - 1, so its cursor at 3
      // sends the highlight to material row 2. The cap keeps the index within the slots.
      UIObject* to = materialRow <= 0 ? static_cast<UIObject*>(materialFrame_->GetProductRow())
                                      : materialFrame_->GetMaterialRow(std::min(materialRow, kBlendingMaxSlots) - 1);
      focusList_->MoveHighlight(from, to);
    }
    if (materialFrame_ != nullptr) {
      IItemImpl* item = ok ? CursorItem() : nullptr;
      // The answer is itself a focus message, carrying the item pointer and its index in the
      // candidates. Cancel sends null and 0, and so does OK on an empty list.
      materialFrame_->SendEventTo(std::make_shared<EvtSetFocusMsg>(
          this, materialFrame_, 0, reinterpret_cast<uintptr_t>(item),
          static_cast<uintptr_t>(ok ? cursor_.cursor : 0)));
    }
    return false;
  }
  // Opens the orb details for the item under the cursor, null on an empty list. The rows are not
  // redrawn, so the cursor stays visible behind the details, and this list is named as the sender.
  if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction3) && orbDetails_ != nullptr) {
    ui.PlaySe(SoundDecide);
    Deactivate();
    orbDetails_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, orbDetails_, ObbertFusionOrbDetailsFrame::kOpen,
                                                              reinterpret_cast<uintptr_t>(CursorItem()), 0));
  }
  return false;
}

}  // namespace Orrin::UI
