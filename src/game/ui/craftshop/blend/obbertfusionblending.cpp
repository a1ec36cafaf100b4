#include "game/ui/craftshop/blend/obbertfusionblending.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/actor/actor.h"
#include "game/dictionaries/craftingtables.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/storagehandover.h"
#include "game/item/storageitemmanager.h"
#include "game/item/sukimaimpl.h"
#include "game/item/unidentifiedinfo.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/materialstock.h"
#include "game/state/textformat.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/craftshop/craftstorage.h"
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
#include "vx/system/logging.h"

namespace Orrin::UI {

namespace {

constexpr const char* kBlendTabNameKey = "ObbertFusionBlendingTab_kBlendingTabName_";
constexpr const char* kBlendUnknownNameKey = "ObbertFusionBlendingNameLabel_kUnknownName_0";
constexpr const char* kBlendCaptionKeys[2] = {"ObbertFusionBlendingItemInfo_kCaption_0",
                                              "ObbertFusionBlendingItemInfo_kCaption_1"};
constexpr const char* kBlendConfirmKey = "ObbertFusionBlendingConfirmDialog_kConfirmMessage_0";
constexpr const char* kBlendRetrieveKey = "const_g_pszRetrievePrizeMsg_1";

// Pictures (menu texture group entries 6, 8 and 9).
constexpr UvRect kBlendTabIcons[kBlendingTabCount] = {
    {966, 214, 1017, 265}, {54, 563, 105, 614},  {834, 240, 885, 291}, {966, 161, 1017, 212},
    {586, 364, 637, 415},  {692, 311, 743, 362}, {524, 373, 575, 424}, {167, 466, 218, 517},
    {426, 424, 477, 475},  {745, 311, 796, 362}};
constexpr UvRect kBlendTabPlates[3] = {{365, 58, 437, 127}, {892, 159, 964, 228}, {892, 88, 964, 157}};
constexpr UvRect kBlendRowPlate{868, 172, 1478, 182};
constexpr UvRect kBlendFrameMark{2034, 305, 2044, 315};
constexpr UvRect kBlendMark{1476, 199, 1513, 219};
constexpr UvRect kBlendNotReadyMark{1476, 221, 1510, 252};
constexpr UvRect kBlendNamePlate{875, 148, 1495, 158};
constexpr UvRect kBlendCarriedMark{1752, 46, 2044, 89};
constexpr UvRect kBlendStorageMark{1752, 1, 2044, 44};
constexpr UvRect kBlendPaneBackground{875, 148, 1495, 158};
constexpr UvRect kBlendMaterialBackground{1, 311, 571, 321};
constexpr UvRect kBlendTermsIcon{443, 717, 466, 740};
constexpr SliceBox kBlendHeadlinePlate{308, 1, 522, 56};
constexpr SliceBox kBlendThumb{1720, 138, 1728, 162};
constexpr SliceBox kBlendTrack{2034, 273, 2044, 303};
constexpr SliceBox kBlendWindow{1527, 138, 1718, 329};

constexpr float kBlendGrey = 127.0f / 255.0f;
constexpr float kBlendDimAlpha = 0.6f;
constexpr float kBlendPulseTime = 0.6f;
constexpr float kBlendFlyTime = 0.3f;
constexpr uint32_t kBlendRetrieveFlag = 4;
constexpr uint32_t kBlendStorageMask = 2047;
constexpr int32_t kBlendMaterialCategory = 10;
constexpr int32_t kBlendSukimaCategory = 7;
constexpr uint32_t kBlendRareMaterial = 6;
constexpr int32_t kBlendItemTrophy = 28;
constexpr int32_t kBlendEquipTrophy = 29;
constexpr int32_t kBlendRareTrophy = 44;

const RouteDesc* BlendRoute() { return ObbertFusionContext::Get().Route(); }

bool BlendAtStronghold() {
  const RouteDesc* route = BlendRoute();
  return route != nullptr && route->stronghold;
}

void BlendSetFrame(UISprite& sprite, const UvRect& r) {
  if (sprite.frames_.empty()) return;
  SpriteFrame& f = sprite.frames_.front();
  f.left = r.left;
  f.top = r.top;
  f.right = r.right;
  f.bottom = r.bottom;
  sprite.BuildGeometry();
}

void BlendSetPulse(TweenColor& pulse, float time) {
  pulse.fromR = 1.0f;
  pulse.fromG = 235.0f / 255.0f;
  pulse.fromB = 4.0f / 255.0f;
  pulse.toR = pulse.toG = 220.0f / 255.0f;
  pulse.toB = 120.0f / 255.0f;
  pulse.duration = time;
  pulse.easing = EaseSmoothstep;
  pulse.loopMode = LoopPingPong;
}

// The bar of a row: 2 opened or selected (teal), 1 under the cursor (pulse),
// 0 plain (`plain` colour, dimmed).
void BlendPaintBar(TiledSprite& bar, int32_t highlight, float plain) {
  TweenColor& pulse = bar.ColorTween();
  if (highlight == 1) {
    ObbertFusionRestart(pulse);
    bar.SetColor(1.0f, 235.0f / 255.0f, 4.0f / 255.0f);
    bar.SetAlpha(1.0f);
    return;
  }
  pulse.Finish();
  pulse.playing = false;
  if (highlight == 2) {
    bar.SetColor(84.0f / 255.0f, 1.0f, 217.0f / 255.0f);
    bar.SetAlpha(1.0f);
  } else {
    bar.SetColor(plain, plain, plain);
    bar.SetAlpha(kBlendDimAlpha);
  }
}

void BlendShow(UIObject* node, bool shown) {
  if (node == nullptr) return;
  if (shown) {
    node->Show();
  } else {
    node->Hide();
  }
}

bool BlendIsRunUnidentified(int32_t category, int32_t type) {
  const UnidentifiedInfo* info = ItemServices::Get().unidentified;
  return info != nullptr && info->IsUnidentified(category, type);
}

template <class T>
T* BlendFind(UIObject* from, int32_t id) {
  return from != nullptr ? static_cast<T*>(from->FindById(id)) : nullptr;
}

bool BlendReincarnated(const IItemImpl* item) {
  if (!item->IsEquipment()) return false;
  const auto* equipment = dynamic_cast<const CEquipImpl*>(item);
  return equipment != nullptr && equipment->reincarnations_ > 0;
}

// The product made real: into the bag when it has room; else at a
// stronghold into the storage (said in the log); else at the player's feet.
void BlendGiveProductByDefault(const IItemImpl& product) {
  CDungeonItemManager* run = CDungeonItemManager::FindInstance();
  IItemImpl* item = run != nullptr ? run->CreateCopy(&product) : nullptr;
  if (item == nullptr) {
    VX_LOG_WARNING << "Blending: the product " << int{product.category_} << "/" << product.type_
                   << " could not be made outside the shop; it is lost";
    return;
  }
  const CDungeon* dungeon = CurrentDungeon();
  CDungeonMap* map = dungeon != nullptr ? dungeon->GetMap() : nullptr;
  CActor* player = map != nullptr ? map->GetViewer() : nullptr;
  StorageItemManager* storage = BlendAtStronghold() ? StorageItemManager::GetCurrent() : nullptr;
  // Named first: a stored item may join a stack and be gone.
  const std::string name = storage != nullptr ? item->GetLogName() : std::string();
  if (HandOverToStorage(item, storage, player, eHandOverOrder::BagFirst) == eStorageHandOver::Stored) {
    MessageLog::GetInstance().AddMessage(FormatConstText(kBlendRetrieveKey, {name}));
  }
}

}  // namespace

BlendingHandOver& BlendingHandOver::Get() {
  static BlendingHandOver handOver{BlendGiveProductByDefault};
  return handOver;
}

void BlendingHandOver::Reset() { Get().give = BlendGiveProductByDefault; }

// ---- Tab ----

void ObbertFusionBlendingTab::Build() {
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  label_ = new TextLabel(0, UIServices::get().Font(2), 0, 0, TextLabel::AlignCentre | TextLabel::AlignMiddle, true,
                         false);
  label_->LocalRect() = UIRect{0.0f, 0.0f, 58.0f, 30.0f};
  label_->SetAnchor(AnchorCentre);
  label_->SetPosition(36.0f, 39.0f);
  UITextureHandle handle = frames.Share();
  const int32_t index = std::clamp(index_, 0, kBlendingTabCount - 1);
  icon_ = new UISprite(0, handle, SpriteFrameDef{&kBlendTabIcons[index], 0, 0, 0});
  icon_->SetAnchor(AnchorCentreMiddle);
  icon_->SetPosition(36.0f, 30.0f);
  TweenScale& pulse = icon_->ScaleTween();
  pulse.fromX = pulse.fromY = 1.0f;
  pulse.toX = pulse.toY = 1.3f;
  pulse.duration = kBlendPulseTime;
  pulse.easing = EaseSmoothstep;
  pulse.loopMode = LoopPingPong;
  handle = frames.Share();
  plate_ = new UISprite(0, handle, SpriteFrameDef{&kBlendTabPlates[0], 0, 0, 0});
  AddChild(label_);
  AddChild(icon_);
  AddChild(plate_);
}

void ObbertFusionBlendingTab::OnTreeBuilt() {
  const std::string key = kBlendTabNameKey + std::to_string(index_);
  label_->SetText(ObbertFusionText(key.c_str()));
}

void ObbertFusionBlendingTab::SetState(int32_t state) {
  if (state < StateNormal || state > StateDisabled) return;
  state_ = state;
  if (plate_ == nullptr) return;
  BlendSetFrame(*plate_, kBlendTabPlates[state]);
  TweenScale& pulse = icon_->ScaleTween();
  const float shade = state == StateDisabled ? kBlendGrey : 1.0f;
  icon_->SetColor(shade, shade, shade);
  label_->SetColor(shade, shade, shade);
  if (state == StateCurrent) {
    ObbertFusionRestart(pulse);
  } else {
    pulse.Finish();
    pulse.playing = false;
    icon_->SetScale(1.0f, 1.0f);
  }
}

// ---- Name label ----

void ObbertFusionBlendingNameLabel::Build() {
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  label_ = new TextLabel(0, UIServices::get().Font(1), 0, 0, 0, false, false);
  label_->SetPosition(39.0f, 0.0f);
  UITextureHandle handle = frames.Share();
  icon_ = new UISprite(0, handle, SpriteFrameDef{&GetItemTypeIcon(9, 0, false, true), 0, 0, 0});
  icon_->SetAnchor(AnchorCentreMiddle);
  icon_->SetPosition(15.0f, 15.0f);
  icon_->SetScale(0.64f, 0.64f);
  handle = atlas.Share();
  plate_ = new UISprite(0, handle, SpriteFrameDef{&kBlendNamePlate, 0, 0, 0});
  plate_->SetAlpha(0.0f);
  AddChild(label_);
  AddChild(icon_);
  AddChild(plate_);
}

void ObbertFusionBlendingNameLabel::SetItemKind(int32_t category, int32_t type, bool highlighted, bool unknown) {
  label_->Show();
  const RouteDesc* route = BlendRoute();
  const bool masked = route != nullptr && category >= 0 && category < 16 &&
                      (route->unidentifiedItems & (1u << static_cast<uint32_t>(category))) != 0;
  const bool unidentified = BlendIsRunUnidentified(category, type);
  icon_->Show();
  BlendSetFrame(*icon_, GetItemTypeIcon(category, type, false, unknown || unidentified));
  if (unidentified || ((category == 0 || category == 1) && masked)) {
    if (highlighted) {
      label_->SetColor(1.0f, 239.0f / 255.0f, 148.0f / 255.0f);
    } else {
      label_->SetColor(kBlendGrey, 119.0f / 255.0f, 74.0f / 255.0f);
    }
  } else if (highlighted) {
    label_->SetColor(1.0f, 1.0f, 1.0f);
  } else {
    label_->SetColor(kBlendGrey, kBlendGrey, kBlendGrey);
  }
  if (unknown) {
    label_->SetText(ObbertFusionText(kBlendUnknownNameKey));
  } else if (unidentified) {
    const char* fake = ItemServices::Get().unidentified->GetFakeName(category, type);
    label_->SetText(fake != nullptr ? fake : "");
  } else {
    const ItemTextRecord* text = GetItemText(category, type, 0);
    label_->SetText(text != nullptr ? text->name : std::string());
  }
}

// ---- Recipe rows ----

void ObbertFusionBlendingRecipeList::Build() {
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
  AddChild(name_);
  AddChild(bar_);
}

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
  BlendPaintBar(*bar_, isSelected ? 2 : (isCursor ? 1 : 0), entry->canBlend ? 1.0f : 0.0f);
  name_->Show();
  name_->SetItemKind(entry->recipe->productCategory, entry->recipe->productType, entry->canBlend, unknown);
}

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
  readyMark_ = new UISprite(0, handle, SpriteFrameDef{&kBlendNotReadyMark, 490.0f, 5.0f, 0});
  handle = atlas.Share();
  filledMark_ = new UISprite(0, handle, SpriteFrameDef{&kBlendMark, 486.0f, 1.0f, 0});
  handle = atlas.Share();
  auto* times = new UISprite(0, handle, SpriteFrameDef{&kBlendFrameMark, 383.0f, 10.0f, 0});
  handle = digits.Share();
  count_ = new NumberLabel(0, handle, 1, 3, false);
  count_->SetAnchor(AnchorRight);
  count_->SetPosition(478.0f, 0.0f);
  handle = atlas.Share();
  termsIcon_ = new UISprite(0, handle, SpriteFrameDef{&kBlendTermsIcon, 2.0f, 2.0f, 0});
  handle = frames.Share();
  balloon_ = new SlicedSprite(0, handle, kBlendWindow, SliceBox{100.0f, 60.0f, 50.0f, 54.0f}, 200.0f, 120.0f, 0);
  balloon_->SetAnchor(10);
  balloon_->SetPosition(4.0f, 47.0f);
  balloonText_ = new TextLabel(0, UIServices::get().Font(1), 0, 0, 0, false, false);
  balloonText_->SetAnchor(10);
  balloonText_->SetPosition(-50.0f, -30.0f);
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
  if (owned != shownCount_) {
    count_->SetValue(static_cast<uint64_t>(std::max(owned, 0)));
    shownCount_ = owned;
  }
  if (terms != nullptr) {
    termsIcon_->Show();
    if (highlight != 0) {
      balloonText_->SetText(terms);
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

void ObbertFusionBlendingItemList::SetItem(const IItemImpl* item, bool underCursor, bool chosen) {
  if (item == nullptr) return;
  BlendShow(chosenMark_, chosen);
  BlendPaintBar(*plate_, underCursor ? 1 : (chosen ? 2 : 0), 1.0f);
  name_->SetItem(item, false);
}

void ObbertFusionBlendingItemInfo::Build() {
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  caption_ = new TextLabel(0, UIServices::get().Font(1), 0, 0, 0, false, false);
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
  caption_->SetText(ObbertFusionText(kBlendCaptionKeys[caption == 0 ? 0 : 1]));
  info_->SetItem(item, compared, true, unknown, showOrbs);
}

void ObbertFusionBlendingFocusList::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  bar_ = new TiledSprite(0, handle, 610.0f, 38.0f, SpriteFrameDef{&kBlendRowPlate, 0, 0, 0});
  bar_->SetColor(1.0f, 235.0f / 255.0f, 4.0f / 255.0f);
  AddChild(bar_);
  bar_->Hide();
}

void ObbertFusionBlendingFocusList::MoveHighlight(UIObject* from, UIObject* to) {
  if (bar_ == nullptr || from == nullptr || to == nullptr) return;
  bar_->Show();
  TweenPosition& fly = bar_->PositionTween();
  TweenAlpha& fade = bar_->AlphaTween();
  fly.Finish();
  fade.Finish();
  const auto [fromX, fromY] = from->GetWorldPosition();
  const auto [toX, toY] = to->GetWorldPosition();
  fly.fromX = fromX;
  fly.fromY = fromY;
  fly.toX = toX;
  fly.toY = toY;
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
  if (count < 1) return false;
  const int32_t shown = std::min(count, visible);
  if (delta >= 1) {
    if (cursor == count - 1) {
      top = cursor = 0;
      return true;
    }
    cursor += delta;
    if (cursor >= count) {
      cursor = count - 1;
      top = count - shown;
    } else if (cursor - top >= visible) {
      top = cursor - visible + 1;
    }
    return true;
  }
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

void BlendingListCursor::PageDown() {
  if (count < 1) return;
  if (count <= visible) {
    cursor = count - 1;
    return;
  }
  if (top >= count - visible && cursor >= count - 1) return;
  top += visible;
  cursor += visible;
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
  if (item == nullptr || item->category_ == kBlendMaterialCategory || chosen_ == nullptr) return false;
  return std::any_of(chosen_->begin(), chosen_->end(),
                     [&](const ChosenMaterial& c) { return c.item == item && c.position == position; });
}

void ObbertFusionBlendingItemsFrame::Refresh(bool focused) {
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
  UIServices& ui = UIServices::get();
  if (cursor_.count >= 1) {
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
    Refresh(false);
    Deactivate();
    const int32_t row = cursor_.cursor - cursor_.top;
    UIObject* from = row >= 0 && row < kVisibleRows ? rows_[static_cast<size_t>(row)] : nullptr;
    if (focusList_ != nullptr && materialFrame_ != nullptr) {
      const int32_t materialRow = materialFrame_->GetCursor();
      UIObject* to = materialRow <= 0 ? static_cast<UIObject*>(materialFrame_->GetProductRow())
                                      : materialFrame_->GetMaterialRow(std::min(materialRow, kBlendingMaxSlots) - 1);
      focusList_->MoveHighlight(from, to);
    }
    if (materialFrame_ != nullptr) {
      IItemImpl* item = ok ? CursorItem() : nullptr;
      materialFrame_->SendEventTo(std::make_shared<EvtSetFocusMsg>(
          this, materialFrame_, 0, reinterpret_cast<uintptr_t>(item),
          static_cast<uintptr_t>(ok ? cursor_.cursor : 0)));
    }
    return false;
  }
  if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction3) && orbDetails_ != nullptr) {
    ui.PlaySe(SoundDecide);
    Deactivate();
    orbDetails_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, orbDetails_, ObbertFusionOrbDetailsFrame::kOpen,
                                                              reinterpret_cast<uintptr_t>(CursorItem()), 0));
  }
  return false;
}

