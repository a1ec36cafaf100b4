// BossFrelka's card, the perfect freeze, and the frozen field's touch and
// counter.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/screenactions.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/bossfrelka.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/ownflowcards.h"
#include "game/attack/spellcardsteps.h"
#include "game/condition/condition.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/messagelog.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/item/sukimaimpl.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kFreezeHitLineKey = "const_g_pszAttackDamageMessage_0";
constexpr const char* kFreezeEndKey = "const_g_pszPerfectFreeze_0";
constexpr const char* kFieldStartKey = "const_g_pszFreezeTouchMeMessage";
constexpr const char* kDispelLineKey = "const_g_szInactivateConditionMessage_0";
constexpr const char* kPowerDrainKey = "const_g_pszDamageMessage_6";

// The player casts the card with this much of the party's power.
constexpr uint32_t kFreezeCardPower = 50;
// A share of the target's maximum hit points; kFreezeHeldPose has the same figure but is a time.
constexpr float kFreezeFixedShare = 0.75f;
constexpr float kFreezeHeldPose = 0.75f;
constexpr float kFreezeBurstLead = 0.45f;
// Counted from the start of the sequence, unlike the hits, which move with the effects' durations.
constexpr float kFreezeFloorTime = 1.7f;
constexpr float kFreezeHitLift = 85.0f;
constexpr float kFreezeHitScale = 1.8f;

constexpr float kTouchIdle = 0.4f;
constexpr float kTouchChimeAt = 0.35f;
constexpr float kTouchEffectSpeed = 1.5f;
constexpr float kTouchEffectScale = 2.0f;
constexpr FloatPoint kTouchEffectOffset{50.0f, 15.0f};
constexpr float kCounterHit = 0.1f;
constexpr float kCounterIdle = 0.3f;
constexpr float kCounterEffectScale = 1.3f;
constexpr FloatPoint kCounterEffectOffset{50.0f, 35.0f};

// The hostile side is exactly Enemy and Boss; the targeting, the field and its log line all rest
// on this test.
bool IsHostileCategory(eActorCategory c) { return c == eActorCategory::Enemy || c == eActorCategory::Boss; }

// Whether the card's caster counts the other as a foe: the party strikes the
// hostile side, the hostile side everyone else, a bystander anyone.
bool FreezeOpposes(const CActor& user, const CActor& other) {
  // Order matters: the party is settled first, then the hostile side. A bystander is thus struck
  // by the hostile side or another bystander, but not by the party.
  if (user.IsPlayerSide()) return IsHostileCategory(other.category_);
  if (IsHostileCategory(user.category_)) return !IsHostileCategory(other.category_);
  return true;
}

// A missing map or object counts as unseen.
bool SeenCell(const CDungeonMap* map, const IGameObj* obj) {
  return map != nullptr && obj != nullptr && map->IsVisible(obj->GetPoints(), nullptr);
}

// Null when the object is no actor or has another behaviour, so callers must test the result.
BossFrelka* FrelkaBehaviourOf(IGameObj* obj) {
  CActor* actor = AsActor(obj);
  return actor != nullptr ? dynamic_cast<BossFrelka*>(actor->GetBehaviour()) : nullptr;
}

// A free function for the queued call: the behaviour is looked up when the call runs, and nothing
// is built if it is no longer a BossFrelka.
void BuildFieldOf(CActor* user) {
  if (BossFrelka* boss = FrelkaBehaviourOf(user)) boss->BuildFrozenField();
}

void FreezeItem(IItemImpl* item) {
  // The flag is added to the others, so freezing an item twice changes nothing more.
  if (item != nullptr) item->flags_ |= ItemStateFlags::Frozen;
}

// A container freezes what it holds of the kinds the test accepts.
template <class Accepts>
void FreezeContents(IItemImpl& container, Accepts accepts) {
  // Any other item is left alone. Only one level is opened: a container inside this one is tested
  // like any item, and its own contents are not reached.
  if (auto* sukima = dynamic_cast<CSukimaImpl*>(&container)) {
    for (IItemImpl* inside : sukima->Contents()) {
      if (inside != nullptr && accepts(*inside)) FreezeItem(inside);
    }
  }
}

