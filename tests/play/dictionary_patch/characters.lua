-- No characters at all.
actor_dictionary = {}
