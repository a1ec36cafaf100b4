#include "play/playvisit.h"

#include "game/ui/craftshop/obbertfusionroot.h"
#include "game/ui/hud/equipmentframe.h"
#include "game/ui/hud/equipmentframeroot.h"
#include "game/ui/hud/hudcontroller.h"
#include "game/ui/hud/hudroot.h"

#include <lua.hpp>

#include <array>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/input/keynames.h"
#include "engine/scene/scenebase.h"
#include "engine/scene/scenecontroller.h"
#include "game/actor/actor.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorstatus.h"
#include "game/actor/chars/brisvane.h"
#include "game/actor/chars/dremola.h"
#include "game/anim/animcontainer.h"
#include "game/adventure/adventuresystem.h"
#include "game/app/gamemanager.h"
#include "game/save/gamesetting.h"
#include "game/app/mainapp.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/item/storageitemmanager.h"
#include "game/state/materialstock.h"
#include "game/dungeon/eventinfo.h"
#include "game/item/inventory.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/item.h"
#include "game/adventure/choicewindow.h"
#include "game/menu/configurationmenu.h"
#include "game/menu/dialogwindow.h"
#include "game/menu/gachalistmenu.h"
#include "game/menu/screenshellmenu.h"
#include "game/menu/passwordmenu.h"
#include "game/menu/keyconfigwindow.h"
#include "game/menu/vendalmapwindow.h"
#include "game/menu/dictionarymenu.h"
#include "game/menu/dictionarywindow.h"
#include "game/ui/actorrenderer.h"
#include "game/ui/configurationselectwindow.h"
#include "game/ui/dictionary/conditiondictionary.h"
#include "game/ui/dictionary/dictionaryroot.h"
#include "game/ui/dictionary/enemydictionary.h"
#include "game/ui/dictionary/itemdictionary.h"
#include "game/ui/dictionary/landformdictionary.h"
#include "game/ui/dictionary/trapdictionary.h"
#include "game/ui/gallery/galleryroot.h"
#include "game/ui/gallery/rankingmenu.h"
#include "game/ui/keyconfig/keyconfiglist.h"
#include "game/ui/keyconfig/keyconfigscreen.h"
#include "game/ui/landformrenderer.h"
#include "game/ui/textlabel.h"
#include "game/ui/worldmap/vendalmap.h"
#include "game/ui/gallery/scenemenu.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/inventorymenu.h"
#include "game/menu/merchandisemenu.h"
#include "game/menu/itemnameinput.h"
#include "game/item/itemdatabase.h"
#include "game/dictionaries/menutype.h"
#include "game/menu/orbdescwindow.h"
#include "game/menu/restorecomputermenu.h"
#include "game/menu/resultsummarymenu.h"
#include "game/resource/texturecontainer.h"
#include "game/save/keyconfig.h"
#include "game/save/savemanager.h"
#include "game/scene/dungeonscene.h"
#include "game/scene/scenefactory.h"
#include "game/scene/titlescene.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"
#include "game/state/rankingtable.h"
#include "play/playcareful.h"
#include "play/playcraftservices.h"
#include "play/playcursors.h"
#include "play/playframecosts.h"
#include "play/playitemmenu.h"
#include "play/playitemwindows.h"
#include "play/playlayout.h"
#include "play/playpresent.h"
#include "play/playresult.h"
#include "play/playshop.h"
#include "play/playsoak.h"
#include "play/playturns.h"
#include "play/playwaits.h"
#include "play/xkeys.h"
#include "play/samplefloor.h"
#include "unit/support/harness_backends.h"
#include "unit/support/recording_sprite_draw.h"
#include "unit/support/scripted_av_player.h"
#include "unit/support/wait_for.h"
#include "vx/input/keycodes.h"
#include "vx/platform/backends.h"
#include "vx/platform/textinput.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/framework.h"
#include "vx/text/encoding.h"

