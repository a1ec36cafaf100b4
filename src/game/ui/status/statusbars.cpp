/*
 * Builds the status screen's name bar and its selectable bars, and moves the focus between those.
 * A focused bar offers a direction key to its linked neighbour as an EvtSetFocusMsg and hands
 * key-down events to its own OnKeyDown. The bars carry out no choice themselves: gaining the focus
 * and MenuOk become messages to the ancestors, which carry the sender or its id. Build creates the
 * child nodes, so it must run before the setters can show anything. Links between bars are plain
 * pointers, and a linked bar has to outlive its use as a neighbour.
 */
#include "game/ui/status/statusbars.h"

#include <cstddef>

#include "game/actor/actor.h"
#include "game/actor/actorstatus.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/ui/hud/hudvalues.h"
#include "game/ui/numberlabel.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "vx/system/logging.h"

namespace Orrin::UI {

namespace {

using statusart::StatusFrameId;

// The game manager's fonts by number: titles, labels, small text.
constexpr int kStatusTitleFont = 0;
constexpr int kStatusLabelFont = 1;
constexpr int kStatusSmallFont = 2;

// Draw depths above the plates (the tree draws lower depths first; 0 by
// default): texts, the level, then icons and marks.
constexpr float kStatusTextDepth = 2.0f;
constexpr float kStatusLevelDepth = 1.0f;
constexpr float kStatusIconDepth = 15.0f;

// A focused bar's highlight turns yellow and opaque; an idle one is white
// and faded.
constexpr float kBarIdleAlpha = 0.6f;
void ShowBarHighlight(UIObject& node, bool focused) {
  if (focused) {
    node.SetColor(1.0f, 1.0f, 0.0f);
    node.SetAlpha(1.0f);
  } else {
    node.SetColor(1.0f, 1.0f, 1.0f);
    node.SetAlpha(kBarIdleAlpha);
  }
}

TextLabel* MakeStatusLabel(int font) {
  auto* label = new TextLabel(0, UIServices::getInstance().Font(font), 0, 0, 0, false, false);
  label->SetDepth(kStatusTextDepth);
  return label;
}

// The bars' plate: the untrimmed atlas's choice plate at the width, as low
// as its borders.
SlicedSprite* MakeChoicePlate(float top, float width) {
  // The borders run left, top, right, bottom. The piece is 280 by 58 texels, so 214 + 54 leaves a
  // 12-texel middle to make up the width, and a top of 40 with the bottom 18 takes the whole
  // height.
  return MakeStatusSlicedSprite(statusart::ChoicePlate, SliceBox{214.0f, top, 54.0f, 18.0f}, width, 0.0f);
}

// The meaning of the argument depends on the request: an item pointer, a slot or an operation
// index, each cast to an integer. A receiver must check the request before casting it back.
void NotifyAncestors(UIObject& sender, uint32_t request, uintptr_t argument) {
  sender.SendEventToAncestors(std::make_shared<EvtSetFocusMsg>(&sender, nullptr, request, argument));
}

// The level shown in the maximum-level colour.
constexpr float kMaxLevelR = 0xF5 / 255.0f;
constexpr float kMaxLevelG = 0x8E / 255.0f;
constexpr float kMaxLevelB = 0x8D / 255.0f;

// The icon of an item category; StatusFrameCount for a category without one.
StatusFrameId CategoryIcon(eItemCategory category) {
  switch (category) {
    case eItemCategory::Weapon: return statusart::IconWeapon;
    case eItemCategory::Shield: return statusart::IconArmor;
    case eItemCategory::Amulet: return statusart::IconAccessory;
    case eItemCategory::Food: return statusart::IconFood;
    case eItemCategory::Drug: return statusart::IconMedicine;
    case eItemCategory::Card: return statusart::IconSpell;
    case eItemCategory::Sukima: return statusart::IconSukima;
    case eItemCategory::Orb: return statusart::IconSeal;
    case eItemCategory::Other: return statusart::IconMisc;
    case eItemCategory::Material: return statusart::IconMaterial;
    default: return statusart::StatusFrameCount;
  }
}

constexpr StatusFrameId kSlotCaptions[3] = {statusart::WeaponCaption, statusart::ArmorCaption,
                                            statusart::AccessoryCaption};
// This table and the two of text keys below are read with the same operation index, so their
// entries must stay in the same order.
constexpr StatusFrameId kCommandIcons[OperationInfo::kBarCount] = {
    statusart::CommandAccompany, statusart::CommandAttack, statusart::CommandExplore, statusart::CommandStay};
constexpr const char* kOperationNameKeys[OperationInfo::kBarCount] = {
    "const_g_pszOperationName_0", "const_g_pszOperationName_1", "const_g_pszOperationName_2",
    "const_g_pszOperationName_3"};
constexpr const char* kOperationInfoKeys[OperationInfo::kBarCount] = {
    "const_g_pszOperationInfo_0", "const_g_pszOperationInfo_1", "const_g_pszOperationInfo_2",
    "const_g_pszOperationInfo_3"};

}  // namespace

// --- Pieces ---

UISprite* MakeStatusSprite(statusart::StatusFrameId frame) {
  const ScopedUITexture atlas(kMenuTextureGroup, statusart::Frame(frame).texture, kAtlasLoadFlags);
  // The scoped atlas ends with this function, so the sprite is given a handle from Share() and not
  // the scoped object's pointer.
  UITextureHandle handle = atlas.Share();
  return new UISprite(0, handle, statusart::FrameDef(frame));
}

SlicedSprite* MakeStatusSlicedSprite(statusart::StatusFrameId frame, const SliceBox& borders, float width,
                                     float height) {
  const ScopedUITexture atlas(kMenuTextureGroup, statusart::Frame(frame).texture, kAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  const UvRect& r = statusart::Frame(frame).rect;
  return new SlicedSprite(0, handle, SliceBox{r.left, r.top, r.right, r.bottom}, borders, width, height, 0);
}

// Changes only the rectangle and the quad's corner, not the texture. The new frame must therefore
// come from the same atlas as the one the sprite was made with: the item icons and marks all lie
// in kUntrimTexture, both name plates in kTrimTexture.
void SetStatusSpriteFrame(UISprite& sprite, statusart::StatusFrameId frame) {
  sprite.frames_.assign(1, SpriteFrame::From(statusart::FrameDef(frame)));
  sprite.BuildGeometry();
}

// --- SelectableObject ---

SelectableObject::SelectableObject(int32_t id) : UIObject(id, true), moveSound_(SoundCursor) {}

void SelectableObject::SetNeighbour(Direction direction, SelectableObject* neighbour) {
  if (direction < 0 || direction >= DirectionCount) return;
  neighbours_[static_cast<size_t>(direction)] = neighbour;
}

void SelectableObject::SetNeighbours(SelectableObject* up, SelectableObject* down, SelectableObject* left,
                                     SelectableObject* right) {
  // The order must match the values of Direction, by which the array is indexed, and the order of
  // kDirectionKeys in OnEvent.
  neighbours_ = {up, down, left, right};
}

SelectableObject* SelectableObject::GetNeighbour(Direction direction) const {
  if (direction < 0 || direction >= DirectionCount) return nullptr;
  return neighbours_[static_cast<size_t>(direction)];
}

void SelectableObject::SetFocused(bool focused) {
  // Only a real change goes on to OnFocusChanged, so setting the same state twice sends the
  // ancestors no second message.
  if (focused == focused_) return;
  focused_ = focused;
  OnFocusChanged(focused);
}

// The bar's own active state is not enough: one inactive node anywhere up to the root makes it
// unreachable, as when the panel holding it is switched off.
bool SelectableObject::IsReachable() const {
  for (const UIObject* n = this; n != nullptr; n = n->GetParent()) {
    if (!n->IsActive()) return false;
  }
  return true;
}

// Returns true when the event was used. Repeat and key-down events count only while the bar is
// focused, a focus request only while it is not, so a bar that already has the focus refuses
// another request.
bool SelectableObject::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const uint32_t type = event->GetTypeId();
  if (focused_ && type == EvtVKeyRepeat::kTypeId) {
    const auto& keys = static_cast<const EvtVKeyRepeat&>(*event);
    static constexpr int32_t kDirectionKeys[DirectionCount] = {MenuCursorUp, MenuCursorDown, MenuCursorLeft,
                                                               MenuCursorRight};
    for (int32_t d = 0; d < DirectionCount; ++d) {
      // Directions are tried in the order up, down, left, right and the first one held decides.
      // With up and left held together the bar goes up, and if it has no upper neighbour the event
      // is left unused without trying left.
      if (!keys.HasKey(kDirectionKeys[d])) continue;
      SelectableObject* next = neighbours_[static_cast<size_t>(d)];
      if (next == nullptr) return false;
      // The neighbour reports its focus before this bar reports the loss. One
      // that cannot take it (hidden) leaves the focus here.
      if (!next->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, nullptr, kButtonKeysRequest))) return false;
      SetFocused(false);
      if (moveSound_ != kNoSound) UIServices::getInstance().PlaySe(moveSound_);
      return true;
    }
    return false;
  }
  if (focused_ && type == EvtVKeyDown::kTypeId) return OnKeyDown(static_cast<const EvtVKeyDown&>(*event));
  if (!focused_ && type == EvtSetFocusMsg::kTypeId &&
      static_cast<const EvtSetFocusMsg&>(*event).requestId == kButtonKeysRequest) {
    // Refusing here makes the sender's SendEventTo fail, which is what lets the sending bar keep
    // its focus.
    if (!IsReachable()) return false;
    SetFocused(true);
    return true;
  }
  return false;
}

