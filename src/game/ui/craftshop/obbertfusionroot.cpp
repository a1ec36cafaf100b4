/*
 * Works out which of the shop's six services are on offer, builds and animates the top menu and
 * its backdrop, and switches between that menu and the service screens. The root copies its screen
 * pointers into the top menu while building, so one index picks an entry, its label and its
 * screen. Activating the menu works out the offer again and restacks the entries; confirming one
 * hides the menu and shows the screen directly, without the root. The way back is an
 * EvtCloseRequestMsg, which the root answers by bringing the menu back or by marking the shop
 * done.
 */
#include "game/ui/craftshop/obbertfusionroot.h"

#include <algorithm>
#include <numbers>

#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/routedesc.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/numberlabel.h"
#include "game/ui/scrollbar.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "vx/system/logging.h"

namespace Orrin::UI {

namespace {

// Indexed by entry number, so the order must follow ObbertFusionService: key 3 labels the
// appraisal entry.
constexpr const char* kCraftEntryLabelKeys[kObbertFusionServiceCount] = {
    "ObbertFusionTopSelectFrame_kSelectFrameMsg_0", "ObbertFusionTopSelectFrame_kSelectFrameMsg_1",
    "ObbertFusionTopSelectFrame_kSelectFrameMsg_2", "ObbertFusionTopSelectFrame_kSelectFrameMsg_3",
    "ObbertFusionTopSelectFrame_kSelectFrameMsg_4", "ObbertFusionTopSelectFrame_kSelectFrameMsg_5"};

// The entries stack 73 pixels apart, stepping 25 to the right a row, and
// slide 70 pixels in from the left.
constexpr float kCraftRowStepX = 25.0f;
constexpr float kCraftRowStepY = 73.0f;
constexpr float kCraftFirstRowY = 250.0f;
constexpr float kCraftSlideFromX = -90.0f;
constexpr float kCraftSlideToX = -20.0f;
constexpr float kCraftSlideTime = 1.0f / 6.0f;
constexpr float kCraftRowDelay = 0.05f;
constexpr float kCraftStripeAlpha = 0.7f;
constexpr float kCraftIconScale = 0.6f;
// A tenth above the resting scale, so a focused icon swells from 0.6 to 0.66 and back.
constexpr float kCraftIconPulseScale = 0.66f;
constexpr float kCraftUnfocusedGrey = 96.0f / 255.0f;
constexpr float kCraftFadeTime = 1.0f / 3.0f;
constexpr float kCraftGearTurnTime = 20.0f;
constexpr float kCraftTwoPi = 2.0f * std::numbers::pi_v<float>;

// Only fills in the tween. The fade starts when the OnActivate methods pass the tween to
// ObbertFusionRestart.
void CraftFadeIn(TweenAlpha& tween, float to, float duration, float delay) {
  tween.from = 0.0f;
  tween.to = to;
  tween.duration = duration;
  tween.delay = delay;
  tween.easing = EaseLinear;
  tween.loopMode = LoopOnce;
}

// Only the value 1 counts as on: a list such as {0, 2, 0} has no mode on, and neither has an empty
// one.
bool CraftAnyRecipeModeOn(const std::vector<uint8_t>& modes) {
  return std::find(modes.begin(), modes.end(), uint8_t{1}) != modes.end();
}

}  // namespace

// A service is offered when the unlock flag or the floor grants it and the route's filter keeps
// it. All six start as false, so missing game data or a missing floor grants nothing by itself and
// leaves the decision to the other source.
std::array<bool, kObbertFusionServiceCount> ObbertFusionOfferedServices() {
  std::array<bool, kObbertFusionServiceCount> offered{};
  const ObbertFusionContext& context = ObbertFusionContext::getInstance();
  const RouteDesc* route = context.Route();
  if (route == nullptr) {
    VX_LOG_WARNING << "Crafting shop: the current route has no record; no service is offered";
    return offered;
  }
  const GameData* game = GameServices::getInstance().gameData;
  const DungeonDescSet* floor = context.Floor();
  if (game != nullptr) {
    offered[ServiceCombine] = game->IsCombineUnlocked();
    offered[ServiceBlendItems] = game->IsBlendItemUnlocked();
    offered[ServiceBlendEquipment] = game->IsBlendEquipUnlocked();
    offered[ServiceAppraisal] = game->IsIdentifyUnlocked();
    offered[ServiceDismantle] = game->IsDecompositionUnlocked();
    offered[ServiceFusion] = game->IsFusionUnlocked();
  }
  // Fusion is offered by its flag alone.
  if (floor != nullptr) {
    // The floor can only add to what the story has unlocked; a setting that is off here takes
    // nothing away.
    offered[ServiceCombine] = offered[ServiceCombine] || floor->IsCraftCombineEnabled();
    offered[ServiceBlendItems] = offered[ServiceBlendItems] || CraftAnyRecipeModeOn(floor->GetItemRecipeModes());
    offered[ServiceBlendEquipment] =
        offered[ServiceBlendEquipment] || CraftAnyRecipeModeOn(floor->GetEquipRecipeModes());
    offered[ServiceAppraisal] = offered[ServiceAppraisal] || floor->IsCraftIdentifyEnabled();
    offered[ServiceDismantle] = offered[ServiceDismantle] || floor->IsCraftDismantleEnabled();
  }
  // The filter comes last because it overrides both sources. Bit i stands for service i: a filter
  // of 9 (binary 001001) leaves at most combine (bit 0) and appraisal (bit 3).
  for (int32_t i = 0; i < kObbertFusionServiceCount; ++i) {
    if ((route->craftingFilter & (1 << i)) == 0) offered[static_cast<size_t>(i)] = false;
  }
  return offered;
}

// ---- Top select frame ----

ObbertFusionTopSelectFrame::ObbertFusionTopSelectFrame(int32_t entry)
    : UIObject(0, false), Tweener<ObbertFusionTopSelectFrame>(this), entry_(entry) {}

void ObbertFusionTopSelectFrame::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  const ScopedUITexture icons(kMenuTextureGroup, craftart::kTopIconTexture, kAtlasLoadFlags);
  UITextureHandle handle = icons.Share();
  icon_ = new UISprite(0, handle, SpriteFrameDef{&craftart::kTopEntryIcons[entry_], 0, 0, 0});
  icon_->SetScale(kCraftIconScale, kCraftIconScale);
  icon_->SetAnchor(AnchorCentreMiddle);
  icon_->SetPosition(125.0f, 62.0f);
  // The pulse is only set up here and starts in SetFocused. Its lower end equals the scale set
  // above, so it begins without a jump.
  TweenScale& pulse = icon_->ScaleTween();
  pulse.fromX = pulse.fromY = kCraftIconScale;
  pulse.toX = pulse.toY = kCraftIconPulseScale;
  pulse.duration = 0.5f;
  pulse.easing = EaseSmoothstep;
  pulse.loopMode = LoopPingPong;
  pulse.delay = 0.0f;
  label_ = new TextLabel(0, UIServices::getInstance().Font(1), 0, 0, 0, false, false);
  label_->SetPosition(202.0f, 50.0f);
  label_->SetText(ObbertFusionText(kCraftEntryLabelKeys[entry_]));
  handle = atlas.Share();
  stripe_ = new TiledSprite(0, handle, 650.0f, 50.0f, SpriteFrameDef{&craftart::kTopEntryStripe, 0, 0, 0});
  stripe_->SetPosition(140.0f, 40.0f);
  // A child added later is drawn earlier, so the stripe goes last to lie under the icon and the
  // label.
  AddChild(icon_);
  AddChild(label_);
  AddChild(stripe_);
}