namespace {

// A story scene is read for this many frames, then closed: the harness has
// no reader at the keys (unless a title run's script reads it, keyscript.h).
constexpr int kStoryFrames = 30;

// How long a frame of a pictured visit waits for the texture loader.
constexpr auto kLoaderWait = std::chrono::seconds(60);

// Waits until the texture loader has done what it was asked, and a save being
// written is on disk (a story waits for it, the scene behind it does not, so a
// slow write would move what a picture shows); false when either is still busy
// after kLoaderWait. The start holds background loads until its first frame is
// shown: a visit that waits for them wants them now.
bool waitForTextureLoader() {
  CTextureContainer::getInstance().releaseBackground();
  return orrin::test::waitFor(
      [] {
        CGameManager* game = CGameManager::GetInstance();
        CSaveManager* saves = game != nullptr ? game->getSaveManager() : nullptr;
        return !CTextureContainer::getInstance().isBusy() && (saves == nullptr || saves->IsIdle());
      },
      kLoaderWait);
}

// The soak fails when this many floor-play frames pass without a turn: the
// player at the keys is stuck (or nobody reads them).
constexpr int kSoakStallFrames = 5000;
// The careful player's run is given up after this many turns.
constexpr int kCarefulTurnCap = 5000;
// The turn whose resident memory the soak's line reports beside the end's.
constexpr int kSoakMemoryTurn = 1000;

VisitOptions gOptions;
std::unique_ptr<HarnessPlayerController> gPlayerController;
// The last line of a suspended run, written once its save is on disk.
std::string gFinalLine;
std::string gShotFolder;
int gStatus = 1;
bool gReachedPlay = false;

// Across the runs of one visit: floor-play frames (the key script's clock),
// turns, runs and floors entered, and the run that ended and waits for a fresh one.
int64_t gPlayFrames = 0;
int64_t gFrames = 0;
// A pictured visit's (--frame) floor-play frames so far: its picture's clock,
// and what tells the frames it draws.
int64_t gPicturedPlayFrames = 0;
int gTotalTurns = 0;
int gRunTurns = 0;
int gRuns = 1;
int gFloors = 0;
bool gRunEnded = false;
size_t gNextKey = 0;
std::unique_ptr<SoakPlayer> gSoakPlayer;
std::unique_ptr<CarefulPlayer> gCarefulPlayer;
// The careful player's runs that cleared their dungeon.
int gCarefulCleared = 0;
// The last run the careful player's arrival was given to.
int gArrivedRun = 0;
long gSoakMemoryAtTurn = -1;
std::chrono::steady_clock::time_point gStartTime;

// Run n takes the seed after run n - 1's (0 is skipped: it would seed from the system).
uint32_t RunSeed(int run) {
  uint32_t seed = gOptions.seed + static_cast<uint32_t>(run - 1);
  if (seed < gOptions.seed) ++seed;
  return seed;
}

// The name of the outcome's lowest flag.
const char* OutcomeName(uint32_t outcome) {
  struct Named {
    uint32_t flag;
    const char* name;
  };
  static constexpr Named kNames[] = {
#define VISIT_OUTCOME(name, value) {value, #name},
#include "game/state/visitoutcomes.def"
#undef VISIT_OUTCOME
  };
  for (const Named& named : kNames) {
    if (outcome & named.flag) return named.name;
  }
  return "none";
}

// The last line of a run of turns.
std::string TurnsLine(int played, uint32_t outcome) {
  const GameData& data = CGameManager::GetInstance()->getGameData();
  return "turns " + std::to_string(played) + ", floor " + std::to_string(data.run.floor + 1) + ", outcome " +
         OutcomeName(outcome);
}

// The floor's walls at the end of a run of turns.
std::string WallsLine(const CDungeon& dungeon) {
  const CDungeonMap* map = dungeon.GetMap();
  int walls = 0;
  int hardWalls = 0;
  for (int row = 0; map != nullptr && row < map->GetHeight(); ++row) {
    for (int col = 0; col < map->GetWidth(); ++col) {
      const CCell* cell = map->GetCell(col, row);
      if (cell == nullptr) continue;
      if (cell->GetCellType() == eCellType::HardWall) ++hardWalls;
      if (cell->GetCellType() == eCellType::Wall && row > 0 && col > 0) ++walls;
    }
  }
  return "walls: " + std::to_string(walls) + " off row 0 and column 0, hard walls " + std::to_string(hardWalls);
}

const char* KindName(eGameObjType type) {
  switch (type) {
    case eGameObjType::Actor: return "actor";
    case eGameObjType::Effector: return "effect";
    case eGameObjType::Item: return "item";
    case eGameObjType::Landform: return "landform";
  }
  return "object";
}

// The party of the game data: "<leader>, partners <names or none>".
std::string PartyNote() {
  const GameData& data = CGameManager::GetInstance()->getGameData();
  std::string note = GetActorTypeName(data.PlayerCharacter());
  note += ", partners";
  for (size_t i = 0; i < data.Party().size(); ++i) {
    note += std::string(i == 0 ? " " : ", ") + GetActorTypeName(data.Party()[i]);
  }
  return data.Party().empty() ? note + " none" : note;
}
// The party as the menus opened, to tell a change made in them.
std::string gPartyBeforeMenus;

// "menu: <eMenuType name>" when the dungeon's current menu changes, and
// "party: <leader>, partners <names or none>" when the menus closed on
// another party than they opened on (the configuration's character page).
void NoteMenu(const CDungeon& dungeon, const Menu*& shown) {
  const DungeonMenuController* menus = dungeon.GetMenus();
  const Menu* current = menus ? menus->GetCurrent() : nullptr;
  if (current == shown) return;
  if (shown == nullptr) gPartyBeforeMenus = PartyNote();
  shown = current;
  if (current) PlayOut(std::string("menu: ") + kMenuTypeNames[MenuIndex(current->GetMenuType())]);
  if (current == nullptr && PartyNote() != gPartyBeforeMenus) PlayOut("party: " + PartyNote());
}

// "shop: <buy|sell>, <n> goods, cursor <c>, marked <m>, money <carried>[, confirming][, asking|refusing]"
// when the merchandise menu's state changes, so that a visit's purchases can
// be followed without a picture.
void NoteShop(const CDungeon& dungeon, std::string& noted) {
  const DungeonMenuController* menus = dungeon.GetMenus();
  const auto* shop = dynamic_cast<const CMerchandiseMenu*>(menus != nullptr ? menus->GetCurrent() : nullptr);
  if (shop == nullptr) {
    noted.clear();
    return;
  }
  std::string line = std::string("shop: ") + (shop->GetMode() == CMerchandiseMenu::SellMode ? "sell" : "buy") + ", " +
                     std::to_string(shop->GetList().size()) + " goods, cursor " + std::to_string(shop->GetCursor()) +
                     ", marked " + std::to_string(shop->GetMarked().size()) + ", money " +
                     std::to_string(CGameManager::GetInstance()->getGameData().moneyCarried);
  if ((shop->GetFlags() & CMerchandiseMenu::kConfirmFlag) != 0) line += ", confirming";
  if (shop->GetPending() == CMerchandiseMenu::PriceQuestion) line += ", asking";
  if (shop->GetPending() == CMerchandiseMenu::Refusal) line += ", refusing";
  if (line == noted) return;
  noted = line;
  PlayOut(line);
}

// The encyclopedia's state: "encyclopedia: categories, cursor <c>" while its
// list holds the keys, "encyclopedia: conditions, page <p> of <n>" and
// "encyclopedia: enemies, <family> at rank <r>" on those pages (the family
// shown), "encyclopedia: items, tab <t>, cursor <c>: <row>; <row>..." on the
// item page (the shown rows' names), "encyclopedia: landforms, page <p> of
// <n>, <name>" (with ", live" while the pane's landform stands) and
// "encyclopedia: traps, page <p> of <n>, <name>", "encyclopedia: page
// <category>" on the others.
std::string DictionaryLine(const DictionaryRootBase* base) {
  namespace dict = Orrin::UI::DictionaryUIObject;
  const auto* root = dynamic_cast<const dict::DictionaryRoot*>(base);
  if (root == nullptr) return "";
  if (!root->IsPageOpen()) {
    for (int32_t i = 0; i < dict::DictionaryCategoryCount; ++i) {
      const auto* option = root->GetOptionList()->GetOption(i);
      if (option != nullptr && option->IsSelected()) return "encyclopedia: categories, cursor " + std::to_string(i);
    }
    return "encyclopedia: categories";
  }
  if (const auto* conditions = dynamic_cast<const dict::ConditionDictionary*>(root->GetPage(dict::ConditionCategory));
      conditions != nullptr && conditions->IsActive()) {
    return "encyclopedia: conditions, page " + std::to_string(conditions->GetCurrentPage() + 1) + " of " +
           std::to_string(conditions->GetPageCount());
  }
  if (const auto* enemies = dynamic_cast<const dict::EnemyDictionary*>(root->GetPage(dict::EnemyCategory));
      enemies != nullptr && enemies->IsActive()) {
    const auto family = enemies->GetCurrent().lock();
    if (!family) return "encyclopedia: enemies, none";
    return "encyclopedia: enemies, " + family->name + " at rank " + std::to_string(enemies->GetPicture()->GetRank());
  }
  if (const auto* items = dynamic_cast<const dict::ItemDictionary*>(root->GetPage(dict::ItemCategory));
      items != nullptr && items->IsActive()) {
    const dict::ItemTab& tab = *items->GetTab(items->GetCurrentTab());
    std::string line = "encyclopedia: items, tab " + std::to_string(items->GetCurrentTab()) + ", cursor " +
                       std::to_string(tab.cursor) + ":";
    for (int32_t i = 0; i < dict::kDictListRows; ++i) {
      const dict::ItemList* row = tab.GetItemRow(i);
      if (!row->IsActive()) continue;
      std::string name;
      for (const std::string& part : row->GetNameLabel()->GetLines()) name += part;
      line += (i == 0 ? " " : "; ") + name;
    }
    return line;
  }
  if (const auto* lands = dynamic_cast<const dict::LandformDictionary*>(root->GetPage(dict::LandformCategory));
      lands != nullptr && lands->IsActive()) {
    const auto shown = lands->GetCurrent().lock();
    std::string line = "encyclopedia: landforms, page " + std::to_string(lands->GetCurrentPage() + 1) + " of " +
                       std::to_string(lands->GetPageCount()) + ", " + (shown ? dict::LandformDictName(shown->type) : "none");
    if (lands->GetInfo()->GetPicture()->GetLandform() != nullptr) line += ", live";
    return line;
  }
  if (const auto* traps = dynamic_cast<const dict::TrapDictionary*>(root->GetPage(dict::TrapCategory));
      traps != nullptr && traps->IsActive()) {
    const auto shown = traps->GetCurrent().lock();
    return "encyclopedia: traps, page " + std::to_string(traps->GetCurrentPage() + 1) + " of " +
           std::to_string(traps->GetPageCount()) + ", " + (shown ? dict::TrapDictName(shown->type) : "none");
  }
  for (int32_t i = 0; i < dict::DictionaryCategoryCount; ++i) {
    const Orrin::UI::UIObject* page = root->GetPage(i);
    if (page != nullptr && page->IsActive()) return "encyclopedia: page " + std::to_string(i);
  }
  return "encyclopedia: no page";
}

// The gallery's records screen while it is open: "records: <n> dungeons,
// cursor on <name>, scores <best first>"; nothing otherwise.
std::string GalleryRecordsLine(const LeavableRootBase* base) {
  const auto* root = dynamic_cast<const Orrin::UI::VendalmoorChroniclesRoot*>(base);
  if (root == nullptr) return "";
  const auto* records = dynamic_cast<const Orrin::UI::VCRankingMenu*>(root->GetTopMenu()->GetScreen(0));
  if (records == nullptr || !records->IsOpen()) return "";
  const Orrin::UI::VCDungeonNameList& list = *records->GetDungeonList();
  std::string line = "records: " + std::to_string(list.Entries().size()) + " dungeons";
  if (list.cursor < 0 || static_cast<size_t>(list.cursor) >= list.Entries().size()) return line;
  line += ", cursor on " + list.Entries()[static_cast<size_t>(list.cursor)].name + ", scores";
  for (const RunResult* run : records->GetRankingList()->Records()) line += " " + std::to_string(run->score);
  return line;
}

// The gallery's scene replay while its screen is open: "scene replay:
// cursor <c>, <n> unlocked, music <id>", with ", replaying" while a scene
// plays.
std::string SceneReplayLine(const VendalmoorChroniclesMenu& gallery) {
  const auto* root = dynamic_cast<const Orrin::UI::VendalmoorChroniclesRoot*>(gallery.GetRoot());
  const Orrin::UI::VCTopMenu* top = root != nullptr ? root->GetTopMenu() : nullptr;
  const auto* screen = top != nullptr ? dynamic_cast<const Orrin::UI::VCSceneSelectMenu*>(top->GetScreen(1)) : nullptr;
  if (screen == nullptr || screen->GetState() != Orrin::UI::VCSceneSelectMenu::Shown) return "";
  const Orrin::UI::VCSceneList& list = *screen->GetList();
  int unlocked = 0;
  for (const Orrin::UI::SceneEntry& entry : list.Entries()) unlocked += entry.unlocked ? 1 : 0;
  const CSoundManager* sounds = GameServices::getInstance().sounds;
  std::string line = "scene replay: cursor " + std::to_string(list.cursor) + ", " + std::to_string(unlocked) +
                     " unlocked";
  if (list.GetController()->IsActive()) line += ", replaying";
  return line + ", music " + std::to_string(sounds != nullptr ? sounds->getBgmId() : -1);
}

// What the password, gacha list, crafting shop and configuration menus show,
// when it changes: "password: <typing|confirming|bad password>, text "<text>"",
// "gacha list: <rows> rows in <columns> columns, rarity 5 <n>, ... 1 <n>",
// "crafting shop: top menu, offered <services>" (the appraisal and
// dismantling screens as play_craft writes them) and
// "configuration: the world map's tab offered" (once the story has come that
// far) and, while the map is open, "world map: <n> destinations, cursor <c>"
// (", asking" while it asks to travel); on the key tab "key config:
// categories" while the categories are offered, and with a category open
// "key config: <category> keys, cursor <c>, <pad|keyboard>, "<binding text>""
// (", capturing" or ", asking" to keep the changes); the encyclopedia, as
// menu 21 or on its tab, as DictionaryLine writes it; "restore terminal: <n>
// choices, cursor <c>" while the terminal's choices show; so that a visit
// through them can be followed without a picture.
std::string gMenuDetail;
void NoteMenuDetail(const CDungeon& dungeon) {
  const DungeonMenuController* menus = dungeon.GetMenus();
  const Menu* current = menus != nullptr ? menus->GetCurrent() : nullptr;
  std::string line;
  if (const auto* password = dynamic_cast<const QuelsworthPasswordMenu*>(current)) {
    const CQuelsworthPasswordInput& input = password->GetInput();
    static const char* const kModes[] = {"typing", "confirming", "bad password"};
    line = std::string("password: ") + kModes[input.GetMode()] + ", text \"" + input.BuildText() + "\"";
  } else if (const auto* gacha = dynamic_cast<const GachaListMenu*>(current)) {
    line = "gacha list: " + std::to_string(gacha->GetRows()) + " rows in " + std::to_string(gacha->GetColumns()) +
           " columns";
    for (int32_t rarity = GachaListMenu::kRarityCount; rarity >= 1; --rarity) {
      line += std::string(rarity == GachaListMenu::kRarityCount ? ", rarity " : ", ") + std::to_string(rarity) + " " +
              std::to_string(gacha->GetNames(rarity).size());
    }
  } else if (const auto* shop = dynamic_cast<const ObbertFusionMenu*>(current)) {
    // "crafting shop: top menu, offered <services>" while the top menu shows.
    static const char* const kServices[] = {"combining", "item blending", "equipment blending",
                                            "appraisal", "dismantling", "equipment fusion"};
    const auto* root = dynamic_cast<const Orrin::UI::ObbertFusionRoot*>(shop->GetRoot());
    if (root != nullptr && root->GetTopMenu()->IsActive()) {
      line = "crafting shop: top menu, offered";
      const char* separator = " ";
      for (int32_t i = 0; i < Orrin::UI::kObbertFusionServiceCount; ++i) {
        if (!root->GetTopMenu()->GetEntry(i)->IsVisible()) continue;
        line += separator;
        line += kServices[i];
        separator = ", ";
      }
    } else if (root != nullptr) {
      line = play_craft::CraftServiceLine(*root);
    }
  } else if (const auto* gallery = dynamic_cast<const VendalmoorChroniclesMenu*>(current)) {
    line = GalleryRecordsLine(gallery->GetRoot());
    if (line.empty()) line = SceneReplayLine(*gallery);
  } else if (const auto* encyclopedia = dynamic_cast<const DictionaryMenu*>(current)) {
    line = DictionaryLine(encyclopedia->GetRoot());
  } else if (const auto* terminal = dynamic_cast<const CRestoreComputerMenu*>(current)) {
    const ChoiceWindow& choices = terminal->GetChoices();
    if (choices.GetCount() > 0) {
      line = "restore terminal: " + std::to_string(choices.GetCount()) + " choices, cursor " +
             std::to_string(choices.GetCursor());
    }
  } else if (const auto* configuration = dynamic_cast<const ConfigurationMenu*>(current)) {
    const std::vector<int32_t>& pages = configuration->GetPageList();
    if (std::find(pages.begin(), pages.end(), ConfigurationMenu::WorldMapPage) != pages.end()) {
      line = "configuration: the world map's tab offered";
    }
    const auto* page = dynamic_cast<const VendalMapWindow*>(configuration->GetPage(ConfigurationMenu::WorldMapPage));
    const auto* map = page != nullptr ? dynamic_cast<const Orrin::UI::VendalMapRoot*>(page->GetRoot()) : nullptr;
    if (map != nullptr && configuration->GetResult() == ConfigurationMenu::WorldMapPage && map->IsDone()) {
      const Orrin::UI::VendalMapFrame& frame = *map->GetFrame();
      line = "world map: " + std::to_string(frame.GetList()->count) + " destinations, cursor " +
             std::to_string(frame.GetList()->cursor);
      if (frame.GetConfirm()->IsVisible()) line += ", asking";
    }
    const auto* dictionaryPage =
        dynamic_cast<const DictionaryWindow*>(configuration->GetPage(ConfigurationMenu::DictionaryPage));
    if (dictionaryPage != nullptr && configuration->GetResult() == ConfigurationMenu::DictionaryPage) {
      line = DictionaryLine(dictionaryPage->GetRoot());
    }
    namespace keyui = Orrin::UI::KeyConfigUIObject;
    const auto* keyPage = dynamic_cast<const KeyConfigWindow*>(configuration->GetPage(ConfigurationMenu::KeyConfigPage));
    const auto* keys = keyPage != nullptr ? dynamic_cast<const keyui::KeyConfigRoot*>(keyPage->GetRoot()) : nullptr;
    if (keys != nullptr && configuration->GetResult() == ConfigurationMenu::KeyConfigPage) {
      line = "key config: categories";
      const keyui::KeyConfigWindow& window = *keys->GetWindow();
      const keyui::KeyConfigListView& list = *window.GetList();
      if (keys->IsDone() && list.cursor < list.count) {
        static const char* const kCategories[] = {"dungeon", "story", "menu"};
        const keyui::KeyConfigListEntry& entry = list.GetEntries()[static_cast<size_t>(list.cursor)];
        const bool pad = list.GetColumn() == Orrin::UI::KeyConfigPadColumn;
        line = std::string("key config: ") + kCategories[window.GetCategory() % 3] + " keys, cursor " +
               std::to_string(list.cursor) + (pad ? ", pad, \"" : ", keyboard, \"") +
               (pad ? entry.padText : entry.keyboardText) + "\"";
        if (window.GetState() == keyui::KeyConfigWindow::Capturing) line += ", capturing";
        if (window.GetState() == keyui::KeyConfigWindow::Asking) line += ", asking";
      }
    }
  }
  if (line == gMenuDetail) return;
  gMenuDetail = line;
  if (!line.empty()) PlayOut(line);
}

// With --minimap, "minimap: hidden" / "minimap: shown" when the floor's
// minimap is hidden or shown again (a menu visit hides it).
void NoteMiniMap(const CDungeon& dungeon, int& shown) {
  if (!gOptions.minimap) return;
  const CDungeonMap* map = dungeon.GetMap();
  const IMiniMap* minimap = map != nullptr ? map->GetMiniMap() : nullptr;
  if (minimap == nullptr) return;
  const int visible = minimap->IsVisible() ? 1 : 0;
  if (visible == shown) return;
  if (shown >= 0 || visible == 0) PlayOut(visible ? "minimap: shown" : "minimap: hidden");
  shown = visible;
}

// With --minimap as well, "equipment frames: <row> <state>..." when the
// player's shown equipment frames change (rows 0 top .. 2 bottom; in: slid
// in and holding, shown, out: sliding or slid out), so that an equip's slide
// in can be seen without a picture.
void NoteEquipmentFrames(const CDungeon& dungeon, std::string& noted) {
  if (!gOptions.minimap) return;
  const HUDController* hud = dungeon.GetHud();
  const Orrin::UI::HUDRoot* root = hud != nullptr ? hud->GetRoot() : nullptr;
  const Orrin::UI::EquipmentFrameRoot* frames = root != nullptr ? root->GetEquipmentRoot(0) : nullptr;
  if (frames == nullptr) return;
  std::string line;
  for (int32_t row = 0; row < Orrin::UI::EquipmentFrameRoot::kRows; ++row) {
    const Orrin::UI::EquipmentFrame* frame = frames->GetFrame(row);
    if (frame == nullptr || !frame->IsVisible()) continue;
    const int32_t state = frame->GetState();
    const char* name = state == Orrin::UI::EquipmentFrame::StateHolding ? "in"
                       : state == Orrin::UI::EquipmentFrame::StateShown ? "shown"
                                                                         : "out";
    line += " " + std::to_string(row) + " " + name;
  }
  if (line == noted) return;
  noted = line;
  PlayOut("equipment frames:" + (line.empty() ? std::string(" none") : line));
}

// What the inventory showed last (NoteInventory).
struct InventoryNotes {
  std::vector<ItemCommand> actions;
  bool naming = false;
  std::string text;
};

// "inventory: actions <label>, ..." when the inventory's action list opens or
// changes (the labels the player reads), "inventory: name input on <name>"
// when its name input starts, "inventory: name text "<text>"" as it is typed
// and "inventory: named <name>" when it ends (the name the game shows then), so that a visit's choices in the game's own
// inventory can be followed without a picture.
void NoteInventory(const CDungeon& dungeon, InventoryNotes& noted) {
  const DungeonMenuController* menus = dungeon.GetMenus();
  auto* inventory = dynamic_cast<CInventoryMenu*>(menus != nullptr ? menus->GetCurrent() : nullptr);
  const bool naming = inventory != nullptr && inventory->GetMode() == CInventoryMenu::Mode::Naming;
  const IItemImpl* named = inventory != nullptr ? inventory->GetNameInput().GetItem() : nullptr;
  if (naming != noted.naming) {
    noted.naming = naming;
    const std::string name = named != nullptr ? named->GetName() : std::string("-");
    PlayOut(naming ? "inventory: name input on " + name : "inventory: named " + name);
    noted.text.clear();
  }
  if (naming && inventory->GetNameInput().GetText() != noted.text) {
    noted.text = inventory->GetNameInput().GetText();
    PlayOut("inventory: name text \"" + noted.text + "\"");
  }
  const std::vector<ItemCommand> actions = inventory != nullptr ? inventory->GetActionList() : std::vector<ItemCommand>{};
  if (actions == noted.actions) return;
  noted.actions = actions;
  if (actions.empty()) return;
  std::string line = "inventory: actions";
  for (size_t i = 0; i < actions.size(); ++i) {
    const char* label = GetItemSystemText(static_cast<int32_t>(actions[i]));
    line += std::string(i == 0 ? " " : ", ") + (label != nullptr ? label : "?");
  }
  PlayOut(line);
}

// --open-menu of the orb window: it opens on the player's first bag item, as
// a talk's "open_orb_select" would, once he has one (a floor script gives
// items when the first turn starts, after floor play began). False while he
// has none.
bool OpenOrbWindowOnFirstItem(DungeonMenuController& menus, int32_t parameter) {
  auto* window = dynamic_cast<COrbDescWindow*>(menus.GetMenu(eMenuType::OrbDescMenu));
  const TurnManager* turns = TurnManager::FindInstance();
  const CActor* player = turns != nullptr ? turns->GetPlayer() : nullptr;
  if (window == nullptr || player == nullptr || player->inventory_ == nullptr || player->inventory_->Size() == 0) {
    return false;
  }
  window->SetItem(player->inventory_->GetAt(0));
  menus.Open(MenuIndex(eMenuType::OrbDescMenu), parameter);
  return true;
}

// A story scene is cut short after a while (nobody reads it); one held by a
// menu or a dialog waits for the player's answer (a talk asking a question).
// True while a story scene runs.
bool CloseStoryAfterAWhile(CDungeon& dungeon, int& frames) {
  CAdventureSystem* story = dungeon.GetAdventure();
  if (!story || !story->IsRunning()) {
    frames = 0;
    return false;
  }
  const DungeonMenuController* menus = dungeon.GetMenus();
  if (!(menus && menus->IsOpen()) && ++frames >= kStoryFrames) {
    story->End();
    PlayOut("visit: story scene closed");
    frames = 0;
  }
  return true;
}

// What the harness checks is carried over a suspended run.
// "<type> x<count>, ..." of a material stock, in entry order.
std::string MaterialCounts(const MaterialStock& stock) {
  std::string line;
  for (const MaterialStock::Entry& entry : stock.Entries()) {
    line += (line.empty() ? "" : ", ") + std::to_string(entry.type) + " x" + std::to_string(entry.count);
  }
  return line;
}

// What is kept between runs, one line per storage and stock that holds
// anything: "kept: storage <s>: <category>:<type> x<count>, ...",
// "kept: materials <s>: <type> x<count>, ...", "kept: bank <s>: money <m>,
// dwimble <d>" and the run's "carried materials: ...".
void DumpKept() {
  const GameData& data = CGameManager::GetInstance()->getGameData();
  for (int s = 0; s < GameData::kStorageCount; ++s) {
    std::string line;
    if (const StorageItemManager* storage = StorageItemManager::GetAt(s)) {
      for (const StorageEntry& entry : storage->GetEntries()) {
        line += (line.empty() ? "" : ", ") + std::to_string(int{entry.item->category_}) + ":" +
                std::to_string(entry.item->type_) + " x" + std::to_string(entry.count);
      }
    }
    if (!line.empty()) PlayOut("kept: storage " + std::to_string(s) + ": " + line);
    const std::string materials = MaterialCounts(data.materialStocks[static_cast<size_t>(s)]);
    if (!materials.empty()) PlayOut("kept: materials " + std::to_string(s) + ": " + materials);
    if (data.MoneyBank(s) != 0 || data.FuelBank(s) != 0) {
      PlayOut("kept: bank " + std::to_string(s) + ": money " + std::to_string(data.MoneyBank(s)) + ", dwimble " +
              std::to_string(data.FuelBank(s)));
    }
  }
  if (!data.carriedMaterials.Empty()) PlayOut("carried materials: " + MaterialCounts(data.carriedMaterials));
}

void DumpPlayer() {
  const TurnManager* turns = TurnManager::FindInstance();
  const CActor* player = turns ? turns->GetPlayer() : nullptr;
  if (!player) return;
  const GameData& data = CGameManager::GetInstance()->getGameData();
  PlayOut("player: hp " + std::to_string(player->hp_) + ", level " + std::to_string(player->level_) + ", items " +
      std::to_string(player->inventory_ ? player->inventory_->Size() : 0) + ", money " +
      std::to_string(data.moneyCarried));
  play_windows::DumpNames(*player);
  DumpKept();
}

// Whether the figure's body, drawn once through a recording sprite drawer,
// is among what it draws: its current frame's picture, asked for with a
// texture that is there (the shadow and the hands are other pictures).
bool BodyDrawn(const CActor& actor) {
  const AnimDef* anim = actor.GetCurrentAnimDef();
  const std::vector<SpriteSheetFrame>& frames = actor.GetFrameTable();
  const size_t entry = anim != nullptr ? static_cast<size_t>(anim->SheetFrame(actor.GetCurrentFrame())) : frames.size();
  if (entry >= frames.size()) return false;
  const SpriteSheetFrame& body = frames[entry];
  orrin::test::RecordingSpriteDraw drawer;
  const_cast<CActor&>(actor).Draw(&drawer, FloatPoint{});
  // The body's source rectangle is its frame, a little inside its edges.
  const auto near = [](float a, float b) { return std::fabs(a - b) < 1.0f; };
  return std::any_of(drawer.calls.begin(), drawer.calls.end(), [&](const orrin::test::RecordingSpriteDraw::Call& call) {
    return call.texture != nullptr && near(call.source.left, body.frame[0]) && near(call.source.top, body.frame[1]) &&
           near(call.source.right, body.frame[0] + body.frame[2]) &&
           near(call.source.bottom, body.frame[1] + body.frame[3]);
  });
}

// The status line of a turn: what the HUD will show.
std::string StatusLine() {
  const GameData& data = CGameManager::GetInstance()->getGameData();
  const TurnManager* turns = TurnManager::FindInstance();
  const CActor* player = turns ? turns->GetPlayer() : nullptr;
  std::string line = "status: floor " + std::to_string(data.run.floor + 1) + ", turn " + std::to_string(gRunTurns);
  if (player) {
    line += ", at " + std::to_string(player->GetPoints().x) + "," + std::to_string(player->GetPoints().y) + ", HP " +
            std::to_string(player->hp_) + "/" + std::to_string(player->maxHp_) + ", level " +
            std::to_string(player->level_) + ", satiety " + std::to_string(player->satiety_) + "/" +
            std::to_string(player->maxSatiety_);
  }
  line += ", money " + std::to_string(data.moneyCarried);
  if (!gOptions.runStatus) return line;
  const size_t items = player && player->inventory_ ? player->inventory_->Size() : 0;
  line += ", items " + std::to_string(items) + ", play " + std::to_string(data.run.playTime) + " s";
  if (player) line += BodyDrawn(*player) ? ", body drawn" : ", body not drawn";
  return line;
}

// The keyboard of a windowed title run with a key script: X key events.
std::unique_ptr<XKeyboard> gXKeyboard;
// Why a key of the script could not be pressed; empty while all could.
std::string gKeyFailure;
// A title run's script has taken the story scenes: it reads them with its
// keys, and the harness closes none (its "story keys" step).
bool gStoryKeys = false;
// The script's waits end once the floor, a story or a new menu waits for the player (its "waits short" step).
play_waits::ShortWaits gShortWaits;

// A key pressed or let go on the headless keyboard (or the X keyboard).
void PressKeyCode(int code, bool down, int64_t frame) {
  if (!gXKeyboard) {
    orrin::test::PressHeadlessKey(code, down);
    return;
  }
  std::string error;
  if (!gXKeyboard->Press(code, down, error) && gKeyFailure.empty()) {
    gKeyFailure = "keys: step at frame " + std::to_string(frame) + " not pressed: " + error;
  }
}

// The script has closed the program's window (its last step).
bool gWindowClosed = false;

// The window's close button: under X the window manager's close request to
// the program's window, headless the application's close.
void CloseWindow(int64_t frame) {
  gWindowClosed = true;
  if (!gXKeyboard) {
    if (vx::Framework* framework = vx::getFramework()) framework->requestClose();
    return;
  }
  std::string error;
  if (!gXKeyboard->Close(error) && gKeyFailure.empty()) {
    gKeyFailure = "keys: the window's close at frame " + std::to_string(frame) + " not sent: " + error;
  }
}

void DumpObjects();

// A key of the script, pressed or let go, or an item step kept for the
// player's menu (play_items).
void PressScriptKey(const KeyScriptStep& step) {
  if (step.close) return CloseWindow(step.frame);
  if (step.dump) {
    PlayOut("dump: frame " + std::to_string(step.frame));
    DumpObjects();
    return;
  }
  if (step.storyKeys) {
    gStoryKeys = true;
    return;
  }
  if (step.shortWaits) return gShortWaits.Start();
  if (step.item != KeyScriptItemAction::None || step.window != KeyScriptWindow::None || step.castEntry >= 0) {
    play_items::Arm(step);
    return;
  }
  if (step.present != KeyScriptPresentation::None) return play_present::Queue(step);
  gShortWaits.NoteKey(step.key, step.down, CGameManager::GetInstance()->getDungeon());
  PressKeyCode(Orrin::InputSystem::lookupKeyCode(step.key), step.down, step.frame);
}

// Presses the script's steps due by the current key frame; true once the
// last step has been pressed and the menu has taken every item step.
bool PressDueScriptKeys() {
  const std::vector<KeyScriptStep>& keys = gOptions.keys;
  while (gNextKey < keys.size() && keys[gNextKey].frame <= gPlayFrames) PressScriptKey(keys[gNextKey++]);
  play_items::OnFrame([](int code, bool down) { PressKeyCode(code, down, gPlayFrames); });
  play_present::OnFrame();
  return gNextKey == keys.size() && !play_items::Busy();
}

// The start of the last line of a key script's run: "keys: steps <n>, frames <f>".
std::string KeysEndLine(int64_t frames) {
  return "keys: steps " + std::to_string(gOptions.keys.size()) + ", frames " + std::to_string(frames);
}

void DumpObjects() {
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (!objects) return;
  for (eGameObjType type : {eGameObjType::Actor, eGameObjType::Item, eGameObjType::Landform}) {
    for (IGameObj* obj : objects->GetList(type)) {
      std::string line = std::string(KindName(type)) + " ";
      int facing = -1;
      if (type == eGameObjType::Actor) {
        const auto* actor = static_cast<const CActor*>(obj);
        line += std::to_string(static_cast<int>(actor->category_)) + " " + std::to_string(actor->actorType_);
        facing = actor->facing_;
      } else if (type == eGameObjType::Item) {
        const IItemImpl* impl = static_cast<const CItem*>(obj)->GetImpl();
        line += impl ? std::to_string(impl->category_) + " " + std::to_string(impl->type_) : std::string("- -");
      } else {
        line += std::to_string(static_cast<const CLandform*>(obj)->GetLandformType());
      }
      line += " " + std::to_string(obj->GetPoints().x) + "," + std::to_string(obj->GetPoints().y);
      if (facing >= 0) line += " facing " + std::to_string(facing);
      PlayOut(line);
    }
  }
  // The rooms as the floor set-up left them, after the special rooms were furnished.
  const TurnManager* turns = TurnManager::FindInstance();
  if (const CDungeonMap* map = turns ? turns->GetFloor() : nullptr) {
    for (int i = 0; i < map->GetRoomCount(); ++i) {
      const DungeonRoom& room = map->GetRoom(i);
      PlayOut("room " + std::to_string(i) + " " + RoomKindName(room.kind) + " " + std::to_string(room.left) + " " +
              std::to_string(room.top) + " " + std::to_string(room.right) + " " + std::to_string(room.bottom));
    }
  }
}

// The pictured frame's view and each landform's drawn box in it, so that a
// check can look at the landforms' pixels of the picture.
void NameLandformBoxes(const CDungeon& dungeon) {
  const CDungeonCamera* camera = dungeon.GetCamera();
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (!camera || !objects) return;
  PlayOut("frame: view " + std::to_string(camera->viewWidth_) + "x" + std::to_string(camera->viewHeight_));
  const FloatPoint corner = camera->GetCorner();
  for (IGameObj* obj : objects->GetList(eGameObjType::Landform)) {
    const auto* landform = static_cast<const CLandform*>(obj);
    BoundsRect box;
    landform->GetBounds(box, landform->pixelPos_);
    const auto px = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    const int32_t type = landform->GetLandformType();
    const std::string kind = IsLandformType(type) ? LandformTypeNames[static_cast<size_t>(type)] : std::to_string(type);
    PlayOut("frame: landform " + kind + " at " +
            std::to_string(obj->GetPoints().x) + "," + std::to_string(obj->GetPoints().y) + ", box " +
            px(box.x0 - corner.x) + "," + px(box.y0 - corner.y) + "," + px(box.x1 - corner.x) + "," +
            px(box.y1 - corner.y));
  }
}

// "script: <function>" when a cell event's script starts.
int NoteCellScript(lua_State* L) {
  const char* name = lua_tostring(L, 1);
  PlayOut(std::string("script: ") + (name ? name : "?"));
  return 0;
}

// Wraps the function of every CallScript cell event once, when the floor
// script has placed it, so that its start shows in the transcript. A
// floor script run again (a teleport) defines its functions anew; they are
// wrapped again.
void TraceCellScripts(CDungeon& dungeon) {
  static constexpr char kWrap[] = R"(
    local name, note = ...
    play_traced_scripts = play_traced_scripts or setmetatable({}, {__mode = "k"})
    local f = rawget(_G, name)
    if type(f) ~= "function" or play_traced_scripts[f] then return end
    local wrapped = function(...) note(name) return f(...) end
    play_traced_scripts[wrapped] = true
    rawset(_G, name, wrapped))";
  const CDungeonMap* map = dungeon.GetMap();
  lua_State* L = dungeon.GetLuaState();
  if (!map || !L) return;
  for (int i = 0; i < map->GetCellCount(); ++i) {
    const CCell* cell = map->GetCellByIndex(i);
    const EventInfo* event = cell ? cell->GetEvent() : nullptr;
    if (!event || !event->IsType(eEventType::CallScript) || event->firstText.empty()) continue;
    const int top = lua_gettop(L);
    if (luaL_loadstring(L, kWrap) == 0) {
      lua_pushstring(L, event->firstText.c_str());
      lua_pushcfunction(L, &NoteCellScript);
      if (lua_pcall(L, 2, 0, 0) != 0) {
        const char* why = lua_tostring(L, -1);
        PlayOut(std::string("script trace failed: ") + (why ? why : "(no message)"));
      }
    }
    lua_settop(L, top);
  }
}

