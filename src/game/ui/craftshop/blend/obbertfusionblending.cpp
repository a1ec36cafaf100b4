/*
 * Builds and drives the category tabs, the item name labels, the confirm and completion windows
 * and the menu that holds the blending screens, and hands a finished product to the player. The
 * menu creates the frames and dialogs as its children; once the tree is built, the dialogs look up
 * their siblings through that common parent. Control passes between them as EvtSetFocusMsg: a
 * dialog opens when it is the target, hides itself on a key and sends the focus back to the
 * material frame. A close request from the recipe frame climbs out through the menu under the
 * menu's own id. The route read from the shared fusion context decides fees, name colours and
 * whether storage may take a product.
 */
#include "game/ui/craftshop/blend/obbertfusionblending.h"

#include <algorithm>
#include <string>

#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemservices.h"
#include "game/item/storagehandover.h"
#include "game/item/storageitemmanager.h"
#include "game/item/unidentifiedinfo.h"
#include "game/services/gameservices.h"
#include "game/state/textformat.h"
#include "game/ui/craftshop/blend/blendingparts.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/craftshop/obbertfusiondialogs.h"
#include "game/ui/craftshop/obbertfusionitempanes.h"
#include "game/ui/craftshop/obbertfusionorbpanes.h"
#include "game/ui/craftshop/obbertfusionroot.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/numberlabel.h"
#include "game/ui/scrollbar.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/tweener.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "vx/system/logging.h"

