/*
 * Builds a party member's panel from atlas pieces and number labels, then fills it from a
 * character snapshot. Build creates the nodes with sample values and must come before SetActor,
 * which picks the face picture, writes the numbers and hands each row its item through SetEquip.
 * The nodes are reused from one result to the next, so the fill code sets both sides of a choice:
 * what one member hides, the next shows again. The appear animation runs as separate tweens on the
 * panel and on its rows, the rows staggered by index.
 */
#include "game/ui/result/resultactorstatus.h"

#include <array>
#include <cstddef>
#include <iterator>

#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/art/characterportraits.h"
#include "game/art/menuframes.h"
#include "game/state/rankingtable.h"
#include "game/ui/hud/hudframeart.h"
#include "game/ui/hud/hudvalues.h"
#include "game/ui/numberlabel.h"
#include "game/ui/result/resultnodes.h"
#include "game/ui/result/resultart.h"
#include "game/ui/textlabel.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

// The item lists' category icons (weapon to material) as frames.
constexpr std::array<UvRect, menuframes::kCategoryIconCount> MakeResultIconRects() {
  std::array<UvRect, menuframes::kCategoryIconCount> rects{};
  for (size_t i = 0; i < rects.size(); ++i) {
    // The icons are consecutive entries of kRowIcons from CategoryIconFirst on, so a category's
    // number is also its index in the result.
    const auto& r = menuframes::kRowIcons[menuframes::CategoryIconFirst + i];
    rects[i] = UvRect{r.left, r.top, r.right, r.bottom};
  }
  return rects;
}
constexpr std::array<UvRect, menuframes::kCategoryIconCount> kResultIconRects = MakeResultIconRects();
constexpr std::array<SpriteFrameDef, menuframes::kCategoryIconCount> MakeResultIconFrames() {
  std::array<SpriteFrameDef, menuframes::kCategoryIconCount> frames{};
  // Each frame keeps the address of its rectangle, so the rectangles must be a constant that
  // outlives this function, not a local of it.
  for (size_t i = 0; i < frames.size(); ++i) frames[i] = SpriteFrameDef{&kResultIconRects[i], 0.0f, 0.0f, 0};
  return frames;
}
constexpr std::array<SpriteFrameDef, menuframes::kCategoryIconCount> kResultIconFrames = MakeResultIconFrames();

// The second bitmap font for the item names.
constexpr int kEquipNameFont = 1;
constexpr int32_t kEquipNameSpacing = 3;
constexpr float kEquipIconScale = 0.75f;
constexpr float kFaceScale = 0.666f;
constexpr float kDefeatedFaceShade = 96.0f / 255.0f;

// Row places: level number, name and icon of row 0; each later row 20 px
// right and 60 px down.
constexpr float kRowStepX = 20.0f;
// The plates in kEquipRowPieces have the same steps built into their places, so a change here
// needs one there. Row 2's level number lands at x 160 + 2 * 20 = 200, y 125 + 2 * 60 = 245.
constexpr float kRowStepY = 60.0f;
constexpr float kEquipLevelX = 160.0f, kEquipLevelY = 125.0f;
constexpr float kEquipNameX = 174.0f, kEquipNameY = 105.0f;
constexpr float kEquipIconX = 125.0f, kEquipIconY = 120.0f;

// Plates beneath what is written on them; the overlay over the face.
constexpr float kPlateDepth = -1.0f;
// One step below the row plates, which lie on top of the panel's background.
constexpr float kBackgroundDepth = -2.0f;
constexpr float kOverlayDepth = 1.0f;

// The place is the number's right end, so a longer value grows to the left: HP ends at x 391
// whether it has one digit or four.
constexpr ResultNumberLayout kPanelLevelLayout{NumberLabel::kDigitsLarge, 9, false, 197, 10, 99};
constexpr ResultNumberLayout kPanelHpLayout{NumberLabel::kDigitsLarge, 9, false, 391, 10, 1234};
constexpr ResultNumberLayout kPanelMaxHpLayout{NumberLabel::kDigitsMedium, 9, false, 462, 20, 9999};
constexpr ResultNumberLayout kPanelPowerLayout{NumberLabel::kDigitsMedium, 2, false, 204, 50, 99};
constexpr ResultNumberLayout kPanelMaxPowerLayout{NumberLabel::kDigitsMedium, 2, false, 247, 50, 99};
constexpr ResultNumberLayout kPanelSatietyLayout{NumberLabel::kDigitsMedium, 3, false, 387, 50, 99};
constexpr ResultNumberLayout kPanelMaxSatietyLayout{NumberLabel::kDigitsMedium, 3, false, 445, 50, 99};

}  // namespace

