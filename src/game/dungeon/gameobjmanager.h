#pragma once
// CGameObjManager: owns every object of the current floor. It keeps one list
// per object type in creation order, finds objects by handle, updates them
// once a frame, parks released objects until a safe point destroys them, and
// draws them in depth order through the camera. One manager for the program
// (GetInstance); main thread only.
//
// Objects are released, never deleted by game logic: a released object stays
// readable on the pending list until DestroyReleased or ReleaseAll.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/singleton.h"
#include "game/dungeon/binaryheap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/gameobj.h"
#include "game/resource/spritesheet.h"

class CActor;
class CEffect;
class CDungeonCamera;
class CDungeonMap;
class CItem;
class CLandform;
class CTextureContainer;
class CTextureSet;
class IItemImpl;

// What the manager needs of the delayed-message queue: dropping the messages
// addressed to an object that goes.
class IDelayedMessageFilter {
 public:
  virtual ~IDelayedMessageFilter() = default;
  // kind -1 = every kind.
  virtual void RemoveFor(int handle, int kind) = 0;
};

// An intrusive list of objects linked through their own list links.
struct ObjectList {
  IGameObj* head = nullptr;
  IGameObj* tail = nullptr;
  int32_t count = 0;

  struct Iterator {
    IGameObj* obj;
    IGameObj* operator*() const { return obj; }
    Iterator& operator++();
    bool operator!=(const Iterator& other) const { return obj != other.obj; }
  };
  Iterator begin() const { return {head}; }
  Iterator end() const { return {nullptr}; }
};

// True when b is drawn before a: actors sort by pixel y (ties by y + x), other
// objects as if they stood 85 pixels down their cell.
bool DrawDepthOrder(const IGameObj* a, const IGameObj* b);

// The draw heap's order: the object drawn first on top.
struct DrawHeapOrder {
  static bool After(const IGameObj* a, const IGameObj* b) { return DrawDepthOrder(a, b); }
  static void Placed(const IGameObj*, int32_t) {}
};

// A binary heap in draw order, reused every frame.
using DrawHeap = BinaryHeap<IGameObj*, DrawHeapOrder>;

class CGameObjManager {
 public:
  static CGameObjManager* GetInstance() { return Orrin::System::singleton<CGameObjManager>::getInstance(); }
  static CGameObjManager* FindInstance() { return Orrin::System::singleton<CGameObjManager>::findInstance(); }
  static void DestroyInstance() { Orrin::System::singleton<CGameObjManager>::destroyInstance(); }

  // Floor set-up: takes the floor, builds the scapegoat name and the player
  // look for the game's current player character, and makes the draw heap
  // anew. Also lets the actors reach the name and the look.
  bool Initialize(CDungeonMap* map);
  CDungeonMap* GetMap() const { return map_; }

  // The scapegoat name for the actor type and, only when that type's sheet
  // differs from the one bound, the player look. Run when the player
  // character changes.
  void RefreshPlayerLook(int actorType);
  // The name of actors that carry the scapegoat look.
  const std::string& GetScapegoatName() const { return scapegoatName_; }
  // The player character's sheet, drawn for actors with the scapegoat look;
  // null before the first set-up. Its subgroup is -1 while no sheet is bound.
  const CTextureSet* GetPlayerLook() const { return playerLook_.get(); }
  const std::vector<SpriteSheetFrame>& GetPlayerLookFrames() const { return playerLookFrames_; }

  // A new actor on the floor map, complete: status, controller, behaviour and
  // standing animation facing South. A texture id above 0 replaces its own.
  CActor* CreateActor(int category, int actorType, int rank, int level, int textureId);
  // A map item around the item (may be null), attached to the manager's floor.
  CItem* CreateItem(IItemImpl* impl);
  // A map item around a new item of the kind from the floor's item manager;
  // null when no item can be made.
  CItem* CreateItemOfKind(int category, int type);
  // An effect of the type: draw layer 1, pixel offset (0, 0), centre (0.5, 0.5).
  CEffect* CreateEffect(int type);
  // A set-up landform of the type (eLandformType), on no cell yet; null for a
  // number that is no landform type.
  CLandform* CreateLandform(int type);
  // Takes ownership of an object made by one of the creators and appends it to
  // the list of its type.
  IGameObj* Append(IGameObj* obj);

  // An object on none of the lists (made outside the manager) is left alone.
  void Release(IGameObj* obj);
  void DestroyReleased(IDelayedMessageFilter* queue);
  void ReleaseAll(bool keepParty);

  IGameObj* FindByHandle(int handle) const;
  int CountActors(int category, int actorType) const;
  int CountItems(int category, int type) const;
  const ObjectList& GetList(eGameObjType type) const { return lists_[static_cast<int>(type)]; }
  const ObjectList& GetPending() const { return pending_; }

  void Update(float frameTime);

  // The reveal flag: stealthy actors and hidden traps are drawn.
  void SetReveal(bool reveal) { reveal_ = reveal; }
  void DrawObjects(Orrin::Graphics::IOrrinSpriteDraw* drawer, const CDungeonCamera& camera);
  void DrawPopups(Orrin::Graphics::IOrrinSpriteDraw* drawer, const CDungeonCamera& camera);
  void DrawScreenEffects(Orrin::Graphics::IOrrinSpriteDraw* drawer, const CDungeonCamera& camera);
  const DrawHeap& GetDrawHeap() const { return heap_; }

 private:
  friend class Orrin::System::singleton<CGameObjManager>;
  CGameObjManager();
  ~CGameObjManager();

  // Binds the player look to the sheet and reads its frames; a negative sheet
  // leaves it unbound.
  void BindPlayerLook(int sheet);

  static void Unlink(ObjectList& list, IGameObj* obj);
  static void Link(ObjectList& list, IGameObj* obj);
  void Destroy(IGameObj* obj);
  // Effects that follow an object that goes stop following it.
  void Unfollow(const IGameObj* obj);
  bool VisibleInDark(const IGameObj* obj) const;
  bool ActorDrawable(const CActor* actor, int layer, const struct ViewRect& view) const;
  bool ItemShownOnGround(const CItem* item, int layer, const struct ViewRect& view) const;
  static bool Overlaps(const IGameObj* obj, const struct ViewRect& view);

  CDungeonMap* map_ = nullptr;
  ObjectList lists_[GameObjTypeCount];
  ObjectList pending_;
  DrawHeap heap_;
  bool reveal_ = false;
  std::string scapegoatName_;
  // The container the player look was made on: a look is made anew when the
  // actors' container changes.
  CTextureContainer* lookTextures_ = nullptr;
  std::unique_ptr<CTextureSet> playerLook_;
  std::vector<SpriteSheetFrame> playerLookFrames_;
};

// The first size of the draw heap; it doubles when full.
inline constexpr int DrawHeapInitialCapacity = 1024;