// "story: <text>" for each line a story scene shows (AdvSys.msg), wrapped
// once per script state, so that a talk's branches show in the transcript.
// A line break of the text is written as a backslash and an n, as the text
// pool spells it: one transcript line a text.
int NoteStoryLine(lua_State* L) {
  const char* text = lua_tostring(L, 1);
  std::string line = std::string("story: ") + (text ? text : "?");
  for (size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at + 2)) line.replace(at, 1, "\\n");
  PlayOut(line);
  return 0;
}

void TraceStoryLines(CDungeon& dungeon) {
  static constexpr char kWrap[] = R"(
    local note = ...
    if play_story_traced or type(AdvSys) ~= "table" or type(AdvSys.msg) ~= "function" then return end
    play_story_traced = true
    local msg = AdvSys.msg
    AdvSys.msg = function(text, ...) note(text) return msg(text, ...) end)";
  lua_State* L = dungeon.GetLuaState();
  if (!L) return;
  const int top = lua_gettop(L);
  if (luaL_loadstring(L, kWrap) == 0) {
    lua_pushcfunction(L, &NoteStoryLine);
    if (lua_pcall(L, 1, 0, 0) != 0) {
      const char* why = lua_tostring(L, -1);
      PlayOut(std::string("story trace failed: ") + (why ? why : "(no message)"));
    }
  }
  lua_settop(L, top);
}

