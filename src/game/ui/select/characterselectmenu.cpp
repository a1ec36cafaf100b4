/*
 * Runs the choice as a state machine over four child views, of which ShowOnly leaves one visible.
 * The views report upwards and OnEvent sorts what they say: a focus request moves the choice on, a
 * close request moves it back or ends it. Results gather in player and partner along the way and
 * are cleared on cancel. Reset has to follow Build and the filling of the candidate lists, since
 * it lays out the player view from them.
 */
#include "game/ui/select/characterselectmenu.h"

#include <algorithm>
#include <utility>

#include "game/actor/actorparams.h"
#include "game/files/textkeyhash.h"
#include "game/ui/select/actorimageswicher.h"
#include "game/ui/select/characterconfirmmenu.h"
#include "game/ui/select/choiceviews.h"
#include "game/ui/select/faceicongrid.h"
#include "game/ui/select/selectart.h"
#include "game/ui/status/statusbars.h"
#include "game/ui/uievent.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "vx/system/logging.h"

namespace Orrin::UI {

namespace {

constexpr float kMenuBackdropY = 40.0f;
constexpr float kMenuBackdropScale = 1.25f;
// One player is never offered the other form of himself as partner.
constexpr int32_t kPlayerNevelisk = 161;
constexpr int32_t kNevelisk = 124;

}  // namespace

// With the place for nobody, limit 3 and the list {5, kNoCandidate, -7, 9, 30}, two places are
// left for characters: 5 and 9 are kept, -7 counts as skipped, 30 as dropped, and the result is
// {5, 9, kNoCandidate}.
std::vector<int32_t> UsableCandidates(const std::vector<int32_t>& candidates, int32_t limit, const char* what,
                                      bool nobodyPlace) {
  // The place for nobody keeps the grid's last icon.
  const bool nobody =
      nobodyPlace && limit > 0 && std::find(candidates.begin(), candidates.end(), kNoCandidate) != candidates.end();
  const int32_t characters = limit - (nobody ? 1 : 0);
  std::vector<int32_t> usable;
  size_t skipped = 0;
  size_t nobodies = 0;
  for (int32_t type : candidates) {
    // Repeated entries for nobody collapse into the single place added at the end. When that place
    // is not wanted, the entry falls through to the range check and is counted as skipped.
    if (nobody && type == kNoCandidate) {
      ++nobodies;
      continue;
    }
    if (type < 0 || type >= ActorTypeCount) {
      ++skipped;
    } else if (static_cast<int32_t>(usable.size()) < characters) {
      usable.push_back(type);
    }
  }
  // Each candidate is counted as nobody, skipped, kept or dropped, so the unsigned subtraction
  // cannot wrap. It has to come before the place for nobody is appended, which would make the kept
  // count one too high.
  const size_t dropped = candidates.size() - nobodies - skipped - usable.size();
  if (skipped > 0 || dropped > 0) {
    VX_LOG_WARNING << "CharacterSelectMenu: " << what << " candidates: " << skipped
                   << " not actor types (0.." << ActorTypeCount - 1 << ") left out, " << dropped
                   << " past the grid's " << limit << " icons left out";
  }
  if (nobody) usable.push_back(kNoCandidate);
  return usable;
}

CharacterSelectMenu::CharacterSelectMenu(StatusFloorSource floor)
    : UIObject(kClassId, true), Tweener<CharacterSelectMenu>(this), floor_(std::move(floor)) {}

CharacterSelectMenu::~CharacterSelectMenu() = default;

void CharacterSelectMenu::Build() {
  playerView_ = new PlayerSelectMenu();
  partnerView_ = new PartnerSelectMenu();
  confirmView_ = new CharacterConfirmMenu(floor_);
  statusView_ = new StatusMenu(floor_);
  for (UIObject* view : Views()) {
    AddChild(view);
    view->Hide();
  }
  const ScopedUITexture atlas(kMenuTextureGroup, selectart::kSelectTexture, kAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  auto* backdrop = new UISprite(0, handle, SpriteFrameDef{&selectart::kMenuBackdrop, 0, 0, 0});
  backdrop->SetPosition(0.0f, kMenuBackdropY);
  backdrop->SetScale(kMenuBackdropScale, kMenuBackdropScale);
  AddChild(backdrop);
  TweenAlpha& fade = AlphaTween();
  fade.from = 0.0f;
  fade.to = 1.0f;
  fade.duration = kFadeSeconds;
  // The reciprocal of the duration, 10 per second for 0.1 s, so the two have to change together.
  fade.rate = 1.0f / kFadeSeconds;
  fade.delay = 0.0f;
  fade.easing = EaseLinear;
  fade.loopMode = LoopOnce;  // played from the start on each activation
}

// StateNone and StateFinished show no view and only start the fade. The confirmation is given its
// pair again, so that its pictures slide in anew.
void CharacterSelectMenu::OnActivate() {
  switch (state_) {
    case StatePlayer: ShowOnly(playerView_); break;
    case StatePartner: ShowOnly(partnerView_); break;
    case StateStatus: ShowOnly(statusView_); break;
    case StateConfirm:
      ShowOnly(confirmView_);
      confirmView_->ShowSelection(player, partner);
      break;
    default: break;
  }
  AlphaTween().Play();
}

void CharacterSelectMenu::OnDeactivate() {
  for (UIObject* view : Views()) {
    if (view != nullptr) view->Hide();
  }
}

void CharacterSelectMenu::Reset(bool skipPartner) {
  skipPartner_ = skipPartner;
  finished = false;
  player = partner = -1;
  state_ = StatePlayer;
  // Before Build there is nothing to lay out, so only the results and the state are reset.
  if (playerView_ == nullptr) return;
  players_ = UsableCandidates(playerCandidates, FaceIconGrid::kPlayerIcons, "player", false);
  if (players_.empty()) {
    VX_LOG_WARNING << "CharacterSelectMenu: no player to choose from; the choice ends as cancelled";
    FinishCancelled();
    return;
  }
  // The candidates go in before the view is shown, because its activation looks at the number of
  // faces to decide whether a lone candidate is reported without a key.
  playerView_->SetCandidates(players_);
  ShowOnly(playerView_);
}

int32_t CharacterSelectMenu::GetShownPartner() const {
  return partnerView_ != nullptr ? partnerView_->GetSwitcher()->GetCurrent() : -1;
}

std::array<UIObject*, 4> CharacterSelectMenu::Views() const {
  return {playerView_, partnerView_, confirmView_, statusView_};
}

// Needs Build to have run: unlike OnDeactivate, it does not check the views for null.
void CharacterSelectMenu::ShowOnly(UIObject* view) {
  for (UIObject* other : Views()) {
    if (other != view) other->Hide();
  }
  view->Show();
}

bool CharacterSelectMenu::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const uint32_t type = event->GetTypeId();
  if (type == EvtSetFocusMsg::kTypeId) return OnFocusRequest(static_cast<const EvtSetFocusMsg&>(*event));
  if (type == EvtCloseRequestMsg::kTypeId) return OnCloseRequest(static_cast<const EvtCloseRequestMsg&>(*event));
  return false;
}

bool CharacterSelectMenu::OnFocusRequest(const EvtSetFocusMsg& focus) {
  const auto request = static_cast<uint32_t>(focus.requestId);
  if (request == kPartnerSelectRequest) {
    // A lone candidate is reported without the player view activating its picture switcher, so it
    // is read from the list. With more, the picture shown is the choice.
    player = players_.size() == 1 ? players_.front() : playerView_->GetSwitcher()->GetCurrent();
    if (skipPartner_) {
      ShowConfirm(-1);
      return true;
    }
    std::vector<int32_t> offered;
    for (int32_t type : partnerCandidates) {
      // The player himself is left out as well. Player 161 with the list {124, 161, 5, -1} is
      // offered {5, -1}; the second condition works one way only, so player 124 is still offered
      // 161.
      if (type == player || (player == kPlayerNevelisk && type == kNevelisk)) continue;
      offered.push_back(type);
    }
    partners_ = UsableCandidates(offered, FaceIconGrid::kPartnerIcons, "partner", true);
    // With nobody to take along, the place for going alone is the one choice
    // (an empty grid offered nothing to pick and no way on).
    if (partners_.empty()) partners_.push_back(kNoCandidate);
    partnerView_->SetCandidates(partners_);
    state_ = StatePartner;
    ShowOnly(partnerView_);
    return true;
  }
  if (request == kConfirmRequest) {
    // The shown partner may be -1 here, which the confirmation takes as going alone.
    ShowConfirm(GetShownPartner());
    return true;
  }
  if (request == kStatusRequest) {
    state_ = StateStatus;
    ShowOnly(statusView_);
    statusView_->LinkBars(StatusMenu::LayoutCharacterSelect);
    statusView_->ShowCharacter(GetShownPartner());
    return true;
  }
  return false;
}

// Tells the views apart by the sender's id. Apart from the menu's own request, each close request
// counts as handled, even from a sender that no branch names.
bool CharacterSelectMenu::OnCloseRequest(const EvtCloseRequestMsg& close) {
  const int32_t sender = close.senderId;
  if (sender == kClassId) return false;  // ours, on its way to the root
  UIServices& ui = UIServices::getInstance();
  if (sender == PlayerSelectMenu::kClassId) {
    FinishCancelled();
    ui.PlaySe(SoundCancel);
  } else if (sender == PartnerSelectMenu::kClassId) {
    // With one player, going back to the player view would report him again at its next update and
    // bring the partner view straight back, so cancel ends the whole choice.
    if (players_.size() == 1) {
      FinishCancelled();
    } else {
      state_ = StatePlayer;
      ShowOnly(playerView_);
    }
    ui.PlaySe(SoundCancel);
  } else if (sender == StatusMenu::kClassId || sender == BackBar::kClassId) {
    state_ = StatePartner;
    ShowOnly(partnerView_);
    ui.PlaySe(SoundCancel);
  } else if (sender == CharacterConfirmMenu::kClassId && close.result == CharacterConfirmMenu::ResultConfirmed) {
    // Set before the event goes out, so that its receiver finds the result complete. The event
    // carries the same result code as a cancelled choice; the owner tells them apart by player,
    // which is still set here.
    finished = true;
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, EvtCloseRequestMsg::kCancelled));
    ui.PlaySe(SoundDecide);
  } else if (sender == CharacterConfirmMenu::kClassId && close.result == CharacterConfirmMenu::ResultBack) {
    // Back leads to the view that came before: the partner view if partners are chosen, else the
    // player view, unless a lone player would be reported again at once.
    if (!skipPartner_) {
      state_ = StatePartner;
      ShowOnly(partnerView_);
    } else if (players_.size() == 1) {
      FinishCancelled();
    } else {
      state_ = StatePlayer;
      ShowOnly(playerView_);
    }
    ui.PlaySe(SoundCancel);
  }
  return true;
}

// The results are cleared before the event is sent, because ConfigCharacterSelectRoot reads player
// on receiving it to decide whether anything changed. Calling OnDeactivate directly hides the
// views but not the menu itself; that is left to the root.
void CharacterSelectMenu::FinishCancelled() {
  state_ = StateFinished;
  OnDeactivate();  // hides every view
  player = partner = -1;
  finished = true;
  SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, EvtCloseRequestMsg::kCancelled));
}

// Expects player to be set already; a partnerType of -1 shows the player alone.
void CharacterSelectMenu::ShowConfirm(int32_t partnerType) {
  state_ = StateConfirm;
  partner = partnerType;
  ShowOnly(confirmView_);
  confirmView_->ShowSelection(player, partner);
}

}  // namespace Orrin::UI
