/*
 * Builds, places and refreshes the player's status panel from the actor reached through the shared
 * HUD state. The work is split over the node's life: Build creates the sprites, gauges and labels,
 * Start gives them positions and colours, and Update copies the actor's current values into them.
 * Start and Update use the pointers set in Build without a check, so Build has to run first.
 * Build, DefaultSkinTexture and OnEvent take the frame picture's skin from one shared table.
 */
#include "game/ui/hud/playerstatusframe.h"

#include "game/actor/actor.h"
#include "game/art/characterportraits.h"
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

// The character picture's three pieces: portrait backdrop, main plate, small plate.
HudFrameTableSkin MakePlayerStatusSkin(const HudSkinArt& art, HudSkinStore& store) {
  // Each entry pairs an atlas piece with its x and y inside the picture. The skin returned below
  // keeps a bare pointer to the store's frames.
  const SpriteFrameDef* frames = store.Frames({{&art.Piece(eHudPiece::PlayerFace), 3, 5, 0},
                                               {&art.Piece(eHudPiece::Bar), 149, 32, 0},
                                               {&art.Piece(eHudPiece::Power), 24, 167, 0}});
  // The 3 is the number of entries passed to Frames above and has to change with them.
  return {frames, 3, art.texture};
}

// The table is a function-local static: the first call makes it, and later calls return the same
// object.
const HudSkinTable<HudFrameTableSkin>& PlayerStatusSkins() {
  static const HudSkinTable<HudFrameTableSkin> table(HudSkinDomains::WithForm, MakePlayerStatusSkin);
  return table;
}

// The gauge beds, captions and slashes on the common atlas.
const SpriteFrameDef kPlayerGaugeBeds[] = {
    {&kHudArtHpGaugeBed, 167, 49, 0},      {&kHudArtSatietyGaugeBed, 160, 73, 0},
    {&kHudArtLevelGaugeBed, 12, 28, 0},    {&kHudArtHpCaption, 370, 40, 0},
    {&kHudArtSlashMiddle, 505, 37, 0},     {&kHudArtSlashSmall, 511, 80, 0},
};

}  // namespace

PlayerStatusFrame::PlayerStatusFrame(const HudState* state) : UIObject(0, true), state_(state) {}

// Relies on the table holding a skin for Talvo under an empty query, as the result is dereferenced
// at once; Build relies on the same entry.
int32_t PlayerStatusFrame::DefaultSkinTexture() { return PlayerStatusSkins().Find(HudCharacter::Talvo, {})->texture; }

void PlayerStatusFrame::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  // Before the first actor change: the main character's default skin, cut
  // from its own atlas.
  const HudFrameTableSkin* fallback = PlayerStatusSkins().Find(HudCharacter::Talvo, {});
  // A second texture scope: the picture is cut from the character's atlas, the gauge beds below
  // from the common one.
  const ScopedUITexture skin(kMenuTextureGroup, fallback->texture, kAtlasLoadFlags);
  UITextureHandle pictureHandle = skin.Share();
  framePicture_ = new UISprite(0, pictureHandle, fallback->frames, static_cast<size_t>(fallback->count));
  UITextureHandle bedHandle = atlas.Share();
  gaugeBeds_ = new UISprite(0, bedHandle, kPlayerGaugeBeds, std::size(kPlayerGaugeBeds));
  hpBar_ = MakeHudGauge(412.7f, 19.8f);
  satietyBar_ = MakeHudGauge(413.0f, 10.0f);
  expBar_ = MakeHudGauge(120.0f, 8.0f);
  hpNumber_ = MakeHudNumber(NumberLabel::kDigitsLarge, 9);
  maxHpNumber_ = MakeHudNumber(NumberLabel::kDigitsMedium, 9);
  satietyNumber_ = MakeHudNumber(NumberLabel::kDigitsSmall, 3);
  maxSatietyNumber_ = MakeHudNumber(NumberLabel::kDigitsSmall, 3);
  powerNumber_ = MakeHudNumber(NumberLabel::kDigitsSmall, 2);
  maxPowerNumber_ = MakeHudNumber(NumberLabel::kDigitsSmall, 2);
  levelNumber_ = MakeHudNumber(NumberLabel::kDigitsMedium, 9);
  conditionBalloon_ = new ConditionBalloon(0, 0, false, true, state_);
  face_ = new FaceFrame(0, 0, 1.0f, state_);
  // The gauges first: the numbers and the HP caption stand over their right parts.
  AddHudChildren(*framePicture_, {hpBar_, satietyBar_, expBar_, gaugeBeds_, hpNumber_, maxHpNumber_, satietyNumber_,
                                  maxSatietyNumber_, powerNumber_, maxPowerNumber_, levelNumber_, conditionBalloon_});
  // The face is a sibling of the picture, so its position in Start is relative to the panel, while
  // the bars, numbers and balloon are placed relative to the picture.
  AddHudChildren(*this, {framePicture_, face_});
}

