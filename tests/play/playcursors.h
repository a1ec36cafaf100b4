#pragma once
// orrin-play --cursors: a transcript line whenever a cursor the player's keys
// move changes, so that a key script can show that each of its key presses
// was taken: "title: cursor <entry>" (the title menu's), "slots: slot <n>"
// (the save slot window's, 1 or 2, while it is up), "story: cursor
// <answer>" (a story question's), "inventory: cursor <row> <item name>"
// (the inventory's, row counted from 0), "choices: cursor <answer>" (the
// floor's select list, as a talk's question opens it) and "backlog: rows <n>,
// scroll <s>" (the configuration menu's message backlog, rows up from the
// newest).
// Main thread only.
#include <cstdint>
#include <string>

class CAdventureSystem;
class CDungeon;
class CTitleScene;

namespace play_cursors {

// What was noted last; a fresh record for each scene.
struct CursorNotes {
  int32_t titleEntry = -1;
  int32_t slot = -1;
  int32_t storyCursor = -1;
  int32_t inventoryRow = -1;
  int32_t choiceCursor = -1;
  int32_t backlogScroll = -1;
};

// The title's menu and slot window (nothing before the title is ready).
void NoteTitle(const CTitleScene& title, CursorNotes& noted);
// A story scene's question and the dungeon's inventory.
void NoteStory(CAdventureSystem& story, CursorNotes& noted);
void NoteInventory(const CDungeon& dungeon, CursorNotes& noted);
void NoteChoices(const CDungeon& dungeon, CursorNotes& noted);
void NoteBacklog(const CDungeon& dungeon, CursorNotes& noted);

}  // namespace play_cursors