// ---- Recipe frame ----

ObbertFusionBlendingRecipeFrame::ObbertFusionBlendingRecipeFrame(int32_t mode) : UIObject(kClassId, true), mode_(mode) {}

ObbertFusionBlendingRecipeFrame::~ObbertFusionBlendingRecipeFrame() = default;

void ObbertFusionBlendingRecipeFrame::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  auto* tabGrid = new UIGrid(60.0f, 0.0f, kBlendingTabCount, false);
  tabGrid->SetPosition(4.0f, 133.0f);
  for (int32_t i = kBlendingTabCount - 1; i >= 0; --i) {
    tabs_[static_cast<size_t>(i)] = new ObbertFusionBlendingTab(i);
    tabGrid->AddChild(tabs_[static_cast<size_t>(i)]);
  }
  scrollBar_ = new UIScrollBar();
  UITextureHandle handle = atlas.Share();
  scrollBar_->SetThumb(new SlicedSprite(0, handle, kBlendThumb, SliceBox{4, 4, 4, 4}, 8.0f, 300.0f, 0));
  handle = atlas.Share();
  scrollBar_->SetTrack(new SlicedSprite(0, handle, kBlendTrack, SliceBox{5, 5, 5, 5}, 10.0f, 480.0f, 0));
  scrollBar_->SetPosition(615.0f, 200.0f);
  auto* rowGrid = new UIGrid(0.0f, 40.0f, 1, false);
  rowGrid->SetPosition(0.0f, 201.0f);
  for (int32_t r = kVisibleRows - 1; r >= 0; --r) {
    rows_[static_cast<size_t>(r)] = new ObbertFusionBlendingRecipeList(0);
    rowGrid->AddChild(rows_[static_cast<size_t>(r)]);
  }
  handle = atlas.Share();
  carriedMark_ = new UISprite(0, handle, SpriteFrameDef{&kBlendCarriedMark, 240.0f, 0.0f, 0});
  handle = atlas.Share();
  storageMark_ = new UISprite(0, handle, SpriteFrameDef{&kBlendStorageMark, 240.0f, 0.0f, 0});
  storageMark_->SetInvisible();
  AddChild(tabGrid);
  AddChild(scrollBar_);
  AddChild(rowGrid);
  AddChild(carriedMark_);
  AddChild(storageMark_);
}