bool IsDrug(const IItemImpl& item) { return item.IsCategory(eItemCategory::Drug); }
// Weapons to the other goods; materials and what follows them stay.
bool FreezesOnFloor(const IItemImpl& item) {
  // Rests on the order of eItemCategory: a kind added at or before Other would freeze too.
  // Negative categories are refused.
  return item.category_ >= 0 && item.category_ <= static_cast<int8_t>(eItemCategory::Other);
}

}  // namespace

// ---- The card ----

bool PerfectFreeze::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr || actor->actorType_ != BossFrelka::kActorType) return false;
  switch (actor->category_) {
    case eActorCategory::Player: {
      const GameData* game = ActorServices::getInstance().gameData;
      return game != nullptr && game->BarrageStock() >= kFreezeCardPower;
    }
    case eActorCategory::Friend: {
      // A friend may cast only while turnCounter_ is 0, and CanExecute raises it, so one cast
      // closes this branch until something resets the counter. The product is taken in 64 bits so
      // it cannot overflow. With 55 maximum hit points the limit is 165 / 10 = 16, rounded down.
      const auto* boss = dynamic_cast<const BossFrelka*>(actor->GetBehaviour());
      return boss != nullptr && boss->turnCounter_ == 0 &&
             int64_t{actor->hp_} <= int64_t{actor->maxHp_} * 3 / 10;
    }
    // Enemy and Boss get false here as well, so this test says nothing about the hostile casters
    // that the other methods provide for.
    default: return false;
  }
}

bool PerfectFreeze::CanExecute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return false;
  if (user->category_ == eActorCategory::Player) {
    // The whole stock goes, not just kFreezeCardPower: a player with 120 is left with 0, even if
    // no target is found below.
    if (GameData* game = ActorServices::getInstance().gameData) game->SetPower(0);
  }
  targets_.clear();
  results_.clear();
  if (const CGameObjManager* objects = CGameObjManager::FindInstance()) {
    // Every living foe on the object manager's list is taken, without a test of distance or sight.
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      CActor* other = AsActor(obj);
      if (other == nullptr || other == user || !other->IsAlive()) continue;
      // The PlayerFrelka type is spared whichever side casts.
      if (other->actorType_ == ActorTypeOf(eActorType::PlayerFrelka) || !FreezeOpposes(*user, *other)) continue;
      targets_.push_back(other);
    }
  }
  // results_[i] belongs to targets_[i], and Execute reads them by the same index, so neither list
  // may be reordered or filtered alone.
  results_.reserve(targets_.size());
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    // fixedDamage_ is one member shared by all targets, so it must be set just before each
    // FrelkaHitOf call. Adding 0.5 before the cut rounds to nearest: 101 hit points give 75.75,
    // then 76.25, then 76.
    fixedDamage_ = static_cast<int32_t>(static_cast<double>(target->maxHp_) * kFreezeFixedShare + 0.5);
    results_.push_back(FrelkaHitOf(*user, *target, *this, eDamageFormula::Fixed, false, false, SeenCell(map_, target)));
  }
  // Only a BossFrelka behaviour keeps these counters. The field's turns start for a hostile caster
  // alone, matching the field that Execute queues.
  if (BossFrelka* boss = FrelkaBehaviourOf(user)) {
    ++boss->turnCounter_;
    if (IsHostileCategory(user->category_)) boss->fieldTurns_ = BossFrelka::kFieldTurns;
  }
  return true;
}

