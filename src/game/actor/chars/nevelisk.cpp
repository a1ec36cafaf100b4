/*
 * Builds one shared set of animation records for four roles and gives each actor the records and
 * attack rows of its category. Setup chooses both, then adjusts the mask throw and Emotional
 * wherever they ended up in the list, and drops any follower effect. Between turns the object
 * keeps a counter that advances only once it has left zero. The follower, if set, is updated with
 * the owner and takes its position and alpha at every draw.
 */
#include "game/actor/chars/nevelisk.h"

#include <array>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/condition/protectiveconditions.h"
#include "game/dungeon/effect.h"
#include "game/item/item.h"

namespace {

using neveliskanim::Role;

// A record of her sheet: the loop word (low byte the repeats, -1 without
// end; high byte the repeat's first frame), speed, frames and their pages.
AnimDef NeveliskRecord(int loopWord, int fps, std::vector<uint16_t> frames, std::vector<uint16_t> pages) {
  AnimDef def;
  def.flags = AnimFlags::Owned;
  // The word 0x1FF splits into -1 repeats and first frame 1; 255 gives -1 and frame 0.
  def.loops = static_cast<int8_t>(loopWord & 0xFF);
  def.loopFrame = static_cast<int8_t>((loopWord >> 8) & 0xFF);
  def.fps = static_cast<int8_t>(fps);
  // The count is taken before the move below empties the vector. It must fit int8_t, and the
  // longest record here has 39 frames.
  def.frameCount = static_cast<int8_t>(frames.size());
  def.frames = std::move(frames);
  def.pages = std::move(pages);
  return def;
}
constexpr int kLoopsForever = 255;

// The walk (or idle) of a direction: offsets from 8 x direction on the
// pages from `firstPage`, 36 frames a page.
AnimDef NeveliskStrip(int direction, std::initializer_list<int> offsets, uint16_t firstPage) {
  std::vector<uint16_t> frames;
  std::vector<uint16_t> pages;
  for (int o : offsets) {
    // Direction 5 with offset 3 is cell 43: frame 7 on the page after firstPage.
    const int at = 8 * direction + o;
    frames.push_back(static_cast<uint16_t>(at % kFramesPerPage));
    pages.push_back(static_cast<uint16_t>(firstPage + at / kFramesPerPage));
  }
  return NeveliskRecord(kLoopsForever, 20, std::move(frames), std::move(pages));
}

// Frames with `held` repeated `times` between them.
std::vector<uint16_t> Held(std::initializer_list<uint16_t> before, uint16_t held, int times) {
  std::vector<uint16_t> out(before);
  out.insert(out.end(), static_cast<size_t>(times), held);
  return out;
}
std::vector<uint16_t> Joined(std::vector<uint16_t> a, const std::vector<uint16_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The records array has a slot for every index, but only the slots named in a role's indices are
// ever handed to an actor, so a new record needs an entry in both.
struct NeveliskTables {
  std::array<std::array<AnimDef, 53>, 4> records;
  std::array<std::vector<int>, 4> indices;

  NeveliskTables() {
    auto& player = records[static_cast<size_t>(Role::Player)];
    auto& partner = records[static_cast<size_t>(Role::Partner)];
    auto& nonPlayer = records[static_cast<size_t>(Role::NonPlayer)];
    auto& enemy = records[static_cast<size_t>(Role::Enemy)];
    // The player keeps the default records here; only the fidget and the two casts further down
    // are her own.
    for (int i = 0; i < AnimIndex::Max; ++i) player[static_cast<size_t>(i)] = DefaultAnimDef(i);
    for (int d = 0; d < DirectionCount; ++d) {
      partner[static_cast<size_t>(AnimIndex::Walk + d)] =
          NeveliskStrip(d, {3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4}, 0);
      // The non-player form gets the idle but no walk, and its index list below leaves the walk
      // out accordingly.
      const AnimDef idle = NeveliskStrip(d, {0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1}, 6);
      partner[static_cast<size_t>(AnimIndex::Idle + d)] = idle;
      nonPlayer[static_cast<size_t>(AnimIndex::Idle + d)] = idle;
    }
    const AnimDef skill = NeveliskRecord(0, 20, {0, 1, 2, 3, 4, 5, 6, 7}, std::vector<uint16_t>(8, 8));
    // Repeats the last two frames of the skill pose, so the hold continues it without a jump.
    const AnimDef skillHold = NeveliskRecord(kLoopsForever, 20, {6, 7}, {8, 8});
    // Two runs of 3 + 16 frames make the 38 that the page list must match. The idle strips end at
    // frame 27 of this same page 7, and the fidget begins right after them.
    const AnimDef fidget = NeveliskRecord(kLoopsForever, 10, Joined(Held({28, 29, 30}, 31, 16), Held({32, 33, 34}, 35, 16)),
                                          std::vector<uint16_t>(38, 7));
    for (auto* table : {&partner, &nonPlayer}) {
      (*table)[AnimIndex::SkillAttack] = skill;
      (*table)[AnimIndex::SkillAttack + 1] = skillHold;
      (*table)[Nevelisk::kPartnerFidget] = fidget;
    }
    enemy[AnimIndex::SkillAttack] = NeveliskRecord(0, 20, {0, 1, 2, 3, 4, 5, 6, 7}, std::vector<uint16_t>(8, 4));
    enemy[AnimIndex::SkillAttack + 1] = NeveliskRecord(kLoopsForever, 20, {6, 7}, {4, 4});
    // The naginata's four sweeps, SkillAttack3..6 for N, E, S, W.
    for (int i = 0; i < 4; ++i) {
      // Each sweep takes two frames out of a block of four: i = 2 gives frames 16 and 17, stored
      // at SkillAttack + 4.
      const auto first = static_cast<uint16_t>(8 + 4 * i);
      enemy[static_cast<size_t>(AnimIndex::SkillAttack + 2 + i)] =
          NeveliskRecord(1, 15, {first, static_cast<uint16_t>(first + 1)}, {4, 4});
    }
    std::vector<uint16_t> fidgetPages(39, 5);
    // Only the opening frame, 32, lies on page 0. The loop word restarts at frame 1, so that frame
    // is shown once and not repeated.
    fidgetPages[0] = 0;
    player[Nevelisk::kPlayerFidget] =
        NeveliskRecord(0x1FF, 10, Joined(Held({32, 12, 13, 14}, 15, 16), Held({16, 17, 18}, 19, 16)), fidgetPages);
    player[Nevelisk::kPlayerCast] = NeveliskRecord(1, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                                                   std::vector<uint16_t>(12, 24));
    player[Nevelisk::kPlayerCastHold] =
        NeveliskRecord(kLoopsForever, 20, {22, 23, 24, 25, 26, 27, 28, 29}, std::vector<uint16_t>(8, 24));

    auto& playerIndices = indices[static_cast<size_t>(Role::Player)];
    for (int i = 0; i <= Nevelisk::kPlayerCastHold; ++i) playerIndices.push_back(i);
    auto& partnerIndices = indices[static_cast<size_t>(Role::Partner)];
    auto& nonPlayerIndices = indices[static_cast<size_t>(Role::NonPlayer)];
    for (int d = 0; d < DirectionCount; ++d) partnerIndices.push_back(AnimIndex::Walk + d);
    for (int d = 0; d < DirectionCount; ++d) {
      partnerIndices.push_back(AnimIndex::Idle + d);
      nonPlayerIndices.push_back(AnimIndex::Idle + d);
    }
    for (auto* list : {&partnerIndices, &nonPlayerIndices}) {
      list->push_back(AnimIndex::SkillAttack);
      list->push_back(AnimIndex::SkillAttack + 1);
      list->push_back(Nevelisk::kPartnerFidget);
    }
    // Two skill poses and four sweeps. Walk and idle are not listed, so an enemy keeps those the
    // actor already has.
    for (int i = AnimIndex::SkillAttack; i <= AnimIndex::SkillAttack + 5; ++i) {
      indices[static_cast<size_t>(Role::Enemy)].push_back(i);
    }
  }
};

const NeveliskTables& NeveliskAnimTables() {
  // Built at the first use and then only read, so the references and spans handed out stay valid
  // for every actor.
  static const NeveliskTables tables;
  return tables;
}

constexpr SkillRow kNeveliskPlayerRows[] = {
    BasicRow<CGeneralAttack>(),          BasicRow<CGeneralBarrage>(),         BasicRow<CGeneralSpreadBarrage>(),
    BasicRow<CGeneralAroundBarrage>(),   BasicRow<CGeneralPenetrateBarrage>(),
};
// The partner's, and her own boss's but for the mask's reach.
constexpr SkillRow kNeveliskPartnerRows[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<ThrowingMask>(eSkillId::ThrowingMask, eAttackType::Barrage, eDamageFormula::Skill,
                             eReachShape::Diamond, 3, 20),
    SkillRowOf<Emotional>(eSkillId::Emotional, eAttackType::Skill, eDamageFormula::Normal, eReachShape::SameRoom, 1,
                          0),
    SkillRowOf<MelancholyMask>(eSkillId::MelancholyMask, eAttackType::Skill, eDamageFormula::Fixed,
                               eReachShape::SameRoom, 1, 1),
};
// Rows 2 and 3 of the partner's table, Emotional and MelancholyMask, are taken by position here
// and in the two tables below; reordering that table changes these as well.
constexpr SkillRow kNeveliskOwnBossRows[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<ThrowingMask>(eSkillId::ThrowingMask, eAttackType::Barrage, eDamageFormula::Skill,
                             eReachShape::SameRoom, 3, 20),
    kNeveliskPartnerRows[2],
    kNeveliskPartnerRows[3],
};
constexpr SkillRow kNeveliskEnemyRows[] = {
    BasicRow<CStrikeAttack>(),
    kNeveliskPartnerRows[2],
    SkillRowOf<NaginataAttack>(eSkillId::NaginataAttack, eAttackType::Skill, eDamageFormula::Normal,
                               eReachShape::Diamond, kRangeOfRank, 15),
};
// Differs from the enemy's rows only in the naginata's range, a fixed 4 in place of kRangeOfRank.
constexpr SkillRow kNeveliskOtherBossRows[] = {
    BasicRow<CStrikeAttack>(),
    kNeveliskPartnerRows[2],
    SkillRowOf<NaginataAttack>(eSkillId::NaginataAttack, eAttackType::Skill, eDamageFormula::Normal,
                               eReachShape::Diamond, 4, 15),
};
// The thrown mask's sight parameter (shapes Line, Square, Diamond).
constexpr int32_t kThrowingMaskSight = 3;

// The shield types that are masks (eShieldType values of the item data).
constexpr int kMaskShieldTypes[] = {7, 57, 58, 59, 60, 79, 80, 83};

}  // namespace

namespace neveliskanim {
std::span<const int> IndicesOf(Role role) { return NeveliskAnimTables().indices[static_cast<size_t>(role)]; }
const AnimDef& Record(Role role, int index) {
  const auto& table = NeveliskAnimTables().records[static_cast<size_t>(role)];
  // An index outside the table gives its first or last record instead of reading past it: -1
  // becomes 0, 60 becomes 52.
  return table[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(table.size()) - 1))];
}
}  // namespace neveliskanim

