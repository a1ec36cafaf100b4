#pragma once
// SelectRootMenu: the base of a menu whose whole face is one choice, a
// CommonSelectRoot (sounds on, no dimming shade) in a tree of the menu's own:
// a question over a list of options, each with an id. The tree runs with the
// menu's fade, which is the root's own alpha, so every label fades with the
// menu; opening and closing lock the keys until released, so the key that
// acted does not act again. Main thread only.
#include <cstdint>
#include <span>

#include "game/menu/menu.h"
#include "game/ui/uitree.h"

namespace Orrin::UI {
class CommonSelectRoot;
}

class SelectRootMenu : public Menu {
 public:
  struct ChoiceOption {
    int32_t id;
    const char* text;
  };

  ~SelectRootMenu() override;

  // The tree, then the fade.
  bool StepFade(float dt) override;
  // Nothing while the options still await their places.
  void Draw() override;
  // Opens with the choice hidden; the subclass asks its question.
  void Open(int32_t parameter) override;
  void Close() override;

  Orrin::UI::CommonSelectRoot* GetRoot() const { return root_; }

 protected:
  SelectRootMenu();
  // Shows the question with its options in the order of adding (the last
  // stands at the top and holds the cursor); a decision before is gone.
  void Ask(const char* question, std::span<const ChoiceOption> options);

  Orrin::UI::CommonSelectRoot* root_ = nullptr;  // owned by the tree

 private:
  Orrin::UI::UITree tree_;
};
