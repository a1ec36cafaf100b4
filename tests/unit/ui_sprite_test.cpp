// Sprite batches and the plain sprite: the geometry built from frames, the
// draw steps and state handed to the renderer, recolouring, and texture
// references.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/files/filesystem.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitree.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/ui_fixture.h"

namespace {

using namespace Orrin::UI;
using orrin::test::UITest;

// Left, top, right, bottom in texels. It starts away from the origin so that the source offset
// shows in the texture coordinates but must not show in the positions.
constexpr UvRect kRect64x32{16.0f, 8.0f, 80.0f, 40.0f};
constexpr UvRect kRect10x10{0.0f, 0.0f, 10.0f, 10.0f};

class UISpriteTest : public UITest {
 protected:
  // Entry 0 resolves to a 128 x 64 texture, the divisor for the coordinates below; the other
  // entries resolve to nothing unless a test sets them.
  UISpriteTest() {
    texture_.setSize(128, 64);
    store_.textures[store_.entry(0)] = &texture_;
  }
  // A sprite of entry 0 with one frame, built.
  UISprite* builtSprite(const SpriteFrameDef& frame) {
    UITextureHandle handle{store_.entry(0)};
    store_.retainTexture(handle.entry);  // the caller's reference, taken over
    // The caller owns the returned sprite, and the tests wrap it in a unique_ptr at once. The
    // constructor empties the handle, so the reference taken above now belongs to the sprite.
    auto* sprite = new UISprite(0, handle, frame);
    EXPECT_EQ(handle.entry, nullptr);
    sprite->Build();
    return sprite;
  }
  vx::null::NullTexture texture_{1};
};

TEST_F(UISpriteTest, OneQuadPerFrameWithMirroring) {
  struct Case {
    uint32_t flags;
    float u[4];
    float v[4];
  };
  // Vertices top-left, top-right, bottom-left, bottom-right.
  const float l = 16.0f / 128, r = 80.0f / 128, t = 8.0f / 64, b = 40.0f / 64;
  // Mirroring swaps texture coordinates only; the positions checked below are the same for each
  // flag.
  const Case cases[] = {
      {0, {l, r, l, r}, {t, t, b, b}},
      {FrameMirrorX, {r, l, r, l}, {t, t, b, b}},
      {FrameMirrorY, {l, r, l, r}, {b, b, t, t}},
      {FrameMirrorX | FrameMirrorY, {r, l, r, l}, {b, b, t, t}},  // half a turn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    std::unique_ptr<UISprite> sprite(builtSprite({&kRect64x32, 5.0f, 6.0f, c.flags}));
    const auto& v = sprite->Vertices();
    ASSERT_EQ(v.size(), 4u);
    // The frame's offset plus its size: 5 + 64 = 69 across and 6 + 32 = 38 down.
    const float xs[4] = {5, 69, 5, 69};
    const float ys[4] = {6, 6, 38, 38};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(v[i].position[0], xs[i]);
      EXPECT_EQ(v[i].position[1], ys[i]);
      EXPECT_EQ(v[i].position[2], 0.0f);
      EXPECT_EQ(v[i].position[3], 1.0f);
      EXPECT_FLOAT_EQ(v[i].texcoord[0], c.u[i]);
      EXPECT_FLOAT_EQ(v[i].texcoord[1], c.v[i]);
      EXPECT_EQ(v[i].color[3], 1.0f);
    }
    EXPECT_EQ(sprite->Indices(), (std::vector<uint16_t>{0, 3, 2, 0, 1, 3}));
    EXPECT_EQ(sprite->LocalRect().maxX - sprite->LocalRect().minX, 64.0f);
    EXPECT_EQ(sprite->LocalRect().maxY - sprite->LocalRect().minY, 32.0f);
  }
}

