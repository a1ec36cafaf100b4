/*
 * Runs a small overlay that lasts as long as the minimap highlight key is held and offers quick
 * changes to the status layout, the minimap mode, the game speed and the first partner's tactics.
 * Open switches on the map's accent and Close switches it off again. In between, Update writes at
 * most one change per frame straight into the shared settings or the partner, then checks whether
 * the key is still down. Draw reads those same values each frame, so a change shows without any
 * copy being kept here. The map and the HUD are reached through the host's callbacks, which may be
 * unset or return null.
 */
#include "game/menu/minimapaccentmenu.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/graphics/ispritedraw.h"
#include "engine/input/gamepaddevice.h"
#include "engine/input/inputsystem.h"
#include "engine/input/virtualkey.h"
#include "engine/system/singleton.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/ui/hud/hudcontroller.h"
#include "game/dungeon/messagelog.h"
#include "game/art/menuframes.h"
#include "game/art/menupieces.h"
#include "game/save/gamesetting.h"
#include "game/save/keyconfig.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/ui/hud/hudskin.h"
#include "game/ui/hud/partnerstatusframe.h"
#include "game/art/layouttables.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "vx/rendering/color.h"

namespace {

using Orrin::InputSystem::StickValue;
namespace Tables = Orrin::Tables;

// applyGameSetting kinds.
constexpr int32_t kApplyKeyBindings = 2;
constexpr int32_t kApplyDisplayOptions = 3;
constexpr int32_t kAccentSecondFont = 1;
constexpr float kAccentDim = 0.8f;
constexpr vx::Color kAccentWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr vx::Color kAccentGrey{0.5f, 0.5f, 0.5f, 1.0f};

// The band across the bottom: the strip stretched over the canvas and the two panels.
constexpr float kAccentBandTop = 572.0f;
// Stretches the strip in width only; its height is kept. A strip 5 units wide, for instance, would
// reach 5 * 256 = 1280, the full canvas.
constexpr float kAccentStripScale = 256.0f;
constexpr float kAccentModePanelX = 166.0f;
constexpr float kAccentSettingsPanelX = 566.0f;
constexpr float kAccentSettingsWidth = 606.0f;
constexpr float kAccentSettingsHeight = 145.0f;
constexpr float kAccentWindowBorder = 36.0f;  // the nine-slice set's corners
// With the settings window's height of 145 the panel ends at y 710, inside the 720 canvas.
constexpr float kAccentPanelY = 565.0f;
constexpr float kAccentGlyphX = 577.0f;
constexpr float kAccentGlyphDrop = 4.0f;  // a row's key glyph sits this far below its texts

// A settings row: its entries (table order is value order) and the key that changes it.
struct AccentRow {
  // A view of a table held elsewhere, not a copy. It must not be empty, because the row's height
  // on screen is read from the first entry.
  std::span<const Tables::TextPosition> entries;
  int key;
};

// Where each partner mode's icon of the cross goes (up, left, down, right).
constexpr float kAccentModeX[4] = {274.0f, 170.0f, 274.0f, 367.0f};
constexpr float kAccentModeY[4] = {576.0f, 624.0f, 676.0f, 624.0f};

// The default source of the stick. A missing input system, no free pad or a device of another kind
// all give a default StickValue, so callers need no separate check for a pad.
StickValue FreePadRightStick() {
  using Orrin::InputSystem::QzGamePadDevice;
  auto* input = Orrin::System::singleton<Orrin::InputSystem::QzInputSystem>::findInstance();
  if (input == nullptr) return {};
  const auto device = input->findFreeGamePad();
  const auto* pad = dynamic_cast<const QzGamePadDevice*>(device.get());
  return pad != nullptr ? pad->getStick(QzGamePadDevice::RightStick) : StickValue{};
}

const Orrin::InputSystem::QzVirtualKey* AccentKeys() { return GameServices::getInstance().keys; }

// The callback is optional; when it is unset the setting is still stored, just not applied. Its
// result is dropped on purpose.
void ApplyAccentSetting(int32_t kind) {
  if (const auto& apply = GameServices::getInstance().applyGameSetting) static_cast<void>(apply(kind));
}

void PlayAccentSound() { Orrin::UI::UIServices::getInstance().PlaySe(Orrin::UI::SoundDecide); }

}  // namespace

// The stick is read through a stored function, so another source can take the place of the real
// pad.
CMiniMapAccentMenu::CMiniMapAccentMenu(DungeonMenuHost host) : host_(std::move(host)), stick_(FreePadRightStick) {}

// Turns a speed into the index of its text, one index per half unit above the minimum: minimum +
// 0.5 gives 1 and minimum + 1.0 gives 2. Fractions are cut off, and the clamp keeps a speed
// outside the range on the first or last text.
int32_t CMiniMapAccentMenu::SpeedEntry(float speed) {
  return std::clamp(static_cast<int32_t>((speed - GameSetting::kGameSpeedMin) * 2.0f), 0, 2);
}

void CMiniMapAccentMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  if (CDungeonMap* map = host_.map ? host_.map() : nullptr) {
    map->SetMiniMapAccent(true);
    map->SetMiniMapVisible(true);
  }
}

void CMiniMapAccentMenu::Close() {
  LockKeysUntilReleased();
  // Only the accent is undone here; the visibility that Open switched on is left alone.
  if (CDungeonMap* map = host_.map ? host_.map() : nullptr) map->SetMiniMapAccent(false);
  Menu::Close();
}

// The front of the map's friend list, or null without a map or friends. Update and DrawModeCross
// both ask here, so the icon lit is that of the partner the keys change.
CActor* CMiniMapAccentMenu::FirstPartner() const {
  CDungeonMap* map = host_.map ? host_.map() : nullptr;
  if (map == nullptr || map->GetFriends().empty()) return nullptr;
  return map->GetFriends().front();
}

// The tactics value asked for by the cursor keys or the right stick, or -1 for none. Positive y is
// up, and a push of exactly the threshold counts.
int16_t CMiniMapAccentMenu::WantedMode() const {
  const StickValue stick = stick_ ? stick_() : StickValue{};
  // Vertical first: a diagonal push counts as up or down.
  if (MenuKeyPressed(GameKey::MENU_CURSOR_UP) || stick.y >= kStickThreshold) return kModeUp;
  if (MenuKeyPressed(GameKey::MENU_CURSOR_DOWN) || stick.y <= -kStickThreshold) return kModeDown;
  if (MenuKeyPressed(GameKey::MENU_CURSOR_LEFT) || stick.x <= -kStickThreshold) return kModeLeft;
  if (MenuKeyPressed(GameKey::MENU_CURSOR_RIGHT) || stick.x >= kStickThreshold) return kModeRight;
  return -1;
}

// The branches form one chain, so OK wins over cancel, cancel over the function key, and a
// partner's mode is looked at only when none of them was pressed. Without settings the first three
// are passed over and the partner can still be changed.
int32_t CMiniMapAccentMenu::Update(float) {
  GameSetting* setting = GameServices::getInstance().setting;
  if (setting != nullptr && MenuKeyPressed(GameKey::MENU_OK)) {
    // The value is stored first because the HUD call passes it on. The message log has its
    // settings applied again as part of the same switch.
    setting->standardStatusLayout = setting->standardStatusLayout == 0 ? 1 : 0;
    if (HUDController* hud = host_.hud ? host_.hud() : nullptr) hud->SelectStatusLayout(setting->standardStatusLayout);
    MessageLog::getInstance().ApplySettings(MessageLog::EasyLayout());
    PlayAccentSound();
  } else if (setting != nullptr && MenuKeyPressed(GameKey::MENU_CANCEL)) {
    // Cycles through 0 to kMiniMapModeMax and back to 0; with a maximum of 2 that is 0, 1, 2, 0.
    // The map then has to rebuild its minimap for the new mode.
    setting->miniMapMode = static_cast<uint8_t>((setting->miniMapMode + 1) % (GameSetting::kMiniMapModeMax + 1));
    if (CDungeonMap* map = host_.map ? host_.map() : nullptr) map->RebuildMiniMap();
    PlayAccentSound();
  } else if (setting != nullptr && MenuKeyPressed(GameKey::MENU_FUNCTION_1)) {
    const float next = setting->gameSpeed + GameSetting::kGameSpeedStep;
    // The maximum itself can be reached; only a step beyond it returns to the minimum. With a
    // range of 1 to 2 and a step of 0.5, the speeds would go 1, 1.5, 2, 1.
    setting->gameSpeed = next > GameSetting::kGameSpeedMax ? GameSetting::kGameSpeedMin : next;
    ApplyAccentSetting(kApplyDisplayOptions);
    PlayAccentSound();
  } else if (CActor* partner = FirstPartner()) {
    const int16_t mode = WantedMode();
    // The stick reports its position on every frame, so without the comparison a held push would
    // write the mode and play the sound again each frame.
    if (mode >= 0 && mode != partner->partnerTactics_) {
      partner->partnerTactics_ = mode;
      PlayAccentSound();
    }
  }
  // Checked after the changes, so a key pressed in the very frame of the release still counts.
  // Without a key source the menu closes at once.
  if (AccentKeys() != nullptr && AccentKeys()->isDown(GameKey::DUNGEON_MINIMAP_HIGHLIGHT)) return MenuCode::Stay;
  ApplyAccentSetting(kApplyKeyBindings);
  return MenuCode::CloseAll;
}

