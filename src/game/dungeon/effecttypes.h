/*
 * Keeps the effect type names in one macro list and expands it into a scoped enumeration whose
 * values are row numbers of the effect table. A name's place in the list is its value, so the list
 * and the table's rows have to be changed together. Code passes these values on as plain integers
 * through EffectTypeOf or a cast, for example to CEffect::GetDuration, which looks the row up by
 * that number. The names also reach Lua scripts through LuaExportEffectType, so renaming an entry
 * changes what scripts can refer to.
 */
#pragma once
// eEffectType: every effect type by its name, in the order of the effect
// table's rows. The one list of the names: the enumeration and the table's
// name column (GetEffectTypeNames) are both made from it.
#include <cstdint>

// X is applied to each name in turn, so a user passes in a macro that says what one entry becomes.
// Values count from the top: Blackwind is 11, hit_strike is 65 and the last name is 574. Names
// made of fx and three digits carry their own position, such as fx332 at 332, so an entry inserted
// or removed higher up would make them false and shift every later type onto another row. Remarks
// inside the list have to be block comments, because the backslashes join the lines and a double
// slash would swallow the rest.
#define ORRIN_EFFECT_TYPES(X) \
  X(akaiekitai_kocha) X(arrow) X(fx002) X(aura_blue) X(aura_killing) X(aura_red) X(aura_yellow) \
  X(fx007) /* 7: the force of a hit spreading around its target (splash) */ \
  X(fx008) X(fx009) X(fx010) X(Blackwind) X(bokyaku1_256x144_23) X(fx013) X(fx014) X(Burn_at) X(Plint_Idou) \
  X(fx017) X(fx018) X(Critical) X(Curse) X(Dark) \
  X(Danmaku) /* 22: the general barrages' projectile */ \
  X(coin) \
  X(dnmak) /* 24: a barrage attack's muzzle flash */ \
  X(fx025) X(fx026) X(Dokuyaku) X(fx028) X(DownKnife) X(fx030) X(fx031) X(fx032) X(Earthquake) X(Effect_Demise) \
  X(Effect_LvUpSmoke) X(fx036) X(enjou) X(fx038) X(fireBall) X(ObrekHitEffect) X(fx041) X(fx042) X(fx043) X(fx044) \
  X(fx045) X(Gourd_L3) X(fx047) X(fx048) X(fx049) X(Gyokuro) X(fx051) X(fx052) X(fx053) X(fx054) X(hatsudoB) \
  X(hatsudoR) X(hatsudoY) X(hibashira) X(fx059) X(hit_mizu) X(hit_mizu2) X(hit_nail) X(hit_rotationA) X(hit_rotationB) \
  X(hit_strike) X(hit_tsuchi) X(fx067) X(fx068) X(hit_yuki) X(hit_zan) X(hit_Zangeki_v2_1) X(fx072) X(fx073) X(fx074) X(Houkisouji) \
  X(fx076) X(ice) X(fx078) X(kabekuzure) X(fx080) X(fx081) X(fx082) X(fx083) X(kegare) X(fx085) X(fx086) X(fx087) \
  X(fx088) X(fx089) X(fx090) X(fx091) X(kyuketsu) X(Last_JudgeEffect) X(Lightning) X(fx095) X(fx096) X(fx097) \
  X(fx098) X(fx099) X(fx100) X(fx101) X(fx102) X(fx103) X(fx104) X(fx105) X(fx106) X(fx107) X(fx108) X(fx109) \
  X(fx110) X(fx111) X(nijukekkai1) X(nijukekkai2) X(fx114) X(fx115) X(fx116) X(onpa) X(fx118) X(fx119) \
  X(lidro_magic) X(Pdown_Effects) X(fx122) X(fx123) X(fx124) X(fx125) X(Qin) X(Qout) X(fx128) X(fx129) \
  X(Faldune_bullet) X(fx131) X(fx132) X(fx133) X(fx134) X(fx135) X(fx136) X(skill_obrek_b) X(skill_obrek_fire) \
  X(fx139) /* 139: a death by curse */ \
  X(fx140) X(fx141) X(Sleeping_Drug) X(fx143) X(SnowStorm_160x90_64) X(speca_Hit) X(sTrap) X(fx147) X(fx148) \
  X(fx149) /* 149: the all-cancel tag in flight, seen from the north or south */ \
  X(fx150) /* 150: the same, slanting */ \
  X(fx151) /* 151: the same, seen from the east or west */ \
  X(Barrage_SealingNeedle) X(fx153) X(Barrage_SpecterBuster) X(Barrage_YinYang) X(Pawk_Purge) X(yaku) X(fx158) X(lormi_danmaku_frog) X(lormi_danmaku_star) \
  X(fx161) X(Sulvarde_onbashira) X(fx163) X(fx164) X(fx165) X(fx166) X(Earthquake_ver2) X(fx168) X(fx169) X(fx170) X(fx171) \
  X(fx172) X(Earthquake_Trigger) X(fx174) X(fx175) X(fx176) X(fx177) X(fx178) X(Fogdiffusion) X(Guestlaser) X(Keroburn) X(Keroring) \
  X(Keroslash) X(fx184) X(Landignition) X(fx186) X(Meteo) X(Meteobashira) X(Meteoburn) X(fx190) X(fx191) X(fx192) \
  X(fx193) X(Nabe) X(Nabecure) X(Nabetinkle) X(fx197) X(fx198) X(fx199) X(fx200) X(fx201) X(fx202) X(fx203) X(fx204) \
  X(fx205) X(fx206) X(fx207) X(fx208) X(Frozen_ray) X(Frozen_ray_material) X(Hit_hyokai) X(Hyokai) \
  X(Perfect_freeze0) X(Perfect_freeze1) X(Perfect_freeze2) X(Perfect_freeze3) X(Icicle_attack_bullet) X(Nabe_futa) X(Nabe_kage) X(Nabe_okayu) X(Nabe_yuge) \
  X(Freeze_touch_me_counter) X(onbashira_burn) X(color_poly) X(fx225) X(fx226) X(fx227) X(fx228) X(fx229) X(Trap_deisui_marbeck_170) \
  X(fx231) X(fx232) X(fx233) X(fx234) X(fx235) X(fx236) X(Trap_genkaku_Staroll) X(fx238) X(fx239) X(fx240) \
  X(fx241) X(fx242) X(fx243) X(fx244) X(fx245) X(fx246) X(fx247) X(fx248) X(fx249) X(fx250) X(fx251) X(fx252) \
  X(fx253) X(fx254) X(fx255) X(fx256) X(misya_bg) X(misya_Hebi) X(misya_Hebismork) X(misya_redeye) X(fx261) \
  X(fx262) X(fx263) X(Bloodabsorption) X(fx265) X(fx266) X(fx267) X(fx268) X(fx269) X(fx270) X(fx271) X(fx272) X(fx273) \
  X(fx274) X(fx275) X(fx276) X(fx277) X(fx278) X(fx279) X(fx280) X(Dolvane_AttackHand) X(Animals_ConvergenceEffects) X(Animals_DeploymentEffects) X(Animals_HitEffects) X(Animals_Texture) \
  X(Animals_Texture_02) X(fx287) X(fx288) X(RiceShowerEffects) X(fx290) X(Bluvven_shoot) X(Bluvven_EmpyrathnoIkou) X(fx293) \
  X(fx294) X(fx295) X(fx296) X(fx297) X(fx298) X(fx299) X(fx300) X(fx301) X(fx302) X(fx303) X(fx304) X(fx305) \
  X(fx306) X(fx307) X(fx308) X(fx309) X(fx310) X(fx311) X(fx312) X(fx313) X(fx314) X(fx315) X(fx316) X(fx317) \
  X(fx318) X(fx319) X(fx320) X(fx321) X(fx322) X(Gandrel_Speca_Circle) X(Gandrel_Speca_Particle) X(Vossamer_danmaku) X(Sulvarde_hadoken) X(fx327) X(HarrowvelHeadBeam) \
  X(fx329) X(fx330) X(fx331) \
  X(fx332) /* 332: an amulet's level-up icon */ \
  X(fx333) /* 333: a shield's level-up icon */ \
  X(fx334) /* 334: a weapon's level-up icon */ \
  X(fx335) /* 335: a party member's level-up */ \
  X(GoldenBall) X(KelvanePlateBullet) X(KelvanePlateBullet_Hit) X(FangBullet) X(Hit_Kishinken) X(fx341) X(fx342) X(fx343) X(fx344) X(fx345) \
  X(BramvelleFeatherAttack) X(BramvelleFeatherBurn) X(fx348) X(fx349) X(fx350) X(Fujitsuru) X(fx352) X(fx353) \
  X(fx354) X(NaginataEffect) X(KelvanePlateBullet_White) X(KelvanePlateBullet_Red) X(KelvanePlateBullet_Green) \
  X(KelvanePlateBullet_Black) X(KelvanePlateBullet_gold) X(KelvanePlateBullet_DVD) X(KelvanePlateBullet_Hit_white) \
  X(KelvanePlateBullet_Hit_Red) X(KelvanePlateBullet_Hit_Green) X(KelvanePlateBullet_Hit_Black) \
  X(KelvanePlateBullet_Hit_Gold) X(KelvanePlateBullet_Hit_DVD) X(SuperMicroWave) \
  X(NeveliskBullet_Raku) X(NeveliskBullet_Ai) X(NeveliskBullet_Do) X(NeveliskBullet_Ki) X(NeveliskBullet_Kibou) X(Nevelisk_OmenAura) X(fx375) X(fx376) X(fx377) \
  X(fx378) X(fx379) X(fx380) X(Griffold_N) X(Griffold_NE) X(Griffold_E) X(Griffold_SE) X(Griffold_S) \
  X(Griffold_SW) X(Griffold_W) X(Griffold_NW) X(Griffold_Attack_N) X(Griffold_Attack_NE) X(Griffold_Attack_E) X(Griffold_Attack_SE) X(Griffold_Attack_S) X(Griffold_Attack_SW) X(Griffold_Attack_W) \
  X(Griffold_Attack_NW) X(fx397) X(fx398) X(fx399) X(fx400) X(TeleportMaterialLine) X(TeleportMaterialRing) X(Zudiz) X(Zudiz_charge) \
  X(Maspahead) X(Maspsplash) X(Maspastar) X(Maspring) X(Bendrel_Star_Yellow) X(fx410) X(fx411) X(Bendrel_Star_Blue) X(fx413) X(Bendrel_Star_Pink) X(fx415) X(fx416) \
  X(fx417) X(Super_Short_Wave_Green) X(Super_Short_Wave_Blue) X(fx420) X(fx421) X(fx422) X(fx423) X(fx424) X(fx425) X(fx426) X(fx427) X(fx428) \
  X(GunBullet_Round_White) X(fx430) X(AbnormalState_Addition_Bad) X(AbnormalState_Addition_Good) X(AbnormalState_Addition_Miss) X(fx434) \
  X(AbnormalState_Release_Good) X(KegarePurification) \
  X(GreatGlendroveAngel_Tetunowa_Hit) /* 437 to 439: the great angel's iron rings */ \
  X(GreatGlendroveAngel_Tetunowa_Object) X(GreatGlendroveAngel_Tetunowa_Spark) X(EatDream_squeeze) X(EatDream_emission) X(CreateDream) X(ExlosionFire_Explosion) X(fx444) X(fx445) X(DravoskDerange) \
  X(LunaticGun) X(HeartRateDamageEffect) X(SpriteRest0_N) X(SpriteRest0_NE) X(SpriteRest0_E) X(SpriteRest0_SE) X(SpriteRest0_S) \
  X(SpriteRest0_SW) X(SpriteRest0_W) X(SpriteRest0_NW) X(SpriteRest1_N) X(SpriteRest1_NE) X(SpriteRest1_E) \
  X(SpriteRest1_SE) X(SpriteRest1_S) X(SpriteRest1_SW) X(SpriteRest1_W) X(SpriteRest1_NW) X(SpriteRest2_N) \
  X(SpriteRest2_NE) X(SpriteRest2_E) X(SpriteRest2_SE) X(SpriteRest2_S) X(SpriteRest2_SW) X(SpriteRest2_W) \
  X(SpriteRest2_NW) X(SpriteAttack0_N) X(SpriteAttack0_NE) X(SpriteAttack0_E) X(SpriteAttack0_SE) \
  X(SpriteAttack0_S) X(SpriteAttack0_SW) X(SpriteAttack0_W) X(SpriteAttack0_NW) X(SpriteAttack1_N) \
  X(SpriteAttack1_NE) X(SpriteAttack1_E) X(SpriteAttack1_SE) X(SpriteAttack1_S) X(SpriteAttack1_SW) \
  X(SpriteAttack1_W) X(SpriteAttack1_NW) X(SpriteAttack2_N) X(SpriteAttack2_NE) X(SpriteAttack2_E) \
  X(SpriteAttack2_SE) X(SpriteAttack2_S) X(SpriteAttack2_SW) X(SpriteAttack2_W) X(SpriteAttack2_NW) X(fx497) \
  X(fx498) X(fx499) X(fx500) X(fx501) X(fx502) X(fx503) X(fx504) X(fx505) X(fx506) X(fx507) X(fx508) X(fx509) \
  X(fx510) X(NalvetraShot_1) X(NalvetraShot_2) X(NalvetraShot_3) \
  X(DevilTrent_Neil_Bullet_0) /* 514 to 518: the tree boss's nails, by launch order */ \
  X(DevilTrent_Neil_Bullet_1) X(DevilTrent_Neil_Bullet_2) X(DevilTrent_Neil_Bullet_3) X(DevilTrent_Neil_Bullet_4) \
  X(TirnessaShot_1) /* 519 to 525: the feather's seven colours */ X(TirnessaShot_2) X(TirnessaShot_3) \
  X(TirnessaShot_4) X(TirnessaShot_5) X(TirnessaShot_6) X(TirnessaShot_7) \
  X(TirnessaShot_8) /* 526 and 527: the rays and their trails */ X(TirnessaShot_9) \
  X(fx528) X(fx529) X(StarAndStlipe_Hit) X(ThunderEffect_Core1) \
  X(ThunderEffect_Glow1) X(fx533) X(fx534) X(BrisvaneShot_1) X(fx536) X(fx537) X(fx538) X(fx539) X(fx540) X(fx541) \
  X(NuclearExcursionModeAura) X(FrelkaShot_1) X(ColdWare_Icefloor) X(Hit_Zangeki_v3_yellow) \
  X(PellidorShot_base) X(PellidorShot_blue) X(PellidorShot_green) X(PellidorShot_purple) X(PellidorShot_red) \
  X(PellidorShot_yellow) X(RippleWakeEffect) X(fx553) X(Nogarerarenaisarunote) X(Wyrmelnoawa) X(Giwanproteus_1_arm) X(Giwanproteus_2_hit_add) X(Giwanproteus_3_bandage) X(Giwanproteus_4_guruguru) X(Wyrmelnoawa_1_bg) X(Meteor_crater_1_bullet) \
  X(Meteor_crater_2_exprotion) X(Meteor_crater_3_ring_add) X(Lunarabbit_march_4_crater) X(fx565) X(fx566) X(hit_fire) X(NeveliskBullet_Neutral) X(Salamander_ball) X(Tri_undine) X(Festrel_Danmaku) X(BlockingText) X(SplashEffect) \
  X(Empyraths_sword_PartnerSkill)