TEST_F(UISpriteTest, SeveralFramesTakeTheUnionOfTheirRectangles) {
  // The bounds join the source rectangles and leave out the frame offsets. The sources span 0 to
  // 80 and 0 to 40, hence 80 x 40; the placed quads would reach 20 + 64 = 84 across and only 32
  // down.
  const SpriteFrameDef frames[] = {{&kRect10x10, 0, 0, 0}, {&kRect64x32, 20, 0, 0}};
  UITextureHandle handle{};
  UISprite sprite(0, handle, frames, 2);
  sprite.Build();
  EXPECT_EQ(sprite.Vertices().size(), 8u);
  // The second quad repeats the first one's index pattern 0, 3, 2, 0, 1, 3 shifted by its four
  // vertices, so it begins 4, 7.
  EXPECT_EQ(sprite.Indices()[6], 4);
  EXPECT_EQ(sprite.Indices()[7], 7);
  EXPECT_EQ(sprite.LocalRect().maxX - sprite.LocalRect().minX, 80.0f);
  EXPECT_EQ(sprite.LocalRect().maxY - sprite.LocalRect().minY, 40.0f);
}

TEST_F(UISpriteTest, DrawRunsItsStepsInOrderAndRestoresTheState) {
  struct Case {
    int32_t source, destination;
    bool additive;
  };
  // Only the pair 5/2 adds the second blend call. The others match it in one half or neither, so
  // both halves must be tested.
  const Case cases[] = {{5, 2, true}, {5, 6, false}, {2, 2, false}, {6, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.source << "/" << c.destination);
    std::unique_ptr<UISprite> sprite(builtSprite({&kRect64x32, 0, 0, 0}));
    sprite->blend_[0] = c.source;
    sprite->blend_[1] = c.destination;
    // Drops calls recorded earlier, so that the list holds this one Draw.
    renderer_.calls.clear();
    sprite->Draw();
    // The order matters: the blend must be set before the triangles are drawn, and the last four
    // calls put blend, shader, world matrix and shader index back so that the next node starts
    // from a known state.
    std::vector<std::string> expected{"blend 2", "shaderIndex 0"};
    if (c.additive) expected.push_back("blend 3");
    for (const char* s : {"world identity", "texture 0 set", "drawIndexed 4 2", "blend 2", "shader none",
                          "world identity", "shaderIndex 0"}) {
      expected.push_back(s);
    }
    EXPECT_EQ(renderer_.calls, expected);
    EXPECT_EQ(renderer_.lastIndices, sprite->Indices());
  }
}

TEST_F(UISpriteTest, ColourAndAlphaRecolourOnlyOnAByteChange) {
  std::unique_ptr<UISprite> sprite(builtSprite({&kRect64x32, 0, 0, 0}));
  sprite->SetColor(1.0f, 0.0f, 0.0f);
  sprite->SetAlpha(0.5f);
  sprite->Draw();
  for (const auto& v : renderer_.lastVertices) {
    EXPECT_EQ(v.color[0], 1.0f);
    EXPECT_EQ(v.color[1], 0.0f);
    EXPECT_EQ(v.color[2], 0.0f);
    EXPECT_EQ(v.color[3], 0.5f);
  }
  // The comparison is on the colour cut down to bytes: 0.5 * 255 = 127.5 and 0.501 * 255 = 127.8
  // both give 127, so the vertices keep the exact 0.5. With 0.51 the product is 130.05, a new
  // byte, and the vertices take the new value.
  sprite->SetAlpha(0.501f);  // the same byte, 127
  sprite->Draw();
  EXPECT_EQ(renderer_.lastVertices[0].color[3], 0.5f);
  sprite->SetAlpha(0.51f);
  sprite->Draw();
  EXPECT_FLOAT_EQ(renderer_.lastVertices[0].color[3], 0.51f);
  // A rebuild recolours even at the same colour.
  sprite->SetQuadRect(0, 0, 0, 64, 64);
  sprite->Draw();
  // Vertex 3 is the bottom-right corner: 64 / 128 = 0.5 across and 64 / 64 = 1 down. The new
  // rectangle shows without a separate call to Build.
  EXPECT_FLOAT_EQ(renderer_.lastVertices[3].texcoord[0], 0.5f);
  EXPECT_FLOAT_EQ(renderer_.lastVertices[3].texcoord[1], 1.0f);
  EXPECT_EQ(renderer_.lastVertices[3].position[0], 64.0f);
}

