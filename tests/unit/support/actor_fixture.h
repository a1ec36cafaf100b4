#pragma once
// Actor tests' set-up: clean item and actor services, a script state, and
// the status table loaded from chunks the test writes per actor type (every
// other type gets the content's stub, which sets Status = nil).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/actor/actorstatus.h"
#include "game/script/scriptmanager.h"
#include "item_fixture.h"

namespace orrin::test {

class ActorTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    ActorServices::getInstance() = ActorServices{};
    ActorStatusTable::Instance().Clear();
    ASSERT_TRUE(scripts_.Initialize());
    scripts_.OpenLibraries(ScriptManager::LibTable);
  }
  void TearDown() override {
    ActorServices::getInstance() = ActorServices{};
    ActorStatusTable::Instance().Clear();
    ItemTest::TearDown();
  }

  // Chunks by actor type; the others set Status = nil.
  static std::vector<std::string> statusChunks(const std::map<int, std::string>& byType) {
    std::vector<std::string> chunks(ActorTypeCount, "Status = nil");
    for (const auto& [type, chunk] : byType) chunks[static_cast<size_t>(type)] = chunk;
    return chunks;
  }
  bool loadStatus(const std::map<int, std::string>& byType) {
    return LoadActorStatusChunks(scripts_, statusChunks(byType));
  }

  // An actor made as the object manager makes one for a floor.
  static void spawn(CActor& actor, eActorCategory category, int type, int rank, int level) {
    actor.SetCategory(category);
    actor.SetRank(rank);
    actor.level_ = level;
    actor.SetActorType(type, true);
    actor.InitAfterSpawn();
  }

  ScriptManager scripts_;
};

}  // namespace orrin::test