// The soak's line of figures at its end.
std::string SoakLine() {
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - gStartTime).count();
  char figures[160];
  std::snprintf(figures, sizeof figures, "wall %.1f s, cpu %.1f s, ", wall, SoakFigures::CpuSeconds());
  const auto kb = [](long value) { return value < 0 ? std::string("-") : std::to_string(value) + " kB"; };
  return "soak: turns " + std::to_string(gTotalTurns) + ", runs " + std::to_string(gRuns) + ", floors " +
         std::to_string(gFloors) + ", frames " + std::to_string(gFrames) + ", " + figures + "peak memory " +
         kb(SoakFigures::ProcStatusKb("VmHWM")) + ", resident at turn " + std::to_string(kSoakMemoryTurn) + " " +
         kb(gSoakMemoryAtTurn) + ", at the end " + kb(SoakFigures::ProcStatusKb("VmRSS"));
}

// A turn of the soak: counted, and resident memory noted at its turn.
void CountSoakTurn() {
  ++gTotalTurns;
  if (gTotalTurns == kSoakMemoryTurn) gSoakMemoryAtTurn = SoakFigures::ProcStatusKb("VmRSS");
}

// The game's dungeon scene with the harness watching it: the transcript,
// the story scenes closed after a while, and the run ended after n frames.
class VisitScene final : public CDungeonScene {
 public:
  using CDungeonScene::CDungeonScene;

