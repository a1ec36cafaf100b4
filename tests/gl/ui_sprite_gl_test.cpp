// UI sprites through the engine renderer on GL: a tree's sprites land where
// their anchors, rotation and scale put them, in depth order, faded by their
// parent's alpha.
#include <gtest/gtest.h>

#include <numbers>

#include "game/ui/uisprite.h"
#include "game/ui/uitree.h"
#include "support/engine_gl.h"
#include "support/ui_fixture.h"

namespace {

using namespace Orrin::UI;
using orrin::test::Rgba;

// Entry 0 resolves to a red texture, entry 1 to a green one.
class UISpriteGL : public orrin::test::EngineGLTest {
 protected:
  void SetUp() override {
    EngineGLTest::SetUp();
    red_ = solidTexture({255, 0, 0, 255}, 64, 32);
    green_ = solidTexture({0, 255, 0, 255}, 64, 32);
    store_.textures[store_.entry(0)] = red_.get();
    store_.textures[store_.entry(1)] = green_.get();
    UIServices::getInstance().renderer = renderer_;
    UIServices::getInstance().textures = &store_;
  }
  void TearDown() override {
    UIServices::getInstance() = {};
    EngineGLTest::TearDown();
  }
  UISprite* sprite(int entry, float x, float y) {
    static constexpr UvRect kWhole{0, 0, 64, 32};
    UITextureHandle handle{store_.entry(entry)};
    auto* s = new UISprite(0, handle, SpriteFrameDef{&kWhole, 0, 0, 0});
    s->SetPosition(x, y);
    return s;
  }
  orrin::test::CountingTextureStore store_;
  std::shared_ptr<vx::Texture> red_;
  std::shared_ptr<vx::Texture> green_;
};

TEST_F(UISpriteGL, SpritesOfATreeLandWhereTheirTransformsPutThem) {
  auto target = makeTarget(1280, 720);
  auto* root = new UIObject(0, true);
  UISprite* centred = sprite(0, 200, 200);
  centred->SetAnchor(UIObject::AnchorCentreMiddle);  // (168, 184) to (232, 216)
  UISprite* turned = sprite(0, 600, 100);
  turned->SetRotation(std::numbers::pi_v<float> / 2);  // (568, 100) to (600, 164)
  turned->SetScale(1.0f, 1.0f);
  UISprite* above = sprite(1, 180, 190);  // green over the centred red one
  above->SetDepth(1.0f);
  root->AddChild(above);
  root->AddChild(turned);
  root->AddChild(centred);
  UITree tree;
  tree.SetRoot(root);
  tree.Update(0.0f);
  frame(*target, [&] { tree.Draw(); });
  expectNear(at(170, 186), {255, 0, 0, 255}, 0);
  expectNear(at(230, 214), {0, 255, 0, 255}, 0);
  expectNear(at(166, 200), {0, 0, 0, 255}, 0);
  expectNear(at(570, 160), {255, 0, 0, 255}, 0);
  expectNear(at(605, 120), {0, 0, 0, 255}, 0);
  expectNear(at(580, 98), {0, 0, 0, 255}, 0);

  // A parent at alpha 0.5 fades its child by half.
  root->SetAlpha(0.5f);
  frame(*target, [&] { tree.Draw(); });
  expectNear(at(170, 186), {128, 0, 0, 128}, 2);  // the target keeps the blended alpha too
}

}  // namespace
