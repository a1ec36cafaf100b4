#pragma once
// The UI tree of the title screen: every window that opens over the title
// menu, built once (hidden) when the title scene starts. The scene shows the
// root (the dim layer shows with it), the backdrop and a window, polls the
// window's closed flag and result fields, and hides them again; nothing here
// calls back into the scene. Windows added later get the keys first when two
// are shown; the dim layer is drawn under all of them. Main thread only.
#include <cstdint>
#include <memory>

#include "game/title/titleservices.h"
#include "game/ui/uiroot.h"
#include "game/ui/uitree.h"

namespace Orrin::UI {
class GradientSprite;
}

namespace TitleUIObject {

class CommonConfirmWindow;
class CommonProgressWindow;
class FaildWindow;
class HelpWindow;
class InheritConfirmWindow;
class NewGameBackGround;
class ProcessingWindow;
class SaveDataWarningWindow;
class SelectInheritWindow;
class SelectSaveSlotWindow;
class SinginWindow;
class SuccessWindow;
class TusScreen;

class TitleRoot : public Orrin::UI::UIRoot {
 public:
  explicit TitleRoot(const TitleServices& services);

  void Build() override;

  NewGameBackGround* backGround = nullptr;
  SaveDataWarningWindow* saveDataWarning = nullptr;
  InheritConfirmWindow* inheritConfirm = nullptr;
  SelectInheritWindow* selectInherit = nullptr;
  SinginWindow* signIn = nullptr;
  ProcessingWindow* processing = nullptr;
  FaildWindow* failure = nullptr;
  SuccessWindow* success = nullptr;
  HelpWindow* help = nullptr;
  Orrin::UI::GradientSprite* dimLayer = nullptr;
  TusScreen* onlineSave = nullptr;
  SelectSaveSlotWindow* saveSlots = nullptr;
  CommonConfirmWindow* confirm = nullptr;
  CommonProgressWindow* progress = nullptr;

 private:
  TitleServices services_;
};

// The holder the title scene keeps: the tree and its root.
class TitleUI {
 public:
  // Builds the whole tree: every window exists, hidden, afterwards.
  explicit TitleUI(const TitleServices& services);
  TitleUI(const TitleUI&) = delete;
  TitleUI& operator=(const TitleUI&) = delete;

  void Update(float frameTime) { tree_.Update(frameTime); }
  void Draw() { tree_.Draw(); }

  TitleRoot& Root() const { return *root_; }
  Orrin::UI::UITree& Tree() { return tree_; }

 private:
  Orrin::UI::UITree tree_;
  TitleRoot* root_;
};

std::unique_ptr<TitleUI> CreateTitleUITree(const TitleServices& services);

}  // namespace TitleUIObject
