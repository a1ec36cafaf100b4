/*
 * Assembles the crafting shop's larger windows from computed layouts and runs the ask-and-answer
 * flow of its service screens. The confirm and result frames look up their size by kind, split the
 * height into a window area and a bar, and place most other parts from that. A confirm screen
 * opens on a focus message, moves its frame's choice with the cursor keys, then hides and sends
 * its owner 0 for yes or 1 for no. Screens find their partners through the parent once the tree is
 * built, so the service screen adds them side by side.
 */
#include "game/ui/craftshop/obbertfusionframes.h"

#include <string>

#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/craftshop/obbertfusiondialogs.h"
#include "game/ui/craftshop/obbertfusionitempanes.h"
#include "game/ui/craftshop/obbertfusionorbpanes.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

// Size of one kind of window, bar included. innerCut is what the inner area loses in height
// against the window area: 20 leaves a margin of 10 above and below, 80 leaves 70 below, where the
// money frame goes.
struct CraftConfirmKind {
  float width, height, innerCut;
  int32_t moneyStyle;  // -1: none
};
// Indexed by kind, so the rows must keep the order of the kinds. Only the fourth row has a money
// frame, and it is also the one with the large cut.
constexpr CraftConfirmKind kCraftConfirmKinds[ObbertFusionConfirmFrame::kKindCount] = {
    {660, 510, 20, -1}, {660, 470, 20, -1}, {660, 560, 20, -1}, {660, 560, 80, 1}, {660, 510, 20, -1}};
constexpr CraftConfirmKind kCraftResultKinds[ObbertFusionResultFrame::kKindCount] = {{800, 480, 80, -1},
                                                                                     {800, 490, 80, 1}};
constexpr float kCraftConfirmBarHeight = 110.0f;
constexpr float kCraftResultBarHeight = 80.0f;
// Moves the result window down to leave room for the title and header pictures above it.
constexpr float kCraftResultContentY = 180.0f;
constexpr const char* kCraftUnblendedKey = "ObbertFusionCaptionLabel_kUnblendedText_0";

SliceBox CraftFrameBorders(float all) { return {all, all, all, all}; }

// The light bar under a window.
GradientSprite* CraftNewBar(float width, float height, float y) {
  auto* bar = new GradientSprite(0, width, height, 0xFFFFFFFFu, 0xFFCDCDCDu, 1);
  bar->SetPosition(0.0f, y);
  return bar;
}

// The window's inner area, centred at (x, y), d x e, with its picture,
// shadow and frame (and the two corners and the middle line when asked).
TiledSprite* CraftNewInnerArea(const ScopedUITexture& atlas, const ScopedUITexture& pictures,
                               const ScopedUITexture& frames, const UvRect& picture, float x, float y, float d,
                               float e, bool corners) {
  // The area is anchored at its centre, so its children count from the middle. With d 640 and e
  // 380 the left edge is x -320 and the top y -190, which is where the picture goes.
  UITextureHandle handle = atlas.Share();
  auto* inner = new TiledSprite(0, handle, d, e, SpriteFrameDef{&craftart::kInnerPattern, 0, 0, 0});
  inner->SetAnchor(UIObject::AnchorCentreMiddle);
  inner->SetPosition(x, y);
  handle = pictures.Share();
  auto* kindPicture = new UISprite(0, handle, SpriteFrameDef{&picture, 0, 0, 0});
  kindPicture->SetPosition(-d / 2.0f, -e / 2.0f);
  inner->AddChild(kindPicture);
  if (corners) {
    // One corner mark for each half, 3 pixels below the top edge and 3 below the middle line. With
    // e 380 that is y -187 and y 3.
    for (float cornerY : {3.0f - e / 2.0f, 3.0f}) {
      handle = atlas.Share();
      auto* corner = new UISprite(0, handle, SpriteFrameDef{&craftart::kCornerMark, 0, 0, FrameMirrorX});
      corner->SetPosition(d / 2.0f - 3.0f, cornerY);
      corner->SetAnchor(UIObject::AnchorRight);
      inner->AddChild(corner);
    }
    handle = atlas.Share();
    auto* line = new UISprite(0, handle, SpriteFrameDef{&craftart::kDividerLine, 0, 0, 0});
    line->SetPosition(-d / 2.0f, 0.0f);
    inner->AddChild(line);
  }
  handle = atlas.Share();
  auto* shadow = new UISprite(0, handle, SpriteFrameDef{&craftart::kShadow, 0, 0, 0});
  // The anchor makes this the shadow's lower right corner, 3 pixels inside the area's own.
  shadow->SetPosition(d / 2.0f - 3.0f, e / 2.0f - 3.0f);
  shadow->SetAnchor(UIObject::AnchorRight | UIObject::AnchorBottom);
  shadow->SetColor(0.0f, 0.0f, 0.0f);
  shadow->SetAlpha(0.5f);
  inner->AddChild(shadow);
  handle = frames.Share();
  // Twice the border of 8 is added to each dimension, so the centred frame lies around the area
  // without covering it: 640 by 380 gets a frame of 656 by 396.
  auto* innerFrame = new SlicedSprite(0, handle, craftart::kInnerFrame, CraftFrameBorders(8.0f), d + 16.0f, e + 16.0f, 0);
  innerFrame->SetAnchor(UIObject::AnchorCentreMiddle);
  inner->AddChild(innerFrame);
  return inner;
}

