/*
 * Draws items and orbs for the crafting shop: an icon lookup, a name line, an equipment line, a
 * pane that stacks these with the orb table and description, and a compact row with a count. Each
 * widget makes its nodes once in Build and keeps raw pointers to them; the setters then only show,
 * hide, recolour, move or refill those nodes, so Build has to run first. Nodes are reused from one
 * item to the next, so a setter must also undo what an earlier call left. The pane passes its
 * item, and the one it is compared with, down to its parts.
 */
#include "game/ui/craftshop/obbertfusionitempanes.h"

#include <array>
#include <cstdlib>

#include "game/actor/actor.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemnamecolour.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/art/menuframes.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/craftshop/obbertfusionframes.h"
#include "game/ui/craftshop/obbertfusionorbpanes.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/numberlabel.h"
#include "game/ui/skewsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

// Icon sheet pieces (texture 8): the item rows' table, as sprite rectangles.
constexpr std::array<UvRect, menuframes::RowIconCount> CraftRowIconRects() {
  // Runs at compile time to fill kCraftRowIcons, so the source table must stay usable in constant
  // expressions. The result has static storage, which lets the lookups below return references and
  // lets sprite definitions take their addresses.
  std::array<UvRect, menuframes::RowIconCount> rects{};
  for (size_t i = 0; i < rects.size(); ++i) {
    const auto& f = menuframes::kRowIcons[i];
    rects[i] = UvRect{f.left, f.top, f.right, f.bottom};
  }
  return rects;
}
constexpr std::array<UvRect, menuframes::RowIconCount> kCraftRowIcons = CraftRowIconRects();

// There is no range check here: index must lie in 0..RowIconCount-1. The callers pass named pieces
// or an offset they have already limited.
const UvRect& CraftRowIcon(int index) { return kCraftRowIcons[static_cast<size_t>(index)]; }

// A category outside the icon range falls back to Other, so -1 and kCategoryIconCount both give
// the Other icon instead of reading beside the table.
const UvRect& CraftCategoryIcon(int32_t category) {
  const int32_t c = category >= 0 && category < menuframes::kCategoryIconCount
                        ? category
                        : static_cast<int32_t>(eItemCategory::Other);
  return CraftRowIcon(menuframes::CategoryIconFirst + c);
}

// The Food, Drug and Other kinds' own icons, else the category's.
const UvRect& CraftKindIcon(int32_t category, int32_t type) {
  using namespace menuframes;
  const ItemServices& services = ItemServices::getInstance();
  switch (static_cast<eItemCategory>(category)) {
    case eItemCategory::Food: {
      // The lookup is optional. Without it, or when it answers outside 0..kFoodGroupCount-1, the
      // last group's icon is used.
      int group = services.foodGroup ? services.foodGroup(type) : kFoodGroupCount - 1;
      if (group < 0 || group >= kFoodGroupCount) group = kFoodGroupCount - 1;
      return CraftRowIcon(FoodGroupFirst + group);
    }
    case eItemCategory::Drug:
      // With no lookup set, or a false answer, the drug leaves the switch and gets its category's
      // icon.
      if (services.drugIconFlag && services.drugIconFlag(type)) return CraftRowIcon(DrugAltIcon);
      break;
    case eItemCategory::Other:
      // The types listed here have their own pieces; the rest leave both switches. Type 9 gives
      // OtherGroupA, while type 4 ends with the plain Other icon.
      switch (type) {
        case 1: case 2: return CraftRowIcon(OtherMoney);
        case 3: return CraftRowIcon(OtherMimic);
        case 8: case 9: case 10: return CraftRowIcon(OtherGroupA);
        case 11: case 12: case 92: case 93: case 94: return CraftRowIcon(OtherGroupB);
        case 20: case 90: return CraftRowIcon(OtherGroupC);
        default: break;
      }
      break;
    default: break;
  }
  return CraftCategoryIcon(category);
}

// Null stands for "not equipment" throughout these widgets: it comes back for a null item, for one
// that says it is no equipment, and for a failed cast. Callers can pass an optional item without
// testing it first.
const CEquipImpl* CraftEquipment(const IItemImpl* item) {
  return item != nullptr && item->IsEquipment() ? dynamic_cast<const CEquipImpl*>(item) : nullptr;
}

// Either flag alone is enough to count as fixed.
bool CraftFixedLook(const CEquipImpl& equip) {
  return (equip.equipFlags_ & (EquipFlags::FixedTexture | EquipFlags::FixedHitEffect)) != 0;
}

