/*
 * Both choice views run the same course, with partner_ picking the texts, art, grid size and
 * request. EvtChangeActor keeps the picture and name plate in step with the selected face. OK
 * locks the view and starts a timer, and Update sends a single report when it runs out. The view
 * then stays locked until its next activation, and the parent reads the choice from the switcher.
 */
#include "game/ui/select/choiceviews.h"

#include "game/actor/actorparams.h"
#include "game/actor/actorstatus.h"
#include "game/files/textkeyhash.h"
#include "game/state/consttext.h"
#include "game/ui/helpbar.h"
#include "game/ui/select/actorimageswicher.h"
#include "game/ui/select/actornamebar.h"
#include "game/ui/select/faceicongrid.h"
#include "game/ui/select/selectart.h"
#include "game/ui/select/titlebar.h"
#include "game/ui/status/actorimage.h"
#include "game/ui/textlabel.h"
#include "game/ui/tweener.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

constexpr float kNameBarX = 130.0f;
constexpr float kNameBarY = 380.0f;
constexpr float kBackdropX = 410.0f;

struct ChoiceVoice {
  int32_t actorType;
  int32_t voice;
};
constexpr ChoiceVoice kChoiceVoices[] = {
    {1, 8102},  {2, 5290},  {5, 8142},  {162, 8142}, {9, 8337},  {30, 7613},  {36, 5383},
    {45, 3011}, {50, 9193}, {51, 6358}, {52, 3911},  {66, 6462}, {68, 6511},  {72, 4199},
    {81, 423},  {84, 5238}, {89, 881},  {118, 3068}, {124, 1368}, {161, 1368}, {132, 8244},
    {163, 8244},
};

}  // namespace

// A linear search, so the rows need no order. Types may share a line: 5 and 162 both give 8142. A
// type without a row gives -1, and PlayChosen then plays no voice.
int32_t CharacterChoiceVoice(int32_t actorType) {
  for (const ChoiceVoice& row : kChoiceVoices) {
    if (row.actorType == actorType) return row.voice;
  }
  return -1;
}

CharacterChoiceView::CharacterChoiceView(int32_t id, bool partner) : UIObject(id, true), partner_(partner) {}

CharacterChoiceView::~CharacterChoiceView() = default;

void CharacterChoiceView::Build() {
  AddChild(new HelpBar(0, GetConstText(partner_ ? "HelpBar_PartnerSelect" : "HelpBar_PlayerSelect")));
  title_ = new TitleBar();
  nameBar_ = new ActorNameBar(partner_ ? ActorNameBar::StylePartner : ActorNameBar::StylePlayer);
  nameBar_->SetPosition(kNameBarX, kNameBarY);
  // The partner view's name plate is drawn over its title, the player's under it.
  if (partner_) {
    AddChild(nameBar_);
    AddChild(title_);
  } else {
    AddChild(title_);
    AddChild(nameBar_);
  }
  grid_ = new FaceIconGrid(partner_ ? FaceIconGrid::kPartnerIcons : FaceIconGrid::kPlayerIcons);
  AddChild(grid_);
  switcher_ = new ActorImageSwicher();
  AddChild(switcher_);
  // The switcher stays inactive until Unlock activates it together with the grid.
  switcher_->Deactivate();
  const ScopedUITexture atlas(kMenuTextureGroup, selectart::kSelectTexture, kAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  auto* backdrop = new UISprite(
      0, handle, SpriteFrameDef{partner_ ? &selectart::kPartnerBackdrop : &selectart::kPlayerBackdrop, 0, 0, 0});
  backdrop->SetPosition(kBackdropX, 0.0f);
  backdrop->SetScale(selectart::kViewBackdropScale, selectart::kViewBackdropScale);
  AddChild(backdrop);
}

void CharacterChoiceView::OnTreeBuilt() {
  title_->SetTitle(GetConstText(partner_ ? "CharacterSelect_Partner" : "CharacterSelect_Player"));
  // The width is read after the title is set, since it depends on the text. A title a quarter of
  // the canvas wide starts three eighths of the way across.
  title_->SetWorldPosition((kCanvasWidth - title_->GetWidth()) / 2.0f, TitleBar::kScreenY);
}

void CharacterChoiceView::SetCandidates(const std::vector<int32_t>& candidates) {
  grid_->Layout(candidates);
  if (grid_->GetShownCount() == 0) {
    // Nobody to choose: no picture and no name, so OK goes on without one.
    switcher_->Switch(-1);
    ShowName(-1);
    return;
  }
  // The character shown before keeps the selection; with nobody shown the
  // first candidate takes it, not the place for going alone.
  int32_t index = 0;
  const int32_t shown = switcher_->GetCurrent();
  // With {5, 9, -1} and 9 shown, the index becomes 1; with 30 shown it stays 0. The grid's shown
  // count bounds the loop, so it must not exceed the list's length.
  for (int32_t i = 0; i < grid_->GetShownCount() && shown != kNoCandidate; ++i) {
    if (candidates[static_cast<size_t>(i)] == shown) {
      index = i;
      break;
    }
  }
  grid_->SelectIndex(index);
}

// Choosing sets the timer to 0.5 s: frames of 0.2 s leave 0.3, then 0.1, and the third one
// reports. A timer of 0 reports at the next update, however short the frame.
void CharacterChoiceView::Update(float frameTime) {
  if (!locked_ || reported_) return;
  timer_ -= frameTime;
  if (timer_ > 0.0f) return;
  // Once: the parent hides the view in answer, and a view left shown waits.
  reported_ = true;
  SendEventToAncestors(
      std::make_shared<EvtSetFocusMsg>(this, nullptr, partner_ ? kConfirmRequest : kPartnerSelectRequest));
}

bool CharacterChoiceView::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const uint32_t type = event->GetTypeId();
  // Handled before the lock is looked at, so the picture and name follow even while the view is
  // locked.
  if (type == EvtChangeActor::kTypeId) {
    const int32_t actorType = static_cast<const EvtChangeActor&>(*event).actorType;
    switcher_->Switch(actorType);
    ShowName(actorType);
    return true;
  }
  if (type != EvtVKeyDown::kTypeId) return false;
  // Keys are swallowed while the report is pending, so a second OK cannot restart the timer or the
  // animation.
  if (locked_) return true;
  const auto& keys = static_cast<const EvtVKeyDown&>(*event);
  // Cancel is tested first and wins when both keys are down. It does not lock the view; the parent
  // decides what is shown next.
  if (keys.HasKey(MenuCancel)) {
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(GetId(), EvtCloseRequestMsg::kCancelled));
    UIServices::getInstance().PlaySe(SoundCancel);
  } else if (keys.HasKey(MenuOk)) {
    Choose();
  } else if (partner_ && keys.HasKey(MenuFunction2) && switcher_->GetCurrent() != -1) {
    SendEventToAncestors(std::make_shared<EvtSetFocusMsg>(this, nullptr, kStatusRequest));
  }
  return true;
}

