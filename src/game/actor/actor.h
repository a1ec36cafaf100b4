#pragma once
// CActor: the game object of every creature on a floor (the player, partners,
// non-player characters, enemies and bosses). It adds to IGameObj the status
// block (ActorParams, its base), three equipment slots, an inventory, the
// queries every rule asks (alive, ally, hostile, names), the status worked
// out from the status data and what it wears, and its save record.
//
// What it needs from the game around it comes through ActorServices
// (actorservices.h); without them it answers as outside any dungeon.
// Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/actor/actoranimdef.h"
#include "game/actor/actorparams.h"
#include "game/actor/actorvoice.h"
#include "game/actor/damagepopup.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/gameobj.h"
#include "game/resource/spritesheet.h"
#include "game/resource/texturehandle.h"
#include "game/resource/textureset.h"

class BinaryReader;
class BinaryWriter;
class CDungeonMap;
class CInventory;
class DungeonRunRecord;
class IActorController;
class IActorImpl;
class IItemImpl;
struct EquipOverlaySet;
struct EffectTableRow;
struct ActorStatusData;
struct DeadInfo;
struct ReactionRecord;
struct ItemTableEntry;

// The 60 condition types, in the order of the save record and the scripts.
enum class eConditionType : int {
  Confusion, Drunk, Quick, Quick2, Slow, Blind,
  Trip, Sleep, Freeze, Flaccid, Debility, Strong,
  Invincible, Scapegoat, Berserk, Good, Bad, Armor,
  Stealth, Sheltered, Dozing, Slumber, Hibernation, Unhinged,
  Melancholic, StealthEx, Neurotoxin, Bind, Silence, Sealed,
  CounterGrudge, CounterCurse, MightyGuard, StandLongUse, Speedrun, Strengthening,
  Hardening, Amnesia, Float, Revival, Superhard, Soften,
  Weaken, Curse, Pygmy, Activity, HardDrinker, BloodFeeding,
  ThreeStepKiller, Giant, Poisoning, Regenerate, Sleepless, Mute,
  LightCover, Flower, Critical, Purify, RaceKiller, PIrreversible,
};
inline constexpr int ConditionTypeCount = 60;
static_assert(static_cast<int>(eConditionType::PIrreversible) == ConditionTypeCount - 1);

inline constexpr int EquipSlotCount = 3;
enum class eEquipSlot : int { Weapon = 0, Shield = 1, Amulet = 2 };
// The barrages the party may hold before orbs and characters change it.
inline constexpr int kBaseMaxBarrage = 30;

// Excess raises a cost by its rate, Economy lowers it (100 or more: free),
// rounded up.
uint32_t ScaleBarrageCost(uint32_t cost, uint32_t excess, uint32_t economy);

class CActor : public IGameObj, public ActorParams {
 public:
  // Defaults of the status block; an empty bag owned by the actor; no status
  // data read yet.
  CActor();
  // Takes off what it wears (without recalculation per slot), deletes the
  // bag's items and the bag.
  ~CActor() override;

  eGameObjType GetGameObjType() const override { return eGameObjType::Actor; }
  // The display name; the text of the unseen, the Pombrel or the scapegoat
  // name where the floor's rules hide the actor's own.
  std::string GetName() const override;
  // The same name without a copy, for a frame's draw: valid until the actor
  // changes or, for a shared scapegoat name, until the next call on the
  // thread.
  const char* GetNameText() const;
  // The name in the category's colour (a boss's with "〠" first); a
  // non-player's without markup.
  std::string GetLogName() const override;
  // The animation clock, starvation clock, hover phase, condition icons,
  // then the controller's and the behaviour's frame (actoranim.cpp).
  void Update(float dt) override;
  // Shadow, equipment and body, condition icons, level plate (actordraw.cpp).
  void Draw(Orrin::Graphics::IOrrinSpriteDraw* renderer, const FloatPoint& cameraOrigin) override;
  // The behaviour's rectangle for the current animation; a cell-sized frame
  // standing on the point without one.
  void GetBounds(BoundsRect& out, const FloatPoint& position) const override;
  // No animation, or no repeats left and the time at the duration.
  bool IsStopAnim() const override;
  // Starts an animation of the table; out-of-range and disabled ones are ignored.
  void SetAnim(int animation) override;
  // Action points gained per turn by the current speed type.
  int GetSpeed() const override;

