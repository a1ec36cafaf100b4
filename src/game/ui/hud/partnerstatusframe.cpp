/*
 * Shows one partner's panel: HP, power, level, experience, condition, face and current tactics.
 * Build assembles the nodes from a default skin, and Start gives them their places and first
 * colours. Each Update fetches the partner anew from the HUD state, hides the picture if there is
 * none, and otherwise passes the values to the shared routines before adjusting the mode icon and
 * the maximum HP's position. OnEvent changes the skin and resets shownMode_, which makes the next
 * Update with a partner restore the mode icon.
 */
#include "game/ui/hud/partnerstatusframe.h"

#include <algorithm>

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

// Gathers one character's pieces into two frame lists, three for the panel and one for the mode
// icon. The store provides the arrays that the returned skin points into, so the skin depends on
// them staying alive.
HudPartnerSkin MakePartnerStatusSkin(const HudSkinArt& art, HudSkinStore& store) {
  const SpriteFrameDef* body = store.Frames({{&art.Piece(eHudPiece::PartnerFace), 1154, 6, 0},
                                             {&art.Piece(eHudPiece::PartnerHpGauge), 817, 35, 0},
                                             {&art.Piece(eHudPiece::Power), 1152, 120, 0}});
  const SpriteFrameDef* icon = store.Frames({{&art.Piece(eHudPiece::CommandAccompany), 0, 0, 0}});
  // The order is the meaning: partnerTactics_ indexes this list, so 0 shows the accompany piece
  // and 3 the stay piece. The first entry is also the icon's initial frame.
  const UvRect* const* modes =
      store.Rects({&art.Piece(eHudPiece::CommandAccompany), &art.Piece(eHudPiece::CommandAttack),
                   &art.Piece(eHudPiece::CommandExplore), &art.Piece(eHudPiece::CommandStay)});
  return {body, 3, icon, 1, modes, art.texture};
}

const HudSkinTable<HudPartnerSkin>& PartnerStatusSkins() {
  // Created on first use and kept for the rest of the run, so skin pointers handed out by Find do
  // not dangle when a frame holds on to their rectangles.
  static const HudSkinTable<HudPartnerSkin> table(HudSkinDomains::WithForm, MakePartnerStatusSkin);
  return table;
}

// These pieces come from the common atlas and sit in a sprite of their own, which lets a skin
// change replace the panel picture without touching them.
const SpriteFrameDef kPartnerGaugeBeds[] = {
    {&kHudArtPartnerHpGaugeBed, 861, 49, 0},
    {&kHudArtPartnerLevelGaugeBed, 1176, 28, 0},
    {&kHudArtSlashSmall, 939, 69, 0},
};

}  // namespace

const HudPartnerSkin* PartnerStatusFrame::FindCharacterLayout(int32_t actorType, const HudSkinQuery& query) {
  return PartnerStatusSkins().Find(actorType, query);
}

PartnerStatusFrame::PartnerStatusFrame(int32_t /*id*/, int32_t partnerIndex, const HudState* state)
    : UIObject(0, true), partnerIndex_(partnerIndex), state_(state) {}

void PartnerStatusFrame::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  // Before the first actor change: the main character's default skin, cut
  // from its own atlas.
  const HudPartnerSkin* fallback = FindCharacterLayout(HudCharacter::Talvo, {});
  // The fallback is used without a null check, so the skin table must have an entry for this
  // character with an empty query.
  const ScopedUITexture skin(kMenuTextureGroup, fallback->texture, kAtlasLoadFlags);
  UITextureHandle pictureHandle = skin.Share();
  framePicture_ = new UISprite(0, pictureHandle, fallback->framesA, static_cast<size_t>(fallback->countA));
  UITextureHandle bedHandle = atlas.Share();
  gaugeBeds_ = new UISprite(0, bedHandle, kPartnerGaugeBeds, std::size(kPartnerGaugeBeds));
  hpBar_ = MakeHudGauge(302.5f, 20.0f);
  expBar_ = MakeHudGauge(87.0f, 8.0f);
  hpNumber_ = MakeHudNumber(NumberLabel::kDigitsSmall, 9);
  maxHpNumber_ = MakeHudNumber(NumberLabel::kDigitsSmall, 9);
  powerNumber_ = MakeHudNumber(NumberLabel::kDigitsSmall, 2);
  maxPowerNumber_ = MakeHudNumber(NumberLabel::kDigitsSmall, 2);
  levelNumber_ = MakeHudNumber(NumberLabel::kDigitsMedium, 9);
  // The balloon and the face count members with the player as 0, as HudState::Member does, so
  // partner index 0 becomes member 1.
  conditionBalloon_ = new ConditionBalloon(0, partnerIndex_ + 1, true, true, state_);
  face_ = new FaceFrame(0, partnerIndex_ + 1, 2.0f / 3.0f, state_);
  UITextureHandle iconHandle = skin.Share();
  modeIcon_ = new UISprite(0, iconHandle, fallback->framesB, static_cast<size_t>(fallback->countB));
  std::copy_n(fallback->modeRects, kModeCount, modeRects_);
  // The gauges first: the numbers stand over them.
  AddHudChildren(*framePicture_, {hpBar_, expBar_, gaugeBeds_, hpNumber_, maxHpNumber_, powerNumber_, maxPowerNumber_,
                                  levelNumber_, conditionBalloon_, modeIcon_});
  // The face is a sibling of the picture, not its child, so hiding the picture in Update does not
  // hide it.
  AddHudChildren(*this, {framePicture_, face_});
}

