// The shopkeeper: its set-up (idle rows, one strike appended, hostility kept
// through a rebuild), shop-keeping as a non-player (when it acts, walks,
// stays, which way it faces, the home cells swapping for good), who it turns
// on when struck and who it targets then, going back to keeping shop when
// its target dies, what the player's attack key spares, and the suspend
// record with the target resolved only after the floor's load.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <typeinfo>

#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/actorflags.h"
#include "game/actor/damagerecords.h"
#include "game/actor/guard.h"
#include "game/attack/strikeattack.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorsetup.h"
#include "game/files/binaryio.h"
#include "game/sound/soundmanager.h"
#include "game/sound/voicetables.h"
#include "support/death_records.h"
#include "support/char_floor.h"
#include "support/command_steps.h"
#include "support/log_capture.h"

namespace orrin::test {
namespace {

using QzPoint = Orrin::Primitive::QzPoint;

// The set-up test runs types 154 to 157 through the same checks as this one, so 10 stands in for
// the group in the other tests.
constexpr int kGuardType = 10;
constexpr int kEnemyType = 12;
// The keeper's post and home cells in the room (1,1)-(7,5).
constexpr QzPoint kPost{5, 3};
// Order matters: the first free-standing choice is index 0, directly north of the post, and index
// 1 lies directly south of it. The keeper swaps the two when index 0 is blocked, so tests compare
// against this constant for the original order.
constexpr std::array<QzPoint, 2> kHomes{{{5, 2}, {5, 4}}};
constexpr const char* kWarningText = "Hands off me!";

// Fixture that builds a keeper on the base fixture's floor. The base set-up has to run first and
// the base tear-down last, because the texts and the shopkeeper kind are layered on top of what
// the base prepares.
class GuardTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    std::map<std::string, std::string> texts = DrugTexts();
    // Later tables overwrite earlier ones on a shared key, and the warning text goes in last, so
    // the line the tests look for cannot be replaced by one of the merged tables.
    for (const auto& [key, text] : trapTexts()) texts[key] = text;
    for (const auto& [key, text] : charTexts()) texts[key] = text;
    texts[Guard::kWarningMessage] = kWarningText;
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
    // A constant source makes the shopkeeper kind the same in each run. It is installed outside
    // the fixture object, which is why TearDown puts an empty one back.
    SetShopkeeperKindSource([] { return 1; });
  }
  void TearDown() override {
    SetShopkeeperKindSource({});
    CharFloorTest::TearDown();
  }

  // A keeper of the type standing on (col, row), posted at kPost.
  Guard& keeper(int col = kHomes[0].x, int row = kHomes[0].y, int type = kGuardType) {
    CActor& actor = cast(type, eActorCategory::NonPlayer, 0, col, row, 50);
    Guard& guard = behaviourOf<Guard>(actor);
    guard.SetPosts(kPost, kHomes);
    return guard;
  }
  // Changes the floor state only. A keeper that is already posted takes the new amount into
  // account when its destination is picked again, so tests either owe before SetPosts or follow
  // with UpdateGuardPost, a rebuild or a load.
  void owe(int32_t amount) { game_.run.floorState.unpaid = amount; }

  // The hit of `attacker` for `damage` as the target computed it.
  static std::pair<DamageResult, DamageRequest> hitBy(CActor* attacker, CActor& target, int32_t damage) {
    DamageRequest request;
    request.attacker = attacker;
    request.target = &target;
    request.stat = eDamageStat::Hp;
    request.damage = damage;
    DamageResult result;
    result.attacker = attacker;
    result.target = &target;
    result.hit = 1;
    result.damage = damage;
    result.request = request;
    return {result, request};
  }
};

// Dereferencing inside typeid yields the dynamic type of each attack method. The text of name()
// depends on the implementation, so compare it with another typeid name, not with a literal.
std::vector<std::string> MethodNames(const CActor& actor) {
  std::vector<std::string> out;
  const IActorImpl& b = *actor.GetBehaviour();
  for (int i = 0; i < b.GetAttackMethodCount(); ++i) out.push_back(typeid(*b.GetAttackMethod(i)).name());
  return out;
}