  // Condition icons and the starvation icon: their clocks advance in Update,
  // they are drawn over the body in Draw (actorconditionview.cpp). dt is the
  // real frame time: the icons stand still for anybody but the player while
  // the run's time is stopped, the starvation clock runs on. The position is
  // the actor's drawn position (after its lift), relative to the camera.
  void UpdateConditionView(float dt);
  void DrawConditionView(Orrin::Graphics::IOrrinSpriteDraw* renderer, const FloatPoint& position);
  float GetStarvationTime() const { return starvationTime_; }

  // Voice (actorvoice.h): a given voice id, or a line of a system-voice
  // group at the group's default chance.
  bool PlayVoice(int id) { return voice_.PlayVoice(id); }
  bool PlaySystemVoice(int group) { return voice_.PlaySystemVoice(group, -1); }

  // The actor's damage popups, drawn over everything in the world
  // (damagepopup.h); the camera's corner is the origin.
  virtual void DrawPopups(Orrin::Graphics::IOrrinSpriteDraw* renderer, const FloatPoint& cameraCorner);
  // A popup of the kind (CDamagePopup::ePopupType) when the viewer sees the
  // actor's cell.
  void ShowDamagePopup(int kind, int value, float delay);

  // Hits (actordamage.cpp, damagerecords.h). OnAttacked works out what the
  // request does to this actor without changing its numbers (it may queue
  // reactions against the attacker and pass the request on to the
  // CounterCurse holder); ApplyDamage applies that result later.
  void OnAttacked(DamageResult& result, const DamageRequest& request) override;
  void ApplyDamage(const DamageResult& result) override;
  // The HP part of ApplyDamage, with the CartridgeHeal refill.
  void ApplyHpDamage(const DamageResult& result, bool showPopups, float delay);
  // A draw per search orb on the amulet: below the chance (in 1/10000) breaks it.
  void TryBreakSearchOrbs(int chance);
  // After the action (actorreaction.cpp): a queued reaction carried out;
  // true when it queued an action.
  bool RunReaction(const ReactionRecord& record);
  // The registered death confirmed (HP 0, true) or escaped (false).
  bool TryDie(const DeadInfo& info);

  // Turn processing (actorturn.cpp), at the turn cycle's moments: a turn's
  // start and end for every live actor, the start and end of each of this
  // actor's actions, its arrival after a move, a change of room, actors that
  // left the floor. Each runs the controller's, the conditions' and the
  // behaviour's hooks, then the per-turn effects of the orbs worn.
  void OnTurnStart();
  void BeginTurn();
  void EndTurn();
  void OnTurnEnd();
  void OnMoved();
  // The player collects the materials and power items lying on his cell and
  // the eight around it (on arrival and at each turn's start). An item in
  // flight is skipped: whoever flies it (a collection already under way, a
  // drop) takes care of it, so no item is queued twice.
  void CollectItemsAround();
  void UpdateCurrentRoom();
  // The behaviour is told of the resolution's death records (it may take one out).
  void OnActorsRemoved(std::vector<DeadInfo>& deaths);
  // Every condition that is bad (or good) and does not persist across floors.
  void ClearBadConditions();
  void ClearGoodConditions();

  // Save record: the status block, the bag, the three worn item ids (-1 for
  // an empty slot), the behaviour's AI record, the condition set and, for the
  // player, the hunger-warning pair. A short
  // stream reads as zeros; derived values are worked out again after a load.
  void Save(BinaryWriter& writer) const;
  void Load(BinaryReader& reader);

  // Animation (actoranim.cpp).
  // The defaults: 50 entries for the player, 33 for everyone else.
  void BuildAnimationTable();
  // Copies a definition into the table, growing it with empty entries.
  void SetAnimation(int index, const AnimDef& definition);
  // Index 45: the given definition or the default brandish.
  void SetSpellCardAnim(const AnimDef* definition);
  void SetAnimFrameCount(int index, int count);
  float GetAnimDuration(int index) const;
  void SetAnimIfChanged(int index);
  void PlayStandAnim(int direction);
  void PlayDamageAnim(int direction);
  int GetAltAnimIndex(int index) const;
  // The lift of a hovering actor at its hover phase.
  float GetJumpHeight() const;
  bool IsAsleep() const;
  const std::vector<AnimDef>& GetAnimTable() const { return animTable_; }
  const AnimDef* GetCurrentAnimDef() const { return curAnimDef_; }
  // The frame of the current animation at the animation time.
  int GetCurrentFrame() const;

