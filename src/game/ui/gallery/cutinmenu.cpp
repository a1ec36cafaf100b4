/*
 * Shows the cut-ins as a scrolling grid and opens the chosen one as a full picture. Activating the
 * list turns the play record's progress bits into entries_, and Refresh copies the twelve entries
 * from top on into the fixed cells. Key events change only cursor and top, so each move is
 * followed by Refresh. OK on an unlocked entry passes control to the viewer, whose close request
 * climbs back to the list and returns the focus.
 */
#include "game/ui/gallery/cutinmenu.h"

#include <algorithm>

#include "game/art/spriteframe.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/playrecord.h"
#include "game/ui/gallery/cutintables.h"
#include "game/ui/gallery/galleryart.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/helpbar.h"
#include "game/ui/scrollbar.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uievent.h"
#include "game/ui/uigrid.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

constexpr float kCutInBarShownY = 691.0f;
constexpr float kCutInBarAwayY = 731.0f;
constexpr int32_t kCutInColumns = 3;
constexpr int32_t kCutInRows = 4;
// The full pictures: texture group 5, entry cut-in + 5, a queued load.
constexpr int32_t kCutInPictureGroup = 5;
constexpr int32_t kCutInPictureEntryBase = 5;
constexpr uint8_t kCutInPictureFlags = 1;
constexpr float kCutInPictureSize = 1024.0f;
constexpr const char* kCutInHelpKey = "HelpBar_HXhelp2";
constexpr UvRect kCutInPictureRect{0.0f, 0.0f, kCutInPictureSize, kCutInPictureSize};

// Turns a missing text into an empty string, so an entry's name is never null when Refresh passes
// it to SetText.
const char* CutInText(uint32_t hash) {
  const char* text = GetConstText(hash);
  return text != nullptr ? text : "";
}

// Compares type ids before the static cast; an event of another type gives null, which lets
// OnEvent test and bind in one step.
template <class Event>
const Event* CutInKeys(const UIEvent& event) {
  return event.GetTypeId() == Event::kTypeId ? static_cast<const Event*>(&event) : nullptr;
}

}  // namespace

// ---- Cell ----

void VCCutInFrame::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, galleryart::kSecondAtlasTexture, galleryart::kAtlasFlags);
  highlight_ = new GradientSprite(0, 340.0f, 150.0f, 0xFF0000FFu, 0xFF0000FFu, 0);
  highlight_->SetAlpha(0.5f);
  thumbBox_ = new GradientSprite(0, 320.0f, 100.0f, 0xFF7F7F7Fu, 0xFF7F7F7Fu, 0);
  thumbBox_->SetPosition(10.0f, 10.0f);
  // The frame definition takes this rectangle's address, so it has static storage and outlives
  // Build.
  static constexpr UvRect kFirstThumb = galleryart::CutInPieceRect(galleryart::kFirstCutInThumb);
  UITextureHandle handle = atlas.Share();
  thumbnail_ = new UISprite(0, handle, SpriteFrameDef{&kFirstThumb, 0.0f, 0.0f, 0});
  // Brings the 231 x 73 thumbnail to about 321 x 101, just covering its 320 x 100 box.
  thumbnail_->SetScale(1.3888888f, 1.3888888f);
  thumbBox_->AddChild(thumbnail_);
  label_ = new TextLabel(0, UIServices::getInstance().Font(0), 0, 0, 0, false, false);
  label_->SetAnchor(AnchorCentreMiddle);
  label_->SetPosition(170.0f, 130.0f);
  AddChild(label_);
  AddChild(thumbBox_);
  AddChild(highlight_);
}

// ---- Viewer ----

void VCCutInPicture::BuildGeometry() {
  // The base pass runs first so that the fixed values below stand last: at 1 / 1024 per texel, the
  // 1024-texel quad spans the whole texture.
  SpriteBatch<UISprite>::BuildGeometry();
  invTexWidth_ = invTexHeight_ = 1.0f / kCutInPictureSize;
  SetQuadRect(0, 0.0f, 0.0f, kCutInPictureSize, kCutInPictureSize);
}