// Adds 60 both ways and centres on the window, so the border of 30 falls wholly outside. A window
// of 660 by 510 gets 720 by 570, reaching from -30 to 690 across.
SlicedSprite* CraftNewOuterFrame(const ScopedUITexture& frames, float w, float h) {
  UITextureHandle handle = frames.Share();
  auto* outer = new SlicedSprite(0, handle, craftart::kOuterFrame, CraftFrameBorders(30.0f), w + 60.0f, h + 60.0f, 0);
  outer->SetPosition(w / 2.0f, h / 2.0f);
  outer->SetAnchor(UIObject::AnchorCentreMiddle);
  return outer;
}

}  // namespace

// ---- Confirm frame ----

ObbertFusionConfirmFrame::ObbertFusionConfirmFrame(int32_t kind, int32_t defaultChoice)
    : UIObject(0, true),
      kind_(kind >= 0 && kind < kKindCount ? kind : 0),
      defaultChoice_(defaultChoice),
      choice_(defaultChoice) {}

void ObbertFusionConfirmFrame::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  const ScopedUITexture pictures(kMenuTextureGroup, craftart::kPictureTexture, kAtlasLoadFlags);
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  // The constructor has already turned a kind outside the table into 0, so kind_ can index the
  // tables here without another check.
  const CraftConfirmKind& k = kCraftConfirmKinds[kind_];
  const float w = k.width, h = k.height;
  // The height left for the window above the bar. Kind 0 gives 510 - 110 = 400, so the bar starts
  // at y 400 and the inner area is 640 by 380.
  const float a = h - kCraftConfirmBarHeight;
  const float d = w - 20.0f, e = a - k.innerCut;

  GradientSprite* bar = CraftNewBar(w, kCraftConfirmBarHeight, a);
  UITextureHandle handle = atlas.Share();
  auto* barCorner = new UISprite(0, handle, SpriteFrameDef{&craftart::kBarCorner, 3.0f, 3.0f, 0});
  bar->AddChild(barCorner);
  for (int32_t i = 0; i < 2; ++i) {
    SlicedSprite* button = ObbertFusionNewButton(i, 320.0f, 60.0f, 28.0f);
    buttons_[static_cast<size_t>(i)] = button;
    // Relies on the caption being the button's first child, as ObbertFusionNewButton() builds it.
    captions_[static_cast<size_t>(i)] = static_cast<UISprite*>(button->GetFirstChild());
    bar->AddChild(button);
  }
  handle = atlas.Share();
  auto* title = new UISprite(0, handle, SpriteFrameDef{&craftart::kConfirmTitles[kind_], 0, 0, 0});
  title->SetPosition(w / 2.0f, 20.0f);
  title->SetAnchor(AnchorCentreMiddle);
  bar->AddChild(title);

  auto* window = new GradientSprite(0, w, a, 0xFF80FFC0u, 0xFF008060u, 1);
  // The flag also brings the middle line, so these kinds show an area split into an upper and a
  // lower half; the others get one plain area.
  const bool corners = kind_ == KindCombine || kind_ == KindUnused || kind_ == KindFusion;
  // The centre's height keeps the top margin at 10 whatever the cut. Kind 3 has a window area of
  // 450 and a cut of 80: the area is 370 high, centred at y 195, and runs from 10 to 380.
  window->AddChild(CraftNewInnerArea(atlas, pictures, frames, craftart::kConfirmPictures[kind_], w / 2.0f,
                                     (a - k.innerCut + 20.0f) / 2.0f, d, e, corners));
  handle = atlas.Share();
  window->AddChild(new TiledSprite(0, handle, w, a, SpriteFrameDef{&craftart::kWindowPattern, 0, 0, 0}));

  AddChild(bar);
  // Kinds without a money style leave moneyFrame_ null, which SetCost() tests. The fixed y of 386
  // fits the row with money, whose inner area ends at 380.
  if (k.moneyStyle >= 0) {
    moneyFrame_ = new ObbertFusionMoneyFrame(k.moneyStyle);
    moneyFrame_->SetPosition(148.0f, 386.0f);
    moneyFrame_->SetAnchor(AnchorCentre);
    AddChild(moneyFrame_);
  }
  AddChild(window);
  AddChild(CraftNewOuterFrame(frames, w, h));
}

