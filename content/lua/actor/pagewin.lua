-- Pagewin: a page boy who carries a stick and uses it.
Status = {
  fullname = "Pagewin the Page",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  enemy = {
    { texture = eActorTexType.Pagewin, name = "Pagewin", hp = { 14, 560, eGrowthType.Linear, 560 }, atk = { 6, 210 }, def = { 2, 100 },
      exp = { 7, 900 } },
  },
  friend = { texture = eActorTexType.Pagewin, name = "Pagewin", hp = { 14, 560 }, atk = { 6, 210 }, def = { 2, 100 } },
}
