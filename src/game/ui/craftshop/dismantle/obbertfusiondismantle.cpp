/*
 * Decides which items may be dismantled, in what order they are listed and what they yield, and
 * runs the confirmation and result dialogs around the act. The confirmation receives parallel item
 * and yield vectors, and the result box a decomposition result, as raw pointers inside a focus
 * message, so the sender must keep them alive while the event is handled. The result box counts
 * materials by type, shows them in pages and hands focus back to the dismantling frame when it
 * closes. The menu creates the dialogs and that frame as one screen.
 */
#include "game/ui/craftshop/dismantle/obbertfusiondismantle.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/dictionaries/routedesc.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/sukimaimpl.h"
#include "game/services/gameservices.h"
#include "game/state/materialstock.h"
#include "game/ui/craftshop/dismantle/dismantleparts.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/craftshop/obbertfusiondialogs.h"
#include "game/ui/craftshop/obbertfusionframes.h"
#include "game/ui/craftshop/obbertfusionitempanes.h"
#include "game/ui/craftshop/obbertfusionorbpanes.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/scrollbar.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"

namespace Orrin::UI {

// Changes the first frame only; a sprite without frames is left as it is. The geometry is rebuilt
// last because it has to be made from the new rectangle.
void DismantleSetFrame(UISprite &sprite, const UvRect &r) {
  if (sprite.frames_.empty())
    return;
  SpriteFrame &f = sprite.frames_.front();
  f.left = r.left;
  f.top = r.top;
  f.right = r.right;
  f.bottom = r.bottom;
  sprite.BuildGeometry();
}

// Category n is bit n of the mask: with mask 7, categories 0 to 2 pass and category 3 (bit value
// 8) fails. The & 31 keeps the shift within the width of the mask, so category 33 would test bit
// 1.
bool DismantleInMask(const IItemImpl *item, uint32_t mask) {
  return (mask & (1u << (static_cast<uint32_t>(item->GetCategory()) & 31u))) !=
         0;
}

bool DismantleHoldsItems(const IItemImpl *item) {
  const CSukimaImpl *bag = AsSukima(item);
  return bag != nullptr && bag->GetCount() > 0;
}

// Returns the fuel and replaces rolled with the materials of this one decomposition. Without a
// route it returns 0 and leaves rolled untouched, so a caller must not read an old vector as a new
// result.
int32_t DismantleYield(const IItemImpl *item, std::vector<uint16_t> &rolled) {
  const RouteDesc *route = ObbertFusionContext::getInstance().Route();
  if (route == nullptr)
    return 0;
  DecompositionYield yield;
  CraftingTables::Instance().Decompose(yield, item, *route);
  rolled = std::move(yield.materials);
  // The fuel is unsigned, so it is capped at the largest int32_t before the cast; a larger value
  // would come out negative.
  return static_cast<int32_t>(std::min<uint32_t>(yield.fuel, 0x7FFFFFFFu));
}

bool DismantleAtStronghold() {
  const RouteDesc *route = ObbertFusionContext::getInstance().Route();
  return route != nullptr && route->stronghold;
}

// -1 stands for no rank, both for items that are not equipment and for those whose object is not a
// CEquipImpl.
int32_t DismantleRank(const IItemImpl *item) {
  if (!item->IsEquipment())
    return -1;
  const auto *equipment = dynamic_cast<const CEquipImpl *>(item);
  return equipment != nullptr ? equipment->rank_ : -1;
}

const char *DismantleMaterialName(int32_t type) {
  // The returned pointer refers to the text record's own string and stays usable only as long as
  // that record does. Null means that the type has no record.
  const ItemTextRecord *text =
      GetItemText(static_cast<int32_t>(eItemCategory::Material), type, 0);
  return text != nullptr ? text->name.c_str() : nullptr;
}

bool DismantleIsMaterialType(int32_t type) {
  return type >= 0 && type < static_cast<int32_t>(MaterialStock::kTypeCount);
}

// Gives one yield per marked entry, in the same order. A bag's yield already includes its
// contents, so the yield of each marked item inside it is taken off: a bag worth 100 with a marked
// item worth 30 gives 70 and 30, which still add up to 100.
std::vector<int32_t>
DismantleMarkedYields(const std::vector<const DismantleEntry *> &marked) {
  std::vector<int32_t> yields;
  for (const DismantleEntry *entry : marked) {
    int64_t yield = entry->yield;
    if (const CSukimaImpl *bag = AsSukima(entry->item)) {
      for (const DismantleEntry *other : marked) {
        if (other != entry && bag->IndexOf(other->item) >= 0)
          yield -= other->yield;
      }
    }
    // The subtraction is done in 64 bits and the result kept between 0 and the int32_t maximum, so
    // contents valued higher than their bag give 0 and not a negative yield.
    yields.push_back(
        static_cast<int32_t>(std::clamp<int64_t>(yield, 0, 0x7FFFFFFF)));
  }
  return yields;
}

// The result points into entries, so it is valid only until that vector is refilled, resized or
// destroyed. List order is kept.
std::vector<const DismantleEntry *>
DismantleMarked(const std::vector<DismantleEntry> &entries) {
  std::vector<const DismantleEntry *> marked;
  for (const DismantleEntry &entry : entries) {
    if (entry.marked)
      marked.push_back(&entry);
  }
  return marked;
}

namespace {

bool DismantleReincarnated(const IItemImpl *item) {
  if (!item->IsEquipment())
    return false;
  const auto *equipment = dynamic_cast<const CEquipImpl *>(item);
  return equipment != nullptr && equipment->reincarnations_ != 0;
}

// Looks at the direct contents only and skips empty places. The two Contents() calls must refer to
// the same container, or the iterators would not form a range.
bool DismantleHoldsReincarnated(const IItemImpl *item) {
  const CSukimaImpl *bag = AsSukima(item);
  if (bag == nullptr)
    return false;
  return std::any_of(bag->Contents().begin(), bag->Contents().end(),
                     [](const IItemImpl *c) {
                       return c != nullptr && DismantleReincarnated(c);
                     });
}

// "{0}" and "{1}" of a pool text replaced by the numbers.
std::string DismantleFormatPage(const char *format, int32_t page,
                                int32_t pages) {
  std::string text = format != nullptr ? format : "";
  const std::string values[2] = {std::to_string(page), std::to_string(pages)};
  // Replaces the first occurrence of each mark: "{0}/{1}" with page 2 of 3 becomes "2/3". A mark
  // that is absent is passed over, and a null format gives an empty text.
  for (int i = 0; i < 2; ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    if (const size_t at = text.find(mark); at != std::string::npos)
      text.replace(at, mark.size(), values[i]);
  }
  return text;
}

} // namespace

// Appends to out without clearing it, so one vector can collect over several calls. A worn or
// shop-owned bag is rejected before its contents are looked at, so nothing inside it is offered
// either.
void AddDismantleCandidate(IItemImpl *item, uint32_t mask,
                           std::vector<IItemImpl *> &out) {
  if (item == nullptr || item->IsShopItem() ||
      item->HasFlags(ItemStateFlags::Equipped))
    return;
  if (DismantleReincarnated(item))
    return;
  // A bag that holds reincarnated equipment is not offered itself, but the method goes on, since
  // its other contents may still qualify. The same holds for a bag whose own category is outside
  // the mask.
  if (DismantleInMask(item, mask) && !DismantleHoldsReincarnated(item))
    out.push_back(item);
  const CSukimaImpl *bag = AsSukima(item);
  if (bag == nullptr ||
      item->HasFlags(ItemStateFlags::Cursed | ItemStateFlags::Frozen) ||
      !SukimaTypeHasFlags(item->type_, kDismantleRetrieveFlag)) {
    return;
  }
  // Contents are checked one level deep; a bag found inside this bag can be added, but its own
  // contents are not searched.
  for (IItemImpl *content : bag->Contents()) {
    if (content != nullptr && !content->IsShopItem() &&
        DismantleInMask(content, mask) && !DismantleReincarnated(content)) {
      out.push_back(content);
    }
  }
}

// Each test decides only when the two items differ in it, and otherwise falls through to the next.
// Null items and negative categories compare as not less, whichever side they are on.
bool DismantleItemLess(const IItemImpl *a, const IItemImpl *b) {
  if (a == nullptr || b == nullptr)
    return false;
  const bool aWorn = a->HasFlags(ItemStateFlags::Equipped);
  const bool bWorn = b->HasFlags(ItemStateFlags::Equipped);
  if (aWorn != bWorn)
    return aWorn;
  // Two worn items are ordered by slot alone and never reach the later tests, unless one of them
  // is not equipment.
  if (aWorn && a->IsEquipment() && b->IsEquipment())
    return a->GetEquipSlot() < b->GetEquipSlot();
  if (a->category_ < 0 || b->category_ < 0)
    return false;
  if (a->category_ != b->category_)
    return a->category_ < b->category_;
  const bool aUnknown = a->IsUnidentified();
  const bool bUnknown = b->IsUnidentified();
  if (aUnknown != bUnknown)
    return !aUnknown;
  // Sort order counts only between identified items. Unidentified ones of a category are ordered
  // by their name text alone.
  if (!aUnknown && a->GetSortOrder() != b->GetSortOrder())
    return a->GetSortOrder() < b->GetSortOrder();
  return std::strcmp(a->GetNameText(), b->GetNameText()) < 0;
}

// ---- Confirmation ----

void ObbertFusionDismantleConfirm::Build() {
  frame_ =
      new ObbertFusionConfirmFrame(ObbertFusionConfirmFrame::KindDismantle, 1);
  frame_->SetAnchor(15);
  frame_->SetPosition(310.0f, 80.0f);
  for (int32_t i = 0; i < kRows; ++i) {
    rows_[static_cast<size_t>(i)] = new ObbertFusionItemMiniInfo(false, 630.0f);
    // Rows are 40 units apart from 68 down: row 0 is at 68 and row 7 at 348.
    rows_[static_cast<size_t>(i)]->SetPosition(
        0.0f, 68.0f + 40.0f * static_cast<float>(i));
    frame_->AddChild(rows_[static_cast<size_t>(i)]);
  }
  auto *shade = new GradientSprite(0, kCanvasWidth, kCanvasHeight, 0xFF000000u,
                                   0xFF000000u, 1);
  shade->SetAlpha(0.5f);
  AddChild(frame_);
  AddChild(shade);
}

ObbertFusionDismantleConfirm::ObbertFusionDismantleConfirm()
    : ObbertFusionConfirmScreen(kClassId, ObbertFusionDismantleFrame::kClassId,
                                kHelpLine) {}

// A focus message aimed at this screen fills the rows and shows it; other events go to the shared
// choice-key handling. Each focus message rewrites every row, so nothing remains from an earlier
// and longer list.
bool ObbertFusionDismantleConfirm::OnEvent(
    const std::shared_ptr<UIEvent> &event) {
  const UIEvent &e = *event;
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto &focus = static_cast<const EvtSetFocusMsg &>(e);
    if (focus.target != this)
      return false;
    const auto *items =
        reinterpret_cast<const std::vector<IItemImpl *> *>(focus.argument1);
    const auto *yields =
        reinterpret_cast<const std::vector<int32_t> *>(focus.argument2);
    // Summed in 64 bits because eight yields near the int32_t maximum would overflow 32 bits; the
    // cap is applied once, after the loop.
    int64_t total = 0;
    unknown_ = false;
    for (int32_t i = 0; i < kRows; ++i) {
      ObbertFusionItemMiniInfo *row = rows_[static_cast<size_t>(i)];
      const bool present =
          items != nullptr && static_cast<size_t>(i) < items->size();
      if (!present) {
        row->Hide();
        continue;
      }
      const IItemImpl *item = (*items)[static_cast<size_t>(i)];
      // A missing or shorter yield vector counts as 0 for the rows it does not cover.
      const int32_t yield =
          yields != nullptr && static_cast<size_t>(i) < yields->size()
              ? (*yields)[static_cast<size_t>(i)]
              : 0;
      const bool unknown = item->IsUnidentified();
      row->SetItem(*item,
                   unknown ? std::string(ObbertFusionText(kDismantleUnknownKey))
                           : std::to_string(yield));
      row->Show();
      // An unidentified item still adds its real yield to the total, although its row shows only
      // the unknown text. The frame gets both the sum and the unknown flag, which a single
      // unidentified item sets.
      total += yield;
      unknown_ = unknown_ || unknown;
    }
    total_ = static_cast<int32_t>(std::min<int64_t>(total, 0x7FFFFFFF));
    frame_->SetCost(total_, unknown_);
    Show();
    return true;
  }
  HandleChoiceKeys(e);
  return false;
}