// These buttons keep their default anchor, unlike the warning's. The second starts where the first
// ends, 11 + 320 = 331, and the captions go to the middle of a 320 by 60 plate. Applying the
// stored choice last gives the pair its first colours.
void ObbertFusionConfirmFrame::Start() {
  buttons_[0]->SetPosition(11.0f, 40.0f);
  buttons_[1]->SetPosition(331.0f, 40.0f);
  for (UISprite* caption : captions_) caption->SetPosition(160.0f, 30.0f);
  SetChoice(choice_);
}

// May be called before Build(): with no buttons yet the choice is only remembered, and Start()
// colours the pair from it.
void ObbertFusionConfirmFrame::SetChoice(int32_t choice) {
  if (buttons_[0] != nullptr) ObbertFusionHighlightButtons(buttons_, captions_, choice);
  choice_ = choice;
}

// Does nothing for a kind that has no money frame, so callers need not know the kind.
void ObbertFusionConfirmFrame::SetCost(int32_t cost, bool showCostText) {
  if (moneyFrame_ != nullptr) moneyFrame_->SetCost(cost, showCostText);
}

// ---- Result frame ----

ObbertFusionResultFrame::ObbertFusionResultFrame(int32_t kind)
    : UIObject(0, true), Tweener<ObbertFusionResultFrame>(this), kind_(kind >= 0 && kind < kKindCount ? kind : 0) {}