// Overwrites the first frame in place, so the sprite must already have one. Only the rectangle and
// offset change, not the texture: the new piece has to come from the sheet the sprite was built
// with. The geometry is rebuilt because it was made from the old frame.
void CraftSetFrame(UISprite& sprite, const UvRect& rect, float x = 0.0f, float y = 0.0f) {
  sprite.frames_[0] = SpriteFrame::From(SpriteFrameDef{&rect, x, y, 0});
  sprite.BuildGeometry();
}

// Takes 0..255 channels and hands on 0..1, so 255 becomes 1.0 and 128 about 0.502.
void CraftColour(UIObject& node, uint8_t r, uint8_t g, uint8_t b) {
  node.SetColor(r / 255.0f, g / 255.0f, b / 255.0f);
}

void CraftShowIf(UIObject& node, bool shown) {
  if (shown) {
    node.Show();
  } else {
    node.Hide();
  }
}

// The three colours below are red, green, blue bytes for CraftColour: a level at its maximum, a
// value above the compared item's, and a value below it.
constexpr uint8_t kCraftMaxLevelColour[3] = {245, 142, 141};
constexpr uint8_t kCraftRiseColour[3] = {128, 255, 192};
constexpr uint8_t kCraftFallColour[3] = {255, 128, 128};
// The gauge's length at 100 percent; SetItem scales it horizontally from there.
constexpr float kCraftGaugeWidth = 120.0f;
constexpr float kCraftGaugeHeight = 6.0f;
constexpr float kCraftGaugeSkew = 26.565052f;
constexpr const char* kCraftUnknownLevelKey = "ObbertFusionEquipLabel_113";
constexpr const char* kCraftUnknownNameKey = "ObbertFusionNameLabel_kUnknownName_0";

}  // namespace

// Weapons and shields get their special pieces only when neither frozen nor hidden, since those
// pieces tell more than the category does. A fixed-look two-handed weapon gives
// WeaponBorrowedTwoHanded, a plain one-handed weapon its category icon. Other equipment, and
// whatever is frozen or hidden, goes on to GetItemTypeIcon.
const UvRect& GetItemIcon(const IItemImpl& item, bool unknownName) {
  using namespace menuframes;
  const bool hidden = unknownName || item.IsUnidentified();
  const bool frozen = item.HasFlags(ItemStateFlags::Frozen);
  if (!frozen && !hidden) {
    if (const CEquipImpl* equip = CraftEquipment(&item)) {
      const bool fixed = CraftFixedLook(*equip);
      if (item.GetCategory() == eItemCategory::Weapon) {
        const bool twoHanded = equip->HasWeaponFlag(static_cast<uint8_t>(eWeaponFlags::TWOHANDED));
        if (fixed) return CraftRowIcon(twoHanded ? WeaponBorrowedTwoHanded : WeaponBorrowed);
        return twoHanded ? CraftRowIcon(WeaponTwoHanded) : CraftCategoryIcon(item.category_);
      }
      if (item.GetCategory() == eItemCategory::Shield) {
        return fixed ? CraftRowIcon(ShieldBorrowed) : CraftCategoryIcon(item.category_);
      }
    }
  }
  return GetItemTypeIcon(item.category_, item.type_, frozen, hidden);
}

// Frozen is tested first and so wins over hidden, covering even the category. A hidden item shows
// its category alone, because the kind's icon would give away what it is.
const UvRect& GetItemTypeIcon(int32_t category, int32_t type, bool frozen, bool hidden) {
  if (frozen) return CraftRowIcon(menuframes::Frozen);
  if (hidden) return CraftCategoryIcon(category);
  return CraftKindIcon(category, type);
}

// ---- Name line ----