  bool onUpdate(float dt) override {
    // A pictured visit must not depend on the machine's speed: every frame
    // takes the fixed frame time and starts with the texture loader idle,
    // so animations and set-up waits advance the same on every run.
    const bool pictured = !gOptions.frame.empty();
    if (gOptions.headless || pictured) CGameManager::GetInstance()->setFixedFrameTime();
    if (pictured && !waitForTextureLoader()) {
      return finish(1, "visit: the texture loader or a save was still busy after " + std::to_string(kLoaderWait.count()) + " s");
    }
    const bool ok = CDungeonScene::onUpdate(dt);
    ++frames_;
    ++gFrames;
    CDungeon* dungeon = GetDungeon();
    if (!ok || !dungeon) return finish(1, "visit: the dungeon could not be created");
    if (dungeon->HasFailed()) return finish(1, "visit: the floor could not be set up");
    NoteMenu(*dungeon, shownMenu_);
    NoteMiniMap(*dungeon, shownMiniMap_);
    NoteEquipmentFrames(*dungeon, equipmentFrames_);
    NoteInventory(*dungeon, inventoryNotes_);
    NoteShop(*dungeon, shopNote_);
    NoteMenuDetail(*dungeon);
    static_cast<void>(CloseStoryAfterAWhile(*dungeon, storyFrames_));
    if (dungeon->GetState() != state_) {
      state_ = dungeon->GetState();
      PlayOut(state_ == CDungeon::FloorPlayState ? "visit: floor play" : "visit: state " + std::to_string(state_));
      if (state_ == CDungeon::FloorPlayState) {
        if (!gReachedPlay && gOptions.statusLayout >= 0) {
          CGameManager::GetInstance()->getGameSetting().standardStatusLayout =
              static_cast<uint8_t>(gOptions.statusLayout);
          CGameManager::GetInstance()->applyGameSetting(3);
        }
        if (!gReachedPlay && gOptions.turnAtEnemy && !turnAtEnemy(*dungeon)) {
          return finish(1, "visit: no enemy could be set next to the player (no open cell, or no actor made)");
        }
        if (!gReachedPlay && gOptions.stopTime && !stopTime(*dungeon)) {
          return finish(1, "visit: the player cannot stop time (she is not Brisvane)");
        }
        if (!gReachedPlay && gOptions.partnerDolls && !givePartnerHerDolls()) {
          return finish(1, "visit: no partner keeping doll sprites, or her three sprites could not be made");
        }
        if (!gReachedPlay && gOptions.openMenu >= 0 && dungeon->GetMenus()) {
          orbWindowWaits_ = gOptions.openMenu == MenuIndex(eMenuType::OrbDescMenu);
          if (gOptions.openMenu == MenuIndex(eMenuType::Inventory)) play_windows::Install(*dungeon->GetMenus());
          if (!orbWindowWaits_) dungeon->GetMenus()->Open(gOptions.openMenu, gOptions.openMenuParameter);
        }
        if (gCarefulPlayer && !gOptions.arrival.empty() && gArrivedRun != gRuns) {
          gArrivedRun = gRuns;
          std::string why;
          if (!play_careful::Arrive(dungeon->GetLuaState(), gOptions.arrival, why)) return finish(1, "careful: " + why);
        }
        gReachedPlay = true;
        ++gFloors;
        if (gOptions.dump) DumpObjects();
        if (gOptions.continueRun) dumpPlayerAtFirstTurn_ = true;
      }
    }
    if (orbWindowWaits_ && dungeon->GetMenus()) {
      orbWindowWaits_ = !OpenOrbWindowOnFirstItem(*dungeon->GetMenus(), gOptions.openMenuParameter);
    }
    if (!gOptions.frame.empty() && gReachedPlay && ++gPicturedPlayFrames == gOptions.frameAt) {
      NameLandformBoxes(*dungeon);
      gShotFolder = vx::wideToUtf8(vx::ApplicationSettings::getInstance().getScreenShotDir());
      std::error_code ec;
      std::filesystem::remove_all(gShotFolder, ec);
      if (vx::Framework* framework = vx::getFramework()) framework->requestScreenshot();
    } else if (gPicturedPlayFrames > gOptions.frameAt) {
      return finish(0, "");
    }
    if (dumpPlayerAtFirstTurn_ && TurnManager::FindInstance() && TurnManager::FindInstance()->GetPlayer()) {
      dumpPlayerAtFirstTurn_ = false;
      DumpPlayer();
    }
    // A key script's keys play only on the floor: its run's result is confirmed for it.
    const bool scriptedExit = gOptions.scripted && state_ == CDungeon::FloorExitState;
    const bool careful = gCarefulPlayer != nullptr && !gCarefulPlayer->WorksMenus();
    if ((gOptions.turns > 0 || gOptions.soak > 0 || careful || scriptedExit) && gReachedPlay) answerMenus(*dungeon);
    if (gOptions.scripted && gReachedPlay && followSuspension(*dungeon)) return true;
    if (gOptions.turns > 0 && gReachedPlay) TraceCellScripts(*dungeon);
    if (gOptions.scripted && gReachedPlay) TraceStoryLines(*dungeon);
    if (gOptions.shop && state_ == CDungeon::FloorPlayState) play_shop::OnFrame();
    if (gOptions.turns > 0 && gReachedPlay && countTurns(*dungeon)) return true;
    if (gOptions.turns == 0 && state_ == CDungeon::FloorPlayState && playAtKeys()) return true;
    if (gOptions.turns == 0 && state_ == CDungeon::FloorExitState && !runEnded_) {
      // The run has ended (floor exit follows only a run's end): the next
      // scene the game asks for is a fresh run's.
      runEnded_ = true;
      gRunEnded = true;
      if (gSoakPlayer) gSoakPlayer->ReleaseAll();
      if (gCarefulPlayer) gCarefulPlayer->ReleaseAll();
      PlayOut("visit: run " + std::to_string(gRuns) + " ended, outcome " +
              OutcomeName(dungeon->GetOutcome()));
    }
    if (gCarefulPlayer && runEnded_ && !runCounted_ && countCarefulRun(*dungeon)) return true;
    // A lost puzzle starts again in the same scene: the careful player's next run is a fresh game's.
    if (gCarefulPlayer && runCounted_ && state_ == CDungeon::FloorSetupState && !freshRunAsked_) {
      freshRunAsked_ = true;
      CGameManager::GetInstance()->getSceneController()->request(
          Orrin::SceneController::QzSceneController::Change, CSceneFactory::DungeonScene);
    }
    if (gOptions.frames > 0 && frames_ >= gOptions.frames) {
      const bool driven = gOptions.turns > 0 || gOptions.scripted || gOptions.soak > 0 || gOptions.careful;
      return finish(gReachedPlay && !driven ? 0 : 1, driven ? "visit: out of frames" : "");
    }
    return true;
  }

 private:
  // The player's time stop, begun as her skill begins it. False when the
  // player is not Brisvane.
  static bool stopTime(const CDungeon& dungeon) {
    CDungeonMap* map = dungeon.GetMap();
    CActor* player = map != nullptr ? map->GetViewer() : nullptr;
    auto* brisvane = player != nullptr ? dynamic_cast<Brisvane*>(player->GetBehaviour()) : nullptr;
    if (brisvane == nullptr) return false;
    brisvane->StartTimeStop();
    CAnimContainer::getInstance().PauseAll(true);
    PlayOut("visit: time stopped");
    return true;
  }
  // An enemy on the first open neighbour of the player (none there yet), and
  // the turn-in-place key held down. False when no neighbour is open.
  static bool turnAtEnemy(const CDungeon& dungeon) {
    CDungeonMap* map = dungeon.GetMap();
    CActor* player = map != nullptr ? map->GetViewer() : nullptr;
    const CCell* start = player != nullptr ? map->GetCellAt(player->GetPoints()) : nullptr;
    if (start == nullptr) return false;
    for (int d = 0; d < DirectionCount; ++d) {
      CCell* next = start->GetNeighbour(d);
      if (next == nullptr || next->IsWall() || next->GetObj(eGameObjType::Actor) != nullptr) continue;
      CActor* enemy = CGameObjManager::GetInstance()->CreateActor(static_cast<int>(eActorCategory::Enemy), 1, 0, 1, 0);
      if (enemy == nullptr) return false;
      enemy->SetPoints(next->GetPoint());
      next->SetObj(eGameObjType::Actor, enemy);
      const int16_t bound = CGameManager::GetInstance()->getKeyConfig().GetBinding(
          GameKeyConfigSetting::Keyboard, GameKey::DUNGEON_DIRECTION_SWITCH)[0];
      orrin::test::PressHeadlessKey(Orrin::InputSystem::lookupKeyCode(bound), true);
      PlayOut("visit: enemy set in direction " + std::to_string(d) + ", turn key held");
      return true;
    }
    return false;
  }

  // The partner who keeps doll sprites gets all three, one of each kind in
  // its own slot, each with its effect made and its pictures kept. False
  // when there is no such partner or a sprite has no effect.
  static bool givePartnerHerDolls() {
    const CGameObjManager* objects = CGameObjManager::FindInstance();
    if (objects == nullptr) return false;
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      auto* actor = static_cast<CActor*>(obj);
      auto* dremola = actor->category_ == eActorCategory::Friend ? dynamic_cast<Dremola*>(actor->GetBehaviour()) : nullptr;
      if (dremola == nullptr) continue;
      for (int kind = 0; kind < Dremola::kMaxDollSprites; ++kind) {
        dremola->AddDollSprite(static_cast<Dremola::eDollType>(kind), kind);
      }
      const auto& sprites = dremola->GetDollSprites();
      const bool made = sprites.size() == Dremola::kMaxDollSprites &&
                        std::all_of(sprites.begin(), sprites.end(), [](const auto& s) { return s.effect != nullptr; });
      if (made) PlayOut("visit: the partner holds her three doll sprites");
      return made;
    }
    return false;
  }

  // Nobody is at the menu keys of the test controller or the soak: the stair
  // choice takes its top option (the way on), any other menu, a dialog or a
  // list is cancelled. The key goes down on one frame and up on the next.
  void answerMenus(const CDungeon& dungeon) {
    if (answerKey_ != vx::KeyNone) {
      orrin::test::PressHeadlessKey(answerKey_, false);
      answerKey_ = vx::KeyNone;
      return;
    }
    const DungeonMenuController* menus = dungeon.GetMenus();
    if (!menus || !menus->IsOpen()) return;
    const Menu* current = menus->GetCurrent();
    const bool stairs = current && current->GetMenuType() == eMenuType::Stair && !menus->GetDialog().IsShown();
    // The run's result is confirmed, and its retry question answered No (the cursor's place).
    const bool result = current && current->GetMenuType() == eMenuType::ResultSummaryMenu;
    const int gameKey = stairs || result ? GameKey::MENU_OK : GameKey::MENU_CANCEL;
    const int16_t bound =
        CGameManager::GetInstance()->getKeyConfig().GetBinding(GameKeyConfigSetting::Keyboard, gameKey)[0];
    answerKey_ = Orrin::InputSystem::lookupKeyCode(bound);
    if (answerKey_ != vx::KeyNone) orrin::test::PressHeadlessKey(answerKey_, true);
  }

  // A key script's run suspended through the menus: the player's line as the
  // suspension is chosen, and the last line once the visit leaves for the
  // title (the title's stand-in writes it when the save is on disk). True
  // once the visit has left.
  bool followSuspension(const CDungeon& dungeon) {
    if (!(dungeon.GetOutcome() & eGameFlags::Suspend)) return false;
    if (!suspended_) {
      suspended_ = true;
      DumpPlayer();
    }
    if (!(DungeonRelay::getInstance().flags & DungeonRelay::kLeftForTitle)) return false;
    if (gFinalLine.empty()) {
      gFinalLine = "keys: suspended, floor " + std::to_string(CGameManager::GetInstance()->getGameData().run.floor + 1);
      PlayOut("visit: frames " + std::to_string(frames_) + " in play");
    }
    return true;
  }

  // The turns the counter went on by since the last frame (a new floor starts it again).
  int newTurns() {
    const TurnManager* turns = TurnManager::FindInstance();
    const int32_t counter = turns ? turns->GetTurnCounter() : 0;
    if (counter < watchedCounter_) watchedCounter_ = 0;
    const int added = counter - watchedCounter_;
    watchedCounter_ = counter;
    return added;
  }

  // A floor-play frame with the player's own controller: the turns followed
  // (status lines, the soak's count), then the keys of the script or the
  // soak's player pressed. True once the visit has ended.
  bool playAtKeys() {
    if (done_) return true;
    for (int added = newTurns(); added > 0; --added) {
      ++gRunTurns;
      CountSoakTurn();
      framesSinceTurn_ = 0;
      if (gOptions.soak == 0 && !gOptions.careful) {
        PlayOut(StatusLine());
        if (gOptions.census) PlayOut(EnemyCensusLine());
      }
    }
    if (gSoakPlayer) {
      if (gTotalTurns >= gOptions.soak) {
        gSoakPlayer->ReleaseAll();
        finish(0, "");
        PlayOut(SoakLine());
        return true;
      }
      if (++framesSinceTurn_ > kSoakStallFrames) {
        return finish(1, "soak: no turn in " + std::to_string(kSoakStallFrames) + " frames of floor play");
      }
      gSoakPlayer->OnFrame();
    }
    if (gCarefulPlayer) {
      // Every choice of his spends a turn: a run that stops is a fault.
      if (++framesSinceTurn_ > kSoakStallFrames) {
        return finish(1, "careful: no turn in " + std::to_string(kSoakStallFrames) + " frames of floor play");
      }
      // A run that goes on past every sensible length is given up for him.
      if (gRunTurns >= kCarefulTurnCap && !gaveUp_) {
        gaveUp_ = true;
        PlayOut("careful: " + std::to_string(kCarefulTurnCap) + " turns played, the run is given up");
        if (CDungeon* dungeon = GetDungeon()) dungeon->SetOutcome(eGameFlags::GiveUp);
      }
      gCarefulPlayer->OnFrame();
    }
    if (gOptions.scripted && PressDueScriptKeys()) {
      finish(0, "");
      PlayOut(KeysEndLine(gPlayFrames + 1) + ", turns " + std::to_string(gTotalTurns) + ", runs " +
              std::to_string(gRuns) + ", floor " +
              std::to_string(CGameManager::GetInstance()->getGameData().run.floor + 1));
      return true;
    }
    ++gPlayFrames;
    return false;
  }

  // The careful player's line of the run that ended, once its result is
  // recorded, and after the last run the share that cleared the dungeon.
  // True once the visit has ended.
  bool countCarefulRun(const CDungeon& dungeon) {
    const RunResult* result = CGameManager::GetInstance()->getPlayRecord().Ranking().LatestResult();
    if (result == nullptr) return false;
    runCounted_ = true;
    if (result->Outcome() == RunOutcome::Cleared) ++gCarefulCleared;
    PlayOut(play_careful::RunLine(gRuns, RunSeed(gRuns), *result, dungeon.GetRoutes()));
    if (gRuns < gOptions.runs) return false;
    finish(0, "");
    PlayOut(play_careful::ShareLine(gRuns, gCarefulCleared));
    return true;
  }

  // Follows the turn counter; true once the run has ended.
  bool countTurns(CDungeon& dungeon) {
    const TurnManager* turns = TurnManager::FindInstance();
    const int32_t counter = turns ? turns->GetTurnCounter() : 0;
    if (counter < lastCounter_) lastCounter_ = 0;  // a new floor
    while (lastCounter_ < counter && played_ < gOptions.turns) {
      ++lastCounter_;
      ++played_;
      const CActor* player = turns->GetPlayer();
      PlayOut("turn " + std::to_string(played_) + ": " +
          (player ? std::to_string(player->GetPoints().x) + "," + std::to_string(player->GetPoints().y) + ", hp " +
                        std::to_string(player->hp_) + "/" + std::to_string(player->maxHp_)
                  : "-"));
      if (gOptions.census) PlayOut(EnemyCensusLine());
    }
    if (gOptions.suspendAt > 0 && played_ >= gOptions.suspendAt && !suspended_) {
      suspended_ = true;
      DumpPlayer();
      dungeon.SetOutcome(eGameFlags::Suspend);
    }
    // A suspend the run's own scripts or menus asked for is followed alike.
    if (!suspended_ && (dungeon.GetOutcome() & eGameFlags::Suspend) != 0) {
      suspended_ = true;
      DumpPlayer();
    }
    const uint32_t outcome = dungeon.GetOutcome();
    // A suspended run leaves for the title once its floor is settled and the
    // save requested; the title's stand-in ends the run when it is written.
    if (suspended_) {
      if (!(DungeonRelay::getInstance().flags & DungeonRelay::kLeftForTitle)) return false;
      if (!gFinalLine.empty()) return true;
      gFinalLine = TurnsLine(played_, outcome);
      PlayOut("visit: frames " + std::to_string(frames_) + " in play");
      return true;
    }
    if (played_ < gOptions.turns && dungeon.GetState() != CDungeon::FloorExitState) return false;
    finish(0, "");
    if (gOptions.walls) PlayOut(WallsLine(dungeon));
    PlayOut(TurnsLine(played_, outcome));
    return true;
  }

  bool finish(int status, const std::string& why) {
    if (!done_) {
      if (!why.empty()) PlayOut(why);
      const CDungeon* dungeon = GetDungeon();
      // The careful player's transcript is the same for the same seeds; its frames follow the texture loader.
      if (!gOptions.careful || !gReachedPlay) {
        PlayOut("visit: frames " + std::to_string(frames_) + (gReachedPlay ? " in play" : " before play") +
                (dungeon && !gReachedPlay ? " (set-up step " + std::to_string(dungeon->GetSubState()) + ")" : ""));
      }
      gStatus = status;
      done_ = true;
      if (vx::Framework* framework = vx::getFramework()) framework->requestClose();
    }
    return true;
  }

  int frames_ = 0;
  int played_ = 0;
  int32_t watchedCounter_ = 0;
  int framesSinceTurn_ = 0;
  bool runEnded_ = false;
  bool runCounted_ = false;  // the careful player's line of this run is written
  bool freshRunAsked_ = false;
  bool gaveUp_ = false;      // the careful player's run was given up for him (kCarefulTurnCap)
  bool suspended_ = false;
  bool dumpPlayerAtFirstTurn_ = false;
  int32_t lastCounter_ = 0;
  int storyFrames_ = 0;
  int32_t state_ = CDungeon::FloorSetupState;
  bool done_ = false;
  int answerKey_ = vx::KeyNone;
  const Menu* shownMenu_ = nullptr;
  int shownMiniMap_ = -1;  // the minimap's visibility last noted, -1 before the first
  std::string equipmentFrames_ = "?";  // the equipment frames last noted
  InventoryNotes inventoryNotes_;
  std::string shopNote_;
  // --open-menu of the orb window: it waits for the player's first item.
  bool orbWindowWaits_ = false;
};

