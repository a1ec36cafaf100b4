/*
 * Runs the options page: a cursor over a list of rows, each changing one game setting, and the
 * drawing of their values. BuildRows ties a SettingsRows to the settings and gives it the
 * callbacks that make a change take effect. Poll turns keys into calls on those rows and scrolls
 * first_ after the cursor, while Draw reads the same rows and the settings themselves, so a change
 * shows at the next drawing. Open must come before Close, since Close saves only a page that is
 * open.
 */
#include "game/menu/gamesettingwindow.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/graphics/ispritedraw.h"
#include "game/dungeon/dungeonmap.h"
#include "game/menu/menucursorcolour.h"
#include "game/menu/menudraw.h"
#include "game/art/menuframes.h"
#include "game/art/menupieces.h"
#include "game/render/textinrect.h"
#include "game/save/gamesetting.h"
#include "game/services/gameservices.h"
#include "game/services/settingsservices.h"
#include "game/sound/voicetables.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "vx/system/logging.h"

namespace {

using Orrin::Graphics::Rect;

// The window: a frame of 62-pixel corners.
constexpr Rect kSettingsFrame{221, 116, 1059, 656};
constexpr float kSettingsFrameCorner = 62.0f;
// A row: its caption box, and for the volumes the ten marks and the number's box.
constexpr float kCaptionLeft = 256.0f;
constexpr float kCaptionRight = 496.0f;
// Four less than kRowPitch, which leaves a gap between the boxes of neighbouring rows.
constexpr float kRowHeight = 48.0f;
constexpr float kMarkX = 510.0f;
// Ten marks of 40 run from 510 to 910, exactly where the number's box begins; changing the pitch
// or the count means moving kNumberLeft too.
constexpr float kMarkPitch = 40.0f;
constexpr int32_t kMarkCount = 10;
constexpr float kNumberLeft = 910.0f;
constexpr float kNumberRight = 1020.0f;
constexpr float kValueRight = 1040.0f;
// The scroll marks above and below the rows (texture 6).
constexpr MenuFrame kSettingsUpMark{1731, 89, 1750, 112};
constexpr MenuFrame kSettingsDownMark{1731, 64, 1750, 87};
constexpr float kScrollMarkX = 364.0f;
constexpr float kUpMarkY = 124.0f;
constexpr float kDownMarkY = 684.0f;

constexpr vx::Color kSettingsGrey{0.5f, 0.5f, 0.5f, 1.0f};
// Multiplied by the page's alpha, so the boxes fade along with the text.
constexpr float kBoxAlpha = 0.5f;

// Indexed by the row's number in SettingsRows, not by its place on the page, so a row left out of
// the list shifts no caption.
constexpr const char* kSettingsCaptions[SettingsRows::RowCount] = {
    "game_setting_window_119", "game_setting_window_136", "game_setting_window_153",
    "game_setting_window_170", "game_setting_window_194", "game_setting_window_204",
    "game_setting_window_214", "game_setting_window_224", "game_setting_window_259"};
// One text, drawn once for each mark; only its colour tells lit from unlit.
constexpr const char* kVolumeMark = "game_setting_window_125";
constexpr const char* kMenuHelp = "HelpBar_OPhelpGame";
constexpr const char* kStoryHelp = "HelpBar_ADVOPhelpGame";

// A row's value texts: the text key and its x, in value order.
struct ValueText {
  const char* key;
  // Left edge of the text on the screen, not an offset from the caption.
  float x;
};
// The index of an entry is the setting's value, so the order here must follow the values
// miniMapMode can hold.
constexpr std::array<ValueText, 4> kMiniMapTexts{{{"game_setting_window_53", 515.0f},
                                                  {"game_setting_window_54", 630.0f},
                                                  {"game_setting_window_55", 795.0f},
                                                  {"game_setting_window_MiniMap_Disable", 900.0f}}};
constexpr std::array<ValueText, 2> kLayoutTexts{{{"game_setting_window_56", 515.0f}, {"game_setting_window_57", 776.0f}}};
// On (value 0) and off.
constexpr std::array<ValueText, 2> kOnOffTexts{{{"game_setting_window_58", 515.0f}, {"game_setting_window_59", 776.0f}}};
constexpr std::array<ValueText, 3> kSpeedTexts{{{"game_setting_window_60", 515.0f},
                                                {"game_setting_window_61", 700.0f},
                                                {"game_setting_window_62", 895.0f}}};

void PlaySettingsCursor() { Orrin::UI::UIServices::getInstance().PlaySe(Orrin::UI::SoundCursor); }

// 1.0 up to 1, 1.5 up to 1.5, 2.0 above.
int32_t SpeedIndex(float speed) { return speed <= 1.0f ? 0 : speed <= 1.5f ? 1 : 2; }

}  // namespace

