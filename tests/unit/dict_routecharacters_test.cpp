// The characters a route offers: the players in the screens' order behind
// their stories' flags or the route's own list, and the partners recorded in
// the play record behind their flags or the route's filter, ending in -1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dictionaries/routedesc.h"
#include "game/state/gamevarstore.h"
#include "game/state/playrecord.h"

namespace orrin::test {
namespace {

// Builds a fresh route, flag store and play record for each row of one table, so no row sees
// another's flags or records. The row's ask picks which of two RouteDesc queries fills the output
// vector. The vector is compared whole, so order and the closing -1 count as much as membership.
TEST(RouteCharactersTest, PlayersAndPartnersFollowTheRouteTheFlagsAndTheRecords) {
  enum Ask { Players, Partners };
  struct Case {
    const char* what;
    Ask ask;
    std::vector<FlaggedActor> available;
    bool onlyAvailable;
    std::vector<uint16_t> filter;
    int16_t filterDisableFlag;
    std::vector<int> flags;
    std::vector<int32_t> recorded;
    std::vector<int32_t> expected;
  };
  // The last two rows share these flags: with p12Clear alone 124 is offered beside 118, and adding
  // defection takes 124 away again, leaving {118, -1}.
  const int p12Clear = static_cast<int>(eGF::route_P12_clear);
  const int defection = static_cast<int>(eGF::nevelisk_defection);
  const Case cases[] = {
      {"no list, no flags: the thirteen without a story", Players, {}, true, {}, -1, {}, {},
       {45, 1, 72, 50, 66, 84, 89, 118, 52, 161, 162, 163, 68}},
      {"the route's own list", Players, {{45, -1}}, true, {}, -1, {}, {}, {45}},
      {"a listed character still behind its story", Players, {{81, -1}}, false, {}, -1, {}, {}, {}},
      {"... until its story is cleared", Players, {{81, -1}}, false, {}, -1,
       {static_cast<int>(eGF::dlc01_route_07_clear)}, {}, {81}},
      {"a listed pair's own flag", Players, {{52, 700}}, true, {}, -1, {}, {}, {}},
      {"the filter shuts all but 52", Partners, {}, true, {52}, 100, {}, {81, 52, 162}, {52, -1}},
      {"the filter opened by its flag", Partners, {}, true, {52}, 100, {100}, {81, 52, 162}, {81, 52, 162, -1}},
      {"a partner never recorded is never offered", Partners, {}, true, {}, -1, {}, {52}, {52, -1}},
      {"the defector once cleared", Partners, {}, true, {}, -1, {p12Clear}, {124, 118}, {124, 118, -1}},
      {"the defector after its defection", Partners, {}, true, {}, -1, {p12Clear, defection}, {124, 118}, {118, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RouteDesc route;
    route.availablePlayers = c.available;
    route.onlyAvailablePlayers = c.onlyAvailable;
    route.partnerFilter = c.filter;
    route.partnerFilterDisableFlag = c.filterDisableFlag;
    GameVarStore flags;
    for (int flag : c.flags) flags.SetFlag(flag, true);
    PlayRecord play;
    // The partner rows expect the order in which records are added here: 81, 52, 162 come back as
    // 81, 52, 162 once flag 100 lifts the filter.
    for (int32_t type : c.recorded) play.FindOrAddCharacterRecord(type);
    // The 999 is in no expected list, so a player query that appended to old content would fail
    // every player row.
    std::vector<int32_t> out{999};
    if (c.ask == Players) {
      route.GetSelectablePlayers(flags, out);
    } else {
      out.clear();
      route.GetSelectablePartners(flags, play, out);
    }
    EXPECT_EQ(out, c.expected);
  }
}

}  // namespace
}  // namespace orrin::test