// --- EquipBar ---

EquipBar::EquipBar(int32_t id, int32_t slot) : SelectableObject(id), slot_(slot) {}

void EquipBar::Build() {
  name_ = MakeStatusLabel(kStatusLabelFont);
  name_->SetPosition(76.0f, 26.0f);
  level_ = MakeHudNumber(NumberLabel::kDigitsSmall, 9);
  level_->SetPosition(46.0f, 34.0f);
  level_->SetValue(99);
  level_->SetDepth(kStatusLevelDepth);
  levelCaption_ = MakeStatusSprite(statusart::EquipLevelCaption);
  levelCaption_->SetPosition(16.0f, 38.0f);
  // A slot outside 0..2 shows the amulet's caption.
  const size_t captionSlot = slot_ >= 0 && slot_ < 3 ? static_cast<size_t>(slot_) : 2;
  UISprite* slotCaption = MakeStatusSprite(kSlotCaptions[captionSlot]);
  slotCaption->SetPosition(62.0f, 4.0f);
  // The weapon icon and the blessed mark are only starting frames; SetItem swaps or hides them to
  // suit the item.
  icon_ = MakeStatusSprite(statusart::IconWeapon);
  icon_->SetPosition(30.0f, 32.0f);
  icon_->SetDepth(kStatusIconDepth);
  mark_ = MakeStatusSprite(statusart::MarkBlessed);
  mark_->SetPosition(10.0f, 47.0f);
  mark_->SetDepth(kStatusIconDepth);
  UISprite* circle = MakeStatusSprite(statusart::ChoiceCircle);
  highlight_ = MakeChoicePlate(37.0f, 443.0f);
  highlight_->SetPosition(27.0f, 4.0f);
  highlight_->SetAlpha(kBarIdleAlpha);
  AddHudChildren(*this, {name_, level_, levelCaption_, slotCaption, icon_, mark_, circle, highlight_});
}