// Related types sit in runs whose inner order counts too. Griffold_N to Griffold_NW are 381 to
// 388, clockwise from north, and the attack set repeats that order 8 higher, so Griffold_S is 385
// and Griffold_Attack_S is 393. SpriteRest0_N is 449 and SpriteAttack0_N is 24 higher, at 473.
// KelvanePlateBullet_White is 356 and its hit is 362, with the other colours also 6 apart.
// Reordering one run without its partner would break these distances.
enum class eEffectType : int32_t {
// Turns one name into one enumerator. No value is written, so the first becomes 0 and each next
// one is one higher; giving an entry a value of its own could open a gap or a repeat in the row
// numbers. The comma left after the last name is allowed in an enumeration. The macro is removed
// again right after use so that it does not leak into the files that include this header.
#define ORRIN_EFFECT_TYPE_ENTRY(name) name,
  // A repeated name stops the build here, as an enumerator defined twice. A name added or dropped
  // without a matching change to MaxEffect is caught in effecttable.h, which asserts that the last
  // name equals MaxEffect - 1, or 574. Two names swapped in the middle leave that number right and
  // pass the assertion, and each would then show the other's row.
  ORRIN_EFFECT_TYPES(ORRIN_EFFECT_TYPE_ENTRY)
#undef ORRIN_EFFECT_TYPE_ENTRY
};

inline constexpr int32_t EffectTypeOf(eEffectType type) { return static_cast<int32_t>(type); }
