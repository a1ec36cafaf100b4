#pragma once
// The landform types and how each is drawn: the texture of the landform
// archive ("object_landform.cat", texture group 9) it takes and the two
// animated layers cut from it. Pure data with no game dependencies: the
// landform (landform.h) draws by it, the script enumerations publish its
// names, and the content build draws the archive's pictures from the same
// table (tools/landformsheetbuild.cpp), so pictures and frames cannot drift
// apart. Sizes are pixels of the texture as the game loads it.
#include <array>
#include <cstddef>
#include <cstdint>

enum class eLandformType : int32_t {
  Bog = 0,
  FlowerBed = 1,
  Fire = 2,
  Deposit = 3,
  TurbulentAir = 4,
  Updraft = 5,
  BambooShootChild = 6,
  BambooShoot = 7,
  Bamboo = 8,
  Blacksmith = 9,
  MetalBlacksmith = 10,
  ClearSkyBasket = 11,
  CloudyBasket = 12,
  Icicle = 13,
  Poisonswamp = 14,
  Puddle = 15,
  PoisonFog = 16,
  ColdDraft = 17,
  DangerDraft = 18,
  SmallMushroom = 19,
  Mushroom = 20,
  BigMushroom = 21,
  CaloricFeather = 22,
  EarthBreakBomb = 23,
  EarthBreakBombRed = 24,
  Flowering = 25,
  StarRitual = 26,
  DetectionMine = 27,
  CaloricNail = 28,
  Shrine = 29,
  P300wave = 30,
};
inline constexpr int32_t LandformTypeCount = 31;

// The scripts' names of the types, in type order ("MaxLandform" follows them).
inline constexpr std::array<const char*, LandformTypeCount> LandformTypeNames = {
    "Bog",           "FlowerBed",       "Fire",           "Deposit",        "TurbulentAir",   "Updraft",
    "BambooShootChild", "BambooShoot",  "Bamboo",         "Blacksmith",     "MetalBlacksmith", "ClearSkyBasket",
    "CloudyBasket",  "Icicle",          "Poisonswamp",    "Puddle",         "PoisonFog",      "ColdDraft",
    "DangerDraft",   "SmallMushroom",   "Mushroom",       "BigMushroom",    "CaloricFeather", "EarthBreakBomb",
    "EarthBreakBombRed", "Flowering",   "StarRitual",     "DetectionMine",  "CaloricNail",    "Shrine",
    "P300wave"};

// Whether the number names a landform type.
constexpr bool IsLandformType(int64_t type) { return type >= 0 && type < LandformTypeCount; }

// One animated layer cut from a texture: frames numbered row by row.
struct LandformFrameAnim {
  int16_t originX = 0;
  int16_t originY = 0;
  int16_t frameWidth = 0;
  int16_t frameHeight = 0;
  uint8_t fps = 0;
  uint8_t firstFrame = 0;
  uint8_t lastFrame = 0;
  uint8_t flags = 0;  // LandformAnimPingPong
};
inline constexpr uint8_t LandformAnimPingPong = 0x01;  // after the last frame the animation runs back

// Texture group 9 of the texture container; load mode 1 (background, at once
// when drawn still missing).
inline constexpr int32_t LandformTextureGroup = 9;
inline constexpr uint8_t LandformTextureLoadFlags = 0x01;
// A type without a texture.
inline constexpr uint16_t LandformNoTexture = 0xFFFF;
// Entries of the landform archive: ids 0..32; an id no row below takes is an
// empty entry (orrin-landform-sheet-build writes the archive's manifest from this).
inline constexpr int LandformTextureEntryCount = 33;

struct LandformTypeInfo {
  uint16_t textureId = LandformNoTexture;
  uint16_t textureWidth = 0;
  uint16_t textureHeight = 0;
  // Layer 0 stands with the floor's objects, layer 1 lies on the ground; null for none.
  const LandformFrameAnim* layers[2] = {nullptr, nullptr};
};

namespace landform_detail {
constexpr LandformFrameAnim Anim(int16_t w, int16_t h, uint8_t fps, uint8_t first, uint8_t last, uint8_t flags = 0) {
  return LandformFrameAnim{0, 0, w, h, fps, first, last, flags};
}
inline constexpr LandformFrameAnim Square64 = Anim(128, 128, 20, 0, 63);
inline constexpr LandformFrameAnim Square16 = Anim(128, 128, 20, 0, 15);
inline constexpr LandformFrameAnim Fire = Anim(128, 128, 30, 0, 63);
inline constexpr LandformFrameAnim Still128 = Anim(128, 128, 20, 0, 0);
inline constexpr LandformFrameAnim Bamboo = Anim(128, 256, 20, 0, 31);
inline constexpr LandformFrameAnim Smithy = Anim(128, 128, 20, 0, 51);
inline constexpr LandformFrameAnim Icicle = Anim(128, 128, 20, 0, 31);
inline constexpr LandformFrameAnim Puddle = Anim(128, 128, 20, 0, 59);
inline constexpr LandformFrameAnim Cloud = Anim(170, 144, 20, 0, 27);
inline constexpr LandformFrameAnim Mushroom = Anim(192, 192, 20, 0, 0);
inline constexpr LandformFrameAnim BigMushroom = Anim(256, 256, 20, 0, 0);
inline constexpr LandformFrameAnim Feather = Anim(128, 128, 30, 0, 29);
inline constexpr LandformFrameAnim Bomb = Anim(100, 200, 20, 0, 31, LandformAnimPingPong);
inline constexpr LandformFrameAnim BombRed = Anim(100, 200, 30, 32, 47, LandformAnimPingPong);
inline constexpr LandformFrameAnim Flowering = Anim(128, 128, 20, 0, 15, LandformAnimPingPong);
inline constexpr LandformFrameAnim Mine = Anim(128, 128, 30, 0, 63);
inline constexpr LandformFrameAnim Nail = Anim(64, 128, 9, 0, 7, LandformAnimPingPong);
inline constexpr LandformFrameAnim Wave = Anim(256, 256, 30, 0, 15, LandformAnimPingPong);

constexpr LandformTypeInfo Row(uint16_t id, uint16_t w, uint16_t h, const LandformFrameAnim* layer0,
                               const LandformFrameAnim* layer1) {
  return LandformTypeInfo{id, w, h, {layer0, layer1}};
}
}  // namespace landform_detail