void ObbertFusionNameLabel::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  const ScopedUITexture icons(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  const ScopedUITexture digits(kMenuTextureGroup, craftart::kDigitsTexture, kAtlasLoadFlags);
  // x and y place the node, while ox and oy shift the picture inside it.
  auto sprite = [&](const ScopedUITexture& texture, const UvRect& rect, float x, float y, float ox = 0.0f,
                    float oy = 0.0f) {
    UITextureHandle handle = texture.Share();
    auto* s = new UISprite(0, handle, SpriteFrameDef{&rect, ox, oy, 0});
    s->SetPosition(x, y);
    return s;
  };
  plate_ = sprite(atlas, craftart::kNamePlate, -12.0f, -2.0f);
  // Style 0 is white, 1 a green tint, and any other value black. The setters change the plate's
  // frame but not this colour, so it lasts as long as the label.
  if (style_ == 0) {
    plate_->SetColor(1.0f, 1.0f, 1.0f);
  } else if (style_ == 1) {
    CraftColour(*plate_, 0x7A, 0xBA, 0xAA);
  } else {
    plate_->SetColor(0.0f, 0.0f, 0.0f);
  }
  stripe_ = sprite(atlas, craftart::kNameStripe, 30.0f, 3.0f, 65.0f, 27.0f);
  stripe_->SetScale(0.92f, 1.0f);
  // The stripe hangs under the plate, unlike the other parts, which are added to the label itself
  // further down.
  plate_->AddChild(stripe_);
  // The first category's icon is a placeholder that gives the sprite the frame SetItem later
  // overwrites.
  icon_ = sprite(icons, CraftCategoryIcon(0), 24.0f, 24.0f);
  icon_->SetAnchor(AnchorCentreMiddle);
  name_ = new TextLabel(0, UIServices::getInstance().Font(1), 0, 0, 0, false, false);
  name_->SetPosition(70.0f, 0.0f);
  holder_ = new TextLabel(0, UIServices::getInstance().Font(2), 0, 0, 0, false, false);
  holder_->SetPosition(80.0f, 26.0f);
  levelCaption_ = sprite(atlas, craftart::kLevelCaption, 9.0f, 32.0f);
  UITextureHandle handle = digits.Share();
  level_ = new NumberLabel(0, handle, NumberLabel::kDigitsSmall, 9, false);
  level_->SetAnchor(AnchorLeft);
  level_->SetPosition(38.0f, 28.0f);
  equippedMark_ = sprite(atlas, craftart::kEquippedMark, -18.0f, -3.0f);
  orbIcon_ = new ObbertFusionOrb();
  orbIcon_->SetPosition(25.0f, 25.0f);
  cursedMark_ = sprite(icons, CraftRowIcon(menuframes::CursedMark), -18.0f, 21.0f);
  blessedMark_ = sprite(icons, CraftRowIcon(menuframes::BlessedMark), -18.0f, 21.0f);
  // Added from the last in tree order to the first.
  for (UIObject* node : std::initializer_list<UIObject*>{name_, holder_, blessedMark_, cursedMark_, equippedMark_,
                                                         level_, levelCaption_, icon_, orbIcon_, plate_}) {
    AddChild(node);
  }
}

// Switches the line to its orb look by hiding the parts that only an item uses. SetItem brings the
// stripe back and hides the orb icon, so the two can alternate on one label.
void ObbertFusionNameLabel::SetOrb(const OrbCompareEntry* entry, bool showMark) {
  stripe_->Hide();
  for (UIObject* node : std::initializer_list<UIObject*>{holder_, levelCaption_, level_, cursedMark_, blessedMark_}) {
    node->Hide();
  }
  // Without an entry the plate remains as an empty line.
  if (entry == nullptr) {
    for (UIObject* node : std::initializer_list<UIObject*>{orbIcon_, icon_, name_, equippedMark_}) node->Hide();
    return;
  }
  orbIcon_->Show();
  orbIcon_->SetOrb(*entry);
  icon_->Hide();
  name_->Show();
  // Position and colour are set again on each call because SetItem leaves the name elsewhere and
  // in the item's own colour.
  name_->SetPosition(66.0f, 10.0f);
  name_->SetColor(1.0f, 1.0f, 1.0f);
  // An entry may lack its orb: the icon still receives the entry, and the name is left blank.
  name_->SetText(entry->orb != nullptr ? entry->orb->GetNameText() : "");
  CraftShowIf(*equippedMark_, showMark);
}

