// What an actor draws, through a recording drawer over the sample sprite
// sheets (frame lists from the run folder, null textures): the layers of the
// worn weapon and shield by direction around the body, no equipment for the
// shared look, a third of the alpha for a stealthy player-side actor, the
// level plate with its digits, nothing of the body under the sheltered look,
// a floating body raised by its hover, a weapon's swing picture through its
// attack, and no sheet at all for a boss whose body is a screen set.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorservices.h"
#include "game/actor/actorsheet.h"
#include "game/actor/actorstatus.h"
#include "game/actor/chars/talvo.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/files/filesystem.h"
#include "game/item/equipimpl.h"
#include "game/item/itemdatabase.h"
#include "game/render/timestopfilter.h"
#include "game/resource/effecttextures.h"
#include "game/resource/fileid.h"
#include "game/resource/texturegroups.h"
#include "game/resource/textureset.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "support/condition_support.h"
#include "support/const_texts.h"
#include "support/equip_fixture.h"
#include "support/fake_texture_source.h"
#include "support/log_capture.h"
#include "support/mounted_game_files.h"
#include "support/recording_sprite_draw.h"
#include "support/run_folder.h"

namespace {

using orrin::test::RecordingSpriteDraw;

// A stand-in type wearing the shared overlays (the main character holds her gear her own way).
constexpr int kPlainWearerType = ActorTypeOf(eActorType::Nalvetra);

class ActorDrawTest : public orrin::test::EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    load();
    runFolder_.emplace();
    files_ = std::make_unique<orrin::test::MountedGameFiles>(true);
    source_.fileCounts[FileGroup::ActorTp] = 7;
    for (int sheet = 0; sheet < 7; ++sheet) source_.subgroupCounts[{FileGroup::ActorTp, sheet}] = 2;
    source_.fileCounts[FileGroup::EquipWeapon] = 300;
    source_.fileCounts[FileGroup::EquipShield] = 300;
    source_.fileCounts[FileGroup::ObjectItem] = 4;
    container_.setSource(&source_);
    ASSERT_TRUE(container_.initialize());
    ASSERT_TRUE(container_.addGroup(TextureGroup::ActorTp, FileGroup::ActorTp, true, 1));
    ASSERT_TRUE(container_.addGroup(TextureGroup::EquipWeapon, FileGroup::EquipWeapon, false, 0));
    ASSERT_TRUE(container_.addGroup(TextureGroup::EquipShield, FileGroup::EquipShield, false, 0));
    ASSERT_TRUE(container_.addGroup(TextureGroup::ObjectItem, FileGroup::ObjectItem, false, 0));
    ActorServices::getInstance() = ActorServices{};
    ActorServices::getInstance().textures = &container_;
  }
  void TearDown() override {
    actors_.clear();
    ActorServices::getInstance() = ActorServices{};
    container_.finalize();
    files_.reset();
    runFolder_.reset();
    EquipTest::TearDown();
  }

  CActor& Make(eActorCategory category, int type, int sheet, int level = 1) {
    actors_.push_back(std::make_unique<CActor>());
    CActor& a = *actors_.back();
    a.centre_ = {0.5f, 1.0f};
    a.SetCategory(category);
    a.level_ = level;
    a.SetActorType(type, true);
    a.InitAfterSpawn();
    a.SetTexture(sheet);
    a.pixelPos_ = {400.0f, 300.0f};
    return a;
  }
  vx::Texture* Resolve(int group, int index, int entry = 0) {
    return container_.resolveTexture(container_.findEntry(group, index, entry));
  }
  vx::Texture* Sheet() { return Resolve(TextureGroup::ActorTp, 0); }
  // The textures of the draws, in order.
  static std::vector<vx::Texture*> Order(const RecordingSpriteDraw& drawer) {
    std::vector<vx::Texture*> out;
    for (const auto& call : drawer.calls) out.push_back(call.texture);
    return out;
  }

  std::optional<orrin::test::InRunFolder> runFolder_;
  std::unique_ptr<orrin::test::MountedGameFiles> files_;
  orrin::test::FakeTextureSource source_;
  CTextureContainer container_;
  std::vector<std::unique_ptr<CActor>> actors_;
};