void PlayerStatusFrame::Start() {
  const HudColour& hp = kHudGaugeColours[0];
  const HudColour& satiety = kHudGaugeColours[1];
  const HudColour& exp = kHudGaugeColours[2];
  // The bars sit slightly inside their beds in kPlayerGaugeBeds: the HP bed starts at x 167 and
  // its bar at 178, the experience bed at (12, 28) and its bar at (16, 30). Move a bed and its bar
  // together.
  PlaceHudNode(*hpBar_, 178, 49, AnchorLeftTop);
  hpBar_->SetColor(hp.r, hp.g, hp.b);
  PlaceHudNode(*satietyBar_, 166, 73, AnchorLeftTop);
  satietyBar_->SetColor(satiety.r, satiety.g, satiety.b);
  PlaceHudNode(*expBar_, 16, 30, AnchorLeftTop);
  expBar_->SetColor(exp.r, exp.g, exp.b);
  // The current HP ends at 505 and the current satiety at 511, the x of their slashes in
  // kPlayerGaugeBeds, so longer numbers grow to the left, away from the slash.
  PlaceHudNode(*hpNumber_, 505, 25, AnchorRight);
  PlaceHudNode(*maxHpNumber_, kMaxHpRightX, kMaxHpY, AnchorRight);
  PlaceHudNode(*satietyNumber_, 511, 78, AnchorRight);
  PlaceHudNode(*maxSatietyNumber_, 560, 78, AnchorRight);
  PlaceHudNode(*powerNumber_, 98, 173, AnchorCentre);
  PlaceHudNode(*maxPowerNumber_, 131, 173, AnchorCentre);
  PlaceHudNode(*levelNumber_, 89, 4, AnchorRight);
  conditionBalloon_->SetPosition(126, 0);
  face_->SetPosition(90, 100);
}

void PlayerStatusFrame::Update(float /*frameTime*/) {
  CActor* player = state_ != nullptr ? state_->Player() : nullptr;
  // Without a player the panel keeps what it last showed.
  if (player == nullptr) return;
  UpdateHpDisplay(player->hp_, player->maxHp_, *hpNumber_, *maxHpNumber_, *hpBar_);
  UpdateValuePairWithBar(player->satiety_, player->maxSatiety_, *satietyNumber_, *maxSatietyNumber_, *satietyBar_);
  UpdateValuePair(player->effPower_, player->effMaxPower_, *powerNumber_, *maxPowerNumber_);
  UpdateLevelDisplay(player->level_, player->exp_, *levelNumber_, *expBar_);
  // The normal colour is looked up from type and form on each update, so it follows a change of
  // form without an event.
  UpdateHpGaugeColour(*hpBar_, *hpNumber_, *maxHpNumber_, player->hp_, player->maxHp_, kLowHealthRatio,
                      HudHpGaugeColour(player->actorType_, HudActorForm(player)), kHudWarningRed, kHudBlinkTime,
                      true);
  // Placed after UpdateHpDisplay because x depends on the label's present anchor: 582 for
  // AnchorRight, 522 for another.
  maxHpNumber_->SetPosition(maxHpNumber_->GetAnchor() == AnchorRight ? kMaxHpRightX : kMaxHpLeftX, kMaxHpY);
}

bool PlayerStatusFrame::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() != EvtChangeActor::kTypeId) return false;
  const int32_t type = static_cast<const EvtChangeActor&>(*event).actorType;
  const HudFrameTableSkin* skin =
      PlayerStatusSkins().Find(type, HudStateSkinQuery(state_));
  // A type without a skin leaves the present picture in place.
  if (skin != nullptr) SetSpriteSkin(*framePicture_, skin->texture, skin->frames, skin->count);
  return false;
}

}  // namespace Orrin::UI
