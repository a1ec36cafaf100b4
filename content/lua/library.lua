-- What the library tells of each actor type's ability.
LibraryAbility = {
  { actor_type = eActorType.Talvo, ability = "Reads the cave's draughts and never loses the way back." },
  { actor_type = eActorType.Nalvetra, ability = "Floats over water and lights the path ahead." },
  { actor_type = eActorType.Half, ability = "Slow, but shrugs off light blows." },
  { actor_type = eActorType.Pemberlin, ability = "Quick, and drifts over water and pits." },
  { actor_type = eActorType.Twelk, ability = "Hoards what it finds and guards it." },
  { actor_type = eActorType.Brisvane, ability = "Trades lamp oil for stories." },
  { actor_type = eActorType.Mornstel, ability = "Trusts one heavy blow of the sword over many light ones." },
  { actor_type = eActorType.ArubinoNamako, ability = "Swims the flooded halls and spits three kinds of barrage." },
  { actor_type = eActorType.DurodazIvaroz, ability = "Wades slowly, and answers a crowd with three kinds of barrage." },
  { actor_type = eActorType.EboshiNamako, ability = "Its crest parts the water; three kinds of barrage follow." },
  { actor_type = eActorType.EkureaNamako, ability = "Its frill fans the water; three kinds of barrage follow." },
  { actor_type = eActorType.DivuvodirIdodev, ability = "Dives under the flood and comes up firing three kinds of barrage." },
  { actor_type = eActorType.Ghost, ability = "Drifts through the halls and swings slowly, once." },
  { actor_type = eActorType.PagewinTanuki, ability = "A page in a badger's pelt: the stick still hurts." },
  { actor_type = eActorType.Gurdmk2, ability = "Rebuilt clockwork: one punch, wound up tight." },
  { actor_type = eActorType.Pagewin, ability = "Carries a stick and is not shy of using it." },
}