TEST_F(ActorDrawTest, WornEquipmentIsDrawnBehindOrInFrontOfTheBodyByDirection) {
  CActor& wearer = Make(eActorCategory::Player, kPlainWearerType, 4);
  ASSERT_EQ(wearer.GetFrameTable().size(), 288u)
      << "the sample sheet's frame list: the shared layout and the main character's own pages";
  auto staff = weapon(typeOf(eItemCategory::Weapon, "WoodenStick"));
  auto lid = shield(typeOf(eItemCategory::Shield, "LidOfPot"));
  staff->SetInventoryHolder(&wearer);
  lid->SetInventoryHolder(&wearer);
  wearer.Equip(0, staff.get(), true);
  wearer.Equip(1, lid.get(), true);
  ASSERT_NE(wearer.GetEquipOverlay(0), nullptr);
  vx::Texture* weaponPicture = Resolve(TextureGroup::EquipWeapon, staff->GetTexture());
  vx::Texture* shieldPicture = Resolve(TextureGroup::EquipShield, lid->GetTexture());
  vx::Texture* body = Resolve(TextureGroup::ActorTp, 4);
  ASSERT_TRUE(weaponPicture && shieldPicture && body);

  struct Case {
    int anim;
    std::vector<vx::Texture*> order;
  };
  const Case cases[] = {
      {AnimIndex::Idle + 0, {shieldPicture, body, weaponPicture}},
      {AnimIndex::Walk + 2, {shieldPicture, body, weaponPicture}},
      {AnimIndex::Idle + 6, {weaponPicture, body, shieldPicture}},
      {AnimIndex::Attack + 7, {weaponPicture, body, shieldPicture}},
      {AnimIndex::Damage + 0, {body}},
  };
  for (const Case& c : cases) {
    wearer.SetAnim(c.anim);
    RecordingSpriteDraw drawer;
    wearer.Draw(&drawer, {0.0f, 0.0f});
    std::vector<vx::Texture*> drawn = Order(drawer);
    std::erase_if(drawn, [&](vx::Texture* t) { return t == Sheet(); });  // hands and marks
    EXPECT_EQ(drawn, c.order) << "animation " << c.anim;
  }

  // The telling record: the weapon of the idle north, first frame.
  wearer.SetAnim(AnimIndex::Idle);
  RecordingSpriteDraw drawer;
  wearer.Draw(&drawer, {0.0f, 0.0f});
  const auto it = std::find_if(drawer.calls.begin(), drawer.calls.end(),
                               [&](const auto& call) { return call.texture == weaponPicture; });
  ASSERT_NE(it, drawer.calls.end());
  EXPECT_FLOAT_EQ(it->x, 400.0f + 25.0f);
  EXPECT_FLOAT_EQ(it->y, 300.0f - 59.5f);
  EXPECT_FLOAT_EQ(it->scaleX, 0.91f);
  EXPECT_FLOAT_EQ(it->source.left, 1.0f + weaponPicture->getWidth() / 2.0f) << "the right half of the picture";

  wearer.drawEquipment_ = 0;
  RecordingSpriteDraw bare;
  wearer.Draw(&bare, {0.0f, 0.0f});
  EXPECT_EQ(Order(bare), std::vector<vx::Texture*>{body});
  wearer.drawEquipment_ = 1;
  wearer.stateFlags_ |= ActorState::CommonLook;
  RecordingSpriteDraw common;
  wearer.Draw(&common, {0.0f, 0.0f});
  const std::vector<vx::Texture*> commonOrder = Order(common);
  EXPECT_EQ(std::count(commonOrder.begin(), commonOrder.end(), weaponPicture), 0) << "the shared look wears nothing";
}