bool WearsMaskShield(const CActor& actor) {
  const IItemImpl* shield = actor.GetEquipment(eEquipSlot::Shield);
  // The category is checked first because the list below holds type numbers of shields only. An
  // empty slot counts as no mask.
  if (shield == nullptr || shield->category_ != static_cast<int>(eItemCategory::Shield)) return false;
  return std::find(std::begin(kMaskShieldTypes), std::end(kMaskShieldTypes), shield->type_) !=
         std::end(kMaskShieldTypes);
}

Nevelisk::Nevelisk(CActor* actor) : IActorImpl(actor) {}

// Defined where CEffect is a complete type, which unique_ptr needs in order to delete the
// follower.
Nevelisk::~Nevelisk() = default;

// Takes ownership; a follower already held is destroyed by the assignment, and a null one leaves
// none.
void Nevelisk::SetFollower(std::unique_ptr<CEffect> follower) { follower_ = std::move(follower); }
void Nevelisk::DeleteFollower() { follower_.reset(); }

void Nevelisk::SetUpAnimations(eActorCategory category, bool ownBoss) {
  // The enemy's records are the fallback for every category the switch does not name.
  Role role = Role::Enemy;
  switch (category) {
    case eActorCategory::Player: role = Role::Player; break;
    case eActorCategory::Friend: role = Role::Partner; break;
    case eActorCategory::NonPlayer: role = Role::NonPlayer; break;
    case eActorCategory::Boss: role = ownBoss ? Role::Partner : Role::Enemy; break;
    default: break;
  }
  CActor* owner = GetActor();
  for (int index : neveliskanim::IndicesOf(role)) {
    // Her own boss has the partner's walk, idle and skill poses, not the fidget.
    if (ownBoss && index == kPartnerFidget) continue;
    // Writes only the listed indices; all others keep the animation the actor had.
    owner->SetAnimation(index, neveliskanim::Record(role, index));
  }
}

