// The three doll summons: a doll actor beside an enemy, a boss or an enemy
// doll; the partner's doll sprites; the player's scaled troop.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/dremola.h"
#include "game/attack/skillattack.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/equipimpl.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using Orrin::Primitive::QzPoint;

constexpr const char* kSummonDollLine = "const_g_pszSummonDollMessage_0";
// The cut-ins of a Dremola's and of a doll's summon.
constexpr int kDremolaSummonCutIn = 5;
constexpr int kDollSummonCutIn = 6;
constexpr int kSummonCueEffect = EffectTypeOf(eEffectType::hatsudoB);
constexpr int kEnemySkillCueEffect = EffectTypeOf(eEffectType::hatsudoR);
constexpr int kSpriteSummonEffect = EffectTypeOf(eEffectType::Effect_LvUpSmoke);
constexpr int kTroopBuffEffect = EffectTypeOf(eEffectType::AbnormalState_Addition_Good);
constexpr int kSpriteSummonSound = SETypeOf(eSEType::SE0116);
constexpr int kTroopBuffSound = SETypeOf(eSEType::SE0506);

bool IsDremola(const CActor* actor) { return actor != nullptr && actor->actorType_ == Dremola::kActorType; }
bool IsDollActor(const CActor* actor) { return actor != nullptr && actor->actorType_ == Doll::kActorType; }
Dremola* DremolaOf(CActor* actor) {
  // The type is tested before the cast, so this is null for a null actor and for a doll, and
  // callers can use it as the test for Dremola state.
  return IsDremola(actor) ? dynamic_cast<Dremola*>(actor->GetBehaviour()) : nullptr;
}

// The floor the user stands on comes first; the method's own map serves only when the user has
// none. The result is null when both are.
const CDungeonMap* FloorOfUser(const CActor& user, const CDungeonMap* fallback) {
  return user.floorMap_ != nullptr ? user.floorMap_ : fallback;
}

// Live actors of the floor's list with the category and the doll type.
int CountDolls(eActorCategory category, bool summonedOnly) {
  // With no object manager the count is 0, so callers go on as if the floor held no dolls. With
  // `summonedOnly`, dolls that weren't marked by MarkSummoned are left out.
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return 0;
  int count = 0;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const CActor* actor = AsActor(obj);
    if (!IsDollActor(actor) || actor->category_ != category || !actor->IsAlive()) continue;
    if (summonedOnly && !actor->HasState(ActorState::Summoned)) continue;
    ++count;
  }
  return count;
}

// A neighbour of the cell the user may summon onto.
bool IsSummonCell(const CDungeonMap& map, const CCell* cell, const CActor& user) {
  // The cell must be floor and open to the user itself; a null cell, as at the map's edge, is
  // refused.
  return cell != nullptr && cell->IsFloor() && map.CanEnter(cell, &user, false);
}

// Marks a doll as summoned by the user.
void MarkSummoned(CActor& doll, const CActor& user, int16_t orderMode) {
  // The flag is added without touching the others. It is what CountDolls and the troop's
  // strengthening look for, so a doll left unmarked would belong to no troop.
  doll.stateFlags_ |= ActorState::Summoned;
  doll.summoner_ = user.GetHandle();
  doll.partnerTactics_ = orderMode;
}

// The doll's appearance: the line, the burst and the doll shown at `at`; unseen, the line at once.
void AnnounceDoll(CAttackMethod& method, CActor& user, CActor& doll, bool shown, float lineAt, float showAt) {
  const std::string line = FormatConstText(kSummonDollLine, {user.GetLogName(), doll.GetLogName()});
  if (!shown) {
    MessageLog::getInstance().AddMessage(line);
    return;
  }
  method.sequence_->Emplace<CCmdLogMessage>(line, lineAt);
  method.sequence_->PushAppearEffect(&doll, lineAt, false);
  // The doll is already on the map by now, so it is hidden at once and revealed by the queued
  // command at `showAt`; otherwise it would be seen before its own appearance. The unseen form
  // returns earlier and never hides it.
  doll.visible_ = 0;
  method.sequence_->Emplace<CCmdSetVisibility>(&doll, true, showAt);
}

}  // namespace