// An actor made while no container is handed in takes no picture from any
// container, however many run: its body, shadow, gear and sheltered look draw
// without one.
TEST_F(ActorDrawTest, AnActorMadeWithoutAContainerHoldsAndDrawsNoPicture) {
  ActorServices::getInstance().textures = nullptr;
  CActor& wearer = Make(eActorCategory::Player, kPlainWearerType, 4);
  auto staff = weapon(typeOf(eItemCategory::Weapon, "WoodenStick"));
  staff->SetInventoryHolder(&wearer);
  wearer.Equip(0, staff.get(), true);
  for (const bool sheltered : {false, true}) {
    SCOPED_TRACE(sheltered ? "sheltered" : "plain");
    if (sheltered) wearer.stateFlags_ |= ActorState::Sheltered;
    RecordingSpriteDraw drawer;
    wearer.Draw(&drawer, {0.0f, 0.0f});
    for (const auto& call : drawer.calls) EXPECT_EQ(call.texture, nullptr) << call.kind;
  }
  const auto references = [this](int group, int index) {
    const TextureEntry* entry = container_.findEntry(group, index, 0);
    return entry ? entry->referenceCount.load() : -1;
  };
  EXPECT_EQ(references(TextureGroup::ActorTp, 4), 0) << "the body";
  EXPECT_EQ(references(TextureGroup::ActorTp, 0), 0) << "the shadow";
  EXPECT_EQ(references(TextureGroup::EquipWeapon, staff->GetTexture()), 0) << "the weapon";
}

TEST_F(ActorDrawTest, AMissingSheetIsNamedWithTheTypeAndTheActorPlaysOnWithoutIt) {
  constexpr int kNoSuchSheet = 399;
  orrin::test::LogCapture log;
  CActor& lost = Make(eActorCategory::Enemy, kPlainWearerType, kNoSuchSheet);
  EXPECT_EQ(log.count("Actor type " + std::to_string(kPlainWearerType) + ": its sprite sheet actor_tp.cat (" +
                      std::to_string(kNoSuchSheet) + ", 0) did not load"),
            1);
  EXPECT_TRUE(lost.GetFrameTable().empty());
  // It walks, strikes and stands with no body frames to draw.
  for (int anim : {AnimIndex::Walk + 2, AnimIndex::Attack + 4, AnimIndex::Idle}) {
    lost.SetAnim(anim);
    lost.Update(0.25f);
    RecordingSpriteDraw drawer;
    lost.Draw(&drawer, {0.0f, 0.0f});
  }
  EXPECT_TRUE(lost.GetFrameTable().empty());
  // A sheet that loads says nothing and brings its frames.
  lost.SetTexture(4);
  EXPECT_EQ(lost.GetFrameTable().size(), 288u);
  EXPECT_EQ(log.count("did not load"), 1);
}

TEST_F(ActorDrawTest, AScreenBodiedBossLoadsNoSheetDrawsNoBodyAndNamesNoMissingOne) {
  constexpr int kScreenBodied = ActorTypeOf(eActorType::BossBramvelle);
  constexpr int kLoadingSheet = 4;
  constexpr int kNoSuchSheet = 160;
  // Whatever sheet it is given, none loads, none is missed and no body frame is drawn.
  for (int sheet : {-1, kLoadingSheet, kNoSuchSheet}) {
    SCOPED_TRACE("sheet " + std::to_string(sheet));
    orrin::test::LogCapture log;
    CActor& boss = Make(eActorCategory::Boss, kScreenBodied, sheet);
    boss.ChangeTexture(kLoadingSheet);
    EXPECT_EQ(log.count("did not load"), 0);
    EXPECT_TRUE(boss.GetFrameTable().empty());
    for (int anim : {AnimIndex::Idle, AnimIndex::Attack + 2, AnimIndex::Damage}) {
      boss.SetAnim(anim);
      boss.Update(0.25f);
      RecordingSpriteDraw drawer;
      boss.Draw(&drawer, {0.0f, 0.0f});
      for (vx::Texture* drawn : Order(drawer)) EXPECT_EQ(drawn, Sheet()) << "animation " << anim;
    }
  }
  // The same sheet on a sprite-bodied actor is drawn, so the draws above could have shown it.
  CActor& plain = Make(eActorCategory::Enemy, kPlainWearerType, kLoadingSheet);
  vx::Texture* body = Resolve(TextureGroup::ActorTp, kLoadingSheet);
  ASSERT_NE(body, nullptr);
  plain.SetAnim(AnimIndex::Idle);
  RecordingSpriteDraw drawer;
  plain.Draw(&drawer, {0.0f, 0.0f});
  const std::vector<vx::Texture*> drawn = Order(drawer);
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), body), drawn.end());
}