namespace Orrin::UI {

// The route can be null, so each caller here tests it before reading a field.
const RouteDesc* BlendRoute() { return ObbertFusionContext::getInstance().Route(); }

// Having no route counts as being away from a stronghold, which keeps storage out of the
// hand-over.
bool BlendAtStronghold() {
  const RouteDesc* route = BlendRoute();
  return route != nullptr && route->stronghold;
}

// Only sets the pulse up; BlendPaintBar starts and stops it. The start colour has to match the
// cursor colour set there, so that the bar does not jump when the pulse begins. Ping-pong looping
// runs the colour back again instead of snapping to the start.
void BlendSetPulse(TweenColor& pulse, float time) {
  pulse.fromR = 1.0f;
  pulse.fromG = 235.0f / 255.0f;
  pulse.fromB = 4.0f / 255.0f;
  pulse.toR = pulse.toG = 220.0f / 255.0f;
  pulse.toB = 120.0f / 255.0f;
  pulse.duration = time;
  pulse.easing = EaseSmoothstep;
  pulse.loopMode = LoopPingPong;
}

// Highlight 1 pulses at full alpha, 2 is a steady colour at full alpha, and any other value is a
// dimmed grey whose level is `plain` in all three channels: 0.5 gives mid grey. Rows are reused,
// so every call sets both colour and alpha and nothing lingers from the previous state.
void BlendPaintBar(TiledSprite& bar, int32_t highlight, float plain) {
  TweenColor& pulse = bar.ColorTween();
  if (highlight == 1) {
    ObbertFusionRestart(pulse);
    bar.SetColor(1.0f, 235.0f / 255.0f, 4.0f / 255.0f);
    bar.SetAlpha(1.0f);
    return;
  }
  // The pulse is stopped before the fixed colour goes on; a tween still running would paint over
  // it.
  pulse.Finish();
  pulse.playing = false;
  if (highlight == 2) {
    bar.SetColor(84.0f / 255.0f, 1.0f, 217.0f / 255.0f);
    bar.SetAlpha(1.0f);
  } else {
    bar.SetColor(plain, plain, plain);
    bar.SetAlpha(kBlendDimAlpha);
  }
}

// Accepts null, so callers can pass optional nodes without a test of their own.
void BlendShow(UIObject* node, bool shown) {
  if (node == nullptr) return;
  if (shown) {
    node->Show();
  } else {
    node->Hide();
  }
}

// Without an unidentified table every kind counts as identified. A true result therefore also
// proves that the table exists, which SetItemKind relies on when it fetches the fake name.
bool BlendIsRunUnidentified(int32_t category, int32_t type) {
  const UnidentifiedInfo* info = ItemServices::getInstance().unidentified;
  return info != nullptr && info->IsUnidentified(category, type);
}

// The item must not be null. The count lives in CEquipImpl, so an item that claims to be equipment
// but is of another class answers false through the failed cast.
bool BlendReincarnated(const IItemImpl* item) {
  if (!item->IsEquipment()) return false;
  const auto* equipment = dynamic_cast<const CEquipImpl*>(item);
  return equipment != nullptr && equipment->reincarnations_ > 0;
}

namespace {

// Changes the texture rectangle of the first frame only and leaves its other fields alone. The
// geometry is rebuilt afterwards because the new edges would otherwise not reach the quad. A
// sprite without frames is left as it is.
void BlendSetFrame(UISprite& sprite, const UvRect& r) {
  if (sprite.frames_.empty()) return;
  SpriteFrame& f = sprite.frames_.front();
  f.left = r.left;
  f.top = r.top;
  f.right = r.right;
  f.bottom = r.bottom;
  sprite.BuildGeometry();
}

// The product made real: into the bag when it has room; else at a
// stronghold into the storage (said in the log); else at the player's feet.
void BlendGiveProductByDefault(const IItemImpl& product) {
  // The product passed in is only a template: the dungeon item manager makes the item that is
  // really handed over. With no manager or no copy there is nothing to give, so the loss is logged
  // and the function ends.
  CDungeonItemManager* run = CDungeonItemManager::FindInstance();
  IItemImpl* item = run != nullptr ? run->CreateCopy(&product) : nullptr;
  if (item == nullptr) {
    VX_LOG_WARNING << "Blending: the product " << int{product.category_} << "/" << product.type_
                   << " could not be made outside the shop; it is lost";
    return;
  }
  // Each link from dungeon to map to viewer may be missing, and the player then stays null for the
  // hand-over.
  const CDungeon* dungeon = CurrentDungeon();
  CDungeonMap* map = dungeon != nullptr ? dungeon->GetMap() : nullptr;
  CActor* player = map != nullptr ? map->GetViewer() : nullptr;
  // Storage is offered only at a stronghold. Elsewhere it stays null, and the name below is not
  // fetched because no storage message can follow.
  StorageItemManager* storage = BlendAtStronghold() ? StorageItemManager::GetCurrent() : nullptr;
  // Named first: a stored item may join a stack and be gone.
  const std::string name = storage != nullptr ? item->GetLogName() : std::string();
  // Only the Stored outcome writes this log line; for the other outcomes nothing is added here.
  if (HandOverToStorage(item, storage, player, eHandOverOrder::BagFirst) == eStorageHandOver::Stored) {
    MessageLog::getInstance().AddMessage(FormatConstText(kBlendRetrieveKey, {name}));
  }
}

}  // namespace

BlendingHandOver& BlendingHandOver::getInstance() {
  // Created with the default on the first call and shared from then on, so a replaced `give` stays
  // in force for every caller until Reset puts the default back.
  static BlendingHandOver handOver{BlendGiveProductByDefault};
  return handOver;
}

void BlendingHandOver::Reset() { getInstance().give = BlendGiveProductByDefault; }

// ---- Tab ----

void ObbertFusionBlendingTab::Build() {
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  label_ = new TextLabel(0, UIServices::getInstance().Font(2), 0, 0, TextLabel::AlignCentre | TextLabel::AlignMiddle, true,
                         false);
  label_->LocalRect() = UIRect{0.0f, 0.0f, 58.0f, 30.0f};
  label_->SetAnchor(AnchorCentre);
  label_->SetPosition(36.0f, 39.0f);
  UITextureHandle handle = frames.Share();
  // Keeps the icon lookup inside the table: an index of -1 shows the first icon and one past the
  // end shows the last. The name key in OnTreeBuilt uses the unclamped index.
  const int32_t index = std::clamp(index_, 0, kBlendingTabCount - 1);
  icon_ = new UISprite(0, handle, SpriteFrameDef{&kBlendTabIcons[index], 0, 0, 0});
  icon_->SetAnchor(AnchorCentreMiddle);
  icon_->SetPosition(36.0f, 30.0f);
  // The icon swells from 1.0 to 1.3 and back. The tween is only configured here; SetState starts
  // it when the tab becomes current.
  TweenScale& pulse = icon_->ScaleTween();
  pulse.fromX = pulse.fromY = 1.0f;
  pulse.toX = pulse.toY = 1.3f;
  pulse.duration = kBlendPulseTime;
  pulse.easing = EaseSmoothstep;
  pulse.loopMode = LoopPingPong;
  handle = frames.Share();
  plate_ = new UISprite(0, handle, SpriteFrameDef{&kBlendTabPlates[0], 0, 0, 0});
  AddChild(label_);
  AddChild(icon_);
  AddChild(plate_);
}

void ObbertFusionBlendingTab::OnTreeBuilt() {
  // The tab's number is appended to the key, so tab 3 reads the text whose key ends in 3.
  const std::string key = kBlendTabNameKey + std::to_string(index_);
  label_->SetText(ObbertFusionText(key.c_str()));
}

// A value outside the three states is ignored. Before Build only state_ changes, as there are no
// sprites to paint yet, and Build itself starts with the normal plate.
void ObbertFusionBlendingTab::SetState(int32_t state) {
  if (state < StateNormal || state > StateDisabled) return;
  state_ = state;
  if (plate_ == nullptr) return;
  BlendSetFrame(*plate_, kBlendTabPlates[state]);
  TweenScale& pulse = icon_->ScaleTween();
  const float shade = state == StateDisabled ? kBlendGrey : 1.0f;
  icon_->SetColor(shade, shade, shade);
  label_->SetColor(shade, shade, shade);
  if (state == StateCurrent) {
    ObbertFusionRestart(pulse);
  } else {
    // Ending the tween may leave the icon enlarged, so the scale is put back to 1 last. This also
    // covers a tab that was current a moment ago.
    pulse.Finish();
    pulse.playing = false;
    icon_->SetScale(1.0f, 1.0f);
  }
}

// ---- Name label ----

void ObbertFusionBlendingNameLabel::Build() {
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  label_ = new TextLabel(0, UIServices::getInstance().Font(1), 0, 0, 0, false, false);
  label_->SetPosition(39.0f, 0.0f);
  UITextureHandle handle = frames.Share();
  icon_ = new UISprite(0, handle, SpriteFrameDef{&GetItemTypeIcon(9, 0, false, true), 0, 0, 0});
  icon_->SetAnchor(AnchorCentreMiddle);
  icon_->SetPosition(15.0f, 15.0f);
  icon_->SetScale(0.64f, 0.64f);
  handle = atlas.Share();
  plate_ = new UISprite(0, handle, SpriteFrameDef{&kBlendNamePlate, 0, 0, 0});
  plate_->SetAlpha(0.0f);
  AddChild(label_);
  AddChild(icon_);
  AddChild(plate_);
}

// Icon, colour and text are settled separately. `unknown` wins over unidentified for the text,
// while the colour depends only on identification and highlight. An unknown and unidentified kind
// thus shows the unknown text in the yellowish colour.
void ObbertFusionBlendingNameLabel::SetItemKind(int32_t category, int32_t type, bool highlighted, bool unknown) {
  label_->Show();
  const RouteDesc* route = BlendRoute();
  // The route holds one bit per category: a value of 0x2 masks category 1 alone. The range test
  // comes first because a shift by a negative or too large category would be undefined.
  const bool masked = route != nullptr && category >= 0 && category < 16 &&
                      (route->unidentifiedItems & (1u << static_cast<uint32_t>(category))) != 0;
  const bool unidentified = BlendIsRunUnidentified(category, type);
  icon_->Show();
  BlendSetFrame(*icon_, GetItemTypeIcon(category, type, false, unknown || unidentified));
  // The route mask tints names in categories 0 and 1 only; a bit set for category 5 changes
  // nothing here. A kind unidentified in this run is tinted whatever its category.
  if (unidentified || ((category == 0 || category == 1) && masked)) {
    if (highlighted) {
      label_->SetColor(1.0f, 239.0f / 255.0f, 148.0f / 255.0f);
    } else {
      label_->SetColor(kBlendGrey, 119.0f / 255.0f, 74.0f / 255.0f);
    }
  } else if (highlighted) {
    label_->SetColor(1.0f, 1.0f, 1.0f);
  } else {
    label_->SetColor(kBlendGrey, kBlendGrey, kBlendGrey);
  }
  if (unknown) {
    label_->SetText(ObbertFusionText(kBlendUnknownNameKey));
  } else if (unidentified) {
    // The table cannot be null here, since `unidentified` is true only when it exists. The fake
    // name itself may be null and then gives an empty label.
    const char* fake = ItemServices::getInstance().unidentified->GetFakeName(category, type);
    label_->SetText(fake != nullptr ? fake : "");
  } else {
    const ItemTextRecord* text = GetItemText(category, type, 0);
    label_->SetText(text != nullptr ? text->name : std::string());
  }
}

// ---- Confirm and completion windows ----

void ObbertFusionBlendingConfirmDialog::Build() {
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  UITextureHandle handle = frames.Share();
  auto* window = new SlicedSprite(0, handle, kBlendWindow, SliceBox{40.0f, 40.0f, 40.0f, 40.0f}, 722.0f, 172.0f, 0);
  window->SetAnchor(AnchorCentreMiddle);
  auto* message = new TextLabel(0, UIServices::getInstance().Font(1), 3, 0, 0, false, false);
  message->SetAnchor(AnchorCentre);
  message->SetPosition(0.0f, -40.0f);
  message->SetText(ObbertFusionText(kBlendConfirmKey));
  for (int32_t i = 0; i < 2; ++i) {
    SlicedSprite* button = ObbertFusionNewButton(i, 320.0f, 60.0f, 30.0f);
    // The two positions lie 320 apart, which is the button width, so the buttons touch without
    // overlapping. A change of width needs a change here too.
    button->SetPosition(i == 0 ? -319.0f : 1.0f, -10.0f);
    buttons_[static_cast<size_t>(i)] = button;
    // Relies on ObbertFusionNewButton making the label sprite the button's first child; the
    // static_cast does not check it.
    labels_[static_cast<size_t>(i)] = static_cast<UISprite*>(button->GetFirstChild());
    labels_[static_cast<size_t>(i)]->SetPosition(i == 0 ? 141.0f : 130.0f, 20.0f);
  }
  window->AddChild(message);
  window->AddChild(buttons_[0]);
  window->AddChild(buttons_[1]);
  AddChild(window);
}

// The lookups wait for this call because the siblings must already hang from the parent. A sibling
// that is not found leaves a null pointer, which is tested before each use.
void ObbertFusionBlendingConfirmDialog::OnTreeBuilt() {
  UIObject* screen = GetParent();
  materialFrame_ = BlendFind<UIObject>(screen, ObbertFusionBlendingMaterialFrame::kClassId);
  helpBar_ = BlendFind<ObbertFusionHelpBar>(screen, ObbertFusionHelpBar::kClassId);
  Hide();
}

void ObbertFusionBlendingConfirmDialog::SetAnswer(uint8_t answer) {
  answer_ = answer != 0 ? 1 : 0;
  // Button 0 is yes and button 1 is no, so the index is the reverse of the answer: answer 1
  // highlights button 0. The null test lets the answer be set before Build.
  if (buttons_[0] != nullptr) ObbertFusionHighlightButtons(buttons_, labels_, answer_ != 0 ? 0 : 1);
}

// Each opening starts on no, whatever was answered last time, so pressing OK at once declines.
void ObbertFusionBlendingConfirmDialog::OnActivate() {
  SetAnswer(0);
  if (helpBar_ != nullptr) helpBar_->SetMode(kHelpLine);
}

// Sends the address of answer_, not its value, as the second argument. The receiver has to read it
// as a uint8_t while this dialog exists, and sees whatever the byte holds at that moment.
void ObbertFusionBlendingConfirmDialog::Answer() {
  if (materialFrame_ != nullptr) {
    materialFrame_->SendEventTo(
        std::make_shared<EvtSetFocusMsg>(this, materialFrame_, 0, reinterpret_cast<uintptr_t>(&answer_)));
  }
}

// A focus message aimed at this dialog opens it and is consumed. Keys count only while it is
// active, and they return false even when acted on.
bool ObbertFusionBlendingConfirmDialog::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const UIEvent& e = *event;
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto& focus = static_cast<const EvtSetFocusMsg&>(e);
    if (focus.target != this) return false;
    Show();
    return true;
  }
  if (!IsActive()) return false;
  UIServices& ui = UIServices::getInstance();
  if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuCursorLeft) || ObbertFusionHasKey<EvtVKeyDown>(e, MenuCursorRight)) {
    ToggleAnswer();
    ui.PlaySe(SoundCursor);
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuOk)) {
    // The window closes before the answer goes out, so the material frame reacts with the dialog
    // already hidden.
    Hide();
    // A yes sounds the sound manager's jingle, out of the shop's reach.
    if (answer_ == 0) ui.PlaySe(SoundCancel);
    Answer();
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuCancel)) {
    Hide();
    ui.PlaySe(SoundCancel);
    // Cancel means no even if yes was highlighted. The buttons are not repainted because
    // OnActivate does that at the next opening.
    answer_ = 0;
    Answer();
  }
  return false;
}

