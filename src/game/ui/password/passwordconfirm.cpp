/*
 * Answers an entered password with one of two windows in a shared tree: a yes/no question carrying
 * the texts the scripts return, or a short notice. The tree is built on first use, and showing a
 * window clears its done flag and opens its band. A key press records the answer and only starts
 * the band closing; once the band is no longer active, the window's Update sets done. A caller
 * therefore keeps running Update and polls the done queries before acting on the answer. The
 * answers' row depends on which texts are present, so the texts are laid out before the window is
 * shown.
 */
#include "game/ui/password/passwordconfirm.h"

#include <array>
#include <cstdint>
#include <utility>

#include "game/files/textkeyhash.h"
#include "game/menu/passwordscript.h"
#include "game/state/consttext.h"
#include "game/title/barlabel.h"
#include "game/title/titlewidgets.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/tweener.h"
#include "game/ui/uievent.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

// The body's plate: the pop-up bar's plate (texture 3, loaded with priority 0).
constexpr int32_t kPasswordPlateTexture = 3;
constexpr uint8_t kPasswordPlateLoadFlags = 0x02;
constexpr SliceBox kPasswordPlateRect{1.0f, 1.0f, 1280.0f, 31.0f};
constexpr SliceBox kPasswordPlateBorders{400.0f, 14.0f, 400.0f, 14.0f};
// The windows hold the title atlas while they build.
constexpr int32_t kPasswordWindowTexture = 24;
constexpr int32_t kPasswordFont = 0;
constexpr int32_t kPasswordLabelSpacing = 3;
constexpr float kPasswordOptionWidth = 300.0f;
constexpr float kPasswordOptionHeight = 35.0f;
// Only the starting height: Layout replaces it with one computed from the texts.
constexpr int32_t kPasswordPlateHeight = 500;
constexpr int32_t kPasswordNoticeStyle = 1;
constexpr uint32_t kPasswordSeparatorColor = 0xFFFFFFFFu;
constexpr float kPasswordSeparatorWidth = 1200.0f;
constexpr float kPasswordSeparatorHeight = 2.0f;
// Texts are indented this far right of their captions.
constexpr float kPasswordTextIndent = 10.0f;

// The keys are hashed at compile time, so a changed string here becomes a different lookup key
// without any error from the compiler.
constexpr uint32_t kPasswordTitle = HashFnv1String("QuelsworthPasswordInput_01");
constexpr uint32_t kPasswordSecondLine = HashFnv1String("QuelsworthPasswordInput_02");
constexpr uint32_t kPasswordQuestion = HashFnv1String("QuelsworthPasswordInput_03");
constexpr uint32_t kPasswordMainCaption = HashFnv1String("QuelsworthPasswordInput_04");
constexpr uint32_t kPasswordSubCaption = HashFnv1String("QuelsworthPasswordInput_05");
constexpr uint32_t kPasswordBadNotice = HashFnv1String("QuelsworthPasswordInput_06");
constexpr uint32_t kPasswordYesText = HashFnv1String("dialog_window_113");
constexpr uint32_t kPasswordNoText = HashFnv1String("dialog_window_112");

// Names of functions in the scripts, looked up as strings at run time; they have to match the
// scripts exactly.
constexpr const char* kPasswordMainFunction = "get_mainscenario_text_from_password";
constexpr const char* kPasswordSubFunction = "get_subscenario_text_from_password";
constexpr const char* kPasswordDescriptionFunction = "get_description_text_from_password";

const char* PasswordConstText(uint32_t key) { return GetConstText(key); }

TextLabel* NewPasswordLabel(int32_t anchor) {
  auto* label = new TextLabel(0, UIServices::getInstance().Font(kPasswordFont), kPasswordLabelSpacing, 0, 0, false, false);
  label->SetAnchor(anchor);
  return label;
}

// The height of a label's text (0 for none), whole pixels.
int32_t TextHeight(const TextLabel& label) {
  const UIRect& r = label.GetTextRect();
  // The fraction is dropped, so a text 30.7 high counts as 30. Layout uses this same value for the
  // plate's height and for the row steps, which keeps the two in agreement.
  return r.maxY > r.minY ? static_cast<int32_t>(r.maxY - r.minY) : 0;
}

void ShowIf(UIObject& node, bool shown) {
  if (shown) {
    node.Show();
  } else {
    node.Hide();
  }
}

