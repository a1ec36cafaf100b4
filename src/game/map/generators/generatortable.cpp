/*
 * Builds one generator object per generate type and hands the filled table, with ownership, to the
 * caller.
 */
#include "game/map/generators/generatortable.h"

#include "game/map/generators/fourrooms.h"
#include "game/map/generators/partitiongenerators.h"
#include "game/map/generators/quadranglemap.h"
#include "game/map/generators/racanhack.h"
#include "game/map/generators/spiralway.h"
#include "game/map/generators/twelvepartition.h"
#include "game/map/generators/warpmap.h"

// Slots start out null, so a generate type added to the enum needs its own set call here. The two
// spiral types use separate objects of one class that differ in their variant.
GeneratorTable CreateGeneratorTable() {
  GeneratorTable table;
  // The enum value picks the slot, so the order of the calls is free; a second call for one type
  // would destroy the first object.
  const auto set = [&](eGenerateType type, std::unique_ptr<IMapGenerator> generator) {
    table[static_cast<size_t>(type)] = std::move(generator);
  };
  set(eGenerateType::Standard, std::make_unique<Racanhack>());
  set(eGenerateType::BigOneRoom, std::make_unique<NonePartition>());
  set(eGenerateType::DualPartition, std::make_unique<DualPartition>());
  set(eGenerateType::QuadPartition, std::make_unique<QuadPartition>());
  set(eGenerateType::TwelvePartition, std::make_unique<TwelvePartition>());
  set(eGenerateType::NPartition, std::make_unique<NPartition>());
  set(eGenerateType::FourRooms, std::make_unique<FourRooms>());
  set(eGenerateType::SpiralWay, std::make_unique<SpiralWay>(SpiralWay::Variant::Plain));
  set(eGenerateType::LinkedSpiralWay, std::make_unique<SpiralWay>(SpiralWay::Variant::Linked));
  set(eGenerateType::Quadrangle, std::make_unique<QuadrangleMap>());
  set(eGenerateType::Warp, std::make_unique<WarpMap>());
  return table;
}