// The argument isn't read: the count covers the whole floor, whoever summoned the dolls.
int CountSummonedPartnerDolls(const CActor& /*anyOnFloor*/) { return CountDolls(eActorCategory::Friend, true); }

// --- SummonDoll ---

bool SummonDoll::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr) return false;
  if (IsDremola(actor)) {
    const auto* self = dynamic_cast<const Dremola*>(actor->GetBehaviour());
    // A Dremola has as many summons as her rank, counted by CanExecute: at rank 3 the fourth is
    // refused, and at rank 0 there are none.
    if (self != nullptr && self->summonCount_ >= actor->rank_) return false;
  }
  // A limit of -1 means no cap, which is what categories outside the switch keep. A player's dolls
  // belong to Friend, so that category is counted instead of the player's own.
  int limit = -1;
  eActorCategory counted = actor->category_;
  switch (actor->category_) {
    case eActorCategory::Player:
      limit = kPlayerTroopLimit;
      counted = eActorCategory::Friend;
      break;
    case eActorCategory::Friend:
    // At least one doll is allowed, even at rank 0. The count takes in dolls that were not
    // summoned as well.
    case eActorCategory::Boss: limit = std::max<int>(1, actor->rank_); break;
    default: break;
  }
  if (limit >= 0 && CountDolls(counted, false) >= limit) return false;
  const CDungeonMap* map = FloorOfUser(*actor, map_);
  const CCell* cell = map != nullptr ? map->GetCellAt(actor->GetPoints()) : nullptr;
  // One free neighbour is enough. Execute makes its own search, so the cell found here isn't kept.
  for (const auto& step : kNeighbours) {
    if (cell == nullptr) break;
    if (IsSummonCell(*map, map->GetCell(actor->GetPoints().x + step[0], actor->GetPoints().y + step[1]), *actor)) {
      return true;
    }
  }
  return false;
}

bool SummonDoll::CanExecute() {
  // The use is spent here, before Execute looks for a cell, so it is gone even if no doll can be
  // placed. Other users have no such count.
  if (Dremola* self = DremolaOf(AsActor(user_))) ++self->summonCount_;
  return true;
}

bool SummonDoll::IsVisible() const {
  if (map_ == nullptr || user_ == nullptr) return false;
  if (map_->IsVisible(user_->GetPoints(), nullptr)) return true;
  // A neighbouring cell in view counts as well, since the doll will appear on one of them. Points
  // off the map are screened out before their visibility is asked.
  for (const auto& step : kNeighbours) {
    const QzPoint p{user_->GetPoints().x + step[0], user_->GetPoints().y + step[1]};
    if (map_->GetCellAt(p) != nullptr && map_->IsVisible(p, nullptr)) return true;
  }
  return false;
}

void SummonDoll::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const bool shown = shown_ && sequence_ != nullptr;
  float x = 0.0f;
  // The cut-in's draw is made unseen too, so that both forms go on from one generator state.
  const int cutIn = IsDremola(user) ? kDremolaSummonCutIn : (IsDollActor(user) ? kDollSummonCutIn : -1);
  const bool playCutIn = cutIn >= 0 && ShouldPlayCutIn(cutIn);
  if (shown) {
    if (playCutIn) sequence_->Emplace<CCmdPlayCutIn>(cutIn, 0.0f, true);
    PlaySkillSeAndEffect(user, *sequence_, kSummonCueEffect, 0.0f);
    PushNotifyPlayerStruck(target_, 0.0f);
    x = CEffect::GetDuration(kSummonCueEffect);
    sequence_->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, x, false, false);
  }
  std::array<int32_t, 8> order{};
  for (int i = 0; i < 8; ++i) order[static_cast<size_t>(i)] = i;
  // Shuffling the indices gives a random side while trying each neighbour at most once. It is done
  // in both forms, so seen and unseen summons draw alike.
  ShuffleValues(order.data(), 8);
  // The later test wins: a boss gets a boss doll whatever its side, the player's side gets a
  // friend, and the rest get an enemy.
  int category = static_cast<int>(eActorCategory::Enemy);
  if (user->IsPlayerSide()) category = static_cast<int>(eActorCategory::Friend);
  if (user->category_ == eActorCategory::Boss) category = static_cast<int>(eActorCategory::Boss);
  int rank = user->rank_;
  // A doll summons one rank below itself and never below 0: rank 3 brings rank 2, and ranks 1 and
  // 0 both bring rank 0.
  if (IsDollActor(user)) rank = user->rank_ < 2 ? 0 : user->rank_ - 1;
  CActor* doll = nullptr;
  for (int32_t index : order) {
    const QzPoint p{user->GetPoints().x + kNeighbours[index][0], user->GetPoints().y + kNeighbours[index][1]};
    doll = map_->SpawnActor(category, Doll::kActorType, rank, user->level_, p, 0);
    if (doll != nullptr) break;
  }
  // Every neighbour refused the doll. The cue and voice may already be queued, but no line is
  // logged.
  if (doll == nullptr) return;
  MarkSummoned(*doll, *user, 2);
  AnnounceDoll(*this, *user, *doll, shown, x, x);
}

