/*
 * Runs the result screen as a small state machine over a tree of panels, titles, key help and a
 * reward picture. ResultRoot passes a run's record to ResultMenu, which fills the parts, and Reset
 * then rewinds the sequence to Waiting. Update moves it through Appearing to Ready, while OnEvent
 * lets a key cut it short, opens a member's status screen or asks the ancestors to close. The menu
 * keeps a pointer to the record, not a copy, so the record must stay alive while the menu can
 * still read it.
 */
#include "game/ui/result/resultscreen.h"

#include <iterator>

#include "engine/input/virtualkey.h"
#include "game/actor/actorstatus.h"
#include "game/dictionaries/routedesc.h"
#include "game/save/keyconfig.h"
#include "game/state/consttext.h"
#include "game/state/rankingtable.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/helpbar.h"
#include "game/ui/result/resultactorstatus.h"
#include "game/ui/result/resultnodes.h"
#include "game/ui/result/resultscreenart.h"
#include "game/ui/result/resultwindow.h"
#include "game/ui/status/statusbars.h"
#include "game/ui/status/statusmenu.h"
#include "game/ui/textlabel.h"
#include "game/ui/uievent.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

namespace Art = ResultScreenArt;
using Timing = ResultAppearTiming;

constexpr uint32_t kResultHelpText = HashFnv1String("HelpBar_resultHelp");
// Without a partner the key help names no partner status.
constexpr uint32_t kResultHelpSoloText = HashFnv1String("HelpBar_resultHelpSolo");
// The members' names (second font) and their markers (third font).
constexpr int kResultNameFont = 1;
constexpr int kResultMarkerFont = 2;
constexpr int32_t kResultMarkerSpacing = 3;
// The reward picture and the dim layer lie beneath the panel's other parts
// (whose backgrounds go down to depth -2).
constexpr float kRewardDepth = -20.0f;
constexpr float kDimDepth = -10.0f;
// The panel's frame lies beneath the window and the member panels it surrounds.
constexpr float kPanelFrameDepth = -5.0f;
constexpr uint32_t kDimColour = 0xFF000000u;

}  // namespace

// --- titles -----------------------------------------------------------------

ResultTitleBase::ResultTitleBase(const SpriteFrameDef* frames, size_t count)
    : UIObject(0, true), Tweener<ResultTitleBase>(this), frames_(frames), count_(count) {}

void ResultTitleBase::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, Art::kResultScreenTexture, kAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  sprite_ = new UISprite(0, handle, frames_, count_);
  AddChild(sprite_);
}

// Y grows downward, so with a positive kTitleRise the title starts above its place and drops into
// it.
void ResultTitleBase::PlayAppear(float delay) {
  PlayResultAppear(*this, 0.0f, -Timing::kTitleRise, Timing::kTweenSeconds, delay);
}

void ResultTitleBase::FinishAppear() { FinishResultAppear(*this); }

ResultTitleClear::ResultTitleClear() : ResultTitleBase(Art::kClearTitle, std::size(Art::kClearTitle)) {}
ResultTitleDead::ResultTitleDead() : ResultTitleBase(Art::kDeadTitle, std::size(Art::kDeadTitle)) {}
ResultTitleEscape::ResultTitleEscape() : ResultTitleBase(Art::kEscapeTitle, std::size(Art::kEscapeTitle)) {}

// --- key help ---------------------------------------------------------------

KeyHelp::KeyHelp() : UIObject(0, true), Tweener<KeyHelp>(this) {}

void KeyHelp::Build() {
  // Starts with the text that names the partner key; ShowPartnerKey swaps it once the record is
  // known.
  helpBar_ = new HelpBar(0, GetConstText(kResultHelpText));
  AddChild(helpBar_);
}

void KeyHelp::PlayFadeIn(float delay) { PlayResultFadeIn(*this, Timing::kTweenSeconds, delay); }

void KeyHelp::ShowPartnerKey(bool shown) {
  if (helpBar_ != nullptr) helpBar_->SetText(GetConstText(shown ? kResultHelpText : kResultHelpSoloText));
}

// --- reward picture ---------------------------------------------------------

RewardBackGround::RewardBackGround() : UIObject(0, true), Tweener<RewardBackGround>(this) {}

void RewardBackGround::Build() {
  // Entry 0 of the group is a first picture, replaced when SetRoute is called.
  const ScopedUITexture picture(Art::kRewardTextureGroup, 0, Art::kRewardLoadFlags);
  UITextureHandle handle = picture.Share();
  sprite_ = new UISprite(0, handle, Art::kRewardFrame);
  AddChild(sprite_);
  // Set once the picture is a child: a depth reaches the descendants there are.
  SetDepth(kRewardDepth);
}

