// Kelvane's geomancy: the enemy's landform before her and the partner's and
// the boss's geomantic force on a target and the foes around it.
#include <algorithm>
#include <memory>
#include <string>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/kelvane.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using Orrin::Primitive::QzPoint;

constexpr const char* kGeomancyLine = "const_g_pszGeomancyMessage_0";
constexpr const char* kGeomancyDrainLine = "const_g_pszDamageMessage_4";
constexpr int kGeomancyCutIn = 33;
constexpr int kGeomancySlowTurns = 6;

// How many of the landform list each rank byte raises, Rank01 first.
constexpr int kGeomancyCountByRank[] = {4, 4, 4, 5, 5, 0};

// The force's looks and lines by kind.
struct ForceLook {
  const char* line;
  eEffectType effect;
  float speed;
  float scale;
  FloatPoint offset;
  eSEType sound;
};
// The kind that KindOf returns indexes this table and is also cast to eForceKind, so the rows must
// stay in the order of both kWeights and that enum. A kind added to the weights without a row here
// would read past the end.
constexpr ForceLook kForceLooks[] = {
    {"const_g_pszThrowingGeomancyMessage_0", eEffectType::kabekuzure, 1.5f, 3.0f, {50.0f, 20.0f}, eSEType::SE0618},
    {"const_g_pszThrowingGeomancyMessage_1", eEffectType::Curse, 1.0f, 1.8f, {50.0f, 15.0f}, eSEType::SE0116},
    {"const_g_pszThrowingGeomancyMessage_2", eEffectType::hibashira, 1.0f, 2.0f, {50.0f, 10.0f}, eSEType::SE0118},
    {"const_g_pszThrowingGeomancyMessage_3", eEffectType::ice, 0.7f, 2.0f, {50.0f, 15.0f}, eSEType::SE0301},
    {"const_g_pszThrowingGeomancyMessage_4", eEffectType::yaku, 1.0f, 1.8f, {50.0f, -10.0f}, eSEType::SE0134},
    {"const_g_pszThrowingGeomancyMessage_5", eEffectType::Blackwind, 1.5f, 2.0f, {50.0f, 0.0f}, eSEType::SE0117},
    {"const_g_pszThrowingGeomancyMessage_6", eEffectType::Dokuyaku, 1.0f, 2.0f, {50.0f, -10.0f}, eSEType::SE0116},
};
// The diamond of radius 2 around the target, without its centre.
constexpr int kForceDiamond[][2] = {{0, -2}, {-1, -1}, {0, -1}, {1, -1}, {-2, 0}, {-1, 0},
                                    {1, 0},  {2, 0},   {-1, 1}, {0, 1},  {1, 1},  {0, 2}};

}  // namespace

// --- Geomancy ---

int Geomancy::LandformCount(int rank) {
  // The rank is used directly as an index: rank 0 gives 4 and rank 3 gives 5. A rank below zero or
  // past the table gives 0, which ChooseLandform takes as nothing to raise.
  if (rank < 0) return 0;
  if (rank >= static_cast<int>(std::size(kGeomancyCountByRank))) return 0;
  return kGeomancyCountByRank[rank];
}

int16_t Geomancy::GetSkillId() const { return SkillIdOf(eSkillId::Geomancy); }

CCell* Geomancy::FrontCell() const {
  const CActor* user = AsActor(user_);
  // Null stands for a missing user, a missing map or a user off the map. Since a null map_ ends
  // here, callers may use map_ once they hold a non-null front cell.
  CCell* cell = user != nullptr && map_ != nullptr ? map_->GetCellAt(user->GetPoints()) : nullptr;
  return cell != nullptr ? cell->GetNeighbour(user->facing_) : nullptr;
}

bool Geomancy::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  const CCell* front = FrontCell();
  return front != nullptr && map_->IsVisible(front->GetPoint(), nullptr);
}

