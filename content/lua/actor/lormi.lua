-- Lormi: the moss tinker who keeps a bench in the moss halls.
Status = {
  fullname = "Lormi the Moss Tinker",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  npc = { texture = eActorTexType.MossTinker, name = "Moss Tinker", hp = 300, atk = 20, def = 20 },
}
