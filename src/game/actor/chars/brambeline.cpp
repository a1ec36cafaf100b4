/*
 * Gives an actor its skill list and cast motion, and runs the skills that switch the floor from
 * one world state to another. Setup picks the list by category and rank. CanExecute marks a skill
 * as used and CanUse reads that mark, together with the floor's rule flags that Execute writes.
 * Whatever differs between the three skills sits in one WorldState record each, so Execute is the
 * same code for all of them.
 */
#include "game/actor/chars/brambeline.h"

#include <algorithm>
#include <span>
#include <string>

#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/attackmethod.h"
#include "game/attack/skillattack.h"
#include "game/attack/spellcardsteps.h"
#include "game/attack/strikeattack.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/messagelog.h"
#include "game/sound/soundenums.h"
#include "game/state/floorruleflags.h"
#include "game/state/dungeonrunrecord.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

// The stops hold the lasting overlays of the other two states and not its own, so a switch from
// either of them leaves no old overlay running. A further state would have to be added to the
// stops of each record.
const WorldState kOmagatokiState{FloorFlagBuffSpectralRaces,
                                 "const_g_pszOmagatoki",
                                 eAnim::FloorEffect_Hell,
                                 eAnim::FloorEffect_Hell_Aura,
                                 {eAnim::FloorEffect_Earth_Aura, eAnim::FloorEffect_Moon_Aura}};
const WorldState kImpurityBodyState{FloorFlagBuffMortalRaces,
                                    "const_g_pszImpurityBody",
                                    eAnim::FloorEffect_Earth,
                                    eAnim::FloorEffect_Earth_Aura,
                                    {eAnim::FloorEffect_Hell_Aura, eAnim::FloorEffect_Moon_Aura}};
const WorldState kLunaticImpactState{FloorFlagBuffDivineRaces,
                                     "const_g_pszLunaticImpact",
                                     eAnim::FloorEffect_Moon,
                                     eAnim::FloorEffect_Moon_Aura,
                                     {eAnim::FloorEffect_Earth_Aura, eAnim::FloorEffect_Hell_Aura}};