// The route number is used directly as the index into the picture group, with no range check here;
// ResultMenu calls this just for routes it found in the table.
void RewardBackGround::SetRoute(int32_t route) {
  if (sprite_ == nullptr) return;  // not built
  const ScopedUITexture picture(Art::kRewardTextureGroup, route, Art::kRewardLoadFlags);
  sprite_->SetTexture(picture.get());
  // The texture coordinates follow the new picture's size.
  sprite_->Build();
}

// --- information panel ------------------------------------------------------

ResultInfomation::ResultInfomation() : UIObject(0, true), Tweener<ResultInfomation>(this) {}

void ResultInfomation::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, Art::kResultScreenTexture, kAtlasLoadFlags);
  UITextureHandle frameHandle = atlas.Share();
  auto* frame = new SlicedSprite(0, frameHandle, Art::kPanelFrameRect, Art::kPanelFrameBorders, Art::kPanelFrameWidth,
                                 Art::kPanelFrameHeight, 0);
  frame->SetPosition(Art::kPanelFrameX, Art::kPanelFrameY);
  AddChild(frame);
  frame->SetDepth(kPanelFrameDepth);
  window_ = new ResultWindow();
  AddChild(window_);
  playerPanel_ = new ActorStatus();
  // The panel's place must be set before AddMemberParts runs, because that function subtracts it
  // from screen coordinates.
  playerPanel_->SetPosition(kPlayerPanelX, kMemberPanelY);
  AddChild(playerPanel_);
  partnerPanel_ = new ActorStatus();
  partnerPanel_->SetPosition(kPartnerPanelX, kMemberPanelY);
  AddChild(partnerPanel_);
  titles_[TitleClear] = new ResultTitleClear();
  titles_[TitleEscape] = new ResultTitleEscape();
  titles_[TitleDead] = new ResultTitleDead();
  for (ResultTitleBase* title : {titles_[TitleClear], titles_[TitleEscape], titles_[TitleDead]}) AddChild(title);
  dim_ = new GradientSprite(0, kCanvasWidth, kCanvasHeight, kDimColour, kDimColour, 1);
  AddChild(dim_);
  dim_->SetAlpha(kDimAlpha);
  dim_->SetDepth(kDimDepth);

  // Each member is marked with the key-guide glyph of the key that opens its status.
  AddMemberParts(playerPanel_, kPlayerNameX, MenuTabLeft, Art::kPlayerNamePlate, playerName_, playerMarker_);
  AddMemberParts(partnerPanel_, kPartnerNameX, MenuTabRight, Art::kPartnerNamePlate, partnerName_, partnerMarker_);
  // The escape title is left showing until SetResult hides all three and picks one.
  titles_[TitleClear]->Hide();
  titles_[TitleDead]->Hide();
}

