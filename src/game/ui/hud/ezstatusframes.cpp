/*
 * Draws the compact status display: a small bar that follows the player on the map, a barrage
 * gauge, the player's corner panel and a partner's panel. EzPlayerStatusFrame owns the first two
 * as children of its picture, while EzPartnerStatusFrame stands alone. Each class creates its
 * nodes in Build, places them in Start and copies the actor's current values in Update, so Build
 * has to run first. They all read the same HudState and look the actor up anew each time.
 * EvtChangeActor changes only artwork, and no handler here consumes it.
 */
#include "game/ui/hud/ezstatusframes.h"

#include "game/actor/actor.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/art/characterportraits.h"
#include "game/state/gamedata.h"
#include "game/ui/hud/bullethellframe.h"
#include "game/ui/hud/conditionballoon.h"
#include "game/ui/hud/faceframe.h"
#include "game/ui/hud/hudart.h"
#include "game/ui/hud/hudskin.h"
#include "game/ui/hud/hudstate.h"
#include "game/ui/hud/hudvalues.h"
#include "game/ui/numberlabel.h"
#include "game/ui/skewsprite.h"
#include "game/ui/uievent.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

// Corner panel: level plate, power plate, barrage plate.
HudFrameTableSkin MakeEzPlayerSkin(const HudSkinArt& art, HudSkinStore& store) {
  const SpriteFrameDef* frames = store.Frames({{&art.Piece(eHudPiece::PlayerLevelMin), 5, 6, 0},
                                               {&art.Piece(eHudPiece::Power), 5, 40, 0},
                                               {&art.Piece(eHudPiece::ShotFrameMin), 9, 75, 0}});
  // The count has to match the frames listed above, since the pointer carries no length.
  return {frames, 3, art.texture};
}

HudFrameTableSkin MakeEzPartnerSkin(const HudSkinArt& art, HudSkinStore& store) {
  // These offsets carry the panel out to x 1152 and beyond by themselves; the positions in
  // EzPartnerStatusFrame::Start use the same coordinates.
  const SpriteFrameDef* frames = store.Frames({{&art.Piece(eHudPiece::PartnerFace), 1154, 6, 0},
                                               {&art.Piece(eHudPiece::Power), 1152, 165, 0}});
  return {frames, 2, art.texture};
}

const SpriteFrameDef kEzPlayerBeds[] = {{&kHudArtLevelGaugeBed, 11, 29, 0}, {&kHudArtShotGaugeEffectMin, 48, 98, 0}};
// The status bar's offsets are relative to a point that follows the player, hence the negative
// values; the corner and partner panels use fixed places.
const SpriteFrameDef kEzBarBackdrop{&kHudArtBarMin, -66, -29, 0};
const SpriteFrameDef kEzBarBeds{&kHudArtBarMinEffect, -60.5f, -8, 0};
const SpriteFrameDef kEzPartnerPlate{&kHudArtPartnerHpGaugeMin, 1154, 131, 0};
const SpriteFrameDef kEzPartnerBeds[] = {{&kHudArtPartnerHpGaugeEffectMin, 1160, 151, 0},
                                         {&kHudArtPartnerLevelGaugeBed, 1175, 28, 0}};

// A sprite on the common atlas with the frames given.
UISprite* MakeEzCommonSprite(const SpriteFrameDef* frames, size_t count) {
  const ScopedUITexture atlas(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  // The sprite gets a shared handle of its own, as the scoped one ends with this function.
  UITextureHandle handle = atlas.Share();
  return new UISprite(0, handle, frames, count);
}

// A sprite taking the skin's texture and frames.
UISprite* MakeEzSkinSprite(const HudFrameTableSkin& skin) {
  const ScopedUITexture texture(kMenuTextureGroup, skin.texture, kAtlasLoadFlags);
  UITextureHandle handle = texture.Share();
  return new UISprite(0, handle, skin.frames, static_cast<size_t>(skin.count));
}

// The skin's texture and frames; a character without one shows no picture.
void ApplyEzSkin(UISprite& picture, const HudFrameTableSkin* skin) {
  if (skin != nullptr) {
    SetSpriteSkin(picture, skin->texture, skin->frames, skin->count);
    return;
  }
  // Rebuilding from the emptied list removes the previous character's picture; clearing the frames
  // alone would not touch the geometry already built.
  picture.frames_.clear();
  picture.BuildGeometry();
}

}  // namespace