  // Looks (actorlooks.cpp).
  // Where the actor's pictures and those of its effects come from; null: none.
  CTextureContainer* GetTextures() const { return textures_; }
  // A negative id releases the body; another sheet binds and reads it.
  void SetTexture(int id);
  void ChangeTexture(int id);
  void LoadBodyTextures();
  void PreloadAnimTextures();
  // Asks for these effect pictures at priority 2, queued, and lets the
  // handles go at once: the priority keeps them loaded until the container
  // finalizes, so a character's skill art is never loaded mid-skill.
  void KeepEffectPictures(std::span<const int> textures);
  // The same at priority 1: kept until the next purge (a floor change), for
  // pictures that belong to one floor's placement (a pet's).
  void KeepEffectPicturesForFloor(std::span<const int> textures);
  // The same at priority 1, each loaded at once when asked for.
  void KeepEffectPicturesLoaded(std::span<const int> textures);
  void SetVisibleShadow(bool on);
  bool HasVisibleShadow() const { return HasState(ActorState::VisibleShadow); }
  // The six overlay sets from what the actor wears, then the behaviour's say.
  void RefreshEquipOverlays();
  void SetEquipOverlayA(int slot, const EquipOverlaySet* set);  // idle
  void SetEquipOverlayB(int slot, const EquipOverlaySet* set);  // walk
  void SetEquipOverlayC(int slot, const EquipOverlaySet* set);  // attack
  // Weapon 1, shield 1 (idle), weapon 2, shield 2 (walk), weapon 3, shield 3 (attack).
  const EquipOverlaySet* GetEquipOverlay(int index) const { return equipOverlays_[static_cast<size_t>(index)]; }
  const std::vector<SpriteSheetFrame>& GetFrameTable() const { return frameTable_; }

  // Controller and behaviour.
  IActorController* GetController() const { return controller_.get(); }
  IActorImpl* GetBehaviour() const { return behaviour_.get(); }
  // A behaviour made outside the factory takes the factory's place (null:
  // none); the old one is deleted.
  void SetBehaviour(std::unique_ptr<IActorImpl> behaviour);
  // The level change through the controller (0 and bosses: nothing).
  void ChangeLevel(int delta);
  // The level handed to the controller, which applies it.
  void SetLevel(int level);
  // To the controller, with the behaviour (actorforward.cpp); without a
  // controller nothing is decided.
  int DecideAttack();
  bool Move();
  bool Attack();
  bool UpdateInput(float dt);
  int GetInputState() const;
  bool IsAutoPickup() const;
  // To the behaviour: false, 0 and the base's barrage name without one.
  bool IsExcludedAsTarget() const;
  int QueryBehaviourFlag(int a, int b, int c);
  std::string GetBarrageName(int index) const;
  // Just before the object manager destroys the released actor.
  void OnBeforeDestroy();

  // Relations.
  bool IsAlive() const { return hp_ > 0; }
  // HP set to `hp` held to 0 .. max HP; deferred as MakeDelegator(actor, &CActor::SetHp, hp).
  void SetHp(int32_t hp);
  bool IsAllyOf(const CActor& other) const;
  bool IsHostileTo(const CActor& other) const;
  bool MayAttack(const CActor* other) const;
  bool HasCondition(eConditionType type) const { return conditions_.IsActive(static_cast<int>(type)); }

  // n in decimal in the category's colour; plain digits for a non-player.
  const std::string& GetColoredNumberText(int64_t n);

