/*
 * Runs a boss whose fight turns on money and on phases in which it can't be hurt. Each decision
 * looks for coins in sight: they speed it up, raise its attack and draw it towards them, but
 * double the damage it takes. Falling HP, or a first killing blow that ConfirmDeath refuses, leads
 * to FantasyNatureFake, which switches a phase on; FilterIncomingDamage then voids harmful hits
 * until the turn count runs out or TakesMoney picks up a pile. The skills reach this shared state
 * through BossTalvoOf, and Setup must have run before the other hooks.
 */
#include "game/actor/chars/bosstalvo.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/action/damagesequences.h"
#include "game/action/relocation.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/talvoanims.h"
#include "game/actor/damagerecords.h"
#include "game/attack/generalattack.h"
#include "game/attack/spellcardsteps.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/condition/condition.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnrules.h"
#include "game/item/item.h"
#include "game/item/moneyimpl.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using Orrin::Primitive::QzPoint;

// The order is part of the contract: OnDamaged and ConfirmDeath pick rows by position, so a new
// row must not move the sealing, fake or dead ones.
constexpr SkillRow kBossTalvoMethods[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<FantasticSealingAnti>(eSkillId::FantasticSealingAnti, eAttackType::Skill, eDamageFormula::Fixed,
                                     eReachShape::SameRoom, 1, 0),
    SkillRowOf<DemonBindingCircle>(eSkillId::DemonBindingCircle, eAttackType::Skill, eDamageFormula::Skill,
                                   eReachShape::Diamond, 3, 5),
    SkillRowOf<DoubleSanctuaryBoss>(eSkillId::DoubleSanctuary, eAttackType::Skill, eDamageFormula::Fixed,
                                    eReachShape::Square, 1, 10),
    SkillRowOf<FantasyNatureFake>(eSkillId::FantasyNatureFake, eAttackType::Skill, eDamageFormula::Normal,
                                  eReachShape::Adjacent, 1, 100),
    SkillRowOf<TakesMoney>(eSkillId::None, eAttackType::Skill, eDamageFormula::Normal, eReachShape::SameRoom, 1, 100),
    SkillRowOf<BossTalvoDead>(eSkillId::None, eAttackType::Skill, eDamageFormula::Normal, eReachShape::SameRoom, 1, 0),
};
// The dead row has no skill id to compare, as it shares eSkillId::None with TakesMoney. The length
// is checked in its place, which means it has to stay last.
static_assert(kBossTalvoMethods[BossTalvo::kSealingIndex].id == eSkillId::FantasticSealingAnti &&
                  kBossTalvoMethods[BossTalvo::kFakeIndex].id == eSkillId::FantasyNatureFake &&
                  std::size(kBossTalvoMethods) == BossTalvo::kDeadIndex + 1,
              "the hooks address the list by index");

constexpr const char* kFakeKey = "const_g_pszFantasyNatureFakeMethodMessage";
constexpr int kFakeSet = static_cast<int>(eAnim::BossQuessa_MusouTensei);
constexpr int kDeadSet = static_cast<int>(eAnim::BossTalvoDeadEffect);

// Her own cells (frame-table page 6 of her sheet, her player form's poses).
constexpr uint16_t kOwnPage = 6;
namespace cell {
constexpr uint16_t Card = 2;
constexpr uint16_t Orb = 3;
constexpr uint16_t Amulets = 4;
constexpr uint16_t Needle = 5;
constexpr uint16_t Barrier = 6;
}  // namespace cell
constexpr int8_t kEndless = -1;

