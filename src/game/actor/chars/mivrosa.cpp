/*
 * Gives an actor a strike and a room-wide cold spell, and can end its turn in its own death under
 * the sun. Setup builds the method list for the owner's category, then sets the spell's weight by
 * side. For the spell, CanExecute gathers the victims through Chills into targets_ and Execute
 * reads that list, so the gathering has to come first. Execute has two forms, one applying
 * everything at once and one queuing it on sequence_ with times; both lay the same conditions and
 * finish with FreezeLandforms, which finds its landforms by itself rather than through targets_.
 */
#include "game/actor/chars/mivrosa.h"

#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/attackmethod.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/skillattack.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kColdLine = "const_g_pszColdSpellMessage_0";
constexpr const char* kColdRoomLine = "const_g_pszColdSpellMessage_1";
// A death nobody causes (the sun's melting), without a skill.
constexpr int kNatureDeathKind = 16;
constexpr int16_t kNoSkill = -1;

constexpr SkillRow kColdRow = SkillRowOf<ColdSpell>(eSkillId::ColdSpell, eAttackType::Skill,
                                                    eDamageFormula::ConditionOnly, eReachShape::SameRoom, 1,
                                                    Mivrosa::kWeight);
// The three barrages push the cold spell to index 4 here, while the shorter list below has it at
// index 1. Setup finds the spell by these positions, so a row put in before it must move the
// matching constant too.
constexpr SkillRow kMivrosaPlayerMethods[] = {BasicRow<SnowAttack>(), BasicRow<CGeneralBarrage>(),
                                              BasicRow<CGeneralSpreadBarrage>(), BasicRow<CGeneralPenetrateBarrage>(), kColdRow};
constexpr SkillRow kMivrosaMethods[] = {BasicRow<SnowAttack>(), kColdRow};
// Keeps the spell in the last place of the player list: five rows, last index 4. The shorter list
// is not covered, so kColdIndex has to be kept in step by hand.
static_assert(std::size(kMivrosaPlayerMethods) == Mivrosa::kPlayerColdIndex + 1);

AnimDef ChillPose() {
  return charsteps::SheetAnim(1, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
}

// Compares exact actor types, so a new ice type must be added to this list or the spell will treat
// it like anybody else.
bool IsIceKind(const CActor& actor) {
  for (eActorType type : {eActorType::Frelka, eActorType::Mivrosa, eActorType::BossFrelka, eActorType::PlayerFrelka}) {
    if (actor.actorType_ == ActorTypeOf(type)) return true;
  }
  return false;
}

}  // namespace

void Mivrosa::Setup() {
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "Mivrosa", kActorType);
  ClearAttackMethods();
  AddPosedSkills(*this, ChillPose(), kMivrosaPlayerMethods, kMivrosaMethods);
  // Category picks the index, but side picks the weight. A player-side owner of another category
  // gets the short list, so its spell sits at index 1 and still weighs 5.
  const int index = owner->category_ == eActorCategory::Player ? kPlayerColdIndex : kColdIndex;
  if (CAttackMethod* cold = GetAttackMethod(index)) cold->weight_ = owner->IsPlayerSide() ? kPlayerSideWeight : kWeight;
}

void Mivrosa::OnTurnAI() {
  CActor* owner = GetActor();
  if (IsActionRestricted() || owner->HasStable(static_cast<int>(eStableState::InvalidDeath))) return;
  const CDungeonMap* floor = owner->floorMap_;
  // Every neighbour rolls; the turn's resolution keeps her first death record.
  for (int hits = charsteps::SunBathingRolls(*owner); hits > 0; --hits) {
    owner->PlayDamageAnim(owner->facing_);
    RegisterDeathRecord(owner, nullptr, floor != nullptr && floor->IsVisible(owner->GetPoints(), owner),
                        kNatureDeathKind, kNoSkill);
  }
}

// --- SnowAttack ---

void SnowAttack::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  // The base goes first, so that nothing it prepares can overwrite the snow look set below. Only
  // the effect id is replaced; the rest of the first hit's look stays as it was.
  CStrikeAttack::Prepare(user, target, sequence);
  const CActor* actor = AsActor(user);
  if (actor != nullptr && actor->GetEquipment(eEquipSlot::Weapon) == nullptr) {
    hitEffects_[0].look.effectId = EffectTypeOf(kBareHit);
  }
}

// --- ColdSpell ---

bool ColdSpell::Chills(const CActor& user, const CActor& other) {
  // Stands before the side rules so that an ice kind is spared whoever casts. It also spares
  // Mivrosa herself, whom the last return would otherwise accept.
  if (IsIceKind(other)) return false;
  if (user.IsPlayerSide()) return other.IsHostileSide();
  if (user.category_ == eActorCategory::Boss) return other.IsPlayerSide();
  // Any other caster, such as an ordinary enemy, chills friend and foe alike.
  return true;
}