// The title a suspended run leaves for: it waits for the save, then ends the
// run with the final line and the status.
class TitleStandIn final : public Orrin::SceneController::QzSceneBase {
 public:
  explicit TitleStandIn(int status = 0) : status_(status) {}
  bool onUpdate(float) override {
    CSaveManager* saves = CGameManager::GetInstance()->getSaveManager();
    if (done_ || (saves && !saves->IsIdle())) return true;
    done_ = true;
    PlayOut(gFinalLine);
    gStatus = status_;
    if (vx::Framework* framework = vx::getFramework()) framework->requestClose();
    return true;
  }

 private:
  int status_;
  bool done_ = false;
};

class VisitFactory final : public Orrin::SceneController::IOrrinSceneFactory {
 public:
  std::shared_ptr<Orrin::SceneController::QzSceneBase> createScene(int32_t id) override {
    if (gRunEnded) {
      gRunEnded = false;
      ++gRuns;
      started_ = false;
    } else if (id != CSceneFactory::DungeonScene && made_) {
      if (!gFinalLine.empty()) return std::make_shared<TitleStandIn>();
      // A scene this visit follows no way to: the run ends saying so, not
      // with a scene that cannot be made on every frame after.
      gFinalLine = "visit: the game asked for scene " + std::to_string(id) + ", which a visit does not play";
      return std::make_shared<TitleStandIn>(1);
    }
    made_ = true;
    CGameManager* game = CGameManager::GetInstance();
    GameData& data = game->getGameData();
    // The run saves into (and continues from) the first slot of the home folder.
    if (CSaveManager* saves = game->getSaveManager()) saves->SetCurrentSlot(CSaveManager::Slot1);
    if (!started_ && gOptions.continueRun) {
      // The saved run: the dungeon scene loads the slot before it enters.
      started_ = true;
      DungeonRelay::getInstance().flags |= DungeonRelay::kReloadSlot;
      if (gOptions.abandonRun) DungeonRelay::getInstance().flags |= DungeonRelay::kAbandonRun;
      installPlayerController();
    }
    if (!started_) {
      started_ = true;
      const uint32_t seed = RunSeed(gRuns);
      if (gRuns > 1) {
        data.Reset();
        DungeonRelay::getInstance().Reset();
        PlayOut("visit: run " + std::to_string(gRuns) + ", seed " + std::to_string(seed));
      }
      gRunTurns = 0;
      data.SelectCharacter(gOptions.character);
      if (gOptions.withPartner) data.AddPartyMember(gOptions.partner);
      data.currentDungeon = static_cast<uint16_t>(gOptions.dungeon);
      data.run.floor = gOptions.floor - 1;
      data.floorSeed = seed;
      data.stateFlags = GameData::kSuspendedRun;  // a fresh entry
      if (gOptions.startScript >= 0) {
        DungeonRelay& relay = DungeonRelay::getInstance();
        relay.teleportFloorScript = gOptions.startScript;
        relay.teleportColumn = gOptions.start.x;
        relay.teleportRow = gOptions.start.y;
      }
      game->getSeedEngine().seed(seed);
      // The run draws from the shared generator before its first floor is
      // seeded (the unidentified items' fake names): seed it too, so one seed
      // plays the same run twice.
      GameRandom::Instance().setSeed(seed);
      installPlayerController();
    }
    return std::make_shared<VisitScene>(game->makeDungeonSceneHooks());
  }

 private:
  static void installPlayerController() {
    if (gOptions.turns <= 0) return;
    gPlayerController = std::make_unique<HarnessPlayerController>(gOptions.path, gOptions.walk, gOptions.strike,
                                                                   gOptions.seed);
    TurnManager::getInstance()->GetRules().controllerOf = [](CActor& actor) -> IActorController* {
      const TurnManager* turns = TurnManager::FindInstance();
      if (turns && &actor == turns->GetPlayer()) return gPlayerController.get();
      return actor.GetController();
    };
  }

  bool made_ = false;
  bool started_ = false;
};

// A windowed scripted run's frames drawn away from its pictures: one in so many
// (half a second), so that every screen it passes is drawn.
constexpr int64_t kDrawnEvery = 30;
// A headless run without pictures draws one frame in so many (two seconds)
// and the first frame of each screen (HeadlessRunDraws).
constexpr int64_t kHeadlessDrawnEvery = 120;
// The key frames before a picture that are all drawn, for what a screen
// takes from the frames before it (a transition, a captured background).
constexpr int64_t kDrawnBeforePicture = 120;

// Whether a headless run draws the frame about to be drawn: every frame when
// it takes pictures; otherwise one in kHeadlessDrawnEvery, and the first after the screen changed (another
// top scene or dungeon menu), so that a screen shown for less long is drawn
// too. Called once for each frame it decides.
bool HeadlessRunDraws() {
  if (!gOptions.pictures.empty()) return true;
  static std::pair<const void*, const void*> drawn{nullptr, nullptr};
  CGameManager* game = CGameManager::GetInstance();
  const auto* controller = game->getSceneController();
  const CDungeon* dungeon = game->getDungeon();
  const DungeonMenuController* menus = dungeon ? dungeon->GetMenus() : nullptr;
  const std::pair<const void*, const void*> screen{controller ? controller->getTopScene() : nullptr,
                                                   menus ? menus->GetCurrent() : nullptr};
  if (gFrames % kHeadlessDrawnEvery != 0 && screen == drawn) return false;
  drawn = screen;
  return true;
}

// Whether a visit draws the frame about to be drawn. A pictured one (--frame):
// with --drawn-before, the floor-play frames that many before its picture on
// and one frame in kDrawnEvery before them; otherwise every frame. The frames
// it leaves undrawn are updated as ever: each takes the fixed frame time
// after the texture loader is idle, so the picture does not depend on them.
// A headless one without pictures: as HeadlessRunDraws says.
bool PicturedVisitDraws() {
  // A headless run that takes no picture draws as HeadlessRunDraws says:
  // every screen it passes is still drawn (under the sanitizers, into the
  // null device) at a small part of the cost, and what it writes is worked
  // out by the updates alone.
  if (gOptions.frame.empty()) return !gOptions.headless || HeadlessRunDraws();
  if (gOptions.drawnBefore < 0 || gFrames % kDrawnEvery == 0) return true;
  return gReachedPlay && gOptions.frameAt - gPicturedPlayFrames <= gOptions.drawnBefore;
}

// --title: the game's own scene factory, so the program opens on its title
// and every scene is the game's. The watch presses the script's keys on the
// frames that take keys (the title's once it is ready and the save thread
// is idle, and floor play's), and writes what a player would see change:
// the scene, the title's state and cursor, floor play's dungeon and floor,
// the menus, a status line per turn. A story scene is closed after a while,
// as in the visit, unless the script has taken the story scenes: then their
// frames take keys too, and their lines, answers and ends are written.
class TitleRunWatch {
 public:
  // The picture the frame about to be drawn is saved as, or empty.
  const std::string& PendingPicture() const { return picture_; }

  // Whether the frame about to be drawn is drawn. A windowed scripted run
  // draws each frame from kDrawnBeforePicture key frames (or --drawn-before's)
  // ahead of a picture up to it, and every kDrawnEvery-th frame elsewhere:
  // the others are updated only, neither drawn nor shown. A headless run
  // draws as HeadlessRunDraws says (called once a frame: it keeps the screen
  // it last drew). Under a software GL the drawing is nearly all of such a run's cost, and
  // the script's keys and transcript do not depend on it (its frames take
  // the fixed frame time).
  bool DrawsFrame() const {
    if (done_ || !picture_.empty()) return true;
    if (gOptions.headless) return HeadlessRunDraws();
    if (!gOptions.scripted) return true;
    if (gOptions.drawFromFloorPlay && floorPlayed_) return true;
    if (gFrames % kDrawnEvery == 0) return true;
    return nextPicture_ < gOptions.pictures.size() &&
           gOptions.pictures[nextPicture_].frame - gPlayFrames <=
               (gOptions.drawnBefore >= 0 ? gOptions.drawnBefore : kDrawnBeforePicture);
  }