TEST_F(ActorDrawTest, AWeaponWhoseRankNamesASwingSweepsItsPictureThroughAnAttackOnly) {
  source_.fileCounts[FileGroup::Effects] = kEffectTexCount;
  ASSERT_TRUE(container_.addGroup(TextureGroup::Effects, FileGroup::Effects, false, 0));
  CActor& wearer = Make(eActorCategory::Player, kPlainWearerType, 4);
  // The sample driftwood staff's first rank swings the blade sweep in a wood tint; the
  // gem-set parasol names no swing.
  auto staff = weapon(typeOf(eItemCategory::Weapon, "WoodenStick"));
  auto parasol = weapon(typeOf(eItemCategory::Weapon, "Umbrella"));
  const EquipRankDesc* rank = staff->GetRankDesc();
  ASSERT_NE(rank, nullptr);
  const EffectTableRow* row = GetEffectTableRow(rank->swing.effect);
  ASSERT_NE(row, nullptr) << "the staff's rank names a swing";
  staff->SetInventoryHolder(&wearer);
  parasol->SetInventoryHolder(&wearer);
  wearer.Equip(0, staff.get(), true);
  vx::Texture* swing = Resolve(TextureGroup::Effects, row->texture);
  vx::Texture* body = Resolve(TextureGroup::ActorTp, 4);
  ASSERT_TRUE(swing && body);
  const auto draws = [&](int anim) {
    wearer.SetAnim(anim);
    RecordingSpriteDraw drawer;
    wearer.Draw(&drawer, {0.0f, 0.0f});
    return drawer.calls;
  };
  const auto swingOf = [&](const std::vector<RecordingSpriteDraw::Call>& calls) {
    return std::find_if(calls.begin(), calls.end(), [&](const auto& call) { return call.texture == swing; });
  };
  const auto bodyOf = [&](const std::vector<RecordingSpriteDraw::Call>& calls) {
    return std::find_if(calls.begin(), calls.end(), [&](const auto& call) { return call.texture == body; });
  };
  for (int direction = 0; direction < 8; ++direction) {
    SCOPED_TRACE(direction);
    const auto calls = draws(AnimIndex::Attack + direction);
    ASSERT_EQ(std::count_if(calls.begin(), calls.end(), [&](const auto& call) { return call.texture == swing; }), 1);
    const auto at = swingOf(calls);
    // The first frame of the picture's run, in the rank's tint, centred on its place above the body.
    EXPECT_FLOAT_EQ(at->source.left, 0.0f);
    EXPECT_FLOAT_EQ(at->source.top, 0.0f);
    EXPECT_NEAR(at->source.right, static_cast<float>(row->frameWidth), 0.5f);
    EXPECT_FLOAT_EQ(at->pivotX, row->frameWidth / 2.0f);
    EXPECT_LT(at->y, 300.0f - 40.0f);
    EXPECT_NEAR(at->color.r, 0.95f, 0.01f);
    EXPECT_NEAR(at->color.a, 0.9f, 0.01f);
    EXPECT_GT(at->scaleX, 0.0f) << "the weapon hand's swing is not mirrored";
    // Facing north (and north-east, north-west) the blade sweeps behind the body, else in front.
    const bool behind = direction == 0 || direction == 1 || direction == 7;
    EXPECT_EQ(at < bodyOf(calls), behind);
  }
  // The picture runs with the attack's frames, up to half its own.
  wearer.SetAnim(AnimIndex::Attack + 4);
  wearer.Update(10.0f);
  RecordingSpriteDraw late;
  wearer.Draw(&late, {0.0f, 0.0f});
  const auto held = swingOf(late.calls);
  ASSERT_NE(held, late.calls.end());
  const int cell = std::min(wearer.GetCurrentFrame(), row->frameCount / 2);
  EXPECT_FLOAT_EQ(held->source.left, static_cast<float>(row->frameWidth * (cell % row->columns)));
  EXPECT_FLOAT_EQ(held->source.top, static_cast<float>(row->frameHeight * (cell / row->columns)));

  for (int anim : {AnimIndex::Walk + 4, AnimIndex::Idle + 4}) {
    const auto calls = draws(anim);
    EXPECT_EQ(swingOf(calls), calls.end()) << "no swing outside an attack, animation " << anim;
  }
  // A weapon whose rank names no swing sweeps nothing.
  wearer.Equip(0, parasol.get(), true);
  const auto calls = draws(AnimIndex::Attack + 4);
  EXPECT_EQ(swingOf(calls), calls.end());
}

