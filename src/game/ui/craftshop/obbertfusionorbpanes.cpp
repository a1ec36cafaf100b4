/*
 * Shows an item's abilities and orbs as small icons, in a two-row table or in a scrolling details
 * pane, and marks how they differ from those of a second item. CompareOrb comes first: it turns an
 * orb into an entry holding the orb, its state and its counterpart, and the widgets draw from such
 * entries. The table fills its icons straight from an item or from given lists. The details pane
 * keeps its entries between events, so a cursor move redraws rows and text from them. It opens on
 * a focus message; cancel hides it and answers the sender.
 */
#include "game/ui/craftshop/obbertfusionorbpanes.h"

#include <algorithm>
#include <string>

#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/craftshop/obbertfusionframes.h"
#include "game/ui/craftshop/obbertfusionitempanes.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/scrollbar.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/textlabel.h"
#include "game/ui/uigrid.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

constexpr float kCraftOrbCell = 32.0f;
// Alpha of the table row without focus while the other row has it.
constexpr float kCraftDimmedRowAlpha = 0.6f;

// Swaps the picture of a sprite that already exists. The geometry is built again after the frame
// is replaced, so that what is drawn follows the new rect.
void CraftOrbFrame(UISprite& sprite, const UvRect& rect) {
  sprite.frames_[0] = SpriteFrame::From(SpriteFrameDef{&rect, 0, 0, 0});
  sprite.BuildGeometry();
}

// The result only borrows the orbs: its pointers hold as long as the owner of the unique_ptrs
// keeps them. Null elements stay null, so the positions match the source.
std::vector<const OrbData*> CraftOrbPointers(const std::vector<std::unique_ptr<OrbData>>& orbs) {
  std::vector<const OrbData*> out;
  out.reserve(orbs.size());
  for (const auto& orb : orbs) out.push_back(orb.get());
  return out;
}

}  // namespace

// A null list means there is nothing to compare with, and the entry keeps its default state. An
// empty list is different: the loop finds nothing and the orb becomes Absent. The entry stores the
// matching element, not the list, so the caller may drop the vector afterwards.
OrbCompareEntry CompareOrb(const OrbData* orb, const std::vector<const OrbData*>* compared, bool ability) {
  OrbCompareEntry entry;
  entry.orb = orb;
  entry.ability = ability;
  if (orb == nullptr || compared == nullptr) return entry;
  for (const OrbData* other : *compared) {
    if (other == nullptr) continue;
    // Equality is tested before type, or an equal orb would be reported as one of another value.
    // The first hit of either kind ends the scan, so the order of the compared list decides which
    // orb becomes the match.
    if (orb->EqualsIgnoringFlags(*other)) {
      entry.state = OrbCompareEntry::Equal;
      entry.match = other;
      return entry;
    }
    if (orb->IsSameType(*other)) {
      entry.state = OrbCompareEntry::OtherValue;
      entry.match = other;
      return entry;
    }
  }
  entry.state = OrbCompareEntry::Absent;
  return entry;
}

// Keeps the item's own order, so position i is ability i. The pointers are borrowed from the item.
std::vector<const OrbData*> ItemAbilities(const IItemImpl& item) {
  std::vector<const OrbData*> out;
  const int n = item.GetNumAbilities();
  for (int i = 0; i < n; ++i) out.push_back(item.GetAbilityAt(i));
  return out;
}

std::vector<const OrbData*> ItemOrbs(const IItemImpl& item) { return CraftOrbPointers(item.GetOrbs()); }

// ---- One orb ----

