#include "game/ui/craftshop/dismantle/obbertfusiondismantle.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/dictionaries/routedesc.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemservices.h"
#include "game/item/storageitemmanager.h"
#include "game/item/sukimaimpl.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/materialstock.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/craftshop/craftstorage.h"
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
#include "game/ui/uigrid.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "vx/system/logging.h"

namespace Orrin::UI {

namespace {

constexpr uint32_t kDismantleTabMasks[ObbertFusionDismantleFrame::kTabCount] = {
    0xFFFFFFFFu, 0x001, 0x002, 0x004, 0x040, 0x010, 0x020, 0x008, 0x080, 0x200};
constexpr const char
    *kDismantleTabNameKeys[ObbertFusionDismantleFrame::kTabCount] = {
        "ObbertFusionCombineTab_kCombineTabName_0",
        "ObbertFusionCombineTab_kCombineTabName_1",
        "ObbertFusionCombineTab_kCombineTabName_2",
        "ObbertFusionCombineTab_kCombineTabName_3",
        "ObbertFusionCombineTab_kCombineTabName_4",
        "ObbertFusionCombineTab_kCombineTabName_5",
        "ObbertFusionCombineTab_kCombineTabName_6",
        "ObbertFusionCombineTab_kCombineTabName_7",
        "ObbertFusionCombineTab_kCombineTabName_8",
        "ObbertFusionCombineTab_kCombineTabName_9"};
constexpr const char *kDismantleUnknownKey = "ObbertFusionEquipLabel_113";
constexpr const char *kDismantleUnknownNameKey =
    "ObbertFusionNameLabel_kUnknownName_0";
constexpr const char *kDismantleWarningKey =
    "ObbertFusionFusion_DecompositionWarning_0";
constexpr const char *kDismantlePageKey = "DictionaryRoot_565";
constexpr const char *kDismantleHeadlineKeys[2] = {
    "ObbertFusionDismantle_kHeadlineStr_0",
    "ObbertFusionDismantle_kHeadlineStr_1"};

// Pictures (menu texture group entries 6, 8 and 9).
constexpr UvRect kDismantleTitle{251, 1, 498, 120};
constexpr UvRect kDismantlePartyLabel{1752, 46, 2044, 89};
constexpr UvRect kDismantleStorageLabel{1752, 1, 2044, 44};
constexpr SliceBox kDismantleHeadlinePlate{308, 1, 522, 56};
constexpr UvRect kDismantleFrameMark{2034, 305, 2044, 315};
constexpr UvRect kDismantlePaneBackground{875, 148, 1495, 158};
constexpr UvRect kDismantleMaterialIcon{639, 311, 690, 362};
constexpr UvRect kDismantlePercent{573, 299, 594, 319};
constexpr UvRect kDismantleRowPlate{868, 172, 1478, 182};
constexpr UvRect kDismantleYieldIcon{1476, 221, 1510, 252};
constexpr UvRect kDismantleTabIcons[ObbertFusionDismantleFrame::kTabCount] = {
    {966, 214, 1017, 265}, {54, 563, 105, 614},  {834, 240, 885, 291},
    {966, 161, 1017, 212}, {586, 364, 637, 415}, {692, 311, 743, 362},
    {524, 373, 575, 424},  {167, 466, 218, 517}, {426, 424, 477, 475},
    {745, 311, 796, 362}};
constexpr UvRect kDismantleTabPlates[3] = {
    {365, 58, 437, 127}, {892, 159, 964, 228}, {892, 88, 964, 157}};
constexpr SliceBox kDismantleThumb{1720, 138, 1728, 162};
constexpr SliceBox kDismantleTrack{2034, 273, 2044, 303};

constexpr float kDismantleGrey = 0.49803925f;
constexpr float kDismantleRowAlpha = 0.6f;
constexpr float kDismantlePulseTime = 0.6f;
constexpr uint32_t kDismantleRetrieveFlag = 4;
constexpr int32_t kDismantleHelpParty = 14;
constexpr int32_t kDismantleHelpStronghold = 15;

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

bool DismantleInMask(const IItemImpl *item, uint32_t mask) {
  return (mask & (1u << (static_cast<uint32_t>(item->GetCategory()) & 31u))) !=
         0;
}

bool DismantleReincarnated(const IItemImpl *item) {
  if (!item->IsEquipment())
    return false;
  const auto *equipment = dynamic_cast<const CEquipImpl *>(item);
  return equipment != nullptr && equipment->reincarnations_ != 0;
}

bool DismantleHoldsReincarnated(const IItemImpl *item) {
  const CSukimaImpl *bag = AsSukima(item);
  if (bag == nullptr)
    return false;
  return std::any_of(bag->Contents().begin(), bag->Contents().end(),
                     [](const IItemImpl *c) {
                       return c != nullptr && DismantleReincarnated(c);
                     });
}

bool DismantleHoldsItems(const IItemImpl *item) {
  const CSukimaImpl *bag = AsSukima(item);
  return bag != nullptr && bag->GetCount() > 0;
}

int32_t DismantleYield(const IItemImpl *item, std::vector<uint16_t> &rolled) {
  const RouteDesc *route = ObbertFusionContext::Get().Route();
  if (route == nullptr)
    return 0;
  DecompositionYield yield;
  CraftingTables::Instance().Decompose(yield, item, *route);
  rolled = std::move(yield.materials);
  return static_cast<int32_t>(std::min<uint32_t>(yield.fuel, 0x7FFFFFFFu));
}

bool DismantleAtStronghold() {
  const RouteDesc *route = ObbertFusionContext::Get().Route();
  return route != nullptr && route->stronghold;
}

int32_t DismantleRank(const IItemImpl *item) {
  if (!item->IsEquipment())
    return -1;
  const auto *equipment = dynamic_cast<const CEquipImpl *>(item);
  return equipment != nullptr ? equipment->rank_ : -1;
}

// The first name of a material, or null for a type outside the tables.
const char *DismantleMaterialName(int32_t type) {
  const ItemTextRecord *text =
      GetItemText(static_cast<int32_t>(eItemCategory::Material), type, 0);
  return text != nullptr ? text->name.c_str() : nullptr;
}

bool DismantleIsMaterialType(int32_t type) {
  return type >= 0 && type < static_cast<int32_t>(MaterialStock::kTypeCount);
}

// "{0}" and "{1}" of a pool text replaced by the numbers.
std::string DismantleFormatPage(const char *format, int32_t page,
                                int32_t pages) {
  std::string text = format != nullptr ? format : "";
  const std::string values[2] = {std::to_string(page), std::to_string(pages)};
  for (int i = 0; i < 2; ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    if (const size_t at = text.find(mark); at != std::string::npos)
      text.replace(at, mark.size(), values[i]);
  }
  return text;
}

// The yields of the marked entries with each unit counted once: a gap bag
// marked with some of its own contents does not count them again.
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
    yields.push_back(
        static_cast<int32_t>(std::clamp<int64_t>(yield, 0, 0x7FFFFFFF)));
  }
  return yields;
}