// Everything here depends on row_, so the row must be set before the entry is shown. Row 2, for
// example, lies at y = 73 * 2 + 250 = 396, slides from x = -40 to 30 and starts after 0.1 s.
void ObbertFusionTopSelectFrame::OnActivate() {
  const float r = static_cast<float>(row_);
  const float y = kCraftRowStepY * r + kCraftFirstRowY;
  const float delay = kCraftRowDelay * r;
  // Puts the entry at its starting point at once instead of leaving that to the tween, whose delay
  // grows with the row.
  SetPosition(kCraftRowStepX * r + kCraftSlideFromX, y);
  TweenPosition& slide = PositionTween();
  slide.fromX = kCraftRowStepX * r + kCraftSlideFromX;
  slide.toX = kCraftRowStepX * r + kCraftSlideToX;
  slide.fromY = slide.toY = y;
  slide.local = true;
  slide.duration = kCraftSlideTime;
  slide.easing = EaseSineOut;
  slide.loopMode = LoopOnce;
  slide.delay = delay;
  slide.Play();
  // The fades are filled in again on each activation because their delay follows the row, which
  // can change when the offer changes. They share the slide's duration and delay, so an entry
  // moves and appears together.
  CraftFadeIn(stripe_->AlphaTween(), kCraftStripeAlpha, kCraftSlideTime, delay);
  CraftFadeIn(icon_->AlphaTween(), 1.0f, kCraftSlideTime, delay);
  CraftFadeIn(label_->AlphaTween(), 1.0f, kCraftSlideTime, delay);
  ObbertFusionRestart(stripe_->AlphaTween());
  ObbertFusionRestart(icon_->AlphaTween());
  ObbertFusionRestart(label_->AlphaTween());
}

