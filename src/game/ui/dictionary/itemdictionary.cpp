/*
 * Sorts the item records into category tabs and shows the entry under the cursor in a detail pane.
 * ItemDictionary fetches the records on activation and hands them to its tabs, where Fill keeps
 * those whose category is in the tab's mask. Keys change the tab or move its cursor, and Refresh
 * then redraws the pane and the visible rows from the current tab's list. Rows and pane ask the
 * same IsItemObtained whether to reveal an entry. Entries travel as weak references and are locked
 * where they are read.
 */
#include "game/ui/dictionary/itemdictionary.h"

#include <optional>
#include <string>

#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/resource/texturegroups.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/ui/craftshop/obbertfusionitempanes.h"
#include "game/ui/craftshop/obbertfusionorbpanes.h"
#include "game/ui/dictionary/dictionaryart.h"
#include "game/ui/dictionary/dictionarypieces.h"
#include "game/ui/scrollbar.h"
#include "game/ui/textlabel.h"
#include "game/ui/uievent.h"
#include "game/ui/uigrid.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "vx/graphics/texture.h"

namespace Orrin::UI::DictionaryUIObject {

namespace {

// The category whose crafting icon each tab shows.
constexpr std::array<eItemCategory, kItemTabCount> kItemTabIconCategories{
    eItemCategory::Weapon, eItemCategory::Shield, eItemCategory::Amulet, eItemCategory::Tag,
    eItemCategory::Drug,   eItemCategory::Card,   eItemCategory::Food,   eItemCategory::Sukima,
    eItemCategory::Other,  eItemCategory::Material};
// Indexed by tab, like the icon categories above and ItemTab::kCategoryMasks, so the three tables
// must keep the same order. An initializer that is too short still compiles and leaves zeros at
// the end.
constexpr std::array<uint32_t, kItemTabCount> kItemTabCaptions{
    HashFnv1String("ObbertFusionCombineTab_kCombineTabName_1"),
    HashFnv1String("ObbertFusionCombineTab_kCombineTabName_2"),
    HashFnv1String("ObbertFusionCombineTab_kCombineTabName_3"),
    HashFnv1String("ObbertFusionCombineTab_kCombineTabName_4"),
    HashFnv1String("ObbertFusionCombineTab_kCombineTabName_5"),
    HashFnv1String("ObbertFusionCombineTab_kCombineTabName_6"),
    HashFnv1String("ObbertFusionCombineTab_kCombineTabName_7"),
    HashFnv1String("ObbertFusionCombineTab_kCombineTabName_8"),
    HashFnv1String("ObbertFusionCombineTab_kCombineTabName_9"),
    HashFnv1String("ObbertFusionBlendingTab_kBlendingTabName_9")};
// Picture request: priority 0, queued load.
constexpr uint8_t kItemPictureFlags = 1;
constexpr float kItemPaneX = 743.0f;
// The description's box inside its plate: the plate's width less the
// label's one-pixel inset, and the height left below the lowest plate.
constexpr float kItemDescriptionWidth = dictionaryart::kDicDescription.right - dictionaryart::kDicDescription.left - 1.0f;
// With the plate at its lowest, y 370, and the label 43 below the plate's top, the box ends at 370
// + 43 + 290 = 703.
constexpr float kItemDescriptionHeight = 290.0f;

// Where the description plate goes: below a picture, below the orbs of an
// item without one, or up in the orbs' place.
constexpr float kItemPlateBelowPicture = 370.0f;
constexpr float kItemPlateBelowOrbs = 160.0f;
constexpr float kItemPlateAtOrbs = 120.0f;

// These categories are the ones tracked by rank and the ones that can have a picture; both
// IsItemObtained and ItemInfo::SetData decide by this test.
bool ItemIsEquipmentCategory(int32_t category) {
  return category == static_cast<int32_t>(eItemCategory::Weapon) ||
         category == static_cast<int32_t>(eItemCategory::Shield) ||
         category == static_cast<int32_t>(eItemCategory::Amulet);
}

// The result borrows the orbs in their given order. The pointers hold only as long as the
// description that owns the orbs.
std::vector<const OrbData*> ItemOrbPointers(const std::vector<OrbDataPtr>& orbs) {
  std::vector<const OrbData*> out;
  out.reserve(orbs.size());
  for (const OrbDataPtr& orb : orbs) out.push_back(orb.get());
  return out;
}

// The orbs an entry's kind comes with; none for weapons, shields, other
// items and materials, or a kind without a description.
std::optional<std::vector<const OrbData*>> ItemEntryOrbs(const DictionaryDesc::ItemData& entry) {
  // No value and an empty list mean different things to ItemInfo::SetData: for an item without a
  // picture, an empty list still leaves room for the orbs, while no value lets the description
  // plate move up into their place.
  const BasicItemDesc* basic = nullptr;
  switch (static_cast<eItemCategory>(entry.category)) {
    case eItemCategory::Amulet: {
      const EquipRankList* ranks = GetAmuletDesc(entry.type);
      // Amulets keep orbs per rank, so the rank is an index and has to be checked: with three
      // ranks listed, 0 to 2 are valid and 3 gives no value. The negative test comes first because
      // the cast to size_t would turn -1 into a huge number.
      if (ranks == nullptr || entry.rank < 0 || static_cast<size_t>(entry.rank) >= ranks->size()) return std::nullopt;
      return ItemOrbPointers((*ranks)[static_cast<size_t>(entry.rank)].orbs);
    }
    case eItemCategory::Food: basic = GetFoodDesc(entry.type); break;
    case eItemCategory::Drug: basic = GetDrugDesc(entry.type); break;
    case eItemCategory::Card: basic = GetCardDesc(entry.type); break;
    case eItemCategory::Tag: basic = GetTagDesc(entry.type); break;
    case eItemCategory::Sukima: {
      const SukimaDesc* sukima = GetSukimaDesc(entry.type);
      if (sukima == nullptr) return std::nullopt;
      return ItemOrbPointers(sukima->orbs);
    }
    default: return std::nullopt;
  }
  if (basic == nullptr) return std::nullopt;
  return ItemOrbPointers(basic->orbs);
}

std::string ItemUnknownName() { return GetConstText(kItemUnknownName); }

DictTabLook ItemTabLook(int32_t index) {
  // The index isn't checked here and must lie in 0 to kItemTabCount - 1. The look keeps the
  // address of the icon, not a copy of it.
  const size_t i = static_cast<size_t>(index);
  return DictTabLook{&GetItemTypeIcon(static_cast<int32_t>(kItemTabIconCategories[i]), 0, false, true), 0.813f, 7.0f,
                     43.0f, kItemTabCaptions[i]};
}

}  // namespace

bool IsItemObtained(int32_t category, int32_t type, int32_t rank) {
  GameData* game = GameServices::getInstance().gameData;
  if (game == nullptr || !game->TestItemFlag(category, type)) return false;
  // Outside equipment the flag alone decides and the rank is ignored.
  if (!ItemIsEquipmentCategory(category)) return true;
  const EquipmentProgress* record = game->GetItemRecord(category, type);
  // A best rank of 2 covers the entries for ranks 0, 1 and 2 but not 3. A negative rank is refused
  // before the cast, which would turn -1 into 4294967295.
  return record != nullptr && rank >= 0 && record->bestRank >= static_cast<uint32_t>(rank);
}

// ---- ItemList -------------------------------------------------------------

void ItemList::SetData(const std::weak_ptr<DictionaryDesc::ItemData>& entry, bool underCursor) {
  const std::shared_ptr<DictionaryDesc::ItemData> data = entry.lock();
  if (!data) return;
  SetUnderCursor(underCursor);
  if (IsItemObtained(data->category, data->type, data->rank)) {
    // An obtained item without a text record gets an empty name, which keeps it distinct from the
    // unknown name of an item not yet obtained.
    const ItemTextRecord* text = GetItemText(data->category, data->type, data->rank);
    SetName(text != nullptr ? text->name : std::string());
  } else {
    SetName(ItemUnknownName());
  }
  // The records name no added set, so the badge never shows.
  GetBadge()->Hide();
}

// ---- ItemTab --------------------------------------------------------------

ItemTab::ItemTab(int32_t index) : DictListTab(index, ItemTabLook(index)), ListBox<ItemTab>(kDictListRows) {}

void ItemTab::Fill(const std::vector<std::weak_ptr<DictionaryDesc::ItemData>>& entries) {
  // The tab's own list is rebuilt from nothing, so calling this on each visit adds no duplicates.
  entries_.clear();
  const uint32_t mask = GetCategoryMask();
  for (const std::weak_ptr<DictionaryDesc::ItemData>& entry : entries) {
    const std::shared_ptr<DictionaryDesc::ItemData> data = entry.lock();
    // The range test guards the shift, since shifting by a negative amount or by 32 and more is
    // undefined. Category 9 gives 0x200, which meets the mask 0x300 and so lands in tab 8.
    if (data && data->category >= 0 && data->category < 32 && (mask & (1u << data->category)) != 0) {
      entries_.push_back(entry);
    }
  }
  // The count is set before the thumb ratio is asked for, so that the scroll bar is sized for the
  // new list.
  SetCount(static_cast<int32_t>(entries_.size()));
  GetScrollBar()->SetThumbRatio(ThumbRatio());
}

void ItemTab::RefreshRows() {
  int32_t shown = 0;
  // Row numbers are relative to top. With 25 entries, top 10 and the cursor on 12, the rows show
  // entries 10 to 19 and row 2 is marked. With 7 entries and top 0 the loop stops at shown = 7,
  // and ShowRows learns that the list fits without scrolling.
  for (; shown < kDictListRows && top + shown < count; ++shown) {
    ItemList* row = GetItemRow(shown);
    row->Show();
    row->SetData(entries_[static_cast<size_t>(top + shown)], top + shown == cursor);
  }
  ShowRows(shown, count > kDictListRows, ScrollPosition());
}

// ---- ItemInfo -------------------------------------------------------------

ItemInfo::~ItemInfo() { ReleasePicture(); }

void ItemInfo::Build() {
  const ScopedUITexture sheet(kMenuTextureGroup, dictionaryart::kSheetTexture, kAtlasLoadFlags);
  const ScopedUITexture icons(kMenuTextureGroup, dictionaryart::kListIconTexture, kAtlasLoadFlags);
  nameLabel_ = new TextLabel(0, UIServices::getInstance().Font(0), 1, -3, 0, true, false);
  nameLabel_->LocalRect() = UIRect{0.0f, 0.0f, 400.0f, 40.0f};
  nameLabel_->SetPosition(736.0f, 48.0f);
  AddChild(nameLabel_);
  // The picture starts without a texture; SetData gives it one when an entry has a picture.
  UITextureHandle none;
  picture_ = new UISprite(0, none);
  picture_->SetPosition(733.0f, 120.0f);
  AddChild(picture_);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicLine1, 734.0f, 86.0f));
  orbTable_ = new ObbertFusionOrbTable();
  // Same height as kItemPlateAtOrbs, the place the description plate takes when an entry has no
  // orbs.
  orbTable_->SetPosition(kItemPaneX, 120.0f);
  AddChild(orbTable_);
  descriptionPlate_ = MakeDictSprite(sheet, dictionaryart::kDicDescription, kItemPaneX, kItemPlateBelowPicture);
  AddChild(descriptionPlate_);
  // The description wraps within the plate's width (the sample captions are
  // longer than one line of it), down to the screen's foot below the lowest plate.
  descriptionLabel_ = new TextLabel(0, UIServices::getInstance().Font(1), 3, -3, 0, false, true);
  descriptionLabel_->SetPosition(1.0f, 43.0f);
  descriptionLabel_->LocalRect() = UIRect{0.0f, 0.0f, kItemDescriptionWidth, kItemDescriptionHeight};
  descriptionPlate_->AddChild(descriptionLabel_);
}