// --- SummonDollPartner ---

bool SummonDollPartner::CanUse(IGameObj* user) const {
  CActor* actor = AsActor(user);
  // The sprites are kept by a Dremola in the Friend category, so other users are refused, as is
  // one whose sprites are at the maximum.
  if (actor == nullptr || actor->category_ != eActorCategory::Friend) return false;
  const Dremola* self = DremolaOf(actor);
  return self != nullptr && self->GetDollSprites().size() < Dremola::kMaxDollSprites;
}

bool SummonDollPartner::IsVisible() const {
  return map_ != nullptr && user_ != nullptr && map_->IsVisible(user_->GetPoints(), nullptr);
}

void SummonDollPartner::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const bool shown = shown_ && sequence_ != nullptr;
  if (shown) sequence_->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f, false, false);
  Dremola* self = DremolaOf(user);
  if (self == nullptr) return;
  std::vector<int> kinds;
  for (int kind = 0; kind < 3; ++kind) {
    bool present = false;
    // Gathers the kinds not yet present, so that no kind is added twice. Both lists are complete
    // before the first sprite is added and don't shift during the loop.
    for (unsigned i = 0; i < self->GetDollSprites().size(); ++i) present = present || self->GetDollSpriteKind(i) == kind;
    if (!present) kinds.push_back(kind);
  }
  std::vector<int> slots;
  self->ListFreeDollSlots(slots);
  // Kinds and slots are paired in order until the shorter list ends: two missing kinds and one
  // free slot add a single sprite.
  const size_t pairs = std::min(kinds.size(), slots.size());
  CGameObjManager* objects = CGameObjManager::FindInstance();
  for (size_t i = 0; i < pairs; ++i) {
    const auto kind = static_cast<Dremola::eDollType>(kinds[i]);
    const int slot = slots[i];
    // Unseen, the sprite is there at once; shown, it is added by a queued call, so the Dremola's
    // sprite list doesn't change until the sequence plays.
    if (!shown) {
      self->AddDollSprite(kind, slot);
      continue;
    }
    // A puff that can't be created is merely left out; the sound and the sprite itself still
    // follow.
    if (CEffect* puff = objects != nullptr ? objects->CreateEffect(kSpriteSummonEffect) : nullptr) {
      const FloatPoint offset = Dremola::SlotOffset(slot, user->facing_);
      puff->scaling_ = {1.5f, 1.5f};
      puff->animSpeed_ = 1.5f;
      // Cells are 100 units wide, so a user at column 3, row 2 has its base point at (350, 275).
      // The slot's offset, which depends on the facing, is added to that.
      puff->pixelPos_ = {static_cast<float>(user->GetPoints().x * 100) + 50.0f + offset.x,
                         static_cast<float>(user->GetPoints().y * 100) + 75.0f + offset.y};
      sequence_->Emplace<CCmdPlayOneShotEffect>(puff, 0.0f);
    }
    sequence_->Emplace<CCmdPlaySE>(kSpriteSummonSound, 0.0f);
    PushCall(MakeDelegator(self, &Dremola::AddDollSprite, kind, slot), 0.0f);
  }
}