void ObbertFusionResultFrame::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  const ScopedUITexture pictures(kMenuTextureGroup, craftart::kPictureTexture, kAtlasLoadFlags);
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  const CraftConfirmKind& k = kCraftResultKinds[kind_];
  const float w = k.width, h = k.height;
  // Kind 0 leaves 480 - 80 = 400 for the window above the bar, kind 1 leaves 410.
  const float a = h - kCraftResultBarHeight;
  const float d = w - 20.0f, e = a - k.innerCut;

  // Everything that belongs to the window hangs on this node, while the title and header hang on
  // the frame itself. Moving content_ therefore moves the window and leaves the title and header
  // where they are.
  content_ = new UIObject(0, true);
  AddChild(content_);
  content_->SetPosition(0.0f, kCraftResultContentY);

  GradientSprite* bar = CraftNewBar(w, kCraftResultBarHeight, a);
  UITextureHandle handle = frames.Share();
  auto* button =
      new SlicedSprite(0, handle, craftart::kButtonPlate, SliceBox{30.0f, 30.0f, 30.0f, 0.0f}, 588.0f, 60.0f, 0);
  button->SetPosition(w / 2.0f, 40.0f);
  button->SetAnchor(AnchorCentreMiddle);
  button->SetColor(29.0f / 255.0f, 150.0f / 255.0f, 122.0f / 255.0f);
  handle = atlas.Share();
  auto* buttonMark = new UISprite(0, handle, SpriteFrameDef{&craftart::kButtonMark, 0, 0, 0});
  buttonMark->SetAnchor(AnchorCentreMiddle);
  button->AddChild(buttonMark);
  bar->AddChild(button);
  content_->AddChild(bar);
  if (k.moneyStyle >= 0) {
    moneyFrame_ = new ObbertFusionMoneyFrame(k.moneyStyle);
    // Placed from the layout and not fixed as in the confirm frame. Kind 1 has e = 410 - 80 = 330,
    // so the inner area runs from 10 to 340 and the money frame goes to y 344, at x (800 - 351) /
    // 2 = 224.5.
    moneyFrame_->SetPosition((w - 351.0f) / 2.0f, e + 14.0f);
    moneyFrame_->SetAnchor(AnchorCentre);
    content_->AddChild(moneyFrame_);
  }
  content_->AddChild(CraftNewInnerArea(atlas, pictures, frames, craftart::kResultPictures[kind_], w / 2.0f,
                                       (a - k.innerCut + 20.0f) / 2.0f, d, e, false));
  handle = atlas.Share();
  content_->AddChild(new TiledSprite(0, handle, w, a, SpriteFrameDef{&craftart::kWindowPattern, 0, 0, 0}));
  content_->AddChild(new GradientSprite(0, w, a, 0xFF80FFC0u, 0xFF008060u, 1));
  content_->AddChild(CraftNewOuterFrame(frames, w, h));

  handle = pictures.Share();
  AddChild(new UISprite(0, handle, SpriteFrameDef{&craftart::kResultTitles[kind_], 227.0f, 29.0f, 0}));
  static constexpr SpriteFrameDef kCraftResultHeader[3] = {{&craftart::kHeaderCrest, 170.0f, 0.0f, 0},
                                                           {&craftart::kHeaderWing, 98.0f, 81.0f, 0},
                                                           {&craftart::kHeaderWing, 470.0f, 81.0f, FrameMirrorX}};
  handle = pictures.Share();
  AddChild(new UISprite(0, handle, kCraftResultHeader, 3));
}

// The amount is passed on without the cost text, and ignored for the kind that has no money frame.
void ObbertFusionResultFrame::SetCost(int32_t amount) {
  if (moneyFrame_ != nullptr) moneyFrame_->SetCost(amount, false);
}

// ---- Caption label ----

ObbertFusionCaptionLabel::ObbertFusionCaptionLabel() : UIObject(0, true) {}

// Defaulted here, where TextLabel is a complete type: destroying the unique_ptr in reading_ needs
// its full definition.
ObbertFusionCaptionLabel::~ObbertFusionCaptionLabel() = default;

// Only the caption becomes a child. The reading label stays outside this object's tree, owned by
// the unique_ptr, so it is freed with this object and not through its children.
void ObbertFusionCaptionLabel::Build() {
  reading_ = std::make_unique<TextLabel>(0, UIServices::getInstance().Font(1), 0, 0, 0, false, false);
  caption_ = new TextLabel(0, UIServices::getInstance().Font(1), 0, 0, 0, true, false);
  caption_->LocalRect() = UIRect{0.0f, 0.0f, kBoxWidth, kBoxHeight};
  caption_->SetPosition(12.0f, 1.0f);
  AddChild(caption_);
}

// Keeps both labels in step. Hiding leaves their old texts in place, which does no harm as each
// later showing through here sets both again.
void ObbertFusionCaptionLabel::Present(bool shown, const std::string& reading, const std::string& caption) {
  if (!shown) {
    reading_->Hide();
    caption_->Hide();
    return;
  }
  reading_->Show();
  reading_->SetText(reading);
  caption_->Show();
  caption_->SetText(caption);
}

// A null item hides both labels, which is how an empty selection is shown.
void ObbertFusionCaptionLabel::SetItem(const IItemImpl* item) {
  if (item == nullptr) {
    Present(false, {}, {});
    return;
  }
  Present(true, item->GetYomi(), item->GetCaption());
}

