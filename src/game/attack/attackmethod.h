#pragma once
// CAttackMethod: the base of every attack, skill, spell card and barrage an
// actor can perform. A character's behaviour (IActorImpl) owns its methods and
// deletes them through this base; one method object serves every use.
//
// Every use runs one short protocol on the main thread: Prepare (user,
// target, the sequence to fill), CanExecute (collects the targets and may
// settle every hit in advance; false refuses the use), shown_ = IsVisible(),
// Execute (fills the sequence with timed steps and deferred rule calls when
// shown, applies everything at once when not). The deferred calls run later
// against this same object, so a method is not prepared again while a
// sequence it filled still plays.
//
// The base holds the parameter block that the skill choice and the battle
// rules read, the reach test by shape and range, and the shared steps every
// method queues: turning, struck notices, hurt reactions, the attacker's
// motion and voice, log lines. Draws come from the game generator.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/battlecontext.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/qzpoint.h"

class CActor;
class CCommandController;
class CDungeonMap;
class Delegator;
class IGameObj;
struct EquipEffectDesc;

// How a hit shows where it lands: the effect, its tint, place, size, speed
// and blend mode. The defaults are a weapon blow's plain hit: hit_strike at
// a blow's speed, alpha-blended (CEffect::DefaultBlendMode).
struct HitFlashLook {
  int32_t effectId = 65;   // eEffectType
  int32_t colour = -1;     // red in the low byte, then green and blue; -1 untinted
  FloatPoint offset{50.0f, 30.0f};
  float scale = 1.5f;
  float speed = 1.5f;
  int32_t blend = 2;
  bool follow = false;     // follows the target instead of staying on its cell
};

// Where a method reaches from its user's cell; any other value reaches nothing.
enum class eReachShape : uint8_t {
  Adjacent = 0,  // a neighbouring cell the user could step to
  Line = 1,      // one of the 8 straight lines, up to range cells
  Square = 2,    // within range on both axes
  Diamond = 3,   // within range in steps along the axes
  SameRoom = 4,  // the user's room (a corridor: the neighbours)
  Anywhere = 5,  // the whole floor, seen or not
};

// Bits of CAttackMethod::flags_.
namespace MethodFlags {
inline constexpr uint8_t PierceActors = 0x1;   // a line passes through actors instead of stopping at the first
inline constexpr uint8_t IgnoreWalls = 0x2;    // walls and wall corners do not stop the method
inline constexpr uint8_t PierceDefense = 0x4;  // the battle rules skip the defender's defence
}  // namespace MethodFlags

class CAttackMethod {
 public:
  // The parameter block at its defaults, the running floor's map.
  CAttackMethod();
  virtual ~CAttackMethod();
  CAttackMethod(const CAttackMethod&) = delete;
  CAttackMethod& operator=(const CAttackMethod&) = delete;

  // The sound of a swing or a shot that finds nothing (SE0101).
  static constexpr int kMissSe = 6;

