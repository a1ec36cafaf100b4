/*
 * Builds two alternative pictures with their labels and shows one of them, depending on the floor
 * type. Start places the labels and applies the route's floor count, Refresh reads the floor's
 * descriptions and sets picture and name, and Update only moves the floor number. A character
 * change swaps texture and frames of both pictures, so the hidden one is already right when it is
 * shown. Route and descriptions are fetched through the state's callbacks at the moment of use and
 * not kept.
 */
#include "game/ui/hud/floorframe.h"

#include <algorithm>

#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/routedesc.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/ui/hud/hudframeart.h"
#include "game/ui/hud/hudframeskins.h"
#include "game/ui/hud/hudstate.h"
#include "game/ui/uievent.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

// The second bitmap font, spaced 3, with the name box.
constexpr int kFloorNameFont = 1;
constexpr int32_t kFloorNameSpacing = 3;
constexpr UIRect kFloorNameBox{0.0f, 0.0f, 304.0f, 34.0f};
constexpr int32_t kFloorDigits = 5;

// ChooseName returns a reference, so the empty name needs an object that outlives the call; a
// temporary would dangle.
const std::string& FloorFrameEmptyName() {
  static const std::string empty;
  return empty;
}

// The state's route and floor descriptions; null without a state or an answer.
const RouteDesc* FloorFrameRoute(const HudState* state) {
  return state != nullptr && state->route ? state->route() : nullptr;
}
const DungeonDescSet* FloorFrameDescriptions(const HudState* state) {
  return state != nullptr && state->floorDescriptions ? state->floorDescriptions() : nullptr;
}

}  // namespace

// Both results are reset before the null check, so a floor without descriptions can't keep the
// values of the floor before it.
void ReadHudFloor(const DungeonDescSet* desc, int32_t& floorType, std::string& zoneName) {
  floorType = 0;
  zoneName.clear();
  if (desc == nullptr) return;
  floorType = desc->GetFloorType();
  zoneName = desc->GetZoneName();
}

FloorFrame::FloorFrame(const HudState* state) : UIObject(0, true), state_(state) {}

TextLabel* FloorFrame::MakeNameLabel() {
  auto* label = new TextLabel(0, UIServices::getInstance().Font(kFloorNameFont), kFloorNameSpacing, 0,
                              TextLabel::AlignRight | TextLabel::AlignMiddle, true, false);
  label->LocalRect() = kFloorNameBox;
  label->SetAnchor(AnchorRight);
  return label;
}