void ObbertFusionBlendingRecipeFrame::OnTreeBuilt() {
  UIObject* screen = GetParent();
  itemInfo_ = BlendFind<ObbertFusionBlendingItemInfo>(screen, ObbertFusionBlendingItemInfo::kClassId);
  materialFrame_ = BlendFind<ObbertFusionBlendingMaterialFrame>(screen, ObbertFusionBlendingMaterialFrame::kClassId);
  helpBar_ = BlendFind<ObbertFusionHelpBar>(screen, ObbertFusionHelpBar::kClassId);
  orbDetails_ = BlendFind<UIObject>(screen, ObbertFusionOrbDetailsFrame::kClassId);
  navigation_ = BlendFind<ObbertFusionNavigationBar>(screen, ObbertFusionNavigationBar::kClassId);
  focusList_ = BlendFind<ObbertFusionBlendingFocusList>(screen, ObbertFusionBlendingFocusList::kClassId);
  tabLists_ = {};
  selectedEntry_ = nullptr;
  preview_.reset();
  currentTab_ = mode_ == 1 ? 0 : 3;
  for (int32_t i = 0; i < kBlendingTabCount; ++i) {
    const bool enabled = mode_ == 1 ? i <= 2 : i >= 3;
    tabs_[static_cast<size_t>(i)]->SetState(!enabled                ? ObbertFusionBlendingTab::StateDisabled
                                            : i == currentTab_       ? ObbertFusionBlendingTab::StateCurrent
                                                                     : ObbertFusionBlendingTab::StateNormal);
  }
  Hide();
}

void ObbertFusionBlendingRecipeFrame::MarkAllDirty() {
  for (RecipeTabList& list : tabLists_) {
    list.entries.clear();
    list.dirty = true;
  }
}

void ObbertFusionBlendingRecipeFrame::OnActivate() {
  // Handed the focus back: the lists stay as they are.
  if (resuming_) return;
  MarkAllDirty();
  GatherCandidates();
  BuildRecipeList(currentTab_);
  RefreshRows();
  RefreshProduct();
  if (helpBar_ != nullptr) helpBar_->SetMode(ObbertFusionHelpBar::LineBlendRecipes);
  if (navigation_ != nullptr) navigation_->SetMessage(kNavigationMessage);
}

void ObbertFusionBlendingRecipeFrame::ReleaseCandidates() {
  for (std::vector<BlendingCandidate>& list : candidates_) list.clear();
}

void ObbertFusionBlendingRecipeFrame::GatherCandidates() {
  if (fromStorage_) {
    carriedMark_->SetInvisible();
    storageMark_->SetVisible();
  } else {
    storageMark_->SetInvisible();
    carriedMark_->SetVisible();
  }
  // Entries point into the lists: they go first.
  MarkAllDirty();
  ReleaseCandidates();
  if (fromStorage_) {
    if (StorageItemManager* storage = StorageItemManager::GetCurrent()) {
      ForEachCraftStorageUnit(CollectCraftStacks(*storage, kBlendStorageMask),
                              [this](const StorageEntry& stack, uint32_t) { AddCandidate(stack.item); });
    }
  } else {
    for (IItemImpl* item : ObbertFusionContext::Get().PartyItems()) AddCandidate(item);
  }
  std::vector<BlendingCandidate>& materials = candidates_[kBlendingMaterialTab];
  materials.assign(MaterialStock::kTypeCount, nullptr);
  if (const MaterialStock* stock = BlendingStock(fromStorage_)) {
    for (const MaterialStock::Entry& entry : stock->Entries()) {
      if (entry.count == 0 || entry.type >= MaterialStock::kTypeCount) continue;
      std::unique_ptr<IItemImpl> item = CreateItemImpl(kBlendMaterialCategory, entry.type);
      if (item == nullptr || !item->Init(kBlendMaterialCategory, entry.type)) continue;
      materials[entry.type] = MakeBlendingCandidate(item.release());
    }
  }
}