std::vector<const DismantleEntry *>
DismantleMarked(const std::vector<DismantleEntry> &entries) {
  std::vector<const DismantleEntry *> marked;
  for (const DismantleEntry &entry : entries) {
    if (entry.marked)
      marked.push_back(&entry);
  }
  return marked;
}

} // namespace

void AddDismantleCandidate(IItemImpl *item, uint32_t mask,
                           std::vector<IItemImpl *> &out) {
  if (item == nullptr || item->IsShopItem() ||
      item->HasFlags(ItemStateFlags::Equipped))
    return;
  if (DismantleReincarnated(item))
    return;
  if (DismantleInMask(item, mask) && !DismantleHoldsReincarnated(item))
    out.push_back(item);
  const CSukimaImpl *bag = AsSukima(item);
  if (bag == nullptr ||
      item->HasFlags(ItemStateFlags::Cursed | ItemStateFlags::Frozen) ||
      !SukimaTypeHasFlags(item->type_, kDismantleRetrieveFlag)) {
    return;
  }
  for (IItemImpl *content : bag->Contents()) {
    if (content != nullptr && !content->IsShopItem() &&
        DismantleInMask(content, mask) && !DismantleReincarnated(content)) {
      out.push_back(content);
    }
  }
}

bool DismantleItemLess(const IItemImpl *a, const IItemImpl *b) {
  if (a == nullptr || b == nullptr)
    return false;
  const bool aWorn = a->HasFlags(ItemStateFlags::Equipped);
  const bool bWorn = b->HasFlags(ItemStateFlags::Equipped);
  if (aWorn != bWorn)
    return aWorn;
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
  if (!aUnknown && a->GetSortOrder() != b->GetSortOrder())
    return a->GetSortOrder() < b->GetSortOrder();
  return std::strcmp(a->GetNameText(), b->GetNameText()) < 0;
}

// ---- List row ----

void ObbertFusionDismantleList::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture,
                              kAtlasLoadFlags);
  yield_ = new TextLabel(0, UIServices::get().Font(1), 0, 0, 0, false, false);
  yield_->SetAnchor(AnchorRight);
  yield_->SetPosition(600.0f, 14.0f);
  UITextureHandle handle = atlas.Share();
  yieldIcon_ =
      new UISprite(0, handle, SpriteFrameDef{&kDismantleYieldIcon, 0, 0, 0});
  yieldIcon_->SetAnchor(AnchorRight);
  yieldIcon_->SetPosition(600.0f, 14.0f);
  name_ = new ObbertFusionNameLabel(0);
  name_->SetPosition(25.0f, 4.0f);
  handle = atlas.Share();
  plate_ = new TiledSprite(0, handle, 610.0f, 58.0f,
                           SpriteFrameDef{&kDismantleRowPlate, 0, 0, 0});
  handle = atlas.Share();
  plate_->AddChild(new UISprite(
      0, handle, SpriteFrameDef{&kDismantleFrameMark, 2.0f, 2.0f, 0}));
  TweenColor &pulse = plate_->ColorTween();
  pulse.fromR = 1.0f;
  pulse.fromG = 235.0f / 255.0f;
  pulse.fromB = 4.0f / 255.0f;
  pulse.toR = pulse.toG = 220.0f / 255.0f;
  pulse.toB = 120.0f / 255.0f;
  pulse.duration = kDismantlePulseTime;
  pulse.easing = EaseSmoothstep;
  pulse.loopMode = LoopPingPong;
  AddChild(yield_);
  AddChild(yieldIcon_);
  AddChild(name_);
  AddChild(plate_);
}