// One row per type, in type order.
inline constexpr std::array<LandformTypeInfo, LandformTypeCount> LandformTable = [] {
  using namespace landform_detail;
  return std::array<LandformTypeInfo, LandformTypeCount>{{
      Row(4, 1024, 1024, nullptr, &Square64),     // Bog
      Row(9, 512, 512, nullptr, &Square16),       // FlowerBed
      Row(8, 1024, 1024, &Fire, nullptr),         // Fire
      Row(7, 512, 512, nullptr, &Square16),       // Deposit
      Row(12, 512, 512, &Square16, nullptr),      // TurbulentAir
      Row(13, 1024, 1024, &Square64, nullptr),    // Updraft
      Row(2, 128, 128, &Still128, nullptr),       // BambooShootChild
      Row(1, 128, 128, &Still128, nullptr),       // BambooShoot
      Row(0, 1024, 1024, &Bamboo, nullptr),       // Bamboo
      Row(3, 1024, 1024, &Smithy, nullptr),       // Blacksmith
      Row(11, 1024, 1024, &Smithy, nullptr),      // MetalBlacksmith
      Row(5, 128, 128, &Still128, nullptr),       // ClearSkyBasket
      Row(6, 128, 128, &Still128, nullptr),       // CloudyBasket: the same record
      Row(10, 1024, 512, nullptr, &Icicle),       // Icicle
      Row(14, 1024, 1024, nullptr, &Square64),    // Poisonswamp
      Row(15, 1024, 1024, nullptr, &Puddle),      // Puddle
      Row(16, 1024, 768, &Cloud, nullptr),        // PoisonFog
      Row(17, 1024, 768, &Cloud, nullptr),        // ColdDraft
      Row(18, 1024, 768, &Cloud, nullptr),        // DangerDraft
      Row(19, 128, 128, &Still128, nullptr),      // SmallMushroom
      Row(20, 192, 192, &Mushroom, nullptr),      // Mushroom
      Row(21, 256, 256, &BigMushroom, nullptr),   // BigMushroom
      Row(22, 1024, 512, &Feather, nullptr),      // CaloricFeather
      Row(23, 1024, 1024, &Bomb, nullptr),        // EarthBreakBomb
      Row(23, 1024, 1024, &BombRed, nullptr),     // EarthBreakBombRed: the same texture
      Row(24, 512, 512, nullptr, &Flowering),     // Flowering
      Row(LandformNoTexture, 0, 0, nullptr, nullptr),  // StarRitual
      Row(25, 1024, 1024, &Mine, nullptr),        // DetectionMine
      Row(26, 512, 128, &Nail, nullptr),          // CaloricNail
      Row(31, 128, 128, &Still128, nullptr),      // Shrine
      Row(32, 1024, 1024, &Wave, nullptr),        // P300wave
  }};
}();

// The caloric nail's pictures: a nail planted with a frame offset (a fan of
// nails thrown one after another) draws texture 26 + offset, offsets 0 to 4,
// each the nail's own picture.
inline constexpr int CaloricNailPictures = 5;

// The type whose picture a texture id holds: the row that takes it, or the
// caloric nail for its later pictures; -1 for an id no type draws.
constexpr int LandformTypeOfTexture(int id) {
  for (size_t type = 0; type < LandformTable.size(); ++type) {
    if (LandformTable[type].textureId == id) return static_cast<int>(type);
  }
  const uint16_t nail = LandformTable[static_cast<size_t>(eLandformType::CaloricNail)].textureId;
  return id > nail && id < nail + CaloricNailPictures ? static_cast<int>(eLandformType::CaloricNail) : -1;
}
static_assert(LandformTypeOfTexture(30) == static_cast<int>(eLandformType::CaloricNail) &&
                  LandformTypeOfTexture(31) == static_cast<int>(eLandformType::Shrine),
              "the nail's later pictures sit between its own and the shrine's");

// The row of a type; null outside 0..30.
constexpr const LandformTypeInfo* FindLandformTypeInfo(int32_t type) {
  return IsLandformType(type) ? &LandformTable[static_cast<size_t>(type)] : nullptr;
}
