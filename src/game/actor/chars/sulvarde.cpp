// Sulvarde's lists by category, her strike and her vine.
#include "game/actor/chars/sulvarde.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorparams.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/godofgruel.h"
#include "game/attack/skillattack.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/action/damagesequences.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr SkillRow OnbashiraRow(uint8_t fromRank = 0) {
  return SkillRowOf<Onbashira>(eSkillId::Onbashira, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line,
                               Onbashira::kRange, 10, fromRank);
}
constexpr SkillRow SpreadRow(uint8_t fromRank = 0) {
  return SkillRowOf<SpreadOnbashira>(eSkillId::SpreadOnbashira, eAttackType::Barrage, eDamageFormula::Skill,
                                     eReachShape::Line, SpreadOnbashira::kRange, 10, fromRank);
}
constexpr SkillRow HomingRow(uint8_t fromRank = 0) {
  return SkillRowOf<HomingOnbashira>(eSkillId::HomingOnbashira, eAttackType::Barrage, eDamageFormula::Skill,
                                     eReachShape::SameRoom, 1, 10, fromRank);
}
constexpr SkillRow PenetrateRow(uint8_t fromRank = 0) {
  return SkillRowOf<PenetrateOnbashira>(eSkillId::PenetrateOnbashira, eAttackType::Barrage, eDamageFormula::Skill,
                                        eReachShape::Line, 127, 10, fromRank);
}
// The damage formula is Fixed because the skill sets its own number on the request through
// SetFixedDamage instead of having it worked out from power. It takes no rank argument, unlike the
// other pillar rows.
constexpr SkillRow ExpandedRow() {
  return SkillRowOf<ExpandedOnbashiraSulvarde>(eSkillId::ExpandedOnbashiraSulvarde, eAttackType::Skill,
                                               eDamageFormula::Fixed, eReachShape::SameRoom, 1, 1);
}

constexpr SkillRow kSulvardePlayerMethods[] = {BasicRow<SulvardeAttack>(), OnbashiraRow(), SpreadRow(), HomingRow(),
                                               PenetrateRow()};
constexpr SkillRow kSulvardePartnerMethods[] = {BasicRow<SulvardeAttack>(), BasicRow<CGodOfGruelMethod>(),
                                                ExpandedRow(), OnbashiraRow(), HomingRow(4)};
constexpr SkillRow kSulvardeOnlookerMethods[] = {BasicRow<SulvardeAttack>()};
constexpr SkillRow kSulvardeEnemyMethods[] = {
    BasicRow<SulvardeAttack>(),
    SkillRowOf<WisteriaVine>(eSkillId::WisteriaVine, eAttackType::Melee, eDamageFormula::Normal,
                             eReachShape::Adjacent, 1, 20, 1),
};
// The argument is the first rank byte at which a row counts. At rank byte 2 she has the single and
// the spread pillars, and the piercing one joins them at 4.
constexpr SkillRow kSulvardeBossMethods[] = {BasicRow<SulvardeAttack>(), BasicRow<CGodOfGruelMethod>(),
                                             ExpandedRow(),
                                             OnbashiraRow(1),
                                             SpreadRow(2),
                                             PenetrateRow(4)};

// The strike's pillar drops 220 pixels onto each struck cell.
constexpr float kDropStart = 0.1f;
// Slightly later than kDropLands, so the pillar is still drawn when its fall ends.
constexpr float kDropShownUntil = 0.16f;
constexpr float kDropLands = 0.15f;
constexpr float kDropX = 40.0f;
constexpr float kDropFrom = -200.0f;
constexpr float kDropTo = 20.0f;
constexpr FloatPoint kStrikeBurnOffset{55.0f, 0.0f};

constexpr const char* kVineKey = "const_g_pszWisteriaVineMessage_0";
constexpr const char* kNoEffectKey = "const_g_pszNoEffectMessage_0";
constexpr const char* kBlessingHeldKey = "const_g_pszItemCurseMessage_1";
constexpr const char* kBlessingLostKey = "const_g_pszItemCurseMessage_2";
constexpr const char* kWeaponWornKey = "const_g_pszItemLevelDownMessage_0";
constexpr const char* kShieldWornKey = "const_g_pszItemLevelDownMessage_1";
constexpr float kVineAfterCue = 0.6f;
constexpr float kVineScale = 1.4f;
constexpr FloatPoint kVineOffset{50.0f, 0.0f};
// The vine's creaks after its lash, in seconds after the cue.
constexpr float kVineCreaks[] = {0.2666667f, 0.3166667f, 0.4f, 0.45f, 0.5f, 0.5666667f};
// Below this maximum an item loses the rank byte; from it, that percentage.
constexpr int32_t kWearByPercentFrom = 200;
// A roll of 0 to 9 breaks the blessing and 10 to 99 leaves it, so it gives way 10 times in 100.
constexpr uint32_t kBlessingHoldsFrom = 10;  // of 100


}  // namespace