const SpriteFrameDef* ResultEquipIcon(int32_t category) {
  if (category < 0 || category >= menuframes::kCategoryIconCount) return nullptr;
  // Tags get null whatever the range check says, so a caller has to test the result before using
  // it.
  if (category == static_cast<int32_t>(eItemCategory::Tag)) return nullptr;
  return &kResultIconFrames[static_cast<size_t>(category)];
}

EquipStatus::EquipStatus(int32_t row) : UIObject(0, true), Tweener<EquipStatus>(this), row_(row) {}

EquipStatus::~EquipStatus() = default;

void EquipStatus::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, ResultArt::kResultTexture, kAtlasLoadFlags);
  const ScopedUITexture icons(kMenuTextureGroup, HudArt::kUntrimTexture, kAtlasLoadFlags);
  // A row outside 0..2 is laid out as row 0, which also keeps the kEquipRowPieces index below in
  // range; row_ itself keeps the value it was given.
  const int32_t row = row_ >= 0 && row_ < kRows ? row_ : 0;
  const float dx = kRowStepX * static_cast<float>(row);
  const float dy = kRowStepY * static_cast<float>(row);

  level_ = MakeHudNumber(NumberLabel::kDigitsSmall, 3);
  level_->SetAnchor(AnchorRight);
  level_->SetPosition(kEquipLevelX + dx, kEquipLevelY + dy);
  level_->SetValue(99);

  name_ = new TextLabel(0, UIServices::getInstance().Font(kEquipNameFont), kEquipNameSpacing, 0, 0, false, false);
  name_->SetAnchor(AnchorLeft);
  name_->SetPosition(kEquipNameX + dx, kEquipNameY + dy);

  UITextureHandle handle = icons.Share();
  // The dereference relies on the weapon category having an icon. The picture is a first frame for
  // SetEquip to overwrite.
  icon_ = new UISprite(0, handle, *ResultEquipIcon(static_cast<int32_t>(eItemCategory::Weapon)));
  icon_->SetAnchor(AnchorCentreMiddle);
  icon_->SetScale(kEquipIconScale, kEquipIconScale);
  icon_->SetPosition(kEquipIconX + dx, kEquipIconY + dy);

  handle = atlas.Share();
  // No position is set: the two pieces carry the row's offset themselves, such as the plate of row
  // 1 at 95 + 20 = 115, 90 + 60 = 150.
  background_ = new UISprite(0, handle, ResultArt::kEquipRowPieces[row], 2);
  background_->SetDepth(kPlateDepth);

  // AddChild puts a child first: added last to first.
  AddChild(background_);
  AddChild(icon_);
  AddChild(name_);
  AddChild(level_);
}

void EquipStatus::SetEquip(const IItemImpl* item) {
  if (level_ == nullptr) return;  // not built
  if (item == nullptr) {
    icon_->Hide();
    level_->Hide();
    name_->Hide();
    return;
  }
  // Everything is shown before parts are hidden again below, so a row that was empty, or held an
  // item without an icon or a level, recovers on the next call.
  icon_->Show();
  level_->Show();
  name_->Show();

  if (const SpriteFrameDef* frame = ResultEquipIcon(static_cast<int32_t>(item->GetCategory()))) {
    // The frame is replaced in place, and the geometry has to be rebuilt from it before the new
    // icon can appear.
    icon_->frames_[0] = SpriteFrame::From(*frame);
    icon_->BuildGeometry();
  } else {
    icon_->Hide();
  }

  // Only equipment has a level; anything else in a slot shows none.
  const CEquipImpl* equip = AsEquipment(item);
  if (equip != nullptr) {
    // A negative level counts as 0. Cast directly, -1 would become 4294967295, which passes the
    // maximum level test below.
    const uint32_t level = equip->level_ > 0 ? static_cast<uint32_t>(equip->level_) : 0;
    level_->SetValue(level);
    // The maximum itself counts as reached: with a maximum of 30, level 30 gets the special colour
    // and 29 stays white.
    SetNodeColour(*level_, level >= equip->GetMaxLevel() ? kHudMaxLevelColour : kHudWhite);
  } else {
    level_->Hide();
  }
  name_->SetText(item->GetName());
}

void EquipStatus::PlayAppear(float delay) {
  PlayResultAppear(*this, kAppearShift, 0.0f, ActorStatus::kAppearSeconds, delay);
}

void EquipStatus::FinishAppear() { FinishResultAppear(*this); }

ActorStatus::ActorStatus() : UIObject(0, true), Tweener<ActorStatus>(this) {}

ActorStatus::~ActorStatus() = default;

