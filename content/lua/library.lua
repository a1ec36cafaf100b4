-- Abilities the library grants per actor type: none yet.
LibraryAbility = {}
