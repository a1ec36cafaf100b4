#pragma once
// The graphics adapters, their outputs (displays) and each output's display
// modes, gathered once when the device starts. The device lives on the first
// adapter; a window's swap chain takes the size of a mode of the first output
// of the first adapter, so the rules below decide back-buffer sizes:
//   - only modes of at least 1280x720 are kept;
//   - modes are listed in ascending order (width, height, refresh rate);
//   - an output without a kept mode is dropped; an adapter stays without outputs.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vx/graphics/pixelformat.h"

namespace vx {

struct RefreshRate {
  uint32_t numerator = 0;
  uint32_t denominator = 0;

  friend bool operator==(const RefreshRate&, const RefreshRate&) = default;
};

// A display mode of an output, laid out as the 28-byte mode record the
// swap chain takes its size from.
struct DisplayModeDesc {
  uint32_t width = 0;
  uint32_t height = 0;
  RefreshRate refreshRate;
  DXGIFormat format = DXGIFormat::R8G8B8A8_UNORM;
  uint32_t scanlineOrdering = 0;
  uint32_t scaling = 0;

  // Refresh rate in hertz; 0 when unknown.
  double refreshHz() const {
    return refreshRate.denominator ? double(refreshRate.numerator) / double(refreshRate.denominator) : 0.0;
  }
  friend bool operator==(const DisplayModeDesc&, const DisplayModeDesc&) = default;
};
static_assert(sizeof(DisplayModeDesc) == 28);

inline constexpr uint32_t MinimumModeWidth = 1280;
inline constexpr uint32_t MinimumModeHeight = 720;

// What the platform reports for one display.
struct DisplayInfo {
  std::string name;
  // The current desktop mode; 0x0 when the display has no real size (a
  // headless driver), which stands for the virtual display size.
  DisplayModeDesc desktop;
  // The modes the system lists, in any order.
  std::vector<DisplayModeDesc> modes;
};

// The size a display without a real size stands for: VX_VIRTUAL_DISPLAY=WxH,
// else 1920x1080.
void virtualDisplaySize(uint32_t& width, uint32_t& height);

// The mode list of one display: the listed modes together with the standard
// sizes 1280x720, 1366x768, 1600x900, 1920x1080, 2560x1440, 3200x1800 and
// 3840x2160 that fit within the desktop (at the desktop's refresh rate),
// without modes below 1280x720 and without duplicates, in ascending order.
// Compositors list only the desktop mode, hence the standard sizes.
std::vector<DisplayModeDesc> buildDisplayModeList(const DisplayInfo& display);

class DisplayOutput {
 public:
  explicit DisplayOutput(std::string name) : name_(std::move(name)) {}

  // Fills the mode list from the display; true when at least one mode was kept.
  bool enumerateDisplayModes(const DisplayInfo& display);

  const std::string& getName() const { return name_; }
  const std::vector<DisplayModeDesc>& getModes() const { return modes_; }

 private:
  std::string name_;
  std::vector<DisplayModeDesc> modes_;
};

class DisplayAdapter {
 public:
  explicit DisplayAdapter(std::string description) : description_(std::move(description)) {}

  // One output per display that keeps a mode, in the displays' order.
  void enumerateOutputs(const std::vector<DisplayInfo>& displays);

  // The renderer's name (GL_RENDERER on the GL device).
  const std::string& getDescription() const { return description_; }
  const std::vector<std::unique_ptr<DisplayOutput>>& getOutputs() const { return outputs_; }

 private:
  std::string description_;
  std::vector<std::unique_ptr<DisplayOutput>> outputs_;
};

using DisplayAdapterList = std::vector<std::unique_ptr<DisplayAdapter>>;

// One adapter with the given displays as its outputs.
DisplayAdapterList enumerateAdapters(std::string adapterDescription, const std::vector<DisplayInfo>& displays);

// The modes of the first output of the first adapter, or null when there is
// no adapter or output.
const std::vector<DisplayModeDesc>* getPrimaryModes(const DisplayAdapterList& adapters);

// The swap-chain mode for a requested size: of the primary modes, the last
// one (in list order) whose width and height both fit within the request.
// Empty when none fits or there are no modes.
std::optional<DisplayModeDesc> chooseSwapChainMode(const DisplayAdapterList& adapters, uint32_t width, uint32_t height);

struct SwapChainDescription {
  DisplayModeDesc mode;
  int32_t bufferCount = 2;
};

// chooseSwapChainMode with two buffers.
std::optional<SwapChainDescription> findSwapChainDescription(const DisplayAdapterList& adapters, uint32_t width,
                                                             uint32_t height);

}  // namespace vx