void ObbertFusionBlendingCompleteDialog::Build() {
  // The numbers cross over: the menu gives style 1 for mode 0, which picks message box 1, and
  // style 0 for mode 1, which picks message box 2.
  messageBox_ = new ObbertFusionMessageBox(style_ != 0 ? 1 : 2);
  info_ = new ObbertFusionItemInfo();
  info_->SetPosition(365.0f, 210.0f);
  messageBox_->AddChild(info_);
  // Both gradient colours are the same opaque black, so this is a flat sheet over the whole
  // canvas, made half transparent by its alpha.
  auto* shade = new GradientSprite(0, kCanvasWidth, kCanvasHeight, 0xFF000000u, 0xFF000000u, 1);
  shade->SetAlpha(0.5f);
  AddChild(messageBox_);
  AddChild(shade);
}

void ObbertFusionBlendingCompleteDialog::OnTreeBuilt() {
  UIObject* screen = GetParent();
  materialFrame_ = BlendFind<UIObject>(screen, ObbertFusionBlendingMaterialFrame::kClassId);
  helpBar_ = BlendFind<ObbertFusionHelpBar>(screen, ObbertFusionHelpBar::kClassId);
  RefreshWorldTransform();
  // The box slides 50 units along y to its resting place in 0.5 s and fades in during the first
  // third of a second, so it is fully opaque before it stops. Both tweens are prepared once here
  // and restarted by OnActivate at each opening.
  TweenPosition& slide = messageBox_->PositionTween();
  slide.fromX = GetLocalX();
  slide.fromY = GetLocalY() + 50.0f;
  slide.toX = GetLocalX();
  slide.toY = GetLocalY();
  slide.local = true;
  slide.duration = 0.5f;
  slide.easing = EaseSineOut;
  TweenAlpha& fade = messageBox_->AlphaTween();
  fade.from = 0.0f;
  fade.to = 1.0f;
  fade.duration = 1.0f / 3.0f;
  fade.easing = EaseLinear;
  Hide();
}

