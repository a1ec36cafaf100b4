// Tremvalde: her lists, the hidden cycle, her wandering, her record, and her
// two skills.
#include "game/actor/chars/tremvalde.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/skillattack.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/files/binaryio.h"
#include "game/sound/soundenums.h"

namespace {

constexpr int kTremvaldeStealth = static_cast<int>(eConditionType::Stealth);

// Row order here is the order AddSkills receives. AutomaticBehavior gets a full SkillRowOf because
// it carries its own skill id, reach and range, while the basic attacks need no such values.
constexpr SkillRow kTremvaldePlayerMethods[] = {
    BasicRow<CStrikeAttack>(),
    BasicRow<CGeneralBarrage>(),
    BasicRow<CGeneralSpreadBarrage>(),
    BasicRow<CGeneralPenetrateBarrage>(),
    SkillRowOf<AutomaticBehavior>(eSkillId::AutomaticBehavior, eAttackType::Melee, eDamageFormula::Normal,
                                  eReachShape::Adjacent, 1, 0),
};
constexpr SkillRow kTremvaldeOtherMethods[] = {BasicRow<CovertAttack>()};

// A null map or a position without a cell counts as outside a room, as does a cell whose room
// index is negative, so callers need no checks of their own.
bool TremvaldeInRoom(const CDungeonMap* map, const CActor& actor) {
  const CCell* cell = map != nullptr ? map->GetCellAt(actor.GetPoints()) : nullptr;
  return cell != nullptr && cell->GetRoomIndex() >= 0;
}

}  // namespace

// --- Tremvalde ---

void Tremvalde::Setup() {
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "Tremvalde", kActorType);
  // Clearing first lets Setup run again on the same actor without leaving each method in the list
  // twice.
  ClearAttackMethods();
  if (owner->category_ == eActorCategory::Player) {
    owner->SetSpellCardAnim(nullptr);
    AddSkills(*this, kTremvaldePlayerMethods);
  } else {
    AddSkills(*this, kTremvaldeOtherMethods);
  }
}

bool Tremvalde::HasCycle() const {
  const eActorCategory category = GetActor()->category_;
  return category == eActorCategory::Friend || category == eActorCategory::Enemy || category == eActorCategory::Boss;
}

// The counter restarts together with the condition, so the first phase on a floor runs its full
// length. The condition is added with -1 rather than a turn count because OnTurnAI ends it by
// removing it.
void Tremvalde::OnDetach() {
  CActor* owner = GetActor();
  stealthTurns_ = 0;
  if (HasCycle() && owner->rank_ > 0 && !IsActionRestricted()) {
    owner->conditions_.Add(kTremvaldeStealth, -1, false);
  } else {
    owner->conditions_.Remove(kTremvaldeStealth);
  }
}

void Tremvalde::Save(BinaryWriter& writer) const {
  IActorImpl::Save(writer);
  // The counter must stay directly after the base record, in the same place and width as Load
  // reads it. It does not say which phase it counts; the Stealth condition does.
  writer.WriteU16(stealthTurns_);
}

void Tremvalde::Load(BinaryReader& reader) {
  IActorImpl::Load(reader);
  stealthTurns_ = reader.ReadU16();
}

int Tremvalde::VisiblePause() const {
  const CActor* owner = GetActor();
  // Rank 1 gives 5 * (5 - 1) = 20 turns and rank 2 gives 15; from rank 3 on the lower bound of 10
  // holds. The cast to int lets ranks above 5 go negative and be caught by that bound.
  int pause = std::max(kHiddenTurnsPerRank * (5 - static_cast<int>(owner->rank_)), kShortestPause);
  // Halving comes after the lower bound, so a badly hurt actor of rank 3 waits 5 turns, less than
  // kShortestPause.
  if (owner->hp_ <= owner->maxHp_ / 4) pause /= 2;
  return pause;
}

