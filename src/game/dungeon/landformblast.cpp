/*
 * Implements two landforms that explode under an actor: the mine hurts the one that stepped on it,
 * and the wave also hits hostile actors in the neighbouring cells on behalf of a stored source.
 * Each destroys itself before dealing damage, so it goes off once. Visibility then splits the
 * work: what is seen is pushed as commands with effect, sound and reactions, while what is unseen
 * is applied and logged immediately. The wave needs SetSource beforehand; without a living source
 * and a method it only shows its message.
 */
#include "game/dungeon/landformblast.h"

#include <string>
#include <vector>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorimpl.h"
#include "game/dictionaries/actortypes.h"
#include "game/condition/condition.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/messagelog.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

constexpr char kMineMessage[] = "const_g_pszDetectionMine";
constexpr char kWaveMessage[] = "const_g_pszP300waveMessage";
constexpr char kWaveAverageMessage[] = "const_g_pszAttackActionMessage_2";
constexpr int kBlastEffect = static_cast<int>(eEffectType::ExlosionFire_Explosion);
constexpr float kBlastScale = 3.0f;
constexpr FloatPoint kBlastOffset{50.0f, -30.0f};
constexpr int kBlastSound = 201;  // eSEType SE0358
constexpr float kBlastStandAgain = 0.3f;

// Turns a race into its own bit so that several can be tested with one mask: a race numbered 3
// becomes 8. The number must stay below 32.
constexpr uint32_t MineRaceBit(eActorRace race) { return 1u << static_cast<int>(race); }
// The races the mine always takes for impure.
constexpr uint32_t kImpureRaces =
    MineRaceBit(eActorRace::Specter) | MineRaceBit(eActorRace::Ear) | MineRaceBit(eActorRace::Human) | MineRaceBit(eActorRace::Ogre);

// With a height of 110 and an offset of 30 the layer reaches from 25 pixels above the object's
// position to 85 below it, so the picture rises out of its cell.
void StandBlast(CLandform& landform) {
  LandformLayer& layer = landform.GetLayer(0);
  layer.width = 110;
  layer.height = 110;
  layer.offsetX = 50;
  layer.offsetY = 30;
  landform.SetFrameOffset(0);
}

// The fire blast on the actor and its sound.
void PushFireBlast(CCommandController& commands, const CActor& actor) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // If there is no object manager or no effect could be made, the sound is still played alone.
  if (CEffect* blast = objects != nullptr ? objects->CreateEffect(kBlastEffect) : nullptr) {
    blast->scaling_ = {kBlastScale, kBlastScale};
    blast->pixelOffset_ = kBlastOffset;
    blast->SetPoints(actor.GetPoints());
    blast->SetFollowed(const_cast<CActor*>(&actor));
    commands.Emplace<CCmdPlayOneShotEffect>(blast, 0.0f);
  }
  commands.Emplace<CCmdPlaySE>(kBlastSound, 0.0f);
}

// The reactions of an actor the blast hurt.
void PushBlastHurt(CCommandController& commands, CActor& actor) {
  commands.Emplace<CCmdDamageAnim>(&actor, false, 0.0f);
  commands.Emplace<CCmdSystemVoice>(&actor, eVoiceGroup::Damage, 0.0f, false, false);
  commands.Emplace<CCmdIdleAnim>(&actor, kBlastStandAgain, true);
}

// A line queued when seen, else written at once.
void SayBlast(CCommandController& commands, const std::string& text, bool seen) {
  // A queued line appears in step with the other commands; an unseen event has nothing to wait
  // for.
  if (seen) {
    commands.Emplace<CCmdLogMessage>(text, 0.0f);
  } else {
    MessageLog::getInstance().AddMessage(text);
  }
}

bool IsWaveEnemy(const CActor& actor) { return actor.IsHostileSide(); }

}  // namespace

// ---- the detection mine ----

void CDetectionMineImpl::Setup() { StandBlast(*GetOwner()); }

// One matching test is enough. An actor counts as pure only at full hit points, with no bad
// condition, without Purify and outside the listed races; even a single lost hit point sets the
// mine off.
bool CDetectionMineImpl::IsImpure(const CActor& actor) {
  if ((actor.raceBits_ & kImpureRaces) != 0) return true;
  if (actor.HasCondition(eConditionType::Purify)) return true;
  for (int type = 0; type < ConditionSet::kTypeCount; ++type) {
    if (Condition::IsBadType(type) && actor.conditions_.IsActive(type)) return true;
  }
  return actor.hp_ < actor.maxHp_;
}

// Takes 5 percent of the maximum plus 20 percent of the current hit points, each rounded down by
// itself: 99 of 130 gives 6 + 19 = 25. The 64-bit products keep large values from overflowing.
int32_t CDetectionMineImpl::DamageBase(const CActor& actor) {
  return static_cast<int32_t>(int64_t{actor.maxHp_} * 5 / 100 + int64_t{actor.hp_} * 20 / 100);
}