void ObbertFusionBlendingCompleteDialog::OnActivate() {
  if (helpBar_ != nullptr) helpBar_->SetMode(kHelpLine);
  ObbertFusionRestart(messageBox_->PositionTween());
  ObbertFusionRestart(messageBox_->AlphaTween());
}

bool ObbertFusionBlendingCompleteDialog::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const UIEvent& e = *event;
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto& focus = static_cast<const EvtSetFocusMsg&>(e);
    if (focus.target != this) return false;
    // The first argument carries the product as a pointer, so the item must still be alive when
    // this message is handled. The panel is filled before Show, so it never opens on the previous
    // product.
    info_->SetItem(reinterpret_cast<const IItemImpl*>(focus.argument1), nullptr, true, false, true);
    Show();
    return true;
  }
  if (!IsActive()) return false;
  if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuOk)) {
    UIServices::getInstance().PlaySe(SoundDecide);
    Hide();
    if (materialFrame_ != nullptr) materialFrame_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, materialFrame_, 0));
  }
  return false;
}

// ---- Menu ----

int32_t ObbertFusionBlendingMenu::GetFee() const {
  // Without a route the fee falls back to 1 for mode 0 and 10 for mode 1, the same figures Build
  // shows at first.
  const RouteDesc* route = BlendRoute();
  if (route == nullptr) return mode_ == 0 ? 1 : 10;
  return mode_ == 0 ? route->blendingCost : route->smithingConst;
}