// A rank that raises nothing draws nothing: the list has no entry to pick.
bool Geomancy::ChooseLandform(eLandformType& out) const {
  // On failure out is left untouched, so callers must test the result first. Rank 0 has a count of
  // 4 and asks for Range(0, 3), which stays within the first four entries of kLandforms; that list
  // must hold at least as many entries as the largest count, 5.
  const CActor* user = AsActor(user_);
  const int count = user != nullptr ? LandformCount(user->rank_) : 0;
  if (count <= 0) return false;
  out = kLandforms[RandomFacade::Instance().Range(0, count - 1)];
  return true;
}

std::string Geomancy::Line(eLandformType type) const {
  // The enum's number becomes part of the text key, so a type with value 2 looks up
  // const_g_pszLandformName_2. Renumbering eLandformType would pair landforms with the wrong
  // names.
  const std::string key = "const_g_pszLandformName_" + std::to_string(static_cast<int>(type));
  return FormatConstText(kGeomancyLine, {LogNameOf(user_), FormatConstText(key.c_str(), {})});
}

void Geomancy::ExecuteAnimated() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  if (ShouldPlayCutIn(kGeomancyCutIn)) sequence_->Emplace<CCmdPlayCutIn>(kGeomancyCutIn, 0.0f, true);
  PlaySkillSeAndEffect(user, *sequence_, EffectTypeOf(eEffectType::hatsudoY), 0.0f);
  // From here a is a running time and b a fixed one. If the effect lasts 0.5 and the attack pose
  // 0.4, the pose starts at 0.5, a moves on to 0.9 for the follow-up pose, the landform shows at
  // 1.15 and the idle pose returns at b, 1.5.
  float a = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
  const float b = a + 1.0f;
  sequence_->Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, a);
  a += user->GetAnimDuration(AnimIndex::SkillAttack);
  sequence_->Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 1, false, a);
  eLandformType type = eLandformType::Bog;
  const CCell* front = FrontCell();
  CLandform* landform = nullptr;
  // The choice comes before the test of the front cell, here and in ExecuteImmediate, so a random
  // number is spent even when there is no cell to raise anything on.
  if (ChooseLandform(type) && front != nullptr) {
    landform = map_->CreateLandform(static_cast<int>(type), front->GetPoint(), 0);
  }
  // Without a landform the user still goes through the whole gesture, but there is no smoke, sound
  // or line.
  if (landform != nullptr) {
    // The landform is already on the map while the sequence is still being built, so it is hidden
    // now and revealed by the command at a + 0.25, shortly after the smoke starts.
    landform->visible_ = 0;
    if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
      if (CEffect* smoke = objects->CreateEffect(EffectTypeOf(eEffectType::Effect_LvUpSmoke))) {
        smoke->scaling_ = {2.0f, 2.0f};
        smoke->pixelOffset_ = {50.0f, 30.0f};
        smoke->SetPoints(landform->GetPoints());
        sequence_->Emplace<CCmdPlayOneShotEffect>(smoke, a);
      }
    }
    sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0116), a);
    sequence_->Emplace<CCmdSetVisibility>(landform, true, a + 0.25f);
    sequence_->Emplace<CCmdLogMessage>(Line(type), a);
  }
  sequence_->Emplace<CCmdIdleAnim>(user, b, true);
}

void Geomancy::ExecuteImmediate() {
  eLandformType type = eLandformType::Bog;
  if (!ChooseLandform(type)) return;
  const CCell* front = FrontCell();
  // This path does not look at what CreateLandform returns, so the test for a landform already in
  // the cell is what keeps the line from being logged when the place is taken.
  if (front == nullptr || front->GetObj(eGameObjType::Landform) != nullptr) return;
  map_->CreateLandform(static_cast<int>(type), front->GetPoint(), 0);
  MessageLog::getInstance().AddMessage(Line(type));
}

// --- ThrowingGeomancy ---

