// The card base: names, prices and orbs, the shared steps of the kinds, and
// the spell-casting cards.
#include "game/item/cardimpl.h"

#include <array>
#include <utility>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/actor/chars/characters.h"
#include "game/attack/spellcardmethod.h"
#include "game/condition/condition.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/messagelog.h"
#include "game/item/areaactors.h"
#include "game/item/itemeffects.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/state/consttext.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

// Card effects stand centred on the user's cell.
constexpr float kCardEffectOffsetX = 50.0f;
constexpr char kNoEffectKey[] = "const_g_pszNoEffectMessage_0";

// The spell-card table entry each card type casts; -1: none.
constexpr std::array<int8_t, kCardTypeCount> kCardSpells = [] {
  std::array<int8_t, kCardTypeCount> spells{};
  // Without this fill the zeros of the initialiser would make every unlisted card cast entry 0.
  spells.fill(-1);
  constexpr std::pair<int, int> kCasts[] = {
      {22, 0},  {23, 1},  {27, 8},  {28, 9},  {29, 10}, {30, 11}, {31, 12}, {32, 13}, {33, 2},  {34, 14},
      {35, 15}, {36, 16}, {37, 17}, {43, 18}, {44, 19}, {45, 20}, {46, 21}, {47, 22}, {48, 23}, {49, 24},
      {50, 25}, {51, 6},  {52, 26}, {53, 27}, {54, 28}, {55, 29}, {56, 30}, {57, 31}, {58, 32}, {59, 33},
      {60, 34}, {61, 35}, {62, 36}, {63, 39}, {64, 40}, {65, 43}, {66, 41}, {67, 42}, {68, 37}, {69, 38},
  };
  // Runs at compile time, so a card number of 70 or more in the pairs would not compile. The
  // numbers follow no fixed offset (card 63 casts 39, card 68 casts 37), so each new casting card
  // needs its own pair.
  for (const auto& [card, spell] : kCasts) spells[static_cast<size_t>(card)] = static_cast<int8_t>(spell);
  return spells;
}();

}  // namespace

CCardImpl::~CCardImpl() = default;

// ---- description ----

const BasicItemDesc* CCardImpl::FindBasicDesc() const { return GetCardDesc(type_); }

bool CCardImpl::IsCurseable() const {
  return type_ != static_cast<int16_t>(eCardType::ColonelSalvage) &&
         type_ != static_cast<int16_t>(eCardType::SardineHead);
}

// ---- shared steps ----

void CCardImpl::PushUserIdle(CCommandController& sequence, CActor* user, float delay) {
  // Life is tested when the step is queued, not when it plays.
  if (user != nullptr && user->IsAlive()) sequence.Emplace<CCmdIdleAnim>(user, delay, true);
}

// The lift is negated into the vertical offset, so a lift of 30 is passed as -30. The answer is
// the play time alone, without the delay, and it comes back even when there is no user and nothing
// was queued.
float CCardImpl::PushUserEffect(CCommandController& sequence, const CActor* user, int effect, float lift, float scale,
                                float delay) {
  if (user != nullptr) itemfx::QueueHeldEffect(sequence, *user, {effect, scale, kCardEffectOffsetX, -lift}, delay);
  return CEffect::GetDuration(effect);
}

// Takes no sequence and no delay: the line appears at the moment of the call. A line that must
// wait its turn goes through CCmdLogMessage, as in PushNoEffect.
void CCardImpl::LogNow(const char* key, const std::string& first, const std::string& second) {
  MessageLog::getInstance().AddMessage(FormatConstText(key, {first, second}));
}

void CCardImpl::PushNoEffect(CCommandController& sequence, CActor* user, float delay) {
  sequence.Emplace<CCmdLogMessage>(GetConstText(kNoEffectKey), delay);
  PushUserIdle(sequence, user, delay);
}

// FindAreaActors also returns the dead and, in a room, the user itself, so both are dropped here
// before the opponent test.
std::vector<CActor*> CCardImpl::CollectOpponentsInRoom(const CActor* user) {
  std::vector<CActor*> out;
  if (user == nullptr) return out;
  for (CActor* actor : FindAreaActors(*user).actors) {
    if (actor != user && actor->IsAlive() && IsSpellCardOpponent(*user, *actor)) out.push_back(actor);
  }
  return out;
}

