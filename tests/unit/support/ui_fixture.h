/*
 * Stands in for the UI's drawing, texture and sound back ends so that tests can check what was
 * asked of them. UITest::SetUp puts pointers to the fixture's own renderer and store into the
 * shared UIServices record, where code under test picks them up. Calls then pile up as text lines,
 * copied geometry and reference counts, which a test reads directly from public members. TearDown
 * empties the whole record, including services a derived fixture added. The sound player is not
 * installed by UITest; a fixture that wants it sets it after calling UITest::SetUp.
 */
#pragma once
// For tests of the UI toolkit: a renderer that records the calls a sprite
// batch makes, a texture store that counts references and resolves entries to
// textures of a chosen size, and a fixture that installs both as the UI's
// services and a node that logs its virtual operations.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/irenderer.h"
#include "game/ui/uiobject.h"
#include "game/ui/uiservices.h"
#include "vx/graphics/texture.h"

namespace orrin::test {

class RecordingUIRenderer final : public Orrin::Graphics::IOrrinRenderer {
 public:
  using QzResult = Orrin::QzResult;
  std::vector<std::string> calls;
  // Follows setFirstTransform even while quiet is set, whereas drawnWorld is a snapshot taken at
  // the draw, so a later reset to identity does not hide the matrix that was used.
  vx::Matrix world = vx::Matrix::identity();
  // The world matrix of the last drawIndexed.
  vx::Matrix drawnWorld = vx::Matrix::identity();
  // The pointer from the latest setTexture, whatever its slot; not owned, and null after a call
  // that unbinds.
  vx::Texture* texture = nullptr;
  // Geometry is copied, so it can still be inspected after the caller reuses or frees its buffers;
  // each recorded draw replaces the previous one.
  std::vector<Orrin::Graphics::Vertex48> lastVertices;
  std::vector<uint16_t> lastIndices;
  int lastTriangles = 0;
  // Records nothing (for frames that must not allocate).
  bool quiet = false;
  // What getSpriteDraw hands out (none unless a test sets one).
  Orrin::Graphics::IOrrinSpriteDraw* spriteDraw = nullptr;

  QzResult setBlendMode(int mode) override { return record("blend " + std::to_string(mode)); }
  QzResult setTexture(int slot, vx::Texture* t) override {
    texture = t;
    return record("texture " + std::to_string(slot) + (t ? " set" : " none"));
  }
  QzResult setShader(Orrin::Graphics::IOrrinShader* s) override { return record(s ? "shader set" : "shader none"); }
  QzResult setShaderByIndex(int index) override { return record("shaderIndex " + std::to_string(index)); }
  // A matrix equal to identity gets its own log text, so a test can tell a reset from a real
  // transform by the line alone.
  QzResult setFirstTransform(const vx::Matrix& m) override {
    world = m;
    return record(m == vx::Matrix::identity() ? "world identity" : "world");
  }
  QzResult drawIndexed(const Orrin::Graphics::Vertex48* v, int vertexCount, const uint16_t* idx,
                       int triangleCount) override {
    // Leaves before the vectors are filled, since assign may allocate; drawnWorld and the last*
    // members therefore keep the values of the last draw that was recorded.
    if (quiet) return Orrin::ResultOk;
    drawnWorld = world;
    lastVertices.assign(v, v + vertexCount);
    // The count is in triangles, not indices: a quad of 4 vertices and 2 triangles copies 6
    // indices and logs "drawIndexed 4 2".
    lastIndices.assign(idx, idx + triangleCount * 3);
    lastTriangles = triangleCount;
    return record("drawIndexed " + std::to_string(vertexCount) + " " + std::to_string(triangleCount));
  }

  // Not used by the UI.
  QzResult initialize() override { return Orrin::ResultOk; }
  QzResult finalize() override { return Orrin::ResultOk; }
  vx::GraphicsContext* getGraphicsContext() override { return nullptr; }
  vx::GraphicsDevice* getGraphicsDevice() override { return nullptr; }
  Orrin::Graphics::IOrrinSpriteDraw* getSpriteDraw() override { return spriteDraw; }
  QzResult clear(uint32_t) override { return Orrin::ResultOk; }
  QzResult beginFrame(vx::RenderTarget*, vx::DepthBuffer*) override { return Orrin::ResultOk; }
  QzResult endFrame() override { return Orrin::ResultOk; }
  QzResult present() override { return Orrin::ResultOk; }
  QzResult setRenderTarget(vx::RenderTarget*) override { return Orrin::ResultOk; }
  vx::RenderTarget* getRenderTarget() override { return nullptr; }
  Orrin::Graphics::IOrrinShader* getShader(int) override { return nullptr; }
  Orrin::Graphics::IOrrinShader* getCurrentShader() override { return nullptr; }
  vx::ViewRect getAspectViewport(float) override { return {}; }
  vx::ViewRect getViewport() override { return {}; }
  QzResult setViewport(const vx::ViewRect&) override { return Orrin::ResultOk; }
  void resetViewport() override {}
  vx::ViewRect getScissor() override { return {}; }
  QzResult setScissor(const vx::ViewRect&) override { return Orrin::ResultOk; }
  QzResult setProjection(const vx::Matrix&) override { return Orrin::ResultOk; }
  QzResult setThirdTransform(const vx::Matrix&) override { return Orrin::ResultOk; }
  QzResult setSecondTransform(const vx::Matrix&) override { return Orrin::ResultOk; }
  // Ignores its matrices: only setFirstTransform changes world.
  QzResult setTransforms(const vx::Matrix&, const vx::Matrix&, const vx::Matrix&) override { return Orrin::ResultOk; }
  // The getters return references, so they need a member that lives as long as the renderer, not a
  // temporary.
  const vx::Matrix& getProjection() override { return identity_; }
  const vx::Matrix& getThirdTransform() override { return identity_; }
  const vx::Matrix& getSecondTransform() override { return identity_; }
  const vx::Matrix& getFirstTransform() override { return world; }
  // Equals world because the other transforms are always reported as identity.
  const vx::Matrix& getCombinedTransform() override { return world; }
  uint16_t nextDepth() override { return 0; }
  QzResult skipDepth(uint16_t) override { return Orrin::ResultOk; }
  QzResult drawQuad(const Orrin::Graphics::Vertex48*) override { return Orrin::ResultOk; }
  vx::NativeWindowHandle getWindowHandle() override { return {}; }
  void setCanvasSize(uint16_t, uint16_t) override {}
  uint8_t nextView() override { return 0; }
  uint8_t getViewIndex() override { return 0; }