void ObbertFusionTopSelectFrame::SetFocused() {
  TweenScale& pulse = icon_->ScaleTween();
  pulse.Play();
  // Rewinds so that a newly focused icon starts its pulse at the resting size.
  pulse.Seek(0.0f);
  icon_->SetColor(1.0f, 1.0f, 1.0f);
  stripe_->SetColor(1.0f, 235.0f / 255.0f, 4.0f / 255.0f);
}

void ObbertFusionTopSelectFrame::SetUnfocused() {
  TweenScale& pulse = icon_->ScaleTween();
  // Only a running pulse needs stopping. The colours below are set in either case, as an entry
  // that never had the focus must be greyed too.
  if (pulse.playing) {
    pulse.playing = false;
    pulse.Seek(0.0f);
    // The resting scale is also written directly, so the icon's size does not depend on what the
    // stopped tween leaves behind.
    icon_->SetScale(kCraftIconScale, kCraftIconScale);
  }
  icon_->SetColor(kCraftUnfocusedGrey, kCraftUnfocusedGrey, kCraftUnfocusedGrey);
  stripe_->SetColor(0.0f, 0.0f, 0.0f);
}

// ---- Top frame ----

void ObbertFusionTopFrame::Build() {
  const ScopedUITexture pictures(kMenuTextureGroup, craftart::kPictureTexture, kAtlasLoadFlags);
  const ScopedUITexture digits(kMenuTextureGroup, craftart::kDigitsTexture, kAtlasLoadFlags);
  const ScopedUITexture portrait(kMenuTextureGroup, craftart::kPortraitTexture, kAtlasLoadFlags);
  UITextureHandle handle = pictures.Share();
  pictureA_ = new UISprite(0, handle, SpriteFrameDef{&craftart::kTopPictureA, 0, 0, 0});
  pictureA_->SetPosition(176.0f, 60.0f);
  pictureA_->SetScale(0.8f, 0.8f);
  handle = pictures.Share();
  pictureB_ = new UISprite(0, handle, SpriteFrameDef{&craftart::kTopPictureB, 0, 0, 0});
  pictureB_->SetPosition(30.0f, 26.0f);
  pictureB_->SetScale(0.8f, 0.8f);
  handle = portrait.Share();
  portrait_ = new UISprite(0, handle, SpriteFrameDef{&craftart::kTopPortrait, 0, 0, 0});
  portrait_->SetPosition(726.0f, 26.0f);
  portrait_->SetScale(0.95f, 0.95f);
  handle = pictures.Share();
  plate_ = new UISprite(0, handle, SpriteFrameDef{&craftart::kTopPlate, 0, 0, 0});
  plate_->SetPosition(330.0f, 228.0f);
  handle = digits.Share();
  dwimbleCount_ = new NumberLabel(0, handle, NumberLabel::kDigitsLarge, 5, true);
  dwimbleCount_->SetPosition(182.0f, -2.0f);
  dwimbleCount_->SetAnchor(AnchorRight);
  dwimbleCount_->SetValue(ObbertFusionDwimbles());
  plate_->AddChild(dwimbleCount_);
  // These fades have no delay by row, so they are filled in once here and OnActivate merely
  // restarts them.
  for (UISprite* sprite : {pictureA_, pictureB_, plate_, portrait_}) {
    CraftFadeIn(sprite->AlphaTween(), 1.0f, kCraftFadeTime, 0.0f);
  }
  TweenPosition& slide = portrait_->PositionTween();
  // The slide covers 160 pixels to the left and must end at the position given to the portrait
  // above; change the two together.
  slide.fromX = 886.0f;
  slide.toX = 726.0f;
  slide.fromY = slide.toY = 26.0f;
  slide.local = true;
  slide.duration = kCraftFadeTime;
  slide.easing = EaseSineOut;
  // Later children are drawn earlier, so pictureA_ comes out on top and the portrait at the very
  // back.
  AddChild(pictureA_);
  AddChild(plate_);
  AddChild(pictureB_);
  AddChild(portrait_);
}

