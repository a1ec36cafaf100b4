#pragma once
// The skill ids the characters' own skills write into battle results and
// death records. The values are data codes (the records and the skill
// texts are keyed by them), so they stay as they are.
#include <cstdint>

enum class eSkillId : int16_t {
  None = 0,  // a plain attack
  Barrage = 1,  // a shot or barrage
  SummonDoll = 6,
  WindStorm = 8,
  Freezing = 14,
  Teleportaion = 100,
  ThrowKnives = 101,
  TimeStoper = 102,
  BloodSucking = 96,
  SpearTheGungnir = 337,
  IceMass = 16,
  FrozenRay = 17,
  PerfectFreeze = 18,
  SuperSorvelle = 9,
  RedAuraSmash = 10,
  YellowAuraTeleport = 11,
  DoubleSanctuary = 167,
  ThrowingMask = 238,
  Emotional = 239,
  MelancholyMask = 240,
  NaginataAttack = 241,
  RabbitBeam = 242,
  SummonLunarabbit = 243,
  MegaLightingSteal = 372,  // the mecha rabbit's leap beside its target
  TensonKorin = 272,
  CrowBarrage = 274,
  WindSickleVeiling = 275,
  AlienbitDivision = 281,
  AlienbitExplosion = 282,
  SupportFairy = 291,
  ReviveFrelka = 292,
  CreatingBerserk = 306,
  ArtfulSacrifice = 333,
  DollsWar = 334,
  GoliathDoll = 335,
  HoichiTheEarless = 341,
  JoururiWorld = 343,
  StarAndStripe = 345,
  FantasyNature = 353,
  SpreadAmulet = 354,
  FreezeTouchMe = 355,  // the touch and the counter of the frozen field
  IcicleMachineGun = 356,
  Geomancy = 28,
  ThrowingDish = 207,  // every dish barrage too
  ThrowingGeomancy = 208,
  TaiyiTrueFire = 209,
  BayonetStream = 248,
  BombSetup = 249,
  HandRelease = 156,
  HandGravitate = 157,
  Teleport = 158,
  AnimalAttack = 159,
  GriffoldStrike = 250,  // the player's, the partner's and the boss's pet strikes alike
  GuidingAnimals = 251,
  DragonsGrowl = 252,
  InescapableMonkeysPaw = 362,
  ProstheticArmProteus = 363,
  WyrmelsBubble = 364,
  Kafrizz = 1,  // the winged boss's fireball counts as a shot
  CaloricFeather = 233,
  MeltRay = 234,
  CreateDarkmatter = 235,
  WingSwing = 236,
  ChargeInferno = 237,
  HulaHoop = 295,  // the player's and the partner's ring alike
  JumpAttack = 297,  // every take-off and landing
  HorridRiversJade = 257,
  CursingGod = 115,  // the enemies', the partner's and the player's curses
  BeNotDefeatedByTheRain = 114,
  ApostropheRay = 201,  // the fan ray and the room-wide ray alike
  ProtonBeam = 202,
  FistStrike = 203,
  EvilGratholAentacle = 204,
  EvilGratholInvader = 205,
  DreamMagic = 206,  // the hall boss's fall too
  CoveringFire = 244,
  SummonVeroviv = 245,
  LunalightCharge = 246,
  LunalightCannon = 247,
  HarmonicaBlaster = 366,
  LightingSteal = 367,
  MeteoBazooka = 368,  // the shells' fall too
  SummonMechaRabbit = 369,  // the rabbit's beam too
  ForbiddenField = 321,  // the tree's fruits called, its field raised and broken
  ForgetEye = 322,
  FloorEye = 323,
  DestructionBeam = 324,
  CaloricNail = 325,
  FourOfAKind = 326,
  FruitsFlowering = 327,
};

inline constexpr int16_t SkillIdOf(eSkillId id) { return static_cast<int16_t>(id); }