CutInController::~CutInController() {
  if (texture_ != nullptr) {
    if (IUITextureStore* store = UIServices::getInstance().textures) store->releaseTexture(texture_);
  }
}

void CutInController::Build() {
  UITextureHandle none;
  picture_ = new VCCutInPicture(0, none, SpriteFrameDef{&kCutInPictureRect, 640.0f, 360.0f, 0});
  picture_->SetAnchor(AnchorCentreMiddle);
  picture_->SetScale(1.25f, 1.25f);
  AddChild(picture_);
  // The offset is 640 - 640 x 1.25 = -160 across and 360 - 360 x 1.25 = -90 down, which keeps the
  // point (640, 360) in place under the scale.
  picture_->SetWorldPosition(-160.0f, -90.0f);
  picture_->SetDepth(2.0f);
  auto* overlay = new GradientSprite(0, kCanvasWidth, kCanvasHeight, 0xFF000000u, 0xFF000000u, 1);
  overlay->SetAlpha(0.8f);
  AddChild(overlay);
  overlay->SetDepth(1.0f);
}

void CutInController::OnTreeBuilt() { Hide(); }

// Cancel does not hide the viewer here: the request carries this class's id, by which
// VCCutInList::OnEvent knows it, hides the viewer and takes the focus back.
bool CutInController::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const auto* keys = CutInKeys<EvtVKeyDown>(*event);
  if (keys == nullptr || !keys->HasKey(MenuCancel)) return false;
  SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, EvtCloseRequestMsg::kCancelled));
  UIServices::getInstance().PlaySe(SoundCancel);
  return true;
}

void CutInController::ShowCutIn(int32_t id) {
  IUITextureStore* store = UIServices::getInstance().textures;
  if (store == nullptr) return;
  // One texture is held at a time; the earlier one goes back to the store before texture_ is
  // overwritten, or its reference would be lost.
  if (texture_ != nullptr) store->releaseTexture(texture_);
  texture_ = store->getTexture(kCutInPictureGroup, id + kCutInPictureEntryBase, kCutInPictureFlags);
  picture_->SetTexture(texture_);
}

// ---- List ----

VCCutInList::VCCutInList() : UIObject(kClassId, true), Tweener<VCCutInList>(this) {}

void VCCutInList::Build() {
  scrollBar_ = NewGalleryScrollBar(648.0f, 1215.0f);
  auto* grid = new UIGrid(350.0f, 155.0f, kCutInColumns, false);
  grid->SetPosition(140.0f, 50.0f);
  for (int32_t k = kCellCount - 1; k >= 0; --k) {
    frames_[static_cast<size_t>(k)] = new VCCutInFrame();
    grid->AddChild(frames_[static_cast<size_t>(k)]);
  }
  viewer_ = new CutInController();
  // The viewer has to sit below the list, since its close request is sent to ancestors.
  AddChild(viewer_);
  AddChild(scrollBar_);
  AddChild(grid);
  // kCellCount must equal kCutInColumns x kCutInRows (3 x 4 = 12), because paging counts cells
  // while the scroll thumb counts rows.
  pageSize = kCellCount;
  rows = kCutInRows;
  columns = kCutInColumns;
}

void VCCutInList::OnActivate() {
  RebuildEntries();
  Refresh();
  viewer_->Hide();
}