// Needs CanExecute first, which fills targets_ and results_. There is no unseen form here: without
// a sequence neither damage nor freezing takes place.
void PerfectFreeze::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  CCommandController& sequence = *sequence_;
  // Both poses must be written before they are queued below as row and row + 1.
  WriteFrelkaRows(*user, FrelkaCastPose(), FrelkaHeldCastPose());
  const int row = FrelkaSkillRow(*user);
  const IGameObj* viewer = map_ != nullptr ? map_->GetViewer() : nullptr;
  const float p = CEffect::GetDuration(EffectTypeOf(eEffectType::Perfect_freeze1));
  const float q = CEffect::GetDuration(EffectTypeOf(eEffectType::Perfect_freeze2));
  const float h = CEffect::GetDuration(EffectTypeOf(eEffectType::speca_Hit));
  // With p = 1.0 and q = 0.8 the blows land at 2.25; a hit effect of 0.5 then puts the end at
  // 2.75.
  const float hits = p + kFreezeBurstLead + q;
  const float end = hits + h;

  for (IGameObj* obj : targets_) {
    sequence.Emplace<CCmdIdleAnim>(obj, 0.0f, true);
    PushNotifyPlayerStruck(obj, 0.0f);
  }
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&spellcard::CameraFollow, static_cast<const IGameObj*>(user), true),
                                     0.0f);
  sequence.Emplace<CCmdPlayAnim>(user, row, false, 0.0f);
  sequence.Emplace<CCmdPlayAnim>(user, row + 1, false, kFreezeHeldPose);
  if (GameRandom::Instance().chance(0.5f)) {
    spellcard::PushVoice(sequence, user, voiceid::Brisa_voice_Spell_004);
  } else {
    spellcard::PushShout(sequence, user, 0.0f);
  }
  PushPerfectFreezeBurst(sequence, user, 0.0f);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(this, &PerfectFreeze::FreezeFloor), kFreezeFloorTime);
  for (IGameObj* obj : targets_) sequence.Emplace<CCmdDamageAnim>(obj, false, kFreezeFloorTime);

  sequence.Emplace<CCmdIdleAnim>(user, hits, true);
  // Hands the camera back to the viewer noted when the sequence was built, at the moment the blows
  // land.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&spellcard::CameraFollow, viewer, false), hits);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  for (size_t i = 0; i < targets_.size(); ++i) {
    CActor* target = AsActor(targets_[i]);
    const DamageResult& result = results_[i];
    // Only the flash depends on the object manager; without it the damage and conditions are still
    // queued.
    if (objects != nullptr) {
      if (CEffect* flash = objects->CreateEffect(EffectTypeOf(eEffectType::speca_Hit))) {
        flash->SetPoints(target->GetPoints());
        flash->pixelOffset_ = {0.0f, 0.0f};
        flash->pixelPos_ = {target->pixelPos_.x, target->pixelPos_.y - kFreezeHitLift};
        flash->centre_ = {0.5f, 0.5f};
        flash->scaling_ = {kFreezeHitScale, kFreezeHitScale};
        sequence.Emplace<CCmdPlayOneShotEffect>(flash, hits);
      }
    }
    sequence.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, hits);
    sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0343), hits);
    // The damage was settled in CanExecute and is only delivered here, so the log line below can
    // quote the same result. It is pushed ahead of the dispel and the slow, all three at the same
    // time.
    PushCall(MakeDelegator(static_cast<IGameObj*>(target), &IGameObj::ApplyDamage, result), hits);
    PushCall(MakeDelegator(this, &PerfectFreeze::DispelConditions, target), hits);
    sequence.PushApplyCondition(user, target, eAttackType::Skill, GetSkillId(), static_cast<int>(eConditionType::Slow),
                                -1, hits, false, false, false, false);
    sequence.Emplace<CCmdLogMessage>(FormatConstText(kFreezeHitLineKey, {target->GetLogName(), result.damage}), hits);
  }
  sequence.Emplace<CCmdLogMessage>(FormatConstText(kFreezeEndKey, {}), end);
  // Must come after the hits, because Finish sorts the targets by whether they survived them.
  PushCall(MakeDelegator(this, &PerfectFreeze::Finish), end);
  if (IsHostileCategory(user->category_)) {
    sequence.Emplace<CCmdLogMessage>(FormatConstText(kFieldStartKey, {user->GetLogName()}), end);
    // A hostile caster of another type gets the log line above but neither the animation nor the
    // field.
    if (user->actorType_ == BossFrelka::kActorType) {
      PushPlayAnimation(sequence, static_cast<int>(BossFrelka::kColdWareSet), end, user);
      PushCall(MakeDelegator(&BuildFieldOf, user), end);
    }
  }
}

