#include "game/action/burnoutaction.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/action/cmdactor.h"
#include "game/action/cmdeffect.h"
#include "game/action/cmdpresent.h"
#include "game/action/damagesequences.h"
#include "game/action/deferredcall.h"
#include "game/actor/actor.h"
#include "game/battle/battlerandom.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/equippedorbs.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/state/textformat.h"

namespace {

constexpr char kToastedMessage[] = "const_g_pszFoodMessage_3";
constexpr char kThawedMessage[] = "const_g_pszItemFlagMessage_5";
constexpr FloatPoint kFireScaling{2.0f, 2.0f};
constexpr FloatPoint kFireOffset{50.0f, 10.0f};
// Posted to the burning actor: a player's dash ends.
constexpr int16_t kBurnoutNoticeKind = -1;
constexpr int32_t kBurnoutNotice = 0;

}  // namespace

CBurnoutAction::CBurnoutAction(CActor* actor) : ActAction(actor) {
  if (CDungeon* dungeon = CurrentDungeon()) map_ = dungeon->GetMap();
  shown_ = true;
}

bool CBurnoutAction::Start() {
  sequence_.Clear();
  if (actor_ == nullptr) return false;
  CActor& actor = *actor_;
  DamageRequest request;
  request.target = actor_;
  request.attackType = eAttackType::EquipOrb;
  request.formula = eDamageFormula::Fixed;
  request.stat = eDamageStat::Hp;
  request.singleHit = 1;
  request.damage = std::max(1, actor.hp_ / 10);
  result_ = DamageResult::Initial(true, false, -1, 0.0f);
  actor.OnAttacked(result_, request);

  sequence_.Emplace<CCmdDamageAnim>(actor_, false, 0.0f);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (CEffect* effect = objects != nullptr ? objects->CreateEffect(kFireEffect) : nullptr) {
    effect->scaling_ = kFireScaling;
    effect->pixelOffset_ = kFireOffset;
    effect->SetPoints(actor.GetPoints());
    sequence_.Emplace<CCmdPlayOneShotEffect>(effect, 0.0f);
  }
  sequence_.Emplace<CCmdPlaySE>(kFireSound, 0.0f);
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CBurnoutAction::Burn), kBurnTime);
  if (TurnManager* turns = TurnManager::FindInstance()) {
    turns->GetMessages().Post(kBurnoutNoticeKind, actor.GetHandle(), kBurnoutNotice, 0, 0);
  }
  return shown_;
}

void CBurnoutAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CBurnoutAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

void CBurnoutAction::Burn() {
  if (actor_ == nullptr) return;
  CActor& actor = *actor_;
  CDungeonMap* map = map_ != nullptr ? map_ : actor.floorMap_;
  if (map != nullptr) {
    const CCell* cell = map->GetCellAt(actor.GetPoints());
    if (auto* underfoot = cell != nullptr ? static_cast<CItem*>(cell->GetObj(eGameObjType::Item)) : nullptr) {
      map->RemoveItem(underfoot);
    }
  }
  actor.ApplyDamage(result_);
  if (!actor.IsAlive()) {
    RegisterDeathRecord(&actor, nullptr, true, static_cast<int>(eAttackType::EquipOrb), kBurnoutSkillId, true, 0.0f);
    return;
  }
  actor.PlayStandAnim(actor.facing_);
  BurnCarried();
}

void CBurnoutAction::BurnCarried() {
  CActor& actor = *actor_;
  MessageLog& log = MessageLog::GetInstance();
  CInventory* bag = actor.inventory_;
  const bool guarded =
      actor.FindEquipOrb(OrbId(eOrbType::ItemProtection)) || actor.FindEquipOrb(OrbId(eOrbType::FlameAbsorption));
  if (!guarded && bag != nullptr) {
    // Tags burn through their own kind (uses and the guard tag), which the
    // bag's walk leaves to it; food bakes here.
    const std::vector<IItemImpl*> items = bag->Items();
    for (IItemImpl* item : items) {
      if (item == nullptr || item->HasFlags(ItemStateFlags::Blessed) || !item->IsBakeable()) continue;
      if (!GameBattleRandom().Roll(kBakePercent)) continue;
      const std::string text = FormatConstText(kToastedMessage, {item->GetLogName()});
      if (bag->BakeItem(item)) log.AddMessage(text);
    }
  }
  BreakEquippedOrbs(actor, OrbId(eOrbType::ItemProtection), kProtectionBreakPercent);
  if (bag != nullptr && bag->ThawAll()) log.AddMessage(FormatConstText(kThawedMessage, {}));
}
