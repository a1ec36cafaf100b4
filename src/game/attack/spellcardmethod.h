#pragma once
// CAttackSpellMethod: the base of every spell card, a one-shot attack with a
// long presentation after which every target in reach takes one fixed blow.
// The base fixes the flow all cards share (target collection, intro, camera,
// cast motion, presentation, cast hook, one blow per target, per-target hook,
// the average line); a card gives its skill id, its value per target, its
// presentation and, where it has them, its hooks. Cards whose flow differs
// override ExecuteFrom itself.
//
// SpellCardTable is the dungeon visit's set of the 44 ready-made cards that
// the card items cast by index; an entry whose card class is not built yet
// stays null, and a card item casting it does nothing. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/attack/attackmethod.h"

class CActor;
class CCommandController;

class CAttackSpellMethod : public CAttackMethod {
 public:
  // Attack kind 4, fixed damage (formula 2), the user's room, no hit delay.
  CAttackSpellMethod();
  // The table's cards outlive floors: each use also takes the running floor's map.
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
  // Every live foe in reach, in the floor's actor order: a player-side user
  // takes enemies and bosses, an enemy-side user the player side, a
  // basic-attack-only user everybody. Always true, also with no target.
  bool CanExecute() override;
  void Execute() override { ExecuteFrom(0.0f); }
  // The user's cell is seen, the viewer stands within range 1 of the user,
  // or a collected target's cell is seen.
  bool IsVisible() const override;

  // The shared flow from `time` on the prepared sequence (shown_: queued;
  // otherwise applied at once).
  virtual void ExecuteFrom(float time);
  // The value of the blow on one target; 0 or less: no blow, the target
  // still gets the per-target hook (and, shown, the hurt reaction).
  virtual int ComputeEffect(CActor* target) = 0;
  virtual void PushIntro(CCommandController& /*sequence*/, float /*time*/) {}
  // The user's standing motion, when alive.
  virtual void PushIdle(CCommandController& sequence, float time);
  // The user's cast motion and spell voice; an enemy with a level adds the
  // cast flare and answers its play time; 0 otherwise.
  virtual float PushCastMotion(CCommandController& sequence, float time);
  // The card's own presentation from `time` on; answers the time at which
  // it ends (`time` plus its length).
  virtual float PushCardPresentation(CCommandController& sequence, float time) = 0;
  // The draws from the game generator the queued form's intro, cast motion
  // (`castMotion`: the flow plays one) and presentation make, made by the
  // immediate form in their place and in their order, so that both forms go
  // on with the same numbers. Nothing for a card whose presentation draws
  // nothing.
  virtual void MakePresentationDraws(bool /*castMotion*/) {}
  virtual void OnCast(CCommandController& /*sequence*/, float /*time*/, bool /*animated*/, bool /*several*/) {}
  virtual void ApplyToTarget(CCommandController& /*sequence*/, CActor* /*target*/, float /*time*/,
                             bool /*animated*/, bool /*several*/) {}

  // The value raised by the user's Bagua orb rate; only a positive value
  // grows (a negative one stays as it is).
  int BoostedValue(CActor* target);

  // Starts screen set `set` at `at` (placed at the object's screen
  // position when one is given) and answers its play time (0 for a set the
  // archive lacks or one that repeats; a repeating set is stopped when the
  // card's presentation ends).
  float PushScreenSet(CCommandController& sequence, int set, float at, IGameObj* placedOn = nullptr);

  // Time from the presentation's start to each target's damage motion.
  float hitDelay_ = 0.0f;

 protected:
  // The presentation from `start`; the end it answers is added to `start`
  // (so a card answering start + length ends at 2 x start + length, which
  // the cards' timings rely on). The repeating sets it started are stopped
  // at that end, which is answered.
  float PushPresentationFrom(CCommandController& sequence, float start);
  // Stops at `at` the repeating sets started since the last stop.
  void PushRepeatingSetStops(CCommandController& sequence, float at);
  // The hit flash on the target's cell and the hit sound at `at`.
  static void PushSpellHitFlash(CCommandController& sequence, const IGameObj* target, float at);
  // Whether the queued flow plays the user's cast motion: a user other than
  // the player's, given a target (card items give none).
  bool PlaysCastMotion() const;

 private:
  // The repeating sets of the use being queued, stopped at its end.
  std::vector<int> repeatingSets_;
};

// The constructor values of one table entry.
struct SpellCardRow {
  const char* className;
  eReachShape reachShape;
  int8_t range;
  int32_t sightRange;
  float power;
  int8_t weight;
};
inline constexpr int kSpellCardCount = 44;
const std::array<SpellCardRow, kSpellCardCount>& SpellCardRows();
// Sets a card's entry values on it (reach, ranges, power, weight); nothing
// for an id outside the table.
void ApplySpellCardRow(CAttackSpellMethod& method, int id);

// Whether a card's user takes `other` for an opponent: a player-side user's
// opponents are enemies and bosses, an enemy side's the player side, any
// other user's everybody. Spell cards and card items alike.
bool IsSpellCardOpponent(const CActor& user, const CActor& other);
// Every live actor of the floor but the user, in the floor's actor order;
// with `opponentsOnly`, only the user's opponents. Spell cards and card
// items alike.
std::vector<CActor*> CollectLiveActors(const CActor* user, bool opponentsOnly);

// Makes the card of a table entry; null while its class is not built.
using SpellCardMaker = std::unique_ptr<CAttackSpellMethod> (*)();
SpellCardMaker FindSpellCardMaker(int id);

class SpellCardTable {
 public:
  // Every entry whose card class is built gets a new card.
  void CreateSpellCardTable();
  // Every entry deleted and emptied.
  void DestroySpellCardTable();
  // The entry; null outside 0..43 or while it is empty.
  CAttackSpellMethod* Get(int id) const;
  // Puts a card into an entry (the table owns it); false outside 0..43.
  bool Set(int id, std::unique_ptr<CAttackSpellMethod> method);

 private:
  std::array<std::unique_ptr<CAttackSpellMethod>, kSpellCardCount> spellCards_;
};
