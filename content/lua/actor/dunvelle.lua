-- Dunvelle: a lantern warden from the lower halls who can lead a route or
-- walk beside the one who does. No sheet of her own yet: she walks with the
-- main character's.
Status = {
  fullname = "Dunvelle Ashgrove",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.MainCharacter, name = "Dunvelle", hp = { 14, 780 }, pow = 7,
    atk = { 4, 240 }, def = { 1, 170 }, hp_bonus = { 2, 7 },
  },
  friend = { texture = eActorTexType.MainCharacter, name = "Dunvelle", hp = { 14, 780 }, atk = { 4, 240 }, def = { 1, 170 } },
}
