/*
 * Builds a behaviour's attack list from constant rows, and gives the skills made from such rows
 * their floor and visibility. AddPosedSkills writes the pose, picks the player's table or the
 * other one and hands it to AddSkills, which makes one method for each row the actor's rank
 * allows. CharSkill looks the floor up again whenever a use is prepared, so the map set at build
 * time is just a starting value.
 */
#include "game/actor/chars/charskill.h"

#include <algorithm>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorimpl.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"

constexpr SkillRow kStrikeOnlyMethods[1] = {BasicRow<CStrikeAttack>()};
constexpr SkillRow kGeneralPlayerMethods[4] = {BasicRow<CGeneralAttack>(), BasicRow<CGeneralBarrage>(),
                                               BasicRow<CGeneralSpreadBarrage>(),
                                               BasicRow<CGeneralPenetrateBarrage>()};

void AddSkills(IActorImpl& behaviour, std::span<const SkillRow> rows) {
  const int rank = behaviour.GetActor()->rank_;
  for (const SkillRow& row : rows) {
    // A row held back by rank leaves no gap: the methods after it move up, so list index and row
    // number agree only up to the first skipped row.
    if (rank < row.fromRank) continue;
    CAttackMethod* method = row.make(row);
    if (row.setsParameters) {
      method->attackKind_ = static_cast<int8_t>(row.kind);
      method->damageFormula_ = static_cast<int8_t>(row.formula);
      method->reachShape_ = row.reach;
      // Rank 5 gives range 5; the cap at 127 keeps a higher rank from wrapping to a negative
      // int8_t.
      method->range_ = row.range == kRangeOfRank ? static_cast<int8_t>(std::min(rank, 127)) : row.range;
      method->weight_ = row.weight;
    }
    // The behaviour's floor until the method is prepared on the user's own: the skill choice
    // measures reach on it before any use.
    if (method->map_ == nullptr) method->map_ = behaviour.GetMap();
    behaviour.AddAttackMethod(method);
  }
}

int PosedSkillMotion(const CActor& user) {
  return user.category_ == eActorCategory::Player ? kPlayerSkillPose : AnimIndex::SkillAttack;
}

void AddPosedSkills(IActorImpl& behaviour, const AnimDef& pose, std::span<const SkillRow> playerRows,
                    std::span<const SkillRow> rows) {
  CActor* owner = behaviour.GetActor();
  if (owner->category_ == eActorCategory::Player) owner->SetSpellCardAnim(&pose);
  owner->SetAnimation(PosedSkillMotion(*owner), pose);
  AddSkills(behaviour, owner->category_ == eActorCategory::Player ? playerRows : rows);
}

void CharSkill::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  CAttackMethod::Prepare(user, target, sequence);
  // Comes after the base's Prepare so that the user's floor has the last word; a user on no floor
  // keeps the map already set.
  map_ = charsteps::FloorOf(user, map_);
}

bool CharSkill::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  return std::any_of(targets_.begin(), targets_.end(), [](const IGameObj* t) { return IsSeenCell(t); });
}