// The type is tested before the cast, since only a virtual-key message has HasKey. Key repeats do
// not match, so holding a key down does not answer through them.
bool IsPasswordKeyDown(const UIEvent& event, int32_t key) {
  return event.GetTypeId() == EvtVKeyDown::kTypeId && static_cast<const EvtVirtualKeyMsg&>(event).HasKey(key);
}

}  // namespace

// ---- the body ------------------------------------------------------------

QuelsworthPasswordConfirmBarLabel::QuelsworthPasswordConfirmBarLabel(bool openAtOnce, int32_t plateHeight)
    : UIObject(kClassId, true), openAtOnce_(openAtOnce), plateHeight_(plateHeight) {}

// Creates the children and fills in the fixed texts. The three texts that depend on the password
// stay unset until Layout. Children added later are drawn earlier, so the plate goes in last to
// lie beneath the labels.
void QuelsworthPasswordConfirmBarLabel::Build() {
  title_ = NewPasswordLabel(AnchorCentre);
  AddChild(title_);
  second_ = NewPasswordLabel(AnchorCentre);
  AddChild(second_);
  // Captions are anchored right and their texts left, so each pair meets near the body's middle:
  // the caption ends at x 0 and the text begins at 10.
  mainCaption_ = NewPasswordLabel(AnchorRight);
  AddChild(mainCaption_);
  mainText_ = NewPasswordLabel(AnchorLeft);
  AddChild(mainText_);
  subCaption_ = NewPasswordLabel(AnchorRight);
  AddChild(subCaption_);
  subText_ = NewPasswordLabel(AnchorLeft);
  AddChild(subText_);
  description_ = NewPasswordLabel(AnchorCentre);
  AddChild(description_);
  separator_ = new GradientSprite(0, kPasswordSeparatorWidth, kPasswordSeparatorHeight, kPasswordSeparatorColor,
                                  kPasswordSeparatorColor, 1);
  separator_->SetAlpha(1.0f);
  separator_->SetAnchor(AnchorCentreMiddle);
  AddChild(separator_);
  question_ = NewPasswordLabel(AnchorCentre);
  AddChild(question_);
  const ScopedUITexture plate(kMenuTextureGroup, kPasswordPlateTexture, kPasswordPlateLoadFlags);
  UITextureHandle handle = plate.Share();
  plate_ = new SlicedSprite(0, handle, kPasswordPlateRect, kPasswordPlateBorders, kPlateWidth,
                            static_cast<float>(plateHeight_), 0);
  plate_->SetAnchor(AnchorCentreMiddle);
  AddChild(plate_);
  title_->SetText(PasswordConstText(kPasswordTitle));
  second_->SetText(PasswordConstText(kPasswordSecondLine));
  mainCaption_->SetText(PasswordConstText(kPasswordMainCaption));
  subCaption_->SetText(PasswordConstText(kPasswordSubCaption));
  question_->SetText(PasswordConstText(kPasswordQuestion));
}

// Works in two passes that must agree: the first sums the plate's height, the second walks down
// the same rows placing the labels. A change to a gap in one pass needs the same change in the
// other. Needs the children from Build.
float QuelsworthPasswordConfirmBarLabel::Layout(const PasswordTexts& texts) {
  const bool main = !texts.main.empty();
  const bool sub = !texts.sub.empty();
  const bool description = !texts.description.empty();
  mainText_->SetText(texts.main);
  subText_->SetText(texts.sub);
  description_->SetText(texts.description);
  ShowIf(*mainCaption_, main);
  ShowIf(*mainText_, main);
  ShowIf(*subCaption_, sub);
  ShowIf(*subText_, sub);
  ShowIf(*description_, description);
  const auto [x, y] = GetWorldPosition();
  // All labels restart from the body's own position, so one left out this time does not keep the
  // row it had for an earlier password.
  for (TextLabel* label : {title_, second_, mainCaption_, mainText_, subCaption_, subText_, description_, question_}) {
    label->SetColor(1.0f, 1.0f, 1.0f);
    label->SetWorldPosition(x, y);
  }
  // With every text 30 high and only the main text present: 50 + 30 + 30, then 30 for the main
  // text, then 40 + 30 + 75, gives 285. Captions add nothing, as they share the row of their text.
  int32_t height = 50 + TextHeight(*title_) + TextHeight(*second_);
  if (main) height += TextHeight(*mainText_);
  if (sub) height += TextHeight(*subText_);
  if (description) height += 10 + TextHeight(*description_) + 10;
  height += 40 + TextHeight(*question_) + 75;
  plateHeight_ = height;

  // The plate is centred on y 0, so its top edge is at minus half the height and the first row
  // starts 25 below it. For a height of 285 the integer division gives 142, and the title stands
  // at -117.
  const int32_t y0 = 25 - height / 2;
  float row = static_cast<float>(y0);
  title_->SetPosition(0.0f, row);
  row += static_cast<float>(TextHeight(*title_));
  second_->SetPosition(0.0f, row);
  row += static_cast<float>(TextHeight(*second_));
  if (main) {
    mainCaption_->SetPosition(0.0f, row);
    mainText_->SetPosition(kPasswordTextIndent, row);
    row += static_cast<float>(TextHeight(*mainText_));
  }
  if (sub) {
    subCaption_->SetPosition(0.0f, row);
    subText_->SetPosition(kPasswordTextIndent, row);
    row += static_cast<float>(TextHeight(*subText_));
  }
  if (description) {
    description_->SetPosition(0.0f, row + 10.0f);
    row += static_cast<float>(10 + TextHeight(*description_) + 10);
  }
  // The line sits halfway through the gap of 40 between the last text and the question. In the
  // example above the row has reached -27, so the line is at -7 and the question at 13.
  separator_->SetPosition(0.0f, row + 20.0f);
  question_->SetPosition(0.0f, row + 40.0f);
  plate_->SetSize(plate_->GetWidth(), static_cast<float>(height));
  // Ten below the question: 13 + 30 + 10 = 53 in the example, which leaves the answers room above
  // the plate's lower edge at about 142.
  return row + 40.0f + static_cast<float>(TextHeight(*question_)) + 10.0f;
}