void ObbertFusionDismantleList::SetRow(const IItemImpl *item, int32_t yield,
                                       bool isCursor, bool marked) {
  if (item == nullptr)
    return;
  TweenColor &pulse = plate_->ColorTween();
  if (isCursor) {
    ObbertFusionRestart(pulse);
    plate_->SetAlpha(1.0f);
  } else {
    pulse.Finish();
    if (marked) {
      plate_->SetColor(84.0f / 255.0f, 1.0f, 217.0f / 255.0f);
      plate_->SetAlpha(1.0f);
    } else {
      plate_->SetColor(1.0f, 1.0f, 1.0f);
      plate_->SetAlpha(kDismantleRowAlpha);
    }
  }
  name_->SetItem(item, false);
  const std::string text = item->IsUnidentified()
                               ? ObbertFusionText(kDismantleUnknownKey)
                               : std::to_string(yield);
  yield_->SetText(text);
  yieldIcon_->SetPosition(
      600.0f - static_cast<float>(yield_->MeasureWidth(text.c_str())), 14.0f);
}

// ---- Materials pane ----

void ObbertFusionDismantleMaterial::Build() {
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture,
                               kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture,
                              kAtlasLoadFlags);
  UITextureHandle handle = frames.Share();
  icon_ =
      new UISprite(0, handle, SpriteFrameDef{&kDismantleMaterialIcon, 0, 0, 0});
  icon_->SetAnchor(AnchorCentreMiddle);
  icon_->SetPosition(34.0f, 14.0f);
  name_ = new TextLabel(0, UIServices::get().Font(2), 3, 0, 0, false, false);
  name_->SetPosition(55.0f, 0.0f);
  name_->SetText("玉露");
  chance_ = new TextLabel(0, UIServices::get().Font(2), 3, 0, 0, false, false);
  chance_->SetAnchor(AnchorRight);
  chance_->SetPosition(560.0f, 0.0f);
  chance_->SetText("100");
  handle = atlas.Share();
  auto *percent =
      new UISprite(0, handle, SpriteFrameDef{&kDismantlePercent, 0, 0, 0});
  percent->SetPosition(560.0f, 4.0f);
  handle = atlas.Share();
  auto *plate = new TiledSprite(0, handle, 610.0f, 28.0f,
                                SpriteFrameDef{&kDismantleRowPlate, 0, 0, 0});
  AddChild(icon_);
  AddChild(name_);
  AddChild(chance_);
  AddChild(percent);
  AddChild(plate);
}

void ObbertFusionDismantleMaterial::SetMaterial(int32_t type, int32_t chance) {
  const char *name =
      DismantleIsMaterialType(type) ? DismantleMaterialName(type) : nullptr;
  name_->SetText(name != nullptr ? name : "");
  if (name != nullptr) {
    icon_->Show();
  } else {
    icon_->Hide();
  }
  chance_->SetText(std::to_string(chance));
  Show();
}

void ObbertFusionDismantleMaterial::ShowUnknown() {
  icon_->Show();
  name_->SetText(ObbertFusionText(kDismantleUnknownNameKey));
  chance_->SetText(ObbertFusionText(kDismantleUnknownKey));
  Show();
}

void ObbertFusionDismantleMaterials::Build() {
  for (int32_t i = 0; i < kRows; ++i) {
    rows_[static_cast<size_t>(i)] = new ObbertFusionDismantleMaterial();
    rows_[static_cast<size_t>(i)]->SetPosition(0.0f,
                                               30.0f * static_cast<float>(i));
    AddChild(rows_[static_cast<size_t>(i)]);
  }
}

void ObbertFusionDismantleMaterials::SetEntry(const DecompositionEntry *entry) {
  for (int32_t i = 0; i < kRows; ++i) {
    ObbertFusionDismantleMaterial *row = rows_[static_cast<size_t>(i)];
    if (entry != nullptr && static_cast<size_t>(i) < entry->rarities.size()) {
      const DecompositionRarity &rarity =
          entry->rarities[static_cast<size_t>(i)];
      row->SetMaterial(rarity.material, rarity.chance);
    } else {
      row->Hide();
    }
  }
}

void ObbertFusionDismantleMaterials::ShowUnknown() {
  rows_[0]->ShowUnknown();
  for (int32_t i = 1; i < kRows; ++i)
    rows_[static_cast<size_t>(i)]->Hide();
}

// ---- Tab ----

ObbertFusionDismantleTab::ObbertFusionDismantleTab(int32_t index,
                                                   int32_t /*number*/)
    : UIObject(0, true),
      index_(std::clamp<int32_t>(index, 0,
                                 ObbertFusionDismantleFrame::kTabCount - 1)),
      categoryMask_(kDismantleTabMasks[index_]) {}

