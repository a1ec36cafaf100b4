#pragma once
// The status screen's item description: the menus' orb description panel
// (OrbDescPopup, with its own full orb list) hosted in a UI tree. It stands
// off the right edge of the canvas until an equipment bar with an item takes
// the focus, then slides in to the panel's place in 0.1 s; a change of mind
// half-way turns the slide back from where it is. Only while it stands fully
// in does the panel take keys (function key 3 opens its orb list). The
// panel draws itself with the menus' immediate-mode drawing at the window's
// screen position. Main thread only.
#include <cstdint>
#include <memory>
#include <utility>

#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"

class IItemImpl;
class OrbDescPopup;

namespace Orrin::UI {

class ItemDescWindow : public UIObject, public Tweener<ItemDescWindow> {
 public:
  static constexpr float kSlideSeconds = 0.1f;
  // Where the window is parked: the canvas's right edge.
  static constexpr float kParkedX = 1280.0f;

  explicit ItemDescWindow(int32_t id);
  ~ItemDescWindow() override;

  // Makes the panel and stands at its anchor, the rest position.
  void Build() override;
  // Steps the slide; the panel is updated only while fully in.
  void Update(float frameTime) override;
  // Parks the window off-screen, stopped, heading out.
  void OnActivate() override;
  // Jumps to the end the slide heads for and empties the panel.
  void OnDeactivate() override;
  void Draw() override;

  // Shows the item in the panel (null: an empty panel), without comparison.
  void Open(const IItemImpl* item);
  // Slides in (true) or out (false); nothing when already heading that way.
  void Slide(bool in);
  // Whether the panel's full orb list is open (it then holds every key).
  bool IsOrbWindowOpen() const;
  // The slide's progress: 0 out, 1 in.
  float GetSlideProgress();
  std::pair<float, float> GetRestPosition() const { return {restX_, restY_}; }
  OrbDescPopup* GetPopup() const { return popup_.get(); }

 private:
  std::unique_ptr<OrbDescPopup> popup_;
  float restX_ = 0.0f;
  float restY_ = 0.0f;
};

}  // namespace Orrin::UI
