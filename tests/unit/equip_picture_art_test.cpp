// The built pictures of the sample's weapons and shields (texture groups 6
// and 7): the game cuts each into a left and a right half and puts the
// half's grip point on the wearer's hand, so each half must hold its item
// there (a weapon rising above the hand) and keep clear of the cut between
// the halves.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/actor/actoroverlays.h"
#include "support/atlas_png.h"
#include "support/build_paths.h"

namespace {

TEST(EquipPictureArt, EachHalfHoldsItsItemAtItsGripAndKeepsClearOfTheCut) {
  struct Case {
    const char* archive;
    const EquipGrip* grips;
    bool rises;
  };
  const Case cases[] = {{"equip_weapon", kWeaponGrips, true}, {"equip_shield", kShieldGrips, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.archive);
    const std::string folder = std::string(ORRIN_RUN_DIR) + "/../content-obj/" + c.archive + "/";
    std::ifstream in(folder + c.archive + ".cat.json");
    ASSERT_TRUE(in) << "the archive's manifest is built";
    const nlohmann::json manifest = nlohmann::json::parse(in);
    int pictures = 0;
    for (const nlohmann::json& file : manifest.at("files")) {
      const std::string name = file.at("name").get<std::string>();
      SCOPED_TRACE(name);
      const orrin::test::AtlasPng picture(folder + name);
      ASSERT_TRUE(picture.loaded());
      ++pictures;
      // Logical texels: the file is twice the size the game cuts it at.
      const int width = picture.width() / 2;
      const int height = picture.height() / 2;
      const int half = width / 2;
      for (int h = 0; h < 2; ++h) {
        SCOPED_TRACE(h == 0 ? "left half" : "right half");
        const int x = 1 + h * half + static_cast<int>(c.grips[h].x + 0.5f);
        const int y = 1 + static_cast<int>(c.grips[h].y + 0.5f);
        ASSERT_TRUE(x >= h * half && x < (h + 1) * half && y < height)
            << "the grip (" << x << ", " << y << ") lies outside its half of a " << width << " x " << height
            << " picture";
        EXPECT_GT(picture.at(x, y)[3], 0) << "nothing is held at the grip";
        if (!c.rises) continue;
        int above = 0;
        for (int up = y - 30; up > 0; --up) above += picture.at(x, up)[3] > 0 ? 1 : 0;
        EXPECT_GT(above, 0) << "nothing rises above the hand";
      }
      // The columns the halves meet at: an item drawn across them would be cut in two.
      for (int y = 0; y < height; ++y) {
        ASSERT_EQ(picture.at(half - 1, y)[3], 0) << "drawn across the cut at row " << y;
        ASSERT_EQ(picture.at(half, y)[3], 0) << "drawn across the cut at row " << y;
      }
    }
    EXPECT_GT(pictures, 0);
  }
}

}  // namespace
