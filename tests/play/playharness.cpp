// orrin-play: the test-only play harness. Opens a sample floor of the run
// folder's data from dungeon, floor and seed.
//
//   orrin-play [--data <folder>] --dump <dungeon> <floor> <seed>
//       writes the floor dump (samplefloor.h) to standard output
//   orrin-play [--data <folder>] --frame <picture.png> <dungeon> <floor> <seed>
//       draws one frame of the floor (layers, darkness, minimap) on the GL
//       device and writes it as a PNG; with --actors three sample actors
//       stand by the start, with --floor-enemies one of each kind of the
//       floor's enemy table (playactors.h)
//   orrin-play --visit [--headless] [--run <folder>] [--frames <n>] [--dump] [--frame <picture.png>
//              [--frame-at <n>] [--drawn-before <frames>]] <dungeon> <floor> <seed>
//       runs the game with a fresh game's dungeon scene as first scene, in
//       the run folder's data (playvisit.h): the message log and the visit's
//       state changes on standard output, with --dump the placed objects;
//       with --frame a picture 20 frames (--frame-at: n frames) into floor
//       play, each frame at the fixed frame time and with the texture loader
//       idle, and the drawn box of each landform in the picture; with
//       --keys <script> too, the script's keys pressed as headless until the
//       picture (a frame of what they set going)
//   orrin-play --visit --headless [--run <folder>] --turns <n> [--path x,y;x,y...] [--walk] [--strike] <dungeon>
//              <floor> <seed>
//       plays n turns: the player follows the path (cells apart by ';' or
//       '/') and then waits, or with
//       --walk steps in seeded random directions; with --strike he first
//       strikes a foe next to him through the attack action (a "strike <n>:"
//       line per swing) and walks on at random otherwise; each turn's line
//       gives the player's cell and HP ("turn <t>: x,y, hp <hp>/<max>"); the last line reads
//       "turns <n>, floor <f>, outcome <name>", with --walls after the line
//       "walls: <n> off row 0 and column 0, hard walls <m>"; with --census each turn's line is
//       followed by "census: <type> x<n>, ..." (the enemies by actor type); --suspend-at <t> suspends the
//       run at the end of turn t (saved in the home folder's slot), and
//       --continue enters that saved run again (--abandon: and gives it up, keeping
//       its items and materials in storage); --character <type> plays the
//       fresh game as that actor type (it needs a player record), and
//       --partner <type> sets out with that type as its partner (it needs a
//       partner record; --partner-dolls gives a partner who keeps doll
//       sprites all three as floor play starts)
//   orrin-play --visit [--character <type>] <dungeon> <floor> <seed>
//       the window (1280 x 720) of the game's own application: a person plays
//       with keyboard or pad through the game's input and the player's own
//       controller, as that actor type with --character (as headless); the
//       transcript and a status line per turn on standard output; a run's end
//       starts a fresh one (with the next seed) with the same character
//   orrin-play --visit --headless [--run <folder>] --keys <script> <dungeon> <floor> <seed>
//       the key script (keyscript.h) pressed on the headless keyboard, each
//       step on its floor-play frame; the transcript with a status line per
//       turn (with --census each followed by its census line); 0 after the last step's frame (or once a run the script
//       suspended is saved), 1 for a bad script line (named)
//   orrin-play --visit --title [--headless] [--keys <script> [--kept]] [--picture <frame> <picture.png>]... <dungeon>
//              <floor> <seed>
//       the game's own scenes from its title on (playvisit.h: --title); the
//       key script's frames count the frames that take keys; dungeon and
//       floor are not used, the seed seeds the game; in a window the script's
//       keys are X key events to it (an X display), and --picture writes the
//       frame at that key frame (before the script's last step) as a PNG
//       (the title's movies then stand still, showing their backdrop); a
//       script may end by closing the program's window and may read the story
//       scenes with its own keys (keyscript.h)
//   --kept with --keys: the script's last line follows the "kept:" lines of
//       the warehouses, material stocks and banks when it ends on a floor
//   --draw-from-floor-play with --keys and a window: every frame from the
//       first floor play on drawn and shown (playvisit.h)
//   --run-status with --keys: each status line goes on with the bag's item
//       count, the run's play time and whether the player's body is drawn
//       (playvisit.h), for checks of what a run keeps from one start to the next
//   --shop with --turns or --keys (a title run's too): a line whenever the
//       floor's shop changes (what is owed, the thief flag, the keepers, the
//       alarm's guards) and one whenever what lies on the floor or the
//       merchandise lists do (playshop.h)
//   --open-menu <type>,<parameter> with --visit: that menu (an eMenuType
//       number) opens as floor play starts, for a picture of it
//   --slow-save <ms> with --visit: each write of a save slot pauses that long
//       halfway through its bytes, after the line "save: writing slot <n>"
//       (a test ends the display while a save is being written)
//   --with-partner with --visit: the fresh game sets out with the sample
//       partner in its party
//   --start <floor script>,<x>,<y> with --visit: the fresh game's first
//       floor is built from that floor script of the dungeon with the party
//       at that cell, as a teleporter's target would (a picture of a place
//       away from the floor's start)
//   --minimap with --visit: "minimap: hidden" / "minimap: shown" whenever the
//       floor's minimap is hidden or shown again, and "equipment frames: ..."
//       whenever the player's HUD equipment frames change (playvisit.cpp)
//   --script-budget <instructions> with --visit: each call into the scripts
//       may run that many instructions instead of the game's figure (a
//       faulty floor's endless script stopped quickly)
//   --frame-costs <ms> with --visit: each frame slower than that, in parts
//       (update, the pictures loaded at once, render, the rest; a floor's
//       set-up in its own parts), on standard error (playframecosts.h)
//   --cursors with --visit: a line whenever a cursor the keys move changes
//       (the title's, the save slots', a story question's, the inventory's,
//       the message backlog's scroll; playcursors.h)
//   --drawn-before <frames> with --picture: a windowed run draws that many
//       key frames before each picture (120 unless given), and one frame in
//       30 elsewhere; with --frame: the visit draws the floor-play frames
//       that many before its picture on, and one frame in 30 before them
//       (every frame unless given)
//   --low-end with --visit --title: the program started in low-end mode, as
//       "force_v_mode" on its command line starts it (the half-size data;
//       the title's warning first)
//   orrin-play --visit --headless [--title] [--run <folder>] --soak <turns> <dungeon> <floor> <seed>
//       the seeded random-walk player (playsoak.h) at the headless keyboard
//       for that many turns, run after run; one line of figures at the end:
//       turns, runs, floors, frames, wall and processor seconds, peak memory,
//       resident memory at turn 1,000 and at the end; with --title through
//       the game's own scenes (playvisit.h: the title, the story, the
//       floors, the result screen, whose retry question it answers Yes)
//   orrin-play --careful [--run <folder>] [--runs <n>] [--seed <s>] [--arrive <start.lua>] <dungeon>
//       the careful player (playcareful.h) at the headless keyboard of the
//       game's application, n fresh runs (default 1, at most 1000) of the
//       dungeon from its first floor, run i seeded s + i - 1 (default s 1),
//       each with a fresh game's party, or with what the start file's
//       careful_arrival() gives him on the first floor (tests/play/starts/):
//       the message log, a line per run (floor reached, turns, the game's
//       own end message) and at the end the share of runs that cleared the
//       dungeon; 0 once every run has ended. Never in a window and never
//       through the game's title: it is no way to play, only a measure.
//   orrin-play --ranking [--run <folder>]
//       reads savedata1.sav of the home folder through the game's save
//       manager and writes its play record's ranked results (playresult.h)
//   orrin-play [--data <folder>] <dungeon> <floor> <seed>
//       shows the floor as text on the terminal, a screenful at a time:
//       the arrow keys (then Return) move the view, Return alone takes the
//       next seed, q ends
//
// <seed> runs from 1 to 4294967295: the game takes 0 as "seed from the
// system", which would make every run differ.
// --data <folder> defaults to the build's run folder data/default/; --run
// <folder> names the run folder a visit enters instead of the build's (one
// with a patch folder laid over the sample data, say). Never installed and
// never started by the game.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "game/actor/actorparams.h"
#include "game/script/scriptbudget.h"
#include "game/state/gamedata.h"
#include "play/keyscript.h"
#include "play/playframe.h"
#include "play/playresult.h"
#include "play/playturns.h"
#include "play/playvisit.h"
#include "play/playview.h"
#include "play/samplefloor.h"