void Tremvalde::OnTurnAI() {
  CActor* owner = GetActor();
  if (!HasCycle()) return;
  // This branch neither advances nor resets the counter. At rank 2, a hidden phase interrupted at
  // 7 continues as a visible one, and she hides again after 8 more free turns, when the count
  // reaches 15.
  if (owner->rank_ == 0 || IsActionRestricted()) {
    owner->conditions_.Remove(kTremvaldeStealth);
    return;
  }
  // The count stops at its maximum instead of wrapping to 0, which would start the phase over.
  if (stealthTurns_ < UINT16_MAX) ++stealthTurns_;
  // One counter serves both phases, and the condition decides which limit applies. It must return
  // to 0 at each switch, or the next phase would be cut short by the turns of the last.
  if (owner->HasCondition(eConditionType::Stealth)) {
    if (stealthTurns_ >= kHiddenTurnsPerRank * owner->rank_) {
      owner->conditions_.Remove(kTremvaldeStealth);
      stealthTurns_ = 0;
    }
    return;
  }
  if (stealthTurns_ >= VisiblePause()) {
    owner->conditions_.Add(kTremvaldeStealth, -1, false);
    stealthTurns_ = 0;
  }
}

int Tremvalde::DecideAttack() {
  // The random number is drawn last, so a restricted actor or one outside a room uses up none.
  // Rolls 0 to 19 hold the strike back with 0; every other case answers -1.
  if (!IsActionRestricted() && TremvaldeInRoom(Floor(), *GetActor()) && AiRandomNext() % 100 < kHoldBackChance) return 0;
  return -1;
}

bool Tremvalde::MoveStep() {
  if (IsActionRestricted()) return IActorImpl::MoveStep();
  CActor* owner = GetActor();
  const std::optional<Orrin::Primitive::QzPoint> destination = GetMoveDestination();
  const CCell* next = nullptr;
  if (TremvaldeInRoom(Floor(), *owner)) {
    // Next to her destination she takes a random neighbour without rolling kWanderChance;
    // elsewhere in a room rolls 0 to 49 do the same. Outside rooms she heads straight for the
    // destination.
    if (destination && CDungeonMap::IsAdjacent(owner->GetPoints(), *destination)) {
      next = moveAI_.RandomNeighbourCell();
    } else if (AiRandomNext() % 100 < kWanderChance) {
      next = moveAI_.RandomNeighbourCell();
    } else {
      next = moveAI_.StepToward(destination);
    }
  } else {
    next = moveAI_.StepToward(destination);
  }
  // With no cell to step to, nothing is queued and the result is false.
  return next != nullptr && QueueStep(next);
}

// --- CovertAttack ---

bool CovertAttack::CanExecute() {
  // Both branches set the kind and the defence weight, because the object keeps them from one use
  // to the next. They are settled before the base check runs.
  const CActor* user = AsActor(user_);
  if (user != nullptr && user->HasCondition(eConditionType::Stealth)) {
    attackKind_ = static_cast<int8_t>(eAttackType::Skill);
    // Each call in Stealth rolls anew. At rank 3 rolls 0 to 74 halve the weight; from rank 4 on
    // the limit is 100 or more and every roll does.
    defenseRate_ = AiRandomNext() % 100 < kHalvingPerRank * user->rank_ ? kHalvedDefence : 1.0f;
  } else {
    attackKind_ = static_cast<int8_t>(eAttackType::Melee);
    defenseRate_ = 1.0f;
  }
  return CStrikeAttack::CanExecute();
}

// --- AutomaticBehavior ---

bool AutomaticBehavior::IsVisible() const { return IsSeenCell(user_); }

void AutomaticBehavior::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const int16_t id = GetSkillId();
  // Without a presentation the condition is applied at once; otherwise the same condition is
  // queued below.
  if (!shown_ || sequence_ == nullptr) {
    (void)ApplyConditionNow(user, user, eAttackType::Skill, id, kTremvaldeStealth, kHiddenTurns, false, false, false, false);
    return;
  }
  CCommandController& seq = *sequence_;
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoY), 0.0f);
  if (target_ != nullptr) PushNotifyPlayerStruck(target_, 0.0f);
  // The effect's length is the delay for both the voice and the condition, so she vanishes only
  // when the effect has played out.
  const float a = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, a);
  (void)seq.PushApplyCondition(user, user, eAttackType::Skill, id, kTremvaldeStealth, kHiddenTurns, a, false, false, false,
                               false);
}