void PerfectFreeze::FreezeFloor() {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr || map_ == nullptr) return;
  // This pass stands apart from the freezing, so that an orb found on a later target still stops
  // everything. It looks only at players among the targets; when the party casts, the targets are
  // all hostile and no orb has a say.
  for (IGameObj* obj : targets_) {
    const CActor* target = AsActor(obj);
    if (target->category_ != eActorCategory::Player) continue;
    // The orb keeps the whole floor from freezing this time.
    if (target->FindEquipOrb(static_cast<int>(eOrbType::SunBathing))) return;
  }
  for (IGameObj* obj : targets_) {
    const CActor* target = AsActor(obj);
    if (target->category_ != eActorCategory::Player || target->inventory_ == nullptr) continue;
    for (IItemImpl* item : target->inventory_->Items()) {
      if (item == nullptr) continue;
      // In a pack only drugs freeze, loose or inside a container; the other goods there are left
      // as they are.
      if (IsDrug(*item)) FreezeItem(item);
      if (item->IsCategory(eItemCategory::Sukima)) FreezeContents(*item, IsDrug);
    }
  }
  for (IGameObj* obj : objects->GetList(eGameObjType::Item)) {
    // A released object is ruled out before its item is fetched. Shop goods on the floor stay
    // unfrozen.
    IItemImpl* item = obj->IsReleased() ? nullptr : static_cast<CItem*>(obj)->GetImpl();
    if (item == nullptr || item->IsShopItem()) continue;
    // A container on the floor is not frozen itself; its contents are, by the wider floor test
    // rather than the drug test used for packs.
    if (item->IsCategory(eItemCategory::Sukima)) {
      FreezeContents(*item, FreezesOnFloor);
    } else if (FreezesOnFloor(*item)) {
      FreezeItem(item);
    }
  }
  for (int row = 0; row < map_->GetHeight(); ++row) {
    for (int col = 0; col < map_->GetWidth(); ++col) {
      const CCell* cell = map_->GetCell(col, row);
      // Water that already bears a landform is skipped, so the icicle never displaces one.
      if (cell == nullptr || cell->GetCellType() != eCellType::Water || cell->GetObj(eGameObjType::Landform) != nullptr) {
        continue;
      }
      map_->CreateLandform(static_cast<int>(eLandformType::Icicle), {col, row}, PlaceExact);
    }
  }
  FreezePuddlesAndFires(*map_);
}

void PerfectFreeze::DispelConditions(CActor* target) {
  // The pointer was bound when the call was queued; null is simply ignored.
  if (target != nullptr) charsteps::DispelGoodConditions(*target, kDispelLineKey, true);
}

void PerfectFreeze::Finish() {
  CActor* user = AsActor(user_);
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    // No null test is needed, as CanExecute stores only actors. Survivors go back to standing; the
    // dead get their record, with the caster as the one who did it and the sight test made now.
    if (target->IsAlive()) {
      target->PlayStandAnim(target->facing_);
    } else {
      RegisterDeathRecord(target, user, SeenCell(map_, target), static_cast<int>(eAttackType::Skill), GetSkillId());
    }
  }
  if (user != nullptr) user->PlayStandAnim(user->facing_);
}

// ---- The field's touch ----

bool FreezeTouchMe::IsVisible() const { return SeenCell(map_, user_) || SeenCell(map_, target_); }