bool CDetectionMineImpl::AffectObject(CCommandController& commands, IGameObj* object) {
  CActor* actor = AsActor(object);
  // These tests come before anything is changed, so a pure actor or the exempted character leaves
  // the mine in place.
  if (actor == nullptr || actor->actorType_ == ActorTypeOf(eActorType::Ophessa) || !IsImpure(*actor)) return false;
  const float base = static_cast<float>(DamageBase(*actor));
  // The owner is still read below for the visibility test, so this call has to leave the object
  // itself in memory.
  DestroyLandform(GetOwner());
  const std::string text = FormatConstText(kMineMessage, {});
  // Unseen, the message and the damage take effect directly and false is returned, since there are
  // no steps to play.
  if (!ActorCellVisible(*GetOwner(), *actor)) {
    MessageLog::getInstance().AddMessage(text);
    ApplyComputedDamageNow(nullptr, actor, eAttackType::Landform, kSkillId, base, false, nullptr);
    return false;
  }
  commands.Emplace<CCmdLogMessage>(text, 0.0f);
  PushFireBlast(commands, *actor);
  // The hurt reactions are pushed only if the damage call reports a hit.
  if (commands.PushComputedDamage(nullptr, actor, eAttackType::Landform, kSkillId, base, 0.0f, false, nullptr)) {
    PushBlastHurt(commands, *actor);
  }
  return true;
}

// ---- the P300 wave ----

void CP300waveImpl::Setup() { StandBlast(*GetOwner()); }

// Keeps a handle and an index instead of pointers, so the wave can outlast the actor that made it.
// The method is matched by address and must therefore be an entry of the source's own list, not a
// copy.
void CP300waveImpl::SetSource(CActor* source, const CAttackMethod* method) {
  sourceHandle_ = source != nullptr ? source->GetHandle() : -1;
  methodIndex_ = -1;
  const IActorImpl* behaviour = source != nullptr ? source->GetBehaviour() : nullptr;
  if (behaviour == nullptr || method == nullptr) return;
  for (int i = 0; i < behaviour->GetAttackMethodCount(); ++i) {
    if (behaviour->GetAttackMethod(i) == method) {
      methodIndex_ = i;
      return;
    }
  }
  // The index stays -1 here while the source remains set.
  VX_LOG_ERROR << "P300 wave: the method given is not one of " << source->GetLogName() << "'s; the wave has none";
}

// The handle is looked up anew on each call, so a source that has since died, been released or
// disappeared gives null.
CActor* CP300waveImpl::GetSource() const {
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  IGameObj* found = objects != nullptr && sourceHandle_ >= 0 ? objects->FindByHandle(sourceHandle_) : nullptr;
  CActor* source = found != nullptr && !found->IsReleased() ? AsActor(found) : nullptr;
  return source != nullptr && source->IsAlive() ? source : nullptr;
}

// Goes through GetSource, so a wave whose source is gone has no method either.
CAttackMethod* CP300waveImpl::GetMethod() const {
  const CActor* source = GetSource();
  const IActorImpl* behaviour = source != nullptr ? source->GetBehaviour() : nullptr;
  return behaviour != nullptr ? behaviour->GetAttackMethod(methodIndex_) : nullptr;
}

bool CP300waveImpl::AffectObject(CCommandController& commands, IGameObj* object) {
  CActor* actor = AsActor(object);
  return actor != nullptr && IsWaveEnemy(*actor) && Burst(commands, actor);
}

// Covers an enemy already standing on the wave when a turn passes, where AffectObject covers one
// being affected by it.
bool CP300waveImpl::UpdateTurn(CCommandController& commands, IGameObj*) {
  CActor* actor = ActorOnLandform(*GetOwner());
  return actor != nullptr && actor->IsAlive() && IsWaveEnemy(*actor) && Burst(commands, actor);
}

bool CP300waveImpl::Burst(CCommandController& commands, CActor* trigger) {
  CLandform* landform = GetOwner();
  // The wave is spent even if the missing source or method ends the burst below with nothing but
  // the message.
  DestroyLandform(landform);
  const bool seen = ActorCellVisible(*landform, *trigger);
  SayBlast(commands, FormatConstText(kWaveMessage, {}), seen);
  bool result = seen;
  CActor* source = GetSource();
  CAttackMethod* method = GetMethod();
  if (source == nullptr || method == nullptr) return result;

  // The trigger comes first and living hostile neighbours follow in direction order. Only the
  // neighbouring cell's occupant is looked at, not whether the way there is open.
  std::vector<CActor*> targets{trigger};
  const CDungeonMap* map = landform->GetMap();
  if (const CCell* cell = map != nullptr ? map->GetCellAt(trigger->GetPoints()) : nullptr) {
    for (int d = 0; d < DirectionCount; ++d) {
      const CCell* beside = cell->GetNeighbour(d);
      CActor* near = beside != nullptr ? AsActor(beside->GetObj(eGameObjType::Actor)) : nullptr;
      if (near != nullptr && !near->IsReleased() && near->IsAlive() && IsWaveEnemy(*near)) targets.push_back(near);
    }
  }
  if (seen) PushFireBlast(commands, *trigger);
  // Fixed before the loop because each damage call is told whether the burst has several targets.
  const bool many = targets.size() >= 2;
  int64_t sum = 0;
  int hits = 0;
  for (CActor* target : targets) {
    int damage = 0;
    // Visibility is judged for each target, so a burst with an unseen trigger still answers true
    // if one of its neighbours can be seen.
    if (!ActorCellVisible(*landform, *target)) {
      damage = ApplyMethodDamageNow(source, target, method, many, true);
    } else {
      damage = commands.PushMethodDamage(source, target, method, 0.0f, many, true);
      if (damage > 0) PushBlastHurt(commands, *target);
      result = true;
    }
    if (damage > 0) {
      sum += damage;
      ++hits;
    }
  }
  // The average counts only targets that lost hit points: damages of 30, 0 and 45 give 75 / 2 =
  // 37. The test on hits also prevents a division by zero.
  if (many && hits > 0) SayBlast(commands, FormatConstText(kWaveAverageMessage, {std::to_string(sum / hits)}), seen);
  return result;
}
