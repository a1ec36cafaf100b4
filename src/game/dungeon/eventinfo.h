#pragma once
// EventInfo: the plain description of an event that a cell owns in its event
// slot, or a game object in one of its seven event slots (ObjectEventMode).
// Floor scripts fill it through the "Dungeon" library; when the event fires,
// an event action builds the running kind from a copy of it (events.h), so a
// description may be a temporary. TeleporterInfo adds where a teleporter sends
// the player. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>

// What an event does (scripts: eEventType). The character types, Partner and
// Player describe conversations that have no running kind.
enum class eEventType : int32_t {
  CallScript = 0,
  Stair = 1,
  RouteSelect = 2,
  Cashbox = 3,
  Storage = 4,
  Pellidor = 5,
  Sulvarde = 6,
  Suvanne = 7,
  Brisvane = 8,
  Pelk = 9,
  Dovrenne = 10,
  Bartolk = 11,
  Bendrel = 12,
  Marvosse = 13,
  Talvo = 14,
  Mornstel = 15,
  Frelka = 16,
  Drusk = 17,
  Gandrel = 18,
  Dolvane = 19,
  Partner = 20,
  Player = 21,
  ConfirmDialog = 22,
  ExtraRoute = 23,
  OpenMenu = 24,
  Teleporter = 25,
  Npc = 26,
};
inline constexpr int32_t EventTypeCount = 27;  // "MaxEvent"

// When a cell's event fires (scripts: eEventMode, which also names the
// object slots of ObjectEventMode under the same values).
enum class eEventMode : int32_t { OnCell = 0, Talk = 1 };
// The number of names eEventMode publishes ("MaxMode"): two cell modes and
// the seven object slots.
inline constexpr int32_t EventModeNameCount = 9;

struct EventInfo {
  static constexpr size_t kDialogTextSize = 256;

  virtual ~EventInfo() = default;

  // Copies a text into the dialog text, always terminated; a text beyond
  // kDialogTextSize - 1 bytes is cut between two characters. False when it was cut.
  bool SetText(const char* text);
  bool IsType(eEventType t) const { return type == static_cast<int32_t>(t); }

  int32_t type = -1;            // eEventType
  int32_t mode = -1;            // eEventMode for a cell; the slot (ObjectEventMode) for an object
  std::string firstText;        // the Lua function to run (a teleporter's optional script)
  std::string secondText;       // the function run after a conversation
  int32_t itemCategory = -1;    // item events: the item's category; Stair: the stair category
  int32_t itemType = -1;        // item events: the item's type; Stair: the stair's type
  int32_t levelGain = 0;        // TakeExp: levels gained (possibly 0)
  int32_t expGain = 0;          // TakeExp: experience gained
  int32_t dialogValue = 0;      // ConfirmDialog: the dungeon of Yes; ExtraRoute: the menu parameter
  int32_t routeValue = 0;       // RouteSelect: the menu parameter
  int16_t menu = -1;            // OpenMenu: the menu (eMenuType)
  int16_t menuParameter = -1;   // OpenMenu: its parameter
  char dialogText[kDialogTextSize] = {};  // ConfirmDialog: the question
};

// A teleporter cell: fires on stepping and sends the player to a floor layout.
struct TeleporterInfo : EventInfo {
  TeleporterInfo(int32_t destination, int32_t column, int32_t row, int32_t direction);

  int32_t GetDestination() const { return destination_; }
  void GetPosition(int32_t& column, int32_t& row) const {
    column = column_;
    row = row_;
  }
  int32_t GetDirection() const { return direction_; }

 private:
  int32_t destination_;
  int32_t column_;
  int32_t row_;
  int32_t direction_;  // -1: the layout's default
};
