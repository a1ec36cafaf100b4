-- PagewinTanuki: the page boy in a badger's pelt, stick and all.
Status = {
  fullname = "Pagewin in Fur",
  race = eActorRace.Ogre,
  spd = eSpeedType.Normal,
  enemy = {
    { texture = eActorTexType.FurredPage, name = "Furred Page", hp = { 14, 560, eGrowthType.Linear, 560 }, atk = { 6, 210 }, def = { 2, 100 },
      exp = { 7, 900 } },
  },
  friend = { texture = eActorTexType.FurredPage, name = "Furred Page", hp = { 14, 560 }, atk = { 6, 210 }, def = { 2, 100 } },
}