const HudFrameTableSkin* FindEzPlayerSkin(int32_t actorType, const HudSkinQuery& query) {
  // Made on the first call and kept for later ones. Find can return null for a character without a
  // skin, which ApplyEzSkin handles.
  static const HudSkinTable<HudFrameTableSkin> table(HudSkinDomains::WithoutForm, MakeEzPlayerSkin);
  return table.Find(actorType, query);
}

const HudFrameTableSkin* FindEzPartnerSkin(int32_t actorType, const HudSkinQuery& query) {
  // Set up with the WithForm domain, unlike the player's table, so the two tables cannot be
  // exchanged.
  static const HudSkinTable<HudFrameTableSkin> table(HudSkinDomains::WithForm, MakeEzPartnerSkin);
  return table.Find(actorType, query);
}

// --- EzPlayerStatusBar ---

EzPlayerStatusBar::EzPlayerStatusBar(const HudState* state) : UIObject(0, true), state_(state) {}

void EzPlayerStatusBar::Build() {
  // The backdrop is the parent of all the other parts, so moving or hiding it takes the gauges and
  // numbers along.
  backdrop_ = MakeEzCommonSprite(&kEzBarBackdrop, 1);
  beds_ = MakeEzCommonSprite(&kEzBarBeds, 1);
  hpBar_ = MakeHudGauge(102.7f, 10.0f);
  satietyBar_ = MakeHudGauge(102.7f, 6.0f);
  hpNumber_ = MakeHudNumber(NumberLabel::kDigitsSmall, 9);
  maxHpNumber_ = MakeHudNumber(NumberLabel::kDigitsSmall, 9);
  satietyNumber_ = MakeHudNumber(NumberLabel::kDigitsSmall, 3);
  maxSatietyNumber_ = MakeHudNumber(NumberLabel::kDigitsSmall, 3);
  // The gauges first: the numbers stand over them.
  AddHudChildren(*backdrop_,
                 {hpBar_, satietyBar_, beds_, hpNumber_, maxHpNumber_, satietyNumber_, maxSatietyNumber_});
  AddChild(backdrop_);
}

void EzPlayerStatusBar::Start() {
  // In this table entry 0 is used for health, 1 for satiety and 2 for experience. The satiety
  // colour is set only here, while the health colour is worked out again in Update.
  const HudColour& hp = kHudGaugeColours[0];
  const HudColour& satiety = kHudGaugeColours[1];
  PlaceHudNode(*hpBar_, -52, -8, AnchorLeftTop);
  hpBar_->SetColor(hp.r, hp.g, hp.b);
  PlaceHudNode(*satietyBar_, -57, 3, AnchorLeftTop);
  satietyBar_->SetColor(satiety.r, satiety.g, satiety.b);
  PlaceHudNode(*hpNumber_, -4, -32, AnchorRight);
  PlaceHudNode(*maxHpNumber_, kMaxHpRightX, kMaxHpY, AnchorRight);
  PlaceHudNode(*satietyNumber_, -4, 5, AnchorRight);
  PlaceHudNode(*maxSatietyNumber_, 39, 5, AnchorRight);
}

void EzPlayerStatusBar::Update(float /*frameTime*/) {
  CActor* player = state_ != nullptr ? state_->Player() : nullptr;
  // Without a player the last values stay on display; nothing is hidden here.
  if (player == nullptr) return;
  UpdateHpDisplay(player->hp_, player->maxHp_, *hpNumber_, *maxHpNumber_, *hpBar_);
  UpdateValuePairWithBar(player->satiety_, player->maxSatiety_, *satietyNumber_, *maxSatietyNumber_, *satietyBar_);
  // Runs after the values are written and gets the gauge and both numbers, so that the low-health
  // warning can colour them together.
  UpdateHpGaugeColour(*hpBar_, *hpNumber_, *maxHpNumber_, player->hp_, player->maxHp_, kLowHealthRatio,
                      HudHpGaugeColour(player->actorType_, HudActorForm(player)), kHudWarningRed, kHudBlinkTime,
                      true);
  // The maximum's anchor may differ from the one set in Start, and each anchor needs its own x:
  // kMaxHpRightX is the label's right edge, kMaxHpLeftX the place for the other case. This has to
  // follow the display update above.
  maxHpNumber_->SetPosition(maxHpNumber_->GetAnchor() == AnchorRight ? kMaxHpRightX : kMaxHpLeftX, kMaxHpY);
}