// The bar keeps the bare pointer and sends it out each time it gains the focus, so SetItem must be
// called again before the item goes away. Called before Build, it stores the item but fills no
// labels. A bar that is already focused does not announce the new item.
void EquipBar::SetItem(IItemImpl* item) {
  item_ = item;
  if (name_ == nullptr) return;  // not built yet
  if (item == nullptr) {
    name_->SetText(GetConstText("StatusRoot_270"));
    icon_->Hide();
    level_->Hide();
    mark_->Hide();
    return;
  }
  name_->SetText(item->GetNameText());
  // Only equipment has a level; anything else in a slot shows none.
  if (const CEquipImpl* equip = AsEquipment(item)) {
    level_->Show();
    SetLabelValue(*level_, equip->level_);
    // The sign is tested before the cast: a level of -1 would turn into 4294967295 and count as
    // the maximum.
    const bool atMax = equip->level_ >= 0 && static_cast<uint32_t>(equip->level_) >= equip->GetMaxLevel();
    if (atMax) {
      level_->SetColor(kMaxLevelR, kMaxLevelG, kMaxLevelB);
    } else {
      level_->SetColor(1.0f, 1.0f, 1.0f);
    }
  } else {
    level_->Hide();
  }
  // Blessed is tested first, so an item with both flags shows the blessed mark.
  if (item->HasFlags(ItemStateFlags::Blessed)) {
    SetStatusSpriteFrame(*mark_, statusart::MarkBlessed);
    mark_->Show();
  } else if (item->HasFlags(ItemStateFlags::Cursed)) {
    SetStatusSpriteFrame(*mark_, statusart::MarkCursed);
    mark_->Show();
  } else {
    mark_->Hide();
  }
  // The frozen icon takes the place of the category's, whatever the category is.
  const StatusFrameId icon =
      item->HasFlags(ItemStateFlags::Frozen) ? statusart::IconFrozen : CategoryIcon(item->GetCategory());
  // StatusFrameCount is one past the last entry of kFrames, so it must be caught before
  // SetStatusSpriteFrame looks it up.
  if (icon == statusart::StatusFrameCount) {
    icon_->Hide();
  } else {
    SetStatusSpriteFrame(*icon_, icon);
    icon_->Show();
  }
}

