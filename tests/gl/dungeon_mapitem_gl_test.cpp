// Items on the floor on GL with the sample item sheets: a row of items of
// several kinds, a trap and the same trap tinted as put down, two stairs with
// their ground and standing layers at one animation frame, and the same
// floor seen by a hallucinating viewer, against reference images.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/files/filesystem.h"
#include "game/item/item.h"
#include "game/item/mapitemsheet.h"
#include "game/item/itemservices.h"
#include "game/item/trapimpl.h"
#include "support/build_paths.h"
#include "support/condition_support.h"
#include "support/dungeon_floor.h"
#include "support/engine_gl.h"
#include "support/golden_image.h"
#include "support/texture_list_source.h"

namespace {

using orrin::test::Rgba;
namespace sheet = mapitemsheet;

class MapItemGL : public orrin::test::EngineGLTest {
 protected:
  void SetUp() override {
    EngineGLTest::SetUp();
    for (const char* name : {"item_sheet", "stairs_animated", "stairs_type1", "stairs_type2"}) {
      source.textures.push_back(Load(name));
      ASSERT_NE(source.textures.back(), nullptr) << name;
    }
    source.fileCount = sheet::EntryCount;
    container.setSource(&source);
    container.setLowSpec(true);  // the pictures' pixels are their logical size
    ASSERT_TRUE(container.initialize());
    ASSERT_TRUE(container.addGroup(sheet::TextureGroup, FileGroup::ObjectItem, false, 0));
    ItemServices::getInstance() = ItemServices{};
    BuildFloor(map, std::vector<std::string>(8, std::string(13, '.')));
    viewer = std::make_unique<CActor>();
    map.SetViewer(viewer.get());
  }
  void TearDown() override {
    items.clear();
    container.finalize();
    EngineGLTest::TearDown();
  }

  std::shared_ptr<vx::Texture> Load(const std::string& name) {
    const std::string path = std::string(ORRIN_RUN_DIR) + "/../content-obj/object_item/half/" + name + ".png";
    return pngTexture(path);
  }

  // A map item of the kind standing on cell (x, y).
  CItem* Put(IItemImpl* impl, int x, int y) {
    auto item = std::make_unique<CItem>(impl, &container);
    item->pixelOffset_ = {50.0f, 100.0f};
    item->centre_ = {0.5f, 1.0f};
    item->AttachToMap(&map);
    item->SetPoints({x, y});
    items.push_back(std::move(item));
    return items.back().get();
  }
  IItemImpl* Impl(eItemCategory category, int type) {
    impls.push_back(std::make_unique<IItemImpl>());
    impls.back()->category_ = static_cast<int8_t>(category);
    impls.back()->type_ = static_cast<int16_t>(type);
    return impls.back().get();
  }

  void DrawsLikeItsReference(const char* golden) {
    constexpr int kW = 640, kH = 360;
    auto target = makeTarget(kW, kH);
    scaleCanvasTo(kW, kH);
    frame(*target, [&] {
      sprites().fillRect({0.22f, 0.24f, 0.2f, 1.0f}, nullptr);  // the ground
      const FloatPoint camera{0.0f, 0.0f};
      for (auto& item : items) item->DrawItem(&sprites(), camera);
      for (auto& item : items) item->Draw(&sprites(), camera);
    });
    orrin::test::ExpectMatchesGolden(pixels_, kW, kH, golden);
  }

  // A row of goods, a trap plain and tinted, and stairs at frame 5.
  void Populate() {
    int x = 1;
    for (auto [category, type] : {std::pair{eItemCategory::Weapon, 0}, {eItemCategory::Shield, 0},
                                  {eItemCategory::Drug, 0}, {eItemCategory::Food, 0}, {eItemCategory::Orb, 0},
                                  {eItemCategory::Other, 1}, {eItemCategory::Power, 0}, {eItemCategory::Card, 0},
                                  {eItemCategory::Material, 0}, {eItemCategory::Sukima, 0}}) {
      Put(Impl(category, type), x++, 2);
    }
    for (bool placed : {false, true}) {
      impls.push_back(std::make_unique<CTrapImpl>());
      auto* trap = static_cast<CTrapImpl*>(impls.back().get());
      trap->category_ = static_cast<int8_t>(eItemCategory::Trap);
      trap->type_ = 5;
      trap->placed_ = placed ? 1 : 0;
      Put(trap, placed ? 3 : 1, 5);
    }
    for (int type : {0, 2}) {
      CItem* stairs = Put(Impl(eItemCategory::Stair, type), type == 0 ? 6 : 9, 5);
      stairs->Update(0.27f);  // frame 5
    }
  }

  orrin::test::TextureListSource source;  // the item archive's four pictures
  CTextureContainer container;
  CDungeonMap map;
  std::unique_ptr<CActor> viewer;
  std::vector<std::unique_ptr<IItemImpl>> impls;
  std::vector<std::unique_ptr<CItem>> items;
};

TEST_F(MapItemGL, ItemsTrapsAndStairs) {
  Populate();
  DrawsLikeItsReference("dungeon_mapitems.png");
}

TEST_F(MapItemGL, AHallucinatingViewerSeesOneLook) {
  Populate();
  orrin::test::SetCondition(*viewer, eConditionType::Trip, true);
  DrawsLikeItsReference("dungeon_mapitems_trip.png");
}

}  // namespace