GameSettingWindow::GameSettingWindow(ConfigurationMenu* owner, std::function<CDungeonMap*()> map)
    : owner_(owner), map_(std::move(map)) {
  BuildRows();
}

GameSettingWindow::~GameSettingWindow() = default;

// Makes the rows anew from the current services. On a first call without settings rows_ stays
// null, which Open, Poll and Draw allow for.
void GameSettingWindow::BuildRows() {
  GameServices& services = GameServices::getInstance();
  setting_ = services.setting;
  if (setting_ == nullptr) return;
  SettingsRows::Effects effects;
  // The callbacks look the services up when they run instead of keeping them from now, so a
  // function set later is still found and an empty one is passed over.
  effects.applyVolumes = [] {
    if (GameServices::getInstance().applyGameSetting) GameServices::getInstance().applyGameSetting(1);
  };
  effects.applyDisplayOptions = [] {
    if (GameServices::getInstance().applyGameSetting) GameServices::getInstance().applyGameSetting(3);
  };
  // Captures the window itself, which owns the rows. The floor is asked for at each change because
  // it may have been replaced or be gone; an empty map_ and a null floor both mean nothing to
  // rebuild.
  effects.rebuildMiniMap = [this] {
    if (CDungeonMap* floor = map_ ? map_() : nullptr) floor->RebuildMiniMap();
  };
  effects.rebuildKeyIcons = [] {
    if (SettingsServices::getInstance().refreshKeyIcons) SettingsServices::getInstance().refreshKeyIcons();
  };
  // The voice depends on the character played at that moment. Without game data the number is -1,
  // and a negative number plays nothing.
  effects.playSampleVoice = [] {
    const GameData* game = GameServices::getInstance().gameData;
    const int voice = game != nullptr ? GetPlayerSampleVoice(game->PlayerCharacter()) : -1;
    if (voice >= 0) Orrin::UI::UIServices::getInstance().PlayVoice(voice);
  };
  // The language is compared once, here, so the set of rows stays fixed until the next BuildRows.
  rows_ = std::make_unique<SettingsRows>(*setting_, services.language == GameLanguage::Japanese, std::move(effects));
}

bool GameSettingWindow::Open() {
  // A window made before the settings were there takes them now.
  if (rows_ == nullptr || setting_ != GameServices::getInstance().setting) BuildRows();
  // The cursor and the first visible row go back to the top together; resetting only one could
  // leave the cursor outside the rows drawn.
  if (rows_ != nullptr) rows_->Home();
  first_ = 0;
  open_ = true;
  return true;
}

void GameSettingWindow::Close() {
  // A second Close, or one without an Open, does not save again.
  if (!open_) return;
  open_ = false;
  const SettingsServices& services = SettingsServices::getInstance();
  // Without a save function nothing is written. A refused save is only logged, and the page closes
  // all the same.
  if (services.saveSettings && !services.saveSettings()) {
    VX_LOG_ERROR << "The options page: the settings' save to config.sav was refused";
  }
}

