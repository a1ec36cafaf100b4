/*
 * Runs a performer's strike and its two limited-use skills, one that blinds and curses foes and
 * one that needs a partner standing next to the user. A skill passes through three steps: CanUse
 * checks the performer's state, CanExecute fills targets_ (and partner_) and spends the used
 * flags, and Execute acts on what CanExecute stored, so that order has to hold. Each Execute has
 * two forms: without a shown sequence it changes actors and logs at once, otherwise it queues
 * timed commands on sequence_. The curse is split into a plan, where the random draws happen, and
 * an application, so the queued form can decide now and act later.
 */
#include "game/actor/chars/tambrolle.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/command/cmdactor.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/chars/charsteps.h"
#include "game/condition/condition.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemcontainer.h"
#include "game/item/orbdata.h"
#include "game/dungeon/effecttypes.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// These are keys that FormatConstText resolves, not text to display. The names passed beside a key
// fill its message in argument order, so the order at the call sites matters.
constexpr const char* kEarlessMessage = "const_g_pszHoichiTheEarlessMessage";
constexpr const char* kWorldMessage = "const_g_pszJoururiWorldMessage";
constexpr const char* kAmuletShakesMessage = "const_g_pszItemCurseMessage_3";
constexpr const char* kAmuletTurnedMessage = "const_g_pszItemCurseMessage_4";
constexpr const char* kBlessingLostMessage = "const_g_pszItemCurseMessage_2";
constexpr const char* kItemCursedMessage = "const_g_pszItemFlagMessage_0";

// Gives null for a null actor, for an actor without a behaviour (dynamic_cast of null is null) and
// for a behaviour that is not a performer, so callers need one test only.
PerformerBehaviour* PerformerOf(const CActor* actor) {
  return actor ? dynamic_cast<PerformerBehaviour*>(actor->GetBehaviour()) : nullptr;
}

bool HasOrb(const CActor* actor, eOrbType orb) { return actor && actor->FindEquipOrb(static_cast<int>(orb)); }

// Building a std::string from a null pointer is undefined, so a missing key becomes an empty
// string, which the immediate forms test for before logging.
std::string ConditionDescription(eConditionType type) {
  const char* key = Condition::GetDescriptionText(static_cast<int>(type));
  return key ? std::string(key) : std::string();
}

// The user's motion, idle and voice at t0 (the skill cue of an enemy first).
float PushPerformerMotion(CAttackMethod& method, CActor* actor, float t0) {
  // Needs a non-null sequence_; both Execute methods get here only after testing it.
  CCommandController* sequence = method.sequence_;
  sequence->Emplace<CCmdPlayAnim>(actor, charsteps::kSkillMotion, false, t0);
  // Idle is queued for the moment the motion ends: with t0 at 0.4 and a motion lasting 1.0, it
  // starts at 1.4.
  sequence->Emplace<CCmdIdleAnim>(actor, t0 + actor->GetAnimDuration(charsteps::kSkillMotion), true);
  sequence->Emplace<CCmdSystemVoice>(actor, eVoiceGroup::Spell, t0, false, false);
  return t0;
}

// The blow, then from rank 2 the two skills.
constexpr SkillRow kTambrolleMethods[] = {
    BasicRow<TambrolleAttack>(),
    SkillRowOf<HoichiTheEarless>(eSkillId::HoichiTheEarless, eAttackType::Skill, eDamageFormula::Normal,
                                 eReachShape::Diamond, kRangeOfRank, 10, 2),
    SkillRowOf<JoururiWorld>(eSkillId::JoururiWorld, eAttackType::Skill, eDamageFormula::Normal, eReachShape::SameRoom,
                             1, 15, 2),
};

}  // namespace

// The performer test comes first because it also covers a null actor, which makes the later reads
// of actor valid. worldSkill picks the flag that is read, so spending one skill leaves the other
// ready.
bool IsReadyPerformer(const CActor* actor, int type, bool worldSkill) {
  const PerformerBehaviour* performer = PerformerOf(actor);
  if (performer == nullptr || actor->actorType_ != type || actor->HasCondition(eConditionType::Mute)) return false;
  return !(worldSkill ? performer->worldUsed_ : performer->earlessUsed_);
}

// The old list is cleared before the table is added, so calling this again rebuilds the list and
// makes both skills usable once more.
void Tambrolle::Setup() {
  ClearAttackMethods();
  AddSkills(*this, kTambrolleMethods);
  earlessUsed_ = false;
  worldUsed_ = false;
}