int ThrowingGeomancy::KindOf(uint32_t roll) {
  // The roll is cut to 0..99 and walked through the weights, taking off each one it passes. With
  // weights starting 30, 20, a roll of 145 leaves 45, which passes the first, becomes 15 and lands
  // on kind 1.
  int left = static_cast<int>(roll % 100);
  for (int k = 0; k < static_cast<int>(kWeights.size()); ++k) {
    if (left < kWeights[static_cast<size_t>(k)]) return k;
    left -= kWeights[static_cast<size_t>(k)];
  }
  // Reached only when the weights add up to no more than the reduced roll; the remainder then goes
  // to kind 0.
  return 0;
}

// Prepares targets_ for IsVisible and Execute, so it must run before them. It returns true even
// when nothing is found: the force is then cast with an empty list.
bool ThrowingGeomancy::CanExecute() {
  targets_.clear();
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return true;
  // A target set beforehand is kept; only without one does the line in the user's facing supply
  // its first actor.
  if (target_ == nullptr) {
    std::vector<CActor*> found;
    map_->TraceLine(found, user->GetPoints(), user->facing_, range_, false, true, false);
    if (!found.empty()) target_ = found.front();
  }
  if (target_ == nullptr) return true;
  // The main target goes in first and without the foe and alive tests that the actors around it
  // must pass. Later loops handle the targets in this order.
  targets_.push_back(target_);
  const QzPoint at = target_->GetPoints();
  for (const auto& step : kForceDiamond) {
    // Near the edge of the map some of the twelve steps may have no cell; a null cell gives no
    // actor and is skipped.
    const CCell* cell = map_->GetCell(at.x + step[0], at.y + step[1]);
    CActor* other = cell != nullptr ? AsActor(cell->GetObj(eGameObjType::Actor)) : nullptr;
    if (other != nullptr && other != user && other != target_ && other->IsAlive() && IsKelvaneFoe(*user, *other, true)) {
      targets_.push_back(other);
    }
  }
  return true;
}

bool ThrowingGeomancy::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  return std::any_of(targets_.begin(), targets_.end(), [](const IGameObj* t) { return IsSeenCell(t); });
}

void ThrowingGeomancy::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  if (target_ != nullptr) TurnToward(user, target_);
  user->PlayStandAnim(user->facing_);
  // The kind is drawn once per cast, so every target gets the same look, line and effect.
  const int kind = KindOf(GameRandom::Instance().nextUInt32());
  const ForceLook& look = kForceLooks[kind];
  // Without a sequence the line and the effect follow each other at once for one target after
  // another. A null actor is left for ApplyGeomancyEffect to turn away.
  if (!shown_ || sequence_ == nullptr) {
    for (IGameObj* obj : targets_) {
      MessageLog::getInstance().AddMessage(FormatConstText(look.line, {LogNameOf(user), LogNameOf(obj)}));
      ApplyGeomancyEffect(AsActor(obj), kind);
    }
    return;
  }
  PlaySkillSeAndEffect(user, *sequence_, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
  if (target_ != nullptr) PushNotifyPlayerStruck(target_, 0.0f);
  const float u = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
  // Times count from u, the end of the opening effect. If that lasts 0.5, the hits land at h,
  // 0.74, and user and targets go back to idle at v, 1.3.
  const float v = u + 0.8f;
  // Whichever index is chosen, the next one is played when the first pose ends, so each set needs
  // two consecutive animations.
  const int first = user->category_ == eActorCategory::Player ? 55
                    : user->category_ == eActorCategory::Boss ? 29
                                                              : AnimIndex::SkillAttack;
  sequence_->Emplace<CCmdPlayAnim>(user, first, false, u);
  sequence_->Emplace<CCmdPlayAnim>(user, first + 1, false, u + user->GetAnimDuration(first));
  sequence_->Emplace<CCmdIdleAnim>(user, v, true);
  sequence_->Emplace<CCmdSystemVoice>(user, static_cast<int>(eVoiceGroup::Spell), u, false, false);
  const float h = u + 0.24f;
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    PushNotifyPlayerStruck(target, 0.0f);
    sequence_->Emplace<CCmdLogMessage>(FormatConstText(look.line, {LogNameOf(user), LogNameOf(target)}), h);
    PushHurtReaction(target, h);
    sequence_->Emplace<CCmdIdleAnim>(target, v, true);
    HitFlashLook flash{.effectId = EffectTypeOf(look.effect), .offset = look.offset, .scale = look.scale,
                       .speed = look.speed};
    PushHitFlash(target, flash, h);
    sequence_->Emplace<CCmdPlaySE>(SETypeOf(look.sound), h);
    if (kind == static_cast<int>(eForceKind::Chill)) sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0343), h + 0.75f);
    // The state change waits until h to coincide with the flash and the line. The call is bound to
    // this skill object, which must therefore still exist when the sequence gets there; kind goes
    // along so the effect matches the look already chosen.
    PushCall(MakeDelegator(this, &ThrowingGeomancy::ApplyGeomancyEffect, target, kind), h);
  }
}

