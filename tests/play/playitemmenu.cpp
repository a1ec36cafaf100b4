#include "play/playitemmenu.h"

#include <deque>
#include <memory>
#include <string>

#include "engine/input/keynames.h"
#include "game/action/actionmanager.h"
#include "game/action/dropitemaction.h"
#include "game/action/equipaction.h"
#include "game/action/sukimaaction.h"
#include "game/action/throwaction.h"
#include "game/action/useitemaction.h"
#include "game/actor/actor.h"
#include "game/app/gamemanager.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/sukimaimpl.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/menu.h"
#include "game/save/keyconfig.h"
#include "play/playcast.h"
#include "play/playitemwindows.h"
#include "play/playvisit.h"
#include "vx/input/keycodes.h"

namespace play_items {
namespace {

std::deque<KeyScriptStep> gArmed;
int gHeldKey = vx::KeyNone;
bool gTaken = false;

// The action of an item step for the player with the carried item at the
// step's bag index, and what it is called in the line; none (and the line
// saying why) when there is nothing to queue.
std::unique_ptr<CAction> MakeItemAction(const KeyScriptStep& step, std::string& what) {
  CDungeon* dungeon = CGameManager::GetInstance()->getDungeon();
  CDungeonMap* map = dungeon != nullptr ? dungeon->GetMap() : nullptr;
  CActor* player = map != nullptr ? map->GetViewer() : nullptr;
  IItemImpl* item = player != nullptr && player->inventory_ != nullptr ? player->inventory_->GetAt(step.itemIndex)
                                                                       : nullptr;
  if (item == nullptr) {
    PlayOut("item: no carried item at " + std::to_string(step.itemIndex));
    return nullptr;
  }
  what = item->GetName();
  switch (step.item) {
    case KeyScriptItemAction::Use:
      what = "use of " + what;
      return std::make_unique<CUseItemAction>(player, item, nullptr);
    case KeyScriptItemAction::Equip:
      what = "equip of " + what;
      return std::make_unique<CEquipAction>(player, item, -1);
    case KeyScriptItemAction::Exchange: {
      const CCell* cell = map->GetCellAt(player->GetPoints());
      auto* lying = cell != nullptr ? static_cast<CItem*>(cell->GetObj(eGameObjType::Item)) : nullptr;
      if (lying == nullptr || lying->GetImpl() == nullptr) {
        PlayOut("item: nothing lies under the player to exchange");
        return nullptr;
      }
      what = "exchange of " + what;
      return std::make_unique<CExchangeItemAction>(player, item, lying->GetImpl());
    }
    case KeyScriptItemAction::Throw:
      what = "throw of " + what;
      return CThrowAction::FromActor(player, item, player->facing_, CThrowAction::kPlayerThrowAnim);
    case KeyScriptItemAction::Put:
      what = "put of " + what;
      return std::make_unique<CPutItemAction>(player, item);
    case KeyScriptItemAction::Insert:
      for (IItemImpl* carried : player->inventory_->Items()) {
        if (carried != item && AsSukima(carried) != nullptr) {
          what = "insert of " + what;
          return std::make_unique<CSukimaInsertAction>(player, item, AsSukima(carried));
        }
      }
      PlayOut("item: no other gap bag carried to insert into");
      return nullptr;
    case KeyScriptItemAction::Retrieve: {
      const CSukimaImpl* bag = AsSukima(item);
      if (bag == nullptr || bag->GetCount() == 0) {
        PlayOut("item: the carried item at " + std::to_string(step.itemIndex) + " is no gap bag holding anything");
        return nullptr;
      }
      what = "retrieve of " + what;
      return std::make_unique<CSukimaRetrieveAction>(player, bag->Contents());
    }
    case KeyScriptItemAction::PickUp:
    case KeyScriptItemAction::None: break;
  }
  return nullptr;
}

// The menu's pick-up choice: the player takes the item lying under him the
// way the floor takes an item up (shop goods raise what is owed). False,
// with the line saying why, when nothing lies there.
bool PickUpUnderPlayer() {
  CDungeon* dungeon = CGameManager::GetInstance()->getDungeon();
  CDungeonMap* map = dungeon != nullptr ? dungeon->GetMap() : nullptr;
  CActor* player = map != nullptr ? map->GetViewer() : nullptr;
  const CCell* cell = player != nullptr ? map->GetCellAt(player->GetPoints()) : nullptr;
  auto* lying = cell != nullptr ? static_cast<CItem*>(cell->GetObj(eGameObjType::Item)) : nullptr;
  if (lying == nullptr || lying->GetImpl() == nullptr) {
    PlayOut("item: nothing lies under the player to pick up");
    return false;
  }
  PlayOut("item: pick-up of " + lying->GetImpl()->GetName());
  map->PickUpItem(player, lying);
  return true;
}

// Stands in for the cross menu while an item step is played: the first
// update takes the oldest armed step, queues its action and closes; with
// nothing armed it closes at once. It keeps the game's own cross menu, put
// back once the visit has closed.
class ItemStepMenu final : public Menu {
 public:
  explicit ItemStepMenu(std::unique_ptr<Menu> game) : game_(std::move(game)) {}
  std::unique_ptr<Menu> TakeGameMenu() { return std::move(game_); }
  void SetGame(std::unique_ptr<Menu> game) { game_ = std::move(game); }
  void SetContext(CActor* actor) override {
    if (game_) game_->SetContext(actor);
  }
  eMenuType GetMenuType() const override { return eMenuType::Cross; }
  void Draw() override {}
  int32_t Update(float) override {
    if (!gArmed.empty() && !gTaken) {
      const KeyScriptStep step = gArmed.front();
      gArmed.pop_front();
      gTaken = true;
      std::string what;
      CDungeon* dungeon = CGameManager::GetInstance()->getDungeon();
      if (step.window != KeyScriptWindow::None && dungeon != nullptr && dungeon->GetMenus() != nullptr) {
        play_windows::Prepare(step, *dungeon->GetMenus());
        parameter_ = step.itemIndex;
        return MenuIndex(eMenuType::Inventory);
      }
      if (step.castEntry >= 0) {
        // The cast spends the player's turn as a card read does.
        request_ = play_cast::Cast(step);
      } else if (step.item == KeyScriptItemAction::PickUp) {
        request_ = PickUpUnderPlayer();
      } else if (std::unique_ptr<CAction> action = MakeItemAction(step, what)) {
        // Handed over, the command has spent the turn (a refused action plays its message).
        request_ = true;
        const bool started = CActionManager::GetInstance()->AddAction(std::move(action));
        PlayOut(std::string(started ? "item: queued " : "item: refused ") + what);
      }
    }
    return MenuCode::CloseAll;
  }
  bool HasRequest() const override { return request_; }
  void ClearRequest() override { request_ = false; }
  int32_t GetParameter() const override { return parameter_; }

