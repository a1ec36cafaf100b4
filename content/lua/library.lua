-- What the library tells of each actor type's ability.
LibraryAbility = {
  { actor_type = eActorType.Talvo, ability = "Reads the cave's draughts and never loses the way back." },
  { actor_type = eActorType.Nalvetra, ability = "Floats over water and lights the path ahead." },
  { actor_type = eActorType.Half, ability = "Slow, but shrugs off light blows." },
  { actor_type = eActorType.Pemberlin, ability = "Quick, and drifts over water and pits." },
  { actor_type = eActorType.Twelk, ability = "Hoards what it finds and guards it." },
  { actor_type = eActorType.Brisvane, ability = "Trades lamp oil for stories." },
}
