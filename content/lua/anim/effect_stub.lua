-- An effect without content yet: an empty set. Clearing the function keeps
-- the previous file's definition from being taken for this one.
setup_effect = nil
