#pragma once
// Actions that put a screen presentation into the action queue so that the
// turn waits for it: the camera's look at a point (CFocusAction), a scripted
// screen animation set (CPlayAnimationAction), the gacha presentation
// (CGachaAnimationAction), the judgement of a caught shoplifter
// (CJudgementAction) and the effect of a special count orb
// (COrbInvokeAction). Made by the floor's script library, the shop, drinks,
// cards and the turn hooks. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/action/action.h"
#include "game/command/commandcontroller.h"
#include "game/dungeon/animationobjectlist.h"
#include "game/dungeon/gameobj.h"

// A scripted screen animation as the floor's scripts ask for it: with `now`
// the set starts at once at (0, 0); otherwise a CPlayAnimationAction (at the
// object when one is given) runs beside the queue. Sets below 0 or from 498
// up are ignored with a log line naming `caller`. False when nothing started.
bool PlayScreenAnimation(int set, IGameObj* object, bool now, const char* caller = "play_animation");

// Where a screen set stands to show its centre on the object under the
// running floor's camera; (0, 0) without an object.
FloatPoint ScreenOffsetOf(const IGameObj* object);
inline FloatPoint ScreenOffsetOf(const IGameObj& object) { return ScreenOffsetOf(&object); }

// Starts screen animation set `set` at (x, y) pixels from the middle of the
// view. A set the loaded animations lack plays nothing (its play time reads
// 0; the container logs the first request for each).
void PlayScreenAnimationAt(int set, float x, float y);
// Stops screen animation set `set`; a missing set is handled as above.
void StopScreenAnimation(int set);
// The two above, queued as deferred calls at the delay.
void PushPlayScreenAnimationAt(CCommandController& sequence, int set, float x, float y, float delay);
void PushStopScreenAnimation(CCommandController& sequence, int set, float delay);

// Queues the start of screen animation set `set` at the delay: at the
// object's screen position under the running floor's camera, or at (0, 0)
// without an object.
void PushPlayAnimation(CCommandController& sequence, int set, float delay, IGameObj* object);

// Starts screen animation set `set` at once over the object (at (0, 0)
// without one), after stopping the set last started this way; nothing waits
// for it. A set outside 0..497 starts nothing (false).
bool PlayScreenAnimationOver(int set, IGameObj* object);

// Pans the camera from the player to a point (0 to 0.4 s), holds it there and
// pans back (1.2 to 1.6 s), then follows the player again; 1.6 s in all, also
// for a point on the player's own cell.
class CFocusAction : public ActAction {
 public:
  static constexpr float kArrive = 0.4f;
  static constexpr float kLeave = 1.2f;
  static constexpr float kBack = 1.6f;

  explicit CFocusAction(const float point[2]) : point_{point[0], point[1]} {}
  explicit CFocusAction(FloatPoint point) : point_(point) {}

  eActionType GetType() const override { return eActionType::Focus; }
  // False (logged) for a point that is not a map position, or without a
  // player on the floor.
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  const FloatPoint& GetPoint() const { return point_; }

 private:
  FloatPoint point_;
  CCommandController sequence_;
};

// Plays screen animation set `set` (at the object's screen position when one
// is given) and waits for its remaining play time.
class CPlayAnimationAction : public ActAction {
 public:
  CPlayAnimationAction(int set, IGameObj* object);

  eActionType GetType() const override { return eActionType::PlayAnimation; }
  // False (logged) for a set outside 0..497.
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  int GetSet() const { return set_; }

 private:
  int32_t set_;
  IGameObj* object_;
  CCommandController sequence_;
};

// The gacha presentation (script 4) with its list of ids, beside the queue.
// The confirm key skips 10 s ahead, or ends the presentation once it has run
// 10 s or more.
class CGachaAnimationAction : public ActAction {
 public:
  static constexpr float kSkipSeconds = 10.0f;

  explicit CGachaAnimationAction(const std::vector<int32_t>& ids) : ids_(ids) {}

  eActionType GetType() const override { return eActionType::GachaAnimation; }
  // False (logged) for an empty list: there is nothing to draw.
  bool Start() override;
  bool Update(float dt) override;

  const std::vector<int32_t>& GetIds() const { return ids_; }

 private:
  std::vector<int32_t> ids_;
  float elapsed_ = 0.0f;
};

// Strikes a caught shoplifter dead: it flinches while screen set 6 plays, and
// at the set's end its HP is 0 and an unconditional death is registered (no
// revival means saves it).
class CJudgementAction : public ActAction {
 public:
  static constexpr int kScreenAnimation = 6;
  static constexpr int32_t kDeathCause = 17;
  static constexpr int32_t kDeathSkill = 116;

  explicit CJudgementAction(CActor* victim);

  eActionType GetType() const override { return eActionType::Judgement; }
  // False (logged) without a victim.
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  // The deferred death.
  void RegisterJudgementDeath();

 private:
  CCommandController sequence_;
};

// The steps of a special orb's effect on its wearer: (sequence, wearer, orb
// type, delay).
using SpecialOrbEffect = std::function<void(CCommandController&, CActor*, int, float)>;

// The special count orbs' effects, queued on the sequence from the delay;
// other orb types and a null actor do nothing.
//  - Bliss (111): screen animation 67 over the actor, then (after it) a level
//    gain (1 for the player's side, 20 for a levelled enemy, a rank for a
//    ranked one; none for bosses and actors whose level cannot change), HP,
//    satiety (player) and power to their maximum, the curable bad conditions
//    cleared, the curses on its belongings lifted at once and its weapon and
//    shield raised by one augment.
//  - Adjudgment (112): the holder of CounterCurse (else the actor) is struck
//    with effect 140 and sound 159 when seen and dies this turn, beyond any
//    revival.
void ApplySpecialOrbEffect(CCommandController& sequence, CActor* actor, int orbType, float delay);

// A count orb has reached its count on the wearer: its idle animation, then
// the orb's own steps.
class COrbInvokeAction : public ActAction {
 public:
  COrbInvokeAction(CActor* wearer, int orbType, SpecialOrbEffect effect);

  eActionType GetType() const override { return eActionType::OrbInvoke; }
  // False without a wearer.
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  int GetOrbType() const { return orbType_; }

 private:
  int32_t orbType_;
  SpecialOrbEffect effect_;
  CCommandController sequence_;
};