void ObbertFusionDismantleTab::Build() {
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture,
                               kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture,
                              kAtlasLoadFlags);
  label_ = new TextLabel(0, UIServices::get().Font(2), 0, 0,
                         TextLabel::AlignCentre | TextLabel::AlignMiddle, true,
                         false);
  label_->LocalRect() = UIRect{0.0f, 0.0f, 58.0f, 30.0f};
  label_->SetAnchor(AnchorCentre);
  UITextureHandle handle = frames.Share();
  icon_ = new UISprite(0, handle,
                       SpriteFrameDef{&kDismantleTabIcons[index_], 0, 0, 0});
  icon_->SetAnchor(AnchorCentreMiddle);
  TweenScale &pulse = icon_->ScaleTween();
  pulse.fromX = pulse.fromY = 1.0f;
  pulse.toX = pulse.toY = 1.3f;
  pulse.duration = kDismantlePulseTime;
  pulse.easing = EaseSmoothstep;
  pulse.loopMode = LoopPingPong;
  handle = frames.Share();
  plate_ =
      new UISprite(0, handle, SpriteFrameDef{&kDismantleTabPlates[0], 0, 0, 0});
  scrollBar_ = new UIScrollBar();
  handle = atlas.Share();
  scrollBar_->SetThumb(new SlicedSprite(0, handle, kDismantleThumb,
                                        SliceBox{4, 4, 4, 4}, 8.0f, 300.0f, 0));
  handle = atlas.Share();
  scrollBar_->SetTrack(new SlicedSprite(
      0, handle, kDismantleTrack, SliceBox{5, 5, 5, 5}, 10.0f, 480.0f, 0));
  list_ = new UIGrid(0.0f, 60.0f, kVisibleRows, true);
  for (int32_t r = kVisibleRows - 1; r >= 0; --r) {
    rows_[static_cast<size_t>(r)] = new ObbertFusionDismantleList();
    list_->AddChild(rows_[static_cast<size_t>(r)]);
  }
  AddChild(label_);
  AddChild(icon_);
  AddChild(plate_);
  AddChild(scrollBar_);
  AddChild(list_);
}

void ObbertFusionDismantleTab::Start() {
  icon_->SetPosition(36.0f, 30.0f);
  label_->SetPosition(36.0f, 39.0f);
  label_->SetText(ObbertFusionText(kDismantleTabNameKeys[index_]));
  list_->SetWorldPosition(0.0f, 201.0f);
  scrollBar_->SetWorldPosition(615.0f, 200.0f);
  const int32_t state = state_;
  state_ = -1;
  SetState(state < 0 ? StateNormal : state);
}

void ObbertFusionDismantleTab::SetItems(const std::vector<IItemImpl *> &items) {
  entries_.clear();
  for (IItemImpl *item : items) {
    if (item == nullptr || !DismantleInMask(item, categoryMask_))
      continue;
    DismantleEntry entry;
    entry.item = item;
    entry.yield = DismantleYield(item, entry.rolledMaterials);
    entries_.push_back(std::move(entry));
  }
  if (scrollBar_ != nullptr) {
    scrollBar_->SetThumbRatio(entries_.empty()
                                  ? 1.0f
                                  : static_cast<float>(kVisibleRows) /
                                        static_cast<float>(GetCount()));
  }
  cursor_.SetCount(GetCount());
}

void ObbertFusionDismantleTab::SetState(int32_t state) {
  if (state == state_ || state < StateNormal || state > StateDisabled)
    return;
  state_ = state;
  if (plate_ == nullptr)
    return;
  DismantleSetFrame(*plate_, kDismantleTabPlates[state]);
  TweenScale &pulse = icon_->ScaleTween();
  const float shade = state == StateDisabled ? kDismantleGrey : 1.0f;
  icon_->SetColor(shade, shade, shade);
  label_->SetColor(shade, shade, shade);
  if (state == StateCurrent) {
    ObbertFusionRestart(pulse);
    list_->Show();
    scrollBar_->Show();
  } else {
    pulse.playing = false;
    icon_->SetScale(1.0f, 1.0f);
    list_->Hide();
    scrollBar_->Hide();
  }
}

DismantleEntry *ObbertFusionDismantleTab::GetCursorEntry() {
  return cursor_.cursor < GetCount()
             ? &entries_[static_cast<size_t>(cursor_.cursor)]
             : nullptr;
}

int32_t ObbertFusionDismantleTab::GetMarkedCount() const {
  return static_cast<int32_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [](const DismantleEntry &e) { return e.marked; }));
}

void ObbertFusionDismantleTab::UpdateRows() {
  const int32_t count = GetCount();
  for (int32_t i = 0; i < kVisibleRows; ++i) {
    ObbertFusionDismantleList *row = rows_[static_cast<size_t>(i)];
    if (row == nullptr)
      continue;
    const int32_t b = cursor_.top + i;
    if (b < count) {
      const DismantleEntry &entry = entries_[static_cast<size_t>(b)];
      row->Show();
      row->SetRow(entry.item, entry.yield, b == cursor_.cursor, entry.marked);
    } else {
      row->Hide();
    }
  }
  if (count > kVisibleRows && scrollBar_ != nullptr) {
    scrollBar_->SetScrollPosition(static_cast<float>(cursor_.top) /
                                  static_cast<float>(count - kVisibleRows));
  }
}

