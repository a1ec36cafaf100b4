#pragma once
// The end of a run as the title's whole-program run sees it (orrin-play
// --visit --title), written to the transcript:
//   "result: open, outcome <RunOutcome name>, dungeon <d>, turns <t>, score <s>"
//       when the result summary menu opens, from the result its screen shows;
//   "result: screen ready" once the screen's appear sequence has finished (or
//       was skipped) and it takes the confirm key;
//   "result: retry question" when the menu asks whether to play the route
//       again, and "result: retry answered Yes|No|cancelled" when it is gone;
//   "result: closed" once the menu has closed;
//   "hook: <name>, menus open <n>" when the dungeon calls its closing hook
//       "retrieve_items" or "endgame", <n> counting the menus not closed, the
//       dialog and the select list while shown.
// The hooks are traced by wrapping the dungeon's own Lua globals once its
// floor exit has begun; a hook the scripts leave undefined is traced by a
// stand-in that does nothing else, as the undefined hook would.
//
//   orrin-play --ranking [--run <folder>]
// reads savedata1.sav of the home folder (XDG_DATA_HOME) through the game's
// own save manager, in the run folder's title (its appconf.json), and writes
// each ranked result of the slot's play record, best first per dungeon:
//   "ranking: dungeon <d>, place <p>, outcome <RunOutcome name>, turns <t>,
//    score <s>, floor <f>, killer <actor type>"
// and then "ranking: <n> results". 1 when the slot cannot be read or decoded.
#include <cstdint>
#include <string>

class CDungeon;
enum class RunOutcome : int16_t;

namespace play_result {

// The outcome's enumerator name ("Defeated", "Cleared"...).
const char* OutcomeName(RunOutcome outcome);

// What the transcript said last of one dungeon's result menu.
class ResultWatch {
 public:
  // Once a frame while the dungeon scene runs, after the frame's update.
  void OnFrame(CDungeon& dungeon, int64_t keyFrame);

 private:
  bool open_ = false;
  int32_t screenState_ = -1;
  bool asking_ = false;
};

int PrintRanking(const std::string& runFolder);

}  // namespace play_result