// ---- Result box ----

void ObbertFusionDismantleMessageBox::Build() {
  frame_ = new ObbertFusionResultFrame(1);
  frame_->SetAnchor(15);
  frame_->SetPosition(240.0f, 0.0f);
  for (int32_t i = 0; i < kCells; ++i) {
    auto *cell = new ObbertFusionItemMiniInfo(false, 370.0f);
    // Two columns filled row by row: cell 5 is in column 1 of row 2, at x 402 and y 331.
    cell->SetPosition(12.0f + 390.0f * static_cast<float>(i % 2),
                      251.0f + 40.0f * static_cast<float>(i / 2));
    cells_[static_cast<size_t>(i)] = cell;
    frame_->AddChild(cell);
  }
  auto *right =
      new TextLabel(0, UIServices::getInstance().Font(2), 3, 0, 0, false, false);
  right->SetAnchor(15);
  right->SetPosition(702.0f, 214.0f);
  right->SetText("🌟");
  auto *left =
      new TextLabel(0, UIServices::getInstance().Font(2), 3, 0, 0, false, false);
  left->SetAnchor(15);
  left->SetPosition(98.0f, 214.0f);
  left->SetText("🌞");
  pageLabel_ =
      new TextLabel(0, UIServices::getInstance().Font(1), 1, -3, 10, false, false);
  pageLabel_->SetAnchor(15);
  pageLabel_->SetPosition(400.0f, 500.0f);
  pageLabel_->SetText("1/2ページ");
  frame_->AddChild(right);
  frame_->AddChild(left);
  frame_->AddChild(pageLabel_);
  auto *shade = new GradientSprite(0, kCanvasWidth, kCanvasHeight, 0xFF000000u,
                                   0xFF000000u, 1);
  shade->SetAlpha(0.5f);
  AddChild(frame_);
  AddChild(shade);
}