void Nevelisk::Setup() {
  ClearAttackMethods();
  CActor* owner = GetActor();
  const eActorCategory category = owner->category_;
  // Bosses of another actor type also use this class; they get the enemy's records and fight with
  // the strike and the naginata.
  const bool ownBoss = category == eActorCategory::Boss && owner->actorType_ == kActorType;
  SetUpAnimations(category, ownBoss);
  switch (category) {
    case eActorCategory::Player: AddSkills(*this, kNeveliskPlayerRows); break;
    case eActorCategory::Friend: AddSkills(*this, kNeveliskPartnerRows); break;
    case eActorCategory::NonPlayer: AddSkills(*this, kStrikeOnlyMethods); break;
    case eActorCategory::Boss:
      if (ownBoss) {
        AddSkills(*this, kNeveliskOwnBossRows);
        break;
      }
      AddSkills(*this, kNeveliskOtherBossRows);
      // Zero means not counting, so after Setup the counter rests until something sets it.
      emotionCounter_ = 0;
      break;
    default:
      AddSkills(*this, kNeveliskEnemyRows);
      emotionCounter_ = 0;
      break;
  }
  // Found by type, not by index, because the tables differ: Emotional is row 2 for the partner,
  // row 1 for the enemy, and absent for the player. The rows must already be added.
  for (CAttackMethod* method : methods_) {
    if (auto* emotional = dynamic_cast<Emotional*>(method)) emotional->FitTo(*owner);
    if (dynamic_cast<ThrowingMask*>(method) != nullptr) method->sightRange_ = kThrowingMaskSight;
  }
  // A follower left from before does not survive a new Setup.
  DeleteFollower();
}