// True even when nobody is taken, since the cast can still change the room's landforms. Without an
// acting user the list is emptied, so no targets of an earlier cast remain in it.
bool ColdSpell::CanExecute() {
  const CActor* user = AsActor(user_);
  if (user == nullptr) {
    targets_.clear();
    return true;
  }
  charsteps::CollectLiveInReach(*this, [user](const CActor& other) { return Chills(*user, other); });
  return true;
}

void ColdSpell::FreezeLandforms() {
  const CActor* user = AsActor(user_);
  CDungeonMap* floor = charsteps::FloorOf(user_, map_);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (user == nullptr || floor == nullptr || objects == nullptr) return;
  // Gathered first and changed in a second loop, because removing and creating landforms while
  // walking the manager's own list could upset the walk.
  std::vector<CLandform*> landforms;
  for (IGameObj* obj : objects->GetList(eGameObjType::Landform)) {
    if (!obj->IsReleased() && IsInReach(user, obj)) landforms.push_back(static_cast<CLandform*>(obj));
  }
  for (CLandform* landform : landforms) {
    const auto point = landform->GetPoints();
    // Stays -1 for a landform that goes with nothing in its place, which is the case of a fire put
    // out by a player-side caster.
    int becomes = -1;
    if (landform->IsType(eLandformType::Fire)) {
      if (!user->IsPlayerSide()) continue;
    } else if (landform->IsType(eLandformType::Puddle)) {
      const CCell* cell = floor->GetCellAt(point);
      if (cell == nullptr || cell->GetObj(eGameObjType::Actor) != nullptr) continue;
      becomes = static_cast<int>(eLandformType::Icicle);
    } else if (landform->IsType(eLandformType::TurbulentAir) || landform->IsType(eLandformType::Updraft)) {
      becomes = static_cast<int>(eLandformType::ColdDraft);
    } else {
      continue;
    }
    floor->RemoveLandform(landform);
    if (becomes >= 0) floor->CreateLandform(becomes, point, 0);
  }
}

void ColdSpell::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const bool playerSide = user->IsPlayerSide();
  // On the player's side, rank 2 slows for 4 turns, and rank 3 slows for 4 and freezes for 2. Any
  // other caster passes -1 instead of a turn count and never freezes, whatever its rank.
  const int16_t slowTurns = playerSide ? kPlayerSideSlowTurns : int16_t{-1};
  const bool freezes = playerSide && user->rank_ >= kFreezeRank;
  const bool several = targets_.size() > 1;
  const int16_t skill = GetSkillId();
  const std::string text = FormatConstText(kColdLine, {user->GetLogName()});
  const int slow = static_cast<int>(eConditionType::Slow);
  const int freeze = static_cast<int>(eConditionType::Freeze);
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    for (IGameObj* obj : targets_) {
      ApplyConditionNow(user, obj, eAttackType::Skill, skill, slow, slowTurns, false, several, false, false);
      if (freezes) ApplyConditionNow(user, obj, eAttackType::Skill, skill, freeze, kFreezeTurns, false, several, false, false);
    }
    if (several) MessageLog::getInstance().AddMessage(FormatConstText(kColdRoomLine, {}));
    FreezeLandforms();
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoY), 0.0f);
  // The storm, voices and damage poses start at c, when the casting effect ends; the conditions
  // land at d, 0.64 later. With an effect of 1.0, that is 1.0 and 1.64.
  const float c = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
  const float d = c + 0.64f;
  seq.Emplace<CCmdPlayAnim>(user, PosedSkillMotion(*user), false, c);
  seq.Emplace<CCmdIdleAnim>(user, d, true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, c);
  const CDungeonMap* floor = charsteps::FloorOf(user, map_);
  if (CActor* viewer = floor != nullptr ? floor->GetViewer() : nullptr) {
    // The snowstorm over the whole view, to the sequence's end.
    HitFlashLook storm{.effectId = EffectTypeOf(eEffectType::SnowStorm_160x90_64), .offset = {50.0f, 5.0f},
                       .scale = 8.1f, .speed = 1.0f};
    PushHitFlash(viewer, storm, c);
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0306), c);
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    PushNotifyPlayerStruck(target, 0.0f);
    seq.Emplace<CCmdDamageAnim>(target, false, c);
    seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, c);
    seq.Emplace<CCmdIdleAnim>(target, d, true);
    seq.PushApplyCondition(user, target, eAttackType::Skill, skill, slow, slowTurns, d, false, several, false, false);
    if (freezes) {
      seq.PushApplyCondition(user, target, eAttackType::Skill, skill, freeze, kFreezeTurns, d, false, several, false,
                             false);
    }
  }
  if (several) seq.Emplace<CCmdLogMessage>(FormatConstText(kColdRoomLine, {}), d);
  // Queued for d, so the reach, and whether somebody stands on a puddle, are judged when the call
  // runs and not when the cast is queued.
  PushCall(MakeDelegator(this, &ColdSpell::FreezeLandforms), d);
}