TEST_F(ActorDrawTest, ShadowBodyAndAThirdOfTheAlphaForAStealthyPlayerSideActor) {
  CActor& partner = Make(eActorCategory::Friend, 46, 6);
  CActor& enemy = Make(eActorCategory::Enemy, 12, 5);
  partner.SetVisibleShadow(true);
  for (CActor* a : {&partner, &enemy}) orrin::test::SetCondition(*a, eConditionType::Stealth, true);
  partner.alpha_ = 255;
  RecordingSpriteDraw drawer;
  partner.Draw(&drawer, {100.0f, 50.0f});
  ASSERT_EQ(drawer.calls.size(), 2u);
  const auto& shadow = drawer.calls[0];
  EXPECT_EQ(shadow.texture, Sheet());
  EXPECT_FLOAT_EQ(shadow.x, 300.0f);
  EXPECT_FLOAT_EQ(shadow.y, 250.0f);
  EXPECT_FLOAT_EQ(shadow.source.top, ActorSheet::Shadow.top);
  EXPECT_FLOAT_EQ(shadow.scaleX, ActorSheet::ShadowScale);
  EXPECT_FLOAT_EQ(shadow.color.a, 1.0f);
  const auto& body = drawer.calls[1];
  EXPECT_EQ(body.texture, Resolve(TextureGroup::ActorTp, 6));
  EXPECT_NEAR(body.color.a, 1.0f / 3.0f, 1e-6f) << "a stealthy partner is faint";
  EXPECT_FLOAT_EQ(body.pivotX, 85.0f);
  EXPECT_FLOAT_EQ(body.pivotY, 170.0f);

  RecordingSpriteDraw enemyDrawer;
  enemy.Draw(&enemyDrawer, {0.0f, 0.0f});
  EXPECT_FLOAT_EQ(enemyDrawer.calls.front().color.a, 1.0f) << "an enemy with Stealth is drawn as it is";

  partner.stateFlags_ |= ActorState::Sheltered;
  RecordingSpriteDraw sheltered;
  partner.Draw(&sheltered, {0.0f, 0.0f});
  ASSERT_EQ(sheltered.calls.size(), 1u) << "only the sheltered picture";
  EXPECT_EQ(sheltered.calls[0].texture, Resolve(TextureGroup::ObjectItem, 0));
  EXPECT_FLOAT_EQ(sheltered.calls[0].scaleX * 128.0f, 100.0f);
}

// A floating actor's body is drawn raised by its hover (9 px at the start)
// over a shadow that stays on the ground; an actor that must not be lifted
// is drawn on the ground all the same.
TEST_F(ActorDrawTest, AFloatingActorsBodyRidesItsHoverAboveItsShadow) {
  struct Case {
    const char* what;
    bool floating;
    bool noLift;
    float lift;
  };
  const Case cases[] = {
      {"on the ground", false, false, 0.0f},
      {"floating", true, false, 9.0f},
      {"floating, never lifted", true, true, 0.0f},
  };
  float groundY = 0.0f;
  for (const Case& c : cases) {
    CActor& actor = Make(eActorCategory::Friend, 46, 6);
    actor.SetVisibleShadow(true);
    if (c.floating) actor.conditions_.Add(static_cast<int>(eConditionType::Float), -1, false);
    ASSERT_EQ(actor.HasCondition(eConditionType::Float), c.floating) << c.what;
    if (c.noLift) actor.stateFlags_ |= ActorState::NoLift;
    RecordingSpriteDraw drawer;
    actor.Draw(&drawer, {0.0f, 0.0f});
    ASSERT_GE(drawer.calls.size(), 2u) << c.what;
    EXPECT_EQ(drawer.calls[0].texture, Sheet()) << c.what;
    EXPECT_FLOAT_EQ(drawer.calls[0].y, 300.0f) << c.what << ": the shadow stays";
    EXPECT_EQ(drawer.calls[1].texture, Resolve(TextureGroup::ActorTp, 6)) << c.what;
    if (!c.floating) groundY = drawer.calls[1].y;
    EXPECT_FLOAT_EQ(groundY - drawer.calls[1].y, c.lift) << c.what;
  }
}