// --- TambrolleAttack ---

void TambrolleAttack::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  // The base runs first, so the look and sound set below have the last word over anything it
  // prepares.
  CStrikeAttack::Prepare(user, target, sequence);
  map_ = charsteps::FloorOf(user, map_);
  swingSe_ = -1;
  noRush_ = true;
  hitEffects_[0].look.effectId = EffectTypeOf(kHitEffect);
  hitEffects_[0].seId = SETypeOf(kHitSe);
  hitEffects_[0].look.offset.y = 0.0f;
  hitEffects_[0].look.scale = 2.0f;
}

// Under Mute, targets_ is emptied as well as 0 being returned; otherwise targets from an earlier
// selection would stay in the list. A user that is not an actor goes straight to the base
// selection.
int TambrolleAttack::SelectTargets(IGameObj* user, IGameObj* target) {
  const CActor* actor = AsActor(user);
  if (actor && actor->HasCondition(eConditionType::Mute)) {
    targets_.clear();
    return 0;
  }
  return CStrikeAttack::SelectTargets(user, target);
}

// Adds a flash on the user to the base effects. It is queued at 0.0 whatever time is passed in, at
// a scale of 1.2 * 1.2 = 1.44.
void TambrolleAttack::PushFrontCellEffects(float time) {
  CStrikeAttack::PushFrontCellEffects(time);
  HitFlashLook look;
  look.effectId = EffectTypeOf(kHitEffect);
  look.scale = 1.2f * 1.2f;
  look.offset = {50.0f, 30.0f};
  PushHitFlash(user_, look, 0.0f);
}

// --- HoichiTheEarless ---

bool HoichiTheEarless::CanUse(IGameObj* user) const {
  // Looks at the user alone, not at who is in reach, so the skill can be chosen with nobody to
  // hit.
  const CActor* actor = AsActor(user);
  return IsReadyPerformer(actor, Tambrolle::kActorType, false);
}

// Rebuilds the target list from empty. The used flag is not tested here, only set; refusing a
// second use is the job of CanUse. The flag is spent even when no target was found.
bool HoichiTheEarless::CanExecute() {
  targets_.clear();
  CActor* user = AsActor(user_);
  if (user == nullptr) return true;
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      CActor* other = AsActor(obj);
      if (other == nullptr || other == user || !other->IsAlive()) continue;
      // Scapegoat overrides allegiance: an actor with that condition is taken even when it is no
      // foe of the user. Reach is still required.
      if (!charsteps::AreFoes(*user, *other) && !other->HasCondition(eConditionType::Scapegoat)) continue;
      if (IsInReach(user, other)) targets_.push_back(other);
    }
  }
  // A user of another actor type may run the skill, but then no flag is touched.
  if (user->actorType_ == Tambrolle::kActorType) {
    if (PerformerBehaviour* self = PerformerOf(user)) self->earlessUsed_ = true;
  }
  return true;
}