void EquipBar::OnFocusChanged(bool focused) {
  if (highlight_ != nullptr) ShowBarHighlight(*highlight_, focused);
  // For an empty slot the argument is 0, from the null item, so the ancestors hear of the focus in
  // that case too.
  if (focused) NotifyAncestors(*this, kSelectEquipBarRequest, reinterpret_cast<uintptr_t>(item_));
}

bool EquipBar::OnKeyDown(const EvtVKeyDown& event) {
  if (!event.HasKey(MenuOk)) return false;
  NotifyAncestors(*this, kOpenEquipWindowRequest, static_cast<uintptr_t>(static_cast<intptr_t>(slot_)));
  return true;
}

// --- OperationBar ---

OperationBar::OperationBar(int32_t index) : SelectableObject(kClassId), index_(index) {}

void OperationBar::Build() {
  const bool known = index_ >= 0 && index_ < OperationInfo::kBarCount;
  // An index outside the table falls back to 0 only to keep the lookups in range; the texts are
  // then left empty and the icon hidden, so nothing of operation 0 shows.
  const auto i = static_cast<size_t>(known ? index_ : 0);
  name_ = MakeStatusLabel(kStatusLabelFont);
  name_->SetPosition(61.0f, 4.0f);
  name_->SetText(known ? GetConstText(kOperationNameKeys[i]) : "");
  description_ = MakeStatusLabel(kStatusSmallFont);
  description_->SetPosition(86.0f, 31.0f);
  description_->SetText(known ? GetConstText(kOperationInfoKeys[i]) : "");
  currentTag_ = MakeStatusSprite(statusart::CurrentOperationTag);
  currentTag_->SetPosition(245.0f, 7.0f);
  UISprite* question = MakeStatusSprite(statusart::QuestionBox);
  question->SetPosition(59.0f, 31.0f);
  icon_ = MakeStatusSprite(kCommandIcons[i]);
  icon_->SetPosition(30.0f, 30.0f);
  icon_->SetDepth(kStatusIconDepth);
  if (!known) icon_->Hide();
  UISprite* circle = MakeStatusSprite(statusart::ChoiceCircle);
  circle->SetPosition(-1.0f, -1.0f);
  // The marker and the highlight are the same plate at the same place but follow different states:
  // the marker goes with SetCurrent, the highlight with the focus. A bar can thus be current
  // without being focused, and the other way round.
  marker_ = MakeChoicePlate(40.0f, 343.0f);
  marker_->SetPosition(27.0f, 1.0f);
  marker_->SetColor(84.0f / 255.0f, 1.0f, 217.0f / 255.0f);
  highlight_ = MakeChoicePlate(40.0f, 343.0f);
  highlight_->SetPosition(27.0f, 1.0f);
  highlight_->SetAlpha(kBarIdleAlpha);
  AddHudChildren(*this, {name_, description_, currentTag_, question, icon_, circle, marker_, highlight_});
}

