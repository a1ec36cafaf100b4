#pragma once
// A framework movie player whose answers the test sets: what open returns,
// the playback time, whether a picture is there, and (optionally) luma and
// chroma textures of one still picture. It records the calls it gets, in
// order, so a test can check what the game's movie player asked of it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vx/graphics/graphicscontext.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/texture.h"
#include "vx/movie/avplayer.h"
#include "vx/text/encoding.h"

namespace orrin::test {

class ScriptedAvPlayer : public vx::AvPlayer {
 public:
  bool open(vx::WStringView path, bool loop, double loopStart) override {
    calls.push_back("open");
    openedPath = vx::WString(path);
    openedLoop = loop;
    openedLoopStart = loopStart;
    return opens;
  }
  void close() override {
    calls.push_back("close");
    playing = false;
  }
  void play() override {
    calls.push_back("play");
    playing = true;
  }
  void stop() override {
    calls.push_back("stop");
    playing = false;
  }
  bool isPlaying() const override { return playing; }
  int64_t getTime() const override { return time; }
  bool updateTexture() override { return picture; }
  vx::Texture* getLumaTexture() const override { return luma.get(); }
  vx::Texture* getChromaTexture() const override { return chroma.get(); }
  void getQuad(vx::MovieQuad& out, float width, float height) const override {
    out = vx::computeMovieQuad(width_, height_, width, height);
  }
  void setVolume(float v) override {
    calls.push_back("setVolume");
    volumes.push_back(v);
  }

  // One still picture of w x h as the player's two R8 textures: luma (w x h
  // bytes) and chroma (w/2 x h bytes, the U rows above the V rows).
  bool makePicture(vx::GraphicsDevice& device, vx::GraphicsContext* context, uint32_t w, uint32_t h,
                   const std::vector<uint8_t>& lumaBytes, const std::vector<uint8_t>& chromaBytes) {
    vx::TextureDesc desc;
    desc.type = vx::TextureType::Texture2D;
    desc.format = vx::PixelFormat::R8_UNORM;
    desc.usage = vx::ResourceUsage::GpuRead | vx::ResourceUsage::CpuWrite;
    desc.depth = desc.mipLevels = desc.arraySize = 1;
    desc.width = w;
    desc.height = h;
    luma = device.createTexture(0, desc);
    desc.width = w / 2;
    chroma = device.createTexture(0, desc);
    if (!luma || !chroma) return false;
    luma->getSurface(0, 0)->writeRange(context, 0, lumaBytes.size(), lumaBytes.data());
    chroma->getSurface(0, 0)->writeRange(context, 0, chromaBytes.size(), chromaBytes.data());
    width_ = w;
    height_ = h;
    return true;
  }
  // The same of one Y'CbCr value (h even).
  bool makePicture(vx::GraphicsDevice& device, vx::GraphicsContext* context, uint32_t w, uint32_t h, uint8_t y,
                   uint8_t u, uint8_t v) {
    std::vector<uint8_t> chromaBytes(static_cast<size_t>(w / 2) * h, u);
    std::fill(chromaBytes.begin() + static_cast<std::ptrdiff_t>(chromaBytes.size() / 2), chromaBytes.end(), v);
    return makePicture(device, context, w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h, y), chromaBytes);
  }

  // The answers.
  bool opens = true;
  bool picture = false;
  int64_t time = 0;  // microseconds
  std::shared_ptr<vx::Texture> luma;
  std::shared_ptr<vx::Texture> chroma;

  // What was asked.
  std::vector<std::string> calls;
  std::vector<float> volumes;
  vx::WString openedPath;
  bool openedLoop = false;
  double openedLoopStart = -1.0;
  bool playing = false;

 private:
  uint32_t width_ = 16;
  uint32_t height_ = 9;
};

}  // namespace orrin::test