// Siblings are looked up through the parent once the tree exists. Without a parent both pointers
// stay null, which is why later uses test them.
void ObbertFusionDismantleMessageBox::OnTreeBuilt() {
  if (UIObject *screen = GetParent()) {
    owner_ = screen->FindById(ObbertFusionDismantleFrame::kClassId);
    helpBar_ = static_cast<ObbertFusionHelpBar *>(
        screen->FindById(ObbertFusionHelpBar::kClassId));
  }
  frame_->RefreshWorldTransform();
  TweenPosition &slide = frame_->PositionTween();
  // The slide ends at 240, 0, the position that Build gives the frame; changing one needs the same
  // change in the other. The tweens are only set up here, and OnActivate restarts them at each
  // activation.
  slide.fromX = slide.toX = 240.0f;
  slide.fromY = 50.0f;
  slide.toY = 0.0f;
  slide.local = true;
  slide.duration = 0.5f;
  slide.easing = EaseSineOut;
  slide.loopMode = LoopOnce;
  TweenAlpha &fade = frame_->AlphaTween();
  fade.from = 0.0f;
  fade.to = 1.0f;
  fade.duration = 1.0f / 3.0f;
  fade.easing = EaseLinear;
  fade.loopMode = LoopOnce;
}

void ObbertFusionDismantleMessageBox::OnActivate() {
  if (helpBar_ != nullptr)
    helpBar_->SetMode(kHelpLine);
  ObbertFusionRestart(frame_->PositionTween());
  ObbertFusionRestart(frame_->AlphaTween());
}

