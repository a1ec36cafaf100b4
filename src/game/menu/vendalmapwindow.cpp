/*
 * Hosts the world map's UI tree as a page of the configuration menu and feeds it through callbacks
 * that ask the menu, its host or the game data at the moment of the call. The owner drives it by
 * Open, then Update and Poll, and Poll relies on a flag that Update recorded.
 */
#include "game/menu/vendalmapwindow.h"

#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/menu/configurationmenu.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/ui/worldmap/vendalmap.h"

namespace {

// The map reads the floor, the route and the player through the menu.
Orrin::UI::VendalMapSources MapSourcesOf(ConfigurationMenu& menu) {
  // The lambdas hold the menu by reference, so it must outlive the root that keeps them. A missing
  // host callback, game data or player yields null or -1.
  Orrin::UI::VendalMapSources sources;
  sources.strongholdFloor = [&menu] { return menu.IsStrongholdFloor(); };
  sources.route = [&menu] { return menu.GetRoute(); };
  sources.routeAt = [&menu](int32_t dungeon) -> const RouteDesc* {
    const DungeonMenuHost& host = menu.GetHost();
    const RouteDescSet* routes = host.routes ? host.routes() : nullptr;
    return routes != nullptr ? routes->GetRoute(dungeon) : nullptr;
  };
  sources.zoneId = [&menu] {
    const DungeonMenuHost& host = menu.GetHost();
    return host.zoneId ? host.zoneId() : -1;
  };
  sources.dungeonId = [] {
    const GameData* game = GameServices::getInstance().gameData;
    return game != nullptr ? static_cast<int32_t>(game->run.dungeon) : -1;
  };
  sources.playerType = [&menu] {
    const CActor* player = menu.GetPlayer();
    return player != nullptr ? static_cast<int32_t>(player->actorType_) : -1;
  };
  sources.setOutcome = [&menu](uint32_t flags) {
    const DungeonMenuHost& host = menu.GetHost();
    if (host.setOutcome) host.setOutcome(flags);
  };
  return sources;
}

}  // namespace

VendalMapWindow::VendalMapWindow(ConfigurationMenu& owner, MapRootBase* root)
    : owner_(owner), root_(root != nullptr ? root : new Orrin::UI::VendalMapRoot(MapSourcesOf(owner))) {
  tree_.SetRoot(root_);
}

void VendalMapWindow::Update(float dt) {
  // Sampled before the tree runs, since the update may change it. Poll gives -1 only if both
  // samples are false: false before and true after already gives 1.
  doneBeforeUpdate_ = root_->IsDone();
  tree_.Update(dt);
}

void VendalMapWindow::Draw() { tree_.Draw(); }

bool VendalMapWindow::Open() {
  root_->Activate();
  LockKeysUntilReleased();
  return true;
}

void VendalMapWindow::Close() { LockKeysUntilReleased(); }

int32_t VendalMapWindow::Poll() {
  if (root_->IsPlaceChosen()) owner_.RequestCloseAll();
  return doneBeforeUpdate_ || root_->IsDone() ? 1 : -1;
}