// The list follows the category the owner has at the time of this call. The old methods are
// cleared first, so a second call replaces the list instead of adding to it. A category without a
// case of its own gets the strike alone.
void Sulvarde::Setup() {
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "Sulvarde", kActorType);
  ClearAttackMethods();
  switch (owner->category_) {
    case eActorCategory::Player: AddSkills(*this, kSulvardePlayerMethods); break;
    case eActorCategory::Friend: AddSkills(*this, kSulvardePartnerMethods); break;
    case eActorCategory::Enemy: AddSkills(*this, kSulvardeEnemyMethods); break;
    case eActorCategory::Boss: AddSkills(*this, kSulvardeBossMethods); break;
    default: AddSkills(*this, kSulvardeOnlookerMethods); break;
  }
}

// --- SulvardeAttack ---

void SulvardeAttack::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  // The base runs first, so the values set below are written over whatever it left in the same
  // fields.
  CStrikeAttack::Prepare(user, target, sequence);
  const CActor* actor = AsActor(user);
  // The player's strike, and one whose user is no actor, stays as the base prepared it.
  if (actor == nullptr || pillarsteps::ThrownByPlayer(*actor)) return;
  noRush_ = true;
  HitEffectRecord& hit = hitEffects_[0];
  hit.look.effectId = EffectTypeOf(eEffectType::onbashira_burn);
  hit.look.colour = -1;
  hit.look.offset = kStrikeBurnOffset;
  hit.seId = SETypeOf(eSEType::SE0307);
  // The cap comes before the cast because int8_t ends at 127: rank 3 gives 15, while rank 26 would
  // give 130 and is held at 100.
  criticalRate_ = static_cast<int8_t>(std::min(kCriticalPerRank * static_cast<int>(actor->rank_), 100));
}

// Adds only the falling pillars, for the same users whose hit look Prepare changed, and leaves the
// strike itself to the base. Without a sequence or an object manager the pillars are dropped and
// the strike still runs.
void SulvardeAttack::ExecuteAnimated() {
  const CActor* user = AsActor(user_);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (user != nullptr && !pillarsteps::ThrownByPlayer(*user) && sequence_ != nullptr && objects != nullptr) {
    for (const StrikeTargetRecord& record : GetTargetRecords()) {
      if (record.target == nullptr) continue;
      CEffect* pillar = objects->CreateEffect(EffectTypeOf(eEffectType::Sulvarde_onbashira));
      if (pillar == nullptr) continue;
      const QzPoint at = record.target->GetPoints();
      pillar->SetPoints(at);
      pillar->pixelOffset_ = {kDropX, 0.0f};
      // The move command gets absolute pixels, not cells. For a target on cell (3, 2) the pillar
      // falls at x = 3 * CellPixels + 40, from y = 2 * CellPixels - 200 to 2 * CellPixels + 20.
      const float x = static_cast<float>(at.x * CellPixels) + kDropX;
      const float y = static_cast<float>(at.y * CellPixels);
      sequence_->Emplace<CCmdPlayEffect>(pillar, false, kDropStart, kDropShownUntil);
      sequence_->Emplace<CCmdMoveLocation>(pillar, FloatPoint{x, y + kDropFrom}, FloatPoint{x, y + kDropTo}, kDropStart,
                                           kDropLands, 0);
    }
  }
  CStrikeAttack::ExecuteAnimated();
}

// --- WisteriaVine ---

bool WisteriaVine::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

// Has two paths with the same outcome. Unseen, or without a sequence, everything happens at once;
// otherwise the scene is queued and WeakenEquipment is its last step. The user turns immediately
// in both, the target only when the lash reaches it in the shown one.
void WisteriaVine::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr) return;
  TurnToward(user, target);
  const std::string text = FormatConstText(kVineKey, {user->GetLogName()});
  if (!shown_ || sequence_ == nullptr) {
    TurnToward(target, user);
    target->PlayStandAnim(target->facing_);
    // Logged before the wear, so the line about the vine stands above the lines about its result.
    MessageLog::getInstance().AddMessage(text, 0);
    WeakenEquipment(target);
    return;
  }
  CCommandController& seq = *sequence_;
  const float d = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
  // The scene hangs on two times: d, when the casting effect ends and the vine lashes, and e, when
  // both actors return to idle and the gear wears. With a casting effect of 1.0 they are 1.0 and
  // 1.6, and the last creak falls at about 1.57, still before e.
  const float e = d + kVineAfterCue;
  if (ShouldPlayCutIn(Sulvarde::kVineCutIn)) seq.Emplace<CCmdPlayCutIn>(Sulvarde::kVineCutIn, 0.0f, true);
  seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoY), 0.0f);
  PushNotifyPlayerStruck(target, 0.0f);
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, d);
  seq.Emplace<CCmdIdleAnim>(user, e, true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, d, false, false);
  PushTurnToward(target, user, d);
  seq.Emplace<CCmdDamageAnim>(target, false, d);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, d);
  seq.Emplace<CCmdIdleAnim>(target, e, true);
  // If no effect can be made, only the picture is lost; the sounds and the wear below are queued
  // regardless.
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    if (CEffect* vine = objects->CreateEffect(EffectTypeOf(eEffectType::Fujitsuru))) {
      vine->scaling_ = {kVineScale, kVineScale};
      vine->pixelOffset_ = kVineOffset;
      vine->SetPoints(target->GetPoints());
      seq.Emplace<CCmdPlayOneShotEffect>(vine, d);
    }
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0134), d);
  for (float creak : kVineCreaks) seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0116), d + creak);
  // The call uses this method object and the target when the queue reaches e, so both must still
  // exist then. Orb, rank and equipment are read at that moment, not when the call is queued.
  PushCall(MakeDelegator(this, &WisteriaVine::WeakenEquipment, target), e);
}

