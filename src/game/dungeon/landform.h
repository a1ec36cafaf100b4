#pragma once
// CLandform: a floor feature standing on one cell (a bog, a fire, a current
// of air...), a game object of kind Landform. Everything that differs between
// kinds lives in its ILandformImpl, made from the landform type at set-up.
// The landform itself draws two animated layers from the landform table
// (landformtable.h) and turns the hooks the turn cycle, the item actions and
// the attacks call into CCmdAction steps on the action manager, so that a
// reaction plays out like any other action. Main thread only.
//
// The landform owns its implementation. A kind hook that answers false leaves
// no action behind; what it changed directly (conditions applied at once, the
// landform released) stands.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/dungeon/gameobj.h"
#include "game/dictionaries/landformtable.h"
#include "game/resource/texturehandle.h"

class CActor;
class CCell;
class CCommandController;
class CDungeonMap;
class CItem;
class CLandform;
struct DeadInfo;

class ILandformImpl {
 public:
  explicit ILandformImpl(CLandform* owner = nullptr) : owner_(owner) {}
  virtual ~ILandformImpl() = default;
  ILandformImpl(const ILandformImpl&) = delete;
  ILandformImpl& operator=(const ILandformImpl&) = delete;

  virtual void Setup() {}
  virtual void OnPlaced() {}
  // "const_g_pszLandformName_<type>".
  virtual std::string GetName() const;
  virtual void OnActorsDied(const std::vector<DeadInfo>&) {}
  virtual bool OnThrownItemLands(CCommandController&, CItem*, CActor*, int, float) { return false; }

  // The hooks that run as actions: push the reaction's steps and answer true
  // to play them, false when there is nothing to show.
  virtual bool AffectObject(CCommandController&, IGameObj*) { return false; }
  virtual bool OnObjectLeave(CCommandController&, IGameObj*) { return false; }
  virtual bool UpdateTurn(CCommandController&, IGameObj*) { return false; }
  virtual bool OnActionKey(CCommandController&, IGameObj*) { return false; }
  virtual bool OnAttacked(CCommandController&, IGameObj*) { return false; }
  virtual bool OnBroken(CCommandController&, IGameObj*) { return false; }

  virtual bool IsPassable() const { return true; }
  virtual bool IsShotPassable() const { return true; }
  virtual bool AcceptsItem() const { return true; }
  virtual bool IsThrowPassable() const { return true; }
  virtual bool CatchesThrownItems() const { return false; }
  // True: a strike or shot at the cell reaches the landform and runs its
  // OnAttacked.
  virtual bool IsBreakable() const { return false; }
  virtual bool TakesActionKey() const { return false; }
  virtual bool IsBarragePassable() const { return true; }
  // True: the landform also reacts to floating actors.
  virtual bool TriggersAt(int, int) const { return false; }
  virtual bool CanBeAttacked(const IGameObj*) const { return false; }
  virtual bool GetCustomBounds(BoundsRect&, const FloatPoint&) const { return false; }
  virtual void UpdateFrame(float) {}
  // True when the kind drew the standing layer itself.
  virtual bool DrawCustom(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) { return false; }

  CLandform* GetOwner() const { return owner_; }

 private:
  friend class CLandform;
  CLandform* owner_;
};

// One animated layer of a landform as drawn.
struct LandformLayer {
  uint8_t active = 0;
  float time = 0.0f;    // seconds into the animation
  float period = 0.0f;  // seconds of one cycle
  float pivotX = 0.5f;  // fractions of the frame
  float pivotY = 0.5f;
  int16_t width = 100;  // drawn size, pixels
  int16_t height = 100;
  int16_t offsetX = 50;  // added to the object's position
  int16_t offsetY = 50;
};

class CLandform : public IGameObj {
 public:
  // The hooks that run as actions.
  using Hook = bool (ILandformImpl::*)(CCommandController&, IGameObj*);

  CLandform() = default;
  // A landform around a kind made elsewhere (tests, the encyclopedia).
  explicit CLandform(std::unique_ptr<ILandformImpl> impl);
  ~CLandform() override;

  eGameObjType GetGameObjType() const override { return eGameObjType::Landform; }
  std::string GetName() const override;
  void Update(float frameTime) override;
  void Draw(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) override;
  void GetBounds(BoundsRect& out, const FloatPoint& position) const override;
  bool IsStopAnim() const override { return false; }
  void SetAnim(int) override {}

  // Binds the floor, makes the kind for the type, lays out and starts the
  // layers, takes the texture and runs the kind's Setup. The type is set first.
  void Setup(CDungeonMap* map);
  // The kind for the current type; null outside 0..30.
  std::unique_ptr<ILandformImpl> CreateImpl();
  // Once it stands on its cell.
  virtual void OnPlaced();
  // The ground layer (layer 1), drawn in the floor's ground pass.
  virtual void DrawSprite(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera);
  // Each layer from the type's row: period, and a start time drawn from the
  // game generator (one draw per animated layer).
  void InitLayers();
  // Takes texture (group 9, id) in place of the held one; 0xFFFF keeps it.
  void SetTexture(uint16_t textureId);
  // Takes the type's texture id plus the offset (one of a kind's pictures);
  // nothing for a type without a texture.
  void SetFrameOffset(int offset);

  // The action wrappers: each queues one action running the hook with the
  // subject and answers whether it stayed queued (the hook answered true).
  // TakePlayerStrike answers whether the strike went to the landform.
  bool OnLandformHookA(IGameObj* player);
  bool AffectObject(IGameObj* object);
  bool OnObjectLeave(IGameObj* object);
  bool TakeHit(IGameObj* attacker);
  // Only the player character's strike or shot breaks a landform that can be attacked.
  bool TakePlayerStrike(IGameObj* attacker);
  bool QueueTurnUpdate();
  bool CatchThrownItem(CCommandController& commands, CItem* item, CActor* thrower, int range, float delay);
  void CallImplSlot6(const std::vector<DeadInfo>& deaths);

  ILandformImpl* GetImpl() const { return impl_.get(); }
  CDungeonMap* GetMap() const { return map_; }
  void SetMap(CDungeonMap* map) { map_ = map; }
  // The landform's kind (eLandformType); -1 until the floor sets it.
  int32_t GetLandformType() const { return landformType_; }
  void SetLandformType(int32_t type) { landformType_ = type; }
  bool IsType(eLandformType type) const { return landformType_ == static_cast<int32_t>(type); }
  // Layer 0 (the standing one) or 1 (the ground one). Any other index is
  // refused, logged once for the landform: the answer is then a blank spare
  // layer that is never drawn.
  LandformLayer& GetLayer(int index);
  const LandformLayer& GetLayer(int index) const;
  TextureEntry* GetTexture() const { return texture_.get(); }

 private:
  bool QueueHook(Hook hook, IGameObj* subject);
  bool IsLayerIndex(int index) const;
  void DrawAnimLayer(const LandformTypeInfo& row, const LandformFrameAnim& anim, const LandformLayer& layer,
                     Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera);

  TextureHandlePtr texture_{nullptr};  // empty until SetTexture gives it the services' container
  CDungeonMap* map_ = nullptr;
  std::unique_ptr<ILandformImpl> impl_;
  int32_t landformType_ = -1;
  LandformLayer layers_[2];
  LandformLayer spareLayer_;
  mutable bool layerRefusalLogged_ = false;
};

// The landform standing on the cell, with its kind; null for none, or for one
// already released (it leaves the cell later).
CLandform* LiveLandformOn(const CCell* cell);

// The frame an animation shows after `time` seconds.
int LandformAnimFrame(const LandformFrameAnim& anim, float time);