namespace {

bool ParseNumber(const char* text, long long low, long long high, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  return end != text && *end == '\0' && out >= low && out <= high;
}

// A file named on the command line, made absolute (a run enters its run
// folder first); false for an empty name, which names no file.
bool ParseFile(const char* text, std::string& out) {
  std::error_code ec;
  const std::filesystem::path path = *text != '\0' ? std::filesystem::absolute(text, ec) : std::filesystem::path();
  if (path.empty() || ec) return false;
  out = path.string();
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: orrin-play [--data <folder>] [--dump | --frame <picture.png> [--actors | --floor-enemies]] "
               "<dungeon> <floor> <seed>\n"
               "       orrin-play --visit [--headless] [--run <folder>] [--frames <n>] [--dump] [--frame <picture.png> "
               "[--frame-at <n>] [--drawn-before <frames>] [--keys <script>]] [--open-menu <type>,<parameter>] [--status-layout 0|1] [--turn-at-enemy] [--stop-time] [--minimap] [--with-partner] [--character <type>] "
               "[--start <floor script>,<x>,<y>] <dungeon> <floor> <seed>\n"
               "       orrin-play --visit --headless [--run <folder>] --turns <n> [--path x,y;...] [--walk] [--strike] "
               "[--character <type>] [--partner <type> [--partner-dolls]] [--suspend-at <t>] [--continue [--abandon]] [--walls] [--census] [--shop] <dungeon> <floor> <seed>\n"
               "       orrin-play --visit --headless [--run <folder>] (--keys <script> [--shop] | --soak <turns>) "
               "<dungeon> <floor> <seed>\n"
               "       orrin-play --visit --title --headless [--run <folder>] --soak <turns> <dungeon> <floor> <seed>\n"
               "       orrin-play --visit --title [--headless] [--run <folder>] [--keys <script> [--kept]] [--cursors] "
               "[--picture <frame> <picture.png>]... [--drawn-before <frames>] [--draw-from-floor-play] [--low-end] <dungeon> <floor> <seed>\n"
               "       orrin-play --careful [--run <folder>] [--runs <n>] [--seed <s>] [--arrive <start.lua>] <dungeon>\n"
               "       --slow-save <ms>, --frame-costs <ms>, --script-budget <instructions> with any --visit\n"
               "       orrin-play --ranking [--run <folder>]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string data = ORRIN_RUN_DIR "/data/default/";
  std::string run = ORRIN_RUN_DIR;
  bool dump = false;
  bool visit = false;
  bool headless = false;
  long long frames = 0;
  long long frameAt = 20;
  long long turns = 0;
  std::vector<Orrin::Primitive::QzPoint> path;
  bool walk = false;
  bool strike = false;
  long long character = GameData::kMainCharacter;
  long long partner = VisitOptions::kSamplePartner;
  long long suspendAt = 0;
  bool continueRun = false;
  bool abandonRun = false;
  bool kept = false;
  bool walls = false;
  bool census = false;
  bool shop = false;
  FrameActors actors = FrameActors::None;
  std::string keys;
  long long soak = 0;
  long long openMenu = -1;
  long long openMenuParameter = 0;
  long long statusLayout = -1;
  bool turnAtEnemy = false;
  bool stopTime = false;
  long long startScript = -1;
  long long startX = -1;
  long long startY = -1;
  bool minimap = false;
  bool runStatus = false;
  bool drawFromFloorPlay = false;
  long long drawnBefore = -1;
  bool cursors = false;
  bool lowEnd = false;
  bool withPartner = false;
  bool partnerDolls = false;
  bool title = false;
  long long slowSave = 0;
  long long frameCostMs = 0;
  long long scriptBudget = 0;
  bool ranking = false;
  bool careful = false;
  long long runs = 0;
  long long carefulSeed = 0;
  std::string arrival;
  bool runGiven = false;
  std::string frame;
  std::vector<VisitOptions::Picture> pictures;
  std::vector<const char*> numbers;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--dump") {
      dump = true;
    } else if (arg == "--frame" && i + 1 < argc) {
      if (!ParseFile(argv[++i], frame)) return Usage();
    } else if (arg == "--visit") {
      visit = true;
    } else if (arg == "--title") {
      title = true;
    } else if (arg == "--slow-save" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 1, 60000, slowSave)) return Usage();
    } else if (arg == "--frame-costs" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 1, 60000, frameCostMs)) return Usage();
    } else if (arg == "--script-budget" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 1, ScriptBudget::kDefaultPerFrame, scriptBudget)) return Usage();
    } else if (arg == "--ranking") {
      ranking = true;
    } else if (arg == "--careful") {
      careful = true;
    } else if (arg == "--runs" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 1, 1000, runs)) return Usage();
    } else if (arg == "--seed" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 1, 0xFFFFFFFFll, carefulSeed)) return Usage();
    } else if (arg == "--arrive" && i + 1 < argc) {
      if (!ParseFile(argv[++i], arrival)) return Usage();
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--frames" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 1, 10000000, frames)) return Usage();
    } else if (arg == "--frame-at" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 1, 100000, frameAt)) return Usage();
    } else if (arg == "--turns" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 1, 1000000, turns)) return Usage();
    } else if (arg == "--path" && i + 1 < argc) {
      if (!ParsePath(argv[++i], path)) return Usage();
    } else if (arg == "--walk") {
      walk = true;
    } else if (arg == "--strike") {
      strike = true;
    } else if (arg == "--character" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 0, ActorTypeCount - 1, character)) return Usage();
    } else if (arg == "--suspend-at" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 1, 1000000, suspendAt)) return Usage();
    } else if (arg == "--keys" && i + 1 < argc) {
      keys = argv[++i];
    } else if (arg == "--soak" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 1, 1000000, soak)) return Usage();
    } else if (arg == "--open-menu" && i + 1 < argc) {
      const std::string value = argv[++i];
      const size_t comma = value.find(',');
      if (comma == std::string::npos || !ParseNumber(value.substr(0, comma).c_str(), 0, 24, openMenu) ||
          !ParseNumber(value.substr(comma + 1).c_str(), -1000000, 1000000, openMenuParameter)) {
        return Usage();
      }
    } else if (arg == "--start" && i + 1 < argc) {
      // <floor script>,<x>,<y>
      const std::string value = argv[++i];
      const size_t first = value.find(',');
      const size_t second = first == std::string::npos ? first : value.find(',', first + 1);
      if (second == std::string::npos || !ParseNumber(value.substr(0, first).c_str(), 0, 9999, startScript) ||
          !ParseNumber(value.substr(first + 1, second - first - 1).c_str(), 0, 126, startX) ||
          !ParseNumber(value.substr(second + 1).c_str(), 0, 126, startY)) {
        return Usage();
      }
    } else if (arg == "--status-layout" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 0, 1, statusLayout)) return Usage();
    } else if (arg == "--picture" && i + 2 < argc) {
      long long at = 0;
      if (!ParseNumber(argv[++i], 0, kKeyScriptLastFrame, at)) return Usage();
      std::string picture;
      if (!ParseFile(argv[++i], picture)) return Usage();
      pictures.push_back({at, picture});
    } else if (arg == "--turn-at-enemy") {
      turnAtEnemy = true;
    } else if (arg == "--stop-time") {
      stopTime = true;
    } else if (arg == "--minimap") {
      minimap = true;
    } else if (arg == "--run-status") {
      runStatus = true;
    } else if (arg == "--drawn-before" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 0, kKeyScriptLastFrame, drawnBefore)) return Usage();
    } else if (arg == "--draw-from-floor-play") {
      drawFromFloorPlay = true;
    } else if (arg == "--low-end") {
      lowEnd = true;
    } else if (arg == "--cursors") {
      cursors = true;
    } else if (arg == "--with-partner") {
      withPartner = true;
    } else if (arg == "--partner" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 0, ActorTypeCount - 1, partner)) return Usage();
      withPartner = true;
    } else if (arg == "--partner-dolls") {
      partnerDolls = true;
    } else if (arg == "--walls") {
      walls = true;
    } else if (arg == "--census") {
      census = true;
    } else if (arg == "--shop") {
      shop = true;
    } else if (arg == "--continue") {
      continueRun = true;
    } else if (arg == "--abandon") {
      abandonRun = true;
    } else if (arg == "--kept") {
      kept = true;
    } else if (arg == "--actors") {
      actors = FrameActors::Samples;
    } else if (arg == "--floor-enemies") {
      actors = FrameActors::FloorEnemies;
    } else if (arg == "--data" && i + 1 < argc) {
      data = argv[++i];
    } else if (arg == "--run" && i + 1 < argc) {
      run = argv[++i];
      runGiven = true;
    } else {
      numbers.push_back(argv[i]);
    }
  }
  // The ranking read takes the run folder alone.
  if (ranking) {
    if (argc != (runGiven ? 4 : 2)) return Usage();
    return play_result::PrintRanking(run);
  }
  long long dungeon = 0, floor = 0, seed = 0;
  // The careful player takes its runs, first seed, arrival and the run folder alone.
  if ((runs > 0 || carefulSeed > 0 || !arrival.empty()) && !careful) return Usage();
  if (careful) {
    const int given =
        3 + (runGiven ? 2 : 0) + (runs > 0 ? 2 : 0) + (carefulSeed > 0 ? 2 : 0) + (arrival.empty() ? 0 : 2);
    if (argc != given || numbers.size() != 1 || !ParseNumber(numbers[0], 0, 9999, dungeon)) return Usage();
    if (chdir(run.c_str()) != 0) {
      std::fprintf(stderr, "orrin-play: the run folder %s cannot be entered\n", run.c_str());
      return 1;
    }
    VisitOptions options;
    options.dungeon = static_cast<int32_t>(dungeon);
    options.floor = 1;
    options.seed = static_cast<uint32_t>(carefulSeed > 0 ? carefulSeed : 1);
    options.headless = true;
    options.careful = true;
    options.runs = static_cast<int>(runs > 0 ? runs : 1);
    options.arrival = arrival;
    // The runs end themselves (a stalled or endless one is given up); the
    // frames of each run only guard against a stall outside floor play.
    options.frames = 2000000;
    return RunVisit(options);
  }
  if (numbers.size() != 3 || !ParseNumber(numbers[0], 0, 9999, dungeon) || !ParseNumber(numbers[1], 1, 9999, floor) ||
      !ParseNumber(numbers[2], 1, 0xFFFFFFFFll, seed)) {
    return Usage();
  }
  // The key script and the soak play through the player's own controller on the headless keyboard.
  // The title's run may take the script's keys in a window, as X key events, and
  // a pictured visit as headless ones; the soak's never.
  const bool atKeys = !keys.empty() || soak > 0;
  const bool windowKeys = title || !frame.empty();
  if (atKeys && (!visit || (!headless && (!windowKeys || soak > 0)) || turns > 0 || suspendAt > 0 || continueRun ||
                 (!keys.empty() && soak > 0))) {
    return Usage();
  }
  if (abandonRun && !continueRun) return Usage();
  if (runStatus && keys.empty()) return Usage();
  if ((slowSave > 0 || frameCostMs > 0 || scriptBudget > 0) && !visit) return Usage();
  // Pictures of a title run are drawn frames, taken while the script runs.
  if (!pictures.empty() && (!title || headless || keys.empty())) return Usage();
  if (drawnBefore >= 0 && pictures.empty() && frame.empty()) return Usage();
  // A chosen character plays a fresh game of the visit; a saved run keeps its own.
  if (character != GameData::kMainCharacter && (!visit || title || continueRun)) return Usage();
  // So does the partner taken along, and a start of its own.
  if (withPartner && (!visit || title || continueRun)) return Usage();
  if (partnerDolls && !withPartner) return Usage();
  if (startScript >= 0 && (!visit || title || continueRun)) return Usage();
  // The title's run is the game's own: none of the visit's stand-ins.
  if (title && (!visit || turns > 0 || suspendAt > 0 || continueRun || !frame.empty() || openMenu >= 0)) {
    return Usage();
  }
  // Low-end mode starts at the title's warning: only the title's run meets it.
  if (lowEnd && !title) return Usage();
  std::vector<KeyScriptStep> steps;
  if (!keys.empty()) {
    std::string error;
    if (!LoadKeyScript(keys, steps, error)) {
      std::fprintf(stderr, "orrin-play: %s\n", error.c_str());
      return 1;
    }
  }
  // Only the title's run is the whole program, whose window a script may close.
  if (!title && std::any_of(steps.begin(), steps.end(), [](const KeyScriptStep& step) { return step.close; })) {
    std::fprintf(stderr, "orrin-play: the script %s closes the window, which only a --title run may do\n",
                 keys.c_str());
    return 1;
  }
  // Only the title's run counts the frames of a story scene, which a script must count to read it.
  if (!title && std::any_of(steps.begin(), steps.end(), [](const KeyScriptStep& step) { return step.storyKeys; })) {
    std::fprintf(stderr, "orrin-play: the script %s reads the story scenes itself, which only a --title run may do\n",
                 keys.c_str());
    return 1;
  }
  // Only the title's watcher follows the floor's readiness that short waits end on.
  if (!title && std::any_of(steps.begin(), steps.end(), [](const KeyScriptStep& step) { return step.shortWaits; })) {
    std::fprintf(stderr, "orrin-play: the script %s shortens its waits, which only a --title run may do\n",
                 keys.c_str());
    return 1;
  }
  // Each picture is taken while the script runs, in the order given.
  for (size_t i = 0; i < pictures.size(); ++i) {
    const long long at = pictures[i].frame;
    const long long last = steps.empty() ? -1 : steps.back().frame;
    if (at >= last) {
      std::fprintf(stderr, "orrin-play: the picture at key frame %lld is not before the script's last step, at %lld\n",
                   at, last);
      return 1;
    }
    if (i > 0 && at <= pictures[i - 1].frame) {
      std::fprintf(stderr, "orrin-play: the picture at key frame %lld is not after the one before it, at %lld\n", at,
                   static_cast<long long>(pictures[i - 1].frame));
      return 1;
    }
  }
  if (visit) {
    // A lower budget stops a faulty script as the game's does, without running
    // millions of instructions under the sanitizers first.
    if (scriptBudget > 0) ScriptBudget::SetPerFrame(scriptBudget);
    // The game finds its data in its working folder.
    if (chdir(run.c_str()) != 0) {
      std::fprintf(stderr, "orrin-play: the run folder %s cannot be entered\n", run.c_str());
      return 1;
    }
    VisitOptions options;
    options.dungeon = static_cast<int32_t>(dungeon);
    options.floor = static_cast<int32_t>(floor);
    options.seed = static_cast<uint32_t>(seed);
    options.headless = headless;
    options.frames = static_cast<int>(frames);
    options.frameAt = static_cast<int>(frameAt);
    options.dump = dump;
    options.turns = static_cast<int>(turns);
    options.path = path;
    options.walk = walk;
    options.strike = strike;
    options.character = static_cast<int16_t>(character);
    options.suspendAt = static_cast<int>(suspendAt);
    options.continueRun = continueRun;
    options.abandonRun = abandonRun;
    options.kept = kept;
    options.walls = walls;
    options.census = census;
    options.shop = shop;
    if (suspendAt > 0 && turns < suspendAt) options.turns = static_cast<int>(suspendAt);
    options.keys = std::move(steps);
    options.scripted = !keys.empty();
    options.soak = static_cast<int>(soak);
    options.openMenu = static_cast<int32_t>(openMenu);
    options.openMenuParameter = static_cast<int32_t>(openMenuParameter);
    options.statusLayout = static_cast<int32_t>(statusLayout);
    options.turnAtEnemy = turnAtEnemy;
    options.stopTime = stopTime;
    options.startScript = static_cast<int32_t>(startScript);
    options.start = {static_cast<int>(startX), static_cast<int>(startY)};
    options.minimap = minimap;
    options.runStatus = runStatus;
    options.drawFromFloorPlay = drawFromFloorPlay;
    options.drawnBefore = drawnBefore;
    options.cursors = cursors;
    options.lowEnd = lowEnd;
    options.withPartner = withPartner;
    options.partner = static_cast<int16_t>(partner);
    options.partnerDolls = partnerDolls;
    options.title = title;
    options.slowSave = std::chrono::milliseconds(slowSave);
    options.frameCostMs = static_cast<int>(frameCostMs);
    options.pictures = std::move(pictures);
    // Turns, scripts and the soak end the run themselves; the frames only guard against a stall.
    if (options.turns > 0 && frames == 0) options.frames = options.turns * 40 + 20000;
    if (options.scripted && frames == 0) {
      options.frames = static_cast<int>((options.keys.empty() ? 0 : options.keys.back().frame) + 20000);
    }
    if (options.soak > 0 && frames == 0) options.frames = static_cast<int>(std::min(soak * 600 + 20000, 600000020ll));
    options.frame = frame;
    return RunVisit(options);
  }
  if (!SampleFloor::MountData(data)) {
    std::fprintf(stderr, "orrin-play: the archives of %s could not be mounted\n", data.c_str());
    return 1;
  }
  if (!frame.empty() && !visit) {
    return WritePlayFrame(static_cast<int32_t>(dungeon), static_cast<int32_t>(floor), static_cast<uint32_t>(seed), frame,
                          actors);
  }
  if (!dump) return RunPlayView(static_cast<int32_t>(dungeon), static_cast<int32_t>(floor), static_cast<uint32_t>(seed));

  SampleFloor sample;
  std::string error;
  if (!sample.Open(static_cast<int32_t>(dungeon), static_cast<int32_t>(floor), static_cast<uint32_t>(seed), error)) {
    std::fprintf(stderr, "orrin-play: %s\n", error.c_str());
    return 1;
  }
  const std::string text = DumpFloor(sample.Map());
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "orrin-play: the dump could not be written\n");
    return 1;
  }
  return 0;
}