TEST_F(UISpriteTest, WorldMatrixPlacesTheAnchoredQuad) {
  std::unique_ptr<UISprite> sprite(builtSprite({&kRect64x32, 0, 0, 0}));
  sprite->SetAnchor(UIObject::AnchorCentreMiddle);
  sprite->SetPosition(100.0f, 200.0f);
  sprite->Draw();
  const vx::Matrix m = renderer_.drawnWorld;
  // Multiplies a row vector by the matrix, so the translation is read from the fourth row.
  auto apply = [&](float x, float y) {
    return std::make_pair(x * m.m[0][0] + y * m.m[1][0] + m.m[3][0], x * m.m[0][1] + y * m.m[1][1] + m.m[3][1]);
  };
  EXPECT_EQ(apply(0, 0), std::make_pair(68.0f, 184.0f));  // (-32, -16) around the position
  EXPECT_EQ(apply(64, 32), std::make_pair(132.0f, 216.0f));
  // Scale, then rotation, then position.
  sprite->SetScale(2.0f, 1.0f);
  sprite->SetRotation(static_cast<float>(M_PI / 2));
  sprite->Draw();
  // The corner (64, 32) less the anchor (32, 16) is (32, 16). Scaling makes it (64, 16), the
  // quarter turn (-16, 64), and the position (84, 264). Turning before scaling would give (-32,
  // 32) instead, so the order is pinned.
  const auto [x, y] = [&] {
    const vx::Matrix r = renderer_.drawnWorld;
    return std::make_pair(64 * r.m[0][0] + 32 * r.m[1][0] + r.m[3][0], 64 * r.m[0][1] + 32 * r.m[1][1] + r.m[3][1]);
  }();
  EXPECT_NEAR(x, 100.0f - 16.0f, 1e-3);
  EXPECT_NEAR(y, 200.0f + 64.0f, 1e-3);
}

TEST_F(UISpriteTest, WithoutATextureEveryCoordinateIsZeroAndWhiteIsBound) {
  for (TextureEntry* entry : {static_cast<TextureEntry*>(nullptr), store_.entry(5)}) {  // none; unresolvable
    UITextureHandle handle{entry};
    UISprite sprite(0, handle, SpriteFrameDef{&kRect64x32, 0, 0, 0});
    sprite.Build();
    for (const auto& v : sprite.Vertices()) {
      EXPECT_EQ(v.texcoord[0], 0.0f);
      EXPECT_EQ(v.texcoord[1], 0.0f);
    }
    renderer_.calls.clear();
    sprite.Draw();
    // The fourth call, after blend, shader index and world matrix. The index holds only while the
    // sprite has its default blend, since an additive one would put another call in front.
    EXPECT_EQ(renderer_.calls[3], "texture 0 none");
  }
}

TEST_F(UISpriteTest, NoFramesMeansNoBoundsAndNoDraw) {
  std::vector<std::string> none;
  auto* root = new orrin::test::LoggingNode("root", &none, true, false);
  UITextureHandle handle{store_.entry(0)};
  root->AddChild(new UISprite(0, handle));
  UITree tree;
  tree.SetRoot(root);
  tree.Draw();
  // The sprite never reaches the draw list, so not even the state calls that open a Draw are made.
  EXPECT_TRUE(tree.GetDrawList().empty());
  EXPECT_TRUE(renderer_.calls.empty());
}