void ObbertFusionOrb::Build() {
  const ScopedUITexture icons(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  UITextureHandle handle = icons.Share();
  icon_ = new UISprite(0, handle, SpriteFrameDef{&craftart::kOrbEmpty, 0, 0, 0});
  icon_->SetAnchor(AnchorCentreMiddle);
  text_ = new TextLabel(0, UIServices::getInstance().Font(2), 0, 0, 0, false, false);
  text_->SetAnchor(AnchorCentreMiddle);
  text_->SetPosition(0.0f, 1.0f);
  handle = icons.Share();
  mark_ = new UISprite(0, handle, SpriteFrameDef{&craftart::kMarkOrbAbsent, 0, 0, 0});
  mark_->SetAnchor(AnchorCentreMiddle);
  // Stays hidden until SetOrb gets an entry whose state calls for a mark.
  mark_->Hide();
  // Tree order: icon, short text, mark.
  AddChild(mark_);
  AddChild(text_);
  AddChild(icon_);
}

// Sets the visibility of all three parts on each call, because icons are reused and may still show
// the previous orb. It does not touch the visibility of the widget itself, so callers that hid an
// icon must show it as well.
void ObbertFusionOrb::SetOrb(const OrbCompareEntry& entry) {
  if (entry.orb == nullptr) {
    mark_->Hide();
    text_->Hide();
    // An empty ability place draws nothing, while an empty orb slot keeps its empty picture, so
    // that free slots can be seen and counted.
    if (entry.ability) {
      icon_->Hide();
    } else {
      icon_->Show();
      CraftOrbFrame(*icon_, craftart::kOrbEmpty);
    }
    return;
  }
  text_->Show();
  // An orb without an abbreviation gets an empty text, which also clears the one left by the orb
  // before it.
  text_->SetText(entry.orb->GetAbbreviation().value_or(std::string{}));
  icon_->Show();
  const bool merged = (entry.orb->GetFlags() & OrbData::kMergedMark) != 0;
  // The ability picture wins over the merged one: the merged flag matters for orbs in slots only.
  CraftOrbFrame(*icon_, entry.ability ? craftart::kOrbAbility : merged ? craftart::kOrbMerged : craftart::kOrbPlain);
  if (entry.state == OrbCompareEntry::Equal) {
    mark_->Hide();
    return;
  }
  mark_->Show();
  // Equal has returned above, so a state that is not Absent takes the "other" picture here.
  const bool absent = entry.state == OrbCompareEntry::Absent;
  if (entry.ability) {
    CraftOrbFrame(*mark_, absent ? craftart::kMarkAbilityAbsent : craftart::kMarkAbilityOther);
  } else {
    CraftOrbFrame(*mark_, absent ? craftart::kMarkOrbAbsent : craftart::kMarkOrbOther);
  }
}

// Turns the icon into a black shape without text. Call it after SetOrb, which shows the text of a
// real orb again and would undo half of the dimming.
void ObbertFusionOrb::SetDimmed(bool dimmed) {
  if (dimmed) {
    text_->Hide();
    icon_->SetColor(0.0f, 0.0f, 0.0f);
  } else {
    text_->Show();
    icon_->SetColor(1.0f, 1.0f, 1.0f);
  }
}

// ---- A row ----

void ObbertFusionOrbRow::Make() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  plate_ = new UISprite(0, handle, SpriteFrameDef{abilities_ ? &craftart::kAbilityRow : &craftart::kOrbSlotRow, 0, 0, 0});
  grid_ = new UIGrid(kCraftOrbCell, kCraftOrbCell, kIcons, false);
  grid_->SetPosition(87.0f, 12.0f);
  // The grid places the child added last first: icon 0 leftmost.
  for (int32_t i = kIcons - 1; i >= 0; --i) {
    icons_[static_cast<size_t>(i)] = new ObbertFusionOrb();
    grid_->AddChild(icons_[static_cast<size_t>(i)]);
  }
  plate_->AddChild(grid_);
  AddChild(plate_);
  // Only describes the pulse; SetRowFocus starts and stops it. It swings back and forth between
  // the two colours, 0.6 for each way.
  TweenColor& pulse = plate_->ColorTween();
  pulse.fromR = 1.0f;
  pulse.fromG = 235.0f / 255.0f;
  pulse.fromB = 4.0f / 255.0f;
  pulse.toR = pulse.toG = 220.0f / 255.0f;
  pulse.toB = 120.0f / 255.0f;
  pulse.duration = 0.6f;
  pulse.delay = 0.0f;
  pulse.easing = EaseSmoothstep;
  pulse.loopMode = LoopPingPong;
}