void FloorFrame::Build() {
  ScopedUITexture atlas(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  ScopedUITexture digits(kMenuTextureGroup, kNumberDigitsTexture, kAtlasLoadFlags);

  UITextureHandle handle = atlas.Share();
  mainPicture_ = new UISprite(0, handle, HudArt::kFloorFrame);
  handle = digits.Share();
  floorNumber_ = new NumberLabel(0, handle, NumberLabel::kDigitsLarge, kFloorDigits, false);
  floorNumber_->SetAnchor(AnchorCentre);
  handle = digits.Share();
  floorCountNumber_ = new NumberLabel(0, handle, NumberLabel::kDigitsMedium, kFloorDigits, false);
  floorCountNumber_->SetAnchor(AnchorCentre);
  nameLabel_ = MakeNameLabel();
  handle = atlas.Share();
  secretMark_ = new UISprite(0, handle, HudArt::kSecretMark);
  secretMark_->SetAnchor(AnchorCentre);
  handle = atlas.Share();
  altPicture_ = new UISprite(0, handle, HudArt::kFloorFrameNoLevel);
  altNameLabel_ = MakeNameLabel();

  // AddChild puts a child first: add in reverse to get mainPicture's
  // secretMark, nameLabel, floorNumber, floorCountNumber, and the frame's
  // altPicture, then mainPicture.
  mainPicture_->AddChild(floorCountNumber_);
  mainPicture_->AddChild(floorNumber_);
  mainPicture_->AddChild(nameLabel_);
  mainPicture_->AddChild(secretMark_);
  altPicture_->AddChild(altNameLabel_);
  AddChild(mainPicture_);
  AddChild(altPicture_);
  altPicture_->Hide();
}

// The name isn't set here: both labels get their text from ApplyFloor, which Refresh calls. The
// alternative label sits 71 units further right than the main one, 1248 against 1177.
void FloorFrame::Start() {
  floorNumber_->SetPosition(1224.0f, 632.0f);
  nameLabel_->SetPosition(1177.0f, 675.0f);
  altNameLabel_->SetPosition(1248.0f, 675.0f);
  ApplyRoute(FloorFrameRoute(state_));
}

// Count and secret mark exclude each other, so both branches set the visibility of both and the
// method can be called again for another route. The null check makes a call before Build do
// nothing.
void FloorFrame::ApplyRoute(const RouteDesc* route) {
  if (floorCountNumber_ == nullptr) return;
  if (route != nullptr && route->secretFloorCount) {
    floorCountNumber_->Hide();
    secretMark_->Show();
    secretMark_->SetPosition(1224.0f, 673.0f);
    return;
  }
  secretMark_->Hide();
  floorCountNumber_->Show();
  floorCountNumber_->SetPosition(1224.0f, 669.0f);
  floorCountNumber_->SetValue(route != nullptr ? route->floorCounts[0] : 0);
}

// The run counts floors from 0 and the frame from 1, so floor 0 shows as 1. The sum is made in 64
// bits so that the largest floor can't overflow, and a negative result is raised to 0 before the
// cast to unsigned.
void FloorFrame::Update(float /*frameTime*/) {
  const GameData* game = GameServices::getInstance().gameData;
  if (game == nullptr || floorNumber_ == nullptr) return;
  // SetValue lays out only on a change.
  floorNumber_->SetValue(static_cast<uint64_t>(std::max<int64_t>(int64_t{game->run.floor} + 1, 0)));
}

// The result refers to zoneName, to the route's name or to the static empty string, so it's valid
// only as long as its source. ApplyFloor copies it into name_ at once, which matters because
// Refresh passes a local string.
const std::string& FloorFrame::ChooseName(const std::string& zoneName, const RouteDesc* route) {
  if (!zoneName.empty()) return zoneName;
  return route != nullptr ? route->name : FloorFrameEmptyName();
}

void FloorFrame::Refresh() {
  int32_t floorType = 0;
  std::string zoneName;
  ReadHudFloor(FloorFrameDescriptions(state_), floorType, zoneName);
  ApplyFloor(floorType, zoneName, FloorFrameRoute(state_));
}

// Both labels get the name whichever picture is shown, so neither holds an old text.
void FloorFrame::ApplyFloor(int32_t floorType, const std::string& zoneName, const RouteDesc* route) {
  if (mainPicture_ == nullptr) return;
  if (floorType == kStrongholdFloor) {
    altPicture_->Show();
    mainPicture_->Hide();
  } else {
    mainPicture_->Show();
    altPicture_->Hide();
  }
  name_ = ChooseName(zoneName, route);
  nameLabel_->SetText(name_);
  altNameLabel_->SetText(name_);
}

bool FloorFrame::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() != EvtChangeActor::kTypeId) return false;
  const int32_t actorType = static_cast<const EvtChangeActor&>(*event).actorType;
  // A character without a skin entry keeps the look already shown. The false result lets the event
  // go on to other receivers.
  if (const HudFramePairSkin* skin = FloorFrameSkins().Find(actorType, HudStateSkinQuery(state_))) {
    const ScopedUITexture texture(kMenuTextureGroup, skin->texture, HudArt::kSkinLoadFlags);
    ApplySkin(texture.get(), skin->frameA, skin->frameB);
  }
  return false;
}

void FloorFrame::ApplySkin(TextureEntry* texture, const SpriteFrameDef* main, const SpriteFrameDef* alt) {
  if (mainPicture_ == nullptr || texture == nullptr) return;
  // The old frames go first because they are rectangles on the old texture. Build then makes both
  // pictures' geometry again from the new lists, also where a null frame left the list empty.
  mainPicture_->frames_.clear();
  altPicture_->frames_.clear();
  mainPicture_->SetTexture(texture);
  altPicture_->SetTexture(texture);
  if (main != nullptr) mainPicture_->frames_.push_back(SpriteFrame::From(*main));
  if (alt != nullptr) altPicture_->frames_.push_back(SpriteFrame::From(*alt));
  mainPicture_->Build();
  altPicture_->Build();
}

}  // namespace Orrin::UI