// Handles at most one cursor step and one value change per call. The cursor moves first, so a left
// or right in the same call acts on the new row.
int32_t GameSettingWindow::Poll() {
  using namespace Orrin::UI;
  if (rows_ == nullptr) return -1;
  const auto count = static_cast<int32_t>(rows_->Rows().size());
  // With no more rows than kVisibleRows this equals count, and first_ then stays 0 through all the
  // scrolling below.
  const int32_t visible = std::min(count, kVisibleRows);
  if (MenuKeyRepeat(MenuCursorUp)) {
    rows_->Up();
    const auto cursor = static_cast<int32_t>(rows_->Cursor());
    if (cursor == count - 1) {
      // Going up arrives at the last row by wrapping from the first, so the view jumps to the end:
      // with 12 rows the cursor is 11 and first_ becomes 2.
      first_ = count - visible;
    } else if (cursor < first_) {
      // One row is enough, because the cursor moves one row at a time and was visible before.
      --first_;
    }
    PlaySettingsCursor();
  } else if (MenuKeyRepeat(MenuCursorDown)) {
    rows_->Down();
    const auto cursor = static_cast<int32_t>(rows_->Cursor());
    if (cursor == 0) {
      // Going down arrives at row 0 by wrapping, so the view returns to the top.
      first_ = 0;
    } else if (cursor >= first_ + visible) {
      // With first_ 0 and ten visible rows, reaching row 10 makes first_ 1, which puts the cursor
      // on the lowest visible line.
      ++first_;
    }
    PlaySettingsCursor();
  }
  // The volumes step while their key is held, the other rows once a press.
  const bool volumeRow = rows_->Current() <= SettingsRows::VoiceVolume;
  // Left is tried first and the break ends the loop after one key, so holding both steps the value
  // left only.
  for (const int key : {static_cast<int>(MenuCursorLeft), static_cast<int>(MenuCursorRight)}) {
    if (!(volumeRow ? MenuKeyRepeat(key) : MenuKeyPressed(key))) continue;
    const bool changed = key == MenuCursorLeft ? rows_->Left(volumeRow) : rows_->Right(volumeRow);
    // The voice row answers with the character's sample voice instead.
    if (changed && rows_->Current() != SettingsRows::VoiceVolume) PlaySettingsCursor();
    break;
  }
  return -1;
}

void GameSettingWindow::Draw() {
  if (sprites_ == nullptr) return;
  // The drawer's current alpha carries the page's fade. It is read before anything is drawn and
  // passed on, since the boxes and texts of a row are given whole colours of their own.
  const float alpha = sprites_->getColor().a;
  if (vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts)) {
    DrawMenuNineSlice(sprites_, parts, menuframes::Window62, kSettingsFrame, kSettingsFrameCorner);
  }
  if (rows_ != nullptr) {
    const auto count = static_cast<int32_t>(rows_->Rows().size());
    const int32_t visible = std::min(count, kVisibleRows);
    for (int32_t i = 0; i < visible && first_ + i < count; ++i) {
      const auto index = static_cast<size_t>(first_ + i);
      // The place on the screen comes from i, the cursor test from the row's index in the full
      // list. The third visible row lies at 155 + 2 * 52 = 259.
      DrawRow(rows_->Rows()[index], kFirstRowY + kRowPitch * static_cast<float>(i), index == rows_->Cursor(), alpha);
    }
    if (vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts)) {
      // Each mark shows only while rows are hidden on its side: with 12 rows and first_ at 1 both
      // show, at 2 only the upper one.
      if (first_ > 0) DrawFrameAt(sprites_, parts, kSettingsUpMark, kScrollMarkX, kUpMarkY);
      if (first_ + visible != count) DrawFrameAt(sprites_, parts, kSettingsDownMark, kScrollMarkX, kDownMarkY);
    }
  }
  // A page without an owner was opened by a story scene and gets that scene's help line.
  DrawMenuHelpText(sprites_, GetConstText(owner_ != nullptr ? kMenuHelp : kStoryHelp), 0);
}