// Splits each sheet frame number into a page and a cell on that page, so 6 * kFramesPerPage + 5
// becomes page 6, cell 5. Rate and frame count are stored in 8 signed bits, which limits a record
// to 127 frames; the longest here has 29.
AnimDef TalvoBossRecord(int fps, int8_t loops, int8_t loopFrame, const std::vector<int>& sheetFrames) {
  AnimDef def;
  def.flags = AnimFlags::Owned;
  def.loops = loops;
  def.loopFrame = loopFrame;
  def.fps = static_cast<int8_t>(fps);
  def.frameCount = static_cast<int8_t>(sheetFrames.size());
  for (int s : sheetFrames) {
    def.frames.push_back(static_cast<uint16_t>(s % kFramesPerPage));
    def.pages.push_back(static_cast<uint16_t>(s / kFramesPerPage));
  }
  return def;
}
// Her own cell repeated `count` times, alternating with `other` when given.
std::vector<int> OwnCells(int count, uint16_t first, int other = -1) {
  // The odd places take `other`: three cells from Needle and Amulets come out as 5, 4, 5. With the
  // default of -1 the first cell is simply repeated.
  std::vector<int> out;
  for (int i = 0; i < count; ++i) {
    const int c = other >= 0 && i % 2 == 1 ? other : first;
    out.push_back(kOwnPage * kFramesPerPage + c);
  }
  return out;
}
// The shared standing frames of a facing: forth, back, forth again, `count` in all.
std::vector<int> StandingFrames(int direction, int count) {
  std::vector<int> out;
  for (int i = 0; static_cast<int>(out.size()) < count; ++i) {
    // One swing takes 14 steps, 0 up to 7 and then 6 down to 1, so neither end is shown twice when
    // it starts over. Each facing has its own 8 frames: for direction 2 the swing runs from 16 to
    // 23 and back.
    const int phase = i % 14;
    out.push_back(8 * direction + (phase < 8 ? phase : 14 - phase));
  }
  return out;
}

void SetTalvoBossAnimations(CActor& owner) {
  for (int d = 0; d < DirectionCount; ++d) {
    owner.SetAnimation(AnimIndex::Walk + d, TalvoBossRecord(20, kEndless, 3, StandingFrames(d, 19)));
    // Her one-handed strike of the player form, so that the overlays' grips fit it.
    AnimDef strike = TalvoStanceAnims(eTalvoStanceSet::OneHanded).attack[static_cast<size_t>(d)];
    // `strike` is a copy, so changing its rate and loop count leaves the player form's shared
    // table as it is.
    strike.fps = 30;
    strike.loops = 1;
    owner.SetAnimation(AnimIndex::Attack + d, strike);
    owner.SetAnimation(AnimIndex::Damage + d, TalvoBossRecord(20, 1, 0, {128 + d}));
    owner.SetAnimation(AnimIndex::Idle + d, TalvoBossRecord(20, kEndless, 0, StandingFrames(d, 16)));
  }
  owner.SetAnimation(AnimIndex::Sleep, TalvoBossRecord(12, kEndless, 0, {136}));
  // The place in this array is the offset from AnimIndex::SkillAttack. Records 0 and 1, 3 and 4, 5
  // and 6 are pairs, a pose played once and then a looping one; record 2 stands alone.
  const AnimDef skills[7] = {
      TalvoBossRecord(20, 1, 0, OwnCells(7, cell::Card)),
      TalvoBossRecord(20, kEndless, 0, OwnCells(2, cell::Card, cell::Amulets)),
      TalvoBossRecord(20, 1, 0, OwnCells(8, cell::Barrier)),
      TalvoBossRecord(30, 1, 0, OwnCells(29, cell::Needle, cell::Amulets)),
      TalvoBossRecord(30, kEndless, 0, OwnCells(3, cell::Amulets)),
      TalvoBossRecord(30, 1, 0, OwnCells(29, cell::Orb, cell::Card)),
      TalvoBossRecord(30, kEndless, 0, OwnCells(3, cell::Orb)),
  };
  for (int i = 0; i < 7; ++i) owner.SetAnimation(AnimIndex::SkillAttack + i, skills[i]);
  for (int slot = 0; slot < 2; ++slot) {
    const TalvoOverlays set = TalvoOverlaySet(eTalvoOverlayCase::OneHanded, slot, false);
    owner.SetEquipOverlayA(slot, set.idle);
    owner.SetEquipOverlayB(slot, set.walk);
    owner.SetEquipOverlayC(slot, set.attack);
  }
}

// Unlike the method, the target may be null: ConfirmDeath queues both of its skills without one.
void QueueTalvoBossSkill(CActor* owner, IGameObj* target, CAttackMethod* method, bool counter) {
  CActionManager* actions = CActionManager::GetInstance();
  if (actions == nullptr || method == nullptr) return;
  auto action = std::make_unique<CAttackAction>(owner, target, method);
  action->SetCounter(counter);
  actions->Add(std::move(action));
}

