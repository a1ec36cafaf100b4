#pragma once
// RouteSelectMenu: the route gate's list of the routes that can be entered
// there, page by page. It is opened with the gate's entry-point bit: every
// route whose entry mask shares a bit with it is listed, in "order", on the
// page of its "route_select_page". The chosen route goes to the extra route
// menu (its parameter: the route index, with the gate's bit above it when the
// player chose from a list, so that leaving that menu comes back here). A gate
// that offers a single route hands it on at once; one that offers none closes
// every menu.
//
// The route last chosen at a gate is remembered for the program's run, one
// per bit number, so the list reopens on it. The list is drawn immediate-mode
// every frame. Main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/menu.h"

struct RouteDesc;
namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}

class RouteSelectMenu final : public Menu {
 public:
  // State bits of an entry.
  static constexpr uint8_t kStateCleared = 1 << 0;
  static constexpr uint8_t kStateHiddenFloors = 1 << 1;

  struct Entry {
    const char* name = "";
    int32_t routeIndex = 0;
    uint8_t difficulty = 1;
    uint8_t state = 0;
    uint16_t unidentifiedItems = 0;  // bit n: eItemCategory n is unidentified there
    uint32_t floorCount = 0;
    int32_t clearFlag = -1;
  };

  explicit RouteSelectMenu(DungeonMenuHost host);

  eMenuType GetMenuType() const override { return eMenuType::RouteSelect; }
  int32_t GetResult() const override { return parameter_; }
  int32_t GetParameter() const override { return result_; }
  void Draw() override;
  void Open(int32_t parameter) override;
  void Close() override;
  int32_t Update(float dt) override;

  int32_t GetPage() const { return page_; }
  int32_t GetPageCount() const { return static_cast<int32_t>(pages_.size()); }
  int32_t GetRow() const { return row_; }
  int32_t GetEntryCount() const { return entryCount_; }
  // The entries of the current page; empty without a page.
  const std::vector<Entry>& GetPageEntries() const;
  // Forgets every gate's last choice (a new program run starts with none).
  static void ForgetChoices();
  // The seven item-kind marks of a route, 35 pixels apart from x, icons from
  // `top` with their bars below: grey for a kind the route leaves unidentified
  // (bit n of `unidentified`: eItemCategory n), else white over a green bar.
  static void DrawItemMarks(Orrin::Graphics::IOrrinSpriteDraw* sprites, uint16_t unidentified, float x, float top,
                            float alpha);

 private:
  const Entry* EntryAtCursor() const;

  DungeonMenuHost host_;
  int32_t parameter_ = 0;
  int32_t page_ = 0;
  int32_t row_ = 0;
  int32_t entryCount_ = 0;
  int32_t result_ = 0;
  // Pages by their "route_select_page" key, in ascending key order.
  std::map<uint8_t, std::vector<Entry>> pages_;
};