// Converts the player's map position into this node's local position: add the fixed offset,
// subtract the camera's corner to get a screen position, then subtract the parent's world
// position. With the offset left out, a player at x 1000, a camera corner at 700 and a parent at 5
// give 295.
void EzPlayerStatusBar::PrepareDraw() {
  CActor* player = state_ != nullptr ? state_->Player() : nullptr;
  const CDungeonCamera* camera = state_ != nullptr && state_->map != nullptr ? state_->map->GetCamera() : nullptr;
  if (player == nullptr) return;
  float x = player->pixelPos_.x + kOffsetX;
  float y = player->pixelPos_.y + kOffsetY;
  // Without a camera the map position is used as the screen position.
  if (camera != nullptr) {
    x -= camera->GetCorner().x;
    y -= camera->GetCorner().y;
  }
  // SetPosition takes a place relative to the parent, here the corner picture, so the parent's own
  // position must come off or it would count twice.
  if (UIObject* parent = GetParent()) {
    const auto [px, py] = parent->GetWorldPosition();
    x -= px;
    y -= py;
  }
  SetPosition(x, y);  // marks the subtree only when it moved
}

// --- EzBulletHellFrame ---

EzBulletHellFrame::EzBulletHellFrame(const HudState* state) : UIObject(0, true), state_(state) {}

int32_t EzBulletHellFrame::SelectedSlot() const {
  // The remainder maps a barrageKind of kSlotCount or more back onto the existing slots; without
  // game data slot 0 is used.
  return state_ != nullptr && state_->game != nullptr ? state_->game->barrageKind % BulletHellFrame::kSlotCount : 0;
}

void EzBulletHellFrame::Build() {
  // The Talvo entry must exist in the table, because its texture and icon are read without a test.
  // It only serves until the first layout for the real character.
  const HudBulletSkin* fallback = BulletHellSkins().Find(HudCharacter::Talvo, {});
  const ScopedUITexture skin(kMenuTextureGroup, fallback->texture, kAtlasLoadFlags);
  UITextureHandle iconHandle = skin.Share();
  const SpriteFrameDef icon{&fallback->IconRect(0, -1), 0, 0, 0};
  icon_ = new UISprite(0, iconHandle, icon);
  usesNumber_ = MakeHudNumber(NumberLabel::kDigitsSmall, 9);
  powerGauge_ = MakeHudGauge(88.0f, 6.0f);
  powerGauge_->SetColor(kHudPowerGaugeColour.r, kHudPowerGaugeColour.g, kHudPowerGaugeColour.b);
  AddHudChildren(*this, {icon_, usesNumber_, powerGauge_});
}

void EzBulletHellFrame::Start() {
  PlaceHudNode(*usesNumber_, 141, 77, AnchorRight);
  powerGauge_->SetPosition(52, 98);
  icon_->SetPosition(3, 72);
}

void EzBulletHellFrame::Update(float /*frameTime*/) {
  CActor* player = state_ != nullptr ? state_->Player() : nullptr;
  if (player == nullptr) return;
  // The two null arguments stand for parts this small gauge does not have. Dereferencing state_ is
  // valid here because a player was found through it.
  RefreshBarrageNumbers(nullptr, *usesNumber_, nullptr, *powerGauge_, player, *state_);
  // Catches a changed slot or character without waiting for an event, and spares the sprite an
  // update on every other frame.
  if (shownType_ != player->actorType_ || shownSlot_ != SelectedSlot()) ApplyCharacterLayout(player->actorType_);
}

bool EzBulletHellFrame::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() != EvtChangeActor::kTypeId) return false;
  // Applied without comparing against shownType_, since the look can change while the actor type
  // stays the same.
  ApplyCharacterLayout(static_cast<const EvtChangeActor&>(*event).actorType);
  return false;
}