// The object type is tested before the static_cast, which would be wrong for an actor or any other
// object. An item without an implementation counts as no money.
CItem* AsMoney(IGameObj* obj) {
  auto* item = obj != nullptr && obj->GetGameObjType() == eGameObjType::Item ? static_cast<CItem*>(obj) : nullptr;
  return item != nullptr && item->GetImpl() != nullptr && IsMoneyItem(*item->GetImpl()) ? item : nullptr;
}

// Fixes the second argument of CameraFollow, so that the deferred call needs to carry the object
// alone.
void FollowWithCamera(const IGameObj* obj) { spellcard::CameraFollow(obj, false); }

}  // namespace

// Gives null for any actor that is not this boss. The skills rely on that: for another user
// GetNextPhase answers -1 and EnterPhase does nothing.
BossTalvo* BossTalvoOf(const IGameObj* user) {
  const CActor* actor = AsActor(user);
  if (actor == nullptr || actor->actorType_ != BossTalvo::kActorType) return nullptr;
  return dynamic_cast<BossTalvo*>(actor->GetBehaviour());
}

CItem* MoneyOnCell(const CDungeonMap* map, const QzPoint& at) {
  const CCell* cell = map != nullptr ? map->GetCellAt(at) : nullptr;
  return cell != nullptr ? AsMoney(cell->GetObj(eGameObjType::Item)) : nullptr;
}

// The old methods are cleared first, because the index constants count from the start of the list.
// The base attack is saved here as the reference for all later scaling, so Setup has to run while
// it is still unscaled.
void BossTalvo::Setup() {
  ClearAttackMethods();
  CActor* owner = GetActor();
  SetTalvoBossAnimations(*owner);
  charsteps::ReportMissingLooks(*owner, "BossTalvo", kActorType);
  AddSkills(*this, kBossTalvoMethods);
  phaseActive_ = false;
  phasesDone_ = 0;
  moneyInSight_ = false;
  phaseTurns_ = 0;
  savedBaseAttack_ = owner->baseAttack_;
}

// Scales from the saved value, not the current one, so calling it on every decision does not add
// up: a saved 15 at 3/2 gives 22 each time, and 1/1 brings back 15. The result is at least 1. A
// change made to baseAttack_ elsewhere is overwritten by the next call.
void BossTalvo::SetAttackScale(int32_t num, int32_t den) {
  CActor* owner = GetActor();
  owner->baseAttack_ = static_cast<int32_t>(std::max<int64_t>(int64_t{savedBaseAttack_} * num / den, 1));
  owner->attack_ = owner->RecalcAttack();
}

// phasesDone_ is kept, so a finished phase is not entered again. Quick2 and the attack scale
// belong to the money state but are reset as well; the next DecideAttack puts them back if coins
// are still in sight. It also runs when coins are taken outside a phase.
void BossTalvo::EndFakePhase() {
  phaseActive_ = false;
  phaseTurns_ = 0;
  CActor* owner = GetActor();
  for (eConditionType type : {eConditionType::StealthEx, eConditionType::Float, eConditionType::Quick2}) {
    owner->conditions_.Remove(static_cast<int>(type));
  }
  SetAttackScale(1, 1);
}

void BossTalvo::OnTurnAI() {
  if (!phaseActive_) return;
  ++phaseTurns_;
  // The max gives rank 0 the same length as rank 1; from there the phase grows by
  // kPhaseTurnsPerRank with each rank.
  if (phaseTurns_ >= std::max<int32_t>(kPhaseTurnsPerRank, kPhaseTurnsPerRank * GetActor()->rank_)) EndFakePhase();
}

// Returns the first pile in range in the floor's list, not the nearest. That is enough for a yes
// or no; GetMoveDestination does its own search for the nearest.
CItem* BossTalvo::MoneyInSight() const {
  const CActor* owner = GetActor();
  const CDungeonMap* floor = Floor();
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (floor == nullptr || objects == nullptr) return nullptr;
  for (IGameObj* obj : objects->GetList(eGameObjType::Item)) {
    CItem* money = AsMoney(obj);
    if (money != nullptr && floor->IsInRange(money->GetPoints(), owner->GetPoints(), 1)) return money;
  }
  return nullptr;
}