// An orb may lack a reading or a caption. The missing one becomes an empty string and its label is
// still shown; only a null orb hides the labels.
void ObbertFusionCaptionLabel::SetOrb(const OrbData* orb) {
  if (orb == nullptr) {
    Present(false, {}, {});
    return;
  }
  Present(true, orb->GetYomi().value_or(std::string{}), orb->GetCaption().value_or(std::string{}));
}

// The notice goes into the reading label and the caption is hidden, so no caption from the item or
// orb before remains. The next Present() with something to show brings it back.
void ObbertFusionCaptionLabel::ShowUnblended() {
  reading_->Show();
  reading_->SetText(ObbertFusionText(kCraftUnblendedKey));
  caption_->Hide();
}

// Partners are looked up among the parent's objects, which exist only once the tree is built.
// Without a parent the pointers keep their values, and their users test them for null.
void ObbertFusionConfirmScreen::OnTreeBuilt() {
  if (UIObject* screen = GetParent()) {
    owner_ = screen->FindById(ownerClassId_);
    helpBar_ = static_cast<ObbertFusionHelpBar*>(screen->FindById(ObbertFusionHelpBar::kClassId));
  }
}

// Each activation starts from the frame's reset choice, so a selection left from an earlier
// question does not carry over.
void ObbertFusionConfirmScreen::OnActivate() {
  if (frame_ != nullptr) frame_->ResetChoice();
  if (helpBar_ != nullptr) helpBar_->SetMode(helpLine_);
}

// Handles one action per event, with the cursor keys tested first. An inactive screen ignores
// keys, so nothing can be answered while it is hidden or waiting behind another window.
void ObbertFusionConfirmScreen::HandleChoiceKeys(const UIEvent& event) {
  if (!IsActive() || frame_ == nullptr) return;
  UIServices& ui = UIServices::getInstance();
  if (ObbertFusionHasKey<EvtVKeyDown>(event, MenuCursorLeft) ||
      ObbertFusionHasKey<EvtVKeyDown>(event, MenuCursorRight)) {
    frame_->ToggleChoice();
    ui.PlaySe(SoundCursor);
  } else if (ObbertFusionHasKey<EvtVKeyDown>(event, MenuOk)) {
    // Choice 0 is the left button and means yes. Only a no plays its sound here; a yes is sent
    // without one.
    const bool yes = frame_->GetChoice() == 0;
    if (!yes) ui.PlaySe(SoundCancel);
    Answer(yes);
  } else if (ObbertFusionHasKey<EvtVKeyDown>(event, MenuCancel)) {
    ui.PlaySe(SoundCancel);
    Answer(false);
  }
}

// Hides before sending, so the owner takes over with this screen already closed. The argument
// matches the button index, 0 for yes and 1 for no, and an owner that was not found simply gets no
// answer.
void ObbertFusionConfirmScreen::Answer(bool yes) {
  Hide();
  if (owner_ != nullptr) owner_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, owner_, 0, yes ? 0 : 1));
}

void ObbertFusionItemConfirm::Build() {
  // The second argument makes no the default choice, so pressing OK straight away does not
  // confirm.
  frame_ = new ObbertFusionConfirmFrame(kind_, 1);
  frame_->SetAnchor(15);
  frame_->SetPosition(310.0f, 105.0f);
  upper_ = new ObbertFusionItemInfo();
  // In a frame 510 high with a cut of 20 the inner area runs from 10 to 390 with its middle at
  // 200. The panes at y 20 and y 210 thus start 10 pixels below the top of each half.
  upper_->SetPosition(80.0f, 20.0f);
  lower_ = new ObbertFusionItemInfo();
  lower_->SetPosition(80.0f, 210.0f);
  frame_->AddChild(upper_);
  frame_->AddChild(lower_);
  AddChild(frame_);
  // Added to the screen and not to the frame, so it is placed independently of the frame's
  // position.
  AddChild(ObbertFusionDimmer());
}

void ObbertFusionItemConfirm::OnTreeBuilt() {
  // The base class finds the owner and the help bar; skipping this call would leave the screen
  // unable to answer.
  ObbertFusionConfirmScreen::OnTreeBuilt();
  if (UIObject* screen = GetParent()) orbDetails_ = screen->FindById(ObbertFusionOrbDetailsFrame::kClassId);
}