void ObbertFusionTopFrame::OnActivate() {
  for (UISprite* sprite : {pictureA_, pictureB_, plate_, portrait_}) ObbertFusionRestart(sprite->AlphaTween());
  ObbertFusionRestart(portrait_->PositionTween());
}

// Polls the figure on every update, so code that changes the points need not notify this frame.
void ObbertFusionTopFrame::Update(float) { dwimbleCount_->SetValue(ObbertFusionDwimbles()); }

// ---- Background ----

void ObbertFusionMenuBG::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  const ScopedUITexture icons(kMenuTextureGroup, craftart::kTopIconTexture, kAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  auto* ornament = new UISprite(0, handle, SpriteFrameDef{&craftart::kBackgroundOrnament, 1079.0f, 525.0f, 0});
  handle = atlas.Share();
  auto* pattern = new UIScrollableTiledSprite(0, handle, kCanvasWidth, kCanvasHeight, craftart::kBackgroundPatternTile);
  // Each one-second pass moves both coordinates by exactly one unit, U upwards and V downwards,
  // and then starts over.
  TweenUV& drift = pattern->UVTween();
  drift.fromU = 0.0f;
  drift.fromV = 1.0f;
  drift.toU = 1.0f;
  drift.toV = 0.0f;
  drift.duration = 1.0f;
  drift.easing = EaseLinear;
  drift.loopMode = LoopRepeat;
  drift.Play();
  auto* wash = new GradientSprite(0, kCanvasWidth, kCanvasHeight, 0xFF001721u, 0xFF4E918Fu, 1);
  wash->SetAlpha(0.8f);
  handle = icons.Share();
  gearA_ = new UISprite(0, handle, SpriteFrameDef{&craftart::kBackgroundGear, 0, 0, 0});
  gearA_->SetAnchor(AnchorCentreMiddle);
  handle = icons.Share();
  gearB_ = new UISprite(0, handle, SpriteFrameDef{&craftart::kBackgroundGear, 0, 0, 0});
  gearB_->SetAnchor(AnchorCentreMiddle);
  auto* base = new GradientSprite(0, kCanvasWidth, kCanvasHeight, 0xFFFFFFFFu, 0xFFFFFFFFu, 1);
  // Added from front to back: the white base is drawn first, then the gears, then the wash at 0.8
  // alpha, which lets the gears show through faintly, and the pattern and ornament last.
  AddChild(ornament);
  AddChild(pattern);
  AddChild(wash);
  AddChild(gearA_);
  AddChild(gearB_);
  AddChild(base);
}