int BossTalvo::DecideAttack() {
  CActor* owner = GetActor();
  const CItem* money = MoneyInSight();
  // Kept for FilterIncomingDamage, which doubles damage by this flag until the next decision
  // renews it, even if the coins are gone by then.
  moneyInSight_ = money != nullptr;
  // Coins under it are taken whichever pile of those in sight comes first in
  // the floor's list: the nearest pile it walks to is often not that one, and
  // standing on it, it would head for its own cell and never take it.
  if (money != nullptr && MoneyOnCell(Floor(), owner->GetPoints()) != nullptr) return 1;
  const int quick2 = static_cast<int>(eConditionType::Quick2);
  if (!moneyInSight_) {
    owner->conditions_.Remove(quick2);
    SetAttackScale(1, 1);
    return IActorImpl::DecideAttack();
  }
  // Repeated on every decision with coins in sight. The early return above skips this, so a turn
  // spent taking coins starts with the speed and attack it already had.
  owner->conditions_.Add(quick2, -1, false);
  SetAttackScale(3, 2);
  // Not tested for null: coins were found, and MoneyInSight finds none without a floor.
  const CDungeonMap* floor = Floor();
  const CCell* cell = floor->GetCellAt(owner->GetPoints());
  for (int d = 0; cell != nullptr && d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    const CActor* other = next != nullptr ? AsActor(next->GetObj(eGameObjType::Actor)) : nullptr;
    if (other == nullptr) continue;
    const bool opponent = charsteps::AreFoes(*owner, *other) || other->HasCondition(eConditionType::Scapegoat);
    if (!opponent || !floor->CanStepTo(cell, next)) continue;
    // The first opponent it could step towards settles the matter with one even roll, attack or
    // walk on to the coins; further neighbours add no rolls. With no such opponent it always
    // walks.
    return GameRandom::Instance().chance(0.5f) ? 1 : 0;
  }
  return 0;
}

std::optional<QzPoint> BossTalvo::GetMoveDestination() {
  const CActor* owner = GetActor();
  const CDungeonMap* floor = Floor();
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  std::optional<QzPoint> best;
  int bestScore = INT_MAX;
  if (floor != nullptr && objects != nullptr) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Item)) {
      const CItem* money = AsMoney(obj);
      if (money == nullptr || !floor->IsInRange(money->GetPoints(), owner->GetPoints(), 1)) continue;
      // Distance decides, with one step added for a cell it can't enter. Of two piles at distance
      // 2 the open one wins, while a blocked one at 2 ties with an open one at 3, and a tie goes
      // to the pile found first.
      int score = CDungeonMap::GetDistance(money->GetPoints(), owner->GetPoints());
      if (!floor->CanEnter(floor->GetCellAt(money->GetPoints()), owner, false)) ++score;
      if (score < bestScore) {
        bestScore = score;
        best = money->GetPoints();
      }
    }
  }
  if (best) return best;
  return IActorImpl::GetMoveDestination();
}

void BossTalvo::OnDamaged(const DamageResult& result) {
  CActor* owner = GetActor();
  // Healing, damage without an attacker, its own blows and hits marked noCounter get no answer,
  // nor does an attacker nearer than kCounterDistance. The index passed on below comes back as
  // record.parameter in TryCounterAttack, which looks up the skill by it.
  if (result.damage <= 0 || result.attacker == nullptr || result.attacker == owner || result.request.noCounter != 0) {
    return;
  }
  if (CDungeonMap::GetDistance(owner->GetPoints(), result.attacker->GetPoints()) < kCounterDistance) return;
  charsteps::QueueBehaviourReaction(owner, result.attacker, kSealingIndex);
}

bool BossTalvo::TryCounterAttack(const ReactionRecord& record) {
  QueueTalvoBossSkill(GetActor(), record.other, GetAttackMethod(record.parameter), true);
  return true;
}

bool BossTalvo::ConfirmDeath(const DeadInfo& /*info*/) {
  CActor* owner = GetActor();
  // Any phase already entered, by a threshold or by this hook, makes the death real. Otherwise the
  // blow is refused, 1 HP is left and the fake is queued; once EnterPhase has raised phasesDone_,
  // the next killing blow ends here.
  if (phasesDone_ > 0) {
    QueueTalvoBossSkill(owner, nullptr, GetAttackMethod(kDeadIndex), false);
    return true;
  }
  owner->hp_ = std::min(owner->maxHp_, 1);
  QueueTalvoBossSkill(owner, nullptr, GetAttackMethod(kFakeIndex), false);
  return false;
}