// ---- The table ----

void ObbertFusionOrbTable::Build() {
  abilities_ = new ObbertFusionOrbRow(true);
  orbSlots_ = new ObbertFusionOrbRow(false);
  abilities_->Make();
  orbSlots_->Make();
  // Tree order: orb-slot row, abilities row.
  AddChild(abilities_);
  AddChild(orbSlots_);
  // Needs the plates of both rows, so it must come after both Make calls. With -1 no row has the
  // focus and both are at full alpha.
  SetRowFocus(-1);
}

// Moves the orb row up into the place of the abilities row when that one is not shown, leaving no
// gap. The visibility of the orb row is left to the caller.
void ObbertFusionOrbTable::PlaceOrbRow(bool withAbilities) {
  if (withAbilities) {
    abilities_->Show();
    orbSlots_->SetPosition(0.0f, 35.0f);
  } else {
    abilities_->Hide();
    orbSlots_->SetPosition(0.0f, 0.0f);
  }
}

void ObbertFusionOrbTable::SetItem(const IItemImpl* item, const IItemImpl* compared) {
  if (item == nullptr || item->IsUnidentified()) {
    abilities_->Hide();
    orbSlots_->Hide();
    return;
  }
  // Only equipment gets the abilities row. The orb row is shown explicitly afterwards, since an
  // earlier call without an item may have hidden it.
  PlaceOrbRow(item->IsEquipment());
  orbSlots_->Show();
  const std::vector<const OrbData*> otherAbilities = compared ? ItemAbilities(*compared) : std::vector<const OrbData*>{};
  const std::vector<const OrbData*> otherOrbs = compared ? ItemOrbs(*compared) : std::vector<const OrbData*>{};
  // Abilities beyond the number of icons are not shown in the table.
  const int n = std::min(item->GetNumAbilities(), ObbertFusionOrbRow::kIcons);
  for (int32_t i = 0; i < ObbertFusionOrbRow::kIcons; ++i) {
    ObbertFusionOrb* icon = abilities_->GetIcon(i);
    if (i >= n) {
      icon->Hide();
      continue;
    }
    icon->Show();
    // Passes null rather than the empty vector when there is no compared item; with the empty
    // vector each ability would be marked as absent from it.
    icon->SetOrb(CompareOrb(item->GetAbilityAt(i), compared ? &otherAbilities : nullptr, true));
  }
  const int slots = std::min(item->GetMaxOrbSlot(), ObbertFusionOrbRow::kIcons);
  const auto& orbs = item->GetOrbs();
  for (int32_t j = 0; j < ObbertFusionOrbRow::kIcons; ++j) {
    ObbertFusionOrb* icon = orbSlots_->GetIcon(j);
    if (j >= slots) {
      icon->Hide();
      continue;
    }
    icon->Show();
    // A slot past the end of the orb list gives a null orb, which draws as an empty slot. With
    // three slots and one orb, icon 0 shows the orb, icons 1 and 2 are empty slots, and the icons
    // after them are hidden.
    const OrbData* orb = static_cast<size_t>(j) < orbs.size() ? orbs[static_cast<size_t>(j)].get() : nullptr;
    icon->SetOrb(CompareOrb(orb, compared ? &otherOrbs : nullptr, false));
  }
}

