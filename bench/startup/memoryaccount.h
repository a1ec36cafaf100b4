#pragma once
// The memory account of the running game, taken inside it by the start-up
// probe (startup_probe.cpp, ORRIN_PROBE_UNTIL=floor) and printed by
// BM_MemoryAccount (../startup_bench.cpp). What the system says the process
// holds (/proc/self/smaps: resident, peak, by kind of mapping) beside what
// the game's own counters say it keeps (pictures, their GL storage, pixel,
// movie, sound and render buffers, script state), what the GL driver's code
// asked the heap for (heapowners.h) and what the allocator holds in use and
// free. MiB throughout; a figure that could not be read is -1. Main thread.
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "game/anim/animcontainer.h"
#include "game/app/gamemanager.h"
#include "game/dungeon/dungeon.h"
#include "game/resource/texturecontainer.h"
#include "game/script/scriptmanager.h"
#include "heapowners.h"
#include "vx/graphics/pixelformat.h"
#include "vx/graphics/texture.h"
#include "vx/system/heldmemory.h"

namespace orrin::bench {

// Resident memory is the sum of libraries, driver_code, thread_stacks,
// heap_in_use, heap_returnable, the page blocks (pixel_blocks,
// movie_buffers), probe_table and unaccounted; heap_in_use is the sum of
// texture_storage, driver_state, render_buffers, script_state, sound_buffers
// and game_heap. The mapping kinds (heap_mappings, large_blocks, other_anon)
// cut the same pages another way.
enum MemoryOwner {
  Resident,         // VmRSS
  Peak,             // VmHWM: the most resident so far
  Libraries,        // resident pages of mapped files but the GL driver's: the program, its libraries,
                    // the window system's shared buffers
  DriverCode,       // resident pages of the GL driver's mapped files (DRI driver, gallium, LLVM, GL dispatch)
  HeapMappings,     // resident pages of the main heap
  LargeBlocks,      // resident pages of other anonymous mappings of 16 MiB or more: the allocator's
                    // mapped blocks and its threads' arenas, page-backed pictures and movie frames
  OtherAnonymous,   // the rest: stacks, small anonymous mappings
  ThreadStacks,     // resident pages of the threads' stacks (the main one's and each thread's below its guard page)
  HeapInUse,        // the allocator's blocks in use (mallinfo2: arena and mapped)
  HeapFree,         // free bytes inside the allocator's heaps, resident or not: most are pages never
                    // touched or already given back (returnFreeHeap)
  HeapReturnable,   // what returning the free heap gives back now (resident before less after: the
                    // probe returns it after the other figures): free heap pages left resident
  PicturesLoaded,   // the texture container's loaded pictures, kept ones included
  PicturesKept,     // of them, unreferenced pictures kept for a later request
  ScriptState,      // the Lua states: the dungeon visit's and the animation scripts'
  TextureStorage,   // GL textures, every level (render targets aside): software GL keeps them in the
                    // process, in the driver's heap blocks
  DriverState,      // the GL driver's other heap blocks: its rasterizer's scenes and bins, shader
                    // variants and their code, the framebuffer, the GL objects' state
  RenderBuffers,    // the renderers' frame areas: command queues, vertex, index and constant scratch
  PixelBlocks,      // image files read whole and decoded pixels not yet uploaded (or kept by the null
                    // device): mostly page blocks, and the account counts them all outside the heap
  PixelBlocksPeak,  // the most of them held at once since the start: decodes side by side
  MovieBuffers,     // a playing movie's frame and sound queues: page blocks, outside the heap
  SoundBuffers,     // the mixer's sound buffers
  GameHeap,         // the rest of the heap in use: the game's objects (scenes, UI trees, the floor),
                    // tables, text, the archives' name maps, the fonts' glyph tables, small pixel blocks
  ProbeTable,       // the probe's own table of the driver's blocks (heapowners.h)
  Unaccounted,      // resident less every part above: other anonymous mappings (the driver's compiled
                    // shader code, the loader's own); heap blocks in use whose pages were never touched
                    // count in heap_in_use and make it smaller, even below 0
  MemoryOwnerCount
};

inline constexpr std::array<const char*, MemoryOwnerCount> kMemoryOwnerNames = {
    "resident",        "peak",           "libraries",      "driver_code",       "heap_mappings",
    "large_blocks",    "other_anon",     "thread_stacks",  "heap_in_use",       "heap_free",
    "heap_returnable", "pictures_loaded", "pictures_kept", "script_state",      "texture_storage",
    "driver_state",    "render_buffers", "pixel_blocks",   "pixel_blocks_peak", "movie_buffers",
    "sound_buffers",   "game_heap",      "probe_table",    "unaccounted"};

using MemoryAccount = std::array<double, MemoryOwnerCount>;

// What one screen's frames cost the probe, milliseconds a frame: the
// process's CPU (the software rasterizer's threads included) and the wall.
struct FrameCost {
  double cpuMs = 0;
  double wallMs = 0;
};

inline constexpr double kMiB = 1024.0 * 1024.0;
inline constexpr double kLargeBlockKb = 16 * 1024;

// Sums smaps' Rss lines by the kind of the mapping above them. A thread's
// stack is an anonymous writable mapping right above its guard page (an
// anonymous one that cannot be touched); a thread heap's mapping starts on a
// 64 MiB boundary, which a stack does not.
inline void readMappings(MemoryAccount& account) {
  std::FILE* file = std::fopen("/proc/self/smaps", "r");
  if (file == nullptr) {
    for (MemoryOwner owner : {Libraries, DriverCode, HeapMappings, LargeBlocks, OtherAnonymous, ThreadStacks}) {
      account[owner] = -1;
    }
    return;
  }
  constexpr unsigned long kThreadHeapAlignment = 64ul << 20;
  char line[512];
  MemoryOwner kind = OtherAnonymous;
  bool stack = false;
  double kb[MemoryOwnerCount] = {};
  unsigned long from = 0, to = 0, guardEnd = 0;
  while (std::fgets(line, sizeof line, file)) {
    char perms[8] = {}, path[256] = {};
    unsigned long offset = 0, inode = 0;
    char device[16] = {};
    if (std::sscanf(line, "%lx-%lx %7s %lx %15s %lu %255s", &from, &to, perms, &offset, device, &inode, path) >= 6) {
      const bool anonymous = inode == 0 && path[0] == '\0';
      const double sizeKb = static_cast<double>(to - from) / 1024.0;
      if (inode != 0) {
        kind = isDriverLibrary(path) ? DriverCode : Libraries;
      } else if (std::strcmp(path, "[heap]") == 0) {
        kind = HeapMappings;
      } else if (anonymous && sizeKb >= kLargeBlockKb) {
        kind = LargeBlocks;
      } else {
        kind = OtherAnonymous;
      }
      stack = std::strcmp(path, "[stack]") == 0 ||
              (anonymous && perms[0] == 'r' && perms[1] == 'w' && from == guardEnd && from % kThreadHeapAlignment != 0);
      guardEnd = anonymous && std::strncmp(perms, "---", 3) == 0 ? to : 0;
      continue;
    }
    double rss = 0;
    if (std::sscanf(line, "Rss: %lf kB", &rss) == 1) {
      kb[kind] += rss;
      if (stack) kb[ThreadStacks] += rss;
    }
  }
  std::fclose(file);
  for (MemoryOwner owner : {Libraries, DriverCode, HeapMappings, LargeBlocks, OtherAnonymous, ThreadStacks}) {
    account[owner] = kb[owner] / 1024.0;
  }
}

// A field of /proc/self/status in MiB.
inline double statusMiB(const char* field) {
  std::FILE* file = std::fopen("/proc/self/status", "r");
  if (file == nullptr) return -1;
  char line[256];
  double value = -1;
  const size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, file)) {
    if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
      double kb = 0;
      if (std::sscanf(line + length + 1, "%lf", &kb) == 1) value = kb / 1024.0;
      break;
    }
  }
  std::fclose(file);
  return value;
}