  static const char* SceneName(int32_t id) {
    switch (id) {
      case CSceneFactory::InitScene: return "initial";
      case CSceneFactory::TitleScene: return "title";
      case CSceneFactory::DungeonScene: return "dungeon";
      default: return "other";
    }
  }
  static const char* TitleStateName(CTitleScene::State state) {
    static constexpr const char* kNames[] = {"warning", "opening", "menu", "new game", "continue", "exit"};
    return kNames[static_cast<size_t>(state)];
  }
  static const char* EntryName(int32_t entry) {
    return entry == CTitleScene::NewGameEntry ? "New game" : entry == CTitleScene::ContinueEntry ? "Continue" : "Exit";
  }
  static const char* StoryStateName(CAdventureSystem::State state) {
    switch (state) {
      case CAdventureSystem::NotInitialized: return "not initialized";
      case CAdventureSystem::Idle: return "idle";
      case CAdventureSystem::Opening: return "opening";
      case CAdventureSystem::Message: return "message";
      case CAdventureSystem::Choice: return "choice";
      case CAdventureSystem::Backlog: return "backlog";
      case CAdventureSystem::ForcedScroll: return "forced scroll";
      case CAdventureSystem::AnimationWait: return "animation wait";
      case CAdventureSystem::TimedWait: return "timed wait";
      case CAdventureSystem::Movie: return "movie";
      case CAdventureSystem::EndConfirmation: return "end confirmation";
      case CAdventureSystem::Skipping: return "skipping";
      case CAdventureSystem::Settings: return "settings";
      case CAdventureSystem::Closing: return "closing";
      case CAdventureSystem::TextureWait: return "texture wait";
    }
    return "?";
  }

  void BeforeFrame() {
    if (gOptions.headless || gOptions.scripted) CGameManager::GetInstance()->setFixedFrameTime();
    if (done_) return;
    if (!picture_.empty()) keepPicture();
    if (!gOptions.pictures.empty() && !waitForTextureLoader()) {
      finish(1);
      PlayOut("visit: the texture loader or a save was still busy after " + std::to_string(kLoaderWait.count()) + " s");
      return;
    }
    if (gXKeyboard) {
      // The window takes the keyboard focus as soon as it shows, long before the first key.
      std::string error;
      if (!gXKeyboard->Attach(error) && !error.empty() && gKeyFailure.empty()) gKeyFailure = "keys: " + error;
    }
    if (takesKeys_) static_cast<void>(PressDueScriptKeys());
    if (!gKeyFailure.empty()) {
      finish(1);
      PlayOut(gKeyFailure);
    }
  }

  void AfterFrame() {
    if (done_) return;
    ++gFrames;
    CGameManager* game = CGameManager::GetInstance();
    const auto* controller = game->getSceneController();
    const int32_t sceneId = controller ? controller->getTopSceneId() : -1;
    // A scene of the same kind made anew (the next run's dungeon) is a scene change too.
    std::shared_ptr<Orrin::SceneController::QzSceneBase> scene =
        controller && !controller->getStack().empty() ? controller->getStack().back()->scene : nullptr;
    if (sceneId != sceneId_ || scene != scene_.lock()) {
      sceneId_ = sceneId;
      scene_ = scene;
      titleReady_ = false;
      titleState_ = -1;
      floorState_ = -1;
      menu_ = nullptr;
      storyFrames_ = 0;
      storyState_ = CAdventureSystem::Idle;
      result_ = play_result::ResultWatch{};
      cursors_ = play_cursors::CursorNotes{};
      PlayOut(std::string("scene: ") + SceneName(sceneId));
    }
    watchVolumes(game->getGameSetting());
    bool takesKeys = false;
    if (const auto* title = dynamic_cast<const CTitleScene*>(controller ? controller->getTopScene() : nullptr)) {
      watchTitle(*title);
      takesKeys = title->takesKeys();
    } else if (CDungeon* dungeon = game->getDungeon(); dungeon && sceneId == CSceneFactory::DungeonScene) {
      takesKeys = watchDungeon(*dungeon);
    }
    // The keys of a frame that takes them count from the next frame on.
    takesKeys_ = takesKeys;
    if (takesKeys) ++gPlayFrames;
    if (gSoakPlayer && soakFrame(takesKeys)) return;
    if (takesKeys && nextPicture_ < gOptions.pictures.size() && gOptions.pictures[nextPicture_].frame < gPlayFrames) {
      requestPicture(gOptions.pictures[nextPicture_++].file);
    }
    if (takesKeys && gShortWaits.On()) shortenWait();
    // A script that closed the window waits for the program to end.
    if (gOptions.scripted && gNextKey == gOptions.keys.size() && !play_items::Busy() && !gWindowClosed) {
      finish(0);
      // What the warehouses keep as the script leaves the floor.
      if (gOptions.kept && game->getDungeon() != nullptr) DumpKept();
      PlayOut(KeysEndLine(gPlayFrames) + ", scene " + SceneName(sceneId_));
      return;
    }
    if (gOptions.frames > 0 && gFrames >= gOptions.frames) {
      const CDungeon* dungeon = game->getDungeon();
      PlayOut("visit: out of frames" +
              (dungeon ? ", dungeon state " + std::to_string(dungeon->GetState()) + " step " +
                             std::to_string(dungeon->GetSubState())
                       : std::string(", no dungeon")));
      finish(1);
    }
  }

  // After the program's end: a program that closed itself says so; only the
  // title's Exit and the script's closing of the window are ways to close
  // it, any other end is a failure.
  void AtEnd() {
    if (done_) return;
    done_ = true;
    if (gWindowClosed) {
      gStatus = 0;
      PlayOut(std::string("visit: the window closed, scene ") + SceneName(sceneId_));
      return;
    }
    gStatus = titleState_ == CTitleScene::Exit ? 0 : 1;
    PlayOut(std::string("visit: the program closed, scene ") + SceneName(sceneId_) +
            (gStatus == 0 ? "" : ", not through the title's Exit"));
  }

 private:
  // "settings: music <m>, sounds <s>, voices <v>" when a volume changes (the
  // options page, or the title reading config.sav).
  void watchVolumes(const GameSetting& setting) {
    const std::array<int32_t, 3> volumes{setting.musicVolume, setting.effectVolume, setting.voiceVolume};
    if (volumes == volumes_) return;
    const bool first = volumes_[0] < 0;
    volumes_ = volumes;
    if (first) return;
    PlayOut("settings: music " + std::to_string(volumes[0]) + ", sounds " + std::to_string(volumes[1]) + ", voices " +
            std::to_string(volumes[2]));
  }

  // Notes the title's readiness and state changes.
  void watchTitle(const CTitleScene& title) {
    if (!title.isReady()) return;
    if (!titleReady_) {
      titleReady_ = true;
      PlayOut(std::string("title: ready, cursor ") + EntryName(title.getCursorEntry()) + ", save " +
              (title.saveExists() ? "yes" : "no"));
    }
    if (title.getState() != titleState_) {
      titleState_ = title.getState();
      std::fprintf(stderr, "orrin-play: title %s at key frame %lld\n", TitleStateName(title.getState()),
                   static_cast<long long>(gPlayFrames));
      PlayOut(std::string("title: ") + TitleStateName(title.getState()));
    }
    if (gOptions.cursors) play_cursors::NoteTitle(title, cursors_);
  }

  // True in floor play, and while a story scene the script reads runs. A
  // story scene (the prologue) the script has not taken is closed after a
  // while, as in the visit: nobody reads it.
  bool watchDungeon(CDungeon& dungeon) {
    NoteMenu(dungeon, menu_);
    result_.OnFrame(dungeon, gPlayFrames);
    NoteMiniMap(dungeon, miniMap_);
    NoteEquipmentFrames(dungeon, equipmentFrames_);
    NoteInventory(dungeon, inventoryNotes_);
    NoteShop(dungeon, shopNote_);
    NoteMenuDetail(dungeon);
    if (gOptions.cursors) {
      play_cursors::NoteInventory(dungeon, cursors_);
      play_cursors::NoteChoices(dungeon, cursors_);
      play_cursors::NoteBacklog(dungeon, cursors_);
    }
    if (gStoryKeys) {
      if (const CAdventureSystem* story = watchStory(dungeon)) {
        // A wait for the texture loader follows the machine, not the script: it takes no keys.
        return story->GetState() != CAdventureSystem::TextureWait;
      }
    } else if (CloseStoryAfterAWhile(dungeon, storyFrames_)) {
      return false;
    }
    const int32_t state = dungeon.GetState();
    if (state != floorState_) {
      floorState_ = state;
      if (state == CDungeon::FloorPlayState) {
        floorPlayed_ = true;
        const GameData& data = CGameManager::GetInstance()->getGameData();
        std::fprintf(stderr, "orrin-play: floor play at key frame %lld\n", static_cast<long long>(gPlayFrames));
        if (gSoakPlayer) ++gFloors;
        PlayOut("dungeon: floor play, dungeon " + std::to_string(data.run.dungeon) + ", floor " +
                std::to_string(data.run.floor + 1));
        turnCounter_ = 0;
        gRunTurns = 0;
        floorOpened_ = false;
      }
    }
    // With --run-status, the floor as its first turn begins (the floor's
    // "enter_floor" has run): turn 0's status line.
    if (gOptions.runStatus && state == CDungeon::FloorPlayState && dungeon.GetSubState() >= 1 && !floorOpened_) {
      floorOpened_ = true;
      PlayOut(StatusLine());
    }
    // The end of a run: the result menu takes the keys, the player answers it himself.
    if (state == CDungeon::FloorExitState) return dungeon.GetMenus() != nullptr && dungeon.GetMenus()->IsOpen();
    if (state != CDungeon::FloorPlayState) return false;
    if (gOptions.shop) play_shop::OnFrame();
    const TurnManager* turns = TurnManager::FindInstance();
    const int32_t counter = turns ? turns->GetTurnCounter() : 0;
    if (counter < turnCounter_) turnCounter_ = 0;
    for (; turnCounter_ < counter; ++turnCounter_) {
      ++gRunTurns;
      if (!gSoakPlayer) {
        PlayOut(StatusLine());
        continue;
      }
      CountSoakTurn();
      soakStallFrames_ = 0;
    }
    return true;
  }

  // The soak through the game's own scenes: the title's confirm tapped (its
  // opening, New game, the first slot), floor play's random walk, the stair
  // menu taken on, the result screen confirmed and its retry question
  // answered Yes (the route once more), any other menu or dialog cancelled;
  // the story scenes are closed as in any title run. True once it has ended.
  bool soakFrame(bool takesKeys) {
    CGameManager* game = CGameManager::GetInstance();
    const auto* controller = game->getSceneController();
    if (const auto* title = dynamic_cast<const CTitleScene*>(controller ? controller->getTopScene() : nullptr)) {
      if (title->takesKeys()) gSoakPlayer->TapFrame(GameKey::MENU_OK);
      return false;
    }
    CDungeon* dungeon = sceneId_ == CSceneFactory::DungeonScene ? game->getDungeon() : nullptr;
    if (dungeon == nullptr || !takesKeys) return false;
    if (gTotalTurns >= gOptions.soak) {
      gSoakPlayer->ReleaseAll();
      finish(0);
      PlayOut(SoakLine());
      return true;
    }
    const DungeonMenuController* menus = dungeon->GetMenus();
    const bool resultOpen = dungeon->GetState() == CDungeon::FloorExitState;
    if (resultOpen && !soakResultOpen_) ++gRuns;
    soakResultOpen_ = resultOpen;
    if (menus != nullptr && menus->IsOpen()) {
      soakStallFrames_ = 0;
      const Menu* current = menus->GetCurrent();
      const auto* summary = dynamic_cast<const CResultSummaryMenu*>(current);
      const bool asking = summary != nullptr && summary->GetStateIndex() == CResultSummaryMenu::AskRetryState &&
                          menus->GetDialog().IsShown();
      if (asking && !soakRetryCursorUp_) {
        // The question's cursor starts on No.
        soakRetryCursorUp_ = gSoakPlayer->TapFrame(GameKey::MENU_CURSOR_UP);
        return false;
      }
      if (!asking) soakRetryCursorUp_ = false;
      const bool goOn = summary != nullptr || (current != nullptr && current->GetMenuType() == eMenuType::Stair);
      gSoakPlayer->TapFrame(goOn ? GameKey::MENU_OK : GameKey::MENU_CANCEL);
      return false;
    }
    if (++soakStallFrames_ > kSoakStallFrames) {
      gSoakPlayer->ReleaseAll();
      finish(1);
      PlayOut("soak: no turn in " + std::to_string(kSoakStallFrames) + " frames of floor play");
      return true;
    }
    gSoakPlayer->OnFrame();
    return false;
  }