void EzBulletHellFrame::ApplyCharacterLayout(int32_t actorType) {
  const int32_t slot = SelectedSlot();
  // The icon of the slot itself: the easy gauge ignores a behaviour's per-slot picture.
  if (const HudBulletSkin* skin = BulletHellSkins().Find(actorType, HudStateSkinQuery(state_))) {
    const SpriteFrameDef icon{&skin->IconRect(slot, -1), 0, 0, 0};
    SetSpriteSkin(*icon_, skin->texture, &icon, 1);
  }
  // Recorded even when no skin was found, so Update does not repeat the search every frame; the
  // icon then stays as it was.
  shownType_ = actorType;
  shownSlot_ = slot;
}

// --- EzPlayerStatusFrame ---

EzPlayerStatusFrame::EzPlayerStatusFrame(const HudState* state) : UIObject(0, true), state_(state) {}

void EzPlayerStatusFrame::Build() {
  // Before the first actor change: the main character's default skin.
  framePicture_ = MakeEzSkinSprite(*FindEzPlayerSkin(HudCharacter::Talvo, {}));
  // The beds are a separate sprite because they come from the common atlas, while the picture uses
  // the character's own texture.
  beds_ = MakeEzCommonSprite(kEzPlayerBeds, std::size(kEzPlayerBeds));
  expBar_ = MakeHudGauge(120.0f, 8.0f);
  powerNumber_ = MakeHudNumber(NumberLabel::kDigitsSmall, 2);
  maxPowerNumber_ = MakeHudNumber(NumberLabel::kDigitsSmall, 2);
  levelNumber_ = MakeHudNumber(NumberLabel::kDigitsMedium, 9);
  conditionBalloon_ = new ConditionBalloon(0, 0, false, false, state_);
  statusBar_ = new EzPlayerStatusBar(state_);
  barrageGauge_ = new EzBulletHellFrame(state_);
  // All parts hang below the picture, so the coordinates in Start are relative to it. The status
  // bar alone cancels that position out again in PrepareDraw.
  AddHudChildren(*framePicture_, {statusBar_, powerNumber_, maxPowerNumber_, levelNumber_, beds_, barrageGauge_,
                                  expBar_, conditionBalloon_});
  AddChild(framePicture_);
}

void EzPlayerStatusFrame::Start() {
  const HudColour& exp = kHudGaugeColours[2];
  PlaceHudNode(*expBar_, 16, 30, AnchorLeftTop);
  expBar_->SetColor(exp.r, exp.g, exp.b);
  PlaceHudNode(*powerNumber_, 75, 44, AnchorCentre);
  PlaceHudNode(*maxPowerNumber_, 108, 44, AnchorCentre);
  PlaceHudNode(*levelNumber_, 89, 4, AnchorRight);
  // The status bar and the barrage gauge get no position here: the first places itself before
  // drawing, the second lays out its own parts.
  conditionBalloon_->SetPosition(130, 4);
}

void EzPlayerStatusFrame::Update(float /*frameTime*/) {
  CActor* player = state_ != nullptr ? state_->Player() : nullptr;
  if (player == nullptr) return;
  // Shows the effective power values, effPower_ and effMaxPower_. Health, satiety and the barrage
  // numbers are left to the child nodes, which read the same state.
  UpdateValuePair(player->effPower_, player->effMaxPower_, *powerNumber_, *maxPowerNumber_);
  UpdateLevelDisplay(player->level_, player->exp_, *levelNumber_, *expBar_);
}

bool EzPlayerStatusFrame::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() != EvtChangeActor::kTypeId) return false;
  const int32_t type = static_cast<const EvtChangeActor&>(*event).actorType;
  // Changes the picture only; the numbers follow in the next Update, and the barrage gauge handles
  // the same event for its icon.
  ApplyEzSkin(*framePicture_, FindEzPlayerSkin(type, HudStateSkinQuery(state_)));
  return false;
}

// --- EzPartnerStatusFrame ---

EzPartnerStatusFrame::EzPartnerStatusFrame(int32_t /*id*/, int32_t partnerIndex, const HudState* state)
    : UIObject(0, true), partnerIndex_(partnerIndex), state_(state) {}

