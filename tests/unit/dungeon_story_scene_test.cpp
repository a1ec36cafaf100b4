// The sample story scene of the Lantern Caves' first floor: once the floor
// title has gone, the guide fades in, walks west, turns to face the party and
// takes on a lantern's tint, all through the floor scripts' object tables.
#include <gtest/gtest.h>

#include "game/actor/actor.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/script/luahelpers.h"
#include "support/dungeon_visit.h"

namespace {

class StorySceneTest : public orrin::test::DungeonVisitFixture {};

TEST_F(StorySceneTest, TheGuideStepsOutWhenTheFloorIsLoaded) {
  ASSERT_NO_FATAL_FAILURE(Open());
  RunUntilPlay();
  ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  const ScriptValue handle = LuaEvalString(dungeon_->GetLuaState(), "return Dungeon.get_npcs_handle(0)");
  ASSERT_EQ(handle.tag, ScriptValue::Number);
  auto* guide = dynamic_cast<CActor*>(CGameObjManager::GetInstance()->FindByHandle(static_cast<int>(handle.value.d)));
  ASSERT_NE(guide, nullptr) << "the floor places its guide";
  EXPECT_EQ(guide->alpha_, 255) << "faded in to the full";
  EXPECT_EQ(guide->facing_, static_cast<int>(eDirectionType::South));
  // Red 255, green 230, blue 200 under full alpha.
  EXPECT_EQ(guide->GetColor(), 0xFFC8E6FFu);
}

}  // namespace