void OperationBar::SetCurrent(bool current) {
  if (currentTag_ == nullptr) return;
  // The casts give the list one element type, as the two nodes are of different classes.
  for (UIObject* node : {static_cast<UIObject*>(currentTag_), static_cast<UIObject*>(marker_)}) {
    if (current) {
      node->Show();
    } else {
      node->Hide();
    }
  }
}

// No separate flag is kept: the tag's visibility is the state, so the tag should be shown and
// hidden only through SetCurrent.
bool OperationBar::IsCurrent() const { return currentTag_ != nullptr && currentTag_->IsVisible(); }

void OperationBar::OnFocusChanged(bool focused) {
  if (highlight_ != nullptr) ShowBarHighlight(*highlight_, focused);
  // Request 0 asks for nothing in particular; the message still tells the ancestors which bar now
  // has the focus.
  if (focused) NotifyAncestors(*this, 0, 0);
}

bool OperationBar::OnKeyDown(const EvtVKeyDown& event) {
  if (!event.HasKey(MenuOk)) return false;
  // The bar does not mark itself as current. The mark moves when MarkOperation or
  // MarkStoredOperation is called with the new value in place.
  NotifyAncestors(*this, kSetOperationRequest, static_cast<uintptr_t>(static_cast<intptr_t>(index_)));
  return true;
}

// --- BackBar ---

BackBar::BackBar() : SelectableObject(kClassId) {}

void BackBar::Build() {
  label_ = MakeStatusLabel(kStatusLabelFont);
  label_->SetPosition(86.0f, 651.0f);
  label_->SetText(GetConstText("StatusRoot_336"));
  sprite_ = MakeStatusSprite(statusart::ReturnPlate);
  sprite_->SetPosition(-4.0f, 646.0f);
  sprite_->SetAlpha(kBarIdleAlpha);
  AddHudChildren(*this, {label_, sprite_});
}

void BackBar::OnFocusChanged(bool focused) {
  if (sprite_ != nullptr) ShowBarHighlight(*sprite_, focused);
  if (focused) NotifyAncestors(*this, 0, 0);
}

bool BackBar::OnKeyDown(const EvtVKeyDown& event) {
  if (!event.HasKey(MenuOk)) return false;
  SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(GetId(), EvtCloseRequestMsg::kCancelled));
  return true;
}

// --- OperationInfo ---

OperationInfo::OperationInfo() : UIObject(0, true) {}

void OperationInfo::Build() {
  UISprite* header = MakeStatusSprite(statusart::HeadTactics);
  header->SetPosition(-4.0f, 98.0f);
  for (int32_t i = 0; i < kBarCount; ++i) {
    auto* bar = new OperationBar(i);
    // The bars stand 55 apart, at y 133, 188, 243 and 298.
    bar->SetPosition(10.0f, 133.0f + 55.0f * static_cast<float>(i));
    bars_[static_cast<size_t>(i)] = bar;
  }
  // The four bars are written out here, so a change of kBarCount has to be made in this list as
  // well as in the tables above.
  AddHudChildren(*this, {header, bars_[0], bars_[1], bars_[2], bars_[3]});
}

OperationBar* OperationInfo::GetBar(int32_t index) const {
  return index >= 0 && index < kBarCount ? bars_[static_cast<size_t>(index)] : nullptr;
}

void OperationInfo::MarkOperation(const CActor& actor) { MarkOperationIndex(actor.partnerTactics_); }

void OperationInfo::MarkStoredOperation(const CharacterEquipment& entry) { MarkOperationIndex(entry.behaviourOrder); }

