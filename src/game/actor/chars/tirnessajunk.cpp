// Tirnessa the partner's shot at a foe next to the player, which may destroy
// it outright, and her junk fire: every opponent in the room struck harder
// for every junk item lying there, then every junk item set ablaze.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/tirnessa.h"
#include "game/attack/spellcardsteps.h"
#include "game/battle/battlecontext.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/condition/conditionset.h"
#include "game/dictionaries/itemenums.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kJunkFireKey = "const_g_pszForbiddenGames";
// With the cap below, power stops growing at 16 junk items: 1 + 0.25 * 16 = 5.
constexpr float kJunkFirePerJunk = 0.25f;
constexpr float kJunkFireMaxPower = 5.0f;
constexpr int kJunkFireLeast = 10;
constexpr int kJunkFireMost = 20;
// Seconds from the hits to the targets' return to idle; the average-damage line is put at that
// same moment.
constexpr float kJunkFireHurtIdle = 0.4f;
constexpr float kJunkFireCrackleAfter = 0.3f;
constexpr float kShotHurtIdle = 0.5f;
// Her lines as the junk burns.
constexpr std::array<int, 4> kJunkFireVoices = {voiceid::Dalla_Battle_042, voiceid::Dalla_Battle_043,
                                                voiceid::Dalla_Battle_044, voiceid::Dalla_Battle_045};

// Gives null when there is no object manager or no effect could be made, so callers test the
// result before they set scale or offset on it.
CEffect* MakeOn(eEffectType type, const IGameObj& on) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(EffectTypeOf(type)) : nullptr;
  if (effect != nullptr) effect->SetPoints(on.GetPoints());
  return effect;
}

// Whether `other` stands against `user`: the player's side against the hostile side.
bool Opposes(const CActor& user, const CActor& other) { return other.IsAlive() && charsteps::AreFoes(user, other); }

}  // namespace

// --- TirnessaBarrage ---

bool TirnessaBarrage::CanUse(IGameObj* user) const {
  // Refused while a living foe stands in one of the cells around the user, and also when the user
  // is no actor, has no floor or stands on no cell.
  const CActor* actor = AsActor(user);
  const CDungeonMap* floor = actor != nullptr ? actor->floorMap_ : nullptr;
  if (floor == nullptr || floor->GetCellAt(actor->GetPoints()) == nullptr) return false;
  // Starts out all null, so a direction that GetNeighbours leaves unfilled is passed over by the
  // null test in the lambda.
  IGameObj* around[DirectionCount] = {};
  floor->GetNeighbours(around, eGameObjType::Actor, actor->GetPoints());
  return std::none_of(std::begin(around), std::end(around), [actor](const IGameObj* obj) {
    const CActor* other = AsActor(obj);
    return other != nullptr && Opposes(*actor, *other);
  });
}

bool TirnessaBarrage::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr) return false;
  // Only a Friend is bound to the player's surroundings; for other categories the method accepts
  // what it is given, even a null target. A Friend needs both a viewer on the floor and a target
  // adjacent to that viewer.
  if (actor->category_ != eActorCategory::Friend) return true;
  const CActor* player = actor->floorMap_ != nullptr ? actor->floorMap_->GetViewer() : nullptr;
  return player != nullptr && target != nullptr && CDungeonMap::IsAdjacent(player->GetPoints(), target->GetPoints());
}

bool TirnessaBarrage::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

void TirnessaBarrage::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  CActor* target = AsActor(target_);
  if (target != nullptr) TurnToward(user, target);
  user->PlayStandAnim(user->facing_);
  const bool shown = shown_ && sequence_ != nullptr;
  const bool adjacent = target != nullptr && CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints());
  const int kind = static_cast<int>(eAttackType::Barrage);
  // The unseen form applies the damage at once and ends here, while the shown form below queues
  // the same steps. Both leave before the damage and the roll when there is no target.
  if (!shown) {
    if (target == nullptr) return;
    if (adjacent) TurnToward(target, user);
    (void)ApplyMethodDamageNow(user, target, this, false, true);
    // The roll comes after the damage in both forms, so they use up random numbers in the same
    // order. It doesn't look at the damage dealt, so a shot that did nothing can still destroy the
    // target. The remainder runs from 0 to 99: a percentage of 30 would pass on 0 to 29.
    if (GameRandom::Instance().nextUInt32() % 100 < kOutrightPercent) {
      (void)RegisterDeathRecord(target, user, false, kind, GetSkillId(), true, 0.0f);
    }
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, 0.0f);
  // Idle begins when the attack motion has run its length; an earlier time would cut the motion
  // short.
  seq.Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(AnimIndex::SkillAttack), true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
  tirnessafx::PushBlast(seq, *user);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0325), 0.0f);
  // A shot without a target still shows its motion, voice and blast, but strikes nothing.
  if (target == nullptr) return;
  if (adjacent) PushTurnToward(target, user, 0.0f);
  PushNotifyPlayerStruck(target, 0.0f);
  // The damage is known as soon as it is queued, so the burn and the hurt motion can be left out
  // for a shot that did nothing.
  if (seq.PushMethodDamage(user, target, this, 0.0f, false, true) > 0) {
    if (CEffect* burn = tirnessafx::BurnOn(*target)) charsteps::PushEffectPlayedOnce(seq, burn, 0.0f);
    tirnessafx::PushStruck(seq, target, 0.0f, kShotHurtIdle);
  }
  if (GameRandom::Instance().nextUInt32() % 100 < kOutrightPercent) {
    // Queued instead of called, so that the death is recorded when the sequence plays and not
    // while it is still being built.
    PushCall(MakeDelegator(&RegisterDeathRecord, target, user, true, kind, GetSkillId(), true, 0.0f), 0.0f);
  }
}

