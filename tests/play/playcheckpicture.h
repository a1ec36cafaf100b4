#pragma once
// A picture the checks of orrin-play-check read: a PNG file as 8-bit RGB
// rows, top row first.
#include <stb_image.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

struct CheckPicture {
  int width = 0;
  int height = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels{nullptr, stbi_image_free};
  // The three bytes of pixel (x, y).
  const stbi_uc* at(int x, int y) const {
    return pixels.get() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  }
};

// False, said on standard error with the decoder's reason, when it does not read.
inline bool LoadCheckPicture(const std::string& path, CheckPicture& picture) {
  int channels = 0;
  picture.pixels.reset(stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3));
  if (!picture.pixels) {
    std::fprintf(stderr, "orrin-play-check: %s cannot be read: %s\n", path.c_str(), stbi_failure_reason());
    return false;
  }
  return true;
}

// Two pictures of one screen, both read and of the same size; false, said
// on standard error, when either does not read or their sizes differ.
inline bool LoadCheckPicturePair(const std::string& first, const std::string& second, CheckPicture& a,
                                 CheckPicture& b) {
  if (!LoadCheckPicture(first, a) || !LoadCheckPicture(second, b)) return false;
  if (a.width != b.width || a.height != b.height) {
    std::fprintf(stderr, "orrin-play-check: %s is %d x %d, %s %d x %d\n", first.c_str(), a.width, a.height,
                 second.c_str(), b.width, b.height);
    return false;
  }
  return true;
}