void ObbertFusionDismantleTab::ToggleMark(const DismantleEntry *entry,
                                          bool keepRow) {
  const int32_t count = GetCount();
  int32_t found = -1;
  for (int32_t i = 0; i < count; ++i) {
    if (&entries_[static_cast<size_t>(i)] == entry)
      found = i;
  }
  if (found < 0) {
    cursor_.cursor = cursor_.top = 0;
    return;
  }
  entries_[static_cast<size_t>(found)].marked =
      !entries_[static_cast<size_t>(found)].marked;
  int32_t top = keepRow ? cursor_.top + found - cursor_.cursor : found;
  cursor_.cursor = found;
  if (top < 0 || count <= kVisibleRows)
    top = 0;
  if (count > kVisibleRows && top + kVisibleRows >= count)
    top = count - kVisibleRows;
  cursor_.top = top;
}

// ---- Frame ----

void ObbertFusionDismantleFrame::Build() {
  const ScopedUITexture icons(kMenuTextureGroup, craftart::kTopIconTexture,
                              kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture,
                              kAtlasLoadFlags);
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture,
                               kAtlasLoadFlags);
  UITextureHandle handle = icons.Share();
  auto *title =
      new UISprite(0, handle, SpriteFrameDef{&kDismantleTitle, 10.0f, 9.0f, 0});
  // The information panel: the item pane, the materials pane, the headlines.
  auto *info = new UIObject(0, true);
  info->SetPosition(631.0f, 11.0f);
  pane_ = new ObbertFusionItemInfo();
  pane_->SetPosition(89.0f, 59.0f);
  materials_ = new ObbertFusionDismantleMaterials();
  materials_->SetPosition(30.0f, 486.0f);
  for (int32_t k = 0; k < 2; ++k) {
    auto *headline =
        new TextLabel(0, UIServices::get().Font(1), 0, 0, 0, false, false);
    headline->SetPosition(45.0f, k == 0 ? 15.0f : 448.0f);
    headline->SetText(ObbertFusionText(kDismantleHeadlineKeys[k]));
    handle = frames.Share();
    auto *plate = new SlicedSprite(0, handle, kDismantleHeadlinePlate,
                                   SliceBox{27.0f, 27.0f, 67.0f, 27.0f}, 659.0f,
                                   55.0f, 0);
    plate->SetPosition(0.0f, k == 0 ? 0.0f : 435.0f);
    info->AddChild(headline);
    info->AddChild(plate);
  }
  handle = atlas.Share();
  info->AddChild(new UISprite(
      0, handle,
      SpriteFrameDef{&kDismantleFrameMark, 637.0f, 51.0f, FrameMirrorX}));
  handle = atlas.Share();
  auto *background =
      new TiledSprite(0, handle, 590.0f, 380.0f,
                      SpriteFrameDef{&kDismantlePaneBackground, 0, 0, 0});
  background->SetPosition(79.0f, 49.0f);
  info->AddChild(background);
  info->AddChild(materials_);
  info->AddChild(pane_);
  auto *grid = new UIGrid(60.0f, 0.0f, kTabCount, false);
  grid->SetPosition(4.0f, 133.0f);
  for (int32_t i = kTabCount - 1; i >= 0; --i) {
    tabs_[static_cast<size_t>(i)] = new ObbertFusionDismantleTab(i, i);
    grid->AddChild(tabs_[static_cast<size_t>(i)]);
  }
  handle = atlas.Share();
  partyLabel_ = new UISprite(
      0, handle, SpriteFrameDef{&kDismantlePartyLabel, 240.0f, 0.0f, 0});
  handle = atlas.Share();
  storageLabel_ = new UISprite(
      0, handle, SpriteFrameDef{&kDismantleStorageLabel, 240.0f, 0.0f, 0});
  storageLabel_->SetInvisible();
  AddChild(title);
  AddChild(info);
  AddChild(grid);
  AddChild(partyLabel_);
  AddChild(storageLabel_);
  lastToggled_ = nullptr;
}

void ObbertFusionDismantleFrame::OnTreeBuilt() {
  if (UIObject *screen = GetParent()) {
    confirm_ = screen->FindById(ObbertFusionDismantleConfirm::kClassId);
    messageBox_ = screen->FindById(ObbertFusionDismantleMessageBox::kClassId);
    helpBar_ = static_cast<ObbertFusionHelpBar *>(
        screen->FindById(ObbertFusionHelpBar::kClassId));
    navigation_ = static_cast<ObbertFusionNavigationBar *>(
        screen->FindById(ObbertFusionNavigationBar::kClassId));
    money_ = static_cast<ObbertFusionMoneyFrame *>(
        screen->FindById(ObbertFusionMoneyFrame::kClassId));
    error_ = static_cast<ObbertFusionErrorDialog *>(
        screen->FindById(ObbertFusionErrorDialog::kClassId));
    warning_ = static_cast<ObbertFusionWarningDialog *>(
        screen->FindById(ObbertFusionWarningDialog::kClassId));
  }
  Hide();
}