// Without an item the plate and its stripe stay as an empty line. unknownName replaces the name
// and hides the icon's kind; the marks and the level still follow the item's own identified state.
void ObbertFusionNameLabel::SetItem(const IItemImpl* item, bool unknownName) {
  stripe_->Show();
  orbIcon_->Hide();
  if (item == nullptr) {
    for (UIObject* node : std::initializer_list<UIObject*>{icon_, name_, holder_, levelCaption_, level_,
                                                           equippedMark_, cursedMark_, blessedMark_}) {
      node->Hide();
    }
    return;
  }
  icon_->Show();
  CraftSetFrame(*icon_, GetItemIcon(*item, unknownName));
  name_->Show();
  name_->SetPosition(74.0f, -2.0f);
  // The colour is packed as red, green, blue from the high byte down, and the casts drop the bits
  // above each channel: 0xFF8040 gives 255, 128, 64.
  const uint32_t colour = GetItemNameColor(*item);
  CraftColour(*name_, static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
              static_cast<uint8_t>(colour));
  name_->SetText(unknownName ? std::string(ObbertFusionText(kCraftUnknownNameKey)) : item->GetName());

  holder_->Hide();
  // The location decides what holder_ points to: an actor for Inventory, another item for the two
  // container locations. The casts are unchecked, so location and holder must agree. Items carried
  // by a player show no holder line, nor do items in other locations.
  if (item->holder_ != nullptr) {
    if (item->location_ == eItemLocation::Inventory) {
      const auto* actor = static_cast<const CActor*>(item->holder_);
      if (actor->category_ != eActorCategory::Player) {
        holder_->Show();
        holder_->SetText(actor->GetNameText());
      }
    } else if (item->location_ == eItemLocation::Container || item->location_ == eItemLocation::StoredContainer) {
      holder_->Show();
      holder_->SetText(static_cast<const IItemImpl*>(item->holder_)->GetName());
    }
  }

  cursedMark_->Hide();
  blessedMark_->Hide();
  const CEquipImpl* equip = CraftEquipment(item);
  // Unidentified equipment keeps its cursed and blessed state secret. Other items show the marks
  // even when unidentified.
  if (equip == nullptr || !item->IsUnidentified()) {
    if (item->HasFlags(ItemStateFlags::Cursed)) cursedMark_->Show();
    if (item->HasFlags(ItemStateFlags::Blessed)) blessedMark_->Show();
  }
  if (equip == nullptr) {
    levelCaption_->Hide();
    level_->Hide();
    equippedMark_->Hide();
    // Restores the plain plate, since the previous item on this line may have used the bright or
    // the reborn one.
    CraftSetFrame(*plate_, craftart::kNamePlate);
    return;
  }
  const bool known = !item->IsUnidentified();
  CraftShowIf(*levelCaption_, known);
  CraftShowIf(*level_, known);
  // The label takes an unsigned value, so a negative level is shown as 0 instead of wrapping to a
  // huge number.
  level_->SetValue(static_cast<uint64_t>(equip->level_ > 0 ? equip->level_ : 0));
  // White below the maximum, the maximum colour from there on: with a maximum of 99, level 98 is
  // white and 99 coloured.
  if (static_cast<uint32_t>(equip->level_) < equip->GetMaxLevel()) {
    level_->SetColor(1.0f, 1.0f, 1.0f);
  } else {
    CraftColour(*level_, kCraftMaxLevelColour[0], kCraftMaxLevelColour[1], kCraftMaxLevelColour[2]);
  }
  CraftShowIf(*equippedMark_, item->GetEquipSlot() >= 0);
  // RebirthSource wins over a reincarnation count, so equipment with both gets the bright plate.
  // The reborn plate needs an offset of its own, which the other two calls reset to zero.
  if ((equip->equipFlags_ & EquipFlags::RebirthSource) != 0) {
    CraftSetFrame(*plate_, craftart::kNamePlateBright);
  } else if (equip->reincarnations_ != 0) {
    CraftSetFrame(*plate_, craftart::kNamePlateReborn, 5.0f, -5.0f);
  } else {
    CraftSetFrame(*plate_, craftart::kNamePlate);
  }
}

// ---- Equipment line ----