// Fills the caller's name and marker pointers, so one function serves both members. The panel owns
// the screen-to-local conversion: with a panel at x 100, a name meant for screen x 300 is placed
// at local x 200. The marker is different, as kMarkerX and kMarkerY are already relative to the
// panel.
void ResultInfomation::AddMemberParts(ActorStatus* panel, float nameX, MenuKey statusKey, const SpriteFrameDef& plate,
                                      TextLabel*& name, TextLabel*& marker) {
  const float panelX = panel->GetLocalX();
  const float panelY = panel->GetLocalY();
  const UIServices& ui = UIServices::getInstance();
  // The name keeps its screen place: the panel's place is taken off.
  name = new TextLabel(0, ui.Font(kResultNameFont), 0, 0, 0, false, false);
  name->SetAnchor(AnchorLeft);
  name->SetPosition(nameX - panelX, kMemberNameY - panelY);
  panel->AddChild(name);
  // Centred both ways on its place, the middle of the name plate's left end.
  marker = new TextLabel(0, ui.Font(kResultMarkerFont), kResultMarkerSpacing, 0, 0, false, false);
  marker->SetAnchor(AnchorCentreMiddle);
  marker->SetPosition(kMarkerX, kMarkerY);
  // The glyph is looked up once, while building, so the marker shows the key setting of that
  // moment.
  marker->SetText(GameKeyConfigSetting::GetGameKeyGlyphText(statusKey));
  panel->AddChild(marker);
  // The plate's frame carries its screen place: the node sits at the screen origin.
  const ScopedUITexture atlas(kMenuTextureGroup, Art::kResultScreenTexture, kAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  auto* plateSprite = new UISprite(0, handle, plate);
  plateSprite->SetPosition(-panelX, -panelY);
  panel->AddChild(plateSprite);
}

// Needs Build, since the labels and panels are used unchecked. Just the first partner is shown,
// however many the record has.
void ResultInfomation::SetResult(const RunResult& record, const RouteDescSet* routes) {
  const ActorStatusTable& names = ActorStatusTable::Instance();
  playerName_->SetText(names.GetFullName(record.player.actorType));
  window_->SetResult(record, routes);
  playerPanel_->SetActor(record.player, true);
  if (!record.partners.empty()) {
    partnerName_->SetText(names.GetFullName(record.partners.front().actorType));
    partnerPanel_->SetActor(record.partners.front(), false);
    partnerPanel_->Show();
  } else {
    // The hidden panel keeps the previous partner's name and values, which the next record with a
    // partner overwrites.
    partnerPanel_->Hide();
  }
  // A title from an earlier record may still be showing, so all are hidden before one is chosen.
  // An outcome without a case leaves no title.
  for (ResultTitleBase* title : titles_) title->Hide();
  switch (record.Outcome()) {
    case RunOutcome::Defeated:
    case RunOutcome::GaveUp: titles_[TitleDead]->Show(); break;
    case RunOutcome::Cleared: titles_[TitleClear]->Show(); break;
    case RunOutcome::ReturnedHome: titles_[TitleEscape]->Show(); break;
    default: break;
  }
}

void ResultInfomation::PlayAppear() {
  // PlayResultFadeIn does not touch the current alpha, unlike PlayResultAppear, so the panel is
  // made transparent here to avoid showing fully before the fade begins.
  SetAlpha(0.0f);
  PlayResultFadeIn(*this, Timing::kTweenSeconds, 0.0f);
  // Every title is started, not just the one showing, so this need not know the outcome;
  // FinishAppear likewise ends them all.
  for (ResultTitleBase* title : titles_) title->PlayAppear(0.0f);
  window_->PlayAppear(Timing::kWindowDelay);
  playerPanel_->PlayAppear(Timing::kPanelDelay);
  partnerPanel_->PlayAppear(Timing::kPanelDelay);
}

void ResultInfomation::FinishAppear() {
  AlphaTween().Finish();
  for (ResultTitleBase* title : titles_) title->FinishAppear();
  window_->FinishAppear();
  playerPanel_->FinishAppear();
  partnerPanel_->FinishAppear();
}

// --- menu -------------------------------------------------------------------

ResultMenu::ResultMenu(ResultRouteSource routes) : UIObject(kClassId, true), routes_(std::move(routes)) {}

void ResultMenu::Build() {
  keyHelp_ = new KeyHelp();
  AddChild(keyHelp_);
  information_ = new ResultInfomation();
  AddChild(information_);
  statusMenu_ = new StatusMenu();
  AddChild(statusMenu_);
  reward_ = new RewardBackGround();
  AddChild(reward_);
  // The menu takes the keys the root broadcasts.
  SetFocus();
}

// The status screen must not come up along with the menu. Activation can precede Build, hence the
// null test.
void ResultMenu::OnActivate() {
  if (statusMenu_ != nullptr) statusMenu_->Hide();
}

bool ResultMenu::HasPartner() const { return record_ != nullptr && !record_->partners.empty(); }

// Null forgets the record but leaves the parts as they were last filled. Otherwise this must run
// before Reset, which reads from the reward picture whether to wait.
void ResultMenu::SetResult(const RunResult* record) {
  record_ = record;
  if (record == nullptr) return;
  const RouteDescSet* routes = routes_ ? routes_() : nullptr;
  information_->SetResult(*record, routes);
  // HasPartner reads record_, so this relies on the assignment at the top.
  keyHelp_->ShowPartnerKey(HasPartner());
  // A route outside the table (the window logs it) has no picture either.
  const bool known = routes != nullptr && routes->GetRoute(record->dungeon) != nullptr;
  // The picture is a reward for clearing a known route; any other outcome hides it, including one
  // left from an earlier record.
  if (record->Outcome() == RunOutcome::Cleared && known) {
    reward_->Show();
    reward_->SetRoute(record->dungeon);
  } else {
    reward_->Hide();
  }
}

void ResultMenu::Reset() {
  // Whatever is still sliding comes to rest, so the next sequence starts
  // from the places the parts were built at.
  information_->FinishAppear();
  keyHelp_->AlphaTween().Finish();
  // With a reward showing, the panels hold back for kRewardWait so that it can be seen alone.
  // Without one the delay is 0 and the next Update starts the sequence.
  delay_ = reward_->IsActive() ? Timing::kRewardWait : 0.0f;
  information_->Hide();
  statusMenu_->Hide();
  state_ = Waiting;
  // Comes after the tween is finished, because a finished fade leaves the alpha at 1.
  keyHelp_->SetAlpha(0.0f);
}

void ResultMenu::ShowImmediately() { Finish(); }

void ResultMenu::Finish() {
  state_ = Ready;
  information_->FinishAppear();
  information_->Show();
  keyHelp_->AlphaTween().Finish();
  // When skipped during Waiting the fade has not been started, so finishing it changes nothing and
  // the alpha would stay at the 0 set by Reset.
  keyHelp_->SetAlpha(1.0f);
}

void ResultMenu::Update(float frameTime) {
  switch (state_) {
    case Waiting:
      // With 0.03 seconds left and frames of 0.016, the first update leaves 0.014 and the second
      // goes below zero and starts the panels.
      delay_ -= frameTime;
      if (delay_ > 0.0f) return;
      information_->Show();
      information_->PlayAppear();
      keyHelp_->PlayFadeIn(Timing::kKeyHelpDelay);
      state_ = Appearing;
      return;
    case Appearing:
      // The key help's fade stands for the whole sequence, so its delay and length decide when the
      // menu becomes Ready. A tween timed to end later would still be running then.
      if (keyHelp_->GetEffectiveAlpha() < 1.0f) return;
      state_ = Ready;
      [[fallthrough]];
    case Ready: {
      const InputSystem::QzVirtualKey* keys = UIServices::getInstance().keys;
      // Polled each frame instead of handled as an event, so the panels are out of sight just
      // while the key is held. Without a key source they stay visible.
      if (keys != nullptr && keys->isDown(MenuFunction4)) {
        information_->SetInvisible();
        keyHelp_->SetInvisible();
      } else {
        information_->SetVisible();
        keyHelp_->SetVisible();
      }
      return;
    }
    // While the status screen is up the panels are hidden by OpenStatus, and nothing here may
    // change them.
    case StatusShown: return;
  }
}

// A negative who means the player and picks the player's bar layout; otherwise it is an index into
// the record's partners.
void ResultMenu::OpenStatus(int32_t who) {
  information_->Hide();
  keyHelp_->Hide();
  statusMenu_->Show();
  statusMenu_->LinkBars(who < 0 ? StatusMenu::LayoutResultPlayer : StatusMenu::LayoutResultPartner);
  statusMenu_->ShowResultMember(record_, who);
  state_ = StatusShown;
  UIServices::getInstance().PlaySe(SoundDecide);
}

bool ResultMenu::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const uint32_t type = event->GetTypeId();
  if (type == EvtCloseRequestMsg::kTypeId) {
    // The return bar and the status screen's cancel key both leave it.
    const int32_t sender = static_cast<const EvtCloseRequestMsg&>(*event).senderId;
    // Requests from other senders are left unhandled, among them those carrying this menu's own
    // class id.
    if (sender != BackBar::kClassId && sender != StatusMenu::kClassId) return false;
    information_->Show();
    keyHelp_->Show();
    statusMenu_->Hide();
    // Returning goes straight to Ready, so the appear sequence is not played a second time.
    state_ = Ready;
    UIServices::getInstance().PlaySe(SoundCancel);
    return true;
  }
  if (type != EvtVKeyDown::kTypeId) return false;
  const auto& keys = static_cast<const EvtVKeyDown&>(*event);
  switch (state_) {
    case Waiting:
    case Appearing:
      // Any key skips the sequence, silently, and does nothing else.
      Finish();
      return true;
    case Ready:
      // The keys are tested in order, so OK wins if one event carries several. The menu does not
      // close itself; it sends the request up and leaves the closing to an ancestor.
      if (keys.HasKey(MenuOk)) {
        SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, EvtCloseRequestMsg::kCancelled));
        return true;
      }
      if (keys.HasKey(MenuTabLeft)) {
        OpenStatus(StatusMenu::kPlayerIndex);
        return true;
      }
      // Without a partner the key falls through to the end of the case and is reported as
      // unhandled.
      if (keys.HasKey(MenuTabRight) && HasPartner()) {
        // Index 0 is the same partner whose panel is on show.
        OpenStatus(0);
        return true;
      }
      return false;
    // The menu claims no keys while the status screen is open.
    case StatusShown: return false;
  }
  return false;
}

// --- root -------------------------------------------------------------------

ResultRoot::ResultRoot(ResultRouteSource routes) : UIRoot(kClassId), routes_(std::move(routes)) {}

void ResultRoot::Build() {
  // The route source is passed as a copy, so the root's own stays usable.
  menu_ = new ResultMenu(routes_);
  AddChild(menu_);
}

// Hiding waits until the whole tree exists; the screen then stays out of sight until it is shown
// from outside.
void ResultRoot::OnTreeBuilt() { Hide(); }

// Needs Build, which creates the menu. The pointer is passed on as it is, so null is allowed.
void ResultRoot::SetResult(const RunResult* record) { menu_->SetResult(record); }

}  // namespace Orrin::UI