// Draws one row: the caption, then either the volume marks with their number or the value texts
// with the current one lit. Draw has already checked sprites_.
void GameSettingWindow::DrawRow(int32_t row, float y, bool selected, float alpha) const {
  if (font_ == nullptr || setting_ == nullptr) return;
  // Selection colours only the caption's box; the caption itself stays white.
  const vx::Color lit = selected ? kMenuCursorYellow : vx::Color{1.0f, 1.0f, 1.0f, 1.0f};
  const vx::Color box{lit.r, lit.g, lit.b, kBoxAlpha * alpha};
  const Rect caption{kCaptionLeft, y, kCaptionRight, y + kRowHeight};
  sprites_->fillRect(box, &caption);
  DrawTextInRect(sprites_, *font_, GetConstText(kSettingsCaptions[row]), caption, false, TextAlignCentred, 0.0f, 0.0f,
                 vx::Color{1.0f, 1.0f, 1.0f, alpha});
  // Relies on the three volumes standing first in the row numbering, as Poll does.
  if (row <= SettingsRows::VoiceVolume) {
    const int32_t volume = row == SettingsRows::MusicVolume    ? setting_->musicVolume
                           : row == SettingsRows::EffectVolume ? setting_->effectVolume
                                                               : setting_->voiceVolume;
    for (int32_t k = 0; k < kMarkCount; ++k) {
      const Rect mark{kMarkX + kMarkPitch * static_cast<float>(k), y, kMarkX + kMarkPitch * static_cast<float>(k + 1),
                      y + kRowHeight};
      // A mark lights as soon as the volume passes its lower end: 0 lights none, 1 lights one, 30
      // three, 35 four and 100 all ten.
      const vx::Color colour = 10 * k < volume ? vx::Color{1.0f, 1.0f, 1.0f, alpha}
                                               : vx::Color{kSettingsGrey.r, kSettingsGrey.g, kSettingsGrey.b, alpha};
      DrawTextInRect(sprites_, *font_, GetConstText(kVolumeMark), mark, false, TextAlignLeft | TextAlignMiddle, 0.0f,
                     0.0f, colour);
    }
    const Rect number{kNumberLeft, y, kNumberRight, y + kRowHeight};
    sprites_->fillRect(vx::Color{1.0f, 1.0f, 1.0f, kBoxAlpha * alpha}, &number);
    DrawTextInRect(sprites_, *font_, std::to_string(volume).c_str(), number, false, TextAlignCentred,
                   0.0f, 0.0f, vx::Color{1.0f, 1.0f, 1.0f, alpha});
    return;
  }
  // Each case picks a table and the index of its current entry, so the loop at the end can draw
  // every kind of choice alike.
  const ValueText* texts = nullptr;
  size_t textCount = 0;
  int32_t current = 0;
  switch (row) {
    case SettingsRows::MiniMapMode:
      texts = kMiniMapTexts.data(), textCount = kMiniMapTexts.size(), current = setting_->miniMapMode;
      break;
    case SettingsRows::StandardStatusLayout:
      texts = kLayoutTexts.data(), textCount = kLayoutTexts.size(), current = setting_->standardStatusLayout;
      break;
    case SettingsRows::EquipmentFramesMode:
      texts = kOnOffTexts.data(), textCount = kOnOffTexts.size(), current = setting_->equipmentFramesMode;
      break;
    case SettingsRows::ShowRuby:
      texts = kOnOffTexts.data(), textCount = kOnOffTexts.size(), current = setting_->showRuby;
      break;
    case SettingsRows::GameSpeed:
      // The speed is a factor, not an index, so it is sorted into a step first: 1.25 gives index
      // 1, the middle text.
      texts = kSpeedTexts.data(), textCount = kSpeedTexts.size(), current = SpeedIndex(setting_->gameSpeed);
      break;
    case SettingsRows::KeyIconVariant:
      texts = kOnOffTexts.data(), textCount = kOnOffTexts.size(), current = setting_->keyIconVariant;
      break;
    default:
      // A row without value texts keeps just its caption.
      return;
  }
  for (size_t j = 0; j < textCount; ++j) {
    const Rect at{texts[j].x, y, kValueRight, y + kRowHeight};
    // Only the entry whose index equals the value is white; a value outside the table leaves every
    // text grey.
    const vx::Color colour = static_cast<int32_t>(j) == current
                                 ? vx::Color{1.0f, 1.0f, 1.0f, alpha}
                                 : vx::Color{kSettingsGrey.r, kSettingsGrey.g, kSettingsGrey.b, alpha};
    DrawTextInRect(sprites_, *font_, GetConstText(texts[j].key), at, false, TextAlignLeft | TextAlignMiddle, 0.0f, 0.0f,
                   colour);
  }
}