TEST_F(GuardTest, EveryKeeperTypeSetsUpItsIdleRowsAndAppendsOneStrike) {
  // Five types take columns 3 to 7 of row 4, ending at the room's right edge, so no two share a
  // cell. A sixth type would need another row.
  int col = 3;
  for (int type : {kGuardType, 154, 155, 156, 157}) {
    CActor& actor = cast(type, eActorCategory::NonPlayer, 0, col++, 4);
    Guard& guard = behaviourOf<Guard>(actor);
    // The cast has already run the set-up once, so exactly one strike is present before the
    // explicit Setup call further down.
    EXPECT_EQ(MethodNames(actor), std::vector<std::string>{typeid(CStrikeAttack).name()}) << type;
    const std::vector<AnimDef>& table = actor.GetAnimTable();
    // Stops the test before the loop indexes past the table: the last row read is Idle +
    // DirectionCount - 1.
    ASSERT_GT(table.size(), static_cast<size_t>(AnimIndex::Idle + DirectionCount - 1));
    for (int d = 0; d < DirectionCount; ++d) {
      const AnimDef& idle = table[static_cast<size_t>(AnimIndex::Idle + d)];
      EXPECT_EQ(idle.fps, 20);
      EXPECT_EQ(idle.frameCount, 14);
      EXPECT_EQ(idle.loops, -1);
      EXPECT_EQ(idle.frameWidth, 170);
      // Sheet cells 144 + 8d .. + 7 forward, then back to + 1.
      EXPECT_EQ(idle.SheetFrame(0), 144 + 8 * d) << d;
      EXPECT_EQ(idle.SheetFrame(7), 151 + 8 * d) << d;
      EXPECT_EQ(idle.SheetFrame(13), 145 + 8 * d) << d;
    }
    // Idle_S straddles two pages: 32 33 34 35 on page 4, then 0 1 2 3 on page 5.
    const AnimDef& south = table[static_cast<size_t>(AnimIndex::Idle + 4)];
    EXPECT_EQ(south.frames, (std::vector<uint16_t>{32, 33, 34, 35, 0, 1, 2, 3, 2, 1, 0, 35, 34, 33}));
    EXPECT_EQ(south.pages, (std::vector<uint16_t>{4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 4, 4, 4}));
    // Setup itself never empties the list.
    guard.Setup();
    // One strike from the cast plus one from the extra call. Whoever rebuilds an actor must
    // therefore empty the list before Setup, or its attacks pile up.
    EXPECT_EQ(guard.GetAttackMethodCount(), 2) << type;
  }
}

TEST_F(GuardTest, SetUpAgainAsAnEnemyItStaysHostileTowardItsTargetAndKeepsItsPost) {
  CActor& enemy = cast(kEnemyType, eActorCategory::Enemy, 0, 3, 4);
  Guard& guard = keeper();
  // Turning hostile also moves the actor from NonPlayer to Enemy, and the rebuild below has to
  // respect that changed category.
  guard.TurnHostile(&enemy);
  ASSERT_EQ(guard.GetActor()->category_, eActorCategory::Enemy);
  // Owing before the rebuild makes the new choice visible: the destination was kHomes[0] and only
  // a fresh pick can turn it into kPost.
  owe(30);
  guard.GetActor()->SetLevel(3);  // a rebuild: the list emptied, then Setup
  EXPECT_EQ(guard.GetActor()->category_, eActorCategory::Enemy);
  EXPECT_EQ(guard.GetHostileTarget(), &enemy);
  // A count of 1, not 2, shows that this path empties the list before the strike is appended
  // again.
  EXPECT_EQ(guard.GetAttackMethodCount(), 1);
  EXPECT_EQ(guard.GetDestination(), kPost) << "posted: the destination picked again";
  EXPECT_TRUE(guard.IsTargetExcluded()) << "hostility keeps the post";
}

