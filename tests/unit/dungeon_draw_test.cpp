// The manager's draw passes against recording objects: depth order, culling,
// the blind viewer, stealth, screen effects and the growing draw heap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/item.h"
#include "game/dungeon/landform.h"
#include "support/condition_support.h"
#include "support/dungeon_floor.h"

namespace {

using Log = std::vector<std::string>;

// Writes its name into a shared log instead of drawing, so a test reads both which objects a pass
// reached and in what order. The popups pass adds a suffix, which keeps the two passes apart in
// one log.
class RecordingActor : public CActor {
 public:
  RecordingActor(std::string name, Log* log) : name_(std::move(name)), log_(log) {}
  void Draw(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) override { log_->push_back(name_); }
  void DrawPopups(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) override {
    log_->push_back(name_ + " popups");
  }

 private:
  std::string name_;
  Log* log_;
};

// Logs the two item calls apart: DrawItem with the suffix " ground", Draw with the bare name. One
// item can therefore stand twice in a single frame's log, at different places.
class RecordingItem : public CItem {
 public:
  RecordingItem(std::string name, Log* log) : CItem(nullptr), name_(std::move(name)), log_(log) {}
  void Draw(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) override { log_->push_back(name_); }
  void DrawItem(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) override { log_->push_back(name_ + " ground"); }

 private:
  std::string name_;
  Log* log_;
};

class RecordingLandform : public CLandform {
 public:
  RecordingLandform(std::string name, Log* log) : CLandform(nullptr), name_(std::move(name)), log_(log) {}
  void Draw(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) override { log_->push_back(name_); }
  void DrawSprite(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) override {
    log_->push_back(name_ + " ground");
  }

 private:
  std::string name_;
  Log* log_;
};

class DrawTest : public testing::Test {
 protected:
  void SetUp() override {
    CGameObjManager::DestroyInstance();
    manager = CGameObjManager::GetInstance();
    BuildFloor(map, std::vector<std::string>(20, std::string(30, '.')));
    manager->Initialize(&map);
    // View (0, 0) to (1280, 720).
    camera.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
    camera.SetPosition(640.0f, 360.0f);
  }
  void TearDown() override {
    // Runs while map, handed to the manager, and log, to which the recorders keep bare pointers,
    // still exist; both are members and go only after TearDown.
    manager->ReleaseAll(false);
    CGameObjManager::DestroyInstance();
  }
  // Derives the cell from the pixel position at 100 pixels a cell: (700, 380) gives cell (7, 3).
  // Integer division cuts towards zero, so x = -50 still gives column 0, on the map.
  RecordingActor* Actor(const std::string& name, float x, float y, int category = 3) {
    auto* actor = static_cast<RecordingActor*>(manager->Append(new RecordingActor(name, &log)));
    actor->category_ = static_cast<eActorCategory>(category);
    actor->drawLayer_ = 1;
    actor->SetPoints({static_cast<int>(x) / 100, static_cast<int>(y) / 100});
    actor->pixelPos_ = {x, y};
    return actor;
  }
  template <class T>
  T* Placed(T* obj, int col, int row, int layer = 1) {
    manager->Append(obj);
    obj->drawLayer_ = layer;
    obj->pixelOffset_ = {50.0f, 100.0f};
    obj->SetPoints({col, row});
    return obj;
  }
  Log Frame() {
    log.clear();
    manager->DrawObjects(nullptr, camera);
    return log;
  }