// Gives the held texture back to the store. Clearing the pointer makes a repeated call do nothing,
// which matters because the destructor, both OnDeactivate methods and SetData may each call this.
void ItemInfo::ReleasePicture() {
  if (pictureTexture_ == nullptr) return;
  if (IUITextureStore* store = UIServices::getInstance().textures) store->releaseTexture(pictureTexture_);
  pictureTexture_ = nullptr;
}

void ItemInfo::SetData(const std::weak_ptr<DictionaryDesc::ItemData>& entry) {
  const std::shared_ptr<DictionaryDesc::ItemData> data = entry.lock();
  if (!data) return;
  // Looked up whether or not the item is obtained, since the orb table and the plate's position
  // need the result in both cases.
  const std::optional<std::vector<const OrbData*>> orbs = ItemEntryOrbs(*data);
  const bool obtained = IsItemObtained(data->category, data->type, data->rank);
  const ItemTextRecord* text = GetItemText(data->category, data->type, data->rank);
  if (!obtained) {
    nameLabel_->SetText(ItemUnknownName());
    descriptionLabel_->SetText(ItemUnknownName());
  } else if (text == nullptr) {
    nameLabel_->SetText("");
    descriptionLabel_->SetText("");
  } else {
    nameLabel_->SetText(text->name);
    // The reading goes on a line of its own above the caption; without one the caption stands
    // alone, so no blank first line appears.
    descriptionLabel_->SetText(text->yomi.empty() ? text->caption : text->yomi + "\n" + text->caption);
  }
  // The table gets a pointer into the local optional, or null when the kind has no orbs. The last
  // argument masks the orbs of an item not yet obtained.
  orbTable_->SetOrbs(nullptr, orbs ? &*orbs : nullptr, !obtained);
  orbTable_->Show();

  // Starts from the plate's present height, so if no new texture is had the plate stays where it
  // is, along with the picture.
  float plateY = descriptionPlate_->GetLocalY();
  // No picture is shown for a texture number of -1 or for a category outside equipment. The one
  // held for the previous entry is given back at once.
  if (data->tex == -1 || !ItemIsEquipmentCategory(data->category)) {
    ReleasePicture();
    picture_->Hide();
    plateY = orbs ? kItemPlateBelowOrbs : kItemPlateAtOrbs;
  } else {
    IUITextureStore* store = UIServices::getInstance().textures;
    // The group is found by adding the category to EquipWeapon, so the texture groups for weapons,
    // shields and amulets must follow one another in category order.
    TextureEntry* texture =
        store != nullptr ? store->getTexture(TextureGroup::EquipWeapon + data->category, data->tex, kItemPictureFlags)
                         : nullptr;
    // A picture outside its group keeps the one shown.
    if (texture != nullptr) {
      // The old texture is released only after the new one is in hand; releasing it earlier would
      // lose the picture that a failed request is meant to keep.
      ReleasePicture();
      pictureTexture_ = texture;
      picture_->SetTexture(texture);
      // The frame spans the whole texture, so its size has to be read from the loaded one. If none
      // resolves, the frame is 0 by 0.
      const vx::Texture* loaded = store->resolveTexture(texture);
      const float width = loaded != nullptr ? static_cast<float>(loaded->getWidth()) : 0.0f;
      const float height = loaded != nullptr ? static_cast<float>(loaded->getHeight()) : 0.0f;
      const UvRect whole{0.0f, 0.0f, width, height};
      // The old frame is dropped and the geometry rebuilt after the new one is in, because
      // pictures may differ in size.
      picture_->frames_.clear();
      picture_->frames_.push_back(SpriteFrame::From(SpriteFrameDef{&whole, 0, 0, 0}));
      picture_->BuildGeometry();
      picture_->Show();
      plateY = kItemPlateBelowPicture;
    }
    // Set on every pass through this branch, so a picture blackened for one entry regains its
    // colours for the next obtained one.
    const float shade = obtained ? 1.0f : 0.0f;
    picture_->SetColor(shade, shade, shade);
  }
  descriptionPlate_->SetWorldPosition(kItemPaneX, plateY);
}