// Shows given lists without a comparison. A null list hides its whole row, while an empty one
// keeps the row's plate and hides its icons. A null element in the orb list draws as an empty
// slot.
void ObbertFusionOrbTable::SetOrbs(const std::vector<const OrbData*>* abilities,
                                   const std::vector<const OrbData*>* orbs, bool dimmed) {
  PlaceOrbRow(abilities != nullptr);
  if (abilities != nullptr) {
    for (int32_t i = 0; i < ObbertFusionOrbRow::kIcons; ++i) {
      ObbertFusionOrb* icon = abilities_->GetIcon(i);
      if (static_cast<size_t>(i) >= abilities->size()) {
        icon->Hide();
        continue;
      }
      icon->Show();
      // The state is set to Equal because that is the one that draws no mark.
      icon->SetOrb(OrbCompareEntry{(*abilities)[static_cast<size_t>(i)], nullptr, OrbCompareEntry::Equal, true});
    }
  }
  if (orbs == nullptr) {
    orbSlots_->Hide();
    return;
  }
  orbSlots_->Show();
  for (int32_t j = 0; j < ObbertFusionOrbRow::kIcons; ++j) {
    ObbertFusionOrb* icon = orbSlots_->GetIcon(j);
    if (static_cast<size_t>(j) >= orbs->size()) {
      icon->Hide();
      continue;
    }
    icon->Show();
    icon->SetOrb(OrbCompareEntry{(*orbs)[static_cast<size_t>(j)], nullptr, OrbCompareEntry::Equal, false});
    // Dimming applies to orb slots only and follows SetOrb, which would otherwise bring the text
    // back.
    icon->SetDimmed(dimmed);
  }
}

// Row 0 is the abilities row, 1 the orb row, and a negative value means no focus. The focused row
// pulses from the start of its cycle at full alpha.
void ObbertFusionOrbTable::SetRowFocus(int32_t row) {
  ObbertFusionOrbRow* rows[2] = {abilities_, orbSlots_};
  for (int32_t i = 0; i < 2; ++i) {
    ObbertFusionOrbRow& r = *rows[i];
    TweenColor& pulse = r.GetPlate()->ColorTween();
    if (i == row) {
      pulse.Play();
      pulse.Seek(0.0f);
      r.SetAlpha(1.0f);
    } else {
      pulse.playing = false;
      // Stopping the pulse leaves the plate in whatever tint it had reached, so the colour is put
      // back to white.
      r.GetPlate()->SetColor(1.0f, 1.0f, 1.0f);
      // The other row is dimmed only when some row has the focus; with a negative row both stay at
      // 1.
      r.SetAlpha(row < 0 ? 1.0f : kCraftDimmedRowAlpha);
    }
  }
}

}  // namespace Orrin::UI

// ---- Orb details ----

namespace Orrin::UI {

namespace {

constexpr float kCraftRowDimAlpha = 0.6f;

TiledSprite* CraftTiled(const ScopedUITexture& atlas, const UvRect& rect, float w, float h) {
  UITextureHandle handle = atlas.Share();
  return new TiledSprite(0, handle, w, h, SpriteFrameDef{&rect, 0, 0, 0});
}

SlicedSprite* CraftSliced(const ScopedUITexture& texture, const SliceBox& source, const SliceBox& borders, float w,
                          float h) {
  UITextureHandle handle = texture.Share();
  return new SlicedSprite(0, handle, source, borders, w, h, 0);
}

// The type id is checked before the cast, and the && keeps the cast from running on an event of
// another type.
template <class Event>
bool CraftDetailsKey(const UIEvent& event, int32_t key) {
  return event.GetTypeId() == Event::kTypeId && static_cast<const Event&>(event).HasKey(key);
}

}  // namespace

void ObbertFusionOrbList::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  background_ = CraftTiled(atlas, craftart::kDetailsRowBackground, 400.0f, 38.0f);
  UITextureHandle handle = atlas.Share();
  background_->AddChild(new UISprite(0, handle, SpriteFrameDef{&craftart::kDetailsRowHighlight, 2.0f, 2.0f, 0}));
  // The same colours as the pulse of the table rows, rounded to three digits: 235/255 is 0.922 and
  // 120/255 is 0.471.
  TweenColor& pulse = background_->ColorTween();
  pulse.fromR = 1.0f;
  pulse.fromG = 0.922f;
  pulse.fromB = 0.016f;
  pulse.toR = pulse.toG = 0.863f;
  pulse.toB = 0.471f;
  pulse.duration = 0.6f;
  pulse.easing = EaseSmoothstep;
  pulse.loopMode = LoopPingPong;
  name_ = new TextLabel(0, UIServices::getInstance().Font(1), 0, 0, 0, false, false);
  name_->SetPosition(59.0f, 5.0f);
  icon_ = new ObbertFusionOrb();
  // The parts of an orb are anchored at their middle, so this is its centre: 19 is half the
  // background's height of 38.
  icon_->SetPosition(36.0f, 19.0f);
  // Tree order: background, name, icon.
  AddChild(icon_);
  AddChild(name_);
  AddChild(background_);
}

