/*
 * Draws one frame of a dungeon floor without a running game and writes it as a PNG. The graphics
 * system is brought up first, then the renderer, the archives and the textures, and only then the
 * floor, its actors and a fixed camera; the map and the actors fill one render queue, which is
 * sorted, drawn and read back. The status starts at 1 and becomes 0 only once the file is written.
 * Teardown order matters, since the map, the object manager and the renderer hold pointers to
 * things with shorter or separate lives.
 */
#include "play/playframe.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/graphics/spritedraw.h"
#include "game/actor/actor.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/visualdimness.h"
#include "game/files/zepharchive.h"
#include "game/map/layers/maplayer.h"
#include "game/render/renderqueue.h"
#include "game/resource/archivetexturesource.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"
#include "play/playactors.h"
#include "play/samplefloor.h"
#include "platform/gl/glgraphicsdevice.h"
#include "vx/archive/archivesystem.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/rendertarget.h"
#include "vx/graphics/resourcebuffer.h"
#include "vx/graphics/texture.h"
#include "vx/platform/backends.h"
#include "vx/rendering/renderer.h"
#include "vx/system/applicationsettings.h"

namespace {

// These size the camera, the render target, the readback check and the PNG alike, so they must be
// changed here and not in one of those places.
constexpr int Width = 1280;
constexpr int Height = 720;

// The window shows no alpha (the target's only records the last blended
// draw), so the picture is written as the colours alone.
bool writeOpaquePng(const std::string& path, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> rgb(rgba.size() / 4 * 3);
  // The source steps by four bytes and the output by three: the pixel at 8 goes to 6, and its
  // fourth byte is skipped. The PNG call below reads Width x Height pixels, so the caller checks
  // the size first.
  for (size_t i = 0, o = 0; i + 3 < rgba.size(); i += 4, o += 3) std::copy_n(&rgba[i], 3, &rgb[o]);
  return stbi_write_png(path.c_str(), Width, Height, 3, rgb.data(), Width * 3) != 0;
}

// Container groups in number order, as the game registers them: (file
// group, with subgroups, base entry).
// The player's start, or the first room's middle when that is no ground.
Orrin::Primitive::QzPoint ViewPoint(const SampleFloor& sample, CDungeonMap& map) {
  int32_t x = 0, y = 0;
  sample.Desc().GetPlayerPoint(x, y);
  const CCell* cell = map.GetCell(x, y);
  // A point without a cell counts as no ground too. With no rooms to fall back on, the start is
  // used as it is.
  if ((!cell || !cell->IsFloor()) && map.GetRoomCount() > 0) {
    const DungeonRoom& room = map.GetRoom(0);
    return {(room.left + room.right) / 2, (room.top + room.bottom) / 2};
  }
  return {x, y};
}

// Owns the framework and the renderer built on it, so that each way out of Draw, early returns
// included, takes them down in the right order.
struct Engine {
  vx::Renderer framework;
  Orrin::Graphics::QzRenderer* renderer = nullptr;
  ~Engine() {
    // The queue goes first, then the renderer, which was given a pointer to the framework, and the
    // framework last. The renderer is null when Start failed before creating it.
    framework.getQueue().reset();
    if (renderer) {
      renderer->finalize();
      renderer->release();
    }
    framework.finalize();
  }
  bool Start() {
    vx::ApplicationSettings settings;
    settings.transientCommandBufferSize = 8 << 20;
    settings.dynamicVertexBufferSize = 4 << 20;
    settings.dynamicIndexBufferSize = 1 << 20;
    if (!framework.initialize(settings)) return false;
    renderer = Orrin::Graphics::QzRenderer::createRenderer();
    renderer->setFrameworkRenderer(&framework);
    return renderer->initialize() == Orrin::ResultOk;
  }
};

int Draw(int32_t dungeon, int32_t floor, uint32_t seed, const std::string& path, FrameActors which) {
  vx::GraphicsDevice* device = vx::GraphicsSystem::getInstance()->getGraphicsDevice();
  vx::GraphicsContext* context = vx::GraphicsSystem::getInstance()->getGraphicsContext(0);
  Engine engine;
  if (!engine.Start()) {
    std::fprintf(stderr, "orrin-play: the renderer does not start\n");
    return 1;
  }
  if (!vx::ArchiveSystem::create()) {
    std::fprintf(stderr, "orrin-play: the archive system does not start\n");
    return 1;
  }
  // The factory must be registered before the mount, which asks for it by the name
  // "ZEPHFileSystem".
  vx::ArchiveSystem::get()->registerFactory(std::make_unique<ZEPHFileSystemArchiveFactory>());
  vx::ArchiveSystem::get()->mount(u"", u"dummy", u"ZEPHFileSystem");
  ArchiveTextureSource source(device);
  CTextureContainer container;
  container.setSource(&source);
  if (!container.initialize()) {
    std::fprintf(stderr, "orrin-play: the texture container does not start\n");
    return 1;
  }
  if (!addTextureGroups(container)) {
    std::fprintf(stderr, "orrin-play: the texture groups cannot be added\n");
    return 1;
  }
  // The inner block ends the sample floor's life before the object manager, the container and the
  // archives it draws on are taken down.
  int status = 1;
  {
    Orrin::Graphics::IOrrinSpriteDraw* sprites = engine.renderer->getSpriteDraw();
    const MapLayerServices services{sprites, &container};
    SampleFloor sample;
    sample.SetTextures(&container);
    sample.SetLayerServices(&services);
    std::string error;
    CGameObjManager* objects = CGameObjManager::GetInstance();
    CDungeonMap& map = sample.Map();
    // A floor that does not open only skips the drawing; the cleanup below still runs and the
    // status stays 1.
    if (!sample.Open(dungeon, floor, seed, error)) {
      std::fprintf(stderr, "orrin-play: %s\n", error.c_str());
    } else {
      objects->Initialize(&map);
      const auto p = ViewPoint(sample, map);
      std::vector<CActor*> actors;
      // With neither samples nor floor enemies asked for, the list is empty and counts as placed.
      const std::vector<SampleActor> samples = which == FrameActors::Samples       ? SampleActorSet()
                                               : which == FrameActors::FloorEnemies ? FloorEnemySamples(sample.Desc())
                                                                                    : std::vector<SampleActor>{};
      const bool placed = samples.empty() || PlaceSampleActors(*objects, map, container, p, samples, actors);
      // The map needs a viewer in any case: the first sample actor, or, with none, an actor made
      // for it and put into the view point's cell below.
      CActor* viewer = actors.empty() ? objects->CreateActor(0, 45, 0, 1, 0) : actors.front();
      map.SetViewer(viewer);
      if (actors.empty()) map.SetGameObjCell(p.x, p.y, viewer);
      CDungeonCamera camera;
      camera.Setup(CDungeonCamera::Fixed, Width, Height, nullptr);
      // Cells are 100 units wide, and the 50 aims at the middle: cell 3 gives 350.
      camera.SetPosition(static_cast<float>(p.x * 100 + 50), static_cast<float>(p.y * 100 + 50));
      map.SetCamera(&camera);
      map.MarkExplored(p, nullptr);
      map.SetViewTarget(viewer);
      if (map.GetVisualDimness()) map.GetVisualDimness()->Reset();
      map.InvalidateMiniMap();

      auto target = device->createRenderTarget(1, Width, Height, vx::PixelFormat::R8G8B8A8_UNORM);
      Orrin::Graphics::QzRenderQueue queue;
      engine.renderer->beginFrame(target.get(), nullptr);
      engine.renderer->clear(0xFF000000);
      sprites->begin();
      map.QueueDraw(queue, camera, sprites);
      QueueSampleActors(actors, queue, sprites, camera.GetCorner());
      // Map and actors share the queue, so sorting has to wait until both are in it; sorted apart,
      // actors could not fall between the map's layers. Drawing stays between the sprite drawer's
      // begin and end.
      queue.Sort();
      queue.Draw();
      sprites->end();
      engine.renderer->endFrame();
      engine.renderer->present();
      // The flush comes before the readback, so the frame's commands are handed over before its
      // pixels are asked for.
      engine.framework.flush();
      queue.Clear();
      vx::SurfaceBuffer* surface = target->getTexture()->getSurface(0, 0);
      std::vector<uint8_t> pixels(surface ? surface->getSize() : 0);
      if (surface) surface->readRange(context, 0, pixels.size(), pixels.data());
      // A failed placement is reported only here, after the frame, so that it passes through the
      // same cleanup as a good one, and no picture is written.
      if (!placed) {
        std::fprintf(stderr, "orrin-play: the sample actors could not be placed\n");
      } else if (pixels.size() != static_cast<size_t>(Width) * Height * 4) {
        std::fprintf(stderr, "orrin-play: the frame could not be read back\n");
      } else if (!writeOpaquePng(path, pixels)) {
        std::fprintf(stderr, "orrin-play: %s cannot be written\n", path.c_str());
      } else {
        status = 0;
      }
      // The camera is a local of this block, and the viewer is about to be released with the other
      // objects, so the map must let go of both first.
      map.SetCamera(nullptr);
      map.SetViewer(nullptr);
      objects->ReleaseAll(false);
    }
    map.ClearFloor();
  }
  CGameObjManager::DestroyInstance();
  container.finalize();
  vx::ArchiveSystem::destroy();
  return status;
}

}  // namespace

int WritePlayFrame(int32_t dungeon, int32_t floor, uint32_t seed, const std::string& path, FrameActors actors) {
  // The device factory is set before the graphics system is initialized and cleared again after it
  // is destroyed, so the setting does not outlast this call.
  vx::backends().createGraphicsDevice = [] { return std::make_unique<vx::gl::GLGraphicsDevice>(); };
  vx::GraphicsSystem::createInstance();
  int status = 1;
  if (vx::GraphicsSystem::getInstance()->initialize(u"Auto") != 0) {
    std::fprintf(stderr, "orrin-play: no GL device\n");
  } else {
    // All that Draw builds on the device is gone when it returns, which has to be before
    // destroyInstance.
    status = Draw(dungeon, floor, seed, path, actors);
  }
  vx::GraphicsSystem::destroyInstance();
  vx::backends().createGraphicsDevice = nullptr;
  return status;
}