void ObbertFusionEquipLabel::Build() {
  // Everything on this line is a child of plate_, and SetItem relies on that: for something that
  // is no equipment it hides the plate alone.
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  const ScopedUITexture digits(kMenuTextureGroup, craftart::kDigitsTexture, kAtlasLoadFlags);
  auto sprite = [&](const ScopedUITexture& texture, const UvRect& rect, float x, float y, float ox = 0.0f,
                    float oy = 0.0f) {
    UITextureHandle handle = texture.Share();
    auto* s = new UISprite(0, handle, SpriteFrameDef{&rect, ox, oy, 0});
    s->SetPosition(x, y);
    return s;
  };
  auto number = [&](int32_t digitSet, float x, float y) {
    UITextureHandle handle = digits.Share();
    auto* n = new NumberLabel(0, handle, digitSet, 9, false);
    n->SetPosition(x, y);
    return n;
  };
  plate_ = sprite(atlas, craftart::kLevelPlate, 0.0f, 0.0f, -1.0f, 1.0f);
  level_ = number(NumberLabel::kDigitsLarge, 90.0f, -14.0f);
  level_->SetAnchor(AnchorRight);
  unknownLevel_ = new TextLabel(0, UIServices::getInstance().Font(0), -6, 0, 0, false, false);
  unknownLevel_->SetAnchor(AnchorRight);
  unknownLevel_->SetPosition(87.0f, -14.0f);
  unknownLevel_->SetText(ObbertFusionText(kCraftUnknownLevelKey));
  levelArrow_ = sprite(atlas, craftart::kArrowUp, 86.0f, -1.0f);
  // The gauge is a plain coloured shape without a texture. Its one frame is added by hand, with
  // the full width that SetItem scales down.
  UITextureHandle none{};
  gauge_ = new SkewSprite(0, none, kCraftGaugeSkew);
  gauge_->frames_.push_back(SpriteFrame{0.0f, 0.0f, kCraftGaugeWidth, kCraftGaugeHeight, 0.0f, 0.0f, 0});
  gauge_->SetColor(1.0f, 0.984f, 0.714f);
  gauge_->SetPosition(2.0f, 18.0f);
  auto* gaugeFrame = sprite(atlas, craftart::kGaugeFrame, 1.0f, 18.0f, -1.0f, 0.0f);
  // Each caption is two pieces in one sprite, the second 294 to the right. With the sprite at 140
  // that piece starts at 434, ahead of the second number at 490; the first number follows the
  // first piece at 200.
  const SpriteFrameDef weaponFrames[2] = {{&craftart::kWeaponCaption[0], 0, 0, 0}, {&craftart::kWeaponCaption[1], 294, 0, 0}};
  const SpriteFrameDef shieldFrames[2] = {{&craftart::kShieldCaption[0], 0, 0, 0}, {&craftart::kShieldCaption[1], 294, 0, 0}};
  UITextureHandle handle = atlas.Share();
  weaponCaption_ = new UISprite(0, handle, weaponFrames, 2);
  weaponCaption_->SetPosition(140.0f, 0.0f);
  handle = atlas.Share();
  shieldCaption_ = new UISprite(0, handle, shieldFrames, 2);
  shieldCaption_->SetPosition(140.0f, 0.0f);
  firstStat_ = number(NumberLabel::kDigitsMedium, 200.0f, -6.0f);
  secondStat_ = number(NumberLabel::kDigitsMedium, 490.0f, -6.0f);
  handle = digits.Share();
  // The x positions of the sign, the number and the arrow are provisional: SetItem lays them out
  // behind the first stat, whose width varies.
  augSign_ = new UISprite(0, handle, SpriteFrameDef{&craftart::kPlusSign, 0, 0, 0});
  augSign_->SetAnchor(AnchorCentreMiddle);
  aug_ = number(NumberLabel::kDigitsMedium, 0.0f, -6.0f);
  augArrow_ = sprite(atlas, craftart::kArrowUp, 0.0f, -2.0f);
  // Added from the last in tree order to the first.
  for (UIObject* node : std::initializer_list<UIObject*>{augArrow_, firstStat_, secondStat_, augSign_, aug_,
                                                         shieldCaption_, weaponCaption_, levelArrow_, level_,
                                                         gaugeFrame, gauge_, unknownLevel_}) {
    plate_->AddChild(node);
  }
  AddChild(plate_);
}

// Clears the attack, defence and aug_ parts; the level, its arrow and the gauge are left alone.
void ObbertFusionEquipLabel::HideStats() {
  for (UIObject* node : std::initializer_list<UIObject*>{weaponCaption_, shieldCaption_, firstStat_, secondStat_,
                                                         augSign_, aug_, augArrow_}) {
    node->Hide();
  }
}