int32_t ObbertFusionDismantleMessageBox::GetLastPage() const {
  const int32_t types = static_cast<int32_t>(counts_.size());
  // Rounds up to whole pages of 12 and returns a zero-based index: 12 types give 0 and 13 give 1.
  // No types also gives 0, so there is always a page to show.
  return types == 0 ? 0 : (types + kCells - 1) / kCells - 1;
}

void ObbertFusionDismantleMessageBox::SetResult(
    int32_t total, const std::vector<uint16_t> &materials) {
  frame_->SetCost(total);
  counts_.clear();
  // A new key starts at 0, so materials 5, 5, 9 become 5 twice and 9 once. The map's ascending
  // order fixes the order of the cells.
  for (uint16_t type : materials)
    ++counts_[type];
  // -1 matches no page, so ShowPage(0) redraws even if page 0 was showing the previous result.
  page_ = -1;
  ShowPage(0);
}

bool ObbertFusionDismantleMessageBox::ShowPage(int32_t n) {
  n = std::clamp(n, 0, GetLastPage());
  if (n == page_)
    return false;
  page_ = n;
  auto it = counts_.begin();
  // Skips the types of the earlier pages, so page 1 starts at the thirteenth. The minimum keeps
  // the iterator from passing the end of the map.
  std::advance(
      it, std::min<size_t>(static_cast<size_t>(kCells) * static_cast<size_t>(n),
                           counts_.size()));
  for (int32_t i = 0; i < kCells; ++i) {
    ObbertFusionItemMiniInfo *cell = cells_[static_cast<size_t>(i)];
    if (cell == nullptr)
      continue;
    if (it == counts_.end()) {
      cell->Hide();
      continue;
    }
    // A type outside the tables or without a name keeps its cell and count, but shows no text and
    // no icon.
    const char *name = DismantleIsMaterialType(it->first)
                           ? DismantleMaterialName(it->first)
                           : nullptr;
    cell->SetTexts(name != nullptr ? name : "",
                   "x " + std::to_string(it->second));
    if (cell->GetIcon() != nullptr) {
      if (name != nullptr) {
        cell->GetIcon()->Show();
      } else {
        cell->GetIcon()->Hide();
      }
    }
    cell->Show();
    ++it;
  }
  if (pageLabel_ != nullptr) {
    pageLabel_->SetText(DismantleFormatPage(ObbertFusionText(kDismantlePageKey),
                                            page_ + 1, GetLastPage() + 1));
  }
  return true;
}