void ObbertFusionBlendingRecipeFrame::AddCandidate(IItemImpl* item) {
  if (item == nullptr || item->IsShopItem() || item->IsDisguised()) return;
  if (item->HasFlags(ItemStateFlags::Cursed) && item->HasFlags(ItemStateFlags::Equipped)) return;
  if (BlendReincarnated(item)) return;
  const int32_t tab = BlendingCategoryToTab(item->category_);
  if (tab == kBlendingNoTab || tab == kBlendingMaterialTab) return;
  candidates_[static_cast<size_t>(tab)].push_back(MakeBlendingCandidate(item));
  const CSukimaImpl* bag = AsSukima(item);
  if (bag == nullptr || item->HasFlags(ItemStateFlags::Cursed | ItemStateFlags::Frozen) ||
      !SukimaTypeHasFlags(item->type_, kBlendRetrieveFlag)) {
    return;
  }
  for (IItemImpl* content : bag->Contents()) {
    if (content == nullptr || content->IsShopItem() || content->IsDisguised()) continue;
    const int32_t contentTab = BlendingCategoryToTab(content->category_);
    if (contentTab == kBlendingNoTab || contentTab == kBlendingMaterialTab) continue;
    candidates_[static_cast<size_t>(contentTab)].push_back(MakeBlendingCandidate(content));
  }
}

void ObbertFusionBlendingRecipeFrame::BuildRecipeList(int32_t tab) {
  if (tab < 0 || tab >= kBlendingTabCount) return;
  RecipeTabList& list = tabLists_[static_cast<size_t>(tab)];
  if (!list.dirty) return;
  list.dirty = false;
  list.entries.clear();
  const int32_t category = BlendingTabToCategory(tab);
  const RouteDesc* route = BlendRoute();
  const DungeonDescSet* floor = ObbertFusionContext::Get().Floor();
  const std::vector<BlendingRecipe>& recipes = CraftingTables::Instance().Recipes();
  for (size_t i = 0; i < recipes.size(); ++i) {
    const BlendingRecipe& recipe = recipes[i];
    if (recipe.productCategory != category || !IsBlendingRecipeOffered(recipe, mode_, route, floor)) continue;
    list.entries.emplace_back(static_cast<uint32_t>(i), &recipe, candidates_, fromStorage_);
  }
  if (canBlendFirst_) {
    std::stable_sort(list.entries.begin(), list.entries.end(),
                     [](const BlendingRecipeEntry& a, const BlendingRecipeEntry& b) { return a.canBlend && !b.canBlend; });
  }
  list.visibleRows = kVisibleRows;
  list.count = static_cast<int32_t>(list.entries.size());
  if (list.cursor >= list.count) {
    list.top = list.cursor = 0;
    if (list.count == 0) return;
  }
  if (list.top < 0 || list.count <= kVisibleRows) {
    list.top = 0;
  } else if (list.top + kVisibleRows >= list.count) {
    list.top = list.count - kVisibleRows;
  }
}

void ObbertFusionBlendingRecipeFrame::SelectTab(int32_t tab) {
  ObbertFusionSelectTab(tabs_, tab);
  currentTab_ = tab;
}

void ObbertFusionBlendingRecipeFrame::StepTab(int32_t step) {
  int32_t next = 0;
  for (int32_t n = 1; n <= kBlendingTabCount - 1; ++n) {
    const int32_t i = ((currentTab_ + step * n) % kBlendingTabCount + kBlendingTabCount) % kBlendingTabCount;
    if (tabs_[static_cast<size_t>(i)]->GetState() == ObbertFusionBlendingTab::StateNormal) {
      next = i;
      break;
    }
  }
  SelectTab(next);
}

void ObbertFusionBlendingRecipeFrame::RefreshRows() {
  RecipeTabList& list = Current();
  const RouteDesc* route = BlendRoute();
  for (int32_t r = 0; r < kVisibleRows; ++r) {
    ObbertFusionBlendingRecipeList* row = rows_[static_cast<size_t>(r)];
    const int32_t at = list.top + r;
    if (at < list.count) {
      const BlendingRecipeEntry& entry = list.entries[static_cast<size_t>(at)];
      row->Show();
      row->SetEntry(&entry, at == list.cursor, &entry == selectedEntry_, entry.IsProductUnknown(route));
    } else {
      row->Hide();
    }
  }
  const bool scrolls = list.count > kVisibleRows;
  scrollBar_->SetThumbRatio(scrolls ? static_cast<float>(kVisibleRows) / static_cast<float>(list.count) : 1.0f);
  scrollBar_->SetScrollPosition(scrolls ? static_cast<float>(list.top) / static_cast<float>(list.count - kVisibleRows)
                                        : 0.0f);
}

void ObbertFusionBlendingRecipeFrame::RefreshProduct() {
  RecipeTabList& list = Current();
  const BlendingRecipeEntry* entry = nullptr;
  previewUnknown_ = true;
  if (list.count == 0 || list.cursor >= list.count) {
    preview_.reset();
  } else {
    entry = &list.entries[static_cast<size_t>(list.cursor)];
    preview_ = CreateItemImpl(entry->recipe->productCategory, entry->recipe->productType);
    if (preview_ != nullptr && !preview_->Init(entry->recipe->productCategory, entry->recipe->productType)) {
      preview_.reset();
    }
    previewUnknown_ = !IsBlendingProductKnown(entry->recipeIndex, BlendRoute());
    if (preview_ != nullptr && previewUnknown_) preview_->MakeUnidentified();
  }
  if (materialFrame_ != nullptr) materialFrame_->SetRecipe(entry);
  if (itemInfo_ != nullptr) itemInfo_->SetItem(0, preview_.get(), nullptr, previewUnknown_, !previewUnknown_);
}

void ObbertFusionBlendingRecipeFrame::RemoveCandidate(const IItemImpl* item) {
  if (item == nullptr) return;
  const int32_t tab = BlendingCategoryToTab(item->category_);
  if (tab == kBlendingNoTab) return;
  std::vector<BlendingCandidate>& list = candidates_[static_cast<size_t>(tab)];
  const auto it = std::find_if(list.begin(), list.end(), [&](const BlendingCandidate& c) { return c.get() == item; });
  if (it != list.end()) list.erase(it);
}

UIObject* ObbertFusionBlendingRecipeFrame::GetCurrentRowNode() const {
  const RecipeTabList& list = tabLists_[static_cast<size_t>(currentTab_)];
  const int32_t r = std::clamp(list.cursor - list.top, 0, kVisibleRows - 1);
  return rows_[static_cast<size_t>(r)];
}

bool ObbertFusionBlendingRecipeFrame::MoveCursor(const UIEvent& e) {
  RecipeTabList& list = Current();
  if (list.count < 1) return false;
  BlendingListCursor cursor{list.top, list.cursor, list.count, kVisibleRows};
  if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorDown)) {
    cursor.Move(1);
  } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorUp)) {
    cursor.Move(-1);
  } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorRight)) {
    cursor.PageDown();
  } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorLeft)) {
    cursor.PageUp();
  } else {
    return false;
  }
  list.top = cursor.top;
  list.cursor = cursor.cursor;
  return true;
}

void ObbertFusionBlendingRecipeFrame::Reopen() {
  if (helpBar_ != nullptr) helpBar_->SetMode(ObbertFusionHelpBar::LineBlendRecipes);
  if (navigation_ != nullptr) navigation_->SetMessage(kNavigationMessage);
}