TEST_F(UISpriteTest, TexturesAreTakenOverRetainedAndReleased) {
  {
    std::unique_ptr<UISprite> sprite(builtSprite({&kRect64x32, 0, 0, 0}));
    // The held handle and the material's.
    EXPECT_EQ(store_.references[store_.entry(0)], 2);
    vx::null::NullTexture other(2);
    other.setSize(256, 256);
    store_.textures[store_.entry(1)] = &other;
    // Both references move to the new entry: the old count falls from 2 to 0 and the new one rises
    // to 2. Setting the same entry again below must leave it at 2.
    sprite->SetTexture(store_.entry(1));
    EXPECT_EQ(store_.references[store_.entry(0)], 0);
    EXPECT_EQ(store_.references[store_.entry(1)], 2);
    // Without a new Build the old coordinates stay.
    EXPECT_FLOAT_EQ(sprite->Vertices()[1].texcoord[0], 80.0f / 128);
    sprite->SetTexture(store_.entry(1));
    EXPECT_EQ(store_.references[store_.entry(1)], 2);
    sprite->Build();
    // The same texel 80 is now divided by the new width of 256, which only Build picks up.
    EXPECT_FLOAT_EQ(sprite->Vertices()[1].texcoord[0], 80.0f / 256);
  }
  EXPECT_EQ(store_.references[store_.entry(1)], 0);
}

TEST_F(UISpriteTest, FramesCopyTheRectangleAtConstruction) {
  UvRect rect{0, 0, 4, 4};
  UITextureHandle handle{};
  UISprite sprite(0, handle, SpriteFrameDef{&rect, 1, 2, FrameMirrorX});
  // The definition holds a pointer to the caller's rectangle; changing it afterwards must not
  // reach the frame, so callers may pass a short-lived one.
  rect.right = 100;
  ASSERT_EQ(sprite.frames_.size(), 1u);
  EXPECT_EQ(sprite.frames_[0].right, 4.0f);
  EXPECT_EQ(sprite.frames_[0].x, 1.0f);
  EXPECT_EQ(sprite.frames_[0].flags, FrameMirrorX);
  EXPECT_EQ(static_cast<uint32_t>(UISprite::kClassId), HashFnv1String("UISprite"));
}

}  // namespace

#include "game/resource/texturecontainer.h"
#include "support/fake_texture_source.h"

namespace {

// The sprite on the game's texture container: it sizes its coordinates by
// the loaded texture and gives back every reference it took.
TEST(UISpriteContainerTest, SpritesHoldAndReleaseContainerEntries) {
  orrin::test::FakeTextureSource source;
  source.fileCounts = {{13, 7}};
  CTextureContainer container;
  container.setSource(&source);
  ASSERT_TRUE(container.initialize());
  ASSERT_TRUE(container.addGroup(0, FileGroup::StatusEffects, false, 0));
  UIContainerTextureStore store(container);
  // Set by hand because this test has no fixture, and before the sprite exists, as the sprite
  // finds its texture and gives back references through these services.
  UIServices::getInstance().textures = &store;
  TextureEntry* entry = container.getTexture(0, 6, 0x22);  // loads at once
  ASSERT_NE(entry, nullptr);
  {
    UITextureHandle handle{entry};
    // Nothing is retained first, unlike in builtSprite: the reference that came with getTexture is
    // the one the sprite takes over.
    UISprite sprite(0, handle, SpriteFrameDef{&kRect64x32, 0, 0, 0});
    sprite.Build();
    EXPECT_EQ(entry->referenceCount.load(), 2);  // the sprite's and the material's
    // A 64 x 32 image of the full-size data has the logical size 32 x 16.
    EXPECT_FLOAT_EQ(sprite.InverseTextureWidth(), 1.0f / 32);
    EXPECT_FLOAT_EQ(sprite.InverseTextureHeight(), 1.0f / 16);
  }
  EXPECT_EQ(entry->referenceCount.load(), 0);
  // Cleared only after the sprite is gone, since its destructor still needs the store, and before
  // the local store and container go out of scope, so that no later test meets a dangling pointer.
  UIServices::getInstance() = {};
  container.finalize();
}

}  // namespace