  // A story scene the script reads: "story: <text>" for each line it shows
  // (AdvSys.msg), "story: answers <first> | <second> ..." as it asks,
  // "story: answered <answer>" once the keys have chosen one, and
  // "story: ended" when it is over (run or skipped to its end); standard
  // error names the key frame of each state, for the one writing the script.
  // The running scene, or null.
  const CAdventureSystem* watchStory(CDungeon& dungeon) {
    TraceStoryLines(dungeon);
    CAdventureSystem* story = dungeon.GetAdventure();
    const bool running = story != nullptr && story->IsRunning();
    const CAdventureSystem::State state = running ? story->GetState() : CAdventureSystem::Idle;
    if (state != storyState_) {
      if (running) {
        std::fprintf(stderr, "orrin-play: story %s at key frame %lld\n", StoryStateName(state),
                     static_cast<long long>(gPlayFrames));
      } else if (storyState_ != CAdventureSystem::Idle) {
        PlayOut("story: ended");
      }
      if (state == CAdventureSystem::Choice) {
        const ChoiceWindow& choice = story->GetChoiceWindow();
        std::string line = "story: answers";
        for (int i = 0; i < choice.GetCount(); ++i) line += (i == 0 ? " " : " | ") + choice.GetOption(i);
        PlayOut(line);
        answerNoted_ = false;
      }
      storyState_ = state;
    }
    if (running && gOptions.cursors) play_cursors::NoteStory(*story, cursors_);
    if (state == CAdventureSystem::Choice && !answerNoted_ && story->GetChoiceWindow().IsDecided()) {
      answerNoted_ = true;
      const ChoiceWindow& choice = story->GetChoiceWindow();
      PlayOut(choice.IsCursorValid() ? "story: answered " + choice.GetOption(choice.GetCursor())
                                     : std::string("story: answered with no cursor"));
    }
    return running ? story : nullptr;
  }

  // With short waits, the key clock on to the next step's frame once the
  // floor waits for the player. A wait for a picture is played out whole, so
  // that what the last steps set going (a pick-up's floating text, the log's
  // scroll) has run as long as the script meant when the picture is taken.
  void shortenWait() {
    if (gNextKey >= gOptions.keys.size() || play_items::Busy()) return;
    const int64_t due = gOptions.keys[gNextKey].frame;
    if (nextPicture_ < gOptions.pictures.size() && gOptions.pictures[nextPicture_].frame < due) return;
    const CDungeon* dungeon =
        sceneId_ == CSceneFactory::DungeonScene ? CGameManager::GetInstance()->getDungeon() : nullptr;
    gPlayFrames = gShortWaits.Clock(gPlayFrames, due, dungeon);
  }

  void finish(int status) {
    done_ = true;
    gStatus = status;
    if (vx::Framework* framework = vx::getFramework()) framework->requestClose();
  }

  // The frame of this update is saved (into the emptied screenshot folder)
  // once it is drawn; the next frame copies it to `file`.
  void requestPicture(const std::string& file) {
    gShotFolder = vx::wideToUtf8(vx::ApplicationSettings::getInstance().getScreenShotDir());
    std::error_code ec;
    std::filesystem::remove_all(gShotFolder, ec);
    picture_ = file;
    if (vx::Framework* framework = vx::getFramework()) framework->requestScreenshot();
  }

  void keepPicture() {
    const std::string file = std::move(picture_);
    picture_.clear();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(gShotFolder, ec)) {
      if (entry.path().extension() != ".png") continue;
      if (std::filesystem::copy_file(entry.path(), file, std::filesystem::copy_options::overwrite_existing, ec)) return;
    }
    finish(1);
    PlayOut("visit: no picture of the frame was saved for " + file);
  }

  int32_t sceneId_ = -1;
  std::weak_ptr<Orrin::SceneController::QzSceneBase> scene_;
  play_result::ResultWatch result_;
  std::array<int32_t, 3> volumes_{-1, -1, -1};  // none noted yet
  bool titleReady_ = false;
  int32_t titleState_ = -1;
  int32_t floorState_ = -1;
  bool floorOpened_ = false;
  int32_t turnCounter_ = 0;
  const Menu* menu_ = nullptr;
  int miniMap_ = -1;
  std::string equipmentFrames_ = "?";
  InventoryNotes inventoryNotes_;
  std::string shopNote_;
  play_cursors::CursorNotes cursors_;
  int storyFrames_ = 0;
  CAdventureSystem::State storyState_ = CAdventureSystem::Idle;
  bool answerNoted_ = false;
  int soakStallFrames_ = 0;
  bool soakResultOpen_ = false;
  bool soakRetryCursorUp_ = false;
  bool takesKeys_ = false;
  bool done_ = false;
  // Floor play has begun once in the run (--draw-from-floor-play).
  bool floorPlayed_ = false;
  size_t nextPicture_ = 0;
  std::string picture_;  // the file of the picture saved at the end of the last frame
};

std::unique_ptr<TitleRunWatch> gTitleWatch;
play_layout::LayoutRecorder gLayout;
int gLayoutFaults = 0;
std::unique_ptr<FrameCosts> gFrameCosts;

class VisitApp final : public CMainApp {
 public:
  bool initialize() override {
    if (!CMainApp::initialize()) return false;
    // A character without a player record would play the table's default record.
    if (ActorStatusTable::Instance().GetRankCount(gOptions.character, eActorCategory::Player) == 0) {
      std::fprintf(stderr, "orrin-play: actor type %d has no player record in the actor table\n", gOptions.character);
      return false;
    }
    if (gOptions.withPartner &&
        ActorStatusTable::Instance().GetRankCount(gOptions.partner, eActorCategory::Friend) == 0) {
      std::fprintf(stderr, "orrin-play: actor type %d has no partner record in the actor table\n", gOptions.partner);
      return false;
    }
    CGameManager* game = CGameManager::GetInstance();
    // The name input types into the program's text-input editor, which a
    // window's application makes and the headless one does not.
    if (vx::getTextInput() == nullptr) vx::createTextInput();
    if (gTitleWatch) {
      // One seed plays the same game twice: the title's reset draws the
      // first floor's seed from the seed engine.
      game->getSeedEngine().seed(gOptions.seed);
      GameRandom::Instance().setSeed(gOptions.seed);
      if (!gOptions.pictures.empty()) {
        // The title's movies play on the wall clock, which a run counted in
        // frames cannot follow: in a pictured run they stand still with no
        // picture (the backdrop), play until stopped, and the opening ends
        // only by its key.
        TitleSceneHost title = game->makeTitleSceneHost();
        title.moviePlayers = [] { return std::make_shared<orrin::test::ScriptedAvPlayer>(); };
        game->getSceneController()->setSceneFactory(
            std::make_shared<CSceneFactory>(game->makeDungeonSceneHooks(), std::move(title)));
      }
    } else {
      game->getSceneController()->setSceneFactory(std::make_shared<VisitFactory>());
    }
    // Each message as the backlog holds it (tags stripped).
    MessageLog::getInstance().SetListener([](const MessageLog::Line& line) { PlayOut("log: " + line.text); });
    return true;
  }

  void update() override {
    if (gFrameCosts) {
      const auto* controller = CGameManager::GetInstance()->getSceneController();
      gFrameCosts->BeforeUpdate(TitleRunWatch::SceneName(controller ? controller->getTopSceneId() : -1));
    }
    if (gTitleWatch) gTitleWatch->BeforeFrame();
    CMainApp::update();
    if (gTitleWatch) gTitleWatch->AfterFrame();
    if (gFrameCosts) gFrameCosts->AfterUpdate();
  }

  void render(vx::GraphicsContext* context, vx::RenderTarget* backBuffer, vx::DepthBuffer* depthBuffer) override {
    if (gFrameCosts) gFrameCosts->BeforeRender();
    if (gTitleWatch && !gTitleWatch->PendingPicture().empty()) {
      // What a pictured frame shows must read: nothing cut off or covered.
      const std::string picture = std::filesystem::path(gTitleWatch->PendingPicture()).stem().string();
      gLayout.Arm(*CGameManager::GetInstance());
      CMainApp::render(context, backBuffer, depthBuffer);
      for (const std::string& fault : gLayout.Disarm()) {
        PlayOut("layout: " + picture + ": " + fault);
        ++gLayoutFaults;
      }
    } else if (gTitleWatch ? gTitleWatch->DrawsFrame() : PicturedVisitDraws()) {
      CMainApp::render(context, backBuffer, depthBuffer);
    } else {
      leaveFrameUnshown();
    }
    if (gFrameCosts) gFrameCosts->AfterRender();
  }
};

}  // namespace

int RunVisit(const VisitOptions& options) {
  gOptions = options;
  gStartTime = std::chrono::steady_clock::now();
  if (options.soak > 0) gSoakPlayer = std::make_unique<SoakPlayer>(options.seed);
  if (options.careful) gCarefulPlayer = std::make_unique<CarefulPlayer>();
  if (options.frameCostMs > 0) gFrameCosts = std::make_unique<FrameCosts>(options.frameCostMs);
  if (options.title) {
    gTitleWatch = std::make_unique<TitleRunWatch>();
    gStatus = 1;
    if (options.scripted && !options.headless) gXKeyboard = std::make_unique<XKeyboard>();
  }
  if (options.slowSave.count() > 0) {
    CSaveManager::SetWriteFaultHook([](int32_t kind, CSaveManager::WriteStep step) {
      const bool slot = kind == CSaveManager::Slot1 || kind == CSaveManager::Slot2;
      if (slot && step == CSaveManager::WriteStep::WriteNew) {
        PlayOut("save: writing slot " + std::to_string(kind - CSaveManager::Slot1 + 1));
        std::this_thread::sleep_for(gOptions.slowSave);
      }
      return 0;
    });
  }
  std::vector<vx::WString> args{vx::utf8ToWide("orrin-play")};
  if (options.lowEnd) args.push_back(vx::utf8ToWide("force_v_mode"));
  vx::backends().createFramework = [] { return std::make_unique<VisitApp>(); };
  orrin::test::UseHarnessBackends(options.headless);
  const int status = vx::runProcess(static_cast<int>(args.size()), args.data());
  if (gTitleWatch) gTitleWatch->AtEnd();
  CSaveManager::SetWriteFaultHook({});
  gTitleWatch.reset();
  gFrameCosts.reset();
  gXKeyboard.reset();
  gKeyFailure.clear();
  gWindowClosed = false;
  gStoryKeys = false;
  MessageLog::getInstance().SetListener({});
  TurnManager::DestroyInstance();
  gPlayerController.reset();
  gSoakPlayer.reset();
  gCarefulPlayer.reset();
  gCarefulCleared = 0;
  gFinalLine.clear();
  std::fflush(stdout);
  if (status == 0 && gStatus == 0 && !options.frame.empty()) {
    std::error_code ec;
    bool copied = false;
    for (const auto& entry : std::filesystem::directory_iterator(gShotFolder, ec)) {
      if (entry.path().extension() != ".png") continue;
      copied = std::filesystem::copy_file(entry.path(), options.frame,
                                          std::filesystem::copy_options::overwrite_existing, ec);
      break;
    }
    if (!copied) {
      std::fprintf(stderr, "orrin-play: no picture of the frame was saved\n");
      return 1;
    }
  }
  // The window's visit ends when the person closes the window.
  const bool window = !options.headless && options.frame.empty() && options.frames == 0 && options.turns == 0 &&
                      !options.title;
  if (window && status == 0 && gReachedPlay) return 0;
  if (status == 0 && gStatus == 0 && gLayoutFaults > 0) {
    std::fprintf(stderr, "orrin-play: %d faults of layout in the pictured frames (the \"layout:\" lines)\n",
                 gLayoutFaults);
    gLayoutFaults = 0;
    return 1;
  }
  gLayoutFaults = 0;
  return status != 0 ? status : gStatus;
}

void PlayOut(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  // A line at a time: the person at the window reads the transcript as it
  // grows, and a visit cut short keeps its lines.
  std::fflush(stdout);
}
