-- Dismantling results: none yet.
DecompositionTable = {}