// compared may be null or no equipment, in which case no arrows appear. The steps run from level
// to stats to layout, and the later ones override colours or use widths set by the earlier ones.
void ObbertFusionEquipLabel::SetItem(const IItemImpl* item, const IItemImpl* compared) {
  const CEquipImpl* equip = CraftEquipment(item);
  if (equip == nullptr) {
    plate_->Hide();
    return;
  }
  plate_->Show();
  const bool known = !item->IsUnidentified();
  CraftShowIf(*level_, known);
  CraftShowIf(*gauge_, known);
  CraftShowIf(*unknownLevel_, !known);
  if (known) {
    level_->SetValue(static_cast<uint64_t>(equip->level_ > 0 ? equip->level_ : 0));
    if (static_cast<uint32_t>(equip->level_) < equip->GetMaxLevel()) {
      level_->SetColor(1.0f, 1.0f, 1.0f);
    } else {
      CraftColour(*level_, kCraftMaxLevelColour[0], kCraftMaxLevelColour[1], kCraftMaxLevelColour[2]);
    }
    // Percent becomes a horizontal scale: 50 gives 0.5, or 60 of the gauge's 120.
    gauge_->SetScale(static_cast<float>(equip->GetLevelProgressPercent()) * 0.01f, 1.0f);
  }

  const CEquipImpl* other = CraftEquipment(compared);
  levelArrow_->Hide();
  // Runs after the level was coloured above, so a difference replaces the white or maximum colour.
  // Level 12 against a compared 10 shows the up arrow and the rise colour; equal levels keep the
  // earlier colour and no arrow.
  if (other != nullptr && known) {
    if (other->level_ < equip->level_) {
      levelArrow_->Show();
      CraftSetFrame(*levelArrow_, craftart::kArrowUp);
      CraftColour(*level_, kCraftRiseColour[0], kCraftRiseColour[1], kCraftRiseColour[2]);
    } else if (equip->level_ < other->level_) {
      levelArrow_->Show();
      CraftSetFrame(*levelArrow_, craftart::kArrowDown);
      CraftColour(*level_, kCraftFallColour[0], kCraftFallColour[1], kCraftFallColour[2]);
    }
  }

  const eItemCategory category = item->GetCategory();
  // Unidentified equipment must not reveal its numbers, and equipment other than weapons and
  // shields has no stats on this line.
  if (!known || (category != eItemCategory::Weapon && category != eItemCategory::Shield)) {
    HideStats();
    return;
  }
  const bool weapon = category == eItemCategory::Weapon;
  CraftShowIf(*weaponCaption_, weapon);
  CraftShowIf(*shieldCaption_, !weapon);
  firstStat_->Show();
  secondStat_->Show();
  // A weapon leads with attack and a shield with defence, so the order of the numbers has to match
  // the caption shown above.
  const int32_t first = weapon ? equip->attack_ : equip->defense_;
  const int32_t second = weapon ? equip->defense_ : equip->attack_;
  firstStat_->SetValue(static_cast<uint64_t>(first > 0 ? first : 0));
  secondStat_->SetValue(static_cast<uint64_t>(second > 0 ? second : 0));

  const int32_t a = equip->aug_;
  // The digits carry the size and the sprite beside them the sign: -3 is drawn as 3 behind the
  // minus piece.
  aug_->SetValue(static_cast<uint64_t>(std::abs(a)));
  CraftSetFrame(*augSign_, a >= 0 ? craftart::kPlusSign : craftart::kMinusSign);
  augArrow_->Hide();
  // A difference shows the number even when it is zero: 0 against a compared 2 appears as +0 in
  // the fall colour with a down arrow.
  if (other != nullptr && other->aug_ != a) {
    const bool rose = other->aug_ < a;
    const uint8_t* c = rose ? kCraftRiseColour : kCraftFallColour;
    aug_->Show();
    augSign_->Show();
    CraftColour(*aug_, c[0], c[1], c[2]);
    CraftColour(*augSign_, c[0], c[1], c[2]);
    augArrow_->Show();
    CraftSetFrame(*augArrow_, rose ? craftart::kArrowUp : craftart::kArrowDown);
  } else {
    // With nothing to compare or no difference, a zero is left out. White is set again because an
    // earlier comparison may have coloured these nodes.
    CraftShowIf(*aug_, a != 0);
    CraftShowIf(*augSign_, a != 0);
    aug_->SetColor(1.0f, 1.0f, 1.0f);
    augSign_->SetColor(1.0f, 1.0f, 1.0f);
  }
  // Measured only after the values are set, as the widths depend on the digits. A first stat at
  // 200 that is 30 wide puts the sign at 238, the number at 244, and the arrow where the number
  // ends.
  const float firstWidth = firstStat_->LocalRect().maxX - firstStat_->LocalRect().minX;
  const float signX = firstStat_->GetLocalX() + firstWidth + 8.0f;
  augSign_->SetPosition(signX, 10.0f);
  aug_->SetPosition(signX + 6.0f, -6.0f);
  const float augWidth = aug_->LocalRect().maxX - aug_->LocalRect().minX;
  augArrow_->SetPosition(aug_->GetLocalX() + augWidth, -2.0f);
}