  // Lifecycle (actorlifecycle.cpp).
  // Completes an actor made for a floor: status from the data, HP full.
  void InitAfterSpawn();
  // Every value back to the status record's at the current level, HP full;
  // identity, level, looks and place stay.
  void RestartStatus();
  void SetActorType(int type, bool force);
  void SetCategory(eActorCategory category);
  // Turns the actor into another type: rank and level clamped, what it wears
  // and carries dropped, new carried items; its floor's script is told as of
  // a new actor when the floor enables spawn events.
  void Metamorphose(int rank, int level, int type);
  void OnPlaced();
  using IGameObj::OnFloorChange;
  // Arrival on a floor (the same floor again skips the bag's hooks and the
  // arrival orbs).
  void OnFloorChange(int oldFloor, int newFloor, int turn);
  // A new enemy's carried items, one draw modulo 100 per step.
  void GenerateCarriedItems();
  // The item a defeated enemy leaves; null for none.
  IItemImpl* RollDropItem();
  void SetRank(int rank) { rank_ = static_cast<uint8_t>(rank < 0 ? 0 : (rank > 255 ? 255 : rank)); }
  void SetPlayerPickupPrompt(uint8_t value);
  void SetHungerWarning(uint16_t shown, uint16_t level);
  // (shown, level); 0 and 0 for anybody but the player.
  std::pair<uint16_t, uint16_t> GetHungerWarning() const;
  uint8_t GetPickupPrompt() const { return pickupPrompt_; }
  int CountItemsIncludingContents() const;
  bool ListInventoryItems(std::vector<IItemImpl*>& out, uint32_t categoryMask) const;

  // Status data (actorstatus.cpp).
  const ActorStatusData& GetStatusRecord() const;
  int GetStatusRankCount() const;
  const std::string& GetTalkScript() const;
  // An entry of the record's own drop table for the current floor; none
  // without a drop rate, entries or weight.
  std::optional<ItemTableEntry> PickOwnDropEntry() const;

  // Status recalculation (actorrecalc.cpp).
  void RecalcStatus();
  void RecalcMaxHp();
  void RecalcPower();
  int RecalcAttack();
  void RecalcDefense();
  void RecalcAddAttack();
  void RecalcAddDefense();
  // The status data's innate conditions, and Speedrun and Sealed by the
  // Shortening and Wedge orbs: added without end and marked innate.
  void RecalcInnateConditions();
  void RecalcSpeed();
  void UpdateWalkAnimSpeed();
  void RecalcDrawScale();
  void SetSatiety(int value);
  void SetMaxPower(int value);
  // Power = min(max power, value) for a value above 0, else 1.
  void SetPower(int value);
  int GetMaxBarrage() const;
  // The player's barrage stock is lowered to GetMaxBarrage when it is not below it.
  void RecalcMaxBarrage();
  // A barrage's cost with the Excess and Economy orbs worn (a character's
  // fixed costs skip it).
  uint32_t ApplyBarrageCostOrbs(uint32_t cost) const;
  // The party-power cost of the behaviour's barrage slot after the cost orbs;
  // 0 without a behaviour.
  uint32_t BarrageSlotCost(const IActorImpl* behaviour, int slot) const;

  // Equipment (actorequip.cpp).
  void Equip(int slot, IItemImpl* item, bool recalc);
  void Unequip(int slot, bool recalc);
  void UnequipAll();
  void ClearEquipmentAndInventory();
  int GetExcludedSlotForSwing(int swing) const;
  IItemImpl* GetEquipment(eEquipSlot slot) const { return equipment_[static_cast<size_t>(slot)]; }

  // Orb queries over slots 0, 1, 2.
  bool FindEquipOrb(int orbType) const;
  bool SlotHasOrb(int orbType, int slot) const;
  bool HasEquipSplashOrb(int orbType) const;
  bool HasEquipAbility(int orbType) const;
  bool HasEquipResonance(int orbType) const;
  bool RollOrbRate(int orbType) const;

  // Whether the equipment is drawn over the body (off while a motion shows its own).
  void SetEquipmentShown(bool shown) { drawEquipment_ = shown ? 1 : 0; }
  uint8_t drawEquipment_ = 1;   // equipment is drawn over the body
  uint8_t animSpeedLock_ = 0;   // 0: standing motions are slowed with the game speed
  uint8_t weaponHand_ = 0;      // hand pictures 0..3 over the grips
  uint8_t shieldHand_ = 0;
  float hoverPhase_ = 0.0f;