// Only the vertical scale runs, from 0 to 1, so the plate keeps its full width while it unfolds.
// The scale is set flat first, so that no frame shows the plate at its earlier size.
void QuelsworthPasswordConfirmBarLabel::OnActivate() {
  if (plate_ == nullptr) return;
  plate_->SetScale(1.0f, 0.0f);
  TweenScale& tween = plate_->ScaleTween();
  tween.fromX = 1.0f;
  tween.fromY = 0.0f;
  tween.toX = 1.0f;
  tween.toY = 1.0f;
  tween.duration = kOpenSeconds;
  tween.delay = 0.0f;
  tween.easing = EaseSmoothstep;
  tween.loopMode = LoopOnce;
  tween.Play();
  // Play has set the tween up by now; it is then stopped and moved to its end, so the body appears
  // open without a visible unfolding.
  if (openAtOnce_) {
    tween.playing = false;
    tween.Seek(1.0f);
  }
}

float QuelsworthPasswordConfirmBarLabel::GetProgress() const {
  return plate_ != nullptr ? plate_->ScaleTween().progress : 0.0f;
}

// Only starts the folding. Update does the hiding later, when it finds the tween running backwards
// and at its start.
void QuelsworthPasswordConfirmBarLabel::Close() {
  if (plate_ != nullptr) plate_->Reverse(static_cast<int32_t>(TweenKind::Scale));
}

void QuelsworthPasswordConfirmBarLabel::Update(float /*frameTime*/) {
  if (plate_ == nullptr) return;
  const ITween& tween = plate_->ScaleTween();
  const float alpha = tween.progress;
  // The plate is missing from this list on purpose: it is scaled, while the labels and the line
  // fade with the same progress. The element type is spelled out because the pointers are of
  // different classes.
  for (UIObject* node : std::array<UIObject*, 9>{title_, second_, mainCaption_, mainText_, subCaption_, subText_,
                                                 description_, question_, separator_}) {
    node->SetAlpha(alpha);
  }
  // The rate has to be tested too: progress is also 0 when the body has just begun to open, and
  // without that test it would hide at once.
  if (tween.rate < 0.0f && tween.progress <= 0.0f) Hide();
}

// ---- the confirmation ---------------------------------------------------

QuelsworthPasswordConfirmWindow::QuelsworthPasswordConfirmWindow() : UIObject(kClassId, true) {}

void QuelsworthPasswordConfirmWindow::Build() {
  // A named local, so it lives until Build returns and covers the making of the options; an
  // unnamed temporary would end with its own statement.
  const ScopedUITexture atlas(kMenuTextureGroup, kPasswordWindowTexture, kAtlasLoadFlags);
  yes_ = new TitleUIObject::Option(0, &toggleGroup_, kPasswordOptionWidth, kPasswordOptionHeight);
  yes_->SetAnchor(AnchorCentreMiddle);
  AddChild(yes_);
  no_ = new TitleUIObject::Option(0, &toggleGroup_, kPasswordOptionWidth, kPasswordOptionHeight);
  no_->SetAnchor(AnchorCentreMiddle);
  AddChild(no_);
  // Added after the options, so its plate is drawn under them.
  body_ = new QuelsworthPasswordConfirmBarLabel(false, kPasswordPlateHeight);
  AddChild(body_);
  SetAnchor(AnchorCentre);
  SetPosition(0.0f, 0.0f);
}