// An entry without an orb leaves the row as it was. Each call for the selected row restarts its
// pulse, so the highlight begins anew after a cursor move.
void ObbertFusionOrbList::SetRow(const OrbCompareEntry& entry, bool selected) {
  if (entry.orb == nullptr) return;
  TweenColor& pulse = background_->ColorTween();
  if (selected) {
    pulse.Play();
    pulse.Seek(0.0f);
    background_->SetAlpha(1.0f);
  } else {
    pulse.playing = false;
    background_->SetColor(1.0f, 1.0f, 1.0f);
    background_->SetAlpha(kCraftRowDimAlpha);
  }
  name_->SetText(entry.orb->GetNameText());
  icon_->SetOrb(entry);
}

void ObbertFusionOrbDetailsFrame::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  auto* dimmer = new GradientSprite(0, kCanvasWidth, kCanvasHeight, 0xFF000000u, 0xFF000000u, 1);
  dimmer->SetAlpha(0.5f);
  SlicedSprite* window = CraftSliced(frames, craftart::kOuterFrame, SliceBox{30, 30, 30, 30}, 1080.0f, 650.0f);
  window->SetPosition(100.0f, 35.0f);
  auto* description = new GradientSprite(0, 590.0f, 500.0f, 0xFF008060u, 0xFF80FFC0u, 1);
  // The two panels meet without a gap: the list covers x 130 to 560 and this one 560 to 1150.
  // Together they are 1020 wide, the width of the title plate, whose lower edge at 65 + 90 = 155
  // is their top.
  description->SetPosition(560.0f, 155.0f);
  description->AddChild(CraftTiled(atlas, craftart::kWindowPattern, 590.0f, 500.0f));
  {
    UITextureHandle handle = atlas.Share();
    auto* decoration = new UISprite(0, handle, SpriteFrameDef{&craftart::kShadow, 0, 0, 0});
    decoration->SetPosition(398.0f, 304.0f);
    description->AddChild(decoration);
  }
  auto* list = new GradientSprite(0, 430.0f, 500.0f, 0xFF001721u, 0xFF00494Fu, 1);
  list->SetPosition(130.0f, 155.0f);
  list->AddChild(CraftTiled(atlas, craftart::kListPattern, 430.0f, 500.0f));

  TiledSprite* comparison = CraftTiled(atlas, craftart::kInnerPattern, 570.0f, 200.0f);
  comparison->SetPosition(570.0f, 445.0f);
  // The frame stands out by 9 on each side: 570 + 18 = 588 wide and 200 + 18 = 218 high, hence the
  // offset of -9.
  SlicedSprite* comparisonFrame = CraftSliced(frames, craftart::kInnerFrame, SliceBox{10, 10, 10, 10}, 588.0f, 218.0f);
  comparisonFrame->SetPosition(-9.0f, -9.0f);
  auto* line = new GradientSprite(0, 570.0f, 1.0f, 0xFF000000u, 0xFF000000u, 1);
  line->SetPosition(0.0f, 100.0f);
  UITextureHandle handle = atlas.Share();
  auto* arrow = new UISprite(0, handle, SpriteFrameDef{&craftart::kDetailsArrow, 0, 0, 0});
  comparison->AddChild(arrow);
  comparison->AddChild(line);
  comparison->AddChild(comparisonFrame);
  comparisonBox_ = comparison;

  // Takes the place of the lower half of the comparison box: 445 + 200 and 545 + 100 both end at
  // 645. UpdateDescription shows exactly one of the two boxes.
  TiledSprite* single = CraftTiled(atlas, craftart::kInnerPattern, 570.0f, 100.0f);
  single->SetPosition(570.0f, 545.0f);
  SlicedSprite* singleFrame = CraftSliced(frames, craftart::kInnerFrame, SliceBox{10, 10, 10, 10}, 588.0f, 118.0f);
  singleFrame->SetPosition(-9.0f, -9.0f);
  single->AddChild(singleFrame);
  singleBox_ = single;

  firstText_ = new TextLabel(0, UIServices::getInstance().Font(1), 0, 0, 0, false, false);
  secondText_ = new TextLabel(0, UIServices::getInstance().Font(1), 0, 0, 0, false, false);
  caption_ = new ObbertFusionCaptionLabel();
  caption_->SetPosition(568.0f, 250.0f);
  selectedName_ = new ObbertFusionNameLabel(0);
  selectedName_->SetPosition(580.0f, 175.0f);
  scrollBar_ = new UIScrollBar();
  scrollBar_->SetPosition(545.0f, 165.0f);
  scrollBar_->SetTrack(CraftSliced(atlas, kScrollTrackRect, SliceBox{5, 5, 5, 5}, 10.0f, 480.0f));
  scrollBar_->SetThumb(CraftSliced(atlas, kScrollThumbRect, SliceBox{4, 4, 4, 4}, 8.0f, 8.0f));
  auto* grid = new UIGrid(430.0f, 40.0f, 1, false);
  grid->SetPosition(130.0f, 166.0f);
  // Created from the last to the first because the grid places the child added last first, which
  // puts row 0 at the top.
  for (int32_t i = kRows - 1; i >= 0; --i) {
    rows_[static_cast<size_t>(i)] = new ObbertFusionOrbList();
    grid->AddChild(rows_[static_cast<size_t>(i)]);
  }
  SlicedSprite* titlePlate = CraftSliced(atlas, craftart::kTitlePlate, SliceBox{460, 45, 15, 45}, 1020.0f, 90.0f);
  titlePlate->SetPosition(130.0f, 65.0f);
  equipLine_ = new ObbertFusionEquipLabel();
  equipLine_->SetPosition(577.0f, 115.0f);
  itemName_ = new ObbertFusionNameLabel(1);
  itemName_->SetPosition(150.0f, 90.0f);
  // Added from the last in tree order to the first.
  for (UIObject* node : std::initializer_list<UIObject*>{itemName_, equipLine_, titlePlate, grid, scrollBar_,
                                                         selectedName_, caption_, firstText_, secondText_, single,
                                                         comparison, list, description, window, dimmer}) {
    AddChild(node);
  }
}

