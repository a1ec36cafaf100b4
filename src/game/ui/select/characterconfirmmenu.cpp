/*
 * Shows the chosen player, with or without a partner, and asks for confirmation. Build places the
 * nodes for two characters; ShowSelection then fills in pictures and names and moves the player's
 * side according to whether there is a partner. Equipment names are read anew on each
 * ShowSelection, from the live floor if the character is found there, otherwise, for a partner,
 * from the stored data. The answer leaves as a close request to the ancestors; the menu does not
 * close itself.
 */
#include "game/ui/select/characterconfirmmenu.h"

#include <array>
#include <utility>

#include "game/actor/actor.h"
#include "game/actor/actorparams.h"
#include "game/actor/actorstatus.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/item.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/ui/helpbar.h"
#include "game/ui/select/actorimageswicher.h"
#include "game/ui/select/actornamebar.h"
#include "game/ui/select/selectart.h"
#include "game/ui/select/titlebar.h"
#include "game/ui/status/actorimage.h"
#include "game/ui/tweener.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

// The player comes in from the left and the partner from the right, each starting this far from
// its resting place.
constexpr float kConfirmSlide = 30.0f;
// With a partner: the player on the left, the partner on the right.
constexpr float kPairPlayerX = 230.0f;
constexpr float kPairPartnerX = 1050.0f;
constexpr float kPairPlayerBackdropX = 76.0f;
constexpr float kPartnerBackdropX = 640.0f;
constexpr float kPairPlayerBarX = 350.0f;
constexpr float kPairPlayerBarY = 220.0f;
constexpr float kPartnerBarX = 500.0f;
constexpr float kPartnerBarY = 490.0f;
// Alone: the player in the middle.
constexpr float kSoloPlayerX = 540.0f;
constexpr float kSoloPlayerBackdropX = 310.0f;
constexpr float kSoloPlayerBarX = 720.0f;
constexpr float kSoloPlayerBarY = 380.0f;

}  // namespace

CharacterConfirmMenu::CharacterConfirmMenu(StatusFloorSource floor)
    : UIObject(kClassId, true), floor_(std::move(floor)) {}

CharacterConfirmMenu::~CharacterConfirmMenu() = default;

void CharacterConfirmMenu::Build() {
  AddChild(new HelpBar(0, GetConstText("HelpBar_SelectConfirm")));
  title_ = new TitleBar();
  AddChild(title_);
  playerNameBar_ = new ActorNameBar(ActorNameBar::StylePlayer);
  playerNameBar_->SetPosition(kPairPlayerBarX, kPairPlayerBarY);
  AddChild(playerNameBar_);
  partnerNameBar_ = new ActorNameBar(ActorNameBar::StylePartner);
  partnerNameBar_->SetPosition(kPartnerBarX, kPartnerBarY);
  AddChild(partnerNameBar_);
  playerPicture_ = new ActorImage(kAtlasLoadFlags, ActorImage::Placement::Centre);
  AddChild(playerPicture_);
  playerPicture_->SetWorldPosition(kPairPlayerX, 0.0f);
  playerPicture_->Hide();
  partnerPicture_ = new ActorImage(kAtlasLoadFlags, ActorImage::Placement::Centre);
  AddChild(partnerPicture_);
  partnerPicture_->SetWorldPosition(kPairPartnerX, 0.0f);
  partnerPicture_->Hide();
  // The backdrops are added after the bars and pictures so that they lie behind them, the later
  // child being drawn first. The player's gets no position here, as ShowSelection sets it in both
  // layouts.
  const ScopedUITexture atlas(kMenuTextureGroup, selectart::kSelectTexture, kAtlasLoadFlags);
  UITextureHandle playerHandle = atlas.Share();
  playerBackdrop_ = new UISprite(0, playerHandle, SpriteFrameDef{&selectart::kPlayerBackdrop, 0, 0, 0});
  playerBackdrop_->SetScale(selectart::kViewBackdropScale, selectart::kViewBackdropScale);
  AddChild(playerBackdrop_);
  UITextureHandle partnerHandle = atlas.Share();
  partnerBackdrop_ = new UISprite(0, partnerHandle, SpriteFrameDef{&selectart::kPartnerBackdrop, 0, 0, 0});
  partnerBackdrop_->SetScale(selectart::kViewBackdropScale, selectart::kViewBackdropScale);
  partnerBackdrop_->SetPosition(kPartnerBackdropX, 0.0f);
  AddChild(partnerBackdrop_);
}