void EzPartnerStatusFrame::Build() {
  // As in the player's frame, the Talvo entry must exist, since the result is dereferenced at
  // once. OnEvent later replaces it with the current character's skin.
  framePicture_ = MakeEzSkinSprite(*FindEzPartnerSkin(HudCharacter::Talvo, {}));
  plate_ = MakeEzCommonSprite(&kEzPartnerPlate, 1);
  beds_ = MakeEzCommonSprite(kEzPartnerBeds, std::size(kEzPartnerBeds));
  hpBar_ = MakeHudGauge(103.0f, 10.0f);
  expBar_ = MakeHudGauge(87.0f, 8.0f);
  hpNumber_ = MakeHudNumber(NumberLabel::kDigitsSmall, 9);
  maxHpNumber_ = MakeHudNumber(NumberLabel::kDigitsSmall, 9);
  powerNumber_ = MakeHudNumber(NumberLabel::kDigitsSmall, 2);
  maxPowerNumber_ = MakeHudNumber(NumberLabel::kDigitsSmall, 2);
  levelNumber_ = MakeHudNumber(NumberLabel::kDigitsMedium, 9);
  // The balloon and the face count party members with the player as 0, so partner 0 is passed as
  // 1; Update uses the partner index unshifted.
  conditionBalloon_ = new ConditionBalloon(0, partnerIndex_ + 1, true, true, state_);
  face_ = new FaceFrame(0, partnerIndex_ + 1, 2.0f / 3.0f, state_);
  // The gauges first: the numbers stand over them.
  AddHudChildren(*framePicture_, {hpBar_, expBar_, beds_, hpNumber_, maxHpNumber_, powerNumber_, maxPowerNumber_,
                                  levelNumber_, conditionBalloon_, plate_});
  // The face is a sibling of the picture, not its child, so hiding the picture in Update does not
  // hide the face along with it.
  AddHudChildren(*this, {framePicture_, face_});
}

void EzPartnerStatusFrame::Start() {
  const HudColour& hp = kHudGaugeColours[0];
  const HudColour& exp = kHudGaugeColours[2];
  // Gauges are anchored at their left top corner, so a changing width grows to the right from a
  // fixed edge; numbers anchored right keep their last digit in place.
  PlaceHudNode(*hpBar_, 1166, 151, AnchorLeftTop);
  hpBar_->SetColor(hp.r, hp.g, hp.b);
  PlaceHudNode(*expBar_, 1181, 29, AnchorLeftTop);
  expBar_->SetColor(exp.r, exp.g, exp.b);
  PlaceHudNode(*hpNumber_, 1212, 127, AnchorRight);
  PlaceHudNode(*maxHpNumber_, kMaxHpRightX, kMaxHpY, AnchorRight);
  PlaceHudNode(*powerNumber_, 1222, 169, AnchorCentre);
  PlaceHudNode(*maxPowerNumber_, 1255, 169, AnchorCentre);
  PlaceHudNode(*levelNumber_, 1265, 4, AnchorRight);
  conditionBalloon_->SetPosition(1194, 0);
  face_->SetPosition(1215, 75);
}

void EzPartnerStatusFrame::Update(float /*frameTime*/) {
  CActor* partner = state_ != nullptr ? state_->Partner(partnerIndex_) : nullptr;
  if (partner == nullptr) {
    // Only the picture and its children are hidden. This node itself stays active, so a later
    // Update can show them again once a partner is present.
    framePicture_->Hide();
    return;
  }
  framePicture_->Show();
  UpdatePartnerPanelValues(*partner, *hpNumber_, *maxHpNumber_, *hpBar_, *powerNumber_, *maxPowerNumber_,
                           *levelNumber_, *expBar_);
  // As on the player's bar, the maximum's x depends on the anchor it has after the values were
  // written, so this comes last.
  maxHpNumber_->SetPosition(maxHpNumber_->GetAnchor() == AnchorRight ? kMaxHpRightX : kMaxHpLeftX, kMaxHpY);
}

bool EzPartnerStatusFrame::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() != EvtChangeActor::kTypeId) return false;
  // The event carries the player character's type, so the partner's panel takes its artwork from
  // the player and not from the partner shown on it.
  const int32_t type = static_cast<const EvtChangeActor&>(*event).actorType;
  ApplyEzSkin(*framePicture_, FindEzPartnerSkin(type, HudStateSkinQuery(state_)));
  return false;
}

}  // namespace Orrin::UI