void HoichiTheEarless::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string message = FormatConstText(kEarlessMessage, {user->GetLogName()});
  const bool several = targets_.size() >= 2;
  const int rank = user->rank_;
  const std::string blindText = ConditionDescription(eConditionType::Blind);
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(message);
    // Set once a target without the Wave orb is handled, so the blindness text is logged a single
    // time after the loop, and not at all if the orb shielded everyone.
    bool treated = false;
    for (IGameObj* obj : targets_) {
      CActor* target = AsActor(obj);
      if (target == nullptr || HasOrb(target, eOrbType::Wave)) continue;
      treated = true;
      ApplyConditionNow(user, target, eAttackType::Skill, GetSkillId(), static_cast<int>(eConditionType::Blind), -1,
                        false, several, false, false);
      // The curse starts at a rank_ of 3. It is independent of the blindness call above, whose
      // result is not consulted.
      if (rank > 2 && !WardedFromCurses(*target)) CurseBelongings(target, rank);
    }
    if (treated && !blindText.empty()) MessageLog::getInstance().AddMessage(blindText);
    return;
  }
  sequence_->Emplace<CCmdLogMessage>(message, 0.0f);
  float t0 = 0.0f;
  // For an unseen user the cue and motion are skipped and t0 stays 0, so the effects on the
  // targets are not delayed by a performance nobody watches.
  if (IsSeenCell(user)) {
    if (user->category_ == eActorCategory::Enemy) t0 = charsteps::PushSkillCue(*this, user);
    PushPerformerMotion(*this, user, t0);
  }
  // Two beats follow the start: at b the targets react, at c the blindness and curse take hold and
  // the targets return to idle. With t0 at 0 these are 0.2 and 0.5.
  const float b = t0 + 0.2f;
  const float c = t0 + 0.5f;
  bool requested = false;
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    // Stands before the orb test, so shielded targets are notified too.
    PushNotifyPlayerStruck(target, 0.0f);
    const bool seen = IsSeenCell(target);
    if (HasOrb(target, eOrbType::Wave)) {
      if (seen) {
        HitFlashLook look;
        // The Wave orb turns the tale away.
        look.effectId = EffectTypeOf(eEffectType::AbnormalState_Addition_Miss);
        look.offset = {50.0f, 30.0f};
        PushHitFlash(target, look, b);
        sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0116), b);
      }
      continue;
    }
    // The |= matters: it always evaluates the call. Written with a short-circuiting ||, the first
    // success would keep the condition from being queued for later targets.
    requested |= sequence_->PushApplyCondition(user, target, eAttackType::Skill, GetSkillId(),
                                               static_cast<int>(eConditionType::Blind), -1, c, false, several, false,
                                               false);
    if (rank > 2 && !WardedFromCurses(*target)) {
      // PlanCurse runs here, while the sequence is being built, and only ApplyCurse waits until c.
      // Moving the planning into the delayed call would shift its random draws behind others made
      // in the meantime.
      PushCall(MakeDelegator(&HoichiTheEarless::ApplyCurse, target, PlanCurse(target, rank)), c);
    }
    if (seen) {
      sequence_->Emplace<CCmdDamageAnim>(target, false, b);
      sequence_->Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, b, false, false);
      sequence_->Emplace<CCmdIdleAnim>(target, c, true);
      HitFlashLook look;
      look.effectId = EffectTypeOf(eEffectType::AbnormalState_Addition_Bad);  // blinded
      look.offset = {50.0f, 10.0f};
      PushHitFlash(target, look, b);
      sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0505), b);
    }
  }
  if (requested) sequence_->Emplace<CCmdLogMessage>(blindText, b);
}

void HoichiTheEarless::CurseBelongings(CActor* target, int userRank) { ApplyCurse(target, PlanCurse(target, userRank)); }

// Collects what the target carries that a curse may take, then leaves the choice to DrawCurse. A
// target without an inventory still goes through DrawCurse with no candidates, because its amulet
// may take the curse.
HoichiTheEarless::CursePlan HoichiTheEarless::PlanCurse(CActor* target, int userRank) {
  if (target == nullptr) return {};
  std::vector<IItemImpl*> candidates;
  auto consider = [&candidates](IItemImpl* item) {
    if (item == nullptr || !CurseMayTake(*item)) return;
    candidates.push_back(item);
  };
  if (target->inventory_ != nullptr) {
    for (IItemImpl* item : target->inventory_->Items()) {
      // A Sukima item is opened one level deep: its contents become candidates, and the container
      // itself is then considered like any other item.
      if (IItemContainer* container = item && item->IsCategory(eItemCategory::Sukima) ? AsItemContainer(item) : nullptr) {
        for (int i = 0; i < container->GetCount(); ++i) consider(container->GetAt(i));
      }
      consider(item);
    }
  }
  // The count is one less than the rank: rank 3 gives 2 items, and ranks 1 and 0 both give 0.
  return DrawCurse(*target, candidates, std::max(userRank - 1, 0));
}