// ---- ItemDictionary -------------------------------------------------------

ItemDictionary::~ItemDictionary() = default;

void ItemDictionary::Build() {
  const ScopedUITexture common(kMenuTextureGroup, dictionaryart::kHighlightTexture, kAtlasLoadFlags);
  const ScopedUITexture icons(kMenuTextureGroup, dictionaryart::kListIconTexture, kAtlasLoadFlags);
  const ScopedUITexture sheet(kMenuTextureGroup, dictionaryart::kSheetTexture, kAtlasLoadFlags);
  // Added last to first: the backdrop ends first in the tree, drawn behind the rest.
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicSubTitleItem, 0.0f, 572.0f));
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicLine2, 178.0f, 114.0f));
  tabStrip_ = new UIGrid(46.0f, 0.0f, kItemTabCount, false);
  tabStrip_->SetPosition(170.0f, 40.0f);
  AddChild(tabStrip_);
  // Tabs go into the strip from 9 down to 0, in keeping with the last-to-first order, while tabs_
  // is filled by index, so tabs_[i] is still tab i.
  for (int32_t i = kItemTabCount - 1; i >= 0; --i) {
    auto* tab = new ItemTab(i);
    tabStrip_->AddChild(tab);
    tabs_[static_cast<size_t>(i)] = tab;
  }
  info_ = new ItemInfo();
  AddChild(info_);
  AddChild(MakeDictSprite(sheet, dictionaryart::kDicTitle, 20.0f, 36.0f));
  UISprite* backdrop = MakeDictSprite(sheet, dictionaryart::kDicStage, 0.0f, 0.0f);
  backdrop->SetScale(dictionaryart::kStageScale, dictionaryart::kStageScale);
  AddChild(backdrop);
}