std::vector<CActor*> CCardImpl::CollectOpponentsOnFloor(const CActor* user, bool filtered) {
  return CollectLiveActors(user, filtered);
}

// Every actor gets the condition at the same delay, so the list order does not stagger the effect.
// Two targets or more add one shared description line after the loop; a single target adds none,
// and an empty list appends nothing. The skill number follows the card: type 8 gives 543.
void CCardImpl::ApplyConditionToList(CCommandController& sequence, const std::vector<CActor*>& list, CActor* user,
                                     eConditionType condition, int16_t duration, float delay) const {
  const bool several = list.size() >= 2;
  for (CActor* actor : list) {
    sequence.PushApplyCondition(user, actor, static_cast<eAttackType>(kAttackKind), GetSkillId(),
                                static_cast<int>(condition), duration, delay, false, several, false, false);
  }
  if (several) sequence.Emplace<CCmdLogMessage>(Condition::GetDescriptionText(static_cast<int>(condition)), delay);
}

// The steps depend on their order: Prepare hands the method its user and sequence, CanExecute may
// then refuse, and only after that is anything executed. Both refusals leave through the same
// result, so a caller can tell them apart only in the log.
CCardImpl::CastResult CCardImpl::CastSpellCard(CCommandController& sequence, CActor* user, int index, float delay) {
  if (user == nullptr) return CastResult::Refused;
  const auto& lookup = ItemServices::getInstance().spellCard;
  // The index is passed on as it comes, including the -1 of SpellIndexOf; a null answer, or no
  // lookup service at all, ends the cast.
  CAttackSpellMethod* method = lookup ? lookup(index) : nullptr;
  if (method == nullptr) {
    // A table entry without its spell appends nothing; the log says why.
    VX_LOG_WARNING << "Card: spell " << index << " has no spell-card entry; the card does nothing";
    return CastResult::Refused;
  }
  method->Prepare(user, nullptr, &sequence);
  if (!method->CanExecute()) {
    // The card itself refused (nothing for it to act on); it appends nothing.
    VX_LOG_INFO << "Card: spell " << index << " refused by its card; the card does nothing";
    return CastResult::Refused;
  }
  // Set before ExecuteFrom so that the flag is already in place while the method runs; the result
  // below reads this flag rather than asking IsVisible again.
  method->shown_ = method->IsVisible();
  method->ExecuteFrom(delay);
  return method->shown_ ? CastResult::Shown : CastResult::Unseen;
}

// ---- spell-casting cards ----

int CSpellCastingCard::SpellIndexOf(int cardType) {
  // Keeps the table access in bounds: types 0 to 69 are looked up, and anything else counts as
  // casting nothing.
  if (cardType < 0 || cardType >= kCardTypeCount) return -1;
  return kCardSpells[static_cast<size_t>(cardType)];
}

// Only the player is restricted. The exceptions are tested before the table, because a card found
// in no row ends in a refusal.
bool CSpellCastingCard::MayCast(int cardType, const CActor& user) {
  if (user.category_ != eActorCategory::Player) return true;
  if (cardType == static_cast<int>(eCardType::DesignatedAll) || HasTrait(user, Trait::CopiesCards)) return true;
  // DivineSpiritOrbs belongs to no row of the designated table.
  if (cardType == static_cast<int>(eCardType::DivineSpiritOrbs)) return HasTrait(user, Trait::CastsDivineSpiritOrbs);
  for (const DesignatedCards& row : DesignatedCardTable()) {
    // The first row that holds the card settles the answer, for or against; later rows are not
    // consulted.
    if (row.first == cardType || row.second == cardType) return row.actorType == user.actorType_;
  }
  return false;
}

// The two failures look different to the player: a card the user may not cast shows the no-effect
// line and the idle step, while a cast refused by CastSpellCard appends nothing, since its result
// is not used here.
void CSpellCastingCard::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosenItem*/, float delay) {
  if (user == nullptr) return;
  if (!MayCast(type_, *user)) {
    PushNoEffect(sequence, user, delay);
    return;
  }
  CastSpellCard(sequence, user, SpellIndexOf(type_), delay);
}
