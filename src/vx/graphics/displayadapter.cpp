/*
 * Turns the platform's display reports into sorted mode lists and picks a swap-chain mode from
 * them. enumerateAdapters builds one adapter, whose outputs each get their list from
 * buildDisplayModeList. The selection functions at the end only read that result and rely on its
 * ascending order.
 */
#include "vx/graphics/displayadapter.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "vx/platform/sysinfo.h"

namespace vx {

namespace {

bool keepMode(const DisplayModeDesc& mode) { return mode.width >= MinimumModeWidth && mode.height >= MinimumModeHeight; }

// Refresh rates compare by value: 60/1 and 120/2 are the same rate.
auto orderKey(const DisplayModeDesc& mode) { return std::make_tuple(mode.width, mode.height, mode.refreshHz()); }

}  // namespace

void virtualDisplaySize(uint32_t& width, uint32_t& height) {
  const DisplaySize size = parseVirtualDisplaySize(std::getenv("VX_VIRTUAL_DISPLAY"));
  width = uint32_t(size.width);
  height = uint32_t(size.height);
}

std::vector<DisplayModeDesc> buildDisplayModeList(const DisplayInfo& display) {
  DisplayModeDesc desktop = display.desktop;
  std::vector<DisplayModeDesc> candidates = display.modes;
  if (desktop.width == 0 || desktop.height == 0) {
    virtualDisplaySize(desktop.width, desktop.height);
    if (desktop.refreshRate.denominator == 0 || desktop.refreshRate.numerator == 0) desktop.refreshRate = {60, 1};
    // The substituted mode is a candidate itself, so a virtual size that is not a standard one can
    // still be listed.
    candidates.push_back(desktop);
  }
  for (const DisplaySize& size : standardDisplaySizes()) {
    // A 1920x1080 desktop takes the standard sizes from 1280x720 to 1920x1080 and skips 2560x1440
    // and larger.
    if (uint32_t(size.width) > desktop.width || uint32_t(size.height) > desktop.height) continue;
    DisplayModeDesc mode = desktop;
    mode.width = uint32_t(size.width);
    mode.height = uint32_t(size.height);
    candidates.push_back(mode);
  }

  std::vector<DisplayModeDesc> modes;
  for (DisplayModeDesc mode : candidates) {
    if (!keepMode(mode)) continue;
    mode.format = DXGIFormat::R8G8B8A8_UNORM;
    modes.push_back(mode);
  }
  // Sorting brings equal keys together, which std::unique needs. Being stable, it leaves a listed
  // mode ahead of a standard size with the same key, so the listed one survives with its own
  // scaling and scanline values.
  std::stable_sort(modes.begin(), modes.end(),
                   [](const DisplayModeDesc& a, const DisplayModeDesc& b) { return orderKey(a) < orderKey(b); });
  modes.erase(std::unique(modes.begin(), modes.end(),
                          [](const DisplayModeDesc& a, const DisplayModeDesc& b) { return orderKey(a) == orderKey(b); }),
              modes.end());
  return modes;
}

bool DisplayOutput::enumerateDisplayModes(const DisplayInfo& display) {
  modes_ = buildDisplayModeList(display);
  return !modes_.empty();
}

void DisplayAdapter::enumerateOutputs(const std::vector<DisplayInfo>& displays) {
  outputs_.clear();
  for (const DisplayInfo& display : displays) {
    auto output = std::make_unique<DisplayOutput>(display.name);
    // An output without modes is destroyed at the end of this pass, so output indices can differ
    // from display indices.
    if (output->enumerateDisplayModes(display)) outputs_.push_back(std::move(output));
  }
}

DisplayAdapterList enumerateAdapters(std::string adapterDescription, const std::vector<DisplayInfo>& displays) {
  DisplayAdapterList adapters;
  auto adapter = std::make_unique<DisplayAdapter>(std::move(adapterDescription));
  adapter->enumerateOutputs(displays);
  adapters.push_back(std::move(adapter));
  return adapters;
}

const std::vector<DisplayModeDesc>* getPrimaryModes(const DisplayAdapterList& adapters) {
  if (adapters.empty() || !adapters[0] || adapters[0]->getOutputs().empty()) return nullptr;
  // The pointer refers into the adapter list and is valid only while that output lives.
  return &adapters[0]->getOutputs()[0]->getModes();
}

std::optional<DisplayModeDesc> chooseSwapChainMode(const DisplayAdapterList& adapters, uint32_t width, uint32_t height) {
  const std::vector<DisplayModeDesc>* modes = getPrimaryModes(adapters);
  if (modes == nullptr) return std::nullopt;
  std::optional<DisplayModeDesc> chosen;
  for (const DisplayModeDesc& mode : *modes) {
    // Later fits replace earlier ones, so width decides first, then height, then refresh rate: a
    // 1700x1000 request over the standard sizes ends at 1600x900. The loop can't stop at the first
    // misfit, because for a 1366x768 request 1280x1024 is too tall while the later 1366x768 fits.
    if (mode.width <= width && mode.height <= height) chosen = mode;
  }
  return chosen;
}

std::optional<SwapChainDescription> findSwapChainDescription(const DisplayAdapterList& adapters, uint32_t width,
                                                             uint32_t height) {
  const std::optional<DisplayModeDesc> mode = chooseSwapChainMode(adapters, width, height);
  if (!mode) return std::nullopt;
  return SwapChainDescription{*mode, 2};
}

}  // namespace vx