void VCCutInList::RebuildEntries() {
  entries_.clear();
  entries_.reserve(cutins::kCutInIdCount);
  const PlayRecord* record = GameServices::getInstance().playRecord;
  // An index into entries_ is a place in the grid, not a cut-in id: entries_[1] holds cut-in 49.
  // Without a play record every entry is locked.
  for (int32_t id : cutins::kDisplayOrder) {
    const bool unlocked = record != nullptr && record->TestProgressBit(id);
    entries_.push_back({id, unlocked, id >= cutins::kFirstLateCutIn,
                        CutInText(unlocked ? cutins::NameKeyHash(id) : cutins::UnknownNameKeyHash())});
  }
  count = static_cast<int32_t>(entries_.size());
  // A page's rows over the list's rows.
  const int32_t listRows = count / kCutInColumns;
  // The 93 entries make 31 rows, so the ratio is 4 / 31, about 0.13; the test avoids dividing by
  // zero on an empty list.
  scrollBar_->SetThumbRatio(listRows > 0 ? static_cast<float>(kCutInRows) / static_cast<float>(listRows) : 1.0f);
  // A rebuild keeps the player's place unless the cursor now lies past the end.
  if (cursor >= count) top = cursor = 0;
}

void VCCutInList::Refresh() {
  int32_t k = 0;
  for (; k < kCellCount && top + k < count; ++k) {
    const CutInEntry& entry = entries_[static_cast<size_t>(top + k)];
    VCCutInFrame* cell = frames_[static_cast<size_t>(k)];
    cell->Show();
    cell->GetLabel()->SetText(entry.name);
    const int32_t piece = !entry.unlocked ? (entry.latePlaceholder ? galleryart::kCutInPlaceholderLate
                                                                   : galleryart::kCutInPlaceholder)
                                          : cutins::ThumbPiece(entry.id);
    // For example, unlocked cut-in 49 has piece 239, the 48th after 191, so its rectangle starts
    // at (1, 620).
    const UvRect rect = galleryart::CutInPieceRect(piece);
    UISprite* thumbnail = cell->GetThumbnail();
    if (!thumbnail->frames_.empty()) {
      SpriteFrame& frame = thumbnail->frames_[0];
      frame.left = rect.left;
      frame.top = rect.top;
      frame.right = rect.right;
      frame.bottom = rect.bottom;
      // The changed frame edges reach the drawn quad only when the geometry is built again.
      thumbnail->BuildGeometry();
    }
    if (top + k == cursor) {
      cell->GetHighlight()->Show();
    } else {
      cell->GetHighlight()->Hide();
    }
  }
  // k carries on from the loop above, so cells past the last entry are hidden and keep no stale
  // picture in view.
  for (; k < kCellCount; ++k) frames_[static_cast<size_t>(k)]->Hide();
  // With 93 entries the divisor is 81, so top 27 gives a third; a list that fits on one page stays
  // at 0 and skips the division.
  scrollBar_->SetScrollPosition(count > kCellCount ? static_cast<float>(top) / static_cast<float>(count - kCellCount)
                                                   : 0.0f);
}

bool VCCutInList::Move(int32_t key) {
  switch (key) {
    case MenuCursorUp: Step(-kCutInColumns, true); return true;
    case MenuCursorLeft: Step(-1, true); return true;
    case MenuCursorRight: Step(1, true); return true;
    case MenuCursorDown:
      // Down from the last row lands on the last entry first and wraps only from there: 90 goes to
      // 92, then 92 goes to 0.
      if (cursor == count - 1) {
        cursor = top = 0;
      } else if (cursor + kCutInColumns > count - 1) {
        cursor = count - 1;
        top = BottomRowTop(cursor);
      } else {
        cursor += kCutInColumns;
        if (cursor - top >= kCellCount) top = BottomRowTop(cursor);
      }
      return true;
    case MenuTabLeft:
      // Entries of the first twelve stay put. From cursor 14 with top 3, the cursor goes to 2 and
      // top is held at 0 rather than -9.
      if (cursor - kCellCount >= 0 && cursor - kCellCount < count) {
        cursor -= kCellCount;
        top = std::max(0, top - kCellCount);
      }
      return true;
    case MenuTabRight:
      // The last page may show fewer cells than a page.
      if (cursor + kCellCount < count) {
        cursor += kCellCount;
        top += kCellCount;
      }
      return true;
    default: return false;
  }
}