void BossTalvo::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  if (phaseActive_) {
    // The result's condition goes before the request's, which is used only when the result has
    // none. During a phase damage and bad conditions are turned into misses, while healing and
    // good conditions still get through.
    const int condition = result.condition >= 0 ? result.condition : request.condition;
    const bool badCondition = request.formula == eDamageFormula::ConditionOnly && condition >= 0 &&
                              Condition::IsBadType(condition);
    if (result.damage > 0 || badCondition) result.hit = 0;
    return;
  }
  // Reached only outside a phase. A hit of 40 becomes 80; the product is made in 64 bits and
  // capped so that a huge hit can't wrap round.
  if (moneyInSight_ && result.damage > 0) {
    result.damage = static_cast<int32_t>(std::min<int64_t>(int64_t{result.damage} * 2, INT32_MAX));
  }
}

// ---- FantasyNatureFake ----

int FantasyNatureFake::GetNextPhase(const CActor* actor) {
  // Answers the number of the phase to enter, or -1. In each rank the lowest threshold is tested
  // first, so one big loss skips phases: at rank 2 with none done, 20 of 100 HP gives phase 3, and
  // 1 and 2 are then never entered. The comparisons are strict: exactly half is not yet under a
  // half.
  const BossTalvo* boss = BossTalvoOf(actor);
  if (boss == nullptr) return -1;
  const int n = boss->phasesDone_;
  const int64_t hp = actor->hp_;
  const int64_t max = actor->maxHp_;
  // By the rank byte: 0, 1, 2, then 3 or more.
  const int rank = actor->rank_;
  if (rank == 0) return n == 0 && hp < max / 2 ? 1 : -1;
  if (rank == 1) {
    if (n <= 1 && hp < max / 4) return 2;
    return n == 0 && hp < max / 2 ? 1 : -1;
  }
  if (rank == 2) {
    if (n <= 2 && hp < max / 4) return 3;
    if (n <= 1 && hp < max / 2) return 2;
    return n == 0 && hp < max * 3 / 4 ? 1 : -1;
  }
  if (n <= 3 && hp < max * 5 / 100) return 4;
  if (n <= 2 && hp < max / 4) return 3;
  if (n <= 1 && hp < max * 3 / 4) return 2;
  // From rank 3 on, the first phase needs no more than a single lost hit point.
  return n == 0 && hp < max ? 1 : -1;
}

bool FantasyNatureFake::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  // StealthEx is put on by Execute and taken off by EndFakePhase, so testing it keeps a second
  // cast from starting while a phase is running.
  return actor != nullptr && !actor->HasCondition(eConditionType::StealthEx) && GetNextPhase(actor) >= 0;
}

bool FantasyNatureFake::IsVisible() const { return IsSeenCell(user_); }

void FantasyNatureFake::EnterPhase(CActor* actor) {
  BossTalvo* boss = BossTalvoOf(actor);
  if (boss == nullptr) return;
  // Worked out when the call runs, not when the skill was chosen, so HP lost or regained in
  // between counts.
  int phase = GetNextPhase(actor);
  // Entered from the death hook with no threshold left to cross (a maximum
  // HP of 1 or 2 is never above 1 HP's thresholds): the phase still counts,
  // or the next killing blow would start another one, and so on for ever.
  if (phase < 0) phase = std::min(boss->phasesDone_ + 1, 255);
  boss->phaseActive_ = true;
  boss->phasesDone_ = static_cast<uint8_t>(phase);
}

void FantasyNatureFake::Relocate(CActor* actor) { RelocateInOwnRoom(actor); }