// All frames and dialogs become children of this one node because they look for each other through
// their parent. The cost set here is provisional; OnActivate replaces it with the route's fee.
void ObbertFusionBlendingMenu::Build() {
  const ScopedUITexture icons(kMenuTextureGroup, craftart::kTopIconTexture, kAtlasLoadFlags);
  helpBar_ = new ObbertFusionHelpBar();
  orbDetails_ = new ObbertFusionOrbDetailsFrame();
  completeDialog_ = new ObbertFusionBlendingCompleteDialog(mode_ == 0 ? 1 : 0);
  confirmDialog_ = new ObbertFusionBlendingConfirmDialog();
  confirmDialog_->SetPosition(640.0f, 360.0f);
  errorDialog_ = new ObbertFusionErrorDialog();
  errorDialog_->SetPosition(640.0f, 360.0f);
  focusList_ = new ObbertFusionBlendingFocusList();
  materialFrame_ = new ObbertFusionBlendingMaterialFrame();
  itemInfo_ = new ObbertFusionBlendingItemInfo();
  itemInfo_->SetPosition(631.0f, 11.0f);
  recipeFrame_ = new ObbertFusionBlendingRecipeFrame(mode_);
  itemsFrame_ = new ObbertFusionBlendingItemsFrame();
  navigationBar_ = new ObbertFusionNavigationBar();
  moneyFrame_ = new ObbertFusionMoneyFrame(0);
  moneyFrame_->SetPosition(280.0f, 33.0f);
  moneyFrame_->SetCost(mode_ == 0 ? 1 : 10, false);
  UITextureHandle handle = icons.Share();
  // Mode 0 takes entry 1 of the top icons and mode 1 takes entry 2.
  auto* title = new UISprite(0, handle, SpriteFrameDef{&craftart::kTopEntryIcons[mode_ == 0 ? 1 : 2], 10.0f, 9.0f, 0});
  AddChild(helpBar_);
  AddChild(orbDetails_);
  AddChild(completeDialog_);
  AddChild(confirmDialog_);
  AddChild(errorDialog_);
  AddChild(focusList_);
  AddChild(materialFrame_);
  AddChild(itemInfo_);
  AddChild(recipeFrame_);
  AddChild(itemsFrame_);
  AddChild(navigationBar_);
  AddChild(moneyFrame_);
  AddChild(title);
}