void Nevelisk::OnUpdate(float dt) {
  if (follower_) follower_->Update(dt);
  UpdateIdleAnimTimer(idleTimer_, dt, kPlayerFidget, kPartnerFidget);
}

void Nevelisk::DrawInFront(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) {
  if (!follower_) return;
  const CActor* owner = GetActor();
  follower_->pixelPos_ = owner->pixelPos_;
  // The position was just copied afresh from the owner, so the hover offset is subtracted once and
  // does not build up from draw to draw.
  if (owner->HasCondition(eConditionType::Float)) follower_->pixelPos_.y -= FloatHoverOffset(owner);
  follower_->alpha_ = owner->alpha_;
  follower_->Draw(drawer, camera);
}

int32_t Nevelisk::StepEmotionCounter() {
  // Only a running count moves: 0 stays 0, while 1 becomes 2.
  if (emotionCounter_ != 0) ++emotionCounter_;
  return emotionCounter_;
}

void Nevelisk::OnTurnAI() { StepEmotionCounter(); }

// Stops the count as well as clearing it, since a zero counter no longer steps.
void Nevelisk::ResetAI() { emotionCounter_ = 0; }

void Nevelisk::RefreshEquipAnimations() {
  // An enemy keeps her records whatever she holds.
  if (GetActor()->category_ == eActorCategory::Enemy) return;
  IActorImpl::RefreshEquipAnimations();
}

bool Nevelisk::IsStandingAnim() const {
  if (IActorImpl::IsStandingAnim()) return true;
  const CActor* owner = GetActor();
  // Each fidget index counts as standing only for its own category, the player's for the player
  // and the partner's for the partner.
  return (owner->category_ == eActorCategory::Player && owner->curAnim_ == kPlayerFidget) ||
         (owner->category_ == eActorCategory::Friend && owner->curAnim_ == kPartnerFidget);
}