// The help bar lies elsewhere in the tree, so the search starts from the topmost parent. It may
// not be found, which OnActivate allows for. The pane then hides itself and waits for an opening
// message.
void ObbertFusionOrbDetailsFrame::OnTreeBuilt() {
  UIObject* top = this;
  while (top->GetParent() != nullptr) top = top->GetParent();
  helpBar_ = static_cast<ObbertFusionHelpBar*>(top->FindById(ObbertFusionHelpBar::kClassId));
  Hide();
}

void ObbertFusionOrbDetailsFrame::OnActivate() {
  if (helpBar_ != nullptr) helpBar_->SetMode(ObbertFusionHelpBar::LineOrbDetails);
}

// Lists the abilities first, then the orbs. An unidentified item, or one whose name is to be
// withheld, yields no entries, so its properties are not given away. The entries point at orbs of
// both items and are read again on cursor moves, so these orbs must live until the entries are
// rebuilt.
void ObbertFusionOrbDetailsFrame::BuildEntries(const IItemImpl* item, const IItemImpl* compared, bool unknownName) {
  entries_.clear();
  if (item != nullptr && !unknownName && !item->IsUnidentified()) {
    const std::vector<const OrbData*> otherAbilities =
        compared ? ItemAbilities(*compared) : std::vector<const OrbData*>{};
    const std::vector<const OrbData*> otherOrbs = compared ? ItemOrbs(*compared) : std::vector<const OrbData*>{};
    for (const OrbData* ability : ItemAbilities(*item)) {
      entries_.push_back(CompareOrb(ability, compared ? &otherAbilities : nullptr, true));
    }
    for (const OrbData* orb : ItemOrbs(*item)) entries_.push_back(CompareOrb(orb, compared ? &otherOrbs : nullptr, false));
  }
  count_ = static_cast<int32_t>(entries_.size());
  // An empty list would divide by zero, so it gets a full thumb.
  scrollBar_->SetThumbRatio(count_ > 0 ? static_cast<float>(kRows) / static_cast<float>(count_) : 1.0f);
  if (cursor_ >= count_) top_ = cursor_ = 0;
}