void CMiniMapAccentMenu::Draw() {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  if (sprites == nullptr) return;
  // The caller's colour is kept and put back at the end, since the helpers below change it.
  const vx::Color previous = sprites->getColor();
  // At full strength whatever the fade.
  sprites->setColor(1.0f, 1.0f, 1.0f, 1.0f);
  const Orrin::Graphics::Rect screen{0.0f, 0.0f, 1280.0f, 720.0f};
  sprites->fillRect(vx::Color{0.0f, 0.0f, 0.0f, kAccentDim}, &screen);
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  const MenuFrame& strip = menuframes::kAccentBandStrip;
  const Orrin::Graphics::Rect stripFrom{strip.left, strip.top, strip.right, strip.bottom};
  const Orrin::Graphics::Rect stripTo{0.0f, kAccentBandTop, (strip.right - strip.left) * kAccentStripScale,
                                      kAccentBandTop + (strip.bottom - strip.top)};
  sprites->draw(parts, &stripTo, &stripFrom);
  DrawFrameAt(sprites, parts, menuframes::kAccentModePanel, kAccentModePanelX, kAccentPanelY);
  DrawMenuNineSlice(sprites, parts, menuframes::Window36A,
                    Orrin::Graphics::Rect{kAccentSettingsPanelX, kAccentPanelY, kAccentSettingsPanelX + kAccentSettingsWidth,
                                          kAccentPanelY + kAccentSettingsHeight},
                    kAccentWindowBorder);
  DrawSettingsRows();
  DrawModeCross();
  sprites->setColor(previous.r, previous.g, previous.b, previous.a);
}

void CMiniMapAccentMenu::DrawSettingsRows() const {
  const GameSetting* setting = GameServices::getInstance().setting;
  if (setting == nullptr) return;
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  Orrin::FontLib::CBmpFont* font = GameServices::getInstance().Font(kAccentSecondFont);
  const AccentRow rows[] = {
      {Tables::minimap_accent_menu_kRow2, GameKey::MENU_FUNCTION_1},
      {Tables::minimap_accent_menu_kRow1, GameKey::MENU_OK},
      {Tables::minimap_accent_menu_kRow0, GameKey::MENU_CANCEL},
  };
  // Must stay in the order of rows: speed, status layout, minimap mode. Each value is the index of
  // the text to light, so a layout of 1 shows the second text white and the others grey; a value
  // outside the table would leave the whole row grey.
  const int32_t current[] = {SpeedEntry(setting->gameSpeed), setting->standardStatusLayout, setting->miniMapMode};
  for (size_t r = 0; r < std::size(rows); ++r) {
    const AccentRow& row = rows[r];
    const float y = row.entries.front().y;
    DrawTextAt(sprites, font, GameKeyConfigSetting::GetGameKeyGlyphText(row.key).c_str(), kAccentGlyphX,
               y + kAccentGlyphDrop, 0.0f, kAccentWhite);
    for (size_t e = 0; e < row.entries.size(); ++e) {
      const Tables::TextPosition& entry = row.entries[e];
      const bool shown = static_cast<int32_t>(e) == current[r];
      DrawTextAt(sprites, font, GetConstText(entry.key), entry.x, entry.y, 0.0f, shown ? kAccentWhite : kAccentGrey);
    }
  }
}

// Draws the partner mode icons from the skin that belongs to the player's character, and nothing
// without game data or a skin.
void CMiniMapAccentMenu::DrawModeCross() const {
  const GameData* game = GameServices::getInstance().gameData;
  if (game == nullptr) return;
  const Orrin::UI::HudPartnerSkin* skin = Orrin::UI::PartnerStatusFrame::FindCharacterLayout(
      game->PlayerCharacter(), Orrin::UI::CurrentHudSkinQuery(player_));
  if (skin == nullptr) return;
  // Holds the texture for the length of this function, so it must stay in scope until the last
  // icon is drawn.
  const Orrin::UI::ScopedUITexture texture(Orrin::UI::kMenuTextureGroup, skin->texture, Orrin::UI::kAtlasLoadFlags);
  Orrin::UI::IUITextureStore* store = Orrin::UI::UIServices::getInstance().textures;
  vx::Texture* picture = store != nullptr && texture.get() != nullptr ? store->resolveTexture(texture.get()) : nullptr;
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  const CActor* partner = FirstPartner();
  // The mode number indexes the skin's rectangles and the two position arrays alike, so kModeCount
  // may not exceed their four entries. A mode without a rectangle is skipped, and without a
  // partner every icon is grey.
  for (int32_t mode = 0; mode < Orrin::UI::PartnerStatusFrame::kModeCount; ++mode) {
    const Orrin::UI::UvRect* rect = skin->modeRects[mode];
    if (rect == nullptr) continue;
    const bool current = partner != nullptr && partner->partnerTactics_ == mode;
    const vx::Color& c = current ? kAccentWhite : kAccentGrey;
    sprites->setColor(c.r, c.g, c.b, 1.0f);
    const Orrin::Graphics::Rect from{rect->left, rect->top, rect->right, rect->bottom};
    // The target takes its size from the source rectangle, so each icon is drawn unscaled from its
    // top left corner.
    const Orrin::Graphics::Rect to{kAccentModeX[mode], kAccentModeY[mode],
                                   kAccentModeX[mode] + (rect->right - rect->left),
                                   kAccentModeY[mode] + (rect->bottom - rect->top)};
    sprites->draw(picture, &to, &from);
  }
  sprites->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}
