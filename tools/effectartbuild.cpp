// orrin-effectart-build: draws the sample effect pictures from the game's own
// effect table, so that the pictures, their frame grids and the table the
// game cuts them by cannot drift apart.
//
//   orrin-effectart-build <out-dir>
//
// For each row the game plays first, writes its picture (an atlas of the
// row's frame grid, at twice its logical size: the game halves textures when
// it loads them) as <out-dir>/<the registry's file name>, then
// <out-dir>/effectart.stamp. <out-dir> is the build's content-obj/anim_effects,
// where the manifest of "effects.cat" takes each registry entry's picture from
// (the shared stand-in for the rest).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

#include "game/dungeon/effecttable.h"
#include "game/resource/effecttextures.h"
#include "imagekit/imagekit.h"

namespace {

using orrin::tools::Canvas;
using orrin::tools::parseColor;
using orrin::tools::Rgba;

constexpr int kScale = 2;

// How a sample row's frames look: a core and a halo that grow (or shrink)
// and fade over the row's atlas frames.
struct Look {
  eEffectType type;
  const char* core;
  const char* halo;
  int startPercent, endPercent;  // size of the shape in the frame, in percent
};

// Rows the item actions play that the game names by number only.
constexpr auto kBurnoutFlame = static_cast<eEffectType>(58);
constexpr auto kBagBurst = static_cast<eEffectType>(74);

constexpr Look kLooks[] = {
    {eEffectType::arrow, "#f0e0c0ff", "#80604000", 70, 70},
    // The knock-back's gust (its picture is shared with the nail weapons' hit).
    {eEffectType::Blackwind, "#d0d8e0c0", "#40506070", 30, 100},
    // A critical blow of a strike.
    {eEffectType::Critical, "#ffffffff", "#ffe04090", 20, 100},
    {eEffectType::Curse, "#a040c0e0", "#40106060", 30, 95},
    {eEffectType::Dark, "#201030e0", "#50207080", 60, 95},
    {eEffectType::Effect_Demise, "#e0e0ffd0", "#6060a040", 60, 100},
    {eEffectType::Effect_LvUpSmoke, "#f0f0f0c0", "#c0c0c040", 20, 95},
    {eEffectType::enjou, "#ffd040f0", "#ff402080", 40, 90},
    // Gear burning out: a tall flame that flares up and dies down.
    {kBurnoutFlame, "#ffb030f0", "#ff200080", 30, 100},
    // A storage bag bursting: a pale flash that spreads and scatters.
    {kBagBurst, "#fff0d0ff", "#c0a07070", 15, 100},
    {eEffectType::hit_strike, "#fff8e0ff", "#ff604090", 35, 100},
    {eEffectType::ice, "#e0f8ffff", "#60c0ff80", 20, 90},
    {eEffectType::speca_Hit, "#ffffc0ff", "#ffa02080", 90, 30},
    {eEffectType::yaku, "#60ff80e0", "#20804080", 30, 95},
    // The all-cancel tag in flight, seen from the north or south, slanting,
    // and from the east or west: a pale slip with a faint glow.
    {eEffectType::fx149, "#f8f0d8ff", "#c0d8ff60", 45, 55},
    {eEffectType::fx150, "#f8f0d8ff", "#c0d8ff60", 50, 60},
    {eEffectType::fx151, "#f8f0d8ff", "#c0d8ff60", 55, 45},
    {eEffectType::fx139, "#8020a0f0", "#30004080", 25, 100},
    // The fantasy-nature aura: a wide pale glow that breathes.
    {eEffectType::aura_killing, "#fff0f060", "#ff809040", 80, 95},
    // The main character's shots: the needle's slim streak, the buster's
    // amulet and the rolling orb.
    {eEffectType::Barrage_SealingNeedle, "#fff0c0ff", "#ff304080", 30, 30},
    {eEffectType::Barrage_SpecterBuster, "#fff8f0ff", "#e0202080", 45, 45},
    {eEffectType::Barrage_YinYang, "#ffffffff", "#20202090", 55, 55},
    // The double barrier's two rings.
    {eEffectType::nijukekkai1, "#ff406040", "#ff204030", 40, 100},
    {eEffectType::nijukekkai2, "#ffd0e060", "#ff608040", 60, 100},
    {eEffectType::fx332, "#60e0ffff", "#2080c080", 50, 80},
    {eEffectType::fx333, "#80ff80ff", "#20a04080", 50, 80},
    {eEffectType::fx334, "#ffe060ff", "#c0802080", 50, 80},
    {eEffectType::fx335, "#fff8a0f0", "#ffd04060", 30, 100},
    {eEffectType::ExlosionFire_Explosion, "#ffe080ff", "#ff301090", 15, 100},
    // Sorvelle's three auras, glows that breathe over her, and her blink.
    {eEffectType::aura_red, "#ff3020a0", "#ff200060", 70, 90},
    {eEffectType::aura_blue, "#3060ffa0", "#2040ff60", 70, 90},
    {eEffectType::aura_yellow, "#ffe020a0", "#ffc00060", 70, 90},
    {eEffectType::Plint_Idou, "#fff8a0ff", "#ffe04080", 20, 100},
    // Nevelisk's mask shots, one colour a feeling, and her omen form's aura:
    // a dark violet glow that breathes round her.
    {eEffectType::NeveliskBullet_Raku, "#fff0a0f0", "#ffc04070", 40, 90},
    {eEffectType::NeveliskBullet_Ai, "#ff90c0f0", "#ff408070", 35, 80},
    {eEffectType::NeveliskBullet_Do, "#ff5030f0", "#c0200080", 30, 100},
    {eEffectType::NeveliskBullet_Ki, "#a0c0ffe0", "#4060c070", 35, 90},
    {eEffectType::NeveliskBullet_Kibou, "#f8f8ffe0", "#c0a0ff60", 30, 100},
    {eEffectType::Nevelisk_OmenAura, "#6a2a9a80", "#30104a50", 75, 92},
    // The pond fairies: the skills' flashes, the support's petals and drop,
    // the ice touch and the derange wave.
    {eEffectType::Gyokuro, "#fff0a0ff", "#ffd04070", 20, 90},
    {eEffectType::hatsudoB, "#c0e0ffe0", "#4080ff60", 30, 100},
    {eEffectType::hatsudoY, "#fff8c0e0", "#ffe04060", 30, 100},
    {eEffectType::hit_yuki, "#ffffffff", "#c0e8ff80", 30, 100},
    {eEffectType::RiceShowerEffects, "#ffe8f0d0", "#ff90c060", 30, 100},
    {eEffectType::AbnormalState_Addition_Bad, "#a040a0d0", "#40104070", 40, 100},
    {eEffectType::DravoskDerange, "#ff3050d0", "#6010a070", 20, 100},
    // The ice boss: her ray and its sparkles, the ice block and its shatter,
    // the card's four layers and her icicle shot.
    {eEffectType::Frozen_ray, "#e0f8ffff", "#60c0ff90", 80, 80},
    {eEffectType::Frozen_ray_material, "#ffffffff", "#a0e0ff80", 60, 20},
    {eEffectType::Hit_hyokai, "#e8faffff", "#80d0ff90", 20, 100},
    {eEffectType::Hyokai, "#d0f0ffff", "#70b8f0a0", 70, 70},
    {eEffectType::Perfect_freeze0, "#e0f8ffc0", "#80c8ff50", 10, 100},
    {eEffectType::Perfect_freeze1, "#ffffffe0", "#a0e0ff70", 40, 100},
    {eEffectType::Perfect_freeze2, "#c0f0ffd0", "#4090e060", 100, 30},
    {eEffectType::Perfect_freeze3, "#f0fcffff", "#90d8ff80", 30, 90},
    {eEffectType::FrelkaShot_1, "#f0fcffff", "#70c8ff90", 40, 40},
    // Kelvane's dishes, one colour a kind: in flight a rimmed dish that holds
    // its size, on a hit a flash of the same colour that spreads and fades.
    {eEffectType::KelvanePlateBullet_White, "#fcfcf8ff", "#c0c8d880", 45, 45},
    {eEffectType::KelvanePlateBullet, "#f0f4ffff", "#3a5ab0c0", 45, 45},
    {eEffectType::KelvanePlateBullet_Red, "#fff0ecff", "#d03a30c0", 45, 45},
    {eEffectType::KelvanePlateBullet_Green, "#f0fff0ff", "#30a050c0", 45, 45},
    {eEffectType::KelvanePlateBullet_Black, "#d8d8e0ff", "#181820e0", 45, 45},
    {eEffectType::KelvanePlateBullet_gold, "#fff8d0ff", "#d8a830d0", 45, 45},
    {eEffectType::KelvanePlateBullet_DVD, "#e8f0ffff", "#b070e0b0", 45, 45},
    {eEffectType::KelvanePlateBullet_Hit_white, "#ffffffff", "#c0c8d880", 20, 100},
    {eEffectType::KelvanePlateBullet_Hit, "#e0e8ffff", "#3a5ab090", 20, 100},
    {eEffectType::KelvanePlateBullet_Hit_Red, "#ffe0d8ff", "#d03a3090", 20, 100},
    {eEffectType::KelvanePlateBullet_Hit_Green, "#e0ffe0ff", "#30a05090", 20, 100},
    {eEffectType::KelvanePlateBullet_Hit_Black, "#a0a0b0ff", "#181820b0", 20, 100},
    {eEffectType::KelvanePlateBullet_Hit_Gold, "#fff4c0ff", "#d8a83090", 20, 100},
    {eEffectType::KelvanePlateBullet_Hit_DVD, "#f0e8ffff", "#b070e090", 20, 100},
    // Her geomantic force's crumbling earth and poison cloud.
    {eEffectType::kabekuzure, "#a07040f0", "#5a3a2090", 30, 100},
    {eEffectType::Dokuyaku, "#9040c0e0", "#40a04070", 30, 95},
    // The rifle soldiers' bullet: a small hot slug that holds its size.
    {eEffectType::Faldune_bullet, "#fff4c0ff", "#ff903080", 22, 22},
    // Pellidor's limbs: the pale splash at their base and the five coloured
    // strands, slim glows that hold their size; the rain's ring in flight and
    // the splash it bursts into.
    {eEffectType::PellidorShot_base, "#e8f6ffe0", "#60a8ff70", 30, 95},
    {eEffectType::PellidorShot_blue, "#b8d8ffff", "#2858ff90", 38, 38},
    {eEffectType::PellidorShot_green, "#c0ffc8ff", "#20c04890", 38, 38},
    {eEffectType::PellidorShot_purple, "#e8c0ffff", "#8830d890", 38, 38},
    {eEffectType::PellidorShot_red, "#ffc0b0ff", "#e0302890", 38, 38},
    {eEffectType::PellidorShot_yellow, "#fff4b0ff", "#e0c02090", 38, 38},
    {eEffectType::Keroring, "#d0f4ffe0", "#3090e090", 50, 50},
    {eEffectType::Keroburn, "#e0f8ffe0", "#50b0ff70", 20, 100},
    // Faldune's meteor shells: her glowing shell in flight, the burst at the
    // muzzle and where a shell lands, the ring the muzzle throws out, and the
    // rabbit's paler shell.
    {eEffectType::Meteor_crater_1_bullet, "#fff0c0ff", "#ff8030a0", 40, 40},
    {eEffectType::Meteor_crater_2_exprotion, "#fff4d8ff", "#ff6a2090", 25, 100},
    {eEffectType::Meteor_crater_3_ring_add, "#ffe8b0c0", "#ffb05060", 60, 100},
    {eEffectType::Lunarabbit_march_4_crater, "#f0f4ffff", "#a0b8ffa0", 40, 40},
    // Faldune's charge: a tall pale column of moonlight that holds its size
    // (the game stretches it upward and pulses its alpha).
    {eEffectType::SuperMicroWave, "#e8f4ffc0", "#8cc8ff60", 80, 86},
    // Dolvane's herd: the swirl the animals gather in and the one they
    // scatter from, their hit bursts, the animals themselves (warm brown
    // shapes that hold their size) and their pale silhouettes.
    {eEffectType::Animals_ConvergenceEffects, "#f0e0b0a0", "#a0703050", 100, 30},
    {eEffectType::Animals_DeploymentEffects, "#f0e0b0a0", "#a0703050", 30, 100},
    {eEffectType::Animals_HitEffects, "#fff0c0ff", "#ff903090", 25, 100},
    {eEffectType::Animals_Texture, "#8a5a30ff", "#40281880", 60, 60},
    {eEffectType::Animals_Texture_02, "#fff8e8c0", "#ffe0a060", 60, 60},
    // Wulfraine's fang: a pale crescent glow that holds its size.
    {eEffectType::FangBullet, "#f4f0ffff", "#9088c090", 55, 55},
    // Dolvane's paw, Wyrmel's bubble and its backdrop, and the arm's grab:
    // the arm, its hit, the bandage and its whirl.
    {eEffectType::Nogarerarenaisarunote, "#f0c8a0ff", "#a0603090", 50, 50},
    {eEffectType::Wyrmelnoawa, "#d8f4ffc0", "#60b8ff80", 50, 50},
    {eEffectType::Giwanproteus_1_arm, "#e8c8a8ff", "#80583880", 70, 70},
    {eEffectType::Giwanproteus_2_hit_add, "#fff4d0ff", "#ffb04090", 20, 100},
    {eEffectType::Giwanproteus_3_bandage, "#f8f4e8ff", "#c0b8a080", 55, 55},
    {eEffectType::Giwanproteus_4_guruguru, "#fff0c0c0", "#ffc06060", 30, 100},
    {eEffectType::Wyrmelnoawa_1_bg, "#a0d8ff60", "#3070c040", 90, 95},
    // The judge: her red cue, the column of judgement and the power it takes.
    {eEffectType::hatsudoR, "#ffd0c0e0", "#ff304060", 30, 100},
    {eEffectType::Last_JudgeEffect, "#f8faffe0", "#c0d0ff70", 20, 100},
    {eEffectType::Pdown_Effects, "#6080ffd0", "#2030a070", 60, 20},
    // The archer's sleeping drug: a drowsy lilac cloud.
    {eEffectType::Sleeping_Drug, "#d8c8ffd0", "#8060c070", 30, 95},
    // The dream eater: the dream she spins over a sleeper, the squeeze that
    // draws it out and the glow of her feeding.
    {eEffectType::CreateDream, "#f0e8ffd0", "#a080ff70", 30, 100},
    {eEffectType::EatDream_squeeze, "#e0d0ffe0", "#8060ff80", 60, 30},
    {eEffectType::EatDream_emission, "#c0a0ffa0", "#6040c060", 20, 100},
    // The sword lord: the black aura of its charged sword, its blade's cut and
    // the golden ball it forces on the player.
    {eEffectType::kegare, "#30104880", "#10002050", 75, 95},
    {eEffectType::hit_Zangeki_v2_1, "#f0f0ffff", "#6040a090", 20, 100},
    {eEffectType::GoldenBall, "#ffe060ff", "#c0901090", 45, 45},
    // Tirnessa: her bare-handed hit, the flaming sword's stroke, the
    // feathers' seven colours (slim glows that hold their size), the squeeze
    // beam's glow and core and the grip of her crush.
    {eEffectType::ObrekHitEffect, "#fff0e0ff", "#e0304090", 20, 100},
    {eEffectType::skill_obrek_fire, "#ffe080f0", "#ff402090", 40, 100},
    {eEffectType::TirnessaShot_1, "#fff0f0ff", "#ff404090", 36, 36},
    {eEffectType::TirnessaShot_2, "#fff8d0ff", "#ffa02090", 36, 36},
    {eEffectType::TirnessaShot_3, "#fffcc0ff", "#e0e02090", 36, 36},
    {eEffectType::TirnessaShot_4, "#d8ffd8ff", "#30c04090", 36, 36},
    {eEffectType::TirnessaShot_5, "#d8f0ffff", "#3090ff90", 36, 36},
    {eEffectType::TirnessaShot_6, "#d8d8ffff", "#4040e090", 36, 36},
    {eEffectType::TirnessaShot_7, "#f0d8ffff", "#a030e090", 36, 36},
    {eEffectType::ThunderEffect_Glow1, "#ffc0a080", "#ff402040", 90, 95},
    {eEffectType::ThunderEffect_Core1, "#fff0e0e0", "#ff806080", 70, 80},
    {eEffectType::skill_obrek_b, "#ffd8c0e0", "#c0203070", 30, 100},
    // Her rays: a crimson-white beam head and the fainter trail behind it.
    {eEffectType::TirnessaShot_8, "#fff0f8ff", "#ff306090", 40, 40},
    {eEffectType::TirnessaShot_9, "#ffd0e0a0", "#e0406060", 30, 20},
    // Selvarth's strewn traps over her (small: the riddle blows them up
    // tenfold and more), Twelk's bare-handed spin and Farvelle's sweep of
    // dust as she slings.
    {eEffectType::sTrap, "#c0a070e0", "#60403080", 4, 6},
    {eEffectType::hit_rotationA, "#e0f0ffff", "#6090ff80", 30, 100},
    {eEffectType::Houkisouji, "#e8dcc0c0", "#a0906060", 30, 100},
    // Sulvarde: the burn where a pillar lands and the wisteria vine's
    // violet lash.
    {eEffectType::onbashira_burn, "#fff0c0f0", "#ff802080", 30, 100},
    {eEffectType::Fujitsuru, "#e0c0ffe0", "#8040c080", 40, 100},
    // Sorquell's purifying light, the good condition's sparkle and its
    // refusal, the stripped condition's flicker and the pulse of the
    // overflowing impurity; Mivrosa's snowstorm over the whole view.
    {eEffectType::KegarePurification, "#f0fff0e0", "#80e0a070", 30, 100},
    {eEffectType::AbnormalState_Addition_Good, "#fff0a0e0", "#ffd04070", 30, 100},
    {eEffectType::AbnormalState_Addition_Miss, "#c0c0c0c0", "#60606060", 40, 60},
    {eEffectType::AbnormalState_Release_Good, "#ffffffd0", "#a0c0ff60", 60, 20},
    {eEffectType::HeartRateDamageEffect, "#ff6080f0", "#c0204080", 30, 90},
    {eEffectType::SnowStorm_160x90_64, "#ffffff60", "#d0e8ff40", 90, 100},
    // Festrel: her barrage's shot, the splash of her raised guard and the
    // word over it.
    {eEffectType::Festrel_Danmaku, "#ffe0e0f0", "#ff406080", 40, 50},
    {eEffectType::SplashEffect, "#e0f0ffc0", "#80b0ff60", 30, 100},
    {eEffectType::BlockingText, "#fff8d0f0", "#ffc04080", 60, 70},
    // PlayerFrelka's single icicle and the cold burst of her touch's counter.
    {eEffectType::Icicle_attack_bullet, "#f4fdffff", "#80d0ffa0", 40, 50},
    {eEffectType::Freeze_touch_me_counter, "#e8f8ffe8", "#60b8ff90", 30, 100},
    // Bendrel's stars in three colours, the spread's waves, the beam with its
    // head, splash, star and rings, the charge's glow, and the absorber's
    // drain in and out.
    {eEffectType::Bendrel_Star_Yellow, "#fff080ff", "#ffd02080", 40, 100},
    {eEffectType::Bendrel_Star_Blue, "#a0d0ffff", "#4080ff80", 40, 100},
    {eEffectType::Bendrel_Star_Pink, "#ffb0e0ff", "#ff60c080", 40, 100},
    {eEffectType::Super_Short_Wave_Green, "#c0ffc0e0", "#40e06070", 30, 100},
    {eEffectType::Super_Short_Wave_Blue, "#c0e0ffe0", "#4080e070", 30, 100},
    {eEffectType::Zudiz, "#ffffffff", "#ffe080a0", 20, 100},
    {eEffectType::Maspahead, "#fffff0f0", "#ffd06080", 30, 100},
    {eEffectType::Maspsplash, "#fff8d0c0", "#ffa04060", 40, 100},
    {eEffectType::Maspastar, "#fffff0d0", "#ffe0a060", 40, 100},
    {eEffectType::Maspring, "#ffffe0c0", "#ffffff40", 60, 40},
    {eEffectType::Zudiz_charge, "#ffffc0e0", "#ffe04070", 30, 100},
    {eEffectType::Qin, "#d0a0ffe0", "#8040ff70", 30, 100},
    {eEffectType::Qout, "#ffe0ffe0", "#c060ff70", 30, 100},
};

Rgba Faded(Rgba c, int percentLeft) { return Rgba{c.r, c.g, c.b, uint8_t(c.a * percentLeft / 100)}; }

// One frame in the cell at (x, y), w x h pixels; step 0..steps.
void DrawFrame(Canvas& canvas, const Look& look, int x, int y, int w, int h, int step, int steps) {
  const int percent = look.startPercent + (look.endPercent - look.startPercent) * step / (steps > 0 ? steps : 1);
  const int fade = 100 - 60 * step / (steps > 0 ? steps : 1);
  const int sw = w * percent / 100;
  const int sh = h * percent / 100;
  const Rgba core = Faded(parseColor(look.core), fade);
  const Rgba halo = Faded(parseColor(look.halo), fade);
  canvas.ellipse(x + (w - sw) / 2, y + (h - sh) / 2, sw, sh, halo);
  const int iw = sw * 3 / 4;
  const int ih = sh * 3 / 4;
  canvas.ellipse(x + (w - iw) / 2, y + (h - ih) / 2, iw, ih, core);
}

// A swing: a trail of dots along an arc that sweeps further frame by frame
// over the first half of the frames (as far as a swing shows them, held at the
// last) and fades over the rest. White, for the weapon's tint.
void DrawSweep(Canvas& canvas, int x, int y, int w, int h, int step, int steps) {
  const int half = std::max(steps / 2, 1);
  const int reach = std::min(step, half);
  const int fade = step <= half ? 100 : 100 - 80 * (step - half) / std::max(steps - half, 1);
  const int dots = 4 + reach * 3;
  const int radius = w * 36 / 100;
  for (int d = 0; d < dots; ++d) {
    // From 60 degrees above the right to as far as this frame reaches, clockwise.
    const double angle = (-60.0 + 150.0 * d / (4 + half * 3)) * 3.14159265358979 / 180.0;
    const int cx = x + w / 2 + static_cast<int>(radius * std::cos(angle));
    const int cy = y + h / 2 + static_cast<int>(radius * std::sin(angle));
    const int size = w / 16 + w * d / (dots * 14);  // thicker toward the blade's end
    const int alpha = fade * (40 + 60 * d / dots) / 100;
    canvas.ellipse(cx - size / 2, cy - size / 2, size, size, Faded(parseColor("#ffffffff"), alpha));
  }
}

Canvas DrawSweepAtlas(eEffectType type) {
  const EffectTableRow& row = *GetEffectTableRow(static_cast<int>(type));
  Canvas canvas(row.textureWidth * kScale, row.textureHeight * kScale);
  const int w = row.frameWidth * kScale;
  const int h = row.frameHeight * kScale;
  for (int f = 0; f < row.frameCount; ++f) {
    DrawSweep(canvas, (f % row.columns) * w, (f / row.columns) * h, w, h, f, row.frameCount - 1);
  }
  return canvas;
}

// The frozen field's tile: a pale sheet of ice over the cell, a frosted
// rim, and a glint that slides across it frame by frame.
Canvas DrawIceTileAtlas(eEffectType type) {
  const EffectTableRow& row = *GetEffectTableRow(static_cast<int>(type));
  Canvas canvas(row.textureWidth * kScale, row.textureHeight * kScale);
  const int w = row.frameWidth * kScale;
  const int h = row.frameHeight * kScale;
  for (int f = 0; f < row.frameCount; ++f) {
    const int x = (f % row.columns) * w;
    const int y = (f / row.columns) * h;
    canvas.fillRect(x + w / 16, y + h / 16, w * 7 / 8, h * 7 / 8, parseColor("#a8e0ff90"));
    canvas.fillRect(x + w / 6, y + h / 6, w * 2 / 3, h * 2 / 3, parseColor("#d8f4ff70"));
    canvas.frame(x + w / 16, y + h / 16, w * 7 / 8, h * 7 / 8, w / 32, parseColor("#f4fcffc0"));
    const int glint = w / 8 + (w * 5 / 8) * f / std::max(row.frameCount - 1, 1);
    canvas.fillRect(x + glint, y + h / 4, w / 24, h / 2, parseColor("#ffffffa0"));
    canvas.ellipse(x + w - glint - w / 10, y + h * 3 / 5, w / 10, h / 10, parseColor("#ffffffb0"));
  }
  return canvas;
}

// A wooden pillar bound with a straw rope, pointing up (across the frame
// when the frame is wider than tall), the same in every frame.
Canvas DrawPillarAtlas(eEffectType type) {
  const EffectTableRow& row = *GetEffectTableRow(static_cast<int>(type));
  Canvas canvas(row.textureWidth * kScale, row.textureHeight * kScale);
  const int w = row.frameWidth * kScale;
  const int h = row.frameHeight * kScale;
  const bool across = w > h;
  for (int f = 0; f < row.frameCount; ++f) {
    const int x = (f % row.columns) * w;
    const int y = (f / row.columns) * h;
    const int length = (across ? w : h) * 7 / 8;
    const int girth = (across ? h : w) / 4;
    const int along = (across ? w : h) / 16;
    const int mid = ((across ? h : w) - girth) / 2;
    const auto bar = [&](int from, int size, int thick, int inset, const char* colour) {
      if (across) {
        canvas.fillRect(x + along + from, y + mid + inset, size, thick, parseColor(colour));
      } else {
        canvas.fillRect(x + mid + inset, y + along + from, thick, size, parseColor(colour));
      }
    };
    bar(0, length, girth, 0, "#8a5a30ff");
    bar(0, length, girth / 4, girth / 8, "#b07a48ff");
    bar(length / 5, length / 16, girth, 0, "#e8d8a0ff");
    bar(length * 3 / 5, length / 16, girth, 0, "#e8d8a0ff");
  }
  return canvas;
}

// Rows drawn as sweeps: the sample weapons' swing and Nevelisk's naginata.
constexpr eEffectType kSweeps[] = {eEffectType::Keroslash, eEffectType::NaginataEffect};

Canvas DrawAtlas(const Look& look) {
  const EffectTableRow& row = *GetEffectTableRow(static_cast<int>(look.type));
  Canvas canvas(row.textureWidth * kScale, row.textureHeight * kScale);
  int frames = 0;
  for (int i = 0; i < row.frameCount; ++i) frames = std::max(frames, row.sequence[i] + 1);
  const int w = row.frameWidth * kScale;
  const int h = row.frameHeight * kScale;
  for (int f = 0; f < frames; ++f) {
    DrawFrame(canvas, look, (f % row.columns) * w, (f / row.columns) * h, w, h, f, frames - 1);
  }
  return canvas;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orrin-effectart-build <out-dir>\n");
    return 2;
  }
  const std::string out = argv[1];
  try {
    for (const Look& look : kLooks) {
      const std::string file = out + "/" + EffectTexFileName(GetEffectTableRow(static_cast<int>(look.type))->texture);
      if (!DrawAtlas(look).writePng(file)) throw std::runtime_error(file + ": cannot be written");
    }
    {
      constexpr eEffectType kIceTile = eEffectType::ColdWare_Icefloor;
      const std::string file = out + "/" + EffectTexFileName(GetEffectTableRow(static_cast<int>(kIceTile))->texture);
      if (!DrawIceTileAtlas(kIceTile).writePng(file)) throw std::runtime_error(file + ": cannot be written");
    }
    for (eEffectType type : {eEffectType::Sulvarde_onbashira, eEffectType::Sulvarde_hadoken}) {
      const std::string file = out + "/" + EffectTexFileName(GetEffectTableRow(static_cast<int>(type))->texture);
      if (!DrawPillarAtlas(type).writePng(file)) throw std::runtime_error(file + ": cannot be written");
    }
    for (eEffectType type : kSweeps) {
      const std::string file = out + "/" + EffectTexFileName(GetEffectTableRow(static_cast<int>(type))->texture);
      if (!DrawSweepAtlas(type).writePng(file)) throw std::runtime_error(file + ": cannot be written");
    }
    std::ofstream stamp(out + "/effectart.stamp");
    stamp << "drawn\n";
    if (!stamp) throw std::runtime_error(out + "/effectart.stamp: cannot be written");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orrin-effectart-build: %s\n", error.what());
    return 1;
  }
  return 0;
}