// The pictures loaded now by container group and by resident priority, and
// the largest with their references and load flags, to standard error: what
// pictures_loaded is made of, and how much of it stays loaded whoever holds
// it (a priority above 0 keeps a picture after its last reference).
inline void printLargestPictures(const char* moment, size_t count) {
  struct Picture {
    int32_t group, subgroup, index, width, height;
    double mib;
    int32_t references;
    uint8_t flags;  // high nibble the resident priority, low nibble the load mode
  };
  std::vector<Picture> pictures;
  CTextureContainer& container = CTextureContainer::getInstance();
  for (int32_t g = 0; g < container.getGroupCount(); ++g) {
    for (int32_t s = 0; s < container.getSubgroupCount(g); ++s) {
      for (int32_t i = 0; i < container.getEntryCount(g, s); ++i) {
        const TextureEntry* entry = container.findEntry(g, s, i);
        const vx::Texture* texture = entry ? entry->texture.load() : nullptr;
        if (texture == nullptr) continue;
        const vx::TextureDesc& desc = texture->getDesc();
        const auto side = [](int32_t value) { return static_cast<uint32_t>(std::max(1, value)); };
        const double bytes = static_cast<double>(vx::getSurfaceSize(desc.format, side(desc.width), side(desc.height), 1));
        pictures.push_back({g, s, i, desc.width, desc.height, bytes / kMiB, entry->referenceCount.load(),
                            entry->loadFlags.load()});
      }
    }
  }
  std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) { return a.mib > b.mib; });
  std::vector<double> byGroup(size_t(container.getGroupCount()), 0.0);
  for (const Picture& p : pictures) byGroup[size_t(p.group)] += p.mib;
  std::fprintf(stderr, "%s: MiB of pictures by group:", moment);
  for (size_t g = 0; g < byGroup.size(); ++g) {
    if (byGroup[g] > 0) std::fprintf(stderr, " %zu: %.1f", g, byGroup[g]);
  }
  std::array<double, 16> byPriority{};
  double unreferenced = 0;
  for (const Picture& p : pictures) {
    byPriority[p.flags >> CTextureContainer::kPriorityShift] += p.mib;
    if (p.references == 0) unreferenced += p.mib;
  }
  std::fprintf(stderr, "\n%s: MiB of pictures by resident priority:", moment);
  for (size_t priority = 0; priority < byPriority.size(); ++priority) {
    if (byPriority[priority] > 0) std::fprintf(stderr, " %zu: %.1f", priority, byPriority[priority]);
  }
  std::fprintf(stderr, "; unreferenced: %.1f", unreferenced);
  std::fprintf(stderr, "\n%s: %zu pictures loaded; the largest:\n", moment, pictures.size());
  for (size_t i = 0; i < std::min(count, pictures.size()); ++i) {
    const Picture& p = pictures[i];
    std::fprintf(stderr, "  group %d subgroup %d entry %d: %d x %d, %.1f MiB, %d references, flags 0x%02x\n", p.group,
                 p.subgroup, p.index, p.width, p.height, p.mib, p.references, p.flags);
  }
}