// ---- Item pane ----

void ObbertFusionItemInfo::Build() {
  nameLine_ = new ObbertFusionNameLabel(0);
  equipLine_ = new ObbertFusionEquipLabel();
  equipLine_->SetPosition(0.0f, 66.0f);
  orbTable_ = new ObbertFusionOrbTable();
  caption_ = new ObbertFusionCaptionLabel();
  // Tree order: caption, orb table, equipment line, name line.
  AddChild(nameLine_);
  AddChild(equipLine_);
  AddChild(orbTable_);
  AddChild(caption_);
}

// The name and equipment lines accept a null item themselves; the orb table and the description
// are hidden here instead. showDetails false drops the orb table and gives the description its
// not-yet-blended form.
void ObbertFusionItemInfo::SetItem(const IItemImpl* item, const IItemImpl* compared, bool showCaption,
                                   bool unknownName, bool showDetails) {
  nameLine_->SetItem(item, unknownName);
  equipLine_->SetItem(item, compared);
  if (item == nullptr) {
    orbTable_->Hide();
    caption_->Hide();
    return;
  }
  if (item->GetCategory() != eItemCategory::Material && showDetails) {
    // The orb table sits below the equipment line at 108, or moves up to 66, that line's own
    // place, when the item is no equipment and the line is hidden.
    orbTable_->SetPosition(0.0f, item->IsEquipment() ? 108.0f : 66.0f);
    orbTable_->SetItem(item, compared);
    orbTable_->Show();
  } else {
    orbTable_->Hide();
  }
  // Leaves the description as the last call set it, both text and visibility.
  if (!showCaption) return;
  caption_->Show();
  if (showDetails) {
    caption_->SetItem(item);
  } else {
    caption_->ShowUnblended();
  }
  // The description goes below whatever the item shows above it: 64 for materials and unidentified
  // drugs, 189 for identified equipment, 109 for the rest. An identified weapon thus stacks its
  // lines at 66, 108 and 189.
  const eItemCategory category = item->GetCategory();
  if (category == eItemCategory::Material || (category == eItemCategory::Drug && item->IsUnidentified())) {
    caption_->SetPosition(4.0f, 64.0f);
  } else if (item->IsEquipment() && !item->IsUnidentified()) {
    caption_->SetPosition(4.0f, 189.0f);
  } else {
    caption_->SetPosition(4.0f, 109.0f);
  }
}

// ---- Item row ----

void ObbertFusionItemMiniInfo::Build() {
  // The icon, name and count made here are placeholders until SetItem or SetTexts fills them.
  const ScopedUITexture icons(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  UITextureHandle handle = icons.Share();
  icon_ = new UISprite(0, handle,
                       SpriteFrameDef{&CraftCategoryIcon(static_cast<int32_t>(eItemCategory::Material)), 0, 0, 0});
  icon_->SetAnchor(AnchorCentreMiddle);
  icon_->SetPosition(42.0f, 14.0f);
  name_ = new TextLabel(0, UIServices::getInstance().Font(1), 3, 0, 0, false, false);
  name_->SetPosition(63.0f, 0.0f);
  name_->SetText("玉露");
  count_ = new TextLabel(0, UIServices::getInstance().Font(1), 3, 0, 0, false, false);
  count_->SetAnchor(AnchorRight);
  count_->SetPosition(countX_, 0.0f);
  count_->SetText("100");
  // The setters write the count's text without showing it, so a count hidden here stays hidden
  // through them.
  if (hideCount_) count_->Hide();
  AddChild(icon_);
  AddChild(name_);
  AddChild(count_);
}

void ObbertFusionItemMiniInfo::SetTexts(const std::string& name, const std::string& count) {
  name_->SetText(name);
  count_->SetText(count);
}

// Passing false for unknownName leaves the icon to the item's own frozen and identified state. The
// count arrives as finished text and is not derived from the item.
void ObbertFusionItemMiniInfo::SetItem(const IItemImpl& item, const std::string& count) {
  CraftSetFrame(*icon_, GetItemIcon(item, false));
  SetTexts(item.GetName(), count);
}

}  // namespace Orrin::UI
