-- The yellow Smabbit: one of Grathol's five minions, a small hopping thing
-- summoned, buffed and counted by its master, and a little thief with the
-- star witch's ways. One record a rank byte, 0 to 5.
local Records = {}
for rank = 1, 6 do
  Records[rank] = {
    texture = eActorTexType.DripWisp, name = "Yellow Smabbit", hp = { 6 + 4 * rank, 260 + 40 * rank },
    atk = { rank, 50 + 10 * rank }, def = { rank, 30 + 10 * rank }, exp = { 2 * rank, 160 + 60 * rank },
  }
end

Status = {
  fullname = "Yellow Smabbit",
  race = eActorRace.Spirit,
  spd = eSpeedType.Normal,
  enemy = Records,
}
