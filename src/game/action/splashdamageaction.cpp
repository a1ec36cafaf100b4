/*
 * Spreads a share of one hit's damage to the living actors around the struck object. Start tests
 * only the arguments; Begin does the rest in one pass: it reads share and radius from the item,
 * decides whether the viewer can see the square, gathers the targets, then damages them. The flag
 * shown_ picks the route: seen damage is queued in sequence_ with its effects, unseen damage is
 * applied before Begin returns. Each path through Begin starts sequence_, because Update takes its
 * answer from it alone.
 */
#include "game/action/splashdamageaction.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/chars/characters.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/state/textformat.h"

namespace {

constexpr const char kAverageMessage[] = "const_g_pszAttackActionMessage_2";
constexpr int16_t kSplashSkillId = static_cast<int16_t>(eOrbType::Splash);
constexpr float kWaveSpeed = 2.0f;
constexpr FloatPoint kEffectOffset{50.0f, 30.0f};
constexpr float kFlashScale = 1.5f;
constexpr float kFlashSpeed = 1.5f;

// r must not be negative, or std::clamp gets its bounds reversed. From 10 toward 15 with r 2 gives
// 12; toward 11 it gives 11, so the target is not overshot.
int StepToward(int from, int to, int r) { return from + std::clamp(to - from, -r, r); }

}  // namespace

CSplashDamageAction::CSplashDamageAction(CActor* attacker, IGameObj* centre, int32_t damage, IItemImpl* item)
    : ActAction(attacker), centre_(centre), damage_(damage), item_(item) {}

bool CSplashDamageAction::Start() {
  sequence_.Clear();
  return centre_ != nullptr && damage_ > 0 && item_ != nullptr;
}

void CSplashDamageAction::Begin() {
  ActAction::Begin();
  uint32_t rate = 0;
  uint32_t damageRate = 0;
  uint32_t range = 0;
  GetItemSplashOrb(static_cast<int32_t>(eOrbType::Splash), item_, rate, damageRate, range);
  // The cap is applied while the range is still unsigned, so a huge value cannot turn negative in
  // the cast. It also bounds the scan below to 129 by 129 cells.
  const int r = static_cast<int>(std::min<uint32_t>(range, 64));
  if (damageRate == 0 || r == 0 || map_ == nullptr || actor_ == nullptr) {
    sequence_.Start();
    return;
  }
  const Orrin::Primitive::QzPoint centre = centre_->GetPoints();
  shown_ = false;
  if (const CActor* viewer = map_->GetViewer(); viewer != nullptr && viewer->GetPoints().x >= 0) {
    const Orrin::Primitive::QzPoint player = viewer->GetPoints();
    // The cell of the square closest to the viewer stands for the whole square: centre (10, 10), r
    // 2 and a viewer at (15, 11) test (12, 11).
    const Orrin::Primitive::QzPoint nearest{StepToward(centre.x, player.x, r), StepToward(centre.y, player.y, r)};
    FloatPoint pixel;
    actor_->CellToPixel(pixel, nearest);
    shown_ = !map_->IsOffScreen(actor_, pixel.x, pixel.y);
  }
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (shown_) {
    if (objects != nullptr) {
      if (CEffect* wave = objects->CreateEffect(static_cast<int>(eEffectType::fx007))) {
        wave->drawLayer_ = 2;
        wave->animSpeed_ = kWaveSpeed;
        const float scale = 4.0f * static_cast<float>(r);
        wave->scaling_ = {scale, scale};
        wave->pixelOffset_ = kEffectOffset;
        auto step = std::make_unique<CCmdPlayEffect>(wave, false, 0.0f, CCmdPlayEffect::UntilPlayedOut);
        step->SetFollowed(centre_);
        sequence_.Push(std::move(step));
      }
    }
    sequence_.Emplace<CCmdPlaySE>(kSplashSe, 0.0f);
  }

  const bool sparesAllies =
      actor_->category_ == eActorCategory::Player && HasTrait(*actor_, Trait::SparesAlliesInSplash);
  // Targets are gathered before any damage falls, because the damage calls need to know if there
  // are several. The struck object itself is left out.
  std::vector<CActor*> targets;
  for (int y = centre.y - r; y <= centre.y + r; ++y) {
    for (int x = centre.x - r; x <= centre.x + r; ++x) {
      const CCell* cell = map_->GetCell(x, y);
      CActor* found = cell != nullptr ? AsActor(cell->GetObj(eGameObjType::Actor)) : nullptr;
      if (found == nullptr || !found->IsAlive() || found == centre_) continue;
      if (sparesAllies && !found->IsHostileSide()) continue;
      targets.push_back(found);
    }
  }
  // Multiplied in 64 bits to avoid overflow, then cut to a whole number: 35 damage at rate 50
  // gives 17.
  const int64_t share = int64_t{damage_} * damageRate / 100;
  const bool several = targets.size() > 1;
  int64_t total = 0;
  int hits = 0;
  for (CActor* target : targets) {
    int32_t dealt = 0;
    if (shown_) {
      sequence_.PushComputedDamage(actor_, target, eAttackType::EquipOrb, kSplashSkillId, static_cast<float>(share),
                                   kHitDelay, several, &dealt);
      if (dealt > 0 && objects != nullptr) {
        if (CEffect* flash = objects->CreateEffect(static_cast<int>(eEffectType::hit_strike))) {
          flash->scaling_ = {kFlashScale, kFlashScale};
          flash->animSpeed_ = kFlashSpeed;
          flash->pixelOffset_ = kEffectOffset;
          auto step = std::make_unique<CCmdPlayEffect>(flash, false, kHitDelay, CCmdPlayEffect::UntilPlayedOut);
          step->SetFollowed(target);
          sequence_.Push(std::move(step));
        }
      }
    } else {
      ApplyComputedDamageNow(actor_, target, eAttackType::EquipOrb, kSplashSkillId, static_cast<float>(share), several,
                             &dealt);
    }
    // Only hits that took something count toward the average: 12, 8 and 0 give 20 / 2 = 10.
    if (dealt > 0) {
      total += dealt;
      ++hits;
    }
  }
  if (several && hits > 1) {
    const std::string text = FormatConstText(kAverageMessage, {total / hits});
    if (shown_) {
      sequence_.Emplace<CCmdLogMessage>(text, kHitDelay, 0);
    } else {
      MessageLog::getInstance().AddMessage(text, 0);
    }
  }
  sequence_.Start();
}

bool CSplashDamageAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}