// --- ForbiddenGames ---

bool ForbiddenGames::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  return actor != nullptr && !actor->HasCondition(eConditionType::Mute);
}

bool ForbiddenGames::CanExecute() {
  // Her opponents in the room and anyone there who carries Scapegoat (she
  // herself never can: only the hostile side takes it).
  charsteps::CollectLiveInReach(*this, false);
  const CActor* user = AsActor(user_);
  // Without a user the predicate holds for the whole list and empties it; that test comes first
  // because the rest of the condition dereferences the user.
  std::erase_if(targets_, [user](const IGameObj* obj) {
    const CActor* other = AsActor(obj);
    return user == nullptr || !(Opposes(*user, *other) || other->HasCondition(eConditionType::Scapegoat));
  });
  // An empty target list doesn't stop the use, since Execute still sets the junk alight.
  return true;
}

// Reads targets_ as CanExecute left it, so it has to be asked after that call. A viewer within
// reach sees the attack even when neither the user nor a target is in view.
bool ForbiddenGames::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  const CDungeonMap* floor = charsteps::FloorOf(user_, map_);
  const CActor* viewer = floor != nullptr ? floor->GetViewer() : nullptr;
  if (viewer != nullptr && IsInReach(user_, viewer)) return true;
  return std::any_of(targets_.begin(), targets_.end(), [](const IGameObj* t) { return IsSeenCell(t); });
}

// No junk gives 1.0, 4 items give 2.0, and 20 items would give 6.0 but are held at 5.0.
float ForbiddenGames::PowerFor(int junk) {
  return std::min(1.0f + kJunkFirePerJunk * static_cast<float>(junk), kJunkFireMaxPower);
}

// Raises the value by `rate` percent and drops the fraction: 15 at rate 30 is 15 * 130 / 100 = 19.
// The product is formed in 64 bits so that it can't overflow, and values of zero or less go back
// untouched because the unsigned cast would turn a negative one into a huge number.
int32_t ForbiddenGames::WithBagua(int32_t value, uint32_t rate) {
  if (rate == 0 || value <= 0) return value;
  return static_cast<int32_t>(static_cast<uint64_t>(value) * (rate + 100u) / 100u);
}

// Lights one cell, then applies the new fire by hand to the item and the actor already there. In
// the shown form it runs from the queue, so it acts on whatever occupies the cell at that moment,
// and this attack object must still exist by then.
void ForbiddenGames::IgniteCell(CCell* cell) {
  CDungeonMap* floor = charsteps::FloorOf(user_, map_);
  if (floor == nullptr || cell == nullptr) return;
  CLandform* fire = floor->CreateLandform(static_cast<int>(eLandformType::Fire), cell->GetPoint(), 0);
  if (fire == nullptr) return;
  IGameObj* item = cell->GetObj(eGameObjType::Item);
  const IItemImpl* impl = item != nullptr ? static_cast<CItem*>(item)->GetImpl() : nullptr;
  // Traps and stairs are also held as items, and the fire is not applied to them.
  if (impl != nullptr && !impl->IsCategory(eItemCategory::Trap) && !impl->IsCategory(eItemCategory::Stair)) {
    fire->AffectObject(item);
  }
  if (IGameObj* actor = cell->GetObj(eGameObjType::Actor)) fire->AffectObject(actor);
}