// The entries are built before the rows and the description, which both read them, and the cursor
// goes back to the first entry for each newly opened item.
void ObbertFusionOrbDetailsFrame::Refresh(const IItemImpl* item, const IItemImpl* compared, bool unknownName) {
  itemName_->SetItem(item, unknownName);
  equipLine_->SetItem(item, compared);
  BuildEntries(item, compared, unknownName);
  top_ = cursor_ = 0;
  UpdateRows();
  UpdateDescription();
}

void ObbertFusionOrbDetailsFrame::UpdateRows() {
  for (int32_t i = 0; i < kRows; ++i) {
    ObbertFusionOrbList* row = rows_[static_cast<size_t>(i)];
    const int32_t index = top_ + i;
    if (index < count_) {
      row->Show();
      row->SetRow(entries_[static_cast<size_t>(index)], index == cursor_);
    } else {
      row->Hide();
    }
  }
  // Runs from 0 on the first page to 1 when the last entry is in the bottom row. The check also
  // keeps the divisor from being zero when the list just fits.
  if (count_ > kRows) scrollBar_->SetScrollPosition(static_cast<float>(top_) / static_cast<float>(count_ - kRows));
}

void ObbertFusionOrbDetailsFrame::UpdateDescription() {
  // Reached when there are no entries: the single box stays as an empty panel and everything that
  // describes an orb is hidden.
  if (cursor_ < 0 || cursor_ >= count_) {
    singleBox_->Show();
    comparisonBox_->Hide();
    selectedName_->SetOrb(nullptr, false);
    caption_->Hide();
    firstText_->Hide();
    secondText_->Hide();
    return;
  }
  const OrbCompareEntry& e = entries_[static_cast<size_t>(cursor_)];
  selectedName_->SetOrb(&e, false);
  caption_->Show();
  caption_->SetOrb(e.orb);
  // Two texts are needed only when the compared item has the same type of orb with another value:
  // its text goes in the upper half, that of the shown item in the lower. Equal and Absent orbs
  // use the single box.
  if (e.state == OrbCompareEntry::OtherValue) {
    singleBox_->Hide();
    comparisonBox_->Show();
    if (e.match != nullptr) {
      firstText_->Show();
      firstText_->SetPosition(626.0f, 450.0f);
      firstText_->SetText(e.match->GetText());
    } else {
      firstText_->Hide();
    }
    secondText_->Show();
    secondText_->SetPosition(626.0f, 550.0f);
    secondText_->SetText(e.orb->GetText());
  } else {
    singleBox_->Show();
    comparisonBox_->Hide();
    firstText_->Show();
    firstText_->SetPosition(576.0f, 550.0f);
    firstText_->SetText(e.orb->GetText());
    secondText_->Hide();
  }
}