TEST_F(ActorDrawTest, TheLevelPlateOfAVisibleLiveEnemyWithItsDigits) {
  struct Case {
    eActorCategory category;
    int level;
    bool hidden;
    bool alive;
    std::vector<float> digitsX;  // relative to the position
  };
  const Case cases[] = {
      {eActorCategory::Enemy, 7, false, true, {29.0f}},
      {eActorCategory::Boss, 12, false, true, {45.0f, 61.0f}},
      {eActorCategory::Enemy, 0, false, true, {}},
      {eActorCategory::Enemy, 7, true, true, {}},
      {eActorCategory::Enemy, 7, false, false, {}},
      {eActorCategory::Friend, 7, false, true, {}},
  };
  for (const Case& c : cases) {
    CActor& a = Make(c.category, 12, 5, c.level);
    a.level_ = c.level;
    if (c.hidden) a.stateFlags_ |= ActorState::Hidden;
    if (!c.alive) a.hp_ = 0;
    RecordingSpriteDraw drawer;
    a.Draw(&drawer, {0.0f, 0.0f});
    std::vector<RecordingSpriteDraw::Call> marks;
    for (const auto& call : drawer.calls) {
      if (call.texture == Sheet()) marks.push_back(call);
    }
    if (c.digitsX.empty()) {
      EXPECT_TRUE(marks.empty()) << c.level;
      continue;
    }
    ASSERT_EQ(marks.size(), 1 + c.digitsX.size()) << c.level;
    EXPECT_FLOAT_EQ(marks[0].x, 392.0f);
    EXPECT_FLOAT_EQ(marks[0].y, 255.0f);
    for (size_t i = 0; i < c.digitsX.size(); ++i) {
      const auto& digit = marks[1 + i];
      EXPECT_FLOAT_EQ(digit.x, 400.0f + c.digitsX[i]);
      EXPECT_FLOAT_EQ(digit.y, 249.0f);
      EXPECT_FLOAT_EQ(digit.color.g, 0.51f);
      EXPECT_FLOAT_EQ(digit.color.b, 0.55f);
    }
    const char* text = c.level == 7 ? "7" : "12";
    EXPECT_FLOAT_EQ(marks[1].source.left, ActorSheet::DigitLeft + ActorSheet::DigitWidth * (text[0] - '0'));
  }
}