void QuelsworthPasswordConfirmWindow::OnTreeBuilt() {
  body_->Hide();
  yes_->SetText(PasswordConstText(kPasswordYesText), false);
  no_->SetText(PasswordConstText(kPasswordNoText), false);
  // Both directions lead to the other answer, so the cursor wraps around between the two.
  yes_->SetNeighbour(NavDirection::Left, no_);
  yes_->SetNeighbour(NavDirection::Right, no_);
  no_->SetNeighbour(NavDirection::Left, yes_);
  no_->SetNeighbour(NavDirection::Right, yes_);
  no_->Select();
  Hide();
}

// Clears the previous answer before anything is shown, so a caller polling done cannot pick up the
// last password's result. Showing the body starts its unfolding.
void QuelsworthPasswordConfirmWindow::OnActivate() {
  done = false;
  result = Declined;
  if (body_ == nullptr) return;
  body_->Show();
  no_->Select();
}

void QuelsworthPasswordConfirmWindow::OnDeactivate() {
  if (body_ != nullptr) body_->Hide();
}

// Needs the window to be built, as the children are used without a check. Yes goes 220 left of the
// middle and No 220 right of it, both on the row Layout returns.
void QuelsworthPasswordConfirmWindow::SetText(const PasswordTexts& texts) {
  rowY_ = body_->Layout(texts);
  yes_->SetPosition(-kOptionX, rowY_);
  no_->SetPosition(kOptionX, rowY_);
}

// The options are children of this window and not of the body, so the body's fade does not set
// their alpha; they copy its progress here each frame.
void QuelsworthPasswordConfirmWindow::Update(float /*frameTime*/) {
  if (body_ == nullptr) return;
  const float alpha = body_->GetProgress();
  yes_->SetAlpha(alpha);
  no_->SetAlpha(alpha);
  // The body goes inactive only after it has folded flat, so done arrives some frames after the
  // key press, when the closing has been seen in full.
  if (!body_->IsActive()) done = true;
}

bool QuelsworthPasswordConfirmWindow::OnEvent(const std::shared_ptr<UIEvent>& event) {
  UIServices& ui = UIServices::getInstance();
  if (IsPasswordKeyDown(*event, MenuOk)) {
    // The selection is read at the key press. Cancel declines wherever the cursor stands.
    const bool yes = yes_->IsSelected();
    ui.PlaySe(yes ? SoundDecide : SoundCancel);
    result = yes ? Accepted : Declined;
  } else if (IsPasswordKeyDown(*event, MenuCancel)) {
    result = Declined;
    ui.PlaySe(SoundCancel);
  } else {
    return false;
  }
  body_->Close();
  return true;
}

// ---- the notice -----------------------------------------------------------

QuelsworthPasswordBadPasswordWindow::QuelsworthPasswordBadPasswordWindow() : UIObject(kClassId, true) {}

void QuelsworthPasswordBadPasswordWindow::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, kPasswordWindowTexture, kAtlasLoadFlags);
  notice_ = new TitleUIObject::BarLabel(kPasswordFont, false, kNoticeHeight, kPasswordNoticeStyle);
  AddChild(notice_);
  SetAnchor(AnchorCentre);
  SetPosition(0.0f, 0.0f);
}

void QuelsworthPasswordBadPasswordWindow::OnTreeBuilt() {
  notice_->Hide();
  Hide();
}

// Sets the text on each activation and clears done, so the notice can be shown again after an
// earlier one was closed.
void QuelsworthPasswordBadPasswordWindow::OnActivate() {
  done = false;
  if (notice_ == nullptr) return;
  notice_->SetText(PasswordConstText(kPasswordBadNotice), TitleUIObject::BarLabel::kWhite, 0.0f, 0.0f, false);
  notice_->Show();
}

void QuelsworthPasswordBadPasswordWindow::OnDeactivate() {
  if (notice_ != nullptr) notice_->Hide();
}

// Either key dismisses the notice, with the same sound, since there is nothing to choose. Other
// events are left unhandled.
bool QuelsworthPasswordBadPasswordWindow::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (!IsPasswordKeyDown(*event, MenuOk) && !IsPasswordKeyDown(*event, MenuCancel)) return false;
  UIServices::getInstance().PlaySe(SoundCancel);
  notice_->Close();
  return true;
}