void ObbertFusionBlendingRecipeFrame::Choose() {
  RecipeTabList& list = Current();
  selectedEntry_ = &list.entries[static_cast<size_t>(list.cursor)];
  RefreshRows();
  UIServices::get().PlaySe(SoundDecide);
  Deactivate();
  if (materialFrame_ != nullptr) {
    materialFrame_->SetStorageMode(fromStorage_);
    materialFrame_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, materialFrame_, 0,
                                                                 reinterpret_cast<uintptr_t>(selectedEntry_),
                                                                 reinterpret_cast<uintptr_t>(preview_.get())));
  }
  if (navigation_ != nullptr) navigation_->SetMessage(1);
  if (focusList_ != nullptr && materialFrame_ != nullptr) {
    focusList_->MoveHighlight(GetCurrentRowNode(), materialFrame_->GetProductRow());
  }
}

bool ObbertFusionBlendingRecipeFrame::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const UIEvent& e = *event;
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto& focus = static_cast<const EvtSetFocusMsg&>(e);
    if (focus.target != this) return false;
    if (focus.sender != nullptr && focus.sender == materialFrame_ && focus.argument1 != 0) {
      selectedEntry_ = nullptr;
      Activate();
      if (!BlendAtStronghold()) {
        ReleaseCandidates();
        SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, 1));
      }
      return true;
    }
    if (focus.sender != nullptr && focus.sender == materialFrame_) selectedEntry_ = nullptr;
    if (focus.sender != nullptr && (focus.sender == materialFrame_ || focus.sender == orbDetails_)) {
      resuming_ = true;
      Activate();
      resuming_ = false;
      RefreshRows();
      RefreshProduct();
      Reopen();
    }
    return true;
  }
  if (!IsActive()) return false;
  UIServices& ui = UIServices::get();
  if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabLeft) || ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabRight)) {
    StepTab(ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabLeft) ? -1 : 1);
    BuildRecipeList(currentTab_);
    RefreshRows();
    RefreshProduct();
    ui.PlaySe(SoundCursor);
    return false;
  }
  if (MoveCursor(e)) {
    RefreshRows();
    RefreshProduct();
    ui.PlaySe(SoundCursor);
    return false;
  }
  if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuOk)) {
    if (Current().cursor < Current().count) Choose();
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuCancel)) {
    ui.PlaySe(SoundCancel);
    ReleaseCandidates();
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, EvtCloseRequestMsg::kCancelled));
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction1)) {
    if (!BlendAtStronghold()) return false;
    fromStorage_ = !fromStorage_;
    ui.PlaySe(SoundDecide);
    OnActivate();
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction3)) {
    if (preview_ == nullptr || orbDetails_ == nullptr) return false;
    ui.PlaySe(SoundDecide);
    Deactivate();
    orbDetails_->SendEventTo(std::make_shared<EvtSetFocusMsg>(
        this, orbDetails_,
        previewUnknown_ ? ObbertFusionOrbDetailsFrame::kOpenUnknownName : ObbertFusionOrbDetailsFrame::kOpen,
        reinterpret_cast<uintptr_t>(preview_.get()), 0));
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction5)) {
    canBlendFirst_ = !canBlendFirst_;
    MarkAllDirty();
    BuildRecipeList(currentTab_);
    RefreshRows();
    RefreshProduct();
    ui.PlaySe(SoundCursor);
  }
  return false;
}

// ---- Material frame ----

ObbertFusionBlendingMaterialFrame::ObbertFusionBlendingMaterialFrame() : UIObject(kClassId, true) {}

ObbertFusionBlendingMaterialFrame::~ObbertFusionBlendingMaterialFrame() = default;

void ObbertFusionBlendingMaterialFrame::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  auto* grid = new UIGrid(0.0f, 32.0f, 1, false);
  grid->SetPosition(710.0f, 490.0f);
  for (int32_t i = kBlendingMaxSlots - 1; i >= 0; --i) {
    materialRows_[static_cast<size_t>(i)] = new ObbertFusionBlendingRecipeMaterial();
    grid->AddChild(materialRows_[static_cast<size_t>(i)]);
  }
  // Laid out now: the frame is drawn before it is first active.
  grid->Arrange();
  productRow_ = new ObbertFusionBlendingRecipeList(1);
  productRow_->SetPosition(660.0f, 448.0f);
  UITextureHandle handle = atlas.Share();
  auto* background = new UISprite(0, handle, SpriteFrameDef{&kBlendMaterialBackground, 0, 0, 0});
  background->SetPosition(660.0f, 490.0f);
  AddChild(grid);
  AddChild(productRow_);
  AddChild(background);
}

void ObbertFusionBlendingMaterialFrame::OnTreeBuilt() {
  UIObject* screen = GetParent();
  recipeFrame_ = BlendFind<ObbertFusionBlendingRecipeFrame>(screen, ObbertFusionBlendingRecipeFrame::kClassId);
  itemsFrame_ = BlendFind<ObbertFusionBlendingItemsFrame>(screen, ObbertFusionBlendingItemsFrame::kClassId);
  errorDialog_ = BlendFind<ObbertFusionErrorDialog>(screen, ObbertFusionErrorDialog::kClassId);
  confirmDialog_ = BlendFind<UIObject>(screen, ObbertFusionBlendingConfirmDialog::kClassId);
  completeDialog_ = BlendFind<UIObject>(screen, ObbertFusionBlendingCompleteDialog::kClassId);
  itemInfo_ = BlendFind<ObbertFusionBlendingItemInfo>(screen, ObbertFusionBlendingItemInfo::kClassId);
  helpBar_ = BlendFind<ObbertFusionHelpBar>(screen, ObbertFusionHelpBar::kClassId);
  orbDetails_ = BlendFind<UIObject>(screen, ObbertFusionOrbDetailsFrame::kClassId);
  moneyFrame_ = BlendFind<ObbertFusionMoneyFrame>(screen, ObbertFusionMoneyFrame::kClassId);
  focusList_ = BlendFind<ObbertFusionBlendingFocusList>(screen, ObbertFusionBlendingFocusList::kClassId);
}

void ObbertFusionBlendingMaterialFrame::OnActivate() {
  if (helpBar_ != nullptr) helpBar_->SetMode(kHelpLine);
}

void ObbertFusionBlendingMaterialFrame::SetRecipe(const BlendingRecipeEntry* entry) {
  entry_ = entry;
  RefreshRows(false, false, false);
}

bool ObbertFusionBlendingMaterialFrame::HasChosen(int32_t slot) const {
  return std::any_of(chosen_.begin(), chosen_.end(), [&](const ChosenMaterial& c) { return c.slot == slot; });
}

int32_t ObbertFusionBlendingMaterialFrame::CanBlend() const {
  if (entry_ == nullptr || entry_->recipe == nullptr) return CheckMissing;
  const BlendingRecipe& recipe = *entry_->recipe;
  if (recipe.productCategory == kBlendMaterialCategory) {
    const MaterialStock* carried = BlendingStock(false);
    if (carried != nullptr && carried->GetCount(recipe.productType) >= carried->MaxCount()) return CheckStockFull;
  }
  if (chosen_.size() < entry_->slots.size()) return CheckMissing;
  const int64_t fee = moneyFrame_ != nullptr ? moneyFrame_->GetCostValue() : 0;
  if (static_cast<int64_t>(ObbertFusionDwimbles()) < fee) return CheckFee;
  return CheckPassed;
}

