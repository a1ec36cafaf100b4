/*
 * Shows the level and experience of a party member or of one piece of his equipment over a themed
 * picture. The row given to the constructor decides whether Build makes a face or a slot icon, and
 * later whether Update goes through ShowCharacter or ShowEquipment. Update reads the member from
 * the HUD state each time, and the outcome decides whether the values are shown. The last name,
 * actor type and item category are remembered so that text, face and icon are renewed on a change.
 * OnEvent deals with the picture alone.
 */
#include "game/ui/hud/crossmenuexpframe.h"

#include <algorithm>

#include "game/actor/actor.h"
#include "game/actor/experience.h"
#include "game/item/equipimpl.h"
#include "game/art/characterportraits.h"
#include "game/ui/hud/hudframeart.h"
#include "game/ui/hud/hudframeskins.h"
#include "game/ui/hud/hudrects.h"
#include "game/ui/hud/hudskin.h"
#include "game/ui/hud/hudstate.h"
#include "game/ui/hud/hudvalues.h"
#include "game/ui/numberlabel.h"
#include "game/ui/textlabel.h"
#include "game/ui/uievent.h"
#include "game/ui/uisprite.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

// The third of the game's fonts: names.
constexpr int kExpFrameNameFont = 2;
constexpr int32_t kExpFrameNameSpacing = 3;
constexpr int32_t kExpFrameLevelDigits = 9;
constexpr int32_t kExpFrameValueDigits = 20;

// Where the parts sit inside the frame, left column then right column.
struct ExpFrameLayout {
  float faceX, faceY, iconX, iconY, nameX, nameY, levelX, levelY, spanX, spanY, progressX, progressY;
};
// Entry 0 is the left column and entry 1 the right. Both use the same heights and differ in their
// horizontal places.
constexpr ExpFrameLayout kExpFrameLayouts[2] = {
    {30, 30, 12, 14, 59, 3, 128, 26, 380, 38, 280, 33},
    {410, 30, 392, 14, 372, 3, 122, 26, 370, 38, 272, 33},
};

// What lies above the threshold, 0 below it.
uint64_t Above(uint64_t value, uint64_t threshold) { return value > threshold ? value - threshold : 0; }

}  // namespace

CrossMenuExpFrame::CrossMenuExpFrame(int32_t member, int32_t row, bool leftColumn, const HudState* state)
    : UIObject(0, true), Tweener<CrossMenuExpFrame>(this), state_(state), member_(member), row_(row),
      leftColumn_(leftColumn) {}

