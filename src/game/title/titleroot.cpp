/*
 * Assembles the title screen's window tree and wraps it in the holder that the scene drives.
 * TitleUI makes the root and hands it to the tree, and the root's Build creates the windows and
 * keeps a typed pointer to each. The copied services carry only a pointer to the slot status, so
 * that object has to outlive the tree's use of it.
 */
#include "game/title/titleroot.h"

#include "game/title/commonconfirmwindow.h"
#include "game/title/inheritwindows.h"
#include "game/title/messagewindows.h"
#include "game/title/saveslotwindow.h"
#include "game/title/signinwindow.h"
#include "game/title/titlewidgets.h"
#include "game/title/tusscreen.h"
#include "game/ui/gradientsprite.h"

namespace TitleUIObject {

using namespace Orrin::UI;

namespace {
constexpr uint32_t kDimColor = 0xFF000000u;
constexpr float kDimAlpha = 0.5f;

// Returns the child under its own type, so one expression can create, attach and store it.
template <class T>
T* add(UIObject& parent, T* child) {
  parent.AddChild(child);
  return child;
}
}  // namespace

TitleRoot::TitleRoot(const TitleServices& services) : UIRoot(0), services_(services) {}

void TitleRoot::Build() {
  saveDataWarning = add(*this, new SaveDataWarningWindow());
  inheritConfirm = add(*this, new InheritConfirmWindow());
  selectInherit = add(*this, new SelectInheritWindow());
  signIn = add(*this, new SinginWindow());
  processing = add(*this, new ProcessingWindow());
  failure = add(*this, new FaildWindow());
  success = add(*this, new SuccessWindow());
  help = add(*this, new HelpWindow());
  confirm = add(*this, new CommonConfirmWindow());
  progress = add(*this, new CommonProgressWindow());
  saveSlots = add(*this, new SelectSaveSlotWindow(services_.saves));
  onlineSave = add(*this, new TusScreen());
  backGround = add(*this, new NewGameBackGround());
  dimLayer = new GradientSprite(0, kCanvasWidth, kCanvasHeight, kDimColor, kDimColor, 1);
  dimLayer->SetAlpha(kDimAlpha);
  AddChild(dimLayer);
}

// SetRoot runs in the constructor body, once both tree_ and root_ are initialised.
TitleUI::TitleUI(const TitleServices& services) : root_(new TitleRoot(services)) { tree_.SetRoot(root_); }

std::unique_ptr<TitleUI> CreateTitleUITree(const TitleServices& services) {
  return std::make_unique<TitleUI>(services);
}

}  // namespace TitleUIObject