void ObbertFusionBlendingMaterialFrame::RefreshRows(bool focused, bool showReadiness, bool opening) {
  if (entry_ == nullptr) {
    productRow_->Hide();
    for (ObbertFusionBlendingRecipeMaterial* row : materialRows_) row->Hide();
    return;
  }
  const int32_t focusRow = focused ? cursor_.cursor : -1;
  const int32_t readiness = !showReadiness ? 0 : (CanBlend() == CheckPassed ? 2 : 1);
  const bool unknown = entry_->IsProductUnknown(BlendRoute());
  productRow_->Show();
  productRow_->SetRecipe(entry_, focusRow == 0, readiness, unknown);
  const int32_t shown = std::min(static_cast<int32_t>(entry_->slots.size()), kBlendingMaxSlots);
  for (int32_t i = 0; i < kBlendingMaxSlots; ++i) {
    ObbertFusionBlendingRecipeMaterial* row = materialRows_[static_cast<size_t>(i)];
    if (i >= shown) {
      row->Hide();
      continue;
    }
    const BlendingMaterialSlot& slot = entry_->slots[static_cast<size_t>(i)];
    const bool unavailable = BlendIsRunUnidentified(slot.category, slot.type) && slot.owned <= 0;
    const char* terms = slot.material != nullptr && slot.material->hasTerms ? slot.material->termsMessage.c_str()
                                                                             : nullptr;
    row->SetSlot(&slot, focusRow == i + 1 ? (opening ? 2 : 1) : 0, HasChosen(i) ? 2 : (showReadiness ? 1 : 0),
                 slot.owned >= slot.required, unavailable, slot.owned, terms);
  }
}

void ObbertFusionBlendingMaterialFrame::RefreshItemInfo() {
  if (itemInfo_ == nullptr) return;
  const bool unknown = entry_ == nullptr || entry_->IsProductUnknown(BlendRoute());
  itemInfo_->SetItem(0, preview_, nullptr, unknown, !unknown);
}

void ObbertFusionBlendingMaterialFrame::RefreshSidePanels() {
  if (cursor_.cursor > 0) {
    if (recipeFrame_ != nullptr) recipeFrame_->SetInvisible();
    if (itemsFrame_ != nullptr && entry_ != nullptr) {
      itemsFrame_->SetVisible();
      const size_t slot = static_cast<size_t>(cursor_.cursor - 1);
      if (slot < entry_->slots.size()) itemsFrame_->SetItems(&entry_->slots[slot].candidates, &chosen_);
    }
  } else {
    if (recipeFrame_ != nullptr) recipeFrame_->SetVisible();
    if (itemsFrame_ != nullptr) itemsFrame_->SetInvisible();
  }
}

void ObbertFusionBlendingMaterialFrame::AutoFill() {
  if (entry_ == nullptr) return;
  for (size_t i = 0; i < entry_->slots.size(); ++i) {
    const BlendingMaterialSlot& slot = entry_->slots[i];
    if (HasChosen(static_cast<int32_t>(i)) || slot.owned <= 0) continue;
    std::vector<IItemImpl*> free;
    for (IItemImpl* item : slot.candidates) {
      if (std::none_of(chosen_.begin(), chosen_.end(), [&](const ChosenMaterial& c) { return c.item == item; })) {
        free.push_back(item);
      }
    }
    if (free.empty()) continue;
    std::stable_sort(free.begin(), free.end(),
                     [](const IItemImpl* a, const IItemImpl* b) { return MaterialUseOrder(a) < MaterialUseOrder(b); });
    const auto at = std::find(slot.candidates.begin(), slot.candidates.end(), free.front());
    chosen_.emplace_front(static_cast<int32_t>(i), free.front(),
                          static_cast<int32_t>(std::distance(slot.candidates.begin(), at)));
  }
}

int32_t ObbertFusionBlendingMaterialFrame::NextEmptySlotRow() const {
  if (entry_ == nullptr) return 0;
  for (size_t i = 0; i < entry_->slots.size(); ++i) {
    if (!HasChosen(static_cast<int32_t>(i))) return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

void ObbertFusionBlendingMaterialFrame::RemoveSlotEntry(int32_t slot) {
  const auto it = std::find_if(chosen_.begin(), chosen_.end(), [&](const ChosenMaterial& c) { return c.slot == slot; });
  if (it != chosen_.end()) chosen_.erase(it);
}

int32_t ObbertFusionBlendingMaterialFrame::FindChosenSlot(const IItemImpl* item, int32_t position) const {
  for (const ChosenMaterial& c : chosen_) {
    if (c.item == item && c.position == position) return c.slot;
  }
  return -1;
}

UIObject* ObbertFusionBlendingMaterialFrame::CursorRowNode() const {
  if (cursor_.cursor <= 0) return productRow_;
  return materialRows_[static_cast<size_t>(std::min(cursor_.cursor, kBlendingMaxSlots) - 1)];
}

void ObbertFusionBlendingMaterialFrame::Refocus() {
  Activate();
  RefreshRows(true, true, false);
  RefreshItemInfo();
  RefreshSidePanels();
}

void ObbertFusionBlendingMaterialFrame::Enter(const IItemImpl* preview) {
  preview_ = preview;
  Activate();
  cursor_ = BlendingListCursor{0, 0, entry_ != nullptr ? static_cast<int32_t>(entry_->slots.size()) + 1 : 1,
                               kVisibleRows};
  chosen_.clear();
  if (entry_ != nullptr) {
    for (size_t i = 0; i < entry_->slots.size(); ++i) {
      const BlendingMaterialSlot& slot = entry_->slots[i];
      if (slot.category != kBlendMaterialCategory || slot.candidates.empty()) continue;
      const int32_t used = static_cast<int32_t>(std::count_if(chosen_.begin(), chosen_.end(), [&](const ChosenMaterial& c) {
        return c.item->category_ == kBlendMaterialCategory && c.item->type_ == slot.type;
      }));
      if (slot.owned - used > 0) chosen_.emplace_front(static_cast<int32_t>(i), slot.candidates.front());
    }
  }
  RefreshRows(true, true, false);
  RefreshItemInfo();
}

void ObbertFusionBlendingMaterialFrame::Choose(IItemImpl* item, int32_t position) {
  const int32_t held = FindChosenSlot(item, position);
  if (held >= 0) {
    RemoveSlotEntry(held);
    if (held == cursor_.cursor - 1) {
      Refocus();
      return;
    }
  }
  RemoveSlotEntry(cursor_.cursor - 1);
  chosen_.emplace_front(cursor_.cursor - 1, item, position);
  const int32_t row = NextEmptySlotRow();
  cursor_.cursor = row;
  cursor_.top = cursor_.count <= kVisibleRows ? 0 : std::min(row, cursor_.count - kVisibleRows);
  Refocus();
}

void ObbertFusionBlendingMaterialFrame::Leave() {
  cursor_.top = cursor_.cursor = 0;
  chosen_.clear();
  RefreshRows(false, false, false);
  RefreshSidePanels();
  Deactivate();
  if (recipeFrame_ != nullptr) {
    recipeFrame_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, recipeFrame_, 0));
    if (focusList_ != nullptr) focusList_->MoveHighlight(productRow_, recipeFrame_->GetCurrentRowNode());
  }
}

void ObbertFusionBlendingMaterialFrame::Undo() {
  const ChosenMaterial& front = chosen_.front();
  const int32_t row = front.slot + 1;
  int32_t top = cursor_.top + (row - cursor_.cursor);
  if (top < 0 || cursor_.count <= kVisibleRows) top = 0;
  top = std::min(top, std::max(cursor_.count - kVisibleRows, 0));
  cursor_.cursor = row;
  cursor_.top = top;
  chosen_.pop_front();
  RefreshRows(true, true, false);
  RefreshSidePanels();
}

void ObbertFusionBlendingMaterialFrame::OnOk() {
  UIServices& ui = UIServices::get();
  if (entry_ == nullptr) return;
  if (cursor_.cursor > 0) {
    const size_t at = static_cast<size_t>(cursor_.cursor - 1);
    if (at >= entry_->slots.size()) return;
    const BlendingMaterialSlot& slot = entry_->slots[at];
    if (slot.category == kBlendMaterialCategory) {
      if (errorDialog_ != nullptr) errorDialog_->ShowError(3);
      ui.PlaySe(SoundMenuRefused);
    } else if (slot.candidates.empty()) {
      if (errorDialog_ != nullptr) errorDialog_->ShowError(2);
      ui.PlaySe(SoundMenuRefused);
    } else {
      ui.PlaySe(SoundDecide);
      RefreshRows(true, true, true);
      Deactivate();
      if (itemsFrame_ != nullptr) {
        itemsFrame_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, itemsFrame_, 0));
        if (focusList_ != nullptr) focusList_->MoveHighlight(CursorRowNode(), itemsFrame_->GetRow(0));
      }
    }
    return;
  }
  switch (CanBlend()) {
    case CheckStockFull:
      if (errorDialog_ != nullptr) errorDialog_->ShowError(4);
      ui.PlaySe(SoundMenuRefused);
      break;
    case CheckMissing:
      if (errorDialog_ != nullptr) errorDialog_->ShowError(1);
      ui.PlaySe(SoundMenuRefused);
      break;
    case CheckFee:
      if (errorDialog_ != nullptr) errorDialog_->ShowError(0);
      ui.PlaySe(SoundMenuRefused);
      break;
    default:
      ui.PlaySe(SoundDecide);
      Deactivate();
      if (confirmDialog_ != nullptr) confirmDialog_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, confirmDialog_, 0));
      break;
  }
}