HoichiTheEarless::CursePlan HoichiTheEarless::DrawCurse(CActor& target, const std::vector<IItemImpl*>& candidates,
                                                        int count) {
  CursePlan plan;
  // An amulet that takes the curse ends the plan here: no item is drawn and the shuffle below is
  // skipped.
  if (IItemImpl* amulet = AmuletTakingCurse(target)) {
    plan.amulet = amulet;
    plan.turnAmulet = DrawAmuletTurns();
    return plan;
  }
  // Indices are shuffled rather than the candidates, which stay const. Taking the front of a
  // permutation means no entry is picked twice.
  std::vector<int32_t> order(candidates.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
  ShuffleValues(order.data(), static_cast<int>(order.size()));
  // Bounded on both sides: 5 candidates and a count of 2 give 2 items, 1 candidate and a count of
  // 3 give 1, and a negative count gives none.
  const int taken = std::min(static_cast<int>(candidates.size()), std::max(count, 0));
  for (int i = 0; i < taken; ++i) plan.items.push_back(candidates[static_cast<size_t>(order[static_cast<size_t>(i)])]);
  return plan;
}

void HoichiTheEarless::ApplyCurse(CActor* target, CursePlan plan) {
  if (target == nullptr) return;
  MessageLog& log = MessageLog::getInstance();
  if (plan.amulet != nullptr) {
    // The amulet may have come off since the curse was decided.
    IItemImpl* amulet = target->GetEquipment(eEquipSlot::Amulet);
    // If another amulet or none is worn by now, the curse lapses without a message and does not
    // pass on to the items.
    if (amulet != plan.amulet) return;
    log.AddMessage(FormatConstText(kAmuletShakesMessage, {amulet->GetLogName()}));
    if (!plan.turnAmulet) return;
    // The old name is read before the turn because the message needs both names; afterwards only
    // the returned pointer is used.
    const std::string oldName = amulet->GetLogName();
    IItemImpl* turned = TurnWornAmulet(*target, *amulet, CDungeonItemManager::GetInstance());
    if (turned != nullptr) log.AddMessage(FormatConstText(kAmuletTurnedMessage, {oldName, turned->GetLogName()}));
    return;
  }
  for (IItemImpl* item : plan.items) {
    // A blessing absorbs one curse: the item loses Blessed and does not become Cursed. Only an
    // item without the blessing gets the Cursed flag.
    if (item->HasFlags(ItemStateFlags::Blessed)) {
      item->flags_ &= static_cast<uint16_t>(~ItemStateFlags::Blessed);
      log.AddMessage(FormatConstText(kBlessingLostMessage, {item->GetLogName()}));
    } else {
      item->flags_ |= ItemStateFlags::Cursed;
      log.AddMessage(FormatConstText(kItemCursedMessage, {item->GetLogName()}));
    }
  }
}

// --- JoururiWorld ---

namespace {

// The partners of a performance around the user's cell, in neighbour order.
std::vector<CActor*> ReadyPartnersAround(const CCell* cell) {
  std::vector<CActor*> out;
  if (cell == nullptr) return out;
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    CActor* other = next ? AsActor(next->GetObj(eGameObjType::Actor)) : nullptr;
    if (other == nullptr || !IsReadyPerformer(other, JoururiWorld::kPartnerType, true)) continue;
    // GetBehaviour() needs no null test here, since IsReadyPerformer has already required a
    // performer behaviour.
    if (other->GetBehaviour()->IsActionRestricted()) continue;
    out.push_back(other);
  }
  return out;
}

}  // namespace

bool JoururiWorld::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  // Also rejects a null actor, so the lines below may read it.
  if (!IsReadyPerformer(actor, Tambrolle::kActorType, true)) return false;
  const CDungeonMap* floor = actor->floorMap_ ? actor->floorMap_ : map_;
  return floor != nullptr && !ReadyPartnersAround(floor->GetCellAt(actor->GetPoints())).empty();
}

// Both refusals come before any flag is set, so a failed attempt costs neither performer its skill
// and leaves no partner or targets behind.
bool JoururiWorld::CanExecute() {
  targets_.clear();
  partner_ = nullptr;
  CActor* user = AsActor(user_);
  const CCell* cell = user && map_ ? map_->GetCellAt(user->GetPoints()) : nullptr;
  if (cell == nullptr) return false;
  const std::vector<CActor*> partners = ReadyPartnersAround(cell);
  if (partners.empty()) return false;
  // The empty list had to be refused first, as the modulo would otherwise divide by zero. With 3
  // partners, a draw of 7 picks index 1.
  partner_ = partners[GameRandom::Instance().nextUInt32() % partners.size()];
  if (user->actorType_ == Tambrolle::kActorType) {
    if (PerformerBehaviour* self = PerformerOf(user)) self->worldUsed_ = true;
  }
  // The partner pays with its own flag whatever the user's type is. PerformerOf cannot be null
  // here, because ReadyPartnersAround admits performers only.
  PerformerOf(partner_)->worldUsed_ = true;
  const Orrin::Primitive::QzPoint centre = user->GetPoints();
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      CActor* other = AsActor(obj);
      // There is no test of allegiance and none that leaves out the user or partner: friend and
      // foe alike can receive the conditions. Wave holders are dropped here, so Execute need not
      // look for the orb.
      if (other == nullptr || !other->IsAlive() || HasOrb(other, eOrbType::Wave)) continue;
      const Orrin::Primitive::QzPoint at = other->GetPoints();
      if (!map_->IsInRange(centre, at, 1)) continue;
      // Trims the corners of the area: an offset of (3, 1) sums to 4 and stays, (3, 2) sums to 5
      // and is left out.
      if (std::abs(at.x - centre.x) + std::abs(at.y - centre.y) > kReachManhattan) continue;
      targets_.push_back(other);
    }
  }
  return true;
}