// Focus messages are handled even while the box is inactive, since they are what opens it; keys
// count only while it is active. A message without a result shows an empty one.
bool ObbertFusionDismantleMessageBox::OnEvent(
    const std::shared_ptr<UIEvent> &event) {
  const UIEvent &e = *event;
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto &focus = static_cast<const EvtSetFocusMsg &>(e);
    if (focus.target != this)
      return false;
    const auto *result =
        reinterpret_cast<const DecompositionYield *>(focus.argument1);
    if (result != nullptr) {
      SetResult(
          static_cast<int32_t>(std::min<uint32_t>(result->fuel, 0x7FFFFFFFu)),
          result->materials);
    } else {
      SetResult(0, {});
    }
    Show();
    return true;
  }
  if (!IsActive())
    return false;
  UIServices &ui = UIServices::getInstance();
  if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuOk)) {
    ui.PlaySe(SoundDecide);
    // The box hides itself before the owner gets focus.
    Hide();
    if (owner_ != nullptr)
      owner_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, owner_, 0));
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuTabLeft)) {
    // ShowPage clamps, so stepping past the first or last page changes nothing, returns false and
    // plays no sound.
    if (ShowPage(page_ - 1))
      ui.PlaySe(SoundDecide);
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuTabRight)) {
    if (ShowPage(page_ + 1))
      ui.PlaySe(SoundDecide);
  }
  return false;
}

// ---- Menu ----

void ObbertFusionDismantleMenu::Build() {
  warning_ = new ObbertFusionWarningDialog(0);
  messageBox_ = new ObbertFusionDismantleMessageBox();
  confirm_ = new ObbertFusionDismantleConfirm();
  frame_ = new ObbertFusionDismantleFrame();
  BuildScreen(warning_, messageBox_, confirm_, frame_);
}

} // namespace Orrin::UI