 private:
  // Every path reports success, so tests using this renderer never enter a caller's error
  // handling.
  QzResult record(std::string call) {
    if (quiet) return Orrin::ResultOk;
    calls.push_back(std::move(call));
    return Orrin::ResultOk;
  }
  vx::Matrix identity_ = vx::Matrix::identity();
};

// Entries are opaque addresses handed out by entry(i), never read; each
// resolves to the texture given to it, or to nothing. getTexture hands out
// the entry placed at (group, index), with a reference.
class CountingTextureStore final : public Orrin::UI::IUITextureStore {
 public:
  // i must be 0 to 7, the size of slots_. The same i always gives the same pointer, so it works as
  // a key in the maps below.
  TextureEntry* entry(int i) { return reinterpret_cast<TextureEntry*>(&slots_[i]); }
  // Net count per entry: a getTexture, a retain and a release leave 1. Zero means balanced, and a
  // negative value means more releases than references taken.
  std::map<TextureEntry*, int> references;
  std::map<TextureEntry*, vx::Texture*> textures;
  std::map<std::pair<int32_t, int32_t>, TextureEntry*> addresses;
  std::vector<std::string> requests;

  TextureEntry* getTexture(int32_t group, int32_t index, uint8_t flags) override {
    // Logged before the lookup, so requests that find nothing appear too. The flags show up only
    // here and do not affect which entry is found: (3, 8, 0) logs "3,8,0".
    requests.push_back(std::to_string(group) + "," + std::to_string(index) + "," + std::to_string(flags));
    auto it = addresses.find({group, index});
    if (it == addresses.end()) return nullptr;
    retainTexture(it->second);
    return it->second;
  }

  void retainTexture(TextureEntry* entry) override {
    if (entry != nullptr) ++references[entry];
  }
  void releaseTexture(TextureEntry* entry) override {
    if (entry != nullptr) --references[entry];
  }
  vx::Texture* resolveTexture(TextureEntry* entry) override {
    // Uses find, not operator[], so asking about an unknown entry adds nothing to the map; the
    // reference count is untouched as well.
    auto it = textures.find(entry);
    return it == textures.end() ? nullptr : it->second;
  }

 private:
  int slots_[8] = {};
};

class UITest : public ::testing::Test {
 protected:
  void SetUp() override {
    Orrin::UI::UIServices::getInstance().renderer = &renderer_;
    Orrin::UI::UIServices::getInstance().textures = &store_;
  }
  // Anything that still needs the services must be gone before this runs, which is why
  // TitleTreeTest resets its tree first.
  void TearDown() override { Orrin::UI::UIServices::getInstance() = {}; }

  RecordingUIRenderer renderer_;
  CountingTextureStore store_;
};

// Records the sound effects and voices played.
class RecordingSoundPlayer final : public Orrin::UI::IUISoundPlayer {
 public:
  void playSe(int32_t id) override { played.push_back(id); }
  void playVoice(int32_t id) override { voices.push_back(id); }
  // Stopping does not remove the id from voices: playing and then stopping voice 5 leaves 5 in
  // both lists.
  void stopVoice(int32_t id) override { stoppedVoices.push_back(id); }
  std::vector<int32_t> played;
  std::vector<int32_t> voices;
  std::vector<int32_t> stoppedVoices;
};

// A node that appends "<name>:<operation>" to a shared log and has bounds of
// 10 x 10 unless told otherwise.
class LoggingNode : public Orrin::UI::UIObject {
 public:
  // The log is borrowed and must outlive the node's last logged call; null turns logging off.
  // Several nodes can share one log, which then shows the order of calls across them.
  LoggingNode(std::string name, std::vector<std::string>* log, bool shown = true, bool bounded = true)
      : UIObject(0, shown), name_(std::move(name)), log_(log) {
    if (bounded) LocalRect() = {0.0f, 0.0f, 10.0f, 10.0f};
  }
  ~LoggingNode() override = default;

  // These overrides only log and do not call the base versions, so whatever UIObject does in them
  // is replaced.
  void Build() override { add("Build"); }
  void OnDestroy() override { add("OnDestroy"); }
  void OnTreeBuilt() override { add("OnTreeBuilt"); }
  void Start() override { add("Start"); }
  void Update(float) override { add("Update"); }
  void OnActivate() override { add("OnActivate"); }
  void OnDeactivate() override { add("OnDeactivate"); }
  void OnEnterScreen() override { add("OnEnterScreen"); }
  void OnLeaveScreen() override { add("OnLeaveScreen"); }
  void PrepareDraw() override { add("PrepareDraw"); }
  void Draw() override { add("Draw"); }

  const std::string& name() const { return name_; }

 private:
  void add(const char* op) {
    if (log_ != nullptr) log_->push_back(name_ + ":" + op);
  }
  std::string name_;
  std::vector<std::string>* log_;
};

}  // namespace orrin::test
