#pragma once
// File ids, whole-file loading and sprite-sheet frame lists over the game
// file system.
#include <cstdint>
#include <string>
#include <vector>

#include "game/resource/spritesheet.h"

// A set of files: a whole file group (subgroup -1), or one subgroup of it.
struct FileId {
  int32_t group = -1;
  int32_t subgroup = -1;

  FileId() = default;
  FileId(const FileId&) = default;
  FileId& operator=(const FileId&) = default;
  ~FileId() { reset(); }

  void reset() {
    group = -1;
    subgroup = -1;
  }
  bool set(int32_t newGroup, int32_t newSubgroup) {
    group = newGroup;
    subgroup = newSubgroup;
    return true;
  }
  // The number of files of the set; 0 for an unset id.
  int32_t getCount() const;
};

// The whole (unpacked) file `entry` of the set in a buffer from malloc (free
// it with free), its byte count stored through size. Null, with size not
// written, when size is null or the file can't be opened.
void* LoadFileToMemory(const FileId& id, int32_t entry, int32_t* size);

// The frame list of sprite sheet n (entry 0 of subgroup n of "actor_tp.cat");
// empty, and false, when it is missing or unreadable (a refused one is
// logged with its reason; a missing one is for the caller to name). With
// `failure` set nothing is logged and the reason is kept there.
bool LoadSpriteSheet(int32_t sheet, std::vector<SpriteSheetFrame>& frames, std::string* failure = nullptr);
