#pragma once
// orrin-play --visit: the game's application with a fresh game's dungeon
// scene as its first scene, entering dungeon `dungeon` at floor `floor`
// (1-based) from `seed`. Each message-log line goes to standard output, with
// the visit's state changes; `dump` lists the placed objects once floor play
// starts (kind, category or item kind, type, cell, facing). A story scene is
// closed after 30 frames (no reader; in the window and through the title
// too, unless a title run's script reads it). 0 when floor play was reached
// (and, with `frame`, the picture was written).
//
// Without `turns` the player is his own controller's, fed by the game's own
// input (the person at the window's keyboard or pad, the key script or the
// soak's random walk on the headless keyboard); each turn then writes a
// status line "status: floor <f>, turn <t>, at <x>,<y>, HP <hp>/<max>, level <l>,
// satiety <s>/<max>, money <m>" (not in the soak), and the end of a run
// starts a fresh one on the same dungeon and floor with the next seed.
//
// Each menu that opens writes "menu: <eMenuType name>". With the test
// controller or the soak nobody reads the menu keys: a stair
// choice takes its top option (the way on), any other menu, dialog or list
// is cancelled.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "game/dungeon/qzpoint.h"
#include "game/state/gamedata.h"
#include "play/keyscript.h"

struct VisitOptions {
  int32_t dungeon = 1;
  int32_t floor = 1;
  uint32_t seed = 1;
  bool headless = false;
  int frames = 0;  // 0: until the window closes
  bool dump = false;
  // When set: `frameAt` frames into floor play the frame is saved as this PNG
  // and the run ends. The transcript then names each landform in the picture
  // with the box it is drawn in, in pixels of the game's 1280 x 720 view:
  // "frame: landform <type name> at <x>,<y>, box <left>,<top>,<right>,<bottom>".
  std::string frame;
  int frameAt = 20;
  // When above 0: n turns are played by the player's test controller
  // (playturns.h), each ending with a line "turn t: x,y"; the last line reads
  // "turns <n>, floor <f>, outcome <name>".
  int turns = 0;
  std::vector<Orrin::Primitive::QzPoint> path;  // the cells the test controller walks
  bool walk = false;
  // The test controller strikes a foe next to it before it walks on.
  bool strike = false;
  // At the end of this turn the run is suspended (saved into the home
  // folder's slot, the visit leaves for the title); the last line then names
  // the floor the saved run goes on with.
  int suspendAt = 0;
  // Enters the run saved in the slot again instead of a fresh game.
  bool continueRun = false;
  // With continueRun: the saved run is given up after the load, as the
  // title's continue with the abandon chord held does; what the run kept
  // goes to storage and the game goes on in the dungeon it leaves for.
  bool abandonRun = false;
  // With keys: before the last line, the "kept:" lines of the warehouses,
  // material stocks and banks (when the script ends on a floor).
  bool kept = false;
  // With turns: before the last line, "walls: <n> off row 0 and column 0,
  // hard walls <m>" counts the floor's Wall and HardWall cells.
  bool walls = false;
  // With turns: after each turn's line, "census: <type> x<n>, ..." counts the
  // enemies on the floor by actor type, in type order, and how many of a type
  // stand in water: "<type> x<n> (<m> in water)" (playturns.h).
  bool census = false;
  // The floor's shop, a line whenever it changes (playshop.h).
  bool shop = false;
  // --keys: the script's steps, pressed on the headless keyboard on their
  // floor-play frame; the visit ends after the last step's frame with the line
  // "keys: steps <n>, frames <f>, turns <t>, runs <r>, floor <f>".
  // A script whose run is suspended (through the menus) ends with the line
  // "keys: suspended, floor <f>" once the save is written, after the player's
  // line ("player: hp <hp>, level <l>, items <n>, money <m>") at the suspension.
  std::vector<KeyScriptStep> keys;
  bool scripted = false;
  // --open-menu: the menu of this eMenuType number opens with openMenuParameter
  // as floor play starts (a picture of a menu); -1: none. Menu 1 is the item
  // windows' host on the carried item at that bag index (playitemwindows.h).
  int32_t openMenu = -1;
  int32_t openMenuParameter = 0;
  // --status-layout: the HUD's status layout set as floor play starts (0 easy,
  // 1 standard, as the quick settings would); -1: the setting as it is.
  int32_t statusLayout = -1;
  // --turn-at-enemy: as floor play starts an enemy is set on the first open
  // cell next to the player and the turn-in-place key is held from then on
  // (the HUD's arrow toward it turns red).
  bool turnAtEnemy = false;
  // --stop-time: as floor play starts a Brisvane player stops time, as her
  // time-stop skill does (the floor's flag, the screen's animations paused).
  bool stopTime = false;
  // --draw-from-floor-play: a windowed key-script run draws and shows every
  // frame from its first floor play on, where it otherwise draws only those
  // leading to its pictures and one in 30 elsewhere (the title and the story
  // before it do not depend on the frames drawn).
  bool drawFromFloorPlay = false;
  // --drawn-before: the key frames before each picture that a windowed
  // scripted run draws (playvisit.cpp's kDrawnBeforePicture unless given):
  // fewer for a run whose screens take nothing from the frames before them
  // but their last few. A pictured visit (`frame`) given it draws only the
  // floor-play frames that many before its picture, and one in 30 before.
  int64_t drawnBefore = -1;
  // --run-status: each status line goes on with ", items <n>, play <s> s,
  // body drawn|not drawn": the bag's item count, the run's play time (what a
  // route's time limit counts) and whether the player's figure, drawn once
  // through a recording sprite drawer, draws its body's current frame with a
  // picture that is there (a sheet the data lacks draws none). A title run
  // also writes turn 0's status line as each floor's first turn begins.
  bool runStatus = false;
  // --minimap: a line whenever the floor's minimap is hidden or shown again,
  // and one whenever the player's HUD equipment frames change.
  bool minimap = false;
  // --low-end: with `title`, the program's command line holds "force_v_mode":
  // low-end mode, the half-size data mounted and the title's warning first.
  bool lowEnd = false;
  // --cursors: a line whenever a cursor the keys move changes (the title's,
  // the save slots', a story question's, the inventory's, the message
  // backlog's scroll; playcursors.h).
  bool cursors = false;
  // --title: the game's own scene factory, so the program opens on its own
  // title and every scene is the game's (dungeon, floor and the visit's
  // stand-ins are not used; the seed seeds the game). The key script's
  // frames then count every frame that takes keys: the title's once it is
  // ready with the save thread idle, floor play's, and those of a run's end
  // while its result menu is up (the script answers it); once the script has
  // taken the story scenes ("story keys", keyscript.h), also those of a
  // running story scene, but for its waits for the texture loader. The
  // harness then closes no story scene, and the transcript follows each:
  // "story: <text>" a line it shows (a line break written \n), "story:
  // answers <first> | <second> ..." as it asks, "story: answered <answer>"
  // and "story: ended". The transcript names the scenes ("scene: title",
  // again for a scene of the same kind made anew), the title's readiness
  // ("title: ready, cursor <entry>, save yes|no") and states ("title: menu"),
  // floor play ("dungeon: floor play, dungeon <d>, floor <f>"), menus, a
  // status line per turn, the run's end (the result menu and the closing
  // hooks, playresult.h) and the log; it ends on "keys: steps <n>, frames
  // <f>, scene <name>" after the last step, "visit: the program closed,
  // scene <name>" when the game ended itself (Exit) first, or "visit: the
  // window closed, scene <name>" after a script that closes the window. Standard error names the key
  // frame at which each title state, floor play, the result menu and its
  // ready screen begin (and each state of a story scene the script reads),
  // for the one writing a script.
  bool title = false;
  // --slow-save: when above 0, each save slot write pauses this long halfway
  // through its bytes, after the line "save: writing slot <n>" (1 or 2).
  std::chrono::milliseconds slowSave{0};
  // With --title, a key script and no --headless: the keys go to the
  // program's window as X key events (xkeys.h), a person's keyboard under X.
  // A scripted title run takes every frame at the fixed frame time, so the
  // script's frames mean the same as headless.
  // --picture: a picture of the frame at each of these key frames (as the
  // key script counts them) written to its file, the texture loader idle at
  // every frame of the run; a window only.
  struct Picture {
    int64_t frame = 0;
    std::string file;
  };
  std::vector<Picture> pictures;
  // --character: the actor type the fresh game plays (its player record must
  // be in the actor table); the main character unless set.
  int16_t character = GameData::kMainCharacter;
  // --start: the fresh game's first floor is built from floor script
  // startScript (0 or more) with the party at `start`, as a teleporter's
  // target would be (through the visit's relay); -1: the floor's own start.
  int32_t startScript = -1;
  Orrin::Primitive::QzPoint start{-1, -1};
  // --with-partner: the fresh game sets out with a partner in its party:
  // the sample partner (actor type kSamplePartner) unless --partner chose
  // another type (its partner record must be in the actor table).
  static constexpr int16_t kSamplePartner = 46;
  bool withPartner = false;
  int16_t partner = kSamplePartner;
  // --partner-dolls: as floor play starts, a partner who keeps doll sprites
  // is given all three (their bob starts at phase 0 and the frames are of
  // fixed length, so a frame's picture is always the same).
  bool partnerDolls = false;
  // --soak: when above 0, the random-walk player (playsoak.h) plays this many
  // turns, run after run, and the visit ends with the soak's figures on one line.
  // With `title` (headless) it plays through the game's own scenes: it taps
  // confirm on the title (its opening, New game, the first slot), takes the
  // stair menu on, confirms the result screen and answers its retry question
  // Yes, and cancels any other menu or dialog; no status lines then either.
  int soak = 0;
  // --careful: the careful player (playcareful.h) plays `runs` fresh runs,
  // from `seed` on, one seed after the other; each run's end writes its line
  // (play_careful::RunLine) and the last one the share that cleared the
  // dungeon. A run that goes on past kCarefulTurnCap turns is given up for
  // him, with a line saying so; one that stops taking turns fails the visit.
  // No status lines, and no frame counts: the same seeds give the same
  // transcript.
  bool careful = false;
  int runs = 1;
  // --arrive: with --careful, a Lua file that defines careful_arrival(); it
  // runs in the dungeon's state on each run's first floor, before the first
  // turn, and gives the player what he would bring there (playcareful.h).
  std::string arrival;
  // --frame-costs: when above 0, each frame slower than this many
  // milliseconds is written in parts on standard error (playframecosts.h).
  int frameCostMs = 0;
};

int RunVisit(const VisitOptions& options);

// Writes one line of the visit's transcript to standard output.
void PlayOut(const std::string& line);