// The object manager's scapegoat look: the player character's sheet and name
// from its record of category 3, rank 1, drawn for actors with state flag
// 0x02 and rebuilt when the character changes.
TEST_F(ActorDrawTest, TheScapegoatLookIsThePlayerCharactersSheetAndName) {
  std::vector<std::string> chunks(ActorTypeCount, "Status = nil");
  chunks[45] = R"(Status = { fullname = "Wren Halloway", enemy = { texture = 4, name = "Wren" } })";
  chunks[46] = R"(Status = { fullname = "Tamsin Quill", enemy = { { texture = 3, name = "Tam" }, { texture = 6 } } })";
  chunks[47] = R"(Status = { fullname = "Twin", enemy = { texture = 6, name = "Twin" } })";
  ASSERT_TRUE(LoadActorStatusChunks(scripts_, chunks));
  orrin::test::ScopedConstTexts texts;
  ASSERT_NO_FATAL_FAILURE(texts.set({{"const_g_szScapegoatActorName_0", "Straw {0}"}}));
  PlayRecord play;
  GameData data(play, [] { return 1u; });
  data.SelectCharacter(45);
  GameServices::getInstance().gameData = &data;
  struct Cleanup {
    ~Cleanup() {
      CGameObjManager::DestroyInstance();
      GameServices::getInstance().gameData = nullptr;
      ActorStatusTable::Instance().Clear();
    }
  } cleanup;
  CGameObjManager::DestroyInstance();
  CGameObjManager* objects = CGameObjManager::GetInstance();
  ASSERT_TRUE(objects->Initialize(nullptr));

  CActor& stand = Make(eActorCategory::Enemy, 12, 5);
  // How many of a draw's sprites come from a sheet.
  const auto fromSheet = [this](const RecordingSpriteDraw& drawer, int sheet) {
    const vx::Texture* pages[2] = {Resolve(TextureGroup::ActorTp, sheet, 0), Resolve(TextureGroup::ActorTp, sheet, 1)};
    return std::count_if(drawer.calls.begin(), drawer.calls.end(),
                         [&](const auto& call) { return call.texture == pages[0] || call.texture == pages[1]; });
  };
  RecordingSpriteDraw own;
  stand.Draw(&own, {0.0f, 0.0f});
  EXPECT_EQ(fromSheet(own, 5), 1);
  stand.stateFlags_ |= ActorState::ScapegoatLook;

  struct Case {
    int character;  // -1: the look made at set-up
    const char* name;  // null: "Straw " and the default record's name
    int sheet;         // -1: no sheet bound, the actor draws its own
  };
  const Case cases[] = {
      {-1, "Straw Wren", 4},
      {46, "Straw Tamsin Quill", 6},  // rank 1; a record without a name takes the full name
      {47, "Straw Twin", 6},          // the same sheet: only the name changes
      {48, nullptr, -1},              // no record: the default one's name, no sheet
  };
  for (const Case& c : cases) {
    const std::string name = c.name ? c.name : "Straw " + ActorStatusTable::Instance().GetDefault().name;
    SCOPED_TRACE(name);
    if (c.character >= 0) objects->RefreshPlayerLook(c.character);
    EXPECT_EQ(objects->GetScapegoatName(), name);
    EXPECT_EQ(stand.GetName(), name);
    const CTextureSet* look = objects->GetPlayerLook();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->getSubgroup(), c.sheet);
    RecordingSpriteDraw drawer;
    stand.Draw(&drawer, {0.0f, 0.0f});
    if (c.sheet < 0) {
      EXPECT_TRUE(objects->GetPlayerLookFrames().empty());
      EXPECT_EQ(fromSheet(drawer, 5), 1) << "its own sheet";
      continue;
    }
    std::vector<SpriteSheetFrame> frames;
    LoadSpriteSheet(c.sheet, frames);
    EXPECT_FALSE(frames.empty());
    EXPECT_EQ(objects->GetPlayerLookFrames().size(), frames.size());
    ASSERT_GT(look->getSlotCount(), 0);
    for (int i = 0; i < look->getSlotCount(); ++i) {
      ASSERT_NE(look->getEntry(i), nullptr) << "every page held";
      EXPECT_EQ(look->getEntry(i)->loadFlags.load() & 0x0F, 1) << "load mode 1";
    }
    EXPECT_EQ(fromSheet(drawer, c.sheet), 1) << "the body from the player's sheet";
    EXPECT_EQ(fromSheet(drawer, 5), 0);
  }
  stand.stateFlags_ &= static_cast<uint16_t>(~ActorState::ScapegoatLook);
  EXPECT_EQ(stand.GetName().rfind("Straw ", 0), std::string::npos) << "its own name again";
}