int32_t ObbertFusionDismantleFrame::HelpLine() const {
  return DismantleAtStronghold() ? kDismantleHelpStronghold
                                 : kDismantleHelpParty;
}

void ObbertFusionDismantleFrame::OnActivate() {
  if (resuming_) {
    if (helpBar_ != nullptr)
      helpBar_->SetMode(HelpLine());
    return;
  }
  BuildCandidateList(kGatherMask, false);
  FillTabs(kTabMask);
  SelectTab(currentTab_);
  Refresh();
  if (helpBar_ != nullptr)
    helpBar_->SetMode(HelpLine());
  if (navigation_ != nullptr)
    navigation_->SetMessage(kNavigationMessage);
}

void ObbertFusionDismantleFrame::OnDeactivate() { candidates_.clear(); }

void ObbertFusionDismantleFrame::Resume() {
  resuming_ = true;
  Activate();
  resuming_ = false;
}

void ObbertFusionDismantleFrame::BuildCandidateList(uint32_t mask,
                                                    bool fromStorage) {
  fromStorage_ = fromStorage;
  if (partyLabel_ != nullptr) {
    if (fromStorage) {
      partyLabel_->SetInvisible();
      storageLabel_->SetVisible();
    } else {
      storageLabel_->SetInvisible();
      partyLabel_->SetVisible();
    }
  }
  candidates_.clear();
  if (fromStorage) {
    if (StorageItemManager *storage = StorageItemManager::GetCurrent()) {
      ForEachCraftStorageUnit(CollectCraftStacks(*storage, mask),
                              [this](const StorageEntry &stack, uint32_t) { candidates_.push_back(stack.item); });
    }
  } else {
    for (IItemImpl *item : ObbertFusionContext::Get().PartyItems())
      AddDismantleCandidate(item, mask, candidates_);
  }
  sorted_ = candidates_;
  std::stable_sort(sorted_.begin(), sorted_.end(), DismantleItemLess);
}

void ObbertFusionDismantleFrame::FillTabs(uint32_t enableMask) {
  lastToggled_ = nullptr;
  for (int32_t i = 0; i < kTabCount; ++i) {
    ObbertFusionDismantleTab *tab = tabs_[static_cast<size_t>(i)];
    if ((enableMask & (1u << i)) != 0) {
      tab->SetItems(i == 0 ? candidates_ : sorted_);
      if (tab->GetState() != ObbertFusionDismantleTab::StateCurrent)
        tab->SetState(ObbertFusionDismantleTab::StateNormal);
    } else {
      tab->SetItems({});
      tab->SetState(ObbertFusionDismantleTab::StateDisabled);
    }
  }
}

void ObbertFusionDismantleFrame::SelectTab(int32_t index) {
  ObbertFusionSelectTab(tabs_, index);
  currentTab_ = index;
}

void ObbertFusionDismantleFrame::Refresh() {
  ObbertFusionDismantleTab &tab = Current();
  tab.UpdateRows();
  pane_->Hide();
  materials_->Hide();
  const DismantleEntry *cursor = tab.GetCursorEntry();
  if (cursor != nullptr) {
    const IItemImpl *item = cursor->item;
    pane_->Show();
    pane_->SetItem(item, nullptr, false, false, true);
    materials_->Show();
    const DecompositionEntry *entry =
        CraftingTables::Instance().FindDecomposition(
            item->category_, item->type_, DismantleRank(item));
    if (item->category_ >= 2 && item->IsUnidentified()) {
      materials_->ShowUnknown();
    } else {
      materials_->SetEntry(entry);
    }
  }
  int64_t yield = 0;
  bool unknown = false;
  const std::vector<const DismantleEntry *> marked =
      DismantleMarked(tab.GetEntries());
  for (int32_t y : DismantleMarkedYields(marked))
    yield += y;
  for (const DismantleEntry *entry : marked)
    unknown = unknown || entry->item->IsUnidentified();
  if (marked.empty() && cursor != nullptr) {
    yield = cursor->yield;
    unknown = cursor->item->IsUnidentified();
  }
  shownYield_ = static_cast<int32_t>(std::min<int64_t>(yield, 0x7FFFFFFF));
  shownUnknown_ = unknown;
  if (money_ != nullptr)
    money_->SetCost(shownYield_, shownUnknown_);
}

void ObbertFusionDismantleFrame::StepTab(int32_t step) {
  int32_t next = 0;
  for (int32_t n = 1; n <= kTabCount - 1; ++n) {
    const int32_t i =
        ((currentTab_ + step * n) % kTabCount + kTabCount) % kTabCount;
    if (tabs_[static_cast<size_t>(i)]->GetState() ==
        ObbertFusionDismantleTab::StateNormal) {
      next = i;
      break;
    }
  }
  SelectTab(next);
}

