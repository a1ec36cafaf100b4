#pragma once
// The kinds of game action and their type ids, as GetType answers them. The
// ids are fixed: the action manager merges moves by them and callers remove
// queued actions by them. Kinds of the move base (CellMove, Swap) join the
// batch of the action queued before them; every other kind is sequential.
#include <cstdint>

enum class eActionType : int32_t {
  None = -1,             // the bases themselves (CAction, ActAction, MoveAction)
  CellMove = 0,          // an actor walks along a path of cells; one actor's moves merge (move base)
  Swap = 1,              // two actors exchange their cells (move base)
  Talk = 2,              // starts another actor's talk script
  Event = 3,             // runs an event attached to a cell, an object or an actor
  Shop = 4,              // conversation with a shopkeeper
  Attack = 5,            // an actor performs an attack method
  Warp = 6,              // moves objects instantly to other cells
  Demise = 7,            // plays out the deaths of a resolution pass
  LevelUp = 8,           // level changes and experience settlement
  Revive = 9,            // brings a dead actor back
  UseItem = 10,          // an actor uses an item
  PutItem = 11,          // an actor lays an item at its feet
  ExchangeItem = 12,     // an inventory item changes places with the item under the actor
  Equip = 13,            // equipping and unequipping
  SukimaInsert = 14,     // puts items into a container (sukima)
  SukimaRetrieve = 15,   // takes items out of containers
  Throw = 16,            // throw of an item
  DropItem = 17,         // an item falls onto the floor near a cell
  BlowOut = 18,          // knock-back of objects
  Caution = 19,          // turn-limit warning
  Burnout = 20,          // an actor bursts into flames
  CollectItem = 21,      // an actor picks up an item
  CutIn = 22,            // a character's full-screen cut-in
  Judgement = 23,        // strikes a caught shoplifter
  Detonate = 24,         // explosion on a square of cells
  Spawn = 25,            // an actor is spawned on a cell
  // 26 names no kind.
  PlayAnimation = 27,    // plays a scripted screen animation and waits for it
  OrbInvoke = 28,        // fires the effect of an orb
  SplashDamage = 29,     // spreads a share of a hit's damage around the target
  CmdAction = 30,        // one-off command sequence of a skill, trap, landform, condition, shop or menu
  DownKnife = 30,        // a character's knife skill; shares its id with CmdAction
  BattleMatching = 31,   // versus screen of a boss fight
  GachaAnimation = 32,   // scripted gacha presentation
  Focus = 33,            // pans the camera to a point and back
};
