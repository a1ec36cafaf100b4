// The built pictures of the sample's weapons (texture group 6): the game
// cuts each into a left and a right half and puts the half's grip point on
// the wearer's hand, so each half must hold its weapon there, rising above
// the hand, and keep clear of the cut between the halves.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/actor/actoroverlays.h"
#include "support/atlas_png.h"
#include "support/build_paths.h"

namespace {

const std::string& WeaponFolder() {
  static const std::string folder = std::string(ORRIN_RUN_DIR) + "/../content-obj/equip_weapon/";
  return folder;
}

TEST(EquipPictureArt, EachWeaponHalfHoldsItsWeaponAtItsGripAndRisesAboveIt) {
  std::ifstream in(WeaponFolder() + "equip_weapon.cat.json");
  ASSERT_TRUE(in) << "the weapon archive's manifest is built";
  const nlohmann::json manifest = nlohmann::json::parse(in);
  int pictures = 0;
  for (const nlohmann::json& file : manifest.at("files")) {
    const std::string name = file.at("name").get<std::string>();
    SCOPED_TRACE(name);
    const orrin::test::AtlasPng picture(WeaponFolder() + name);
    ASSERT_TRUE(picture.loaded());
    ++pictures;
    // Logical texels: the file is twice the size the game cuts it at.
    const int width = picture.width() / 2;
    const int half = width / 2;
    for (int h = 0; h < 2; ++h) {
      SCOPED_TRACE(h == 0 ? "left half" : "right half");
      const int x = 1 + h * half + static_cast<int>(kWeaponGrips[h].x + 0.5f);
      const int y = 1 + static_cast<int>(kWeaponGrips[h].y + 0.5f);
      ASSERT_TRUE(x >= h * half && x < (h + 1) * half && y < picture.height() / 2)
          << "the grip (" << x << ", " << y << ") lies outside its half of a " << width << " x "
          << picture.height() / 2 << " picture";
      EXPECT_GT(picture.at(x, y)[3], 0) << "nothing is held at the grip";
      int rises = 0;
      for (int up = y - 30; up > 0; --up) rises += picture.at(x, up)[3] > 0 ? 1 : 0;
      EXPECT_GT(rises, 0) << "nothing rises above the hand";
    }
    // The column the halves meet at: a weapon drawn across it would be cut in two.
    for (int y = 0; y < picture.height() / 2; ++y) {
      ASSERT_EQ(picture.at(half, y)[3], 0) << "drawn across the cut at row " << y;
      ASSERT_EQ(picture.at(half - 1, y)[3], 0) << "drawn across the cut at row " << y;
    }
  }
  EXPECT_GT(pictures, 0);
}

}  // namespace
