#pragma once

#include <vector>

class CTextureContainer;
struct TextureEntry;

// The pictures the title loads when it is made (its sheets and its tree's
// two atlases, the largest first), for loading them ahead; absent ones are
// left out.
std::vector<TextureEntry*> TitlePictureEntries(const CTextureContainer& textures);