 private:
  std::unique_ptr<Menu> game_;
  bool request_ = false;
  int32_t parameter_ = 0;
};

// Puts the game's own cross menu back in place of the stand-in, once the
// player's controller has taken the stand-in's request.
void RestoreGameCross(DungeonMenuController& menus) {
  auto* stand_in = dynamic_cast<ItemStepMenu*>(menus.GetMenu(eMenuType::Cross));
  if (stand_in == nullptr || stand_in->HasRequest()) return;
  if (std::unique_ptr<Menu> game = stand_in->TakeGameMenu()) menus.ReplaceMenu(std::move(game));
}

int CrossMenuKey() {
  const int16_t bound = CGameManager::GetInstance()->getKeyConfig().GetBinding(
      GameKeyConfigSetting::Keyboard, GameKey::DUNGEON_CROSS_MENU)[0];
  return Orrin::InputSystem::lookupKeyCode(bound);
}

}  // namespace

void Arm(const KeyScriptStep& step) { gArmed.push_back(step); }

bool Busy() { return !gArmed.empty() || gHeldKey != vx::KeyNone; }

void OnFrame(const PressKey& press) {
  CDungeon* dungeon = CGameManager::GetInstance()->getDungeon();
  DungeonMenuController* menus = dungeon != nullptr ? dungeon->GetMenus() : nullptr;
  if (menus == nullptr) return;
  // Between item steps the keys reach the game's own menus.
  if (gHeldKey == vx::KeyNone && !menus->IsOpen()) {
    RestoreGameCross(*menus);
    play_windows::Restore(*menus);
  }
  if (gHeldKey != vx::KeyNone) {
    if (!gTaken) return;
    press(gHeldKey, false);
    gHeldKey = vx::KeyNone;
    gTaken = false;
    return;
  }
  if (gArmed.empty() || dungeon->GetState() != CDungeon::FloorPlayState) return;
  gHeldKey = CrossMenuKey();
  if (gHeldKey == vx::KeyNone) {
    PlayOut("item: no keyboard key opens the cross menu; the item steps are dropped");
    gArmed.clear();
    return;
  }
  if (dynamic_cast<ItemStepMenu*>(menus->GetMenu(eMenuType::Cross)) == nullptr) {
    auto stand_in = std::make_unique<ItemStepMenu>(nullptr);
    ItemStepMenu* installed = stand_in.get();
    installed->SetGame(menus->ReplaceMenu(std::move(stand_in)));
  }
  press(gHeldKey, true);
}

}  // namespace play_items