void ObbertFusionMenuBG::Start() {
  struct GearTurn {
    UISprite* gear;
    float x, y, scale, turn;
  };
  // Opposite signs turn the gears against each other. Each pass is one full turn in 20 s, so it
  // ends at the angle where the next begins and the repeat shows no jump.
  for (const GearTurn& g : {GearTurn{gearA_, 60.0f, 660.0f, 2.6f, kCraftTwoPi},
                            GearTurn{gearB_, 400.0f, 700.0f, 2.0f, -kCraftTwoPi}}) {
    g.gear->SetPosition(g.x, g.y);
    g.gear->SetScale(g.scale, g.scale);
    TweenRotation& turn = g.gear->RotationTween();
    turn.from = 0.0f;
    turn.to = g.turn;
    turn.duration = kCraftGearTurnTime;
    turn.easing = EaseLinear;
    turn.loopMode = LoopRepeat;
    turn.Play();
  }
}

// ---- Top menu ----

void ObbertFusionTopMenu::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  topFrame_ = new ObbertFusionTopFrame();
  helpBar_ = new ObbertFusionHelpBar();
  // Entry i must stand for service i, because the same index later reads the offer and picks the
  // screen to open.
  for (int32_t i = 0; i < kObbertFusionServiceCount; ++i) {
    entries_[static_cast<size_t>(i)] = new ObbertFusionTopSelectFrame(i);
    AddChild(entries_[static_cast<size_t>(i)]);
  }
  // The help bar and the top frame follow the entries, so they are drawn behind them.
  AddChild(helpBar_);
  AddChild(topFrame_);
}

void ObbertFusionTopMenu::OnTreeBuilt() {
  helpBar_->SetMode(kHelpLine);
  // With no selection yet, the first activation puts the cursor on the first offered entry.
  selection_ = -1;
}

// Visibility is settled for all entries before the selection is checked, since that check and
// RefreshFocus both read it. With nothing offered the selection becomes -1, which MoveSelection
// and OnEvent test for.
void ObbertFusionTopMenu::OnActivate() {
  topFrame_->Show();
  const std::array<bool, kObbertFusionServiceCount> offered = ObbertFusionOfferedServices();
  int32_t shown = 0;
  int32_t first = -1;
  for (int32_t i = 0; i < kObbertFusionServiceCount; ++i) {
    ObbertFusionTopSelectFrame* entry = entries_[static_cast<size_t>(i)];
    if (!offered[static_cast<size_t>(i)]) {
      entry->Hide();
      continue;
    }
    if (first < 0) first = i;
    // Rows count only the offered entries, so the stack has no gaps: with services 0, 3 and 5
    // offered they take rows 0, 1 and 2. The row goes in before Show because the entry's
    // OnActivate places it by that row.
    entry->SetRow(shown++);
    entry->Show();
  }
  // The cursor comes back to the service just left while it is still offered.
  if (selection_ < 0 || !entries_[static_cast<size_t>(selection_)]->IsVisible()) selection_ = first;
  RefreshFocus();
}

// Hides the entries too, so the next activation shows them from hidden and their slides and fades
// run again.
void ObbertFusionTopMenu::OnDeactivate() {
  topFrame_->Hide();
  for (ObbertFusionTopSelectFrame* entry : entries_) entry->Hide();
}

void ObbertFusionTopMenu::RefreshFocus() {
  for (int32_t i = 0; i < kObbertFusionServiceCount; ++i) {
    ObbertFusionTopSelectFrame* entry = entries_[static_cast<size_t>(i)];
    if (!entry->IsVisible()) continue;
    if (i == selection_) {
      entry->SetFocused();
    } else {
      entry->SetUnfocused();
    }
  }
}

// Tries up to five other entries in the given direction, skips the hidden ones and stops at the
// first visible one. When no other entry is visible the cursor stays put and no sound plays.
void ObbertFusionTopMenu::MoveSelection(int32_t step) {
  if (selection_ < 0) return;
  for (int32_t n = 1; n <= kObbertFusionServiceCount - 1; ++n) {
    // Adding the count keeps the left side of % from going negative: from entry 0 with step -1, n
    // = 1 gives (0 - 1 + 6) % 6 = 5, so the cursor wraps to the last entry.
    const int32_t i = (selection_ + step * n + kObbertFusionServiceCount) % kObbertFusionServiceCount;
    if (!entries_[static_cast<size_t>(i)]->IsVisible()) continue;
    selection_ = i;
    RefreshFocus();
    UIServices::getInstance().PlaySe(SoundCursor);
    return;
  }
}

