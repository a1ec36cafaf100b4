#pragma once
// DamageRequest and DamageResult: the two records through which every change
// of an actor's HP, power, max power or conditions reaches it. The attacker
// side (a damage sequence, an attack method, an item, a trap, a condition)
// fills a request with the amount the battle calculation gave and a result
// with its hit roll; the target's OnAttacked works out what really lands
// (immunities, resistances, diversion, conversion, filters, counters, heal
// boosts) and ApplyDamage applies it when the presentation reaches the hit.
// The result carries a full copy of the request, so it may be stored in a
// deferred call and applied later. Main thread only.
#include <cstdint>
#include <optional>

#include "game/battle/battlecontext.h"

class CActor;
class IGameObj;

// What a request's numbers change.
enum class eDamageStat : int32_t {
  ConditionOnly = 0,  // nothing but the condition
  Hp = 1,
  Power = 2,
  MaxPower = 3,
};

// Bits of the condition flags of a request and of a result.
namespace DamageFlags {
inline constexpr uint16_t NoExpiry = 0x1;   // the applied condition does not run out
inline constexpr uint16_t Remove = 0x2;     // remove the condition instead of applying it
inline constexpr uint16_t Diverted = 0x4;   // result only: the request went to the CounterCurse holder
inline constexpr uint16_t Converted = 0x8;  // result only: the condition was turned into damage
inline constexpr uint16_t Overwrite = 0x10; // an active condition's duration is reset
}  // namespace DamageFlags

// The skill id of the grudge relay's fixed damage.
inline constexpr int16_t kGrudgeSkillId = 595;

struct DamageRequest {
  CActor* attacker = nullptr;  // may be null (effects without a source)
  IGameObj* target = nullptr;
  eAttackType attackType = eAttackType::Melee;
  eDamageFormula formula = eDamageFormula::Normal;
  eDamageStat stat = eDamageStat::ConditionOnly;
  // 1: counters, the grudge relay and the heal boost are skipped (counter
  // attacks and converted damage).
  uint8_t noCounter = 0;
  // 0: an actor with the stable state InvalidMultiAttack ignores the hit.
  uint8_t singleHit = 0;
  int32_t damage = 0;
  int32_t heal = 0;
  int32_t condition = -1;  // eConditionType; -1 none
  uint16_t conditionFlags = 0;  // DamageFlags
  int16_t duration = -1;        // turns; -1 the condition's default
};

struct DamageResult {
  CActor* attacker = nullptr;
  IGameObj* target = nullptr;
  uint8_t hit = 0;            // set by the caller's roll, cleared when nothing lands
  uint8_t quietLog = 0;       // heal messages go to the backlog only
  uint8_t targetVisible = 0;  // the viewer saw the target's cell when it was computed
  int16_t skillId = 0;
  float delay = 0.0f;  // seconds into the presentation at which popups appear
  int32_t damage = 0;
  int32_t heal = 0;
  DamageRequest request;
  int32_t condition = -1;
  uint16_t flags = 0;  // the request's condition flags plus Diverted and Converted
  int16_t duration = -1;
  // The icon phase's draw of the condition it attaches, made when a
  // presentation queued the result (ConditionSet::DrawsIconOnAdd); none when
  // the attachment draws it.
  std::optional<uint32_t> iconDraw;

  // A caller's initial result: the roll, the quiet-log flag, skill id and
  // delay; every other number 0, no condition.
  static DamageResult Initial(bool hit, bool quietLog, int16_t skillId, float delay) {
    DamageResult result;
    result.hit = hit ? 1 : 0;
    result.quietLog = quietLog ? 1 : 0;
    result.skillId = skillId;
    result.delay = delay;
    return result;
  }
};