bool VCCutInList::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const UIEvent& e = *event;
  if (const auto* keys = CutInKeys<EvtVKeyRepeat>(e)) {
    // An empty list is turned away before Move, whose down branch would set the cursor to -1.
    if (count < 1) return false;
    // The first key found in this order wins, so up and right together move up only. A key that
    // leaves the cursor where it was still sounds and is consumed.
    for (int32_t key : {MenuCursorUp, MenuCursorDown, MenuCursorLeft, MenuCursorRight, MenuTabLeft, MenuTabRight}) {
      if (!keys->HasKey(key)) continue;
      Move(key);
      Refresh();
      UIServices::getInstance().PlaySe(SoundCursor);
      return true;
    }
    return false;
  }
  if (const auto* keys = CutInKeys<EvtVKeyDown>(e)) {
    if (keys->HasKey(MenuCancel)) {
      SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, EvtCloseRequestMsg::kCancelled));
      UIServices::getInstance().PlaySe(SoundCancel);
      return true;
    }
    if (keys->HasKey(MenuOk)) {
      if (cursor >= 0 && cursor < count && entries_[static_cast<size_t>(cursor)].unlocked) {
        // The list gives up the focus before the viewer opens, so the same keys do not also move
        // the grid behind it.
        KillFocus();
        viewer_->Show();
        viewer_->ShowCutIn(entries_[static_cast<size_t>(cursor)].id);
        UIServices::getInstance().PlaySe(SoundDecide);
      } else {
        UIServices::getInstance().PlaySe(SoundCancel);
      }
      return true;
    }
    return false;
  }
  // The sender id separates the viewer's request from others, which are left unhandled.
  if (e.GetTypeId() == EvtCloseRequestMsg::kTypeId &&
      static_cast<const EvtCloseRequestMsg&>(e).senderId == CutInController::kClassId) {
    viewer_->Hide();
    SetFocus();
    return true;
  }
  return false;
}

// ---- Screen ----

void VCCutInsMenu::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, galleryart::kAtlasTexture, galleryart::kAtlasFlags);
  UITextureHandle handle = atlas.Share();
  auto* title = new UISprite(0, handle, SpriteFrameDef{&galleryart::kCutInTitle.rect, 0.0f, 0.0f, 0});
  title->SetPosition(26.0f, 62.0f);
  auto* line = new GradientSprite(0, 1.0f, 320.0f, 0xFF1F1F1Fu, 0xFF1F1F1Fu, 1);
  line->SetPosition(99.0f, 30.0f);
  UITextureHandle none;
  // A sprite without a texture joins line and title, giving SetMotion a single alpha tween for
  // both.
  titleGroup_ = new UISprite(0, none);
  titleGroup_->AddChild(line);
  titleGroup_->AddChild(title);
  handle = atlas.Share();
  bar_ = new TiledSprite(0, handle, kCanvasWidth, 30.0f,
                         SpriteFrameDef{&galleryart::kBackgroundBlack.rect, 0.0f, 0.0f, 0});
  bar_->SetPosition(0.0f, 690.0f);
  auto* help = new HelpBar(0, GetConstText(kCutInHelpKey));
  // The -690 undoes the bar's own 690, so the help bar starts at height 0 yet moves with the bar.
  help->SetPosition(-40.0f, -690.0f);
  bar_->AddChild(help);
  list_ = new VCCutInList();
  AddChild(list_);
  AddChild(titleGroup_);
  AddChild(bar_);
  SetMotion({&titleGroup_->AlphaTween(), &list_->AlphaTween()}, bar_, kCutInBarShownY, kCutInBarAwayY, list_);
}

void VCCutInsMenu::OnTreeBuilt() {
  // The list starts without focus, so it takes no keys before the screen is opened.
  list_->KillFocus();
  VCGalleryScreen::OnTreeBuilt();
}

// Checks only the trophy; the list's entries stay as its own activation read them.
void VCCutInsMenu::OnActivate() {
  if (PlayRecord* record = GameServices::getInstance().playRecord) record->CheckCutInTrophy();
}

}  // namespace Orrin::UI