void ObbertFusionDismantleFrame::ToggleCursorMark() {
  ObbertFusionDismantleTab &tab = Current();
  DismantleEntry *cursor = tab.GetCursorEntry();
  if (cursor == nullptr)
    return;
  const int32_t n = tab.GetMarkedCount() + (cursor->marked ? 0 : 1);
  if (n <= kMaxMarks) {
    tab.ToggleMark(cursor, true);
    Refresh();
    UIServices::get().PlaySe(SoundDecide);
  } else {
    UIServices::get().PlaySe(SoundMenuRefused);
  }
  lastToggled_ = cursor;
}

void ObbertFusionDismantleFrame::SendToConfirm() {
  if (confirm_ != nullptr)
    confirm_->SendEventTo(std::make_shared<EvtSetFocusMsg>(
        this, confirm_, 0, reinterpret_cast<uintptr_t>(&selection_),
        reinterpret_cast<uintptr_t>(&selectionYields_)));
}

void ObbertFusionDismantleFrame::Decide() {
  ObbertFusionDismantleTab &tab = Current();
  selection_.clear();
  selectionYields_.clear();
  const std::vector<const DismantleEntry *> marked =
      DismantleMarked(tab.GetEntries());
  for (const DismantleEntry *entry : marked)
    selection_.push_back(entry->item);
  selectionYields_ = DismantleMarkedYields(marked);
  if (selection_.empty()) {
    const DismantleEntry *cursor = tab.GetCursorEntry();
    if (cursor == nullptr || confirm_ == nullptr)
      return;
    selection_.push_back(cursor->item);
    selectionYields_.push_back(cursor->yield);
  }
  Deactivate();
  if (warning_ != nullptr &&
      std::any_of(selection_.begin(), selection_.end(), DismantleHoldsItems)) {
    warning_->SetText(ObbertFusionText(kDismantleWarningKey));
    if (warning_ != nullptr)
      warning_->SendEventTo(
          std::make_shared<EvtSetFocusMsg>(this, warning_, 0));
  } else {
    SendToConfirm();
  }
  UIServices::get().PlaySe(SoundDecide);
}

void ObbertFusionDismantleFrame::Dismantle() {
  // Contents go before the gap bags that hold them, so that each is counted
  // once.
  std::stable_partition(selection_.begin(), selection_.end(),
                        [](const IItemImpl *item) {
                          return !item->IsCategory(eItemCategory::Sukima);
                        });
  result_ = DecompositionYield{};
  const RouteDesc *route = ObbertFusionContext::Get().Route();
  StorageItemManager *storage =
      fromStorage_ ? StorageItemManager::GetCurrent() : nullptr;
  for (IItemImpl *item : selection_) {
    DecompositionYield part;
    if (route != nullptr &&
        CraftingTables::Instance().Decompose(part, item, *route)) {
      result_.materials.insert(result_.materials.end(), part.materials.begin(),
                               part.materials.end());
    }
    if (fromStorage_) {
      if (storage != nullptr)
        storage->RemoveItem(item);
    } else if (const auto &deleteItem = ItemServices::Get().deleteItem) {
      deleteItem(item);
    }
  }
  selection_.clear();
  GameData *game = GameServices::Get().gameData;
  if (game != nullptr) {
    MaterialStock &stock = fromStorage_
                               ? game->materialStocks[game->StorageIndex()]
                               : game->carriedMaterials;
    for (uint16_t type : result_.materials) {
      if (!DismantleIsMaterialType(type)) {
        VX_LOG_WARNING << "Dismantling: a rule gives material " << type
                       << ", which no table knows; it is not added";
        continue;
      }
      stock.Add(type, 1);
    }
    game->SetFuel(static_cast<uint32_t>(
        std::min<uint64_t>(static_cast<uint64_t>(game->FuelCarried()) +
                               static_cast<uint64_t>(std::max(shownYield_, 0)),
                           GameData::kFuelCarriedLimit)));
  }
  // The box shows what was credited: the yield shown, which counts each
  // unit once and the contents of a bag without a rule of its own too.
  result_.fuel = static_cast<uint32_t>(std::max(shownYield_, 0));
  if (messageBox_ != nullptr)
    messageBox_->SendEventTo(std::make_shared<EvtSetFocusMsg>(
        this, messageBox_, 0, reinterpret_cast<uintptr_t>(&result_)));
}

void ObbertFusionDismantleFrame::Finish() {
  Resume();
  if (navigation_ != nullptr)
    navigation_->SetMessage(kNavigationMessage);
  BuildCandidateList(kGatherMask, fromStorage_);
  FillTabs(kTabMask);
  SelectTab(currentTab_);
  Refresh();
  if (!DismantleAtStronghold())
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, 1));
}