void CrossMenuExpFrame::Build() {
  // Until the first theme: the default theme's piece on the common atlas.
  const ScopedUITexture common(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  UITextureHandle handle = common.Share();
  picture_ = new UISprite(0, handle);
  // The left column takes frameA and the right column frameB. OnEvent makes the same choice, and
  // the two must agree.
  if (const HudFramePairSkin* theme = CrossMenuExpFrameSkins().Find(HudCharacter::Talvo, HudSkinQuery{})) {
    picture_->frames_.push_back(SpriteFrame::From(leftColumn_ ? *theme->frameA : *theme->frameB));
  }

  UIObject* faceOrIcon = nullptr;
  if (row_ == kCharacterRow) {
    UITextureHandle none;
    // The face starts without a texture, since the sheet depends on the actor. ShowCharacter
    // supplies it for the first actor it sees.
    face_ = new UISprite(0, none);
    face_->SetAnchor(AnchorCentreMiddle);
    faceOrIcon = face_;
  } else {
    const ScopedUITexture icons(kMenuTextureGroup, HudArt::kUntrimTexture, kAtlasLoadFlags);
    UITextureHandle iconHandle = icons.Share();
    icon_ = new UISprite(0, iconHandle, HudArt::kEquipWeaponIcon);
    faceOrIcon = icon_;
  }
  name_ = new TextLabel(0, UIServices::getInstance().Font(kExpFrameNameFont), kExpFrameNameSpacing, 0, 0, false, false);
  // A name in the right column ends at its position and grows to the left, so a long one does not
  // run over the face.
  if (!leftColumn_) name_->SetAnchor(AnchorRight);
  level_ = MakeHudNumber(NumberLabel::kDigitsLarge, kExpFrameLevelDigits);
  span_ = MakeHudNumber(NumberLabel::kDigitsSmall, kExpFrameValueDigits, true);
  progress_ = MakeHudNumber(NumberLabel::kDigitsMedium, kExpFrameValueDigits, true);
  for (NumberLabel* number : {level_, span_, progress_}) number->SetAnchor(AnchorRight);

  AddHudChildren(*picture_, {name_, level_, span_, progress_});
  // The picture first, the face or icon over it.
  AddHudChildren(*this, {picture_, faceOrIcon});
}

void CrossMenuExpFrame::Start() {
  const ExpFrameLayout& l = kExpFrameLayouts[leftColumn_ ? 0 : 1];
  picture_->SetPosition(0, 0);
  if (face_ != nullptr) {
    face_->SetPosition(l.faceX, l.faceY);
    face_->SetScale(kFaceScale, kFaceScale);
  }
  if (icon_ != nullptr) icon_->SetPosition(l.iconX, l.iconY);
  name_->SetPosition(l.nameX, l.nameY);
  level_->SetPosition(l.levelX, l.levelY);
  span_->SetPosition(l.spanX, l.spanY);
  progress_->SetPosition(l.progressX, l.progressY);
  // The values stay hidden until an Update finds something to show.
  ShowValues(false);
}

void CrossMenuExpFrame::ShowValues(bool shown) {
  // The picture is not in this list, so an empty row still shows its frame.
  for (UIObject* node : {static_cast<UIObject*>(GetFaceOrIcon()), static_cast<UIObject*>(name_),
                         static_cast<UIObject*>(level_), static_cast<UIObject*>(span_),
                         static_cast<UIObject*>(progress_)}) {
    if (node == nullptr) continue;
    if (shown) {
      node->Show();
    } else {
      node->Hide();
    }
  }
}

void CrossMenuExpFrame::SetName(const std::string& name) {
  // The flag is needed for the first call: shownName_ starts out empty, so an empty first name
  // would pass for one already shown.
  if (nameShown_ && name == shownName_) return;
  shownName_ = name;
  nameShown_ = true;
  name_->SetText(shownName_);
}

// The actor's experience is a running total, so the threshold of his level is taken off. With 1000
// needed for this level, 1500 for the next and 1200 gained, the span is 500 and the progress 200.
// A negative level counts as 0.
void CrossMenuExpFrame::ShowCharacter(CActor& actor) {
  SetName(actor.GetName());
  const uint32_t level = actor.level_ > 0 ? static_cast<uint32_t>(actor.level_) : 0;
  const uint64_t threshold = ExpForLevel(level);
  level_->SetValue(level);
  span_->SetValue(Above(ExpForLevel(level + 1), threshold));
  progress_->SetValue(Above(actor.exp_, threshold));
  const int32_t type = actor.actorType_;
  // The numbers above can change at any time and are set before this return. The face depends on
  // the type and is loaded again when that changes.
  if (type == cachedActorType_) return;
  const ScopedUITexture sheet(kMenuTextureGroup, GetCharacterFaceSheet(type, StoredCharacterVariant(type), 0),
                              kAtlasLoadFlags);
  face_->SetTexture(sheet.get());
  const UvRect rect = GetCharacterFaceFrame(type, kFacePicture, 0);
  // The single frame replaces whatever was there, and the geometry is built afterwards so that it
  // uses the new rectangle.
  face_->frames_.assign(1, SpriteFrame{rect.left, rect.top, rect.right, rect.bottom, 0.0f, 0.0f, 0});
  face_->BuildGeometry();
  cachedActorType_ = type;
}

// Returns false when the slot holds no equipment, and Update then hides the values. Row 0 is the
// character, so row 1 maps to equipment slot 0.
bool CrossMenuExpFrame::ShowEquipment(CActor& actor) {
  const CEquipImpl* item = AsEquipment(actor.GetEquipment(static_cast<eEquipSlot>(row_ - 1)));
  if (item == nullptr) return false;
  const int32_t category = static_cast<int32_t>(item->GetCategory());
  if (category != iconCategory_) {
    iconCategory_ = category;
    // A category without an icon leaves the list empty. Rebuilding the geometry even then removes
    // the previous item's icon.
    icon_->frames_.clear();
    if (const SpriteFrameDef* piece = HudEquipSlotIcon(category)) icon_->frames_.push_back(SpriteFrame::From(*piece));
    icon_->BuildGeometry();
  }
  SetName(item->GetName());
  const uint32_t level = item->level_ > 0 ? static_cast<uint32_t>(item->level_) : 0;
  const uint64_t threshold = item->GetNecessaryExp(level);
  level_->SetValue(level);
  // The level is white while the item can still rise and takes the other colour from its maximum
  // level on.
  SetNodeColour(*level_, level < item->GetMaxLevel() ? kHudWhite : kHudMaxLevelColour);
  span_->SetValue(Above(item->GetNecessaryExp(level + 1), threshold));
  progress_->SetValue(Above(item->exp_, threshold));
  return true;
}

void CrossMenuExpFrame::Update(float frameTime) {
  CActor* actor = state_ != nullptr ? state_->Member(member_) : nullptr;
  bool shown = false;
  if (actor != nullptr) {
    if (row_ == kCharacterRow) {
      ShowCharacter(*actor);
      shown = true;
    } else if (row_ > kCharacterRow && row_ < kRowCount) {
      shown = ShowEquipment(*actor);
    }
  }
  // The values are filled in before they are shown, so a row that reappears does not show its old
  // contents.
  ShowValues(shown);
  // This override hides the Tweener's own Update, so that one is called by name. It runs with no
  // member present too, which keeps the frame's tweens moving.
  Tweener<CrossMenuExpFrame>::Update(frameTime);
}

bool CrossMenuExpFrame::OnEvent(const std::shared_ptr<UIEvent>& event) {
  // The event can arrive before Build has made the picture, and there is nothing to theme then.
  if (event->GetTypeId() != EvtChangeActor::kTypeId || picture_ == nullptr) return false;
  const int32_t character = static_cast<const EvtChangeActor&>(*event).actorType;
  // Clearing first means that a character without a theme gets an empty picture and not the
  // previous character's. The else branch rebuilds the geometry to make that visible.
  picture_->frames_.clear();
  const HudSkinQuery query = HudStateSkinQuery(state_);
  if (const HudFramePairSkin* theme = CrossMenuExpFrameSkins().Find(character, query)) {
    SetSpriteSkin(*picture_, theme->texture, leftColumn_ ? theme->frameA : theme->frameB, 1);
  } else {
    picture_->BuildGeometry();
  }
  return false;
}

}  // namespace Orrin::UI