// The cursor follows repeat events, while OK and cancel react to key-down events alone. It returns
// false on every path, for keys it has acted on as well.
bool ObbertFusionTopMenu::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const UIEvent& e = *event;
  if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorDown)) {
    MoveSelection(1);
  } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorUp)) {
    MoveSelection(-1);
  }
  if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuOk)) {
    if (selection_ < 0) return false;
    UIObject* service = services_[static_cast<size_t>(selection_)];
    if (service == nullptr) {
      // The service's screen is not in the shop yet.
      UIServices::getInstance().PlaySe(SoundMenuRefused);
      return false;
    }
    UIServices::getInstance().PlaySe(SoundDecide);
    // The menu hides itself before the screen appears; the root takes no part until the screen
    // sends its close request.
    Hide();
    service->Show();
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuCancel)) {
    UIServices::getInstance().PlaySe(SoundCancel);
    // Cancelling only sends a request upwards. The menu stays as it is, and the root's OnEvent
    // marks the shop done.
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, EvtCloseRequestMsg::kCancelled));
  }
  return false;
}

// ---- Root ----

ObbertFusionRoot::ObbertFusionRoot() { SetId(kClassId); }

// Only stores the pointer. Build copies the array into the top menu and adds the screens as
// children, so a screen set after Build would reach neither.
void ObbertFusionRoot::SetService(int32_t index, UIObject* service) {
  if (index < 0 || index >= kObbertFusionServiceCount) {
    VX_LOG_WARNING << "Crafting shop: no service " << index << " (0.." << kObbertFusionServiceCount - 1
                   << "); the screen is not set";
    return;
  }
  services_[static_cast<size_t>(index)] = service;
}

void ObbertFusionRoot::Build() {
  topMenu_ = new ObbertFusionTopMenu();
  topMenu_->SetServices(services_);
  // Slots without a screen stay null and are skipped. The screens are added before the menu and so
  // drawn above it, with the background behind everything.
  for (UIObject* service : services_) {
    if (service != nullptr) AddChild(service);
  }
  AddChild(topMenu_);
  AddChild(new ObbertFusionMenuBG());
}

void ObbertFusionRoot::OnTreeBuilt() { Hide(); }

// Hides every screen instead of tracking which one was open, so it serves both a fresh visit and
// the return from a service.
void ObbertFusionRoot::ShowTopMenu() {
  topMenu_->Show();
  for (UIObject* service : services_) {
    if (service != nullptr) service->Hide();
  }
}

// Clears the outcome of the previous visit first; otherwise IsDone would report the new one as
// finished from the start.
void ObbertFusionRoot::OnActivate() {
  done_ = false;
  crafted_ = false;
  ShowTopMenu();
}

// topMenu_ is null until Build has run, so a deactivation before that does nothing.
void ObbertFusionRoot::OnDeactivate() {
  if (topMenu_ != nullptr) topMenu_->Hide();
}

bool ObbertFusionRoot::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() != EvtCloseRequestMsg::kTypeId) return false;
  const auto& request = static_cast<const EvtCloseRequestMsg&>(*event);
  // A result of 0 or more ends the shop whoever sent it: 0 leaves without a craft, 2 leaves with
  // crafted_ set. Negative results fall through and are judged by their sender.
  if (request.result >= 0) {
    done_ = true;
    crafted_ = request.result > 0;
    return true;
  }
  // A service closing with a negative result leads back to the top menu. The list has five ids for
  // six services, so it can be searched but not indexed by service.
  if (std::find(std::begin(kObbertFusionServiceIds), std::end(kObbertFusionServiceIds), request.senderId) !=
      std::end(kObbertFusionServiceIds)) {
    ShowTopMenu();
    return false;
  }
  // Leaving from the top menu ends the visit and leaves crafted_ untouched.
  if (request.senderId == ObbertFusionTopMenu::kClassId) {
    done_ = true;
    return true;
  }
  return false;
}

}  // namespace Orrin::UI