// --- SummonDollPlayer ---

int SummonDollPlayer::RankOfDraw(uint32_t r) {
  // The caller draws 0 to 49, so ranks 1 to 4 come up in 20, 10, 10 and 10 cases of 50, or 40, 20,
  // 20 and 20 percent.
  if (r < 20) return 1;
  if (r < 30) return 2;
  if (r < 40) return 3;
  return 4;
}

SummonDollPlayer::Scaled SummonDollPlayer::ScaleFrom(int32_t userMaxHp, int32_t userPower, double attackBase,
                                                     double defenseBase, int percent) {
  const auto clampTo = [](int64_t v, int64_t lo, int64_t hi) { return static_cast<int32_t>(std::clamp(v, lo, hi)); };
  // The double is clamped before the cast, since converting one beyond the target's range is
  // undefined. The lower bound of 1 keeps a doll of an unequipped user from having no defense.
  const auto truncated = [&](double v) {
    return clampTo(static_cast<int64_t>(std::clamp(v, 0.0, 2147483647.0)), 1, 2147483647);
  };
  Scaled out;
  // The product is made in 64 bits and drops its fraction: 85 percent of 50 gives 4250 / 100 = 42.
  out.maxHp = clampTo(int64_t{percent} * userMaxHp / 100, 1, kMaxActorHp);
  out.power = clampTo(int64_t{percent} * userPower / 100, 1, kMaxActorPower);
  out.attack = truncated(percent * attackBase / 100.0);
  out.defense = truncated(percent * defenseBase / 100.0);
  return out;
}

bool SummonDollPlayer::IsVisible() const {
  return map_ != nullptr && user_ != nullptr && map_->IsVisible(user_->GetPoints(), nullptr);
}