void FreezeTouchMe::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr) return;
  const int slow = static_cast<int>(eConditionType::Slow);
  // Only a player loses power; other targets are just slowed.
  const bool drains = target->category_ == eActorCategory::Player;
  // The drain is drawn now, seen or not, so that both forms draw alike.
  const int drawn = drains ? RandomFacade::Instance().Range(1, 3) : 0;
  // The unseen form gives the same slow and the same drain at once, without sounds or effect.
  if (!shown_ || sequence_ == nullptr) {
    target->PlayStandAnim(target->facing_);
    ApplyConditionNow(user, target, eAttackType::Skill, GetSkillId(), slow, -1, false, false, false, false);
    if (drains) DrainPower(target, drawn);
    return;
  }
  CCommandController& sequence = *sequence_;
  sequence.Emplace<CCmdDamageAnim>(target, false, 0.0f);
  sequence.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, 0.0f);
  sequence.Emplace<CCmdIdleAnim>(target, kTouchIdle, true);
  // If no manager or effect can be had, only the picture is lost; the slow and the drain follow
  // all the same.
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    if (CEffect* ice = objects->CreateEffect(EffectTypeOf(eEffectType::ice))) {
      ice->animSpeed_ = kTouchEffectSpeed;
      ice->scaling_ = {kTouchEffectScale, kTouchEffectScale};
      ice->pixelOffset_ = kTouchEffectOffset;
      ice->SetPoints(target->GetPoints());
      sequence.Emplace<CCmdPlayEffect>(ice, false, 0.0f, CEffect::GetDuration(EffectTypeOf(eEffectType::ice)));
    }
  }
  sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0301), 0.0f);
  sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0343), kTouchChimeAt);
  // The slow lands as the target returns to idle, at 0.4, just after the chime at 0.35.
  sequence.PushApplyCondition(user, target, eAttackType::Skill, GetSkillId(), slow, -1, kTouchIdle, false, false, false,
                              false);
  // The amount drawn above travels with the call, so nothing is drawn when it runs.
  if (drains) PushCall(MakeDelegator(&FreezeTouchMe::DrainPower, target, drawn), kTouchIdle);
}

void FreezeTouchMe::DrainPower(CActor* target, int drawn) {
  GameData* game = ActorServices::getInstance().gameData;
  if (game == nullptr || target == nullptr) return;
  // The stock is read when the drain happens, so power spent while the call waited is already
  // counted.
  const uint32_t power = game->BarrageStock();
  // An empty stock ends here without a log line.
  if (power == 0) return;
  // Never more than is there, so the unsigned subtraction below cannot wrap: 1 power and a draw of
  // 2 lose 1. A negative draw becomes 0 first, since the cast would turn it into a huge number.
  const uint32_t lost = std::min(power, static_cast<uint32_t>(std::max(drawn, 0)));
  game->SetPower(power - lost);
  MessageLog::getInstance().AddMessage(FormatConstText(kPowerDrainKey, {target->GetLogName(), lost}));
}

// ---- The field's counter ----

bool FreezeTouchMeCounter::IsVisible() const { return SeenCell(map_, user_) || SeenCell(map_, target_); }

void FreezeTouchMeCounter::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  // Only the user is essential. With no target, the shown form still plays the swing and stops
  // before the hit, while the unseen form does nothing.
  if (user == nullptr) return;
  if (target != nullptr) TurnToward(user, target);
  if (!shown_ || sequence_ == nullptr) {
    if (target == nullptr) return;
    // The target turns first, because its standing pose is chosen from facing_.
    TurnToward(target, user);
    target->PlayStandAnim(target->facing_);
    ApplyMethodDamageNow(user, target, this, false, true);
    return;
  }
  CCommandController& sequence = *sequence_;
  const int row = FrelkaSkillRow(*user);
  // Written before the length is read below; otherwise the idle would be timed by whatever pose
  // the row held before.
  user->SetAnimation(row, FrelkaCastPose());
  sequence.Emplace<CCmdPlayAnim>(user, row, false, 0.0f);
  sequence.Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(row), true);
  if (target == nullptr) return;
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    if (CEffect* burst = objects->CreateEffect(EffectTypeOf(eEffectType::Hit_hyokai))) {
      burst->scaling_ = {kCounterEffectScale, kCounterEffectScale};
      burst->pixelOffset_ = kCounterEffectOffset;
      burst->SetPoints(target->GetPoints());
      sequence.Emplace<CCmdPlayEffect>(burst, false, 0.0f,
                                       CEffect::GetDuration(EffectTypeOf(eEffectType::Hit_hyokai)));
    }
  }
  sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0343), 0.0f);
  PushTurnToward(target, user, 0.0f);
  sequence.Emplace<CCmdDamageAnim>(target, false, 0.0f);
  sequence.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, 0.0f);
  sequence.Emplace<CCmdIdleAnim>(target, kCounterIdle, true);
  // The damage lands at 0.1, inside the flinch that began at 0 and ends at 0.3. It uses this
  // method with the same two closing flags as the unseen form.
  sequence.PushMethodDamage(user, target, this, kCounterHit, false, true);
}