void ActorStatus::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, ResultArt::kResultTexture, kAtlasLoadFlags);

  level_ = MakeResultNumber(kPanelLevelLayout);
  hp_ = MakeResultNumber(kPanelHpLayout);
  maxHp_ = MakeResultNumber(kPanelMaxHpLayout);
  power_ = MakeResultNumber(kPanelPowerLayout);
  maxPower_ = MakeResultNumber(kPanelMaxPowerLayout);
  satiety_ = MakeResultNumber(kPanelSatietyLayout);
  maxSatiety_ = MakeResultNumber(kPanelMaxSatietyLayout);

  UITextureHandle handle = atlas.Share();
  satietyCaption_ = new UISprite(0, handle, ResultArt::kSatietyCaption);
  handle = atlas.Share();
  auto* background = new UISprite(0, handle, ResultArt::kStatusBackground);
  background->SetDepth(kBackgroundDepth);
  handle = atlas.Share();
  portraitOverlay_ = new UISprite(0, handle, ResultArt::kPortraitOverlay);
  portraitOverlay_->SetDepth(kOverlayDepth);
  UITextureHandle none;
  // The face starts with neither a texture nor a frame of its own; SetActor supplies both.
  face_ = new UISprite(0, none);
  face_->SetScale(kFaceScale, kFaceScale);
  face_->SetPosition(10.0f, 12.0f);
  for (int32_t row = 0; row < EquipStatus::kRows; ++row) rows_[row] = new EquipStatus(row);

  // AddChild puts a child first: added last to first.
  UIObject* const children[] = {level_,     hp_,         maxHp_,           power_,    maxPower_,
                                satiety_,   maxSatiety_, satietyCaption_,  background, portraitOverlay_,
                                face_,      rows_[0],    rows_[1],         rows_[2]};
  // The unsigned index is tested before it is decremented, so the loop visits 13 down to 0 and
  // stops without wrapping.
  for (size_t i = std::size(children); i-- > 0;) AddChild(children[i]);
}

void ActorStatus::SetActor(const CharacterSnapshot& member, bool isPlayer) {
  if (face_ == nullptr) return;  // not built
  const bool defeated = member.hp == 0;
  int32_t picture = kResultFaceAlive;
  if (defeated) {
    portraitOverlay_->Show();
    face_->SetColor(kDefeatedFaceShade, kDefeatedFaceShade, kDefeatedFaceShade);
    picture = kResultFaceDefeated;
  } else {
    // The branch for a living member undoes both changes of the other one, since the panel may
    // have shown a defeated member before.
    portraitOverlay_->Hide();
    face_->SetColor(1.0f, 1.0f, 1.0f);
  }

  const int32_t type = member.actorType;
  const UvRect rect = GetCharacterFaceFrame(type, picture, 0);
  const ScopedUITexture sheet(kMenuTextureGroup, GetCharacterFaceSheet(type, StoredCharacterVariant(type), 0),
                              kAtlasLoadFlags);
  face_->SetTexture(sheet.get());
  // Replaces whatever frames there were with exactly one, so it works on the first call, when
  // there are none, and on later ones.
  face_->frames_.assign(1, SpriteFrame{rect.left, rect.top, rect.right, rect.bottom, 0.0f, 0.0f, 0});
  face_->BuildGeometry();

  SetLabelValue(*level_, member.level);
  SetLabelValue(*maxHp_, member.maxHp);
  SetLabelValue(*hp_, member.hp);
  SetLabelValue(*power_, member.power);
  SetLabelValue(*maxPower_, member.maxPower);
  SetLabelValue(*satiety_, member.satiety);
  SetLabelValue(*maxSatiety_, member.maxSatiety);

  // A partner's satiety numbers were written above as well; they are just not drawn.
  for (UIObject* node : {static_cast<UIObject*>(satiety_), static_cast<UIObject*>(maxSatiety_),
                         static_cast<UIObject*>(satietyCaption_)}) {
    if (isPlayer) {
      node->SetVisible();
    } else {
      node->SetInvisible();
    }
  }

  for (int32_t row = 0; row < EquipStatus::kRows; ++row) {
    // The first three item slots map to the rows by index. A null slot gives an empty row, and the
    // row stores no pointer to the item.
    rows_[row]->SetEquip(member.items[static_cast<size_t>(row)].get());
  }
}

void ActorStatus::PlayAppear(float delay) {
  PlayResultAppear(*this, kAppearShift, 0.0f, kAppearSeconds, delay);
  for (int32_t row = 0; row < EquipStatus::kRows; ++row) {
    rows_[row]->PlayAppear(delay + kRowDelay * static_cast<float>(row));
  }
}

void ActorStatus::FinishAppear() {
  FinishResultAppear(*this);
  for (EquipStatus* row : rows_) {
    // The rows are null until Build, so finishing an unbuilt panel skips them.
    if (row != nullptr) row->FinishAppear();
  }
}

}  // namespace Orrin::UI