  // The skill id written into results and death records; 0 for a plain strike.
  virtual int16_t GetSkillId() const = 0;
  // Remembers the three for this use (derived classes also reset their
  // per-use state).
  virtual void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence);
  virtual bool CanExecute() = 0;
  virtual void Execute() = 0;
  // The player acts, or the user, the target or a collected target stands
  // where the player sees it, or a collected target is the player.
  virtual bool IsVisible() const;
  // Only actors use methods.
  virtual bool CanUse(IGameObj* user) const;
  virtual bool CanTarget(IGameObj* user, IGameObj* target) const;
  // Chosen and used without a target.
  virtual bool IsUntargeted() const { return false; }
  // The skill choice may look past the nearest group of candidates.
  virtual bool CanTargetOutOfFocus() const { return false; }
  // Aimed at allies instead of foes.
  virtual bool TargetsAllies() const { return false; }
  // Used in the facing direction without a target.
  virtual bool IsDirectional() const { return false; }
  // The text shown when CanUse refuses the player; null for none.
  virtual const char* GetUnusableMessage(IGameObj* user) const {
    (void)user;
    return nullptr;
  }

  // What the battle calculation reads of this method (attackbattle.cpp).
  BattleAttack GetBattleAttack() const;

  // Reach (attackreach.cpp): whether the shape and range allow the target
  // from where the user stands. False for a missing object or a negative
  // cell coordinate.
  bool IsInReach(const IGameObj* user, const IGameObj* target) const;
  // The straight-line rule alone between two cells, without the sight test:
  // within range on one of the 8 lines (not the same cell), then walls
  // ignored or a walk through the neighbour links that no wall corner stops.
  bool IsOnClearLine(const Orrin::Primitive::QzPoint& from, const Orrin::Primitive::QzPoint& to) const;

  // a faces b now. Anybody but the user keeps its facing when blind or when b
  // is hidden by stealth; objects that are not actors never turn.
  void TurnToward(IGameObj* a, IGameObj* b);
  // Tells the player that it, or a partner in its view, was struck (message
  // 0 to the player); nothing for anybody else.
  void NotifyPlayerStruck(IGameObj* obj);
  // A line in the dungeon message log now; param 1 puts it in the backlog only.
  static void AddLogMessage(const std::string& text, int param);
  // Shuffles in place with one raw draw of the game generator per position
  // but the last: j = i + draw % (count - i).
  static void ShuffleValues(int32_t* values, int count);

  // Steps queued on sequence_ (attackpush.cpp); all at `delay` seconds from
  // the sequence's start. Nothing is queued without a sequence.
  void PushTurnToward(IGameObj* a, IGameObj* b, float delay);
  // Only for the player and partners.
  void PushNotifyPlayerStruck(IGameObj* obj, float delay);
  // The hurt voice and the damage motion.
  void PushHurtReaction(CActor* actor, float delay);
  void PushMissSound(float delay);
  void PushLogMessage(const std::string& text, int param, float delay);
  // The line queued at `delay` while the use plays out (shown, with a
  // sequence), else in the log now.
  void PutLogMessage(const std::string& text, int param, float delay);
  // The attacker's lunge (rush), swing sound (seId >= 0), voice (Spell for a
  // skill, else Attack on a hit or Miss), attack motion animOffset + facing,
  // and its standing motion once that motion has played.
  void PushAttackMotion(CActor* actor, bool rush, int animOffset, int seId, bool hitVoice, float delay);
  // The hit effect on the target, played once; nothing for an effect type
  // outside the table.
  void PushHitFlash(IGameObj* target, const HitFlashLook& look, float delay);
  // The camera shake of a critical hit, of `count` shakes.
  void PushCriticalShake(int count, float delay);
  // A critical hit's number of shakes: 4 or 5 by one raw draw.
  static int DrawShakeCount();
  // A weapon record's colour (RGBA, red in the top byte) as a hit tint.
  static int32_t HitColourOf(const EquipEffectDesc& desc);

  // The parameter block. attackKind_ and damageFormula_ hold the battle
  // rules' attack type and damage formula.
  int8_t attackKind_ = 0;
  int8_t damageFormula_ = 0;
  eReachShape reachShape_ = eReachShape::Adjacent;
  int8_t range_ = 1;  // cells, shapes Line, Square and Diamond
  uint8_t flags_ = 0;  // MethodFlags
  int8_t weight_ = 0;  // choice weight in percent; 0 or less: never chosen
  int8_t accuracy_ = 100;
  int8_t criticalRate_ = 0;
  float power_ = 1.0f;
  float defenseRate_ = 1.0f;  // weight of the defender's defence
  int32_t fixedDamage_ = 0;
  int32_t sightRange_ = 1;  // the sight test of shapes Line, Square and Diamond

  // The use in progress (none owned).
  CDungeonMap* map_ = nullptr;
  CCommandController* sequence_ = nullptr;
  IGameObj* user_ = nullptr;
  IGameObj* target_ = nullptr;
  std::vector<IGameObj*> targets_;
  bool shown_ = false;    // set by the caller from IsVisible
  bool counter_ = false;  // set by the attack action for a counter-attack

 protected:
  // Queues a deferred call at the delay.
  void PushCall(std::unique_ptr<Delegator> call, float delay);
  // Methods that outlive a floor: map_ becomes the running floor's map, or
  // the user's own floor when none runs.
  void TakeFloorMap(const IGameObj* user);
};
