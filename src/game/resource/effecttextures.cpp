/*
 * Keeps one table of effect-texture names that answers lookups from number to name and from name
 * to number. The first call that needs it builds the table: numbered placeholder names go in
 * first, the known names replace theirs, and only then are C pointers and a reverse index taken
 * from the finished strings. The lookups and the Lua export read that same table, so a number and
 * its name agree in each of them. Numbers out of range give an empty string, unknown names -1.
 */
#include "game/resource/effecttextures.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "game/script/luahelpers.h"

namespace {

struct NamedTexture {
  eEffectTex value;
  const char* name;
};

// The stringized enumerator is the name, so a listed name can't differ from its enum spelling, and
// one missing from the enum doesn't compile. An enumerator left out of kNamed keeps its
// placeholder name.
#define ORRIN_EFFECT_TEX(n) {eEffectTex::n, #n}
constexpr NamedTexture kNamed[] = {
    ORRIN_EFFECT_TEX(akaiekitai_kocha),
    ORRIN_EFFECT_TEX(arrow),
    ORRIN_EFFECT_TEX(bokyaku1_256x144_23),
    ORRIN_EFFECT_TEX(GreatGlendroveAngel_Halo),
    ORRIN_EFFECT_TEX(color_poly),
    ORRIN_EFFECT_TEX(EvilBoss_Body_Attack_long),
    ORRIN_EFFECT_TEX(EvilBoss_Body_Attack_short),
    ORRIN_EFFECT_TEX(EvilBoss_Body_Loop),
    ORRIN_EFFECT_TEX(EvilBoss_Body_Morphing),
    ORRIN_EFFECT_TEX(EvilBoss_Bartolk),
    ORRIN_EFFECT_TEX(EvilBoss_Wing),
    ORRIN_EFFECT_TEX(EvilBoss_Bartolk_Liquid),
    ORRIN_EFFECT_TEX(EvilBoss_Body_Death),
    ORRIN_EFFECT_TEX(EvilBoss_Bartolk_Death),
    ORRIN_EFFECT_TEX(BossBramvelleBody),
    ORRIN_EFFECT_TEX(BossBramvelleParts),
    ORRIN_EFFECT_TEX(BossBramvelleWing_top),
    ORRIN_EFFECT_TEX(BossBramvelleWing_under),
    ORRIN_EFFECT_TEX(BossBramvelleDamage),
    ORRIN_EFFECT_TEX(BramvelleDeathExplode),
    ORRIN_EFFECT_TEX(BossBramvelleWingAttack_top),
    ORRIN_EFFECT_TEX(BossBramvelleWingAttack_Under),
    ORRIN_EFFECT_TEX(Griffold_001),
    ORRIN_EFFECT_TEX(Griffold_002),
    ORRIN_EFFECT_TEX(Trobble_BigCloud),
    ORRIN_EFFECT_TEX(Trobble_BigCloud_breathSmoke),
    ORRIN_EFFECT_TEX(Trobble_BigCloud_snorty),
    ORRIN_EFFECT_TEX(TrobbleAura),
    ORRIN_EFFECT_TEX(RevozaCorthemane_RollingEffect),
    ORRIN_EFFECT_TEX(Sosyakuganmi),
    ORRIN_EFFECT_TEX(GreatGlendroveAngel_Parts_00),
    ORRIN_EFFECT_TEX(GreatGlendroveAngel_Parts_01),
    ORRIN_EFFECT_TEX(GreatGlendroveAngel_Parts_02),
    ORRIN_EFFECT_TEX(GreatGlendroveAngel_Parts_03),
    ORRIN_EFFECT_TEX(GreatGlendroveAngel_Parts_04),
    ORRIN_EFFECT_TEX(GreatGlendroveAngel_Parts_05),
    ORRIN_EFFECT_TEX(GreatGlendroveAngel_Parts_06),
    ORRIN_EFFECT_TEX(GreatGlendroveAngel_Parts_07),
    ORRIN_EFFECT_TEX(GreatGlendroveAngel_Parts_08),
    ORRIN_EFFECT_TEX(GreatGlendroveAngel_Parts_09),
    ORRIN_EFFECT_TEX(GreatGlendroveAngel_Parts_10),
    ORRIN_EFFECT_TEX(GreatGlendroveAngel_Parts_11),
    ORRIN_EFFECT_TEX(GreatGlendroveAngel_Parts_12),
    ORRIN_EFFECT_TEX(GreatGlendroveAngel_Parts_13),
    ORRIN_EFFECT_TEX(GreatGlendroveAngel_Parts_14),
    ORRIN_EFFECT_TEX(GreatGlendroveAngel_Parts_15),
    ORRIN_EFFECT_TEX(GreatGlendroveAngel_Parts_16),
    ORRIN_EFFECT_TEX(DevilTrent_Trunk),
    ORRIN_EFFECT_TEX(DevilTrent_Canopy),
    ORRIN_EFFECT_TEX(DevilTrent_Arm_L),
    ORRIN_EFFECT_TEX(DevilTrent_Arm_R),
    ORRIN_EFFECT_TEX(DevilTrent_Hand_L),
    ORRIN_EFFECT_TEX(DevilTrent_Hand_R),
    ORRIN_EFFECT_TEX(DevilTrent_Eye),
    ORRIN_EFFECT_TEX(DevilTrent_Wing_L),
    ORRIN_EFFECT_TEX(DevilTrent_Wing_R),
    ORRIN_EFFECT_TEX(DevilTrent_Root),
    ORRIN_EFFECT_TEX(DevilTrent_Face),
    ORRIN_EFFECT_TEX(DevilTrent_Fruit),
    ORRIN_EFFECT_TEX(DevilTrent_Fruit_Withered),
    ORRIN_EFFECT_TEX(DevilTrent_Field),
    ORRIN_EFFECT_TEX(DevilTrent_Field_Shard),
    ORRIN_EFFECT_TEX(DevilTrent_Eye_Glow),
    ORRIN_EFFECT_TEX(DevilTrent_Eye_Flash),
    ORRIN_EFFECT_TEX(DevilTrent_Beam),
    ORRIN_EFFECT_TEX(DevilTrent_Beam_Spark),
    ORRIN_EFFECT_TEX(DevilTrent_Nail),
    ORRIN_EFFECT_TEX(DevilTrent_Nail_Flame),
    ORRIN_EFFECT_TEX(DevilTrent_Hurt),
    ORRIN_EFFECT_TEX(Mask_of_angry_wolf_1_aura),
    ORRIN_EFFECT_TEX(Mask_of_angry_wolf_2_mask),
};
#undef ORRIN_EFFECT_TEX

// pointers and index refer to the characters held in names, so no string there may change once
// they are filled. pointers exists because the Lua export takes a plain array of C strings.
struct Registry {
  std::array<std::string, kEffectTexCount> names;
  std::array<const char*, kEffectTexCount> pointers{};
  std::unordered_map<std::string_view, int> index;
};

const Registry& registry() {
  // A function-local static is initialised once even when several threads arrive together; the
  // others wait until the lambda has finished.
  static const Registry r = [] {
    Registry out;
    for (int i = 0; i < kEffectTexCount; ++i) {
      char text[24];
      std::snprintf(text, sizeof text, "EffectTex_%03d", i);
      out.names[static_cast<size_t>(i)] = text;
    }
    // Slots are chosen by enum value, so the order of kNamed doesn't matter. Slot 12 changes from
    // "EffectTex_012" to "bokyaku1_256x144_23", and a search for the placeholder then gives -1.
    // This must run before the next loop, as assigning a longer name can move the string's
    // characters.
    for (const NamedTexture& t : kNamed) out.names[static_cast<size_t>(t.value)] = t.name;
    for (int i = 0; i < kEffectTexCount; ++i) {
      out.pointers[static_cast<size_t>(i)] = out.names[static_cast<size_t>(i)].c_str();
      out.index.emplace(out.names[static_cast<size_t>(i)], i);
    }
    return out;
  }();
  return r;
}

}  // namespace

const char* EffectTexName(int value) {
  return value >= 0 && value < kEffectTexCount ? registry().pointers[static_cast<size_t>(value)] : "";
}

int FindEffectTex(const char* name) {
  // Building a string_view key from null would be undefined, so null is answered first.
  if (name == nullptr) return -1;
  const auto& index = registry().index;
  const auto it = index.find(name);
  return it == index.end() ? -1 : it->second;
}

std::string EffectTexFileName(int value) {
  // The range is tested here as well, or number 932 would give a bare ".png".
  return value >= 0 && value < kEffectTexCount ? std::string(EffectTexName(value)) + ".png" : std::string();
}

void LuaExportEffectTex(lua_State* L) {
  LuaExportEnum(L, "eEffectTex", "MaxEffectTexture", kEffectTexCount, registry().pointers.data());
}