void ItemDictionary::OnActivate() {
  std::vector<std::shared_ptr<DictionaryDesc::ItemData>> all;
  DictionaryDesc::GetInstance().GetItemRecords(all);
  // Turns the shared references into weak ones; the page doesn't keep records alive after this
  // call.
  entries_.assign(all.begin(), all.end());
  for (ItemTab* tab : tabs_) {
    // Filling comes before Refresh, which reads the current tab's count and entries. The cursor
    // isn't reset here.
    tab->Fill(entries_);
    tab->SetState(DictListTab::NotSelected);
  }
  SelectTab(currentTab_);
  Refresh();
}

// Also runs when the root hides the page before the tree builds it.
void ItemDictionary::OnDeactivate() {
  // The tabs keep their own lists of weak references until the next activation refills them.
  entries_.clear();
  if (info_ != nullptr) info_->ReleasePicture();
}

// Changes the tab states and currentTab_ but redraws neither pane nor rows, so callers follow it
// with Refresh. The number must be a valid tab index, as Refresh uses it unchecked.
void ItemDictionary::SelectTab(int32_t tab) {
  for (ItemTab* t : tabs_) t->SetState(t->GetIndex() == tab ? DictListTab::Selected : DictListTab::NotSelected);
  currentTab_ = tab;
}

