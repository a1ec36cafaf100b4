#pragma once
// The 25 menus of a dungeon visit by their number (eMenuType, published to
// the scripts with its closing count "MaxMenu"), and the codes a menu's
// per-frame update answers with. Main thread only.
#include <cstdint>

struct lua_State;

enum class eMenuType : int32_t {
  Cross = 0,
  Inventory = 1,
  Configuration = 2,
  Suspend = 3,
  Stair = 4,
  RouteSelect = 5,
  ExtraRoute = 6,
  PartnerRoute = 7,
  CashBox = 8,
  PartnerMenu = 9,
  MinimapAccent = 10,
  ResultSummaryMenu = 11,
  RestoreComputer = 12,
  StorageService = 13,
  MerchandiseMenu = 14,
  OrbDescMenu = 15,
  Storage = 16,
  ObbertFusion = 17,
  VendalmoorChronicles = 18,
  DwimbleBox = 19,
  FloorSelectMenu = 20,
  DictionarycMenu = 21,
  PazzleSelectMenu = 22,
  GachaListMenu = 23,
  QuelsworthPasswordMenu = 24,
  MaxMenu = 25,
};

inline constexpr int32_t kMenuCount = static_cast<int32_t>(eMenuType::MaxMenu);

constexpr int32_t MenuIndex(eMenuType type) { return static_cast<int32_t>(type); }
// A number names a menu when it lies in 0..24.
constexpr bool IsMenuIndex(int32_t index) { return index >= 0 && index < kMenuCount; }

// The script name of each menu, by eMenuType.
extern const char* const kMenuTypeNames[kMenuCount];

// What Menu::Update answers: stay, a menu number (0..24) to switch to, or
// one of these; any other value closes every menu as CloseAll does.
namespace MenuCode {
inline constexpr int32_t Stay = -1;
inline constexpr int32_t CloseAll = 26;
// A menu embedded in another hands control back to its host; the
// controller closes everything.
inline constexpr int32_t HandBack = 27;
// Back along the history (with none, as CloseAll).
inline constexpr int32_t Back = 28;
}  // namespace MenuCode

// A menu number from outside (a script, an event's data): false, with a
// warning naming the caller, when it is not an eMenuType; the caller then
// opens nothing.
bool CheckMenuNumber(int32_t number, const char* caller);

// Publishes "eMenuType" with the 25 names and "MaxMenu".
void LuaExportMenuTypeEnum(lua_State* L);