bool JoururiWorld::IsVisible() const {
  if (IsSeenCell(user_) || IsSeenCell(target_) || IsSeenCell(partner_)) return true;
  return std::any_of(targets_.begin(), targets_.end(), [](const IGameObj* t) { return IsSeenCell(t); });
}

int JoururiWorld::ConditionCount(int rank, int actorType) {
  return charsteps::RankEntry(kCountByRank, rank, "JoururiWorld", actorType);
}

void JoururiWorld::Execute() {
  CActor* user = AsActor(user_);
  // Without a partner nothing happens, so a successful CanExecute must come first.
  if (user == nullptr || partner_ == nullptr) return;
  const std::string message = FormatConstText(kWorldMessage, {user->GetLogName(), partner_->GetLogName()});
  // On equal ranks the user counts. The actor type is taken from the same actor, so a report about
  // its rank names the right one.
  const CActor* higher = partner_->rank_ > user->rank_ ? partner_ : user;
  // A rank_ of 3 gives 5 conditions. The table's largest entry is 8, the size of kConditions, so
  // indexing below k stays in bounds; longer counts would need more conditions.
  const int k = ConditionCount(higher->rank_, higher->actorType_);
  const bool several = targets_.size() >= 2;
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(message);
    for (IGameObj* target : targets_) {
      for (int i = 0; i < k; ++i) {
        ApplyConditionNow(user, target, eAttackType::Skill, GetSkillId(),
                          static_cast<int>(kConditions[static_cast<size_t>(i)]), -1, false, several, false, false);
      }
    }
    // For a group, each description is logged once after the loops, not once per target: with k at
    // 2 and five targets, at most two lines.
    if (several) {
      for (int i = 0; i < k; ++i) {
        const std::string text = ConditionDescription(kConditions[static_cast<size_t>(i)]);
        if (!text.empty()) MessageLog::getInstance().AddMessage(text);
      }
    }
    return;
  }
  PushNotifyPlayerStruck(target_, 0.0f);
  sequence_->Emplace<CCmdLogMessage>(message, 0.0f);
  float t0 = 0.0f;
  if (user->category_ == eActorCategory::Enemy) t0 = charsteps::PushSkillCue(*this, user);
  if (partner_->category_ == eActorCategory::Enemy) t0 = charsteps::PushSkillCue(*this, partner_);
  // Both performers start at the same t0, so their motions run together. If both are enemies, it
  // is the time returned by the partner's cue.
  PushPerformerMotion(*this, user, t0);
  PushPerformerMotion(*this, partner_, t0);
  const float e = t0 + 0.2f;
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    // Conditions are queued for unseen targets too; only the idle, flash and sound below depend on
    // the cell being seen.
    for (int i = 0; i < k; ++i) {
      sequence_->PushApplyCondition(user, target, eAttackType::Skill, GetSkillId(),
                                    static_cast<int>(kConditions[static_cast<size_t>(i)]), -1, e, false, several, false,
                                    false);
    }
    if (IsSeenCell(target)) {
      sequence_->Emplace<CCmdIdleAnim>(target, e, true);
      HitFlashLook look;
      look.effectId = EffectTypeOf(eEffectType::AbnormalState_Addition_Good);  // the performance's blessing
      look.offset = {50.0f, 10.0f};
      look.blend = 3;
      PushHitFlash(target, look, e);
      sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0506), e);
    }
  }
  if (several) {
    for (int i = 0; i < k; ++i) {
      sequence_->Emplace<CCmdLogMessage>(
          ConditionDescription(kConditions[static_cast<size_t>(i)]), e);
    }
  }
}