void PartnerStatusFrame::Start() {
  const HudColour& hp = kHudGaugeColours[0];
  const HudColour& exp = kHudGaugeColours[2];
  PlaceHudNode(*hpBar_, 872, 49, AnchorLeftTop);
  // Only a starting colour: once a partner with HP is shown, UpdateHpGaugeColour takes over with
  // the character's own colour. The experience gauge keeps the one set here.
  hpBar_->SetColor(hp.r, hp.g, hp.b);
  PlaceHudNode(*expBar_, 1181, 29, AnchorLeftTop);
  expBar_->SetColor(exp.r, exp.g, exp.b);
  PlaceHudNode(*hpNumber_, 939, 64, AnchorRight);
  PlaceHudNode(*maxHpNumber_, kMaxHpRightX, kMaxHpY, AnchorRight);
  PlaceHudNode(*powerNumber_, 1223, 124, AnchorCentre);
  PlaceHudNode(*maxPowerNumber_, 1255, 124, AnchorCentre);
  // The level number must start right-anchored here, because UpdateLevelDisplay reads that anchor
  // as "not yet shifted": level 12 moves it from x 1240 to 1210.
  PlaceHudNode(*levelNumber_, 1240, 4, AnchorRight);
  conditionBalloon_->SetPosition(1194, 0);
  face_->SetPosition(1215, 75);
  modeIcon_->SetPosition(1032, 76);
}

void PartnerStatusFrame::Update(float /*frameTime*/) {
  CActor* partner = state_ != nullptr ? state_->Partner(partnerIndex_) : nullptr;
  if (partner == nullptr) {
    framePicture_->Hide();
    return;
  }
  framePicture_->Show();
  UpdatePartnerPanelValues(*partner, *hpNumber_, *maxHpNumber_, *hpBar_, *powerNumber_, *maxPowerNumber_,
                           *levelNumber_, *expBar_);
  // Tactics outside the list fall to its nearest end, so -1 reads entry 0 and the index stays
  // inside modeRects_.
  const int32_t mode = std::clamp<int32_t>(partner->partnerTactics_, 0, kModeCount - 1);
  // The icon's geometry is rebuilt only when the mode changes. If the rectangle or the frame is
  // missing, shownMode_ keeps its old value and the next update tries again.
  if (mode != shownMode_ && modeRects_[mode] != nullptr && !modeIcon_->frames_.empty()) {
    // Into the frame itself, so that a later geometry rebuild keeps the mode.
    const UvRect& r = *modeRects_[mode];
    SpriteFrame& icon = modeIcon_->frames_.front();
    icon.left = r.left;
    icon.top = r.top;
    icon.right = r.right;
    icon.bottom = r.bottom;
    modeIcon_->BuildGeometry();
    shownMode_ = mode;
  }
  // Has to follow UpdatePartnerPanelValues, which may just have flipped the anchor. A maximum of
  // 9999 is placed by its right edge, one of 10000 by its left.
  maxHpNumber_->SetPosition(maxHpNumber_->GetAnchor() == AnchorRight ? kMaxHpRightX : kMaxHpLeftX, kMaxHpY);
}

bool PartnerStatusFrame::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() != EvtChangeActor::kTypeId) return false;
  const int32_t type = static_cast<const EvtChangeActor&>(*event).actorType;
  const HudPartnerSkin* skin =
      FindCharacterLayout(type, HudStateSkinQuery(state_));
  // Without a skin for the character, the panel, the icon and the mode rectangles all stay as they
  // were.
  if (skin == nullptr) return false;
  SetSpriteSkin(*framePicture_, skin->texture, skin->framesA, skin->countA);
  SetSpriteSkin(*modeIcon_, skin->texture, skin->framesB, skin->countB);
  // The rectangles must change along with the icon's texture, since they are cut-outs of that
  // skin's atlas; old ones would pick the wrong area.
  std::copy_n(skin->modeRects, kModeCount, modeRects_);
  shownMode_ = -1;  // the icon's frame is the skin's first mode: set the mode's rectangle again
  return false;
}

}  // namespace Orrin::UI
