#pragma once
// CCardImpl: an item of category Card, and the base of every card kind. A
// card does nothing while carried; its behaviour is Use, which appends timed
// steps and deferred calls to the running action's sequence (the caller
// consumes the card whatever Use did). The base gives the names while the
// type is unidentified, prices, order and default orbs from the card
// description, and the operations several kinds share: the idle step, the
// no-effect path, the opponent lists, a condition to a list, and the cast of
// an entry of the visit's spell-card table.
//
// CSpellCastingCard is every card that casts a table entry; the player may
// cast only the cards of its own character (the designated-card table), and
// other users always cast. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "game/item/basicdescitem.h"

enum class eConditionType : int;

// Card types the code names (eCardType).
enum class eCardType : int16_t {
  BookOfLight = 0, WallOfBerlin = 1, EchigoShort = 2, ColonelSalvage = 3, JeSouhaite = 4, Google = 5, BuildUp = 6,
  Metalization = 7, MadeInHeaven = 8, ParessoParticle = 9, PlanetMavek = 10, Neuralyzer = 11, SardineHead = 12,
  ResidentEvil = 13, KingsField = 14, PylorusExpander = 15, LormiMustDie = 16, Espoir = 17, Otsdarva = 18, Ide = 19,
  DeadSpace = 20, WarCryOfOkotonushi = 21, FantasticSealing = 22, DragonKiller = 23, ReturnBase = 24,
  UncannyShine = 25, HuntersMoon = 26, DivineSpiritOrbs = 35, DimensionConnect = 38, GiantRoller = 39,
  ClearFloorCondition = 40, GoldRain = 41, TrapCancellation = 42, DesignatedAll = 65,
};
inline constexpr int kCardTypeCount = 70;

class CCardImpl : public CBasicDescItemImpl {
 public:
  ~CCardImpl() override;

  // ColonelSalvage and SardineHead are never cursed.
  bool IsCurseable() const override;

  // Every condition a card applies carries attack kind 9 and skill 535 + type.
  int16_t GetSkillId() const { return static_cast<int16_t>(kSkillBase + type_); }
  static constexpr uint8_t kAttackKind = 9;
  static constexpr int16_t kSkillBase = 535;

  // Shared steps of the kinds.
  // The user's standing motion, when it is alive.
  static void PushUserIdle(CCommandController& sequence, CActor* user, float delay);
  // A one-shot effect `lift` pixels above the user at the scale, at the
  // delay; answers the effect's play time.
  static float PushUserEffect(CCommandController& sequence, const CActor* user, int effect, float lift, float scale,
                              float delay);
  // A line of the key straight into the message log (the deferred effects' lines).
  static void LogNow(const char* key, const std::string& first = {}, const std::string& second = {});
  // The no-effect line and the idle step, both at the delay.
  static void PushNoEffect(CCommandController& sequence, CActor* user, float delay);
  // The live opponents of the user near it: in a corridor the occupants of
  // the 8 neighbouring cells, in a room every actor of the room and its
  // edge; opponents as the spell cards take them (IsSpellCardOpponent).
  static std::vector<CActor*> CollectOpponentsInRoom(const CActor* user);
  // Every live actor of the floor but the user; `filtered` keeps the opponents only.
  static std::vector<CActor*> CollectOpponentsOnFloor(const CActor* user, bool filtered);
  // The condition on each listed actor at the delay (-1: its own default
  // duration); with two or more, their lines go to the backlog and the
  // condition's description line follows.
  void ApplyConditionToList(CCommandController& sequence, const std::vector<CActor*>& list, CActor* user,
                            eConditionType condition, int16_t duration, float delay) const;
  // How a cast went: the entry is missing or refused (nothing appended),
  // it played out unseen (applied at once) or it was queued to be shown.
  enum class CastResult { Refused, Unseen, Shown };
  // Casts entry `index` of the visit's spell-card table for the user from
  // the delay on; nothing when the entry is missing or refuses.
  static CastResult CastSpellCard(CCommandController& sequence, CActor* user, int index, float delay);

 protected:
  const BasicItemDesc* FindBasicDesc() const override;
};

class CSpellCastingCard : public CCardImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  // The table entry the type casts; -1 for a type that casts none.
  static int SpellIndexOf(int cardType);
  // Whether the user may cast the type: anyone but the player always; the
  // player when its actor type is the card's character or 52 (the copying
  // character); DesignatedAll for everybody.
  static bool MayCast(int cardType, const CActor& user);
};