// Both paths of Execute end here, once per target. Of the cases below only Blow reads through
// user, so it makes its own null test.
void ThrowingGeomancy::ApplyGeomancyEffect(CActor* target, int kind) {
  CActor* user = AsActor(user_);
  if (target == nullptr) return;
  const int16_t id = GetSkillId();
  const eAttackType type = static_cast<eAttackType>(attackKind_);
  const auto condition = [&](eConditionType c, int16_t turns) {
    ApplyConditionNow(user, target, type, id, static_cast<int>(c), turns, false, false, false, false);
  };
  switch (static_cast<eForceKind>(kind)) {
    case eForceKind::Bind: condition(eConditionType::Bind, -1); break;
    case eForceKind::Drain: {
      // Tested before the message, so a target that cannot lose power gets no drain line. Being
      // above the floor also means that taking one point off does not go below it.
      if (target->power_ <= kDrainFloor || target->HasStable(static_cast<int>(eStableState::InvalidPowerDown))) return;
      MessageLog::getInstance().AddMessage(FormatConstText(kGeomancyDrainLine, {LogNameOf(target), 1}));
      // The result is also capped at the maximum: 8 of 8 becomes 7, while 10 with a maximum of 8
      // becomes 8. RecalcPower has to follow because power_ is written directly.
      target->power_ = static_cast<uint8_t>(std::min<int>(target->power_ - 1, target->maxPower_));
      target->RecalcPower();
      break;
    }
    case eForceKind::Fire: {
      // The call is handed a place to write the damage dealt; nothing here reads it afterwards.
      int32_t dealt = 0;
      ApplyComputedDamageNow(user, target, type, id, kFireBase, false, &dealt);
      break;
    }
    case eForceKind::Chill: condition(eConditionType::Slow, kGeomancySlowTurns); break;
    case eForceKind::Weaken:
      condition(eConditionType::Weaken, -1);
      condition(eConditionType::Soften, -1);
      break;
    case eForceKind::Blow: {
      if (target->HasStable(static_cast<int>(eStableState::InvalidMove)) || user == nullptr) return;
      // The direction is the user's facing when the effect is applied, not the line from user to
      // target, so all the targets are pushed the same way instead of outward from the centre.
      auto blow = std::make_unique<CBlowOutAction>(user, target, static_cast<int>(user->facing_), false);
      blow->attackKind_ = attackKind_;
      blow->maxDistance_ = kKnockDistance;
      blow->collisionDamage_ = 10;
      blow->wallDamage_ = true;
      blow->skillId_ = id;
      // The blow is queued as an action of its own. Its fields must be filled in before this line,
      // since the move gives the object away.
      CActionManager::GetInstance()->Add(std::move(blow));
      break;
    }
    case eForceKind::Poison: condition(eConditionType::Poisoning, -1); break;
  }
}