  bool inDarkness_ = false;  // in a darkness-casting character's darkness: sees only the neighbours
  bool dashing_ = false;     // set by the player's controller while the player dashes
  bool moving_ = false;      // set while a cell move walks the sprite from cell to cell
  // The race (eActorRace) its RaceKiller condition aims at, -1 none; set by
  // the skill that gives the condition, saved with the condition set.
  int8_t raceKillerRace_ = -1;
  ConditionSet conditions_{this};
  CActorVoice voice_;
  CDamagePopup popups_{this};
  // The worn items: 0 weapon, 1 shield, 2 amulet (items of the inventory).
  std::array<IItemImpl*, EquipSlotCount> equipment_{};
  CInventory* inventory_ = nullptr;
  // The floor the actor stands on (not owned).
  CDungeonMap* floorMap_ = nullptr;

 private:
  void RecalcStatusAndBarrage();
  // The parts of the turn processing (actorturn.cpp).
  void StartFloorWithOrbs();
  void TickLunaClock(DungeonRunRecord& run);
  void WeakenEquipment();
  void DriftExperience(eFloorType floor);
  void CountTurnOrbs();
  void TryDoze();
  // Table, behaviour set-up, body textures and standing animation after a
  // change of type or category.
  void RebuildLooksAndBehaviour();
  void AdvanceAnimation(float dt);
  void DrawEquipmentLayer(Orrin::Graphics::IOrrinSpriteDraw* renderer, const FloatPoint& body, int layer);
  // The swing picture of the slot's weapon in an Attack animation, on the layer.
  void DrawWeaponSwing(Orrin::Graphics::IOrrinSpriteDraw* renderer, const FloatPoint& body, int layer, int slot,
                       int direction);
  void DrawLevelPlate(Orrin::Graphics::IOrrinSpriteDraw* renderer, const FloatPoint& p);
  void DrawCountOrbNumber(Orrin::Graphics::IOrrinSpriteDraw* renderer, const FloatPoint& p);
  void LoadEquipSprite(int slot);
  void LoadSwingPicture(int slot);
  // The behaviour's AI record (that of an empty memory without one).
  void SaveAiRecord(BinaryWriter& writer) const;
  void LoadAiRecord(BinaryReader& reader);
  void TakeOff(int slot);
  const std::string& CategoryColour() const;

  // The player's hunger warning and pickup prompt, kept here until the
  // player's controller holds them.
  uint16_t hungerShown_ = 0;
  uint16_t hungerLevel_ = 0;
  uint8_t pickupPrompt_ = 0;
  std::string numberText_;
  // The starvation icon's clock and sheet (actorconditionview.cpp).
  float starvationTime_ = 0.0f;
  TextureHandlePtr starvationSheet_{nullptr};

  CTextureContainer* textures_;  // the services' container when made; null: no pictures
  CTextureSet bodyTextures_;
  std::vector<SpriteSheetFrame> frameTable_;
  TextureHandlePtr shadowTexture_;
  // The item sheet holding the sheltered picture, taken when first drawn.
  TextureHandlePtr shelteredTexture_;
  std::array<TextureHandlePtr, 2> equipSprites_;
  // Each hand's swing picture: the effect row its weapon's rank names for
  // the swing (the overlay record: frame size and grid), the row's picture
  // from the effect pictures, and the rank's tint; none without a swing.
  std::array<TextureHandlePtr, 2> swingPictures_;
  std::array<const EffectTableRow*, 2> swingRows_{};
  std::array<uint32_t, 2> swingColours_{};
  std::vector<AnimDef> animTable_;
  const AnimDef* curAnimDef_ = nullptr;
  std::array<const EquipOverlaySet*, 6> equipOverlays_{};
  // Destroyed in reverse: the behaviour before the controller.
  std::unique_ptr<IActorController> controller_;
  std::unique_ptr<IActorImpl> behaviour_;
};

// The object as an actor, or null when it is none (or null).
inline CActor* AsActor(IGameObj* obj) {
  return obj != nullptr && obj->GetGameObjType() == eGameObjType::Actor ? static_cast<CActor*>(obj) : nullptr;
}
inline const CActor* AsActor(const IGameObj* obj) {
  return obj != nullptr && obj->GetGameObjType() == eGameObjType::Actor ? static_cast<const CActor*>(obj) : nullptr;
}