void ObbertFusionBlendingMaterialFrame::MakeProduct() {
  std::vector<IItemImpl*> items;
  items.reserve(chosen_.size());
  for (const ChosenMaterial& c : chosen_) items.push_back(c.item);
  product_ = entry_ != nullptr ? CraftingTables::Instance().Blend(static_cast<int>(entry_->recipeIndex), items)
                               : nullptr;
  if (product_ == nullptr) {
    // The materials no longer fit the recipe (a condition answered
    // otherwise): refused, nothing changed.
    UIServices::get().PlaySe(SoundMenuRefused);
    Refocus();
    return;
  }
  product_->Identify();
  if (completeDialog_ != nullptr) {
    completeDialog_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, completeDialog_, 0,
                                                                  reinterpret_cast<uintptr_t>(product_.get())));
  }
}

void ObbertFusionBlendingMaterialFrame::RunBlend() {
  Deactivate();
  RefreshRows(false, false, false);
  RefreshSidePanels();
  if (entry_ == nullptr || product_ == nullptr) return;
  CraftingTables::Instance().MarkMade(static_cast<int>(entry_->recipeIndex));
  MaterialStock* stock = BlendingStock(storageMode_);
  // Containers go after the rest, so the items inside them are deleted first.
  std::stable_partition(chosen_.begin(), chosen_.end(),
                        [](const ChosenMaterial& c) { return c.item->category_ != kBlendSukimaCategory; });
  bool rareUsed = false;
  ItemServices& services = ItemServices::Get();
  StorageItemManager* storage = storageMode_ ? StorageItemManager::GetCurrent() : nullptr;
  for (const ChosenMaterial& c : chosen_) {
    IItemImpl* item = c.item;
    if (item->IsShopItem()) {
      if (services.addShopDebt) services.addShopDebt(static_cast<uint32_t>(std::max(item->GetBuyPrice(), 0)));
      if (services.checkShoplifting) services.checkShoplifting();
    }
    if (item->category_ == kBlendMaterialCategory) {
      if (stock != nullptr) stock->Remove(static_cast<uint32_t>(item->type_), 1);
      const MaterialDesc* desc = GetMaterialDesc(item->type_);
      rareUsed = rareUsed || (desc != nullptr && desc->rarity >= kBlendRareMaterial);
      continue;
    }
    if (recipeFrame_ != nullptr) recipeFrame_->RemoveCandidate(item);
    if (storageMode_) {
      if (storage != nullptr) storage->RemoveItem(item);
    } else if (services.deleteItem) {
      services.deleteItem(item);
    }
  }
  chosen_.clear();
  if (product_->category_ == kBlendMaterialCategory) {
    if (stock != nullptr) stock->Add(static_cast<uint32_t>(product_->type_), 1);
  } else if (const auto& give = BlendingHandOver::Get().give) {
    give(*product_);
  }
  if (GameData* game = GameServices::Get().gameData) {
    const int64_t fee = moneyFrame_ != nullptr ? moneyFrame_->GetCostValue() : 0;
    game->SetFuel(static_cast<uint32_t>(std::max<int64_t>(static_cast<int64_t>(game->FuelCarried()) - fee, 0)));
  }
  if (services.unlockTrophy) {
    if (product_->category_ > 2) {
      services.unlockTrophy(kBlendItemTrophy);
    } else {
      services.unlockTrophy(kBlendEquipTrophy);
      if (rareUsed) services.unlockTrophy(kBlendRareTrophy);
    }
  }
  const std::unique_ptr<IItemImpl> product = std::move(product_);
  if (recipeFrame_ != nullptr) {
    recipeFrame_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, recipeFrame_, 0,
                                                               reinterpret_cast<uintptr_t>(product.get())));
  }
}

bool ObbertFusionBlendingMaterialFrame::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const UIEvent& e = *event;
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto& focus = static_cast<const EvtSetFocusMsg&>(e);
    if (focus.target != this) return false;
    UIObject* sender = focus.sender;
    if (sender != nullptr && sender == recipeFrame_) {
      entry_ = reinterpret_cast<const BlendingRecipeEntry*>(focus.argument1);
      Enter(reinterpret_cast<const IItemImpl*>(focus.argument2));
    } else if (sender != nullptr && sender == itemsFrame_) {
      if (focus.argument1 != 0) {
        Choose(reinterpret_cast<IItemImpl*>(focus.argument1), static_cast<int32_t>(focus.argument2));
      } else {
        Refocus();
      }
    } else if (sender != nullptr && sender == confirmDialog_) {
      const auto* answer = reinterpret_cast<const uint8_t*>(focus.argument1);
      if (answer != nullptr && *answer != 0) {
        MakeProduct();
      } else {
        Activate();
      }
    } else if (sender != nullptr && sender == completeDialog_) {
      RunBlend();
    } else {
      Activate();
    }
    return true;
  }
  if (!IsActive()) return false;
  UIServices& ui = UIServices::get();
  if (cursor_.count >= 1) {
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
      RefreshRows(true, true, false);
      RefreshSidePanels();
      ui.PlaySe(SoundCursor);
      return false;
    }
  }
  if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuOk)) {
    OnOk();
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuCancel)) {
    ui.PlaySe(SoundCancel);
    if (chosen_.empty() || chosen_.front().item->category_ == kBlendMaterialCategory) {
      Leave();
    } else {
      Undo();
    }
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction3)) {
    if (orbDetails_ == nullptr) return false;
    ui.PlaySe(SoundDecide);
    Deactivate();
    const bool unknown = entry_ == nullptr || entry_->IsProductUnknown(BlendRoute());
    orbDetails_->SendEventTo(std::make_shared<EvtSetFocusMsg>(
        this, orbDetails_, unknown ? ObbertFusionOrbDetailsFrame::kOpenUnknownName : ObbertFusionOrbDetailsFrame::kOpen,
        reinterpret_cast<uintptr_t>(preview_), 0));
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction4)) {
    ui.PlaySe(SoundDecide);
    AutoFill();
    cursor_.top = cursor_.cursor = 0;
    RefreshRows(true, true, false);
    RefreshItemInfo();
    RefreshSidePanels();
  }
  return false;
}

// ---- Confirm and completion windows ----

void ObbertFusionBlendingConfirmDialog::Build() {
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  UITextureHandle handle = frames.Share();
  auto* window = new SlicedSprite(0, handle, kBlendWindow, SliceBox{40.0f, 40.0f, 40.0f, 40.0f}, 722.0f, 172.0f, 0);
  window->SetAnchor(AnchorCentreMiddle);
  auto* message = new TextLabel(0, UIServices::get().Font(1), 3, 0, 0, false, false);
  message->SetAnchor(AnchorCentre);
  message->SetPosition(0.0f, -40.0f);
  message->SetText(ObbertFusionText(kBlendConfirmKey));
  for (int32_t i = 0; i < 2; ++i) {
    SlicedSprite* button = ObbertFusionNewButton(i, 320.0f, 60.0f, 30.0f);
    button->SetPosition(i == 0 ? -319.0f : 1.0f, -10.0f);
    buttons_[static_cast<size_t>(i)] = button;
    labels_[static_cast<size_t>(i)] = static_cast<UISprite*>(button->GetFirstChild());
    labels_[static_cast<size_t>(i)]->SetPosition(i == 0 ? 141.0f : 130.0f, 20.0f);
  }
  window->AddChild(message);
  window->AddChild(buttons_[0]);
  window->AddChild(buttons_[1]);
  AddChild(window);
}