void CharacterChoiceView::ShowName(int32_t actorType) {
  // Nobody (the partner view's "no partner", or an empty list): no plate.
  if (actorType == -1) {
    nameBar_->Hide();
    return;
  }
  if (partner_ || !nameBar_->IsVisible()) nameBar_->Show();
  nameBar_->GetNameLabel()->SetText(ActorStatusTable::Instance().GetFullName(actorType));
  nameBar_->GetEquipPanel()->Hide();
}

// Going alone has no picture to animate, so it is reported at the next update. Otherwise the wait
// of 0.5 s outlasts the 0.3 s animation, which ends before the parent switches views.
void CharacterChoiceView::Choose() {
  if (partner_ && switcher_->GetCurrent() == -1) {
    UIServices::getInstance().PlaySe(SoundRefused);
    timer_ = 0.0f;
  } else {
    PlayChosen();
    timer_ = kReportDelay;
  }
  // The parent reads the switcher only when the report arrives, so the grid is stopped to keep the
  // selection as it was at OK.
  grid_->Deactivate();
  locked_ = true;
}

void CharacterChoiceView::PlayChosen() {
  const int32_t voice = CharacterChoiceVoice(switcher_->GetCurrent());
  if (voice >= 0) UIServices::getInstance().PlayVoice(voice);
  ActorImage& picture = *switcher_->GetIncoming();
  TweenScale& scale = picture.ScaleTween();
  scale.fromX = scale.fromY = 1.0f;
  scale.toX = scale.toY = kChosenScale;
  TweenAlpha& alpha = picture.AlphaTween();
  alpha.from = 1.0f;
  alpha.to = 0.0f;
  TweenPosition& position = picture.PositionTween();
  position.fromX = position.toX = ActorImageSwicher::kHomeX;
  position.fromY = ActorImageSwicher::kHomeY;
  // Screen y grows downwards, so subtracting the rise moves the picture up by 30 from its home
  // position.
  position.toY = ActorImageSwicher::kHomeY - kChosenRise;
  position.local = false;
  PlayTogether({&scale, &alpha, &position}, kChosenSeconds, EaseSineOut);
}

// Needs Build to have run. The timer is left as it is: Update ignores it while unlocked, and each
// new choice sets it.
void CharacterChoiceView::Unlock() {
  switcher_->Activate();
  grid_->Activate();
  locked_ = false;
  reported_ = false;
}

PlayerSelectMenu::PlayerSelectMenu() : CharacterChoiceView(kClassId, false) {}

void PlayerSelectMenu::OnActivate() {
  if (grid_ != nullptr && grid_->GetShownCount() == 1) {
    // The lone candidate takes the path of a finished choice: locked with no time left, it is
    // reported at the next update, with no voice or animation. The switcher is not activated, so
    // the menu takes the player from its list.
    timer_ = 0.0f;
    locked_ = true;
    reported_ = false;
  } else {
    Unlock();
  }
}

void PlayerSelectMenu::OnDeactivate() {
  if (switcher_ == nullptr) return;  // hidden before it was built
  switcher_->Deactivate();
  grid_->Deactivate();
}

PartnerSelectMenu::PartnerSelectMenu() : CharacterChoiceView(kClassId, true) {}

// Coming back from the confirmation or the status page passes through here, which lets OK report
// again.
void PartnerSelectMenu::OnActivate() { Unlock(); }

void PartnerSelectMenu::OnDeactivate() {
  // Unlike the player view, this one leaves its grid as it is; the next Unlock activates it in any
  // case.
  if (switcher_ != nullptr) switcher_->Deactivate();
}

}  // namespace Orrin::UI
