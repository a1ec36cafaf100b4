#pragma once
// The drawing enumerations published to scripts: blend modes, draw
// priorities (the render queue's layers), animation names, and the platform.
#include <lua.hpp>

enum class eBlendMode : int { None = 0, Copy, Alpha, Additive, Screen, MaxBlend };

// Drawn from the largest value to the smallest: BackGround at the back.
enum class eDrawPriority : int {
  GameMenu = 0,
  FloorAnnounce,
  LogWindow,
  CutInEffect,
  MiniMap,
  HeadupDisplay,
  ScreenEffect,
  DamagePopup,
  DungeonEffect,
  Gloom,
  MapOverlay,
  GameObj,
  MapGround,
  BackGround,
  MaxPriority
};

enum class ePlatformType : int { PSVita = 0, PS4, Windows, NX, Other, MaxPlatformType };
// The platform the scripts are told they run on: the one whose content this is.
inline constexpr ePlatformType kCurrentPlatformType = ePlatformType::Windows;

// The number of animation names; their order is the animation sets' order.
inline constexpr int kAnimCount = 498;
// The animation sets the game code plays by number.
enum class eAnim : unsigned {
  ParessoParticle = 0,  // the sleeping spring's petals
  FantasticSealing = 1,
  Happoryusatsujin = 2,
  ReturnBase = 3,
  MonsterHouse = 7,
  ScreenEffect_Flash = 9,
  CallDesire = 17,  // Grathol's sets, to Grathol_death_02
  CallDesireUnder = 18,
  Ryujin = 19,
  RapidStorm = 20,
  MuFace = 21,
  BlackThunderSword = 22,
  Slashwaltz = 23,
  Grathol_death_01 = 24,  // its revival
  Grathol_death_02 = 25,  // the fall of its third form
  EvilBoss_Idle = 26,  // the hall boss's body
  EvilBoss_ApostropheRay = 27,
  EvilBoss_ApostropheRay_burn = 28,
  EvilBoss_ApostropheRay_burn2 = 29,
  EvilBoss_ProtonBeam = 30,
  EvilBoss_ProtonBeam_explosion = 31,
  EvilBoss_FistStrike = 32,
  EvilBoss_FistStrike_explosion = 33,
  EvilBoss_Aentacle = 34,
  EvilBoss_Aentacle_smoke = 35,
  EvilBoss_Invader = 36,
  EvilBoss_DreamMagic = 37,
  EvilBoss_DreamMagic_mouse = 38,
  EvilBoss_Death = 39,
  EvilBoss_DeathExplosion = 40,
  Taiitsushinka = 41,
  CameraShyrose = 70,
  BossBramvelleWait = 73,  // the winged boss's body
  BossBramvelleAttack = 74,
  BossBramvelleWingAttack = 75,
  BossBramvelleDeath = 76,
  BramvelleFireBoll = 77,
  BramvelleFireBoll_lowerL = 78,
  BramvelleFireBoll_lowerR = 79,
  Hit_FireBoll = 80,
  BramvelleMeltRay_Attack = 81,
  BramvelleMeltRay_Hit = 82,
  DarmMatterMagicHit = 83,
  DarkmatterAura = 84,
  ScreenEffect_Mute = 85,  // shown while the player is muted
  Nevelisk_SpellcardSkill = 87,
  RabbitChanBeam_Attack = 91,
  RabbitChanBeam_Impact = 92,
  TaikanoKaishin = 94,
  SatelliteCanon_01 = 95,  // to SatelliteCanon_08, one per facing from north
  Kidoairaku_01Ki = 105,  // to Kidoairaku_05Utsu, one per emotion
  SuperMicroWave = 110,
  DragonsGrowl_0_Start = 117,
  DragonsGrowl_1 = 118,  // to DragonsGrowl_8, one per facing from north
  AbyssNova = 126,
  Frossim_Wing_front = 127,
  Frossim_Wing_back = 128,
  GuidingAnimals = 138,
  Trobble_BigCloud_Attack_1 = 171,  // to _Attack_8, the boss's big cloud striking, one per facing from north
  Trobble_BigCloud_wait_1 = 179,    // to _wait_8, the big cloud waiting, one per facing from north
  TrobbleAura = 195,
  BossDorvathMant = 196,  // the commander's cape
  BossDorvath_RisingTao = 197,
  BossDorvath_Lastword = 198,
  BossDorvath_Lastword_Hit01 = 199,  // to _Hit08, one per facing from north
  ThunderOfPelsworth = 211,
  Macroburst = 217,
  TensoKorin = 218,
  Sosyakuganmi = 225,
  ExpelleesCanaan = 250,
  StarRitual_Circle = 253,
  StarRitual_Strike = 255,
  GreatGlendroveAngel_Idle = 259,  // to GreatGlendroveAngel_Damage: the great angel's body and skills
  GreatGlendroveAngel_Attack_Face = 260,
  GreatGlendroveAngel_Attack_EmpyrathnoTurugi_Body = 261,
  GreatGlendroveAngel_Attack_EmpyrathnoTurugi_Ken = 262,
  GreatGlendroveAngel_Attack_Onbashira = 263,
  GreatGlendroveAngel_TenChiShinTouNoKamae_Start = 264,
  GreatGlendroveAngel_TenChiShinTouNoKamae_Loop = 265,
  GreatGlendroveAngel_Daikiseki_ScreenEffect = 266,
  GreatGlendroveAngel_EmpyrathnoTurugi_Create = 267,
  GreatGlendroveAngel_EmpyrathnoTurugi_Hit = 268,
  GreatGlendroveAngel_GodCounterZudiz_near = 269,
  GreatGlendroveAngel_GodCounterZudiz_outrange = 270,
  GreatGlendroveAngel_GodCounterOnbashira = 271,
  GreatGlendroveAngel_DeathEffect = 272,
  GreatGlendroveAngel_Damage = 273,
  ShinreiHoujyu = 274,
  FloorEffect_Earth = 275,  // to FloorEffect_Moon_Aura: the world states' overlays, each coming then lasting
  FloorEffect_Earth_Aura = 276,
  FloorEffect_Hell = 277,
  FloorEffect_Hell_Aura = 278,
  FloorEffect_Moon = 279,
  FloorEffect_Moon_Aura = 280,
  WakeUpNowLoading = 281,
  DarkSpark_01 = 282,  // to DarkSpark_08, one per facing from north
  DevilTrent_Attack_Arm_Hand_L = 292,  // to DevilTrent_Wing: the tree boss and its fruits
  DevilTrent_Attack_Arm_Hand_R = 293,
  DevilTrent_Beam_Head = 294,
  DevilTrent_Body_Attack = 295,
  DevilTrent_Body_Beam = 296,
  DevilTrent_Body_Neutral = 297,
  DevilTrent_Body_Neutral_MainHand_L = 299,
  DevilTrent_Body_Neutral_MainHand_R = 300,
  DevilTrent_Body_Skill = 301,
  DevilTrent_Damage = 302,
  DevilTrent_ForbiddenField = 303,
  DevilTrent_ForbiddenField_Break = 304,
  DevilTrent_ForgetEye_Hit = 305,
  DevilTrent_ForgetEye_Motion = 306,
  DevilTrent_ForgetEye_Trigger = 307,
  DevilTrent_Fruit_Dead_L = 308,
  DevilTrent_Fruit_Dead_R = 309,
  DevilTrent_Fruit_DeadlyMotion_L = 310,
  DevilTrent_Fruit_DeadlyMotion_R = 311,
  DevilTrent_Fruit_Normal_L = 312,
  DevilTrent_Fruit_Normal_R = 313,
  DevilTrent_Fruit_Revival_L = 314,
  DevilTrent_Fruit_Revival_R = 315,
  DevilTrent_Neil_Body = 317,
  DevilTrent_Wing = 318,
  SatelliteIllusion = 319,
  ForbiddenGames = 320,
  Dremola_DollsWar = 326,
  Dremola_GoliathDoll = 327,
  Dremola_GoliathDoll_player = 328,
  MiracleofFafrotskies = 330,
  Mishaguchisama = 343,
  StarAndStlipe = 347,
  SilverBound = 353,
  DremolaBullet2_ShanghaiDoll_0 = 355,  // to _7, one per facing from east
  Bramvelle_Petaflare_NEBuildup = 365,
  Bramvelle_Petaflare_Normal = 366,
  BackBlack_wait025 = 367,
  BossTalvoDeadEffect = 368,  // the shrine maiden boss's fall
  Soulsculpture = 369,
  BossQuessa_MusouTensei = 372,  // her fake phase
  FantasticSealing_BossQuessa = 374,
  FantasticSealing_PartnerQuessa = 375,
  DesignatedSpeca = 376,
  Nihainihakuippai = 385,
  RevozaCorthemane = 390,  // Festrel's sword flourish
  PaintBall = 391,  // the enemy Festrel's paint ball over the screen
  ColdWare = 402,  // the frozen field over its boss
  Helvarncyclone = 410,
  Sarunotenigiri = 411,
  Wyrmelnoawa_over = 412,
  Wyrmelnoawa_under = 413,
  Lunarabbit_march_over = 414,
  Lunarabbit_march_under = 415,
  Harmonica_blaster_1 = 416,  // to Harmonica_blaster_8, one per facing from north
  Mecharabbit_explosion = 424,
  Terrible_souvenir = 434,
  MechaRabbitChanBeam_Attack = 435,
  MechaRabbitChanBeam_Impact = 436,
  Tenchikaibyaku_press = 437,
  Tenchikaibyaku_press_forPirkwen = 438,
  Emotions_possession = 456,
  Mask_of_delight_Lion_1 = 457,  // to Mask_of_delight_Lion_8, one per facing from north
  Mask_of_angry_wolf_1 = 465,    // to Mask_of_angry_wolf_8, one per facing from north
  Freezing_beam_1 = 473,  // to Freezing_beam_8, one per facing from north
  Ice_tornado = 481,
  Ice_tornado_ver2 = 482,
  Freeze_touch_me_bg = 483,  // the frost that follows the ice fairy in her touch state
  Sylphy_yell = 485,
  Gnome_snore = 486,
  All_weather_fairy = 487,
  Four_fairies = 488,
  Four_fairies_forPartner = 489,
  LaevateinnRe_1 = 490,  // to LaevateinnRe_8, one per facing from north
  MaxAnim = kAnimCount
};
// The name of animation n; names the animation content does not give read
// "Anim_<n>" with three digits.
const char* AnimName(int n);

void PublishAnimEnum(lua_State* L);
void PublishBlendModeEnum(lua_State* L);
void PublishDrawPriorityEnum(lua_State* L);
// ePlatformType and the global number CurrentPlatformType.
void PublishPlatformEnum(lua_State* L);