namespace {

template <class Skill>
constexpr SkillRow WorldRow(eSkillId id) {
  return SkillRowOf<Skill>(id, eAttackType::Skill, eDamageFormula::Normal, eReachShape::SameRoom, 1, 8);
}
constexpr SkillRow kOmagatokiRow = WorldRow<Omagatoki>(eSkillId::Omagatoki);
constexpr SkillRow kImpurityBodyRow = WorldRow<ImpurityBody>(eSkillId::ImpurityBody);
constexpr SkillRow kLunaticImpactRow = WorldRow<LunaticImpact>(eSkillId::LunaticImpact);

// Her lists by rank byte: the strike, then the world skill of her rank (all
// three from rank 4).
constexpr SkillRow kRank0[] = {BasicRow<CStrikeAttack>()};
constexpr SkillRow kRank1[] = {BasicRow<CStrikeAttack>(), kOmagatokiRow};
constexpr SkillRow kRank2[] = {BasicRow<CStrikeAttack>(), kImpurityBodyRow};
constexpr SkillRow kRank3[] = {BasicRow<CStrikeAttack>(), kLunaticImpactRow};
constexpr SkillRow kRank4[] = {BasicRow<CStrikeAttack>(), kOmagatokiRow, kImpurityBodyRow, kLunaticImpactRow};
constexpr std::span<const SkillRow> kListsByRank[] = {kRank0, kRank1, kRank2, kRank3, kRank4};

// Her cast: frames 0 to 15 and back down, 1.55 s.
AnimDef CastPose() {
  // The two lists pair up, 31 entries each: 16 frames rising and 15 falling, so frame 15 shows
  // once. 31 steps at 20 a second make the 1.55 s.
  return charsteps::SheetAnim(1, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                      14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
                              {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
                               4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
}

// Points into the live run record, so a write through it changes the floor at once. It is null
// without a floor status, and both callers test for that.
uint16_t* FloorWorldFlags() {
  DungeonRunRecord* status = GetFloorStatus();
  return status != nullptr ? &status->floorState.floorRuleFlags : nullptr;
}

}  // namespace

// The old methods go first, so that a second Setup replaces the list instead of adding to it.
void Brambeline::Setup() {
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "Brambeline", kActorType);
  ClearAttackMethods();
  if (owner->category_ == eActorCategory::Player) {
    owner->SetSpellCardAnim(nullptr);
    AddSkills(*this, kGeneralPlayerMethods);
    return;
  }
  // WorldSkill::Execute plays this slot, so the pose has to be set for the categories that get a
  // world skill.
  owner->SetAnimation(AnimIndex::SkillAttack, CastPose());
  // Ranks past the table take its last list: rank 7 gives min(7, 4) = 4, all three world skills.
  const size_t rank = std::min<size_t>(owner->rank_, std::size(kListsByRank) - 1);
  AddSkills(*this, kListsByRank[rank]);
}

// --- WorldSkill ---

bool WorldSkill::CanUse(IGameObj* obj) const {
  // The player is held by neither limit. For the others any one of the three bits blocks the use,
  // the skill's own included; without a floor status only used_ decides.
  const CActor* user = AsActor(obj);
  if (user == nullptr) return false;
  if (user->category_ == eActorCategory::Player) return true;
  const uint16_t* flags = FloorWorldFlags();
  return !used_ && (flags == nullptr || (*flags & kWorldBits) == 0);
}

// The use is spent here and not in Execute, so it counts even if Execute then returns early.
bool WorldSkill::CanExecute() {
  used_ = true;
  return true;
}

bool WorldSkill::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

// The flag changes at once in both forms, while the overlays, line and motion of the shown form
// are only queued. The rules therefore switch before the player sees it.
void WorldSkill::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // Clears all three world bits and sets one, which keeps the states exclusive and leaves the
  // other rule flags as they were.
  if (uint16_t* flags = FloorWorldFlags()) {
    *flags = static_cast<uint16_t>((*flags & ~kWorldBits) | state_->flag);
  } else {
    VX_LOG_WARNING << "Brambeline's world skill: the floor has no status, so " << state_->line
                   << " sets no world state";
  }
  const std::string text = FormatConstText(state_->line, {user->GetLogName()});
  const int intro = static_cast<int>(state_->intro);
  const int lasting = static_cast<int>(state_->lasting);
  // The cut-in's draw is made unseen too, so that both forms go on from one generator state.
  const bool cutIn = user->actorType_ == Brambeline::kActorType && ShouldPlayCutIn(kCutIn);
  // Unseen, the coming overlay, voice and motion are left out, but the log line and the lasting
  // overlay end up the same.
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    for (eAnim stop : state_->stops) StopScreenAnimation(static_cast<int>(stop));
    PlayScreenAnimationAt(lasting, 0.0f, 0.0f);
    return;
  }
  CCommandController& seq = *sequence_;
  if (cutIn) seq.Emplace<CCmdPlayCutIn>(kCutIn, 0.0f, true);
  PushCall(MakeDelegator(&spellcard::CameraFollow, static_cast<const IGameObj*>(user), false), 0.0f);
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f, false, false);
  float t = 0.0f;
  // Only the Enemy category gets the launch effect, and t then holds everything below back until
  // it has played. For the others t stays 0.
  if (user->category_ == eActorCategory::Enemy) {
    PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoY), 0.0f);
    t = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
  }
  for (eAnim stop : state_->stops) PushStopScreenAnimation(seq, static_cast<int>(stop), t);
  PushPlayScreenAnimationAt(seq, intro, 0.0f, 0.0f, t);
  // Timed from the start of the coming overlay, not from its end: with t = 0 the lasting one
  // begins at 0.65 s.
  PushPlayScreenAnimationAt(seq, lasting, 0.0f, 0.0f, t + kLastingDelay);
  // The coming overlay's play time sets when the caster returns to idle and when the camera goes
  // back to the viewer.
  const float end = t + spellcard::SetPlayTime(intro);
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, t);
  seq.Emplace<CCmdIdleAnim>(user, end, true);
  const CDungeonMap* floor = charsteps::FloorOf(user, map_);
  PushCall(MakeDelegator(&spellcard::CameraFollow,
                         static_cast<const IGameObj*>(floor != nullptr ? floor->GetViewer() : nullptr), false),
           end);
}
