// The content check of the actors the floors place (CheckFloorActors): the
// run folder's sample content passes, and over small archives of its own each
// way an actor can come without a name or a body that draws is named, with
// the row that placed it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorcontentcheck.h"
#include "game/resource/spritesheet.h"
#include "support/game_archives.h"
#include "support/log_capture.h"
#include "support/run_folder_content.h"

namespace {

using orrin::test::LogCapture;

// Runs the floor actor check over two kinds of content. The sample fixture takes the run folder as
// it stands and expects no problem, while the fixture further down writes three small archives per
// case, mounts them, runs the check and hands back the problem lines. The helpers between and
// after them build the sprite sheets and the expected lines from the same frame count, so a change
// to the default animations moves both together.
class SampleActorCheckTest : public orrin::test::RunFolderContentTest {};

TEST_F(SampleActorCheckTest, EveryActorTheSampleFloorsPlaceHasANameAndABody) {
  std::vector<std::string> problems;
  // The result only says pass or fail; the loop below turns each collected line into a failure of
  // its own, so one run shows all the offending rows.
  EXPECT_TRUE(CheckFloorActors(problems));
  for (const std::string& p : problems) ADD_FAILURE() << p;
}

// The frames the default animations of an enemy play, and one more.
size_t EnemyFramesPlayed() {
  // Starting at -1 makes the result a count: a highest frame of 39 would give 40, and no frames at
  // all would give 0.
  int most = -1;
  for (int index = 0; index < AnimIndex::NonPlayerCount; ++index) {
    const AnimDef& def = DefaultAnimDef(index);
    for (int i = 0; i < def.frameCount; ++i) most = std::max(most, def.SheetFrame(i));
  }
  return static_cast<size_t>(most + 1);
}

// Serialized list of `count` frames that all lie on picture page `page`. The string is built from
// the byte range rather than from a C string, so zero bytes inside the data survive.
std::string FrameList(size_t count, int32_t page) {
  std::vector<SpriteSheetFrame> frames(count);
  for (SpriteSheetFrame& f : frames) {
    f.texture = page;
    f.frame[2] = f.frame[3] = 16.0f;
  }
  const std::vector<uint8_t> bytes = WriteSpriteSheetFrames(frames);
  return std::string(bytes.begin(), bytes.end());
}

class ActorCheckTest : public orrin::test::GameFilesTest {
 protected:
  // Dungeon 1's one floor places the rows of `floorRows` (Lua table fields of FloorDesc).
  std::vector<std::string> check(const std::string& floorRows) {
    // Row 0 has no floors and row 1 has exactly one, which is why the expected lines all begin
    // with dungeon 1 floor 1.
    const std::string routes =
        "RouteDescTable = { { floor_count = {0, 0}, caution_turn_count = {0, 0, 0} }, "
        "{ floor_count = {1, 1}, caution_turn_count = {0, 0, 0} } }";
    const std::string floor = "FloorDesc = { map_size = {60, 36}, player_point = {2, 2}, " + floorRows + " }";
    // The groups of the file list go by position: the empty groups 0 and 2 keep routes.lua in
    // group 1 and the two dungeon files in group 3.
    put("data/default/dungeon.spk",
        orrin::test::gameArchive({{"routes.lua", routes}, {"d.lua", "DropRangeTable = {}"}, {"f.lua", floor}},
                                 FileListNames{{}, {{}, {"routes.lua"}, {}, {"d.lua", "f.lua"}}}));
    // Types 12 to 17 and 50 have data of their own, every other type none.
    std::vector<ArchiveMember> actors = {
        {"stub.lua", "Status = nil"},
        {"whole.lua", "Status = { fullname = 'Whole', enemy = { { texture = 1, name = 'Whole' } } }"},
        {"nameless.lua", "Status = { enemy = { { texture = 1 } } }"},
        {"bodiless.lua", "Status = { fullname = 'Bodiless', enemy = { { name = 'Bodiless' } } }"},
        {"short.lua", "Status = { fullname = 'Short', enemy = { { texture = 2 } } }"},
        {"pageless.lua", "Status = { fullname = 'Pageless', enemy = { { texture = 3 } } }"},
        {"blank.lua", "Status = { fullname = 'Blank', enemy = { { texture = 4 } } }"},
        {"fighter.lua", "Status = { fullname = 'Fighter', enemy = { { texture = 1 } } }"},
    };
    // The index in this list is the actor type. The loop below puts whole.lua at 12 and, with i =
    // 5, blank.lua at 17; a type left on stub.lua, such as 19, has a nil Status.
    std::vector<std::string> top(164, "stub.lua");
    const char* own[] = {"whole.lua", "nameless.lua", "bodiless.lua", "short.lua", "pageless.lua", "blank.lua"};
    for (size_t i = 0; i < std::size(own); ++i) top[12 + i] = own[i];
    top[50] = "fighter.lua";
    put("data/default/actor.spk", orrin::test::gameArchive(actors, FileListNames{top, {}}));
    const size_t played = EnemyFramesPlayed();
    // The group index is the sheet number that `texture` names. Sheet 1 is complete, sheet 2 is
    // one frame short, sheet 3 puts its frames on page 1 while it brings only page 0, and sheet 4
    // has an empty page file. The page need not be a real picture: type 12 is expected to pass
    // with the plain text used here.
    put("data/default/actor_tp.cat",
        orrin::test::gameArchive(
            {{"s0.msgpack", FrameList(played, 0)}, {"page.png", "picture"}, {"s1.msgpack", FrameList(played, 0)},
             {"s2.msgpack", FrameList(played - 1, 0)}, {"s3.msgpack", FrameList(played, 1)},
             {"s4.msgpack", FrameList(played, 0)}, {"empty.png", ""}},
            FileListNames{{},
                          {{"s0.msgpack", "page.png"},
                           {"s1.msgpack", "page.png"},
                           {"s2.msgpack", "page.png"},
                           {"s3.msgpack", "page.png"},
                           {"s4.msgpack", "empty.png"}}}));
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(mount());
    std::vector<std::string> problems;
    LogCapture log;
    CheckFloorActors(problems);
    // One test calls this helper once per case, so the shared file system is closed here before
    // the next case writes and mounts its own archives.
    FileSystem::Instance().finalize();
    return problems;
  }
};

// The line of a problem with the actor the row placed.
std::string Problem(const char* row, int type, const char* category, const std::string& what) {
  // `what` brings its own leading space or colon, because some problems read on from the category
  // and others follow a colon.
  return std::string("dungeon 1 floor 1: ") + row + ": actor type " + std::to_string(type) + " (" +
         GetActorTypeName(type) + ") as " + category + what;
}

std::string Sheet(int sheet) {
  return "sprite sheet " + std::to_string(sheet) + " (" + GetActorTexTypeName(sheet) + ")";
}

TEST_F(ActorCheckTest, EachActorWithoutANameOrABodyIsNamedWithItsRow) {
  const std::string played = std::to_string(EnemyFramesPlayed());
  const std::string fewer = std::to_string(EnemyFramesPlayed() - 1);
  // The first number of a row is the actor type. Row numbers in the expected lines count from 1,
  // so with a sound type 12 first and type 19 second the problem must name enemies[2].
  const struct {
    const char* rows;
    std::string problem;  // empty: none
  } cases[] = {
      {"enemies = {{12, 0, 1, -1, -1, 4, 10, -1}}", ""},
      {"enemies = {{12, 0, 1, -1, -1, 4, 10, -1}, {19, 0, 1, -1, -1, 4, 10, -1}}",
       Problem("enemies[2]", 19, "enemy", " has no Status record for the category")},
      {"enemies = {{13, 0, 1, -1, -1, 4, 10, -1}}", Problem("enemies[1]", 13, "enemy", " has no name")},
      {"enemies = {{14, 0, 1, -1, -1, 4, 10, -1}}",
       Problem("enemies[1]", 14, "enemy", ": names no sprite sheet of its own (texture -1)")},
      {"enemies = {{15, 0, 1, -1, -1, 4, 10, -1}}",
       Problem("enemies[1]", 15, "enemy",
               ": " + Sheet(2) + " has " + fewer + " frames; its animations play " + played)},
      {"enemies = {{16, 0, 1, -1, -1, 4, 10, -1}}",
       Problem("enemies[1]", 16, "enemy", ": " + Sheet(3) + " frame 0 lies on page 1, which the sheet lacks")},
      {"enemies = {{17, 0, 1, -1, -1, 4, 10, -1}}",
       Problem("enemies[1]", 17, "enemy", ": " + Sheet(4) + " page 0 is missing or empty")},
      // A fighter placed as a floor's character: it has no record for that.
      {"npcs = {{50, 1, 1, 3, 3, 4, 0}}", Problem("npcs[1]", 50, "npc", " has no Status record for the category")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    const std::vector<std::string> problems = check(c.rows);
    if (c.problem.empty()) {
      EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0]);
    } else {
      // The whole line has to match, but further problems beside it do not fail the case; the
      // first one found is printed as a hint.
      EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end())
          << "wanted: " << c.problem << "\nfound: " << (problems.empty() ? "(none)" : problems[0]);
    }
  }
}

}  // namespace