void QuelsworthPasswordBadPasswordWindow::Update(float /*frameTime*/) {
  if (notice_ != nullptr && !notice_->IsActive()) done = true;
}

// ---- the root and its owner ---------------------------------------------

void QuelsworthPasswordConfirmRoot::Build() {
  confirm_ = new QuelsworthPasswordConfirmWindow();
  AddChild(confirm_);
  notice_ = new QuelsworthPasswordBadPasswordWindow();
  AddChild(notice_);
}

// The braces fill PasswordTexts by position, so the calls must stay in the order main, sub,
// description.
PasswordTexts ReadPasswordTexts(lua_State* L, const std::string& password) {
  return {PasswordText(L, kPasswordMainFunction, password), PasswordText(L, kPasswordSubFunction, password),
          PasswordText(L, kPasswordDescriptionFunction, password)};
}

PasswordConfirmScreens::PasswordConfirmScreens(std::function<lua_State*()> scripts) : scripts_(std::move(scripts)) {}

// Runs before the members are destroyed, so the tree is taken down while the rest of this object
// still exists.
PasswordConfirmScreens::~PasswordConfirmScreens() { tree_.Destroy(); }

// Later calls return the same root, so the offset below is applied once. The show methods use the
// root's windows right after this call, without checking them.
QuelsworthPasswordConfirmRoot* PasswordConfirmScreens::MakeTree() {
  if (root_ != nullptr) return root_;
  root_ = new QuelsworthPasswordConfirmRoot();
  tree_.SetRoot(root_);
  // Moves the root to (640, 360), the screen centre, if it started at 0. An answer at x -220 then
  // lands at 420 on the screen.
  root_->SetPosition(root_->GetLocalX() + 640.0f, root_->GetLocalY() + 360.0f);
  root_->Hide();
  return root_;
}

QuelsworthPasswordConfirmRoot* PasswordConfirmScreens::GetRoot() { return MakeTree(); }

void PasswordConfirmScreens::ShowConfirmation(const std::string& password) {
  MakeTree()->Show();
  root_->GetNotice()->Hide();
  QuelsworthPasswordConfirmWindow* confirm = root_->GetConfirm();
  // An empty scripts_ must not be called, as std::function would throw; a null state is passed on
  // instead. The texts are laid out while the window is about to be reopened, so it opens at its
  // final size.
  confirm->SetText(ReadPasswordTexts(scripts_ ? scripts_() : nullptr, password));
  // Shown afresh, so that it opens again after an earlier answer.
  confirm->Hide();
  confirm->Show();
}

void PasswordConfirmScreens::ShowBadPassword() {
  MakeTree()->Show();
  root_->GetConfirm()->Hide();
  // Hidden first so that Show activates it again, which clears done and restarts the notice even
  // if it was already up.
  root_->GetNotice()->Hide();
  root_->GetNotice()->Show();
}

void PasswordConfirmScreens::HideAll() {
  if (root_ == nullptr) return;
  root_->GetConfirm()->Hide();
  root_->GetNotice()->Hide();
  root_->Hide();
}

// The flag stays set after the window is hidden, until its next activation, so visibility is
// tested as well; after HideAll this returns false.
bool PasswordConfirmScreens::IsConfirmationDone() const {
  if (root_ == nullptr) return false;
  const QuelsworthPasswordConfirmWindow* confirm = root_->GetConfirm();
  return confirm->IsVisible() && confirm->done;
}

// Before an answer this is Declined, the value each activation sets, so it means something only
// once IsConfirmationDone is true. Hiding the window does not clear it.
int32_t PasswordConfirmScreens::GetConfirmationAnswer() const {
  return root_ != nullptr ? root_->GetConfirm()->result : QuelsworthPasswordConfirmWindow::Declined;
}

bool PasswordConfirmScreens::IsBadPasswordDone() const {
  if (root_ == nullptr) return false;
  const QuelsworthPasswordBadPasswordWindow* notice = root_->GetNotice();
  return notice->IsVisible() && notice->done;
}

// Does not make the tree: until something is shown there is nothing to update or draw.
void PasswordConfirmScreens::Update(float dt) {
  if (root_ != nullptr && root_->IsVisible()) tree_.Update(dt);
}

void PasswordConfirmScreens::Draw() {
  if (root_ != nullptr && root_->IsVisible()) tree_.Draw();
}

}  // namespace Orrin::UI