void WisteriaVine::WeakenEquipment(CActor* target) {
  const CActor* user = AsActor(user_);
  if (target == nullptr || user == nullptr) return;
  MessageLog& log = MessageLog::getInstance();
  // The orb is tested before anything else, so it also protects a blessing.
  if (target->FindEquipOrb(static_cast<int>(eOrbType::AntiDeterioration))) {
    log.AddMessage(FormatConstText(kNoEffectKey, {}), 0);
    return;
  }
  const int rank = user->rank_;
  std::vector<CEquipImpl*> candidates;
  for (eEquipSlot slot : {eEquipSlot::Weapon, eEquipSlot::Shield}) {
    auto* item = dynamic_cast<CEquipImpl*>(target->GetEquipment(slot));
    if (item == nullptr) continue;
    // An item already at minus its maximum can't sink further and is left out, unless it is
    // blessed, since the blessing can still be taken.
    if (!item->HasFlags(ItemStateFlags::Blessed) && item->aug_ <= -item->GetMaxAug()) continue;
    // The item's category decides, not its slot: a weapon counts at every rank but 2, a shield at
    // every rank but 1, anything else never. At rank 3 both are candidates.
    if (item->IsCategory(eItemCategory::Weapon) ? rank != 2 : item->IsCategory(eItemCategory::Shield) && rank != 1) {
      candidates.push_back(item);
    }
  }
  if (candidates.empty()) {
    log.AddMessage(FormatConstText(kNoEffectKey, {}), 0);
    return;
  }
  // Below rank 4 only the first candidate is treated, so with two of them the shuffle picks which
  // one. From rank 4 it merely changes the order.
  ShuffleArray(candidates.data(), static_cast<int>(candidates.size()));
  const size_t treated = rank < 4 ? 1 : candidates.size();
  for (size_t i = 0; i < treated; ++i) {
    CEquipImpl* item = candidates[i];
    if (item->HasFlags(ItemStateFlags::Blessed)) {
      // From rank 3 the blessing breaks without a roll. When it holds, the item has used up its
      // turn, and below rank 4 the other candidate isn't tried instead.
      if (rank < 3 && GameRandom::Instance().nextUInt32() % 100 >= kBlessingHoldsFrom) {
        log.AddMessage(FormatConstText(kBlessingHeldKey, {item->GetLogName()}), 0);
        continue;
      }
      // The complement is widened to int, so it is cut back to 16 bits; the other flags stay as
      // they are.
      item->flags_ &= static_cast<uint16_t>(~ItemStateFlags::Blessed);
      log.AddMessage(FormatConstText(kBlessingLostKey, {item->GetLogName()}), 0);
      // Below rank 4 losing the blessing is the whole effect. From 4 the same item goes on to be
      // worn down as well.
      if (rank < 4) continue;
    }
    const int32_t most = item->GetMaxAug();
    const int64_t aug = item->aug_;
    // With a maximum of 99, rank 2 takes 2 points. With a maximum of 250, rank 3 takes 750 / 100,
    // cut to 7. The product is formed in 64 bits so that a large maximum can't overflow it.
    const int64_t wear = most < kWearByPercentFrom ? rank : int64_t{most} * rank / 100;
    const int64_t after = std::max<int64_t>(aug - wear, -int64_t{most});
    // Reached without a loss when an item at its floor has just lost its blessing at rank 4 or
    // more, or when the wear comes to 0. Neither logs a wear line.
    if (after >= aug) continue;
    const char* key = item->IsCategory(eItemCategory::Shield) ? kShieldWornKey : kWeaponWornKey;
    // Reports the real loss, not the nominal one: with a maximum of 99, an item at -98 struck at
    // rank 4 stops at -99 and the line says 1.
    log.AddMessage(FormatConstText(key, {item->GetLogName(), static_cast<int32_t>(aug - after)}), 0);
    // The value lies between minus the maximum and the old one, so the cast back to 32 bits loses
    // nothing.
    item->SetAug(static_cast<int32_t>(after));
  }
}