// The main character's stance cells draw her holding the gear; the hand over
// each grip lands on the hand the cell draws, frame by frame, whichever way
// she faces and in both costumes' editions.
TEST_F(ActorDrawTest, TheMainCharactersGripHandsSitOnTheHandsHerStanceCellsDraw) {
  CActor& talvo = Make(eActorCategory::Player, ActorTypeOf(eActorType::Talvo), 4);
  auto stick = weapon(typeOf(eItemCategory::Weapon, "WoodenStick"));
  auto knife = weapon(typeOf(eItemCategory::Weapon, "Knife"));
  ASSERT_TRUE(HasWeaponFlag(stick.get(), static_cast<uint8_t>(eWeaponFlags::HAND)));
  ASSERT_TRUE(HasWeaponFlag(knife.get(), static_cast<uint8_t>(eWeaponFlags::HAND)));
  const auto hands = [&](int anim, int frame) {
    talvo.SetAnim(anim);
    talvo.animTime_ = (static_cast<float>(frame) + 0.5f) / static_cast<float>(talvo.GetAnimTable()[anim].fps);
    RecordingSpriteDraw drawer;
    talvo.Draw(&drawer, {0.0f, 0.0f});
    std::vector<std::pair<float, float>> at;
    for (const auto& call : drawer.calls) {
      if (call.texture == Sheet() && call.source.top == ActorSheet::HandTop) at.emplace_back(call.x, call.y);
    }
    return at;
  };
  using Points = std::vector<std::pair<float, float>>;
  struct Case {
    const char* name;
    bool dual;
    int anim;
    int frame;
    Points wanted;  // from the feet at (400, 300)
  };
  const Case cases[] = {
      {"one blade, striking east", false, AnimIndex::Attack + 2, 0, {{442.0f, 236.0f}}},
      {"one blade, striking west", false, AnimIndex::Attack + 6, 0, {{358.0f, 236.0f}}},
      {"two blades at rest, her back turned", true, AnimIndex::Idle + 0, 0, {{362.0f, 252.0f}, {438.0f, 252.0f}}},
      {"two blades at rest, facing east", true, AnimIndex::Idle + 2, 0, {{438.0f, 252.0f}, {444.0f, 252.0f}}},
      {"two blades at rest, facing west", true, AnimIndex::Walk + 7, 0, {{362.0f, 252.0f}, {356.0f, 252.0f}}},
      {"two blades striking, her back turned", true, AnimIndex::Attack + 1, 0, {{362.0f, 238.0f}, {438.0f, 258.0f}}},
      {"two blades, the walk's step", true, AnimIndex::Walk + 5, 2, {{366.0f, 258.0f}, {434.0f, 254.0f}}},
      {"two blades striking", true, AnimIndex::Attack + 3, 0, {{438.0f, 238.0f}, {362.0f, 258.0f}}},
  };
  for (bool costumeR : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (costumeR ? ", TalvoR" : ""));
      talvo.equipment_ = {};
      talvo.equipment_[0] = stick.get();
      if (c.dual) talvo.equipment_[1] = knife.get();
      talvo.RefreshEquipOverlays();
      ApplyTalvoStance(talvo, TalvoGearOf(talvo.equipment_[0], talvo.equipment_[1]), costumeR);
      Points drawn = hands(c.anim, c.frame);
      Points wanted = c.wanted;
      std::sort(drawn.begin(), drawn.end());
      std::sort(wanted.begin(), wanted.end());
      EXPECT_EQ(drawn, wanted);
    }
  }
  talvo.equipment_ = {};
}

// While time stands still the floor is drawn through the grey filter and the
// player alone apart from it, in colour; outside the filter nothing switches.
TEST_F(ActorDrawTest, WhileTimeStandsStillThePlayerAloneIsDrawnInColourThroughTheGreyFilter) {
  CActor& player = Make(eActorCategory::Player, 46, 6);
  CActor& enemy = Make(eActorCategory::Enemy, 12, 5);
  bool stopped = true;
  ActorServices::getInstance().timeStopped = [&stopped] { return stopped; };
  RecordingSpriteDraw drawer;
  TimeStopFilter::Begin(&drawer);
  player.Draw(&drawer, {0.0f, 0.0f});
  const size_t playerCalls = drawer.calls.size();
  enemy.Draw(&drawer, {0.0f, 0.0f});
  TimeStopFilter::End(&drawer);
  ASSERT_GT(playerCalls, 0u);
  ASSERT_GT(drawer.calls.size(), playerCalls);
  for (size_t i = 0; i < drawer.calls.size(); ++i) {
    EXPECT_EQ(drawer.calls[i].grayscale, i >= playerCalls) << "draw " << i << (i < playerCalls ? " (player)" : " (enemy)");
  }
  EXPECT_FALSE(drawer.isGrayscale());
  EXPECT_FALSE(TimeStopFilter::IsOn());
  // Time running, or the filter off: the player's draw leaves the mode alone.
  for (bool filter : {false, true}) {
    SCOPED_TRACE(filter ? "filter on, time running" : "filter off, time stopped");
    stopped = !filter;
    RecordingSpriteDraw other;
    if (filter) TimeStopFilter::Begin(&other);
    player.Draw(&other, {0.0f, 0.0f});
    for (const auto& call : other.calls) EXPECT_EQ(call.grayscale, filter);
    EXPECT_EQ(other.isGrayscale(), filter);
    TimeStopFilter::End(&other);
  }
}

}  // namespace
