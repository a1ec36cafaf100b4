-- The keeper who tends the lamps at the caves' mouth.
Status = {
  fullname = "Old Lamp Keeper",
  race = eActorRace.Human,
  npc = { texture = eActorTexType.CaveKeeper, name = "Lamp Keeper", hp = 300, atk = 20, def = 20, talk_script = "keeper_talk" },
}