  CDungeonMap map;
  CDungeonCamera camera;
  CGameObjManager* manager = nullptr;
  Log log;
};

TEST_F(DrawTest, DepthOrderOfActorsAndOtherObjects) {
  Actor("at 390", 300.0f, 390.0f);
  Placed(new RecordingItem("item row 3", &log), 2, 3);
  Actor("at 380", 700.0f, 380.0f);
  Actor("x 250", 250.0f, 500.0f);
  Actor("x 150", 150.0f, 500.0f);
  Placed(new TestObj(eGameObjType::Effector, "effect row 5", &log), 9, 5);
  // The item in row 3 must sort between the actors at 380 and 390, and its ground picture comes
  // before all depth-sorted objects. With equal y of 500 the smaller x goes first, although "x
  // 250" was added earlier.
  EXPECT_EQ(Frame(), (Log{"item row 3 ground", "at 380", "item row 3", "at 390", "x 150", "x 250", "effect row 5"}));
}

TEST_F(DrawTest, CullingIsInclusive) {
  // Actor bounds: x +-50, y -100..0 around the pixel position.
  Actor("touching left", -50.0f, 300.0f);
  // Right edge at -50.5 + 50 = -0.5, just outside the view; at -50 the edge is exactly 0 and the
  // actor counts as seen. Likewise y = 820 puts the top edge on 720 and 820.5 puts it half a pixel
  // below.
  Actor("past left", -50.5f, 300.0f);
  Actor("touching bottom", 300.0f, 820.0f);
  Actor("past bottom", 400.0f, 820.5f);
  auto* hidden = Actor("invisible", 500.0f, 300.0f);
  hidden->visible_ = 0;
  auto* clear = Actor("transparent", 600.0f, 300.0f);
  clear->alpha_ = 0;
  Actor("upper", 700.0f, 300.0f)->drawLayer_ = 2;
  // "upper" stands at y 300 and "touching bottom" at 820, yet "upper" comes last: the draw layer
  // outranks the depth.
  EXPECT_EQ(Frame(), (Log{"touching left", "touching bottom", "upper"}));
}

TEST_F(DrawTest, StealthHidesEnemiesNotTheParty) {
  orrin::test::SetCondition(*Actor("stealthy enemy", 100.0f, 200.0f), eConditionType::Stealth, true);
  orrin::test::SetCondition(*Actor("deep stealth", 200.0f, 210.0f), eConditionType::StealthEx, true);
  orrin::test::SetCondition(*Actor("stealthy friend", 300.0f, 220.0f, 1), eConditionType::StealthEx, true);
  // Either stealth condition hides an actor of category 3, while one of category 1 stays drawn
  // even with StealthEx. SetReveal then brings back plain Stealth only.
  EXPECT_EQ(Frame(), (Log{"stealthy friend"}));
  manager->SetReveal(true);
  EXPECT_EQ(Frame(), (Log{"stealthy enemy", "stealthy friend"}));
}

TEST_F(DrawTest, BlindViewerSeesOnlyHimselfHisPopupsAndScreenEffects) {
  RecordingActor* viewer = Actor("viewer", 300.0f, 300.0f, 0);
  orrin::test::SetCondition(*viewer, eConditionType::Blind, true);
  map.SetViewer(viewer);
  Actor("enemy", 400.0f, 300.0f);
  Placed(new RecordingItem("item", &log), 1, 1);
  Placed(new RecordingLandform("landform", &log), 2, 2, 0);
  Placed(new TestObj(eGameObjType::Effector, "ground effect", &log), 3, 3, 0);
  Placed(new TestObj(eGameObjType::Effector, "upper effect", &log), 3, 3, 2);
  // Layer 3 is missing from both Frame() results, blind or not; DrawScreenEffects is the pass that
  // draws it.
  Placed(new TestObj(eGameObjType::Effector, "screen effect", &log), 3, 3, 3);
  EXPECT_EQ(Frame(), (Log{"viewer"}));
  log.clear();
  manager->DrawPopups(nullptr, camera);
  manager->DrawScreenEffects(nullptr, camera);
  EXPECT_EQ(log, (Log{"viewer popups", "screen effect"}));

  orrin::test::SetCondition(*viewer, eConditionType::Blind, false);
  EXPECT_EQ(Frame(), (Log{"landform ground", "item ground", "ground effect", "item", "landform", "viewer", "enemy",
                          "upper effect"}));
}

TEST_F(DrawTest, HeapDoublesFromItsFirstSize) {
  EXPECT_EQ(manager->GetDrawHeap().GetCapacity(), DrawHeapInitialCapacity);
  // All 1100 actors lie in view, x 0 to 1099 and y 100 to 699, so the whole number reaches the
  // heap in one frame.
  for (int i = 0; i < 1100; ++i) Actor("a", static_cast<float>(i % 1200), static_cast<float>(100 + i % 600));
  const Log drawn = Frame();
  EXPECT_EQ(drawn.size(), 1100u);
  EXPECT_EQ(manager->GetDrawHeap().GetCapacity(), 2 * DrawHeapInitialCapacity);
}

TEST(DrawHeap, PopsInDepthOrder) {
  DrawHeap heap;
  // Starts at two places, so ten pushes force the heap to grow on the way while it has to keep its
  // order.
  heap.Reset(2);
  std::vector<std::unique_ptr<TestObj>> objs;
  const int rows[] = {7, 3, 9, 1, 4, 4, 0, 8, 2, 6};
  for (int row : rows) {
    objs.push_back(std::make_unique<TestObj>(eGameObjType::Item, "i"));
    objs.back()->SetPoints({0, row});
    heap.Push(objs.back().get());
  }
  int last = -1;
  while (IGameObj* obj = heap.Pop()) {
    // Not a strict comparison, since row 4 occurs twice.
    EXPECT_GE(obj->GetPoints().y, last);
    last = obj->GetPoints().y;
  }
  EXPECT_EQ(last, 9);
  EXPECT_EQ(heap.GetCount(), 0);
}

}  // namespace
