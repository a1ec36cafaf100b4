#pragma once
// ActorServices: what the actor asks of the game around it (the dungeon
// visit, its floor, the floor's item manager, the game state) without calling
// up into those layers. The game manager installs the hooks when it starts and
// the dungeon visit those of the floor while a floor exists; an absent hook
// answers as outside any dungeon (no items, no landform, no floor drops, no
// barrage stock). Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CActor;
class CTextureContainer;
class CTextureSet;
struct SpriteSheetFrame;
class GameData;
class PlayRecord;
class IItemImpl;
struct ItemTableEntry;

// What a floor gives its new enemies to carry.
struct FloorDropRules {
  int normalRate = 0;  // percent: an entry of item list row 0
  int lupsyRate = 0;   // percent: a money-bag item
  int powerRate = 0;   // percent: an entry of item list row 2
  // A weighted entry of the floor's item list row; null for none.
  std::function<const ItemTableEntry*(int row)> pick;
};

// A look the object manager keeps for several actors: its sheet's textures
// and frame list.
struct SharedActorLook {
  const CTextureSet* textures = nullptr;
  const std::vector<SpriteSheetFrame>* frames = nullptr;
};

struct ActorServices {
  // The floor item manager's item of a save id; null for none.
  std::function<IItemImpl*(int32_t id)> findItem;
  // The floor item manager's CreateFromItemDesc: a new item it owns, or null.
  std::function<IItemImpl*(const ItemTableEntry& entry)> createFromItemDesc;
  // The floor's random curse on a new item.
  std::function<void(IItemImpl* item)> applyRandomCurse;
  // The landform type on the actor's cell; negative for none.
  std::function<int(const CActor& actor)> landformUnder;
  // The current floor's index (0 on the first floor).
  std::function<int()> floorIndex;
  // The floor's drop rules; none outside a dungeon, in a puzzle dungeon or
  // on a floor without "enable_dropitem".
  std::function<std::optional<FloorDropRules>()> floorDrops;
  // Whether the run reveals stealthy actors (run state flag bit 2).
  std::function<bool()> stealthRevealed;
  // Whether the run's time is stopped (run state flag 0x4000): every actor
  // but the player stands still.
  std::function<bool()> timeStopped;
  // The shared scapegoat name the object manager keeps.
  std::function<std::string()> scapegoatName;
  // The player character's look the object manager keeps, drawn for actors
  // with the scapegoat look; none while no sheet is bound.
  std::function<std::optional<SharedActorLook>()> scapegoatLook;
  // The game-speed factor (1 without a game); standing motions are slowed by it.
  std::function<float()> gameSpeed;
  // Whether any virtual key is held in this frame.
  std::function<bool()> anyKeyHeld;
  // Whether a conversation scene of the dungeon's adventure system runs.
  std::function<bool()> conversationRunning;
  // The slot's play record (best levels); null without a game.
  std::function<PlayRecord*()> playRecord;
  // Unlocks a trophy at once.
  std::function<void(int trophy)> unlockTrophy;
  // The visit's HUD takes the look of that actor type (a character that
  // changes her form mid-floor); none outside a visit.
  std::function<void(int32_t actorType)> changeHudActor;
  // The game manager's mode flags; none answers 0. Bit 0 holds back the
  // follow-up strike of a skill that draws its target near.
  std::function<uint32_t()> gameModeFlags;
  // The texture container the floor objects' looks come from (actors and
  // their condition icons, landforms, lying items); the game's start-up hands
  // its own in. Null: none, the objects take no pictures.
  CTextureContainer* textures = nullptr;
  // The game-state record (the party's barrage stock); null without a game.
  GameData* gameData = nullptr;
  // Whether a dungeon is being played (the barrage cap of GameData::SetPower).
  bool inDungeon = false;

  static ActorServices& getInstance();
};
