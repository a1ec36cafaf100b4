#pragma once
// The take-over of the earlier title's save. A player who starts this game
// with neither save slot holding a file but has played the series' earlier
// title on this machine gets that title's progress as this game's first
// save. The title scene runs the step in each frame of its readiness pass:
//
//   switch (EarlierSave::TryTakeOver(saveExists, accept)) {
//     case EarlierSave::Outcome::Accepted: checkRequested = false; return;  // check the slots again
//     default: break;  // go on as for a new player
//   }
//
// The only place looked at is {Documents}/My Games/ZEP PC/g00.sav (Documents
// is $XDG_DATA_HOME here, vx::getSpecialFolder). Its bytes are read whole and
// handed to `accept`, which stands for the save manager: it decodes them and,
// when it takes them, queues the write of slot 1 and answers true (HandOver
// is that acceptor over the game's save manager). Every
// failure ends the step without a take-over and the game starts as if there
// were no earlier save; an absent file is the usual case and is not logged,
// a file that is there but cannot be read is logged once. Main thread only
// (it reads the file in the frame; the file is small and read once a start).
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "vx/text/wstring.h"

class CSaveManager;

namespace EarlierSave {

// The earlier title's save; empty when there is no documents folder.
vx::WString GetPath();

enum class ReadResult {
  NoFile,  // nothing there, or something that is not a regular file (a folder)
  Failed,  // there but not read: refused open, size unknown or too large, short read (logged)
  Read,
};
// The file at `path` read whole into `bytes` (an empty file gives no bytes and
// counts as read). `bytes` is emptied first whatever the result. A file larger
// than any save (SaveImage::kMaxPayload) is refused before anything is
// allocated.
ReadResult ReadWhole(vx::WStringView path, std::vector<uint8_t>& bytes);

enum class Outcome {
  SaveExists,  // a save of this game: the earlier title's file is not looked at
  NoFile,
  ReadFailed,
  Refused,   // read, but `accept` is empty or turned the bytes down
  Accepted,  // the slot check must run again: it finds the new save
};
// Decodes the earlier title's bytes into this game's state and queues the slot
// write; true when it took them.
using AcceptFn = std::function<bool(std::span<const uint8_t> bytes)>;

// One try, as the readiness pass makes it. `saveExists`: a slot of this game
// holds a file. An empty `accept` refuses every file.
Outcome TryTakeOver(bool saveExists, const AcceptFn& accept);

// The try with the save manager as the acceptor: slot 1 (savedata1) becomes
// the current slot, the records are rebuilt from the earlier title's bytes
// and, when they were, the slot's write is queued. Called while neither slot
// holds a file. (Built apart from the search: inherithandover.cpp.)
Outcome HandOver(CSaveManager& saves);

}  // namespace EarlierSave
