/*
 * Works out, frame by frame, whether the key clock may jump ahead to the next step's frame.
 * NoteKey records the held keys and the menu that was current at the last press; Clock hands that
 * menu to WaitsForPlayer and counts the frames in a row that answer yes. The free functions look
 * at the fade, story, menus and turns afresh at each call, so what lasts between frames is held in
 * ShortWaits.
 */
#include "play/playwaits.h"

#include <algorithm>

#include "game/adventure/adventuresystem.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/turnmanager.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/screenshellmenu.h"
#include "game/render/screenfade.h"
#include "game/services/gameservices.h"
#include "game/ui/gallery/galleryroot.h"
#include "play/playkeys.h"

namespace play_waits {

// A repeated press is not stored twice, so one release clears the key; releasing a key that is not
// held changes nothing.
void ShortWaits::NoteKey(int code, bool down, const CDungeon* dungeon) {
  const auto at = std::find(held_.begin(), held_.end(), code);
  if (down && at == held_.end()) held_.push_back(code);
  if (!down && at != held_.end()) held_.erase(at);
  // Releases stop here: a press may have opened a menu by the time its key is let go, and noting
  // that menu would make MenuOpenedForPlayer refuse it.
  if (!down) return;
  const Menu* current = CurrentMenu(dungeon);
  keyedMenu_ = current != nullptr ? current->GetMenuType() : kNoMenu;
}

int64_t ShortWaits::Clock(int64_t clock, int64_t due, const CDungeon* dungeon) {
  const bool waits = on_ && held_.empty() && dungeon != nullptr && WaitsForPlayer(*dungeon, keyedMenu_);
  settled_ = waits ? settled_ + 1 : 0;
  // With clock 100 and due 160, seven waiting frames return 100 and the eighth returns 160. One
  // frame that does not wait starts the count again.
  if (settled_ < kSettleFrames || due <= clock) return clock;
  settled_ = 0;
  return due;
}

const Menu* CurrentMenu(const CDungeon* dungeon) {
  const DungeonMenuController* menus = dungeon != nullptr ? dungeon->GetMenus() : nullptr;
  return menus != nullptr && menus->IsOpen() ? menus->GetCurrent() : nullptr;
}

bool WaitsForPlayer(const CDungeon& dungeon, eMenuType keyedMenu) {
  if (const ScreenFade* fade = GameServices::getInstance().screenFade; fade != nullptr && !fade->IsOff()) return false;
  // A running story decides alone, so the floor and menu tests are not reached during a scene.
  if (const CAdventureSystem* story = dungeon.GetAdventure(); story != nullptr && story->IsRunning()) {
    return story->AwaitsKey();
  }
  // At most one of the two holds: the floor test needs the menus closed, the menu test needs a
  // current menu in an open visit.
  return FloorWaitsForPlayer(dungeon) || MenuOpenedForPlayer(dungeon, keyedMenu);
}

bool MenuOpenedForPlayer(const CDungeon& dungeon, eMenuType keyedMenu) {
  if (dungeon.GetState() != CDungeon::FloorPlayState || dungeon.GetSubState() != 1) return false;
  const DungeonMenuController* menus = dungeon.GetMenus();
  if (menus == nullptr || menus->GetDialog().IsShown() || menus->IsChoiceActive()) return false;
  const Menu* current = CurrentMenu(&dungeon);
  if (current == nullptr || current->GetMenuType() == keyedMenu || current->GetState() != MenuState::Open) return false;
  // The gallery's menu is open at once, but its top menu takes no keys until
  // its scroll has slid in and the panel has opened.
  if (const auto* gallery = dynamic_cast<const VendalmoorChroniclesMenu*>(current)) {
    const auto* root = dynamic_cast<const Orrin::UI::VendalmoorChroniclesRoot*>(gallery->GetRoot());
    if (root != nullptr && (root->GetState() != Orrin::UI::VendalmoorChroniclesRoot::Shown ||
                            root->GetTopMenu()->GetState() != Orrin::UI::VCTopMenu::Open)) {
      return false;
    }
  }
  for (int32_t i = 0; i < kMenuCount; ++i) {
    const Menu* menu = menus->GetMenu(static_cast<eMenuType>(i));
    if (menu != nullptr && menu != current && menu->IsOpen()) return false;  // still fading out
  }
  const TurnManager* turns = TurnManager::FindInstance();
  return turns != nullptr && turns->GetOutcome() == 0;
}

bool FloorWaitsForPlayer(const CDungeon& dungeon) {
  // Floor play's turns run in its step 1; the steps after it end the floor.
  if (dungeon.GetState() != CDungeon::FloorPlayState || dungeon.GetSubState() != 1) return false;
  if (const ScreenFade* fade = GameServices::getInstance().screenFade; fade != nullptr && !fade->IsOff()) return false;
  // An open menu takes the keys, so the floor cannot be waiting for them.
  if (const DungeonMenuController* menus = dungeon.GetMenus(); menus != nullptr && menus->IsOpen()) return false;
  if (const CAdventureSystem* story = dungeon.GetAdventure(); story != nullptr && story->IsRunning()) return false;
  const TurnManager* turns = TurnManager::FindInstance();
  // An outcome set (a gate's Yes) ends the floor at the turn's end.
  return turns != nullptr && turns->GetOutcome() == 0 && play_keys::AwaitsPlayer(*turns);
}

}  // namespace play_waits