// Puts the screen back to its first step whatever was open before: the recipe frame takes the
// input and every dialog is hidden.
void ObbertFusionBlendingMenu::OnActivate() {
  recipeFrame_->Show();
  // The item panel and the material frame stay in view but inactive. Deactivate followed by
  // SetVisible gives that state, where Show or Hide would change both at once.
  itemInfo_->Deactivate();
  itemInfo_->SetVisible();
  materialFrame_->Deactivate();
  materialFrame_->SetVisible();
  itemsFrame_->Hide();
  orbDetails_->Hide();
  errorDialog_->Hide();
  confirmDialog_->Hide();
  completeDialog_->Hide();
  helpBar_->Show();
  navigationBar_->Show();
  moneyFrame_->Show();
  moneyFrame_->SetCost(GetFee(), false);
}

void ObbertFusionBlendingMenu::OnDeactivate() { recipeFrame_->Hide(); }

// Only the recipe frame's request closes the menu. It is sent on with the menu's class id in place
// of the frame's, so ancestors need to know just the menu, and the result passes through
// unchanged.
bool ObbertFusionBlendingMenu::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() != EvtCloseRequestMsg::kTypeId) return false;
  const auto& request = static_cast<const EvtCloseRequestMsg&>(*event);
  if (request.senderId != ObbertFusionBlendingRecipeFrame::kClassId) return false;
  SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, request.result));
  return true;
}

}  // namespace Orrin::UI