inline MemoryAccount takeMemoryAccount() {
  MemoryAccount account{};
  account[Resident] = statusMiB("VmRSS");
  account[Peak] = statusMiB("VmHWM");
  readMappings(account);
  const struct mallinfo2 heap = ::mallinfo2();
  account[HeapInUse] = static_cast<double>(heap.uordblks + heap.hblkhd) / kMiB;
  account[HeapFree] = static_cast<double>(heap.fordblks) / kMiB;
  CTextureContainer& pictures = CTextureContainer::getInstance();
  account[PicturesLoaded] = static_cast<double>(pictures.getLoadedBytes()) / kMiB;
  account[PicturesKept] = static_cast<double>(pictures.getKeptBytes()) / kMiB;
  const CGameManager* game = CGameManager::GetInstance();
  const CDungeon* dungeon = game ? game->getDungeon() : nullptr;
  ScriptManager* scripts = dungeon ? dungeon->GetScriptManager() : nullptr;
  ScriptManager* animations = CAnimContainer::getInstance().GetScriptManager();
  const auto luaBytes = [](ScriptManager* manager) {
    return manager ? static_cast<double>(manager->Limits().GetUsedBytes()) : 0.0;
  };
  account[ScriptState] = (luaBytes(scripts) + luaBytes(animations)) / kMiB;
  const auto held = [](vx::HeldMemory owner) { return static_cast<double>(vx::getHeldMemory(owner)) / kMiB; };
  account[TextureStorage] = held(vx::HeldMemory::TextureStorage);
  account[RenderBuffers] = held(vx::HeldMemory::RenderBuffers);
  account[PixelBlocks] = held(vx::HeldMemory::PixelBlocks);
  account[PixelBlocksPeak] = static_cast<double>(vx::getHeldMemoryPeak(vx::HeldMemory::PixelBlocks)) / kMiB;
  account[MovieBuffers] = held(vx::HeldMemory::MovieBuffers);
  account[SoundBuffers] = held(vx::HeldMemory::SoundBuffers);
  // The driver's blocks hold the texture storage; a driver that keeps its
  // textures elsewhere leaves driver_state at 0.
  const double driverHeap = static_cast<double>(driverHeapBytes()) / kMiB;
  account[DriverState] = std::max(0.0, driverHeap - account[TextureStorage]);
  account[GameHeap] = account[HeapInUse] - account[TextureStorage] - account[DriverState] - account[RenderBuffers] -
                      account[ScriptState] - account[SoundBuffers];
  if (driverBlocksMissed() > 0) account[DriverState] = account[GameHeap] = -1;
  account[ProbeTable] = static_cast<double>(driverTableResidentBytes()) / kMiB;
  // Last, since it changes what it measures: the free heap given back.
  static_cast<void>(::malloc_trim(0));
  const double trimmed = statusMiB("VmRSS");
  account[HeapReturnable] = account[Resident] >= 0 && trimmed >= 0 ? std::max(0.0, account[Resident] - trimmed) : -1;
  account[Unaccounted] = account[Resident] - account[Libraries] - account[DriverCode] - account[ThreadStacks] -
                         account[HeapInUse] - account[HeapReturnable] - account[PixelBlocks] - account[MovieBuffers] -
                         account[ProbeTable];
  return account;
}

}  // namespace orrin::bench