void FantasyNatureFake::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = FormatConstText(kFakeKey, {user->GetLogName()});
  const int16_t skill = GetSkillId();
  const int stealth = static_cast<int>(eConditionType::StealthEx);
  const int floating = static_cast<int>(eConditionType::Float);
  // The unseen form does the same steps in the same order, only at once.
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    ApplyConditionNow(user, user, eAttackType::Skill, skill, stealth, -1, false, false, false, false);
    ApplyConditionNow(user, user, eAttackType::Skill, skill, floating, -1, false, false, false, false);
    EnterPhase(user);
    Relocate(user);
    return;
  }
  CCommandController& seq = *sequence_;
  PushLogMessage(text, 0, 0.0f);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  seq.PushApplyCondition(user, user, eAttackType::Skill, skill, stealth, -1, 0.0f, false, false, false, false);
  seq.PushApplyCondition(user, user, eAttackType::Skill, skill, floating, -1, 0.0f, false, false, false, false);
  PushPlayAnimation(seq, kFakeSet, 0.0f, user);
  const float t = spellcard::SetPlayTime(kFakeSet);
  // Both wait for the end of the animation, so the boss plays it where it stood and moves
  // afterwards. Damage is voided only from this point, because phaseActive_ is still false while
  // the set plays.
  PushCall(MakeDelegator(&FantasyNatureFake::EnterPhase, user), t);
  PushCall(MakeDelegator(&FantasyNatureFake::Relocate, user), t);
}

// ---- TakesMoney ----

bool TakesMoney::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  // The coins must lie on the user's own cell; being in sight is not enough, so it has to walk
  // onto them first.
  return actor != nullptr && MoneyOnCell(charsteps::FloorOf(user, map_), actor->GetPoints()) != nullptr;
}

bool TakesMoney::IsVisible() const { return IsSeenCell(user_); }

void TakesMoney::TakeMoney(CItem* item) {
  CActor* user = AsActor(user_);
  // Gone from under the user since (or never there): nothing to take.
  if (user == nullptr || item == nullptr || MoneyOnCell(map_, user->GetPoints()) != item) return;
  // The amount has to be read before RemoveItem, after which the pile may no longer be used. Here
  // it only feeds the popup, cut to what an int can hold.
  const auto* coins = dynamic_cast<const Money*>(item->GetImpl());
  user->ShowDamagePopup(4, coins != nullptr ? static_cast<int>(std::min<uint32_t>(coins->GetAmount(), INT_MAX)) : 0,
                        0.0f);
  if (map_ != nullptr) map_->RemoveItem(item);
  user->ClearActionPoints();
  // Taking coins cuts a running phase short, which makes the boss open to damage again before its
  // turns are up.
  if (BossTalvo* boss = BossTalvoOf(user)) boss->EndFakePhase();
}

void TakesMoney::Execute() {
  CActor* user = AsActor(user_);
  CItem* money = user != nullptr ? MoneyOnCell(map_, user->GetPoints()) : nullptr;
  if (money == nullptr) return;
  // Drawn before the branch, so a use nobody sees takes the same number of random draws as a shown
  // one.
  const bool firstLine = GameRandom::Instance().chance(0.5f);
  if (!shown_ || sequence_ == nullptr) {
    TakeMoney(money);
    return;
  }
  PushCall(MakeDelegator(user, &CActor::PlayVoice,
                         firstLine ? voiceid::Gorm_voice_Leave_005 : voiceid::Gorm_voice_Leave_006),
           0.0f);
  sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0127), 0.0f);
  // The call keeps plain pointers to this method and the pile, so the method must live until it
  // runs. TakeMoney compares the pile's pointer with what lies on the cell before reading through
  // it.
  PushCall(MakeDelegator(this, &TakesMoney::TakeMoney, money), 0.0f);
}

// ---- BossTalvoDead ----

void BossTalvoDead::Execute() {
  CActor* user = AsActor(user_);
  // Without a sequence there is nothing to do: the skill changes no game state and only stages the
  // death.
  if (user == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  PushCall(MakeDelegator(&FollowWithCamera, static_cast<const IGameObj*>(user)), 0.0f);
  seq.Emplace<CCmdSetVisibility>(user, false, 0.0f);
  PushPlayAnimation(seq, kDeadSet, 0.0f, nullptr);
  // The camera goes back to the viewer once the death animation is over; until then it stays on
  // the hidden boss's place, where the set plays.
  PushCall(MakeDelegator(&charsteps::FollowViewer, map_), spellcard::SetPlayTime(kDeadSet));
}