TEST_F(GuardTest, KeepingShopItActsOnItsDestinationWalksTowardItOrWaitsBesideItWhenBlocked) {
  struct Case {
    const char* what;
    bool posted;
    QzPoint at;
    bool blockPost;
    int decision;
  };
  // A decision of 1 means the keeper spends its turn where it stands, 0 that it walks. From (4, 3)
  // the post at (5, 3) is one step away, so a block there leaves nothing to walk to; from (2, 4)
  // it is three columns off, and the keeper still approaches even though the post is taken.
  const Case cases[] = {
      {"not posted", false, {3, 3}, false, 1},
      {"on its destination", true, kPost, false, 1},
      {"beside a free destination", true, {4, 3}, false, 0},
      {"far from a blocked destination", true, {2, 4}, true, 0},
      {"beside a blocked destination", true, {4, 3}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    // Must come before SetPosts, so that the destination picked there is the post and not a home
    // cell; the positions in the table are measured from the post.
    owe(30);
    CActor& actor = cast(kGuardType, eActorCategory::NonPlayer, 0, c.at.x, c.at.y, 50);
    Guard& guard = behaviourOf<Guard>(actor);
    if (c.posted) guard.SetPosts(kPost, kHomes);
    // Placed after SetPosts, so the keeper has already chosen the post. Unlike a blocked home
    // cell, a blocked post is not exchanged for another: GetMoveDestination still returns it at
    // the end of the pass.
    if (c.blockPost) cast(kEnemyType, eActorCategory::Enemy, 0, kPost.x, kPost.y);
    EXPECT_EQ(guard.DecideAttack(), c.decision);
    const int facing = actor.facing_;
    EXPECT_FALSE(guard.PerformAttack()) << "a keeper never attacks";
    EXPECT_EQ(CActionManager::GetInstance()->GetQueueSize(), 0u) << "nothing queued";
    // This covers the keeper waiting beside a blocked post too: it decides to act there, yet
    // acting leaves its facing alone because it has not arrived.
    if (c.posted && c.at != kPost) {
      EXPECT_EQ(actor.facing_, facing) << "off its destination it does not turn";
    }
    if (c.posted) {
      EXPECT_EQ(guard.GetMoveDestination(), std::optional<QzPoint>(kPost));
    }
  }
}

TEST_F(GuardTest, OnItsDestinationItFacesThePlayerWhileSomethingIsOwedElseItsPost) {
  Guard& guard = keeper(kHomes[0].x, kHomes[0].y);
  CActor& actor = *guard.GetActor();
  // Starts from a direction other than the expected 4, so that the check proves a turn.
  actor.facing_ = 0;
  guard.PerformAttack();
  EXPECT_EQ(actor.facing_, 4) << "nothing owed: south, toward the post";
  // Compares addresses, so the current animation has to be the entry in the actor's own table and
  // not an equal copy.
  EXPECT_EQ(actor.GetCurrentAnimDef(), &actor.GetAnimTable()[AnimIndex::Idle + 4]);

  // Moving, owing and re-picking belong together: the keeper turns only on its destination, and
  // UpdateGuardPost is what makes the post that destination once something is owed.
  map_.PutGameObj(kPost.x, kPost.y, &actor);
  owe(30);
  guard.UpdateGuardPost();
  // Seen from (5, 3) these are an offset of (-3, -1) on no axis or diagonal, (-3, 0) straight
  // along the row, and (2, 2) on a diagonal, so the rounding of uneven offsets is covered as well.
  for (QzPoint playerAt : {QzPoint{2, 2}, QzPoint{2, 3}, QzPoint{7, 5}}) {
    map_.PutGameObj(playerAt.x, playerAt.y, player_);
    guard.PerformAttack();
    EXPECT_EQ(actor.facing_, CDungeonMap::GetDirection(kPost, playerAt)) << playerAt.x << "," << playerAt.y;
    EXPECT_EQ(actor.GetCurrentAnimDef(), &actor.GetAnimTable()[AnimIndex::Idle + actor.facing_]);
  }
}

TEST_F(GuardTest, ABlockedFirstHomeCellSwapsTheHomeCellsForGood) {
  // Stands away from both home cells, so that only the blocker decides which one is free.
  Guard& guard = keeper(3, 4);
  EXPECT_EQ(guard.GetDestination(), kHomes[0]);
  CActor& blocker = cast(kEnemyType, eActorCategory::Enemy, 0, kHomes[0].x, kHomes[0].y);
  guard.UpdateGuardPost();
  EXPECT_EQ(guard.GetDestination(), kHomes[1]);
  // The array itself is reordered: (5, 4) is now at index 0 and (5, 2) at index 1. That is why
  // freeing (5, 2) below changes nothing, since the keeper tries index 0 first and finds it free.
  EXPECT_EQ(guard.GetHomeCells()[1], kHomes[0]);
  map_.DestroyGameObj(&blocker);
  guard.UpdateGuardPost();
  EXPECT_EQ(guard.GetDestination(), kHomes[1]) << "the swap persists";
  // Standing on its first home cell itself is no block.
  map_.PutGameObj(kHomes[1].x, kHomes[1].y, guard.GetActor());
  guard.UpdateGuardPost();
  EXPECT_EQ(guard.GetDestination(), kHomes[1]);
  // Owed goods send it to the post whatever stands on its home cells.
  owe(1);
  guard.UpdateGuardPost();
  // A debt of 1 is enough; the amount does not have to reach a threshold.
  EXPECT_EQ(guard.GetDestination(), kPost);
}

// The filter is called directly with a ready-made hit, so the reaction is tested apart from the
// damage calculation and from the loss of hit points.
TEST_F(GuardTest, WhoseHitTurnsTheKeeperAndWhetherThePlayerIsWarned) {
  RecordedSound sound;
  const RecordingSoundOutput::Play warningVoice = RecordedSound::Of(CSoundManager::Voice, GetShopVoiceId(9));
  enum class Hostile { None, Player, Partner, Enemy };
  enum class Hitter { Player, Partner, Enemy, DeadEnemy, Nobody };
  struct Case {
    const char* what;
    Hostile before;
    Hitter hitter;
    int32_t damage;
    bool thief;
    bool posted;
    Hostile after;
    bool warned;
  };
  // The rules behind the rows: a peaceful posted keeper turns on a living attacker; one hunting
  // the partner is redirected by the player but not by an enemy; one hunting the player stays on
  // him. The warning needs a player's hit that both turns the keeper and leaves it alive, so 10 of
  // 50 warns while 50 of 50 turns it silently.
  const Case cases[] = {
      {"the player's hit", Hostile::None, Hitter::Player, 10, false, true, Hostile::Player, true},
      {"the player's killing hit", Hostile::None, Hitter::Player, 50, false, true, Hostile::Player, false},
      {"an enemy's hit", Hostile::None, Hitter::Enemy, 10, false, true, Hostile::Enemy, false},
      {"an enemy's hit on one at the partner", Hostile::Partner, Hitter::Enemy, 10, false, true, Hostile::Partner,
       false},
      {"the player's hit on one at the partner", Hostile::Partner, Hitter::Player, 10, false, true, Hostile::Player,
       true},
      {"the partner's hit on one at the player", Hostile::Player, Hitter::Partner, 10, false, true, Hostile::Player,
       false},
      {"an enemy's hit on one at the player", Hostile::Player, Hitter::Enemy, 10, false, true, Hostile::Player, false},
      {"a dead attacker", Hostile::None, Hitter::DeadEnemy, 10, false, true, Hostile::None, false},
      {"a hit with no attacker", Hostile::None, Hitter::Nobody, 10, false, true, Hostile::None, false},
      {"after a theft", Hostile::None, Hitter::Player, 10, true, true, Hostile::None, false},
      {"an unposted keeper", Hostile::None, Hitter::Player, 10, false, false, Hostile::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    SetShopkeeperKindSource([] { return 1; });
    CActor& partner = cast(1, eActorCategory::Friend, 0, 3, 2);
    CActor& enemy = cast(kEnemyType, eActorCategory::Enemy, 0, 6, 4);
    CActor& actor = cast(kGuardType, eActorCategory::NonPlayer, 0, 5, 2, 50);
    Guard& guard = behaviourOf<Guard>(actor);
    if (c.posted) guard.SetPosts(kPost, kHomes);
    // Maps a table entry to the actors of this pass. They are cast anew after each freshFloor, so
    // the table holds enum values where pointers would go stale. None leaves the switch and gives
    // nullptr, which also serves as the expected target.
    auto who = [&](Hostile h) -> CActor* {
      switch (h) {
        case Hostile::Player: return player_;
        case Hostile::Partner: return &partner;
        case Hostile::Enemy: return &enemy;
        case Hostile::None: break;
      }
      return nullptr;
    };
    if (c.before != Hostile::None) guard.TurnHostile(who(c.before));
    if (c.thief) game_.run.floorState.floorRuleFlags |= FloorFlagThief;
    CActor* hitter = c.hitter == Hitter::Player    ? player_
                     : c.hitter == Hitter::Partner ? &partner
                     : c.hitter == Hitter::Nobody  ? nullptr
                                                   : &enemy;
    // Only the hit points drop to 0; the actor stays on the floor, so the filter receives a valid
    // pointer to a dead attacker.
    if (c.hitter == Hitter::DeadEnemy) enemy.hp_ = 0;
    sound.NextFrame();  // the same voice may play again
    // Both counts are taken after the keeper was put into its starting state, so whatever
    // TurnHostile may have logged or played there is not mistaken for a warning.
    const size_t plays = sound.Plays().size();
    const size_t logged = lines().size();
    auto [result, request] = hitBy(hitter, actor, c.damage);
    guard.FilterIncomingDamage(result, request);
    EXPECT_EQ(result.damage, c.damage) << "the result never changes";
    EXPECT_EQ(result.hit, 1);
    EXPECT_EQ(guard.GetHostileTarget(), who(c.after));
    const bool hostile = c.after != Hostile::None;
    EXPECT_EQ(actor.category_, hostile ? eActorCategory::Enemy : eActorCategory::NonPlayer);
    const std::vector<std::string> now = lines();
    // The size comparison comes first for two reasons: back() needs a non-empty list, and an older
    // line with the same text must not count as new.
    const bool lineAdded = now.size() > logged && now.back() == kWarningText;
    EXPECT_EQ(lineAdded, c.warned);
    const bool voiced = sound.Plays().size() > plays && sound.Plays().back() == warningVoice;
    EXPECT_EQ(voiced, c.warned);
  }
}

TEST_F(GuardTest, AMelancholyConditionGivenAloneLeavesTheKeeperAtPeace) {
  Guard& guard = keeper();
  auto [result, request] = hitBy(player_, *guard.GetActor(), 0);
  // Melancholic is excused when it is the hit's sole content, which is why the formula, the
  // condition and a damage of 0 are set together. The same hit is reused below with only the
  // condition changed, which pins the exception to that one condition.
  request.formula = eDamageFormula::ConditionOnly;
  result.condition = static_cast<int>(eConditionType::Melancholic);
  guard.FilterIncomingDamage(result, request);
  EXPECT_EQ(guard.GetHostileTarget(), nullptr);
  EXPECT_EQ(guard.GetActor()->category_, eActorCategory::NonPlayer);
  // Another condition given alone does turn it.
  result.condition = static_cast<int>(eConditionType::Confusion);
  guard.FilterIncomingDamage(result, request);
  EXPECT_EQ(guard.GetHostileTarget(), player_);
}

TEST_F(GuardTest, AHostileKeeperTargetsOnlyItsTargetOrAScapegoatWhenItHuntsThePlayerSide) {
  CActor& partner = cast(1, eActorCategory::Friend, 0, 3, 2);
  CActor& enemy = cast(kEnemyType, eActorCategory::Enemy, 0, 6, 4);
  CActor& scapegoat = cast(kEnemyType, eActorCategory::Enemy, 0, 2, 4);
  // This one carries the condition itself, while the next carries only the stable flag bit. The
  // pair separates the two ways to be a Scapegoat, which the hunting rule and the common rule
  // treat differently.
  scapegoat.conditions_.Add(static_cast<int>(eConditionType::Scapegoat), 5, false);
  CActor& stableGoat = cast(kEnemyType, eActorCategory::Enemy, 0, 3, 4);
  stableGoat.stableFlags_ |= 1u << static_cast<int>(eStableState::Scapegoat);
  Guard& guard = keeper();

  struct Case {
    const char* what;
    CActor* candidate;
    bool taken;
    int bucket;
  };
  auto check = [&](const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      // 9 is not among the expected values 0, 1 and 2, so a classification that accepts the
      // candidate without writing its outputs fails. For a refused candidate the outputs are not
      // checked.
      uint8_t relation = 9;
      int bucket = 9;
      EXPECT_EQ(guard.ClassifyTargetAsHostileSide(relation, bucket, c.candidate), c.taken) << c.what;
      if (!c.taken) continue;
      EXPECT_EQ(relation, 0) << c.what;
      EXPECT_EQ(bucket, c.bucket) << c.what;
    }
  };
  guard.TurnHostile(&partner);
  check({{"its target", &partner, true, 2},
         {"the player", player_, false, 0},
         {"a Scapegoat", &scapegoat, true, 1},
         {"a Scapegoat by its stable state only", &stableGoat, false, 0},
         {"another enemy", &enemy, false, 0}});
  // Scapegoats distract the keeper only while it hunts the player's side; against an enemy it
  // accepts that enemy alone.
  guard.TurnHostile(&enemy);
  check({{"its target", &enemy, true, 2}, {"a Scapegoat while it hunts an enemy", &scapegoat, false, 0}});
  // Hostile toward nobody after a theft: the common rule (player side, Scapegoats).
  guard.TurnHostile(nullptr);
  // With no target the narrow rule gives way: the player and the partner both qualify in bucket 2,
  // and the stable flag, refused above, is now enough for bucket 1.
  check({{"the player", player_, true, 2}, {"the partner", &partner, true, 2}, {"a stable Scapegoat", &stableGoat, true, 1}});
}

TEST_F(GuardTest, ItsTargetsDeathSendsItBackToKeepingShop) {
  CActor& enemy = cast(kEnemyType, eActorCategory::Enemy, 0, 6, 4);
  CActor& other = cast(kEnemyType, eActorCategory::Enemy, 0, 2, 4);
  Guard& guard = keeper(3, 3);
  guard.TurnHostile(&enemy);
  // A named vector is assigned inside each call, so OnActorsRemoved is handed an lvalue that
  // outlives the call and not a temporary.
  std::vector<DeadInfo> deaths;
  guard.OnActorsRemoved(deaths = DeathsOf({&other}));
  EXPECT_EQ(guard.GetHostileTarget(), &enemy) << "someone else's death";
  // The target is second in the list, so the keeper has to look past the first death.
  guard.OnActorsRemoved(deaths = DeathsOf({&other, &enemy}));
  EXPECT_EQ(guard.GetHostileTarget(), nullptr);
  EXPECT_EQ(guard.GetActor()->category_, eActorCategory::NonPlayer);
  EXPECT_EQ(guard.GetDestination(), kHomes[0]);
  // Hostile toward nobody (a theft) it never goes back by itself.
  guard.TurnHostile(nullptr);
  guard.OnActorsRemoved(deaths = DeathsOf({&enemy}));
  EXPECT_EQ(guard.GetActor()->category_, eActorCategory::Enemy);
}

TEST_F(GuardTest, ATargetTakenOffTheFloorWithoutNoticeIsNobody) {
  CActor& enemy = cast(kEnemyType, eActorCategory::Enemy, 0, 6, 4);
  Guard& guard = keeper(3, 3);
  guard.TurnHostile(&enemy);
  ASSERT_EQ(guard.GetHostileTarget(), &enemy);
  // OnActorsRemoved is not called here, so the keeper has to find out by itself that its target no
  // longer exists when GetHostileTarget is asked. After this point the test uses the enemy's
  // address no more.
  objects_->Release(&enemy);
  objects_->DestroyReleased(nullptr);
  EXPECT_EQ(guard.GetHostileTarget(), nullptr);
  BinaryWriter writer;
  guard.Save(writer);
  const std::vector<uint8_t>& record = writer.Data();
  // Guards the copy below, which reads the four bytes of the handle right after the common actor
  // record. The value -1 has the same bytes in either byte order, so the raw copy suits this
  // check.
  ASSERT_GE(record.size(), IActorImpl::kRecordSize + 4);
  int32_t handle = 0;
  std::memcpy(&handle, record.data() + IActorImpl::kRecordSize, sizeof handle);
  EXPECT_EQ(handle, -1) << "the suspend record names no target";
}

// Neutrality depends on whom it is asked about: a keeper hunting the partner is neutral toward the
// player and not toward the partner. A hostile keeper without a target counts as being after the
// player, so a null target must not be read as peace.
TEST_F(GuardTest, ThePlayersAttackKeySparesAKeeperThatIsNotAfterHim) {
  CActor& partner = cast(1, eActorCategory::Friend, 0, 3, 2);
  Guard& guard = keeper();
  EXPECT_TRUE(guard.IsNeutralToward(player_)) << "keeping shop";
  guard.TurnHostile(&partner);
  EXPECT_TRUE(guard.IsNeutralToward(player_));
  EXPECT_FALSE(guard.IsNeutralToward(&partner));
  guard.TurnHostile(player_);
  EXPECT_FALSE(guard.IsNeutralToward(player_));
  guard.TurnHostile(nullptr);
  EXPECT_FALSE(guard.IsNeutralToward(player_)) << "after a theft";
}

TEST_F(GuardTest, TheSuspendRecordRoundTripsAndItsTargetComesBackOnlyThroughTheShop) {
  CActor& enemy = cast(kEnemyType, eActorCategory::Enemy, 0, 6, 4);
  Guard& guard = keeper();
  guard.TurnHostile(&enemy);
  BinaryWriter writer;
  guard.Save(writer);
  const std::vector<uint8_t> bytes = writer.Data();
  ASSERT_EQ(bytes.size(), IActorImpl::kRecordSize + Guard::kGuardRecordSize);
  // What follows the common record is the keeper's own part: seven 32-bit integers, 28 bytes, in
  // the order target handle, post, first home cell, second home cell. Changing the order or adding
  // a field breaks the reading of saved records.
  const std::vector<uint8_t> tail(bytes.begin() + IActorImpl::kRecordSize, bytes.end());
  BinaryWriter expected;
  for (int32_t v : {enemy.GetHandle(), kPost.x, kPost.y, kHomes[0].x, kHomes[0].y, kHomes[1].x, kHomes[1].y}) {
    expected.WriteI32(v);
  }
  EXPECT_EQ(tail, expected.Data());

  CActor& loaded = cast(kGuardType, eActorCategory::Enemy, 0, 3, 3, 50);
  Guard& copy = behaviourOf<Guard>(loaded);
  BinaryReader reader(bytes, 0);
  copy.Load(reader);
  EXPECT_EQ(copy.GetPost(), kPost);
  EXPECT_EQ(copy.GetHomeCells(), kHomes);
  EXPECT_EQ(copy.GetHostileTarget(), nullptr) << "not before the shop resolves it";
  // Saving between Load and ResolveAfterLoad must write the pending handle. Writing -1 because the
  // target pointer is still null would lose the target.
  BinaryWriter again;
  copy.Save(again);
  EXPECT_EQ(again.Data(), bytes) << "an unresolved target saves its handle again";
  copy.ResolveAfterLoad();
  EXPECT_EQ(copy.GetHostileTarget(), &enemy);
  // Resolving consumes the handle, so a later save takes it from the live target.
  EXPECT_EQ(copy.GetPendingTargetHandle(), -1);
}

TEST_F(GuardTest, ACutRecordReadsZeroForEachMissingFieldAndAStaleHandleResolvesToNobody) {
  Guard& guard = keeper();
  BinaryWriter writer;
  guard.Save(writer);
  CActor& loaded = cast(kGuardType, eActorCategory::NonPlayer, 0, 3, 3, 50);
  Guard& copy = behaviourOf<Guard>(loaded);
  struct Cut {
    size_t keeperBytes;
    int32_t handle;
  };
  // Inside the post's column (the handle whole: none), and before the handle.
  for (const Cut& c : {Cut{6, -1}, Cut{0, 0}}) {
    SCOPED_TRACE(c.keeperBytes);
    std::vector<uint8_t> cut = writer.Data();
    cut.resize(IActorImpl::kRecordSize + c.keeperBytes);
    BinaryReader reader(cut, 0);
    {
      LogCapture log;
      copy.Load(reader);
      // Several fields are missing in both cuts, yet the load reports them in a single line.
      EXPECT_EQ(log.count("the missing fields read 0"), 1);
    }
    EXPECT_TRUE(reader.Exhausted());
    EXPECT_EQ(copy.GetPendingTargetHandle(), c.handle);
    EXPECT_EQ(copy.GetPost(), (QzPoint{0, 0}));
    EXPECT_TRUE(copy.IsPosted()) << "a cut record posts the keeper at (0, 0)";
    EXPECT_EQ(copy.GetHomeCells(), (std::array<QzPoint, 2>{{{0, 0}, {0, 0}}}));
  }
  {
    // A post no floor has (and a home cell past the largest floor) reads as none.
    BinaryWriter record;
    // The qualified call bypasses the override and writes just the common record, so the test can
    // append a keeper part of its own making.
    guard.IActorImpl::Save(record);
    // Seven values: handle -1, post (INT32_MAX, 3), home cells (3, 3) and (MaxFloorSide, 4). One
    // bad coordinate voids the whole cell, turning it into (-1, -1), and MaxFloorSide is already
    // out of range because cells count from 0. The valid first home cell is kept.
    for (int32_t v : {-1, INT32_MAX, 3, 3, 3, MaxFloorSide, 4}) record.WriteI32(v);
    BinaryReader in(record.Data(), 0);
    copy.Load(in);
    EXPECT_EQ(copy.GetPost(), (QzPoint{-1, -1}));
    EXPECT_EQ(copy.GetHomeCells(), (std::array<QzPoint, 2>{{{3, 3}, {-1, -1}}}));
  }

  struct Case {
    const char* what;
    // A function rather than a value, so that the dead actor and the item are created only when
    // their own case runs.
    std::function<int32_t()> handle;
    int logLines;
  };
  // All four end without a target, but only a handle that finds an object of the wrong sort is
  // logged; a missing object, a negative handle and a dead actor pass silently.
  const Case cases[] = {
      {"a handle no object has", [] { return 12345; }, 0},
      {"a negative handle besides -1", [] { return -5; }, 0},
      {"the handle of a dead actor",
       [&] {
         CActor& dead = cast(kEnemyType, eActorCategory::Enemy, 0, 6, 4);
         dead.hp_ = 0;
         return dead.GetHandle();
       },
       0},
      {"the handle of an item",
       [&] { return map_.CreateItemByType(static_cast<int>(eItemCategory::Stair), 0, {6, 5}, 0)->GetHandle(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BinaryWriter record;
    guard.IActorImpl::Save(record);
    record.WriteI32(c.handle());
    for (int i = 0; i < 6; ++i) record.WriteI32(-1);  // no post, no home cells
    BinaryReader in(record.Data(), 0);
    copy.Load(in);
    // Starts after Load, so the count covers messages from resolving alone.
    LogCapture log;
    copy.ResolveAfterLoad();
    EXPECT_EQ(copy.GetHostileTarget(), nullptr);
    EXPECT_EQ(copy.GetPendingTargetHandle(), -1);
    EXPECT_EQ(log.count("names no actor"), c.logLines);
    if (c.logLines > 0) {
      // The message has to identify the keeper that was loaded, not the one whose common record
      // was written.
      EXPECT_EQ(log.count("Guard " + std::to_string(loaded.GetHandle())), 1);
    }
  }
}

TEST_F(GuardTest, WithoutATargetTheLoadedKeeperTurnsToWhatItWatches) {
  Guard& guard = keeper(kPost.x, kPost.y);
  // Owed after the keeper was posted, so its destination is still a home cell when it is saved.
  // The keeper's own part of the record has no field for a destination, and the check for kPost
  // shows it is picked from the current debt after the load.
  owe(30);
  BinaryWriter writer;
  guard.Save(writer);
  CActor& loaded = cast(kGuardType, eActorCategory::NonPlayer, 0, 5, 4, 50);
  loaded.facing_ = 0;
  Guard& copy = behaviourOf<Guard>(loaded);
  BinaryReader reader(writer.Data(), 0);
  copy.Load(reader);
  copy.ResolveAfterLoad();
  EXPECT_EQ(copy.GetDestination(), kPost) << "something owed";
  // The direction is measured from where the loaded actor actually stands, so the check does not
  // depend on the cell given to the cast.
  EXPECT_EQ(loaded.facing_, CDungeonMap::GetDirection(loaded.GetPoints(), player_->GetPoints()));
  EXPECT_EQ(loaded.GetCurrentAnimDef(), &loaded.GetAnimTable()[AnimIndex::Idle + loaded.facing_]);
}

}  // namespace
}  // namespace orrin::test