void CharacterConfirmMenu::OnActivate() {
  if (title_ == nullptr) return;
  title_->SetTitle(GetConstText("CharacterSelectConfirmTitle"));
  // The width is read after SetTitle so that it belongs to the new text: a title 400 wide on a
  // canvas of 1280 would start at 440.
  title_->SetWorldPosition((kCanvasWidth - title_->GetWidth()) / 2.0f, TitleBar::kScreenY);
}

void CharacterConfirmMenu::OnDeactivate() {
  // Build makes both pictures, so testing one is enough. OnActivate does not show them again; that
  // takes another ShowSelection.
  if (playerPicture_ == nullptr) return;
  playerPicture_->Hide();
  partnerPicture_->Hide();
}

bool CharacterConfirmMenu::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() != EvtVKeyDown::kTypeId) return false;
  const auto& keys = static_cast<const EvtVKeyDown&>(*event);
  // Cancel wins when both keys arrive together. Other keys send nothing but are still consumed by
  // the return of true.
  if (keys.HasKey(MenuCancel)) {
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, ResultBack));
  } else if (keys.HasKey(MenuOk)) {
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, ResultConfirmed));
  }
  return true;
}

void CharacterConfirmMenu::ShowPicture(ActorImage& picture, int32_t actorType) {
  if (actorType == -1) {
    picture.Hide();
    return;
  }
  picture.SetImageIndex(actorType);
  // Invisible until the slide raises the alpha, so the picture does not flash at its old place.
  picture.SetAlpha(0.0f);
  picture.Show();
}

void CharacterConfirmMenu::ShowSelection(int32_t player, int32_t partner) {
  if (playerPicture_ == nullptr) return;
  ShowPicture(*playerPicture_, player);
  ShowPicture(*partnerPicture_, partner);
  ShowNames(*playerNameBar_, player, true);
  float playerX = kSoloPlayerX;
  if (partner != -1) {
    ShowNames(*partnerNameBar_, partner, false);
    SlidePicture(*partnerPicture_, kPairPartnerX + kConfirmSlide, kPairPartnerX, 0.0f, 0.0f, 1.0f);
    partnerBackdrop_->Show();
    partnerNameBar_->Show();
    // The player's bar and backdrop are placed in both branches, since an earlier selection may
    // have left them in the other layout; the partner's keep their place and are only shown or
    // hidden.
    playerBackdrop_->SetPosition(kPairPlayerBackdropX, 0.0f);
    playerNameBar_->SetPosition(kPairPlayerBarX, kPairPlayerBarY);
    playerX = kPairPlayerX;
  } else {
    partnerBackdrop_->Hide();
    partnerNameBar_->Hide();
    playerBackdrop_->SetPosition(kSoloPlayerBackdropX, 0.0f);
    playerNameBar_->SetPosition(kSoloPlayerBarX, kSoloPlayerBarY);
  }
  // Runs from 200 to 230 beside a partner and from 510 to 540 alone.
  SlidePicture(*playerPicture_, playerX - kConfirmSlide, playerX, 0.0f, 0.0f, 1.0f);
}

void CharacterConfirmMenu::ShowNames(ActorNameBar& bar, int32_t actorType, bool isPlayer) const {
  const char* none = GetConstText("StatusRoot_270");
  std::array<const IItemImpl*, 3> items{};
  // floor_ may be empty or return null; the player then gets the none text on every line.
  CDungeonMap* map = floor_ ? floor_() : nullptr;
  CActor* actor = nullptr;
  if (map != nullptr) actor = isPlayer ? map->GetViewer() : map->FindFriend(actorType);
  if (actor != nullptr) {
    // Slots 0 to 2 are read in the order of the bar's three lines.
    for (size_t slot = 0; slot < items.size(); ++slot) items[slot] = actor->GetEquipment(static_cast<eEquipSlot>(slot));
  } else if (!isPlayer && actorType >= 0 && actorType < ActorTypeCount) {
    // A partner with nothing stored carries nothing; showing it adds no record.
    GameData* game = GameServices::getInstance().gameData;
    // The range test above also guards this cast: -1 would turn into 65535.
    if (CharacterEquipment* entry = game != nullptr ? game->FindCharacterEquipment(static_cast<uint16_t>(actorType)) : nullptr) {
      for (size_t slot = 0; slot < items.size(); ++slot) items[slot] = entry->items[slot].get();
    }
  }
  const char* names[3];
  // An empty slot gets the none text rather than null, which SetTexts would skip, leaving the
  // previous character's item on the line.
  for (size_t slot = 0; slot < items.size(); ++slot) names[slot] = items[slot] != nullptr ? items[slot]->GetNameText() : none;
  bar.SetTexts(ActorStatusTable::Instance().GetFullName(actorType).c_str(), names[0], names[1], names[2]);
}

}  // namespace Orrin::UI