// The upper pane shows the base item by itself, the lower one the result set against that base.
// Both pointers are kept for opening the orb details later, so the items must stay alive as long
// as the screen can be used.
void ObbertFusionItemConfirm::SetItems(const IItemImpl* result, const IItemImpl* base) {
  result_ = result;
  base_ = base;
  upper_->SetItem(base, nullptr, false, false, true);
  lower_->SetItem(result, base, false, false, true);
}

bool ObbertFusionItemConfirm::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const UIEvent& e = *event;
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto& focus = static_cast<const EvtSetFocusMsg&>(e);
    if (focus.target != this) return false;
    // A focus message from the orb details means they are handing back control. The screen is only
    // made active again, and SetItems() is skipped so that the items already shown stay.
    if (orbDetails_ != nullptr && focus.sender == orbDetails_) {
      Activate();
      return true;
    }
    // The message carries the result first and the base second, as pointers stored in its integer
    // arguments; any sender has to keep that order.
    SetItems(reinterpret_cast<const IItemImpl*>(focus.argument1), reinterpret_cast<const IItemImpl*>(focus.argument2));
    Show();
    return true;
  }
  if (!IsActive()) return false;
  // Tested before the choice keys and returning by itself, so an event that opens the details
  // cannot also move or confirm the choice.
  if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction3)) {
    if (orbDetails_ == nullptr) return false;
    UIServices::getInstance().PlaySe(SoundDecide);
    // Deactivated and not hidden: the screen ignores keys while the details are open, and their
    // focus message wakes it through the branch above.
    Deactivate();
    orbDetails_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, orbDetails_, ObbertFusionOrbDetailsFrame::kOpen,
                                                              reinterpret_cast<uintptr_t>(result_),
                                                              reinterpret_cast<uintptr_t>(base_)));
    return false;
  }
  HandleChoiceKeys(e);
  return false;
}

// The caller supplies the parts that differ between services. Only the warning may be null; the
// other three are added and later used without a check.
void ObbertFusionServiceScreen::BuildScreen(UIObject* warning, UIObject* messageBox, UIObject* confirm,
                                            UIObject* list) {
  error_ = new ObbertFusionErrorDialog();
  error_->SetPosition(640.0f, 360.0f);
  warning_ = warning;
  helpBar_ = new ObbertFusionHelpBar();
  orbDetails_ = new ObbertFusionOrbDetailsFrame();
  messageBox_ = messageBox;
  confirm_ = confirm;
  navigation_ = new ObbertFusionNavigationBar();
  money_ = new ObbertFusionMoneyFrame(moneyStyle_);
  money_->SetPosition(280.0f, 33.0f);
  list_ = list;
  // All parts become direct children of this screen, because the dialogs look for their owner,
  // help bar and orb details through their own parent.
  AddChild(error_);
  if (warning_ != nullptr) AddChild(warning_);
  AddChild(helpBar_);
  AddChild(orbDetails_);
  AddChild(messageBox_);
  AddChild(confirm_);
  AddChild(navigation_);
  AddChild(money_);
  AddChild(list_);
}

// Puts the screen in its starting state, with the list and help bar visible and every window that
// could cover them closed, whatever was open the last time. BuildScreen() must have run before.
void ObbertFusionServiceScreen::OnActivate() {
  helpBar_->Show();
  list_->Show();
  confirm_->Hide();
  messageBox_->Hide();
  orbDetails_->Hide();
  error_->Hide();
  if (warning_ != nullptr) warning_->Hide();
}

// Hides just the list. The null test allows a call before BuildScreen() has set it.
void ObbertFusionServiceScreen::OnDeactivate() {
  if (list_ != nullptr) list_->Hide();
}

// Only a close request from this screen's own list is taken. It is sent on to the ancestors with
// the same result but this screen's id, so they see the screen closing and need not know the list.
bool ObbertFusionServiceScreen::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() != EvtCloseRequestMsg::kTypeId) return false;
  const auto& request = static_cast<const EvtCloseRequestMsg&>(*event);
  if (request.senderId != listClassId_) return false;
  SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(GetId(), request.result));
  return true;
}

}  // namespace Orrin::UI