void ObbertFusionBlendingConfirmDialog::OnTreeBuilt() {
  UIObject* screen = GetParent();
  materialFrame_ = BlendFind<UIObject>(screen, ObbertFusionBlendingMaterialFrame::kClassId);
  helpBar_ = BlendFind<ObbertFusionHelpBar>(screen, ObbertFusionHelpBar::kClassId);
  Hide();
}

void ObbertFusionBlendingConfirmDialog::SetAnswer(uint8_t answer) {
  answer_ = answer != 0 ? 1 : 0;
  if (buttons_[0] != nullptr) ObbertFusionHighlightButtons(buttons_, labels_, answer_ != 0 ? 0 : 1);
}

void ObbertFusionBlendingConfirmDialog::OnActivate() {
  SetAnswer(0);
  if (helpBar_ != nullptr) helpBar_->SetMode(kHelpLine);
}

void ObbertFusionBlendingConfirmDialog::Answer() {
  if (materialFrame_ != nullptr) {
    materialFrame_->SendEventTo(
        std::make_shared<EvtSetFocusMsg>(this, materialFrame_, 0, reinterpret_cast<uintptr_t>(&answer_)));
  }
}

bool ObbertFusionBlendingConfirmDialog::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const UIEvent& e = *event;
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto& focus = static_cast<const EvtSetFocusMsg&>(e);
    if (focus.target != this) return false;
    Show();
    return true;
  }
  if (!IsActive()) return false;
  UIServices& ui = UIServices::get();
  if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuCursorLeft) || ObbertFusionHasKey<EvtVKeyDown>(e, MenuCursorRight)) {
    ToggleAnswer();
    ui.PlaySe(SoundCursor);
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuOk)) {
    Hide();
    // A yes sounds the sound manager's jingle, out of the shop's reach.
    if (answer_ == 0) ui.PlaySe(SoundCancel);
    Answer();
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuCancel)) {
    Hide();
    ui.PlaySe(SoundCancel);
    answer_ = 0;
    Answer();
  }
  return false;
}

void ObbertFusionBlendingCompleteDialog::Build() {
  messageBox_ = new ObbertFusionMessageBox(style_ != 0 ? 1 : 2);
  info_ = new ObbertFusionItemInfo();
  info_->SetPosition(365.0f, 210.0f);
  messageBox_->AddChild(info_);
  auto* shade = new GradientSprite(0, kCanvasWidth, kCanvasHeight, 0xFF000000u, 0xFF000000u, 1);
  shade->SetAlpha(0.5f);
  AddChild(messageBox_);
  AddChild(shade);
}

void ObbertFusionBlendingCompleteDialog::OnTreeBuilt() {
  UIObject* screen = GetParent();
  materialFrame_ = BlendFind<UIObject>(screen, ObbertFusionBlendingMaterialFrame::kClassId);
  helpBar_ = BlendFind<ObbertFusionHelpBar>(screen, ObbertFusionHelpBar::kClassId);
  RefreshWorldTransform();
  TweenPosition& slide = messageBox_->PositionTween();
  slide.fromX = GetLocalX();
  slide.fromY = GetLocalY() + 50.0f;
  slide.toX = GetLocalX();
  slide.toY = GetLocalY();
  slide.local = true;
  slide.duration = 0.5f;
  slide.easing = EaseSineOut;
  TweenAlpha& fade = messageBox_->AlphaTween();
  fade.from = 0.0f;
  fade.to = 1.0f;
  fade.duration = 1.0f / 3.0f;
  fade.easing = EaseLinear;
  Hide();
}

void ObbertFusionBlendingCompleteDialog::OnActivate() {
  if (helpBar_ != nullptr) helpBar_->SetMode(kHelpLine);
  ObbertFusionRestart(messageBox_->PositionTween());
  ObbertFusionRestart(messageBox_->AlphaTween());
}

bool ObbertFusionBlendingCompleteDialog::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const UIEvent& e = *event;
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto& focus = static_cast<const EvtSetFocusMsg&>(e);
    if (focus.target != this) return false;
    info_->SetItem(reinterpret_cast<const IItemImpl*>(focus.argument1), nullptr, true, false, true);
    Show();
    return true;
  }
  if (!IsActive()) return false;
  if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuOk)) {
    UIServices::get().PlaySe(SoundDecide);
    Hide();
    if (materialFrame_ != nullptr) materialFrame_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, materialFrame_, 0));
  }
  return false;
}

// ---- Menu ----

int32_t ObbertFusionBlendingMenu::GetFee() const {
  const RouteDesc* route = BlendRoute();
  if (route == nullptr) return mode_ == 0 ? 1 : 10;
  return mode_ == 0 ? route->blendingCost : route->smithingConst;
}

void ObbertFusionBlendingMenu::Build() {
  const ScopedUITexture icons(kMenuTextureGroup, craftart::kTopIconTexture, kAtlasLoadFlags);
  helpBar_ = new ObbertFusionHelpBar();
  orbDetails_ = new ObbertFusionOrbDetailsFrame();
  completeDialog_ = new ObbertFusionBlendingCompleteDialog(mode_ == 0 ? 1 : 0);
  confirmDialog_ = new ObbertFusionBlendingConfirmDialog();
  confirmDialog_->SetPosition(640.0f, 360.0f);
  errorDialog_ = new ObbertFusionErrorDialog();
  errorDialog_->SetPosition(640.0f, 360.0f);
  focusList_ = new ObbertFusionBlendingFocusList();
  materialFrame_ = new ObbertFusionBlendingMaterialFrame();
  itemInfo_ = new ObbertFusionBlendingItemInfo();
  itemInfo_->SetPosition(631.0f, 11.0f);
  recipeFrame_ = new ObbertFusionBlendingRecipeFrame(mode_);
  itemsFrame_ = new ObbertFusionBlendingItemsFrame();
  navigationBar_ = new ObbertFusionNavigationBar();
  moneyFrame_ = new ObbertFusionMoneyFrame(0);
  moneyFrame_->SetPosition(280.0f, 33.0f);
  moneyFrame_->SetCost(mode_ == 0 ? 1 : 10, false);
  UITextureHandle handle = icons.Share();
  auto* title = new UISprite(0, handle, SpriteFrameDef{&craftart::kTopEntryIcons[mode_ == 0 ? 1 : 2], 10.0f, 9.0f, 0});
  AddChild(helpBar_);
  AddChild(orbDetails_);
  AddChild(completeDialog_);
  AddChild(confirmDialog_);
  AddChild(errorDialog_);
  AddChild(focusList_);
  AddChild(materialFrame_);
  AddChild(itemInfo_);
  AddChild(recipeFrame_);
  AddChild(itemsFrame_);
  AddChild(navigationBar_);
  AddChild(moneyFrame_);
  AddChild(title);
}

void ObbertFusionBlendingMenu::OnActivate() {
  recipeFrame_->Show();
  itemInfo_->Deactivate();
  itemInfo_->SetVisible();
  materialFrame_->Deactivate();
  materialFrame_->SetVisible();
  itemsFrame_->Hide();
  orbDetails_->Hide();
  errorDialog_->Hide();
  confirmDialog_->Hide();
  completeDialog_->Hide();
  helpBar_->Show();
  navigationBar_->Show();
  moneyFrame_->Show();
  moneyFrame_->SetCost(GetFee(), false);
}

void ObbertFusionBlendingMenu::OnDeactivate() { recipeFrame_->Hide(); }

bool ObbertFusionBlendingMenu::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() != EvtCloseRequestMsg::kTypeId) return false;
  const auto& request = static_cast<const EvtCloseRequestMsg&>(*event);
  if (request.senderId != ObbertFusionBlendingRecipeFrame::kClassId) return false;
  SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, request.result));
  return true;
}

}  // namespace Orrin::UI