bool ObbertFusionDismantleFrame::OnEvent(
    const std::shared_ptr<UIEvent> &event) {
  const UIEvent &e = *event;
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto &focus = static_cast<const EvtSetFocusMsg &>(e);
    if (focus.target != this)
      return false;
    if (focus.sender != nullptr && focus.sender == warning_) {
      if (focus.requestId == ObbertFusionWarningDialog::kWarningAnswer &&
          focus.argument1 == ObbertFusionWarningDialog::kAnswerLeft) {
        SendToConfirm();
        UIServices::get().PlaySe(SoundDecide);
      } else {
        Resume();
      }
      return true;
    }
    if (focus.sender != nullptr && focus.sender == confirm_) {
      if (focus.argument1 == 0) {
        Dismantle();
      } else {
        Resume();
      }
      return true;
    }
    if (focus.sender != nullptr && focus.sender == messageBox_) {
      Finish();
      return true;
    }
    return false;
  }
  if (!IsActive())
    return false;
  UIServices &ui = UIServices::get();
  ObbertFusionDismantleTab &tab = Current();
  if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabLeft) ||
      ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabRight)) {
    StepTab(ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabLeft) ? -1 : 1);
    Refresh();
    ui.PlaySe(SoundCursor);
    return false;
  }
  bool moved = false;
  if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorDown)) {
    moved = tab.Cursor().CursorDown();
  } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorUp)) {
    moved = tab.Cursor().CursorUp();
  } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorRight)) {
    moved = tab.Cursor().PageDown();
  } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorLeft)) {
    moved = tab.Cursor().PageUp();
  }
  if (moved) {
    Refresh();
    ui.PlaySe(SoundCursor);
    return false;
  }
  if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction2)) {
    ToggleCursorMark();
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuOk)) {
    Decide();
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction1)) {
    if (!DismantleAtStronghold())
      return false;
    BuildCandidateList(kGatherMask, !fromStorage_);
    FillTabs(kTabMask);
    SelectTab(currentTab_);
    Refresh();
    ui.PlaySe(SoundDecide);
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuCancel)) {
    ui.PlaySe(SoundCancel);
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(
        kClassId, EvtCloseRequestMsg::kCancelled));
  } else if (ObbertFusionHasKey<EvtVKeyPress>(e, MenuFunction2)) {
    // Held: each entry the cursor reaches is toggled once.
    const DismantleEntry *cursor = tab.GetCursorEntry();
    if (cursor != nullptr && cursor != lastToggled_)
      ToggleCursorMark();
  }
  return false;
}

// ---- Confirmation ----

void ObbertFusionDismantleConfirm::Build() {
  frame_ =
      new ObbertFusionConfirmFrame(ObbertFusionConfirmFrame::KindDismantle, 1);
  frame_->SetAnchor(15);
  frame_->SetPosition(310.0f, 80.0f);
  for (int32_t i = 0; i < kRows; ++i) {
    rows_[static_cast<size_t>(i)] = new ObbertFusionItemMiniInfo(false, 630.0f);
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
      const int32_t yield =
          yields != nullptr && static_cast<size_t>(i) < yields->size()
              ? (*yields)[static_cast<size_t>(i)]
              : 0;
      const bool unknown = item->IsUnidentified();
      row->SetItem(*item,
                   unknown ? std::string(ObbertFusionText(kDismantleUnknownKey))
                           : std::to_string(yield));
      row->Show();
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
    cell->SetPosition(12.0f + 390.0f * static_cast<float>(i % 2),
                      251.0f + 40.0f * static_cast<float>(i / 2));
    cells_[static_cast<size_t>(i)] = cell;
    frame_->AddChild(cell);
  }
  auto *right =
      new TextLabel(0, UIServices::get().Font(2), 3, 0, 0, false, false);
  right->SetAnchor(15);
  right->SetPosition(702.0f, 214.0f);
  right->SetText("🌟");
  auto *left =
      new TextLabel(0, UIServices::get().Font(2), 3, 0, 0, false, false);
  left->SetAnchor(15);
  left->SetPosition(98.0f, 214.0f);
  left->SetText("🌞");
  pageLabel_ =
      new TextLabel(0, UIServices::get().Font(1), 1, -3, 10, false, false);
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

void ObbertFusionDismantleMessageBox::OnTreeBuilt() {
  if (UIObject *screen = GetParent()) {
    owner_ = screen->FindById(ObbertFusionDismantleFrame::kClassId);
    helpBar_ = static_cast<ObbertFusionHelpBar *>(
        screen->FindById(ObbertFusionHelpBar::kClassId));
  }
  frame_->RefreshWorldTransform();
  TweenPosition &slide = frame_->PositionTween();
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
  return types == 0 ? 0 : (types + kCells - 1) / kCells - 1;
}

void ObbertFusionDismantleMessageBox::SetResult(
    int32_t total, const std::vector<uint16_t> &materials) {
  frame_->SetCost(total);
  counts_.clear();
  for (uint16_t type : materials)
    ++counts_[type];
  page_ = -1;
  ShowPage(0);
}

bool ObbertFusionDismantleMessageBox::ShowPage(int32_t n) {
  n = std::clamp(n, 0, GetLastPage());
  if (n == page_)
    return false;
  page_ = n;
  auto it = counts_.begin();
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
  UIServices &ui = UIServices::get();
  if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuOk)) {
    ui.PlaySe(SoundDecide);
    Hide();
    if (owner_ != nullptr)
      owner_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, owner_, 0));
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuTabLeft)) {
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