void ForbiddenGames::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  CDungeonMap* floor = charsteps::FloorOf(user, map_);
  // Kept in the attack because IgniteCell hands map_ to FloorOf when it runs later.
  map_ = floor;
  std::vector<CCell*> junk;
  if (const CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Item)) {
      if (!tirnessafx::IsJunkItem(obj) || !IsInReach(user_, obj)) continue;
      // Stores the cell and not the item, one entry per junk item in reach. Without a floor
      // nothing is stored, so the power stays at 1.0 and nothing burns.
      if (CCell* cell = floor != nullptr ? floor->GetCellAt(obj->GetPoints()) : nullptr) junk.push_back(cell);
    }
  }
  // Counted before any cell is lit, while the junk still lies there, and set before the target
  // loop works out its damage.
  power_ = PowerFor(static_cast<int>(junk.size()));
  const bool several = targets_.size() > 1;
  const bool shown = shown_ && sequence_ != nullptr;
  // From here on a null seq means the unseen form.
  CCommandController* seq = shown ? sequence_ : nullptr;
  const std::string opening = FormatConstText(kJunkFireKey, {user->GetLogName()});
  // The moment of the hits. It stays 0 unseen; when shown it becomes the play time of the
  // animation set, so damage, sparks and fire wait until that set has run.
  float o = 0.0f;
  // The cut-in's draw is made unseen too, so that both forms draw alike.
  const bool cutIn = ShouldPlayCutInOnce(kCutIn);
  if (seq != nullptr) {
    if (cutIn) seq->Emplace<CCmdPlayCutIn>(kCutIn, 0.0f, true);
    PushLogMessage(opening, 0, 0.0f);
    seq->Emplace<CCmdCallFunction>(MakeDelegator(&charsteps::FollowActor, floor, static_cast<const IGameObj*>(user)),
                                   0.0f);
    seq->Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, 0.0f);
    seq->Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 1, false, user->GetAnimDuration(AnimIndex::SkillAttack));
  } else {
    AddLogMessage(opening, 0);
  }
  // Her line is drawn in either form, so that both draw alike.
  if (user->actorType_ == Tirnessa::kActorType) {
    // The mask yields 0 to 3, which fits the four entries of the array; a different number of
    // lines would need a different draw.
    const int voice = kJunkFireVoices[GameRandom::Instance().nextUInt32() & 3u];
    if (seq != nullptr) seq->Emplace<CCmdCallFunction>(MakeDelegator(&Tirnessa::PlayOwnVoice, user, voice), 0.0f);
  } else if (seq != nullptr) {
    seq->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  }
  if (seq != nullptr) {
    const int set = static_cast<int>(eAnim::ForbiddenGames);
    PushPlayAnimation(*seq, set, 0.0f, nullptr);
    o = spellcard::SetPlayTime(set);
    seq->Emplace<CCmdIdleAnim>(user, o, true);
    charsteps::PushFollowViewer(*seq, floor, o);
  }
  const uint32_t bagua = GetEquippedOrbRate(static_cast<int32_t>(eOrbType::Bagua), user);
  int hits = 0;
  int64_t sum = 0;
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (seq != nullptr) PushNotifyPlayerStruck(target, 0.0f);
    const BattleAttack attack = GetBattleAttack();
    BattleContext context;
    context.Init(user, target, &attack);
    // Each target gets its own roll on top of the formula's damage. A roll of 12 with 30 from the
    // formula makes 42, and a Bagua rate of 50 lifts that to 63.
    const int32_t value = RandomFacade::Instance().Range(kJunkFireLeast, kJunkFireMost) +
                          context.CalcDamage(eDamageFormula::Skill);
    // One field serves all targets in turn, so it must be set right before the damage call of the
    // target it belongs to.
    fixedDamage_ = WithBagua(value, bagua);
    const int damage = seq != nullptr ? seq->PushMethodDamage(user, target, this, o, several, true)
                                      : ApplyMethodDamageNow(user, target, this, several, true);
    // A target that took nothing adds to neither sum nor hits and shows no hurt or spark, though
    // it still counts in the targets_.size() given to the average line.
    if (damage <= 0) continue;
    sum += damage;
    ++hits;
    if (seq == nullptr) continue;
    tirnessafx::PushStruck(*seq, target, o, o + kJunkFireHurtIdle);
    if (CEffect* spark = MakeOn(eEffectType::speca_Hit, *target)) {
      spark->scaling_ = {1.8f, 1.8f};
      spark->pixelOffset_ = {50.0f, 15.0f};
      charsteps::PushEffectPlayedOnce(*seq, spark, o);
    }
    seq->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0610), o);
  }
  if (const std::string line = charsteps::AverageLine(sum, hits, targets_.size(), 2); !line.empty()) {
    PutLogMessage(line, 0, o + kJunkFireHurtIdle);
  }
  // The fire comes after the damage loop in both forms, since IgniteCell also affects actors
  // standing on the burning cells.
  for (CCell* cell : junk) {
    if (seq != nullptr)
      PushCall(MakeDelegator(this, &ForbiddenGames::IgniteCell, cell), o);
    else
      IgniteCell(cell);
  }
  // One crackle for the whole blaze, however much junk catches.
  if (seq != nullptr && !junk.empty()) seq->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0118), o + kJunkFireCrackleAfter);
}
