#pragma once
// The screens of other parts of the game that the dungeon's menus host, as
// the menus see them: the root of each screen's UI tree with the flags its
// shell reads. A screen's own root derives from its contract here.
// Main thread only.
#include "game/ui/uiroot.h"

// A screen its menu closes on: it says when the player has left it, and
// whether something was carried out there.
class LeavableRootBase : public Orrin::UI::UIRoot {
 public:
  LeavableRootBase() : UIRoot(0) {}
  virtual bool IsDone() const = 0;
  virtual bool HasRequest() const = 0;
  virtual void ClearRequest() = 0;
};

// The gallery (the chronicles menu's screen); done once it is finished.
class ChroniclesRootBase : public LeavableRootBase {
 public:
  // The background's slide in, as the menu opens.
  virtual void PlayBackgroundSlide() = 0;
};

// The world map (page 1 of the configuration menu).
class MapRootBase : public Orrin::UI::UIRoot {
 public:
  MapRootBase() : UIRoot(0) {}
  // A place was chosen on the map: the configuration menu closes.
  virtual bool IsPlaceChosen() const = 0;
  // True while the map's option window is not active.
  virtual bool IsDone() const = 0;
};

// The encyclopedia (the dictionary menu's screen and the configuration
// menu's encyclopedia page).
class DictionaryRootBase : public Orrin::UI::UIRoot {
 public:
  DictionaryRootBase() : UIRoot(0) {}
  // A category page holds the keys (the category list is not active).
  virtual bool IsPageOpen() const = 0;
  // The player has left the encyclopedia: cancel or function 3 came while
  // its category list held the keys. Until ClearLeft.
  virtual bool HasLeft() const = 0;
  virtual void ClearLeft() = 0;
};

// The key configuration (page 4 of the configuration menu).
class KeyConfigRootBase : public Orrin::UI::UIRoot {
 public:
  KeyConfigRootBase() : UIRoot(0) {}
  // True while the key window has the keys (the category window is not active).
  virtual bool IsDone() const = 0;
};