// Needs at least one entry, which OnEvent checks; with none, moving up would set the cursor to -1.
// The cases keep the cursor inside the visible rows, as UpdateRows highlights it only there.
void ObbertFusionOrbDetailsFrame::Move(int32_t key) {
  const int32_t n = count_;
  switch (key) {
    case MenuCursorDown:
      if (cursor_ >= n - 1) {
        cursor_ = top_ = 0;
      } else {
        ++cursor_;
        if (cursor_ >= top_ + kRows) top_ = cursor_ - kRows + 1;
      }
      break;
    case MenuCursorUp:
      if (cursor_ <= 0) {
        cursor_ = n - 1;
        // Wrapping to the end shows the last full page, or starts at 0 when the list is shorter
        // than a page.
        top_ = n - std::min(n, kRows);
      } else {
        --cursor_;
        if (cursor_ < top_) top_ = cursor_;
      }
      break;
    case MenuCursorRight:
      if (n <= kRows) {
        cursor_ = n - 1;
      } else if (top_ < n - kRows || cursor_ < n - 1) {
        top_ += kRows;
        cursor_ += kRows;
        if (top_ >= n - kRows) {
          top_ = n - kRows;
          if (cursor_ >= n) cursor_ = n - 1;
        }
      }
      break;
    case MenuCursorLeft:
      if (n <= kRows) {
        cursor_ = 0;
      } else if (top_ > 0 || cursor_ > 0) {
        top_ -= kRows;
        cursor_ -= kRows;
        if (top_ < 0) {
          top_ = 0;
          cursor_ = std::max(cursor_, 0);
        }
      }
      break;
    default: return;
  }
  UpdateRows();
  UpdateDescription();
  UIServices::getInstance().PlaySe(SoundCursor);
}

bool ObbertFusionOrbDetailsFrame::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const UIEvent& e = *event;
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto& focus = static_cast<const EvtSetFocusMsg&>(e);
    // Focus messages with other request ids are ignored, so they neither reopen the pane nor
    // replace the stored sender.
    if (focus.requestId != kOpen && focus.requestId != kOpenUnknownName) return false;
    returnTarget_ = focus.sender;
    // The two arguments carry item pointers, so a sender must put nothing else in them. The second
    // may be null when there is nothing to compare.
    Refresh(reinterpret_cast<const IItemImpl*>(focus.argument1), reinterpret_cast<const IItemImpl*>(focus.argument2),
            focus.requestId == kOpenUnknownName);
    Show();
    return false;
  }
  // The cursor moves on repeat events, cancel on the key-down event. The count guards Move, while
  // an empty list can still be closed.
  if (e.GetTypeId() == EvtVKeyRepeat::kTypeId && count_ > 0) {
    for (int32_t key : {MenuCursorDown, MenuCursorUp, MenuCursorRight, MenuCursorLeft}) {
      if (CraftDetailsKey<EvtVKeyRepeat>(e, key)) {
        Move(key);
        // One event moves the cursor once at most, even if it carries several direction keys; down
        // is tried first.
        break;
      }
    }
  } else if (CraftDetailsKey<EvtVKeyDown>(e, MenuCancel)) {
    UIServices::getInstance().PlaySe(SoundCancel);
    // Hidden before the answer is sent, so the opener finds the pane already gone when it handles
    // kClosed.
    Hide();
    if (returnTarget_ != nullptr) {
      returnTarget_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, returnTarget_, kClosed));
    }
  }
  return false;
}

}  // namespace Orrin::UI
