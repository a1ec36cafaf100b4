// The HUD skin lookup: which texture each character, costume and form finds
// in a frame class's tables, the barrage icons of the 30-piece skin, and the
// actor change event reaching every node of a tree once.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "game/ui/hud/hudskin.h"
#include "game/ui/uievent.h"
#include "game/ui/uiobject.h"

namespace {

using namespace Orrin::UI;

// A table whose entries only name their texture.
HudFrameTableSkin TextureOnlySkin(const HudSkinArt& art, HudSkinStore&) { return {nullptr, 0, art.texture}; }

HudBulletSkin BulletSkinOf(const HudSkinArt& art, HudSkinStore& store) {
  const SpriteFrameDef* frames = store.Frames({{&art.Piece(eHudPiece::ShotRevolverFrame), 5, -5, 0},
                                               {&art.Piece(eHudPiece::ShotRevolver), -30, 9, 0}});
  return {frames, 2, art.texture, art.rects, art.iconBase, art.rectCount};
}

struct LookupCase {
  HudSkinDomains domains;
  int32_t actorType;
  HudSkinQuery query;
  std::optional<int32_t> texture;  // none: the frame keeps its skin
};

TEST(HudSkinLookup, FindsTheTextureOfEachKeyDomain) {
  const HudSkinTable<HudFrameTableSkin> standard(HudSkinDomains::WithForm, TextureOnlySkin);
  const HudSkinTable<HudFrameTableSkin> easy(HudSkinDomains::WithoutForm, TextureOnlySkin);
  const auto W = HudSkinDomains::WithForm;
  const auto E = HudSkinDomains::WithoutForm;
  const LookupCase cases[] = {
      {W, 3, {}, std::nullopt},           // no table holds kind 3
      {W, 81, {}, 19},  {W, 2, {}, 22},   {W, 161, {}, 33}, {W, 163, {3, 1}, 42},
      {W, 45, {0, 0}, 18}, {W, 45, {1, 0}, 27}, {W, 45, {2, 0}, 25}, {W, 45, {3, 0}, 28},
      {W, 45, {4, 0}, std::nullopt},      // a costume outside 0..3 keeps the skin
      {W, 45, {-1, 0}, std::nullopt},
      {W, 72, {0, 0}, 35}, {W, 72, {0, 1}, 36}, {W, 72, {2, 2}, std::nullopt},
      {E, 72, {0, 1}, 35},                // the easy player frame has no form table
      {E, 72, {0, 0}, 35}, {E, 45, {1, 0}, 27}, {E, 45, {5, 0}, std::nullopt}, {E, 3, {}, std::nullopt},
      {E, 118, {}, 34},
      {W, 50, {}, 31},                    // Brisvane's own skin
      {W, 46, {}, std::nullopt}, {E, 46, {}, std::nullopt},  // Nalvetra has none: her frames keep theirs
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.actorType << " costume " << c.query.variant << " form "
                                    << c.query.form << (c.domains == E ? " easy" : ""));
    const HudFrameTableSkin* skin = (c.domains == W ? standard : easy).Find(c.actorType, c.query);
    ASSERT_EQ(skin != nullptr, c.texture.has_value());
    if (skin != nullptr) {
      EXPECT_EQ(skin->texture, *c.texture);
    }
  }
  EXPECT_EQ(standard.CharacterCount(), 17u);
  EXPECT_EQ(easy.CharacterCount(), 19u);
  EXPECT_TRUE(standard.HasFormTable());
  EXPECT_FALSE(easy.HasFormTable());
}

TEST(HudSkinLookup, BarrageIconsComeFromTheSkinsOwnEntries) {
  const HudSkinTable<HudBulletSkin> table(HudSkinDomains::WithForm, BulletSkinOf);
  const HudBulletSkin* wide = table.Find(HudCharacter::PlayerNevelisk, {});
  const HudBulletSkin* standard = table.Find(HudCharacter::Kelvane, {});
  ASSERT_NE(wide, nullptr);
  ASSERT_NE(standard, nullptr);
  EXPECT_EQ(wide->hudRectCount, kWideHudRectCount);
  EXPECT_EQ(standard->hudRectCount, kHudRectCount);
  for (int32_t slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(&wide->IconRect(slot, -1), &wide->hudRects[23 + slot]);
    EXPECT_EQ(&standard->IconRect(slot, -1), &standard->hudRects[18 + slot]);
  }
  // A behaviour that swaps its icons names the entry itself; one past the
  // table falls back to the slot's own icon.
  EXPECT_EQ(&standard->IconRect(1, 20), &standard->hudRects[20]);
  EXPECT_EQ(&standard->IconRect(1, kHudRectCount), &standard->hudRects[19]);
  // The pieces named in both enumerations are the same pictures.
  EXPECT_EQ(wide->hudRects[23].right - wide->hudRects[23].left, 45.0f);
  const HudSkinArt* extended = FindHudSkinArt(36);
  ASSERT_NE(extended, nullptr);
  EXPECT_EQ(extended->PieceIndex(eHudPiece::Extended), 9);
  EXPECT_EQ(extended->PieceIndex(eHudPiece::DialogFrameDeco1), -1);
  EXPECT_EQ(FindHudSkinArt(18)->PieceIndex(eHudPiece::Extended), -1);
  EXPECT_EQ(HudSkinArts().size(), 23u);
}

// A node counting the actor changes it saw.
class CountingNode : public UIObject {
 public:
  explicit CountingNode(bool shown) : UIObject(0, shown) {}
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override {
    if (event->GetTypeId() == EvtChangeActor::kTypeId) {
      ++seen;
      lastType = static_cast<const EvtChangeActor&>(*event).actorType;
    }
    return false;
  }
  int seen = 0;
  int32_t lastType = -1;
};

TEST(HudSkinLookup, ActorChangeSentToTheRootReachesEveryNodeOnce) {
  auto* root = new CountingNode(true);
  auto* hiddenGroup = new CountingNode(false);  // an inactive subtree
  auto* hiddenChild = new CountingNode(true);
  auto* fresh = new CountingNode(false);
  fresh->Activate();  // activated in this frame
  auto* plain = new CountingNode(true);
  hiddenGroup->AddChild(hiddenChild);
  root->AddChild(plain);
  root->AddChild(fresh);
  root->AddChild(hiddenGroup);
  root->BroadcastEvent(std::make_shared<EvtChangeActor>(45));
  for (CountingNode* node : {root, hiddenGroup, hiddenChild, fresh, plain}) {
    EXPECT_EQ(node->seen, 1);
    EXPECT_EQ(node->lastType, 45);
  }
  EXPECT_EQ(EvtChangeActor(1).GetTypeName(), "EvtChangeActor");
  delete root;
}

}  // namespace