// Each bar is set or cleared, so at most one stays marked. A value that matches no bar, such as
// -1, clears them all.
void OperationInfo::MarkOperationIndex(int32_t operation) {
  for (int32_t i = 0; i < kBarCount; ++i) {
    if (OperationBar* bar = bars_[static_cast<size_t>(i)]) bar->SetCurrent(i == operation);
  }
}

// Runs in index order, so going from bar 3 to bar 1 sends the message for bar 1 while bar 3 is
// still focused. An index outside the range takes the focus from every bar. Unlike a focus
// request, this does not ask whether the bar is reachable.
void OperationInfo::FocusBar(int32_t index) {
  for (int32_t i = 0; i < kBarCount; ++i) {
    if (OperationBar* bar = bars_[static_cast<size_t>(i)]) bar->SetFocused(i == index);
  }
}

// Must follow Build, as bars not yet made are skipped. Links run outwards only: bar 0 leads up to
// above and bar 3 down to below, but the way back from those two is for the caller to set. Earlier
// left and right links are overwritten with null.
void OperationInfo::LinkBars(SelectableObject* above, SelectableObject* below) {
  for (int32_t i = 0; i < kBarCount; ++i) {
    OperationBar* bar = bars_[static_cast<size_t>(i)];
    if (bar == nullptr) continue;
    SelectableObject* up = i == 0 ? above : bars_[static_cast<size_t>(i - 1)];
    SelectableObject* down = i == kBarCount - 1 ? below : bars_[static_cast<size_t>(i + 1)];
    bar->SetNeighbours(up, down, nullptr, nullptr);
  }
}

// OnEvent goes by focused_ alone when keys arrive, so the focus is dropped here to keep a bar of a
// switched-off panel from answering them.
void OperationInfo::OnDeactivate() {
  for (OperationBar* bar : bars_) {
    if (bar != nullptr) bar->SetFocused(false);
  }
}

// --- NameBar ---

NameBar::NameBar() : UIObject(0, true) {}

void NameBar::Build() {
  name_ = MakeStatusLabel(kStatusTitleFont);
  // This position and the plate's are provisional; SetName centres both anew for each name.
  name_->SetPosition(614.0f, 25.0f);
  plate_ = MakeStatusSprite(statusart::PlayerPlate);
  plate_->SetPosition(500.0f, 35.0f);
  frame_ = MakeStatusSlicedSprite(statusart::NameFrame, SliceBox{43.0f, 27.0f, 43.0f, 27.0f}, 658.0f, 0.0f);
  frame_->SetPosition(311.0f, 21.0f);
  AddHudChildren(*this, {name_, plate_, frame_});
}

void NameBar::SetName(int32_t actorType, bool isPlayer) {
  if (name_ == nullptr) return;  // not built yet
  if (actorType < 0 || actorType >= ActorTypeCount) {
    VX_LOG_ERROR << "NameBar: actor type " << actorType << " has no name (types 0.." << ActorTypeCount - 1 << ")";
    name_->SetText("");
  } else {
    name_->SetText(ActorStatusTable::Instance().GetFullName(actorType));
  }
  // The plate's frame and the name's text must both be set before the measuring below, which reads
  // their widths. It also ensures that frames_ has a front entry.
  SetStatusSpriteFrame(*plate_, isPlayer ? statusart::PlayerPlate : statusart::PartnerPlate);
  const UIRect& text = name_->GetTextRect();
  const float nameWidth = text.maxX - text.minX;
  const float plateWidth = plate_->frames_.front().right - plate_->frames_.front().left;
  // Centres plate, gap and name as one group. On a canvas 1280 wide, with a plate of 100 and a
  // name of 200, x is 490 less half of kGap, and the name starts at x + 100 + kGap. A name too
  // wide for the canvas makes x negative.
  const float x = (kCanvasWidth - (nameWidth + plateWidth + kGap)) / 2.0f;
  plate_->SetPosition(x, 35.0f);
  name_->SetPosition(x + plateWidth + kGap, 25.0f);
}

}  // namespace Orrin::UI