void SummonDollPlayer::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const bool shown = shown_ && sequence_ != nullptr;
  // Taken before any doll is spawned, because both the number wanted and the strengthening depend
  // on the troop as it was.
  const int before = CountDolls(eActorCategory::Friend, true);
  const int32_t hp = user->maxHp_;
  const int32_t power = user->effPower_;
  const int32_t level = user->level_;
  double attackSum = 0.0;
  double defenseSum = 0.0;
  for (IItemImpl* item : user->equipment_) {
    if (const CEquipImpl* equip = AsEquipment(item)) {
      attackSum += equip->GetAttackFactor();
      defenseSum += equip->GetDefenseFactor();
    }
  }
  // Power, equipment and level make up the attack that the dolls get a share of. Power 8 gives 1 *
  // 13 + 3 = 16; equipment worth 4 makes it 20, and at level 25 the factor is 32 / 32 = 1, so 20
  // remains. Defense takes the plain equipment sum, without power or level.
  const double attackBase = (std::pow(power * 0.125, 1.8) * 13.0 + 3.0 + attackSum) * (level + 7) * 0.03125;

  float h = 0.0f;
  if (shown) {
    if (user->IsHostileSide()) {
      PlaySkillSeAndEffect(user, *sequence_, kEnemySkillCueEffect, 0.0f);
      h = CEffect::GetDuration(kEnemySkillCueEffect);
    }
    const int pose = user->category_ == eActorCategory::Player ? Dremola::kPlayerSkillPose : AnimIndex::SkillAttack;
    if (user->category_ == eActorCategory::Player) h = 0.0f;
    sequence_->Emplace<CCmdPlayAnim>(user, pose, false, h);
    sequence_->Emplace<CCmdIdleAnim>(user, h + user->GetAnimDuration(pose), true);
    sequence_->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, h, false, false);
    h += 0.15f;
  }
  // If the limit were 6 and the call brought 3, a troop of 4 would get 2. A troop already above
  // the limit gives a negative number, and the loop doesn't run.
  const int wanted = std::min(before + kTroopMore, kTroopLimit) - before;
  const int span = std::max(map_->GetWidth(), map_->GetHeight());
  for (int n = 0; n < wanted; ++n) {
    QzPoint cell;
    // A free cell around the user is tried first, with the map's longer side as the range, then a
    // random room cell. When both fail there is no room for further dolls either, so the loop
    // ends.
    if (!map_->FindFreeCellAround(cell, user, span, user->GetPoints(), false) &&
        !map_->FindRandomRoomCell(cell, user, 0)) {
      break;
    }
    const uint32_t r = GameRandom::Instance().nextUInt32() % 50;
    // One draw settles both rank and share, so a higher rank also means better values: a draw of
    // 10 gives rank 1 at 80 percent, one of 45 gives rank 4 at 115.
    const int percent = static_cast<int>(r) + 70;
    CActor* doll = map_->SpawnActor(static_cast<int>(eActorCategory::Friend), Doll::kActorType, RankOfDraw(r), level,
                                    cell, 0);
    // A failed spawn uses up its turn; it isn't tried again on another cell.
    if (doll == nullptr) continue;
    MarkSummoned(*doll, *user, 1);
    const Scaled scaled = ScaleFrom(hp, power, attackBase, defenseSum, percent);
    doll->baseMaxHp_ = scaled.maxHp;
    // Power is stored in eight bits, so the cap that ScaleFrom applies has to stay within 255.
    doll->maxPower_ = doll->power_ = static_cast<uint8_t>(scaled.power);
    doll->baseAttack_ = doll->attack_ = scaled.attack;
    doll->baseDefense_ = doll->defense_ = scaled.defense;
    // The order matters: the base values go in first, the status is worked out from them, and only
    // then is hp_ filled from the resulting maxHp_.
    doll->RecalcStatus();
    doll->hp_ = doll->maxHp_;
    AnnounceDoll(*this, *user, *doll, shown, h, h + 0.2f);
  }
  // Strengthening is for a troop that couldn't take the full number. Reaching the limit exactly
  // still ends here.
  if (before + kTroopMore <= kTroopLimit) return;
  // A full troop is strengthened instead: more the fuller it was.
  std::vector<eConditionType> buffs = {eConditionType::Strengthening};
  // The steps add up: below 4 dolls there is only Strengthening, 4 add Hardening, and 5 or more
  // have all four conditions. Dolls spawned just now don't raise the step.
  if (before >= 4) buffs.push_back(eConditionType::Hardening);
  if (before >= 5) {
    buffs.push_back(eConditionType::Quick);
    buffs.push_back(eConditionType::Regenerate);
  }
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return;
  // Gathered after the spawning, so the new dolls are strengthened too. The separate list means
  // that conditions aren't applied while the manager's own list is being walked.
  std::vector<CActor*> troop;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* actor = AsActor(obj);
    if (IsDollActor(actor) && actor->category_ == eActorCategory::Friend && actor->IsAlive() &&
        actor->HasState(ActorState::Summoned)) {
      troop.push_back(actor);
    }
  }
  for (CActor* doll : troop) {
    if (shown) {
      // The glow is optional, as the effect may not be created; the sound and the conditions don't
      // depend on it.
      if (CEffect* glow = objects->CreateEffect(kTroopBuffEffect)) {
        glow->scaling_ = {1.5f, 1.5f};
        glow->blendMode_ = 3;
        glow->pixelPos_ = {static_cast<float>(doll->GetPoints().x * 100) + 50.0f,
                           static_cast<float>(doll->GetPoints().y * 100) + 10.0f};
        sequence_->Emplace<CCmdPlayOneShotEffect>(glow, h);
      }
      sequence_->Emplace<CCmdPlaySE>(kTroopBuffSound, h);
    }
    for (eConditionType buff : buffs) {
      if (shown) {
        sequence_->PushApplyCondition(user, doll, eAttackType::Barrage, GetSkillId(), static_cast<int>(buff), -1, h,
                                      false, false, false, false);
      } else {
        ApplyConditionNow(user, doll, eAttackType::Barrage, GetSkillId(), static_cast<int>(buff), -1, false, false,
                          false, false);
      }
    }
  }
}