void ItemDictionary::Refresh() {
  ItemTab& tab = *tabs_[static_cast<size_t>(currentTab_)];
  // The cursor is compared with the count before it is used as an index. On an empty tab 0 < 0
  // fails, nothing is read and the pane is hidden.
  const bool live = tab.cursor < tab.count && !tab.GetEntries()[static_cast<size_t>(tab.cursor)].expired();
  if (live) {
    info_->Show();
    info_->SetData(tab.GetEntries()[static_cast<size_t>(tab.cursor)]);
  } else {
    info_->Hide();
  }
  tab.RefreshRows();
}

bool ItemDictionary::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() == EvtVKeyRepeat::kTypeId) {
    const auto& keys = static_cast<const EvtVirtualKeyMsg&>(*event);
    if (keys.HasKey(MenuTabLeft) || keys.HasKey(MenuTabRight)) {
      // Stepping left adds 9 instead of subtracting 1, which keeps the remainder from going
      // negative: from tab 0, 9 % 10 gives 9, and from tab 3, 12 % 10 gives 2. If both keys are
      // down, left wins.
      const int32_t step = keys.HasKey(MenuTabLeft) ? kItemTabCount - 1 : 1;
      SelectTab((currentTab_ + step) % kItemTabCount);
      Refresh();
      UIServices::getInstance().PlaySe(SoundCursor);
      return false;
    }
    // Only a real move redraws and sounds; other outcomes leave the page as it is. This handler
    // returns false even after acting on a key.
    if (DictListCursor(*tabs_[static_cast<size_t>(currentTab_)], keys) == DictListMove::Moved) {
      Refresh();
      UIServices::getInstance().PlaySe(SoundCursor);
    }
    return false;
  }
  // The root plays the close sound as it hides the page.
  if (DictKeyDown(*event, MenuCancel)) SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(GetId(), -1));
  return false;
}

}  // namespace Orrin::UI::DictionaryUIObject
