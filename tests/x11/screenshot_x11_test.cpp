// A screenshot of the whole program on a real X server: the frame is cleared
// through the renderer, the screenshot is requested from the game object, and
// the file must decode to the frame's pixels with the gamma chunk in place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <stb_image.h>
#include <zlib.h>

#include "platform/gl/glgraphicsdevice.h"
#include "platform/sdl/sdlapplication.h"
#include "support/files.h"
#include "support/run_folder.h"
#include "support/temp_dir.h"
#include "vx/graphics/depthbuffer.h"
#include "vx/graphics/rendertarget.h"
#include "vx/platform/backends.h"
#include "vx/rendering/renderer.h"
#include "vx/system/framework.h"
#include "vx/system/logging.h"

namespace {

using orrin::test::readBytes;

// The three values differ, so swapped colour channels would fail the pixel checks.
constexpr uint8_t kRed = 200, kGreen = 100, kBlue = 30;

// Clears every frame to one colour, asks for a screenshot in frame 3 and
// closes the window in frame 6.
class ClearingFramework : public vx::Framework {
 public:
  ClearingFramework() : Framework(-1) {}
  // The window closes three frames after the request, and each frame has the same colour, so the
  // expected pixels don't depend on which frame is captured.
  void update() override {
    ++frames_;
    if (frames_ == 3) requestScreenshot();
    if (frames_ == 6) requestClose();
  }
  void render(vx::GraphicsContext*, vx::RenderTarget* backBuffer, vx::DepthBuffer* depthBuffer) override {
    vx::Renderer* renderer = vx::Renderer::getInstance();
    if (renderer == nullptr || backBuffer == nullptr) return;
    vx::RenderTarget* targets[] = {backBuffer};
    renderer->setRenderTargets(0, 1, targets, depthBuffer);
    const vx::Texture* texture = backBuffer->getTexture();
    if (texture == nullptr) return;
    // The size comes from the back buffer itself, not from the configured 320x180, so it follows
    // the size really in use.
    renderer->setViewport(0, {0, 0, float(texture->getWidth()), float(texture->getHeight())});
    renderer->clear(0, 0, vx::Color::fromBytes(kRed, kGreen, kBlue, 255));
  }

 private:
  int frames_ = 0;
};

// PNG stores its integers with the highest byte first: 00 00 B1 8E reads as 0xB18E, which is
// 45454. The casts come before the shifts because a byte would otherwise be promoted to a signed
// int, which a shift by 24 can overflow.
uint32_t bigEndian(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

TEST(ScreenshotX11, TheSavedFileHoldsTheFramesPixelsWithGammaAndValidChunks) {
  orrin::test::TempDir dir;
  orrin::test::RunFolder run;
  run.enter(dir.path());
  {
    // The temporary stream closes at the end of its statement, so the file is complete before
    // runProcess starts. The title "Shots" is also the folder name under "My Games" used below;
    // change them together.
    std::ofstream(dir.path() + "/run/appconf.json") << R"({"system": {"title": "Shots"},
      "graphics": {"api": "Auto", "normalModeWidth": 320, "normalModeHeight": 180, "boostModeWidth": 1920,
                   "boostModeHeight": 1080, "enableVsync": false, "framerate": 60},
      "audio": {"api": "Auto"}, "input": {"api": "Auto"},
      "renderer": {"transientCommandBufferSize": "4*1024*1024", "dynamicVertexBufferSize": "4*1024*1024",
                   "dynamicIndexBufferSize": "1024*1024"}})";
    const std::string prefs = dir.path() + "/data/My Games/Shots";
    // An ofstream creates no folders, so this one must exist before the file is opened.
    std::filesystem::create_directories(prefs);
    std::ofstream(prefs + "/userprefs.json") << R"({"screenShotDir": "shots"})";
  }

  vx::Backends& backends = vx::backends();
  // The backends are shared by the whole test program: they are cleared here so nothing set
  // earlier remains, and again after the run so these factories don't reach later tests.
  backends = vx::Backends{};
  backends.createFramework = [] { return std::make_unique<ClearingFramework>(); };
  backends.createApplication = [] { return std::make_unique<vx::sdl::SdlApplication>(); };
  backends.createWindow = vx::sdl::SdlApplication::createWindow;
  backends.createGraphicsDevice = [] { return std::make_unique<vx::gl::GLGraphicsDevice>(); };
  const vx::WString args[] = {u"orrin"};
  EXPECT_EQ(vx::runProcess(1, args), 0);
  backends = vx::Backends{};
  run.restore();

  // A relative folder from userprefs.json lies in the preferences folder.
  const std::filesystem::path shots = dir.path() + "/data/My Games/Shots/shots";
  std::vector<std::filesystem::path> files;
  // directory_iterator throws on a missing folder; with this check, a run that saved nothing fails
  // at the count below instead.
  if (std::filesystem::is_directory(shots)) {
    for (const auto& entry : std::filesystem::directory_iterator(shots)) files.push_back(entry.path());
  }
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].extension(), ".png");
  // The name is expected to vary with the time, so only its length is compared with a sample name.
  EXPECT_EQ(files[0].filename().string().size(), std::string("2024-03-05_070809.png").size());

  const std::vector<uint8_t> png = readBytes(files[0]);
  ASSERT_GT(png.size(), 8u);
  // Every chunk's CRC is valid; IHDR says 8-bit RGB; gAMA holds 45454.
  bool sawGamma = false;
  // Chunks start after the 8-byte signature. Each has 4 bytes of length, 4 of type, the data and 4
  // of CRC, so 12 bytes besides its data. An IHDR at 8 with 13 data bytes puts the next chunk at 8
  // + 12 + 13 = 33.
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = bigEndian(&png[at]);
    // This must come before the CRC is read, since a wrong length would lead past the end of the
    // buffer.
    ASSERT_LE(at + 12 + length, png.size());
    const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
    // The CRC covers the type and the data but not the length field, hence the start at +4 and the
    // 4 extra bytes.
    const uint32_t crc = uint32_t(crc32(0, &png[at + 4], 4 + length));
    EXPECT_EQ(crc, bigEndian(&png[at + 8 + length])) << type;
    if (type == "IHDR") {
      // IHDR's data starts at +8 with width and height, 4 bytes each, so the bit depth is data
      // byte 8 and the colour type data byte 9.
      EXPECT_EQ(png[at + 8 + 8], 8);  // bit depth
      EXPECT_EQ(png[at + 8 + 9], 2);  // colour type RGB
    }
    if (type == "gAMA") {
      sawGamma = true;
      EXPECT_EQ(bigEndian(&png[at + 8]), 45454u);
    }
    at += 12 + length;
  }
  EXPECT_TRUE(sawGamma);

  int width = 0, height = 0, channels = 0;
  // The last argument makes stb_image return 3 bytes per pixel whatever the file holds; channels
  // receives the file's own count.
  stbi_uc* pixels = stbi_load_from_memory(png.data(), int(png.size()), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
  // Two opposite corners and the centre. In a 320x180 image the last corner is (319, 179), at byte
  // (179 * 320 + 319) * 3 = 172797, the final pixel of 172800 bytes.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{width - 1, height - 1}, std::pair{width / 2, height / 2}}) {
    const stbi_uc* p = pixels + (size_t(y) * size_t(width) + size_t(x)) * 3;
    EXPECT_EQ(p[0], kRed) << x << "," << y;
    EXPECT_EQ(p[1], kGreen) << x << "," << y;
    EXPECT_EQ(p[2], kBlue) << x << "," << y;
  }
  stbi_image_free(pixels);
}

}  // namespace
