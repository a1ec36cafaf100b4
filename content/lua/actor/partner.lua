-- The partner who walks beside the main character: Tamsin, who strikes with
-- her nails, sucks blood to take power and, from rank byte 2, throws a spear
-- through walls. The enemy records are rank bytes 0 to 5 (the strongest,
-- from rank byte 4, are always hungry for blood).
-- Rank bytes 0 and 1 are named Tamsin: rank byte 1 is also the record that
-- names her and gives her sheet as a player character (a scapegoat's look
-- while she leads the party).
local NalvetraEnemies = {
  { texture = eActorTexType.Partner, name = "Tamsin", hp = { 12, 700 }, atk = { 3, 220 }, def = { 1, 150 }, hovering = true },
}
for rank, name in ipairs({ "Tamsin", "Spear Tamsin", "Crimson Tamsin", "Night Tamsin", "Scarlet Tamsin" }) do
  NalvetraEnemies[rank + 1] = {
    texture = eActorTexType.Partner, name = name, hp = { 8 + 6 * rank, 360 + 80 * rank, eGrowthType.Linear, 360 + 80 * rank },
    pow = 5 + rank, atk = { rank, 90 + 20 * rank }, def = { rank, 60 + 15 * rank }, exp = { 4 * rank, 500 + 300 * rank },
    hovering = true,
  }
end

Status = {
  fullname = "Tamsin Quill",
  race = eActorRace.Fairy,
  spd = eSpeedType.Normal,
  friend = {
    texture = eActorTexType.Partner, name = "Tamsin", hp = { 12, 700, eGrowthType.Sin, 700 }, pow = 6,
    atk = { 3, 220, eGrowthType.Linear, 220 }, def = { 1, 150, eGrowthType.InvCos, 150 },
    hovering = true,
  },
  player = { texture = eActorTexType.Partner, name = "Tamsin", hp = { 12, 700 }, hp_bonus = { 1, 7 }, atk = { 3, 220 }, def = { 1, 150 } },
  enemy = NalvetraEnemies,
}
